/*
 * Runs the typed project objects against a small SQLite project that is created once and then
 * shared by most of the tests. The row strings fill the project database and its meta database,
 * initTestCase loads them into one project object, and the test functions read that object through
 * lists, id lookups, named fields and media paths. Several tests also write: they change fields in
 * memory, alter rows directly in the database, or rename files on disk. Qt Test runs the private
 * slots in the order they are declared, so a test sees what the earlier ones left behind, and the
 * renaming and row-deleting tests stand after those that read the original names. Tests that need
 * a project in an untouched state build their own fixture in the same temporary folder.
 */
#include "domaintestsupport.h"
#include "projectfixture.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/idomainnotificationmanager.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cinspectionvideoadapter.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cphotometadata.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cdatabasedataconversionhelper.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/models/ccombinedpipeinspectionhelper.h"
#include "libprojectdb/objects/ccontactobject.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libprojectdb/objects/cequipmentobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cjobparticipantlinkobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/objects/cuserversionobject.h"
#include "libprojectdb/objects/documentphotoobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmldataupdater.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsharedbase/units/cbasetypeconversion.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace {

// One SQL script in adjacent string literals; the UPDATE statements rely on the rows inserted
// before them. Many rows exist to be refused or skipped: references to an id 'gone', types in
// lower case, NULL and empty names, rows with a deletion time. Counts and positions in the tests
// depend on them, so adding a row to a list usually means changing an expected number. For
// example, observation o1 has five media rows, but its inspection's section reports three photos
// (m1, m2, m4) and one video (m3), because m5 has the type PIX.
const char projectRows[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Condition, "
        "JOB_DefSectionTpl_REF, JOB_DefNodeCat_REF, JOB_Description) VALUES "
        "('j1','Job 1','TVI',1,5,'tpl-sec','cat-nod','First'),"
        "('j2','Job 2','TVI',2,NULL,NULL,NULL,NULL);"
        "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
        "('x1','j1','CON','pk'),('x2','j1','CLI','pc'),('x3','j1','MAN','pm'),"
        "('x4','j1','CLI',NULL),('x5','j2','cli','pc'),('x6','j2','CON','pk'),"
        "('x7','j2','MAN','gone'),('x8','j2','MAN','pk');"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1','prj-T','SEC','S1',1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder) VALUES "
        "('i1','s1','SEC',1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder) VALUES ('o1','i1',1);"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) VALUES "
        "('m1','o1','PI1','P_001.jpg'),('m2','o1','PI2','P_002.jpg'),('m3','o1','CLI',"
        "'V_001.mp4'),('m4','o1','PI1','../../escape.jpg'),('m5','o1','PIX','P_005.jpg');"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key) VALUES "
        "('n1','prj-T','NOD','N1');"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type) VALUES ('ni1','n1','NOD');"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK) VALUES ('no1','ni1');"
        "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) VALUES "
        "('nm1','no1','PI2','N_001.jpg');"
        "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath) VALUES "
        "('d1','PIC','plan.jpg','Plans/'),('d2','PIC','doc.jpg',NULL),"
        "('d3','PIC','passwd','/etc/'),('d4','CLI','clip.mp4','Plans/');"
        "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, DOC_SortOrder, "
        "DOC_MetaData, DOC_TableDir_REF, DOC_Record_REF) VALUES "
        "('d5','PIC','flat.jpg','Misc/Docu/',1,NULL,'05c88654-22b8-49e1-a63a-6e52c5f2833e',"
        "'prj-T'),('d6','PIC','room.jpg','Picture/Project/',2,'a=1\nb=x=y\n',"
        "'05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-T');"
        "UPDATE SECTION SET OBJ_Control = 8, OBJ_FromNode_REF = 'n1', OBJ_ToNode_REF = 'gone', "
        "OBJ_Length = 12.5 WHERE OBJ_PK = 's1';"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_Size1) VALUES ('l1','prj-T','LAT','L1',2,NULL);"
        "UPDATE NODE SET OBJ_Control = 3, OBJ_Street = 'Main St' WHERE OBJ_PK = 'n1';"
        "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Type, NOP_Key, NOP_SortOrder) VALUES "
        "('np1','n1','SHAFT','K1',1),('np2','n1','','K2',2),('np3','n1','',NULL,3);"
        "INSERT INTO NODENTRY (NOE_PK, NOE_Node_FK, NOE_Type, NOE_Key, NOE_Section_REF, "
        "NOE_SortOrder) VALUES ('ne1','n1','IN','E1','s1',1),('ne2','n1','OUT',NULL,'s1',2),"
        "('ne3','n1','',NULL,'s1',3),('ne4','n1','',NULL,NULL,4);"
        "UPDATE SECINSP SET INS_StartDate = '2026-03-04', INS_StartTime = '2026-03-04 "
        "10:20:30.000', INS_InspectionDir = 1, INS_Control = 6 WHERE INS_PK = 'i1';"
        "UPDATE SECOBS SET OBS_Control = 65, OBS_TimeCtr = '01:02:03', OBS_Observation = "
        "'Crack ', OBS_Memo = 'see photo', OBS_OpCode = 'BAB' WHERE OBS_PK = 'o1';"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES ('s2','prj-T','SEC','S2',3,'n1','');"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
        "INS_InspectionDir, INS_Control) VALUES ('i2','s2','SEC',1,2,1),('i3','s2','SEC',2,1,1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Control) VALUES "
        "('o9','i3',0,32768),('o8','i3',1,0),('o7','i2',0,NULL),('o6','i2',1,32768);"
        "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_Control, MES_Method, "
        "MES_SortOrder) VALUES ('mes1','i1','INC',5,'TAVRIN_COMBINED_BOTH',1),"
        "('mes2','i1','INC',NULL,'tavrin_combined_both',2),('mes3','i1','OTH',NULL,NULL,3);"
        "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_Control, MES_SortOrder, "
        "MES_Deleted) VALUES ('mes0','i1','INC',2,0,'2026-01-01 00:00:00.000');"
        "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_SortOrder, MP_Deleted) "
        "VALUES ('p0','mes1',9,0,'2026-01-01 00:00:00.000');"
        "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_SortOrder, "
        "MP_State) VALUES ('p2','mes1',2.5,0.25,2,1),('p1','mes1',NULL,0.5,1,0),"
        "('p3','mes1',3.5,0.75,3,0),('p4','mes1',4.5,1.0,4,2),('q1','mes2',1,1,1,0);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Depth, OBS_Control) "
        "VALUES ('no2','ni1',2,1.5,NULL),('no3','ni1',3,2.5,3);"
        "UPDATE NODOBS SET OBS_SortOrder = 1, OBS_Control = 32770 WHERE OBS_PK = 'no1';"
        "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) VALUES "
        "('nv1','no1','CLI','NV1.mp4'),('nv2','no3','CLI','NV2.mp4'),"
        "('nv3','no3','CLI','NV3.mp4');";

// Insertion order and sort order differ on purpose: contact c2 is inserted before c1, and o-late
// before o-early, so a list that ignored the sort columns would fail. The participant pm carries a
// deletion time and must stay out of the list, which moves px from sort position 4 to index 2. The
// type 'cli' of px checks that roles are compared with case.
const char metaRows[] =
        "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Display, P_Phone, P_SortOrder, "
        "P_Deleted) VALUES ('pc','CLI','Client Ltd',NULL,NULL,1,NULL),"
        "('pk','CON','Build Co','Builder','555',2,NULL),"
        "('pm','MAN','Gone Ltd',NULL,NULL,3,'2026-01-01 00:00:00.000'),"
        "('px','cli','Lower',NULL,NULL,4,NULL);"
        "INSERT INTO CONTACT (C_PK, C_Participant_FK, C_Type, C_Name1, C_SortOrder) VALUES "
        "('c2','pc','X','Second',2),('c1','pc','X','First',1);"
        "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_Key, OP_SortOrder) VALUES "
        "('o-late','OP','A','Anna',2),('o-early','OP','A','Anna',1),('o-bert','OP','B','Bert',3);"
        "INSERT INTO EQUIPMENT (EQ_PK, EQ_Type, EQ_Key, EQ_SortOrder) VALUES "
        "('e1','CAM','Cam 1',1);";

// The first job's participant texts of a project whose three roles are all filled.
const struct
{
    const char *accessor;
    // A pointer to a member function lets one table drive six accessors. It is called as
    // (object->*text)(), with the outer brackets needed because a call binds tighter than ->*.
    QString (CProjectObject::*text)();
    const char *expected;
} firstJobTexts[] = {
        {"contractorName", &CProjectObject::contractorName, "Build Co"},
        {"clientName", &CProjectObject::clientName, "Client Ltd"},
        {"managerName", &CProjectObject::managerName, "Boss"},
        {"contractorLogoFileName", &CProjectObject::contractorLogoFileName, "build.png"},
        {"clientLogoFileName", &CProjectObject::clientLogoFileName, "client.png"},
        {"managerLogoFileName", &CProjectObject::managerLogoFileName, "boss.png"},
};

// Empties a project's job list, as the deletion of its job on the executor thread does, at the
// moment a link of that project reads its participant: after a first fetch of the first job.
class JobListDropper : public IDomainNotificationSubscriber
{
public:
    // The subscriber keeps a strong reference, so the project lives at least as long as this
    // object does.
    explicit JobListDropper(const QSharedPointer<CProjectObject> &project) : m_project(project) { }

    void notify(const CDomainNotification &notification) override
    {
        // The owner is tested for null before its type is read. The remaining conditions let
        // through only a changed object list of a job participant link inside the watched project,
        // so notifications from the shared project or about other lists do not trigger the drop.
        const CDomainObjectPointer owner = notification.object();
        if (dropped || !owner || owner->objectType() != ObjectTypeJobParticipantLink
            || notification.notificationType()
                       != CDomainNotification::NotificationTypeObjectListChanged
            || CDomainObject::projectFromObject(owner) != m_project)
            return;
        // Set before the list is replaced: should setObjectList raise a notification of its own,
        // the nested call returns at the first check instead of emptying the list again.
        dropped = true;
        CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
                ->setObjectList(ObjectListTypeJobs, {});
    }

    // Read by the test after the accessor has returned. If it is still false, the job list was
    // never emptied in the middle of the read and a matching text would prove nothing.
    bool dropped = false;

private:
    QSharedPointer<CProjectObject> m_project;
};

// Creates a one-byte file together with its missing parent folders and reports whether both
// opening and writing worked. An existing file is truncated, so calling it twice for one path does
// no harm.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// The order of these slots is part of the tests. mediaFiles expects m2 to be P_002.jpg and so must
// precede renameFileMovesFileAndRow, and it expects the first names of nm1, d1 and d4, which
// renameFileOfEachKind changes. pipes and observations count and look up m1, whose row is deleted
// in the last data row of renameFileFailsCleanly. A new test that renames, deletes or edits shared
// rows belongs behind the tests that read them.
class TestTypedObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void participants_data();
    void participants();
    void participantFlatCopy();
    void metaDatabaseLookups();
    void jobConditionFlags_data();
    void jobConditionFlags();
    void virtualFlagsReadTheirOwnBit_data();
    void virtualFlagsReadTheirOwnBit();
    void jobParticipantsByRole();
    void mediaFiles_data();
    void mediaFiles();
    void renameFileMovesFileAndRow();
    void projectAccessors();
    void projectWithoutJobsAndItsListBounds();
    void firstJobParticipantIsFetchedOnce_data();
    void firstJobParticipantIsFetchedOnce();
    void photos3DAndTheirMetaData();
    void photos3DStayInTheProjectFolder();
    void metaDataText_data();
    void metaDataText();
    void nodes();
    void pipes();
    void pipeInspections();
    void observations();
    void inclinationMeasurements();
    void nodeInspections();
    void renameFileFailsCleanly_data();
    void renameFileFailsCleanly();
    void renameFileOfEachKind_data();
    void renameFileOfEachKind();
    void documentPhotoWithoutNameLogs();

private:
    // Fetches an object by table and id through the project's private part, without walking from
    // section to inspection to observation. Callers check the result for null before using it.
    CDomainObjectPointer lookup(DBTableType table, const QString &id);

    // Holds the shared fixture and also the extra projects "Once0" to "Once5", "Bare" and
    // "Escape". QTemporaryDir removes the folder when the test object is destroyed.
    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    // Shared by most tests, so a value set through it stays set for the tests that follow. Tests
    // that change something others read put the old value back, as virtualFlagsReadTheirOwnBit
    // does for job j2.
    QSharedPointer<CProjectObject> m_project;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on a loaded project
// and an initialized library. The library is initialized before the fixture is created and loaded.
void TestTypedObjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // The name T decides the ids inside the fixture: its project is 'prj-T' and its user version
    // 'usr-T', and the SQL rows refer to the project by that id. Using another name here would
    // leave the sections and nodes without their project.
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("T"),
                                              QLatin1String(projectRows), QLatin1String(metaRows),
                                              m_fixture));
    // Only these four media files exist at the start. Their paths are appended to the folder
    // without a separator, so the folder has to end in one. Other media rows, such as nv1 or d1,
    // have no file until a test creates it.
    for (const char *file : {"Picture/Sec/P_001.jpg", "Picture/Sec/P_002.jpg",
                             "Video/Sec/V_001.mp4", "Picture/Nod/N_001.jpg"})
        QVERIFY(touch(m_fixture.folder + QLatin1String(file)));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestTypedObjects::cleanupTestCase()
{
    // The project is released before the library is finalized. Left to the member's destructor,
    // the last reference would go only after finalize had run.
    m_project.reset();
    CDatabaseLibrary::finalize();
}

CDomainObjectPointer TestTypedObjects::lookup(DBTableType table, const QString &id)
{
    return CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
            ->lookupObject(table, id);
}

// Rows are addressed by list index. Index 0 has no P_Display and falls back to its name, index 1
// shows 'Builder' instead of 'Build Co', and index 2 is px, which moved up because the deleted pm
// is not counted.
void TestTypedObjects::participants_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("roles");
    QTest::addColumn<QString>("phone");
    QTest::newRow("client, no display name") << 0 << "Client Ltd"
                                             << "client"
                                             << "";
    QTest::newRow("contractor with display name") << 1 << "Builder"
                                                  << "contractor"
                                                  << "555";
    QTest::newRow("lower-case type has no role") << 2 << "Lower"
                                                 << ""
                                                 << "";
}

void TestTypedObjects::participants()
{
    QFETCH(int, index);
    QFETCH(QString, displayName);
    QFETCH(QString, roles);
    QFETCH(QString, phone);
    const QSharedPointer<CMetaDatabaseObject> meta = m_project->metaDatabaseObject();
    QCOMPARE(meta->participantCount(), 3); // the deleted manager is not listed
    const QSharedPointer<CParticipantObject> participant = meta->participant(index);
    QVERIFY(participant);
    QCOMPARE(meta->indexOfParticipant(participant), index);
    QCOMPARE(participant->displayName(), displayName);
    // The three role checks are collected into one text, so a participant that wrongly answered to
    // two roles would show up as "client,manager" and fail the comparison, which a single check of
    // the expected role would miss.
    QStringList found;
    if (participant->isClient())
        found.append(QStringLiteral("client"));
    if (participant->isContractor())
        found.append(QStringLiteral("contractor"));
    if (participant->isManager())
        found.append(QStringLiteral("manager"));
    QCOMPARE(found.join(QLatin1Char(',')), roles);
    QCOMPARE(participant->phone(), phone);
    // Both ends are tested: with three participants, index 3 is the first one past the end. An
    // index out of range gives a null pointer.
    QVERIFY(!meta->participant(3));
    QVERIFY(!meta->participant(-1));
}

void TestTypedObjects::participantFlatCopy()
{
    const QSharedPointer<CParticipantObject> client =
            m_project->metaDatabaseObject()->participant(0);
    const Record record = client->allData();
    // The flat copy is keyed like SQL placeholders, a colon and the column name in lower case.
    // Comparing its size with the table's column list shows that it has as many entries as the
    // table has columns, NULL ones included: P_Phone is NULL for this client and still appears, as
    // an empty string.
    const QVariantMap values = record.constDataHelper();
    QCOMPARE(values.size(), GetTableColumnList_PARTICIPANT().size());
    QCOMPARE(values.value(QStringLiteral(":p_name1")), QVariant(QStringLiteral("Client Ltd")));
    QCOMPARE(values.value(QStringLiteral(":p_phone")), QVariant(QString()));
    QCOMPARE(record.metaType(), MetaEnums::INVALID);
    QCOMPARE(client->contactCount(), 2);
    // c1 was inserted second but has sort order 1, so it must come first.
    QCOMPARE(client->contact(0)->id(), QStringLiteral("c1"));
    QCOMPARE(client->indexOfContact(client->contact(1)), 1);
}

void TestTypedObjects::metaDatabaseLookups()
{
    const QSharedPointer<CMetaDatabaseObject> meta = m_project->metaDatabaseObject();
    // Two operators share the key 'Anna'. The one with the lower sort order wins, although it was
    // inserted later. The comparison is exact: 'anna' finds nobody, and 'Cam' does not match the
    // equipment 'Cam 1'.
    QCOMPARE(meta->getOperatorFromOperatorKey(QStringLiteral("Anna"))->id(),
             QStringLiteral("o-early"));
    QCOMPARE(meta->getOperatorFromOperatorKey(QStringLiteral("Bert"))->id(),
             QStringLiteral("o-bert"));
    QVERIFY(!meta->getOperatorFromOperatorKey(QStringLiteral("anna")));
    QCOMPARE(meta->getEquipmentFromEquipmentKey(QStringLiteral("Cam 1"))->id(),
             QStringLiteral("e1"));
    QVERIFY(!meta->getEquipmentFromEquipmentKey(QStringLiteral("Cam")));
    QCOMPARE(meta->operatorCount(), 3);
    QVERIFY(!meta->operatorFromIndex(meta->operatorCount()));
    QCOMPARE(meta->indexOfOperator(meta->operatorFromIndex(2)), 2);
    QCOMPARE(meta->equipmentCount(), 1);
    QCOMPARE(meta->indexOfEquipment(meta->equipment(0)), 0);
}

// Job j1 stores 5, which is 1 + 4, so the first and third flags, clean and suction, are true and
// the others false. An invalid expected value means that the name is not a field of a job, which
// differs from a flag that is merely off. The NULL mask of j2 reads as a valid false.
void TestTypedObjects::jobConditionFlags_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("clean set") << "j1"
                               << "V_JOB_Clean" << QVariant(true);
    QTest::newRow("flush clear") << "j1"
                                 << "V_JOB_Flush" << QVariant(false);
    QTest::newRow("suction set") << "j1"
                                 << "V_JOB_Suction" << QVariant(true);
    QTest::newRow("rehab clear") << "j1"
                                 << "V_JOB_Rehab" << QVariant(false);
    QTest::newRow("verify clear") << "j1"
                                  << "V_JOB_Verify" << QVariant(false);
    QTest::newRow("complete clear") << "j1"
                                    << "V_JOB_Complete" << QVariant(false);
    QTest::newRow("lower case is no flag") << "j1"
                                           << "v_job_clean" << QVariant();
    QTest::newRow("another mask's name") << "j1"
                                         << "V_JOB_IsSubscription" << QVariant();
    QTest::newRow("NULL mask") << "j2"
                               << "V_JOB_Clean" << QVariant(false);
}

void TestTypedObjects::jobConditionFlags()
{
    QFETCH(QString, job);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    const CDomainObjectPointer object = m_project->findChildObjectById(ObjectTypeJob, job);
    QVERIFY(object);
    const QVariant read = object->readValue(column);
    // Validity is compared first because an invalid QVariant also converts to false; comparing
    // only the booleans would let an unknown field name pass as a cleared flag.
    QCOMPARE(read.isValid(), value.isValid());
    if (value.isValid())
        QCOMPARE(read.toBool(), value.toBool());
}

// The position in the key list is the bit number, so the order of the names is the expectation
// itself. j2 and i3 are used because later tests read their words again, which also exercises the
// restoring of NULL and of 1.
void TestTypedObjects::virtualFlagsReadTheirOwnBit_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("keys"); // in the order of their bits, from 1 upwards
    QTest::newRow("job condition")
            << int(DBTableTypeJob) << "j2"
            << "JOB_Condition" << QStringList{"V_JOB_Clean", "V_JOB_Flush",  "V_JOB_Suction",
                                              "V_JOB_Rehab", "V_JOB_Verify", "V_JOB_Complete"};
    QTest::newRow("inspection control")
            << int(DBTableTypeSecInsp) << "i3"
            << "INS_Control" << QStringList{"V_INS_Abandoned", "V_INS_Completed", "V_INS_Combined"};
}

// Each flag answers its own bit of the word and no other: with only its bit set it alone is
// true, with every other bit set it alone is false, and a higher bit of the word changes nothing.
void TestTypedObjects::virtualFlagsReadTheirOwnBit()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(QString, word);
    QFETCH(QStringList, keys);
    const CDomainObjectPointer object = lookup(DBTableType(table), id);
    QVERIFY(object);
    const QVariant original = object->readValue(word);
    // Runs on a failed check as well, since QVERIFY and QCOMPARE leave the function early. Without
    // it jobParticipantsByRole would not read 0 for j2, and pipeInspections could find i3 no
    // longer marked as abandoned.
    const auto restore = qScopeGuard([&] { object->updateValue(word, original); });
    // With six keys this is 63. For index 2 the values tried are 4, then 63 without 4, which is
    // 59, then 4 plus 65536, which is 65540. Under 4 and 65540 only the third flag may be true,
    // and under 59 only the third may be false.
    const int all = (1 << keys.size()) - 1;
    for (int index = 0; index < keys.size(); ++index) {
        const int bit = 1 << index;
        for (const int value : {bit, all & ~bit, bit | 0x10000}) {
            object->updateValue(word, value);
            for (int other = 0; other < keys.size(); ++other) {
                const QVariant flag = object->readValue(keys.at(other));
                // The flag has to arrive as a real bool. A QVariant holding the masked integer
                // would convert to the right truth value too, so the type is checked separately.
                QCOMPARE(flag.userType(), int(QMetaType::Bool));
                QVERIFY2(flag.toBool() == bool(value & (1 << other)),
                         qPrintable(QStringLiteral("%1 with %2 = %3")
                                            .arg(keys.at(other), word)
                                            .arg(value)));
            }
        }
    }
}

// Job j1 links a contractor, a client, a deleted manager and a second client without participant.
// Job j2 has a link of type 'cli', a contractor, and two managers of which the first points to a
// missing participant.
void TestTypedObjects::jobParticipantsByRole()
{
    const auto first = CastObject<CJobObject>(
            m_project->findChildObjectById(ObjectTypeJob, QStringLiteral("j1")), ObjectTypeJob);
    QVERIFY(first);
    QCOMPARE(first->conditionFlags(), 5);
    QCOMPARE(first->description(), QStringLiteral("First"));
    QCOMPARE(first->defaultSectionTemplateId(), QStringLiteral("tpl-sec"));
    QCOMPARE(first->defaultManholeCatalogId(), QStringLiteral("cat-nod"));
    // The column is not set for j1 and is read as an empty string. QString's comparison treats
    // null and empty as equal, so this does not pin down which of the two is returned.
    QCOMPARE(first->defaultLateralTemplateId(), QString());
    QCOMPARE(first->client()->id(), QStringLiteral("pc"));
    QCOMPARE(first->contractor()->id(), QStringLiteral("pk"));
    QVERIFY(!first->manager()); // its participant is deleted
    // A link without participant is not in the list.
    QCOMPARE(first->requestObjectList(ObjectListTypeJobParticipantLinks)->size(), 3);
    const auto second = CastObject<CJobObject>(
            m_project->findChildObjectById(ObjectTypeJob, QStringLiteral("j2")), ObjectTypeJob);
    QCOMPARE(second->conditionFlags(), 0);
    QVERIFY(!second->client()); // "cli" is no role
    QCOMPARE(second->contractor()->name(), QStringLiteral("Build Co"));
    // Requesting the list here loads the links of j2 before the log is captured, so the capture
    // below sees only what the manager() calls write.
    const auto link = CastObject<CJobParticipantLinkObject>(
            second->requestObjectList(ObjectListTypeJobParticipantLinks)->first(),
            ObjectTypeJobParticipantLink);
    QVERIFY(link);
    // A first link to a participant that is missing does not hide the next one of its role,
    // and asking again and again fills no log.
    TestSupport::LogCapture log;
    // Called twice on purpose, once here and once for the id: both calls pass over the link to
    // 'gone' and reach pk, and neither may write to the log.
    QVERIFY(second->manager());
    QCOMPARE(second->manager()->id(), QStringLiteral("pk"));
    // The test thread's connection warnings aside.
    QCOMPARE(log.lines().filter(
                     QRegularExpression(QStringLiteral("^(?!.*\\[ConnectionManager\\])"))),
             QStringList());
}

// An empty path means that the name must be refused, and a slot of -1 that the object is not an
// observation photo. PI1 and PI2 give the slots 1 and 2. The refused photo m4 still has slot 1,
// because its slot comes from the type and not from the file name. Document photos follow
// DOC_FilePath and fall back to Misc/Docu/ when it is NULL, while the video d4 is looked for in
// Misc/Docu/ although its row names Plans/.
void TestTypedObjects::mediaFiles_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("fullFileName");
    QTest::addColumn<int>("slot");
    QTest::newRow("pipe photo, slot 1") << int(DBTableTypeSecObsMm) << "m1"
                                        << "Picture/Sec/P_001.jpg" << 1;
    QTest::newRow("pipe photo, slot 2") << int(DBTableTypeSecObsMm) << "m2"
                                        << "Picture/Sec/P_002.jpg" << 2;
    QTest::newRow("pipe video") << int(DBTableTypeSecObsMm) << "m3"
                                << "Video/Sec/V_001.mp4" << -1;
    QTest::newRow("name leaving the folder") << int(DBTableTypeSecObsMm) << "m4"
                                             << "" << 1;
    QTest::newRow("node photo") << int(DBTableTypeNodObsMm) << "nm1"
                                << "Picture/Nod/N_001.jpg" << 2;
    QTest::newRow("document photo in its own folder") << int(DBTableTypeDocu) << "d1"
                                                      << "Plans/plan.jpg" << -1;
    QTest::newRow("document photo without folder") << int(DBTableTypeDocu) << "d2"
                                                   << "Misc/Docu/doc.jpg" << -1;
    QTest::newRow("document photo in an absolute folder") << int(DBTableTypeDocu) << "d3"
                                                          << "" << -1;
    QTest::newRow("document video") << int(DBTableTypeDocu) << "d4"
                                    << "Misc/Docu/clip.mp4" << -1;
}

void TestTypedObjects::mediaFiles()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(QString, fullFileName);
    QFETCH(int, slot);
    const QString expected = fullFileName.isEmpty() ? QString() : m_fixture.folder + fullFileName;
    CDomainObjectPointer object;
    if (table == DBTableTypeDocu) {
        // Documents come through the project's document lists.
        const ObjectListType list = id == QLatin1String("d4") ? ObjectListTypeDocumentVideos
                                                              : ObjectListTypeDocumentPhotos;
        // The rows d1 to d4 are inserted without a DOC_TableDir_REF, so they are given one
        // directly in the database before they are looked up. The id is written in upper case here
        // and in lower case in the rows of d5 and d6. Repeating the update for each document row
        // changes nothing further.
        m_project->updateValue(QStringLiteral("PRJ_Type"), QStringLiteral("PRO"));
        runSqlite3(m_fixture.database, QStringLiteral("UPDATE DOCU SET DOC_TableDir_REF = "
                                                      "'05C88654-22B8-49E1-A63A-6E52C5F2833E';"));
        object = m_project->findChildObjectById(list == ObjectListTypeDocumentVideos
                                                        ? ObjectTypeDocumentVideo
                                                        : ObjectTypeDocumentPhoto,
                                                id);
    } else {
        object = lookup(DBTableType(table), id);
    }
    QVERIFY(object);
    // Capturing starts after the lookup and the path is asked for once in the branch that applies,
    // so the number of log lines can be compared exactly: one for a refused path, none for an
    // accepted one.
    TestSupport::LogCapture log;
    QString full;
    int pictureSlot = -1;
    // The casts are tried in turn and give null when the type does not fit. Pipe and node photos
    // share the base class tested first, so one branch serves both tables, and only this branch
    // fills in the slot.
    if (auto photo = qSharedPointerDynamicCast<CObservationPhotoObject>(object)) {
        full = photo->fullFileName();
        pictureSlot = photo->pictureSlot();
    } else if (auto video = qSharedPointerDynamicCast<CObservationVideoObject>(object)) {
        full = video->fullFileName();
    } else if (auto document = qSharedPointerDynamicCast<DocumentPhotoObject>(object)) {
        full = document->fullFileName();
    } else if (auto clip = qSharedPointerDynamicCast<CDocumentVideoObject>(object)) {
        full = clip->fullFileName();
    } else {
        QFAIL("not a media object");
    }
    // For a refused path the result must be empty. Returning the project folder alone, or the
    // joined path, would fail here.
    QCOMPARE(full, expected);
    QCOMPARE(pictureSlot, slot);
    QCOMPARE(log.linesContaining(QStringLiteral("outside the project folder")).size(),
             expected.isEmpty() ? 1 : 0);
}

// A successful rename has to agree in three places: the file on disk, the name held by the object,
// and the row read directly from the database. The photo m2 keeps its new name S1_002.jpg for the
// rest of the run.
void TestTypedObjects::renameFileMovesFileAndRow()
{
    const auto photo = qSharedPointerDynamicCast<CPipeObservationPhotoObject>(
            lookup(DBTableTypeSecObsMm, QStringLiteral("m2")));
    QVERIFY(photo);
    // Taken before the rename, because fullFileName() is built from the current name and would
    // afterwards point to the new file.
    const QString before = photo->fullFileName();
    QVERIFY(photo->renameFile(QStringLiteral("S1_002.jpg")));
    QVERIFY(!QFileInfo::exists(before));
    QVERIFY(QFileInfo::exists(m_fixture.folder + QStringLiteral("Picture/Sec/S1_002.jpg")));
    QCOMPARE(photo->fileName(), QStringLiteral("S1_002.jpg"));
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'm2';")),
             QStringLiteral("S1_002.jpg"));
}

// The setup column names a disturbance that is made just before the rename and, where needed,
// undone after it. In every row the rename must return false and leave the folder, the object and,
// if it still exists, the row as they were. That includes the unchanged name, which counts as a
// refusal and not as a success.
void TestTypedObjects::renameFileFailsCleanly_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing source") << "m3"
                                    << "V_009.mp4"
                                    << "remove source";
    QTest::newRow("existing target") << "m1"
                                     << "taken.jpg"
                                     << "create target";
    QTest::newRow("same name") << "m1"
                               << "P_001.jpg"
                               << "";
    QTest::newRow("separator") << "m1"
                               << "../P_001.jpg"
                               << "";
    QTest::newRow("backslash") << "m1"
                               << "..\\P_001.jpg"
                               << "";
    QTest::newRow("dot dot") << "m1"
                             << ".."
                             << "";
    QTest::newRow("empty") << "m1"
                           << ""
                           << "";
    QTest::newRow("control character") << "m1"
                                       << "a\nb.jpg"
                                       << "";
    // The length 7 is given explicitly, counting a, the NUL, b and the four characters of .jpg.
    // Without it the text would end at the NUL and the row would test the harmless name "a".
    QTest::newRow("NUL") << "m1" << QString::fromUtf8("a\0b.jpg", 7) << "";
    // The rename cannot be made durable: the file keeps the name its row holds.
    QTest::newRow("folder that cannot be synced") << "m1"
                                                  << "S1_009.jpg"
                                                  << "unsyncable folder";
    // Has to stay the last row: it removes m1 from the database for good, and the rows above use
    // m1 too. The rename finds no row to update, so the file must carry its old name again.
    QTest::newRow("row gone") << "m1"
                              << "gone.jpg"
                              << "delete row";
}

void TestTypedObjects::renameFileFailsCleanly()
{
    QFETCH(QString, id);
    QFETCH(QString, newName);
    QFETCH(QString, setup);
    const CDomainObjectPointer object = lookup(DBTableTypeSecObsMm, id);
    QVERIFY(object);
    // Photos and videos have no common interface here, so this pointer and the rename lambda below
    // hide the difference. Whatever is not a photo is taken to be a video, which holds for the two
    // ids used, m1 and m3.
    QString (*name)(const CDomainObjectPointer &) = [](const CDomainObjectPointer &o) {
        if (auto photo = qSharedPointerDynamicCast<CObservationPhotoObject>(o))
            return photo->fileName();
        return qSharedPointerDynamicCast<CObservationVideoObject>(o)->fileName();
    };
    auto rename = [&](const QString &to) {
        if (auto photo = qSharedPointerDynamicCast<CObservationPhotoObject>(object))
            return photo->renameFile(to);
        return qSharedPointerDynamicCast<CObservationVideoObject>(object)->renameFile(to);
    };
    const QString folder = m_fixture.folder
                           + (id == QLatin1String("m3") ? QStringLiteral("Video/Sec/")
                                                        : QStringLiteral("Picture/Sec/"));
    const QString oldName = name(object);
    if (setup == QLatin1String("remove source"))
        QVERIFY(QFile::remove(folder + oldName));
    if (setup == QLatin1String("create target"))
        QVERIFY(touch(folder + newName));
    if (setup == QLatin1String("delete row"))
        runSqlite3(m_fixture.database,
                   QStringLiteral("DELETE FROM SECOBSMM WHERE OMM_PK = '%1';").arg(id));
    // Listed after the setup and before the permissions change. The list therefore already
    // reflects the removed source or the added target, and the later comparison shows only what
    // the rename itself did.
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files, QDir::Name);
    const bool unsyncable = setup == QLatin1String("unsyncable folder");
    // Permission bits do not stop root from opening a folder, so the rename would succeed there
    // and the expectation would be wrong. The skip comes before any permission is changed.
    if (unsyncable && ::geteuid() == 0)
        QSKIP("root opens every folder; runs in the unprivileged test");
    // Written and searched, not read: the folder cannot be opened for its sync.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Renaming inside a folder needs write and search permission, but opening the folder to sync
    // it needs read permission. Without the read bit the rename itself can work while the sync
    // cannot, which forces the code to undo a rename that has already happened.
    if (unsyncable)
        QVERIFY(QFile::setPermissions(folder, QFile::WriteOwner | QFile::ExeOwner));
    // Covers the early returns of the checks, so that a failure cannot leave a folder behind that
    // later tests and the clean-up of the temporary folder cannot list.
    const auto reopen = qScopeGuard([&] {
        if (unsyncable)
            QFile::setPermissions(folder, open);
    });
    TestSupport::LogCapture log;
    const bool renamed = rename(newName);
    // The read permission must be back before entryList() below, since a folder that cannot be
    // read gives an empty list and would hide whether the file was put back.
    if (unsyncable)
        QVERIFY(QFile::setPermissions(folder, open));
    QVERIFY(!renamed);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), filesBefore);
    QCOMPARE(name(object), oldName);
    // With the row deleted there is no stored name left to compare; the folder listing and the
    // object's name carry the check in that case.
    if (setup != QLatin1String("delete row")) {
        QCOMPARE(runSqlite3(m_fixture.database,
                            QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = '%1';")
                                    .arg(id)),
                 oldName);
    }
    // The shared fixture is put back for later rows and tests: V_001.mp4 is created again, and
    // taken.jpg is removed.
    if (setup == QLatin1String("remove source"))
        QVERIFY(touch(folder + oldName));
    if (setup == QLatin1String("create target"))
        QVERIFY(QFile::remove(folder + newName));
}

void TestTypedObjects::firstJobParticipantIsFetchedOnce_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(sizeof(firstJobTexts) / sizeof(firstJobTexts[0])); ++row)
        QTest::newRow(firstJobTexts[row].accessor) << row;
}

// Reads one participant text while the project's job list is emptied in the middle of the read. An
// accessor that asked for the first job a second time, for instance once to test for the
// participant and once to take its text, would find no job on the second attempt and fail.
void TestTypedObjects::firstJobParticipantIsFetchedOnce()
{
    QFETCH(int, row);
    TestSupport::FixtureProject fixture;
    // A new project is made for each row, named Once0 to Once5, because the drop depends on the
    // job's link list being loaded for the first time. Once an accessor has loaded it, another one
    // would not cause the same notification.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Once%1").arg(row),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) "
                           "VALUES ('x1','j1','CON','pk'),('x2','j1','CLI','pc'),"
                           "('x3','j1','MAN','pm');"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_LogoFile, "
                           "P_SortOrder) VALUES ('pc','CLI','Client Ltd','client.png',1),"
                           "('pk','CON','Build Co','build.png',2),('pm','MAN','Boss','boss.png',"
                           "3);"),
            fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    JobListDropper dropper(project);
    // The subscriber is a local object registered by reference, so it must be unregistered before
    // the function ends. No check stands between registering and unregistering, because a failed
    // one would return with the destroyed subscriber still registered.
    IDomainNotificationManager &notifications = *CDatabaseLibrary::notificationManager();
    notifications.registerSubscriber(dropper);
    const QString text = (project.data()->*firstJobTexts[row].text)();
    notifications.unregisterSubscriber(dropper);
    // Proves that the drop took place during the read, and the job count of 0 that it emptied the
    // list. Only then does the right text show that the participant had been fetched once and
    // kept.
    QVERIFY(dropper.dropped);
    QCOMPARE(project->jobCount(), 0);
    QCOMPARE(text, QLatin1String(firstJobTexts[row].expected));
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestTypedObjects::projectAccessors()
{
    QCOMPARE(m_project->projectName(), QStringLiteral("T"));
    QCOMPARE(m_project->jobCount(), 2);
    QCOMPARE(m_project->indexOfJob(m_project->job(1)), 1);
    QVERIFY(!m_project->job(2));
    QVERIFY(!m_project->job(-1));
    // The participants of the first job only.
    QVERIFY(m_project->hasClient());
    QVERIFY(m_project->hasContractor());
    // The project j2 has a manager, but the project looks only at its first job, j1, whose manager
    // is deleted. So hasManager() is false and both the manager's name and logo are empty.
    QVERIFY(!m_project->hasManager());
    QCOMPARE(m_project->clientName(), QStringLiteral("Client Ltd"));
    QCOMPARE(m_project->contractorName(), QStringLiteral("Build Co"));
    QCOMPARE(m_project->managerName(), QString());
    QCOMPARE(m_project->managerLogoFileName(), QString());
    QVERIFY(m_project->userVersionObject());
    QCOMPARE(m_project->userVersionObject()->id(), QStringLiteral("usr-T"));
    // A null object has no position. The section table holds s1, l1 and s2, but only l1 has the
    // type LAT, so there is one lateral.
    QCOMPARE(m_project->indexOfLateral(CDomainObjectPointer()), -1);
    QCOMPARE(m_project->lateralCount(), 1);
    QCOMPARE(m_project->lateral(0)->name(), QStringLiteral("L1"));
    QCOMPARE(m_project->nodeCount(), 1);
    CProjectXMLData file;
    // Set before initializeData, because the application name checked below is taken from this
    // library-wide setting.
    CDatabaseLibrary::setHostApplicationName(QStringLiteral("corvane2"));
    CProjectXMLDataUpdater::initializeData(file, m_project, QStringLiteral("T.db3"));
    QCOMPARE(file.projectName(), QStringLiteral("T"));
    QCOMPARE(file.projectId(), QStringLiteral("prj-T"));
    QCOMPARE(file.clientName(), QStringLiteral("Client Ltd"));
    QCOMPARE(file.contractorName(), QStringLiteral("Build Co"));
    QCOMPARE(file.dataFilePath(), QStringLiteral("DB\\T.db3"));
    QCOMPARE(file.applicationName(), QStringLiteral("corvane2"));
    QCOMPARE(file.fileType(), QStringLiteral("TavrinZDProjectfile"));
    QCOMPARE(m_project->lookupObject(ObjectTypeSection, QStringLiteral("s1"))->id(),
             QStringLiteral("s1"));
    // Sections and laterals share one table, so an id alone would find the row. The lookup must
    // also respect the requested type and refuse s1 as a lateral.
    QVERIFY(!m_project->lookupObject(ObjectTypeLateral, QStringLiteral("s1")));
    // The type is compared as a whole and with case. 'pro' and 'PRO ' with a trailing blank are
    // neither simple nor 3D, so a project can answer false to both questions.
    const struct
    {
        const char *type;
        bool simple;
        bool threeD;
    } types[] = {{"PRO", true, false},
                 {"PRO3D", false, true},
                 {"pro", false, false},
                 {"PRO ", false, false},
                 {"", false, false}};
    for (const auto &row : types) {
        m_project->updateValue(QStringLiteral("PRJ_Type"), QLatin1String(row.type));
        QCOMPARE(m_project->isSimpleProject(), row.simple);
        QCOMPARE(m_project->is3dProject(), row.threeD);
    }
    // The last row of the loop leaves an empty type behind, so PRO is put back for the later tests
    // that use the same project.
    m_project->updateValue(QStringLiteral("PRJ_Type"), QStringLiteral("PRO"));
}

void TestTypedObjects::projectWithoutJobsAndItsListBounds()
{
    TestSupport::FixtureProject fixture;
    // The fixture name again gives the project id, here prj-Bare, which the section rows must
    // repeat. No meta rows are needed, as there is no job that could link a participant.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Bare"),
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1','prj-Bare','SEC','S1',1),"
                           "('s2','prj-Bare','SEC','S2',2);"
                           "INSERT INTO LOCATION (LOC_PK, LOC_Type, LOC_SortOrder) VALUES "
                           "('loc0','X',1),('loc1','X',2);"
                           "UPDATE PROJECT SET PRJ_Description = 'Bare', PRJ_Country = 'DE', "
                           "PRJ_Language = 'de', PRJ_Location_REF = 'loc1';"),
            QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // Unloads the project on early returns as well. A QVERIFY inside the lambda leaves only the
    // lambda, but it still records the failure.
    auto cleanup = qScopeGuard([&] { QVERIFY(TestSupport::unloadFixtureProject(project)); });

    // Index-of does not load the list; the same object is found once it is loaded.
    const CDomainObjectPointer s2 = project->lookupObject(ObjectTypeSection, QStringLiteral("s2"));
    QVERIFY(s2);
    QCOMPARE(project->indexOfSection(s2), -1);
    QCOMPARE(project->sectionCount(), 2);
    QCOMPARE(project->indexOfSection(s2), 1);
    // Compares addresses and not ids: the object handed out by the lookup before the list was
    // loaded must be the very one that the list contains, or two copies of one row could be edited
    // apart from each other.
    QCOMPARE(project->section(1).data(), s2.data());
    QVERIFY(!project->section(-1));
    QVERIFY(!project->section(project->sectionCount()));

    // No job: no participants, no names, no standard.
    QCOMPARE(project->jobCount(), 0);
    QVERIFY(!project->hasClient());
    QVERIFY(!project->hasContractor());
    QVERIFY(!project->hasManager());
    // Reuses the accessor table of firstJobParticipantIsFetchedOnce to show that the same six
    // texts are empty when there is no first job at all.
    for (const auto &row : firstJobTexts)
        QCOMPARE((project.data()->*row.text)(), QString());
    QCOMPARE(project->defStandard(), QString());

    QCOMPARE(project->description(), QStringLiteral("Bare"));
    QCOMPARE(project->getProjectCountry(), QStringLiteral("DE"));
    QCOMPARE(project->getProjectLanguage(), QStringLiteral("de"));
    QVERIFY(project->location());
    QCOMPARE(project->location()->id(), QStringLiteral("loc1"));
    QCOMPARE(project->indexOfLocation(project->location()), 1);
    // A reference to an unknown location gives null and does not keep the location that was
    // resolved before.
    project->updateValue(QStringLiteral("PRJ_Location_REF"), QStringLiteral("gone"));
    QVERIFY(!project->location());

    // The projection is only recorded; writing it is the caller's own step.
    project->setProjectionWKT(QStringLiteral("LOCAL_CS[\"x\"]"));
    QCOMPARE(project->projectionWKT(), QStringLiteral("LOCAL_CS[\"x\"]"));
    // The column is read directly from the database. A count of 1 means that it is still NULL in
    // the single project row, although the object already returns the new text.
    QCOMPARE(runSqlite3(fixture.database,
                        QStringLiteral("SELECT count(*) FROM PROJECT WHERE PRJ_SystemCoordinate "
                                       "IS NULL;")),
             QStringLiteral("1"));
}

void TestTypedObjects::photos3DAndTheirMetaData()
{
    m_project->updateValue(QStringLiteral("PRJ_Type"), QStringLiteral("PRO"));
    // Of the document photos only d6 lies in Picture/Project/. d5 sorts before it but is stored in
    // Misc/Docu/, so it is neither listed nor counted for the positions.
    QCOMPARE(m_project->photos3D(),
             QStringList{m_fixture.folder + QStringLiteral("Picture/Project/room.jpg")});
    // Position 0 is the first 3D photo, not the first document photo.
    const QHash<QString, QString> meta = m_project->photos3DMetaData(0);
    QCOMPARE(meta.value(QStringLiteral("a")), QStringLiteral("1"));
    // An entry is split at its first equals sign only, so the line b=x=y has the key b and the
    // value x=y.
    QCOMPARE(meta.value(QStringLiteral("b")), QStringLiteral("x=y"));
    QVERIFY(m_project->photos3DMetaData(1).isEmpty());
    QVERIFY(m_project->photos3DMetaData(-1).isEmpty());
}

// Taking a 3D photo again writes to the name photos3D() gives: an imported row must not lead the
// screenshot out of the project folder.
void TestTypedObjects::photos3DStayInTheProjectFolder()
{
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    TestSupport::FixtureProject fixture;
    // Six rows of which only a and f may be listed. The folder of b climbs three levels from a
    // folder two levels deep and so ends one above the project. The name of c contains a step
    // upwards, d uses an absolute folder, and e goes through a symbolic link. The statement builds
    // the metadata from the row's letter, such as 'k=f' and a newline, so that a photo can later
    // be matched with its text. column1 to column4 are the names SQLite gives to the columns of
    // VALUES.
    const QString rows =
            QStringLiteral("INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, "
                           "DOC_SortOrder, "
                           "DOC_MetaData, DOC_TableDir_REF, DOC_Record_REF) SELECT column1, 'PIC', "
                           "column2, "
                           "column3, column4, 'k=' || column1 || char(10), "
                           "'05c88654-22b8-49e1-a63a-6e52c5f2833e', 'prj-Escape' FROM (VALUES "
                           "('a','room.jpg','Picture/Project/',1),"
                           "('b','evil.jpg','Picture/Project/../../../',2),"
                           "('c','../evil.jpg','Picture/Project/',3),"
                           "('d','evil.jpg','%1/Picture/Project/',4),"
                           "('e','evil.jpg','Picture/Project/link/',5),"
                           "('f','last.jpg','Picture/Project/',6));")
                    .arg(outside);
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Escape"), rows,
                                              QString(), fixture));
    QVERIFY(QDir().mkpath(fixture.folder + QStringLiteral("Picture/Project")));
    // The link lies inside the project folder but leads to a folder beside it. Its path looks
    // harmless as text, so it can be recognized only by following the link.
    QVERIFY(QFile::link(outside, fixture.folder + QStringLiteral("Picture/Project/link")));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    auto cleanup = qScopeGuard([&] { QVERIFY(TestSupport::unloadFixtureProject(project)); });
    TestSupport::LogCapture log;
    QCOMPARE(project->photos3D(),
             (QStringList{fixture.folder + QStringLiteral("Picture/Project/room.jpg"),
                          fixture.folder + QStringLiteral("Picture/Project/last.jpg")}));
    // The positions of the metadata are those of the list.
    QCOMPARE(project->photos3DMetaData(1).value(QStringLiteral("k")), QStringLiteral("f"));
    QVERIFY(project->photos3DMetaData(2).isEmpty());
}

// Each of the four rows also expects "=", an entry with empty key and empty value. It fits the
// empty piece that remains after the last newline, or the empty text itself. A line without an
// equals sign becomes both key and value, and a repeated key keeps its last value.
void TestTypedObjects::metaDataText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries"); // key=value, sorted
    QTest::newRow("two lines") << "a=1\nb=x=y\n" << QStringList{"=", "a=1", "b=x=y"};
    QTest::newRow("later key wins") << "a=1\na=2\n" << QStringList{"=", "a=2"};
    QTest::newRow("line without =") << "flag\n" << QStringList{"=", "flag=flag"};
    QTest::newRow("empty") << "" << QStringList{"="};
}

void TestTypedObjects::metaDataText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    const QHash<QString, QString> parsed = CPhotoMetaData::parse(text);
    QStringList found;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
        found.append(it.key() + QLatin1Char('=') + it.value());
    // QHash promises no order for its entries, so they are sorted before the comparison. For the
    // same reason the next check compares the parsed hashes and not the built text, whose lines
    // may come in a different order.
    found.sort();
    QCOMPARE(found, entries);
    // Written and read back, the entries stay the same.
    QCOMPARE(CPhotoMetaData::parse(CPhotoMetaData::build(parsed)), parsed);
    // What the format cannot hold is refused, not written.
    QVERIFY(CPhotoMetaData::build({{QStringLiteral("k=x"), QStringLiteral("v")}}).isNull());
    QVERIFY(CPhotoMetaData::build({{QStringLiteral("k"), QStringLiteral("v\nx=1")}}).isNull());
    QVERIFY(CPhotoMetaData::build({{QStringLiteral("k\n"), QStringLiteral("v")}}).isNull());
    QCOMPARE(CPhotoMetaData::build({{QStringLiteral("k"), QStringLiteral("v")}}),
             QStringLiteral("k=v\n"));
}

void TestTypedObjects::nodes()
{
    const QSharedPointer<CNodeObject> node = m_project->node(0);
    QVERIFY(node);
    QCOMPARE(node->name(), QStringLiteral("N1"));
    // There are always three parts in this result, with an empty string for a column that is NULL.
    QCOMPARE(node->addressDetails(), (QStringList{"Main St", "", ""}));
    QCOMPARE(node->readValue(QStringLiteral("V_OBJ_HasVideo")).toBool(), true);
    QCOMPARE(node->readValue(QStringLiteral("V_OBJ_HasMeasurement")).toBool(), false);
    // The flag names belong to object kinds. Asking a node for a flag of sections gives an invalid
    // value and not false.
    QVERIFY(!node->readValue(QStringLiteral("V_OBJ_HasSat")).isValid());
    QCOMPARE(node->partCount(), 3);
    // A part is named by its type, then by its key: np1 has both and shows SHAFT, np2 has an empty
    // type and shows K2, and np3 has neither and stays empty. Empty text and NULL both count as
    // missing.
    QCOMPARE(node->part(0)->name(), QStringLiteral("SHAFT")); // type before key
    QCOMPARE(node->part(1)->name(), QStringLiteral("K2"));
    QCOMPARE(node->part(2)->name(), QString());
    QVERIFY(!node->part(3));
    QVERIFY(!node->partById(QStringLiteral("nope")));
    QCOMPARE(node->entryCount(), 4);
    QCOMPARE(node->entry(0)->name(), QStringLiteral("E1")); // key before type
    QCOMPARE(node->entry(1)->name(), QStringLiteral("OUT"));
    // Entry ne3 has neither key nor type and falls back to its section reference. The name is the
    // stored id 's1', not the key 'S1' of that section.
    QCOMPARE(node->entry(2)->name(), QStringLiteral("s1"));
    QCOMPARE(node->entry(3)->name(), QString());
    QCOMPARE(node->entryById(QStringLiteral("ne2"))->id(), QStringLiteral("ne2"));
    QCOMPARE(node->inspectionCount(), 1);
    QCOMPARE(node->inspectionById(QStringLiteral("ni1")).data(), node->inspection(0).data());
    QVERIFY(!node->location());
}

void TestTypedObjects::pipes()
{
    const QSharedPointer<CSectionObject> section = m_project->section(0);
    QVERIFY(section);
    QCOMPARE(section->readValue(QStringLiteral("V_OBJ_HasSat")).toBool(), true);
    QCOMPARE(section->readValue(QStringLiteral("V_OBJ_HasScans")).toBool(), false);
    QVERIFY(!section->readValue(QStringLiteral("V_INS_Completed")).isValid());
    QCOMPARE(section->pipeLength(), 12.5);
    QCOMPARE(section->fromNode()->id(), QStringLiteral("n1"));
    // The reference is set, but to an id that does not exist. The lateral further down has no
    // reference at all, and both cases give null.
    QVERIFY(!section->toNode()); // names no node
    QVERIFY(section->fromNodeInverter().isNull());
    // The section has no size, and the missing value reads as 0.0.
    QCOMPARE(section->diameter(), 0.0);
    QCOMPARE(section->inspectionCount(), 1);
    QCOMPARE(section->indexOfInspection(section->inspection(0)), 0);
    // m1, m2 and m4 count. m4 is included although its file name is refused when a path is asked
    // for: counting goes by the rows and not by the files.
    QCOMPARE(section->photoCount(), 3);
    QCOMPARE(section->videoCount(), 1);
    const QSharedPointer<CLateralObject> lateral = m_project->lateral(0);
    QCOMPARE(lateral->objectType(), ObjectTypeLateral);
    // An inspection that belongs to another pipe has no position in this one.
    QCOMPARE(lateral->indexOfInspection(section->inspection(0)), -1);
    QVERIFY(!lateral->fromNode());
    // Changes the object and marks it as modified; nothing here saves it. The section therefore
    // keeps 13.25 in memory for the rest of the run, while the row still holds 12.5.
    section->setPipeLength(13.25);
    QCOMPARE(section->pipeLength(), 13.25);
    QVERIFY(section->isModified());
}

void TestTypedObjects::pipeInspections()
{
    const auto first = m_project->section(0)->inspection(0);
    QCOMPARE(first->inspectionDate(), QDate(2026, 3, 4));
    QVERIFY(!first->name().isEmpty());
    QCOMPARE(first->startNode()->id(), QStringLiteral("n1")); // downstream: from-node first
    QVERIFY(!first->endNode()); // names no node
    // The stored word is 6, or 2 + 4. Abandoned is the lowest bit and completed the next one, so
    // completed is true and abandoned false.
    QCOMPARE(first->readValue(QStringLiteral("V_INS_Completed")).toBool(), true);
    QCOMPARE(first->readValue(QStringLiteral("V_INS_Abandoned")).toBool(), false);
    QVERIFY(first->readValue(QStringLiteral("V_INS_TimeOfEnd")).isNull());
    QCOMPARE(first->readValue(QStringLiteral("V_INS_DateOfStart")).toString(),
             QStringLiteral("2026-03-04"));
    QVERIFY(!first->readValue(QStringLiteral("V_OBJ_HasVideo")).isValid());
    QVERIFY(!first->dummyObservation());
    QCOMPARE(first->inclinationMeasurementCount(), 2);

    // Index 1 is s2 although its sort order is 3, because the lateral l1 between the two sections
    // is not in this list.
    const QSharedPointer<CSectionObject> second = m_project->section(1);
    QCOMPARE(second->name(), QStringLiteral("S2"));
    const auto upstream = second->inspection(0);
    QCOMPARE(upstream->inspectionDirection(), 2);
    // Direction 2 swaps the ends: the inspection starts at the to-node, which is empty for s2, and
    // ends at the from-node n1. With direction 1, as in the first inspection, the from-node is the
    // start.
    QVERIFY(!upstream->startNode()); // to-node is empty
    QCOMPARE(upstream->endNode()->id(), QStringLiteral("n1"));
    QVERIFY(upstream->name().isEmpty()); // no start date
    // Only the first observation counts for the dummy.
    QVERIFY(!upstream->dummyObservation());
    QCOMPARE(second->inspection(1)->dummyObservation()->id(), QStringLiteral("o9"));
    QCOMPARE(second->inspection(1)->dummyObservationObject()->id(), QStringLiteral("o9"));

    CCombinedPipeInspectionHelper helper;
    QSignalSpy changed(&helper, &CCombinedPipeInspectionHelper::canCreateCombinedInspectionChanged);
    // Section s2 has two inspections, both with the abandoned bit set and with opposite
    // directions, and qualifies. The signal follows the answer and not the call: setting the same
    // pipe again keeps the count at 1, and it rises to 2 only when the answer turns to false.
    helper.setPipeObject(second);
    QVERIFY(helper.canCreateCombinedInspection());
    QCOMPARE(changed.size(), 1);
    helper.setPipeObject(second);
    QCOMPARE(changed.size(), 1);
    helper.setPipeObject(m_project->section(0)); // one inspection, not abandoned
    QVERIFY(!helper.canCreateCombinedInspection());
    QCOMPARE(changed.size(), 2);
    // The adapter accepts a null inspection and reports no videos for it.
    QCOMPARE(CInspectionVideoAdapter::videoCount(QSharedPointer<CInspectionObject>()), 0);
    QCOMPARE(CInspectionVideoAdapter::videoFullFileName(first, 0),
             m_fixture.folder + QStringLiteral("Video/Sec/V_001.mp4"));
}

void TestTypedObjects::observations()
{
    const auto observation = m_project->section(0)->inspection(0)->observation(0);
    QVERIFY(observation);
    // The text joins the observation and its memo with a slash. The trailing blank stored in
    // 'Crack ' does not lead to a double space.
    QCOMPARE(observation->text(), QStringLiteral("Crack / see photo"));
    QCOMPARE(observation->remark(), QStringLiteral("see photo"));
    // One hour, two minutes and three seconds are 3600 + 120 + 3 = 3723 seconds, given in
    // milliseconds.
    QCOMPARE(observation->videoTime(), qint64(3723000));
    // The word is 65, or 64 + 1. Value 1 belongs to slot 1 and value 64 to slot 3, while slot 2 is
    // clear, although the photo row m2 exists for it. hasPicture() reads the word and not the
    // rows.
    QVERIFY(observation->hasPicture(1));
    QVERIFY(!observation->hasPicture(2));
    QVERIFY(observation->hasPicture(3));
    QVERIFY(!observation->hasVideo()); // bit 4 clear, though a video row exists
    QCOMPARE(observation->videoCount(), 1);
    QVERIFY(!observation->isDummy());
    QCOMPARE(observation->photoBySlot(1)->id(), QStringLiteral("m1"));
    QVERIFY(!observation->photoBySlot(3)); // slot 3's bit is set, but lists hold PI1 and PI2
    QCOMPARE(observation->readValue(QStringLiteral("V_OBS_Picture1")).toBool(), true);
    QCOMPARE(observation->readValue(QStringLiteral("V_OBS_LaserScan")).toBool(), false);
    QCOMPARE(observation->photoObjectType(), ObjectTypePipeObservationPhoto);
    // Slot 6 adds 512, and 65 + 512 is 577. Clearing slot 7 leaves 65 as it was, and clearing slot
    // 1 takes away 1 and leaves 64. Slot 0 has no bit, so it reads as empty even when the lower
    // sixteen bits are all set.
    QCOMPARE(CPipeObservationObjectPrivate::setHasPicture(6, 65), 577);
    QCOMPARE(CPipeObservationObjectPrivate::clearHasPicture(7, 65), 65);
    QCOMPARE(CPipeObservationObjectPrivate::clearHasPicture(1, 65), 64);
    QCOMPARE(CPipeObservationObjectPrivate::setHasVideo(0), 4);
    QVERIFY(!CPipeObservationObjectPrivate::hasPicture(0, 0xffff));

    // A time needs three numeric parts divided by colons. Leading zeros are optional, as "0:0:7"
    // shows, and whatever does not fit, such as "01:02" or a letter in the middle, gives 0 and no
    // partial time.
    const struct
    {
        const char *text;
        qint64 milliseconds;
    } times[] = {{"01:02:03", 3723000}, {"", 0},         {"123", 0},
                 {"1:x:3", 0},          {"0:0:7", 7000}, {"01:02", 0}};
    for (const auto &row : times)
        QCOMPARE(CDatabaseDataConversionHelper::videoTimeFromString(QLatin1String(row.text)),
                 row.milliseconds);
}

void TestTypedObjects::inclinationMeasurements()
{
    const auto inspection = m_project->section(0)->inspection(0);
    // Rows marked deleted (a measurement and a point, both first in order) are not listed.
    const auto measurement = inspection->inclinationMeasurement(0);
    QVERIFY(measurement);
    QCOMPARE(measurement->id(), QStringLiteral("mes1"));
    // The word 5 is 1 + 4, so the first and third flags are set and the second, executed, is
    // clear.
    QCOMPARE(measurement->controlFlags(), 5);
    QCOMPARE(measurement->readValue(QStringLiteral("V_MES_Initialized")).toBool(), true);
    QCOMPARE(measurement->readValue(QStringLiteral("V_MES_Executed")).toBool(), false);
    QCOMPARE(measurement->readValue(QStringLiteral("V_MES_Cancelled")).toBool(), true);
    QVERIFY(!measurement->readValue(QStringLiteral("V_MES_Other")).isValid());
    QVERIFY(measurement->isCombinedMeasurement());
    QCOMPARE(measurement->measurementPointCount(), 4);
    // p2 was inserted before p1, so finding p1 first shows that the points are ordered by
    // MP_SortOrder. Its X value is NULL and reads as 0.0.
    QCOMPARE(measurement->measurementPoint(0)->id(), QStringLiteral("p1"));
    QCOMPARE(measurement->measurementPoint(0)->x(), 0.0); // NULL
    QCOMPARE(measurement->measurementPoint(1)->x(), 2.5);
    QCOMPARE(measurement->measurementPoint(1)->pointState(), 1);
    QCOMPARE(measurement->measurementPoint(3)->sortOrder(), 4);
    QCOMPARE(measurement->indexOfMeasurementPoint(measurement->measurementPoint(3)), 3);
    QVERIFY(!measurement->measurementPoint(4));
    QVERIFY(!measurement->measurementPoint(-1));
    const auto other = inspection->inclinationMeasurement(1);
    QVERIFY(!other->isCombinedMeasurement()); // lower case
    QCOMPARE(other->controlFlags(), 0);
    // NULL flags read as a plain no, not as a missing field.
    for (const char *flag : {"V_MES_Initialized", "V_MES_Executed", "V_MES_Cancelled"})
        QCOMPARE(other->readValue(QLatin1String(flag)),
                 Tavrin::Base::CBaseTypeConversion::boolToTavrinBool(false));
    // The method text must match exactly; a trailing blank or an empty text does not make a
    // combined measurement. The text passed as the message shows which of the two failed.
    for (const char *method : {"TAVRIN_COMBINED_BOTH ", ""}) {
        other->updateValue(QStringLiteral("MES_Method"), QLatin1String(method));
        QVERIFY2(!other->isCombinedMeasurement(), method);
    }
    other->updateValue(QStringLiteral("MES_Method"), QStringLiteral("TAVRIN_COMBINED_BACKWARD"));
    QVERIFY(other->isCombinedMeasurement());
    // A point of another measurement has no position here, and asking for it must not load the
    // list as a side effect. Only the count that follows loads it.
    QCOMPARE(other->indexOfMeasurementPoint(measurement->measurementPoint(0)), -1);
    QVERIFY(!other->hasObjectList(ObjectListTypePipeMeasurementPoints)); // not loaded for this
    QCOMPARE(other->measurementPointCount(), 1);
    QCOMPARE(other->indexOfMeasurementPoint(other->measurementPoint(0)), 0);

    // A point stored by someone else shows after a refresh, in its place by sort order.
    runSqlite3(m_fixture.database,
               QStringLiteral("INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, "
                              "MP_SortOrder) VALUES ('q0','mes2',7,0);"));
    // Still 1 although the database now has two points: the loaded list is not read again by
    // itself. After the refresh, q0 with sort order 0 stands before q1 with sort order 1.
    QCOMPARE(other->measurementPointCount(), 1);
    other->refreshMeasurementPoints();
    QCOMPARE(other->measurementPointCount(), 2);
    QCOMPARE(other->measurementPoint(0)->id(), QStringLiteral("q0"));
    QCOMPARE(other->measurementPoint(0)->x(), 7.0);
    // Takes the extra row out of the database again; the loaded list of this measurement is not
    // refreshed afterwards.
    runSqlite3(m_fixture.database, QStringLiteral("DELETE FROM SECMP WHERE MP_PK = 'q0';"));
}

void TestTypedObjects::nodeInspections()
{
    const auto inspection = m_project->node(0)->inspection(0);
    QVERIFY(inspection);
    QCOMPARE(inspection->parentNode()->id(), QStringLiteral("n1"));
    QCOMPARE(inspection->observationCount(), 3);
    // The videos of the observations form one list: nv1 of the first observation, none from the
    // second, then nv2 and nv3 of the third. Index 1 therefore belongs to no3.
    QCOMPARE(inspection->videoCount(), 3);
    const auto second = inspection->video(1);
    QVERIFY(second);
    QCOMPARE(second->parentObject()->id(), QStringLiteral("no3"));
    QVERIFY(!inspection->video(3));
    QVERIFY(!inspection->video(-1));
    QCOMPARE(inspection->indexOfVideo(inspection->video(2)), 2);
    QCOMPARE(inspection->indexOfVideo(CDomainObjectPointer()), -1);
    QCOMPARE(inspection->dummyObservation()->id(), QStringLiteral("no1"));
    const auto first = inspection->observation(0);
    // The word 32770 is 32768 + 2, the dummy bit and the bit of photo slot 2. Slot 3 is clear.
    QVERIFY(first->isDummy());
    QVERIFY(first->hasPhotoInSlot(2));
    QVERIFY(!first->hasPhotoInSlot(3));
    // The value 4 is not set in 32770, yet the answer is true. A node observation looks at its
    // video rows here, whereas the pipe observation in observations() goes by its control word.
    QVERIFY(first->hasVideo()); // from its video list
    QVERIFY(!inspection->observation(1)->hasVideo());
    QCOMPARE(first->photoBySlot(2)->id(), QStringLiteral("nm1"));
    // For a node the distance is the stored depth, OBS_Depth.
    QCOMPARE(inspection->observation(2)->distanceValue(), 2.5);
    QVERIFY(!first->readValue(QStringLiteral("V_OBS_Picture1")).isValid());
}

// Each kind renames its file in its own folder and its row in its own table.
void TestTypedObjects::renameFileOfEachKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("storedName"); // the row's name, read with sqlite3
    QTest::newRow("node photo") << int(ObjectTypeNodeObservationPhoto) << "nm1"
                                << "Picture/Nod/"
                                << "N1_009.jpg"
                                << "SELECT OMM_FileName FROM NODOBSMM WHERE OMM_PK = 'nm1';";
    QTest::newRow("node video") << int(ObjectTypeNodeObservationVideo) << "nv1"
                                << "Video/Nod/"
                                << "N1_009.mp4"
                                << "SELECT OMM_FileName FROM NODOBSMM WHERE OMM_PK = 'nv1';";
    QTest::newRow("document photo in its folder")
            << int(ObjectTypeDocumentPhoto) << "d1"
            << "Plans/"
            << "plan-2.jpg"
            << "SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'd1';";
    // A document video's row names a folder, but the video lives in the document folder.
    QTest::newRow("document video") << int(ObjectTypeDocumentVideo) << "d4"
                                    << "Misc/Docu/"
                                    << "clip-2.mp4"
                                    << "SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'd4';";
}

void TestTypedObjects::renameFileOfEachKind()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, folder);
    QFETCH(QString, newName);
    QFETCH(QString, storedName);
    m_project->updateValue(QStringLiteral("PRJ_Type"), QStringLiteral("PRO"));
    // Repeats the preparation of mediaFiles, because Qt Test can run a single function on its own
    // and d1 and d4 would otherwise have no DOC_TableDir_REF.
    runSqlite3(m_fixture.database, QStringLiteral("UPDATE DOCU SET DOC_TableDir_REF = "
                                                  "'05C88654-22B8-49E1-A63A-6E52C5F2833E';"));
    CDomainObjectPointer object = type == ObjectTypeDocumentPhoto || type == ObjectTypeDocumentVideo
                                          ? m_project->findChildObjectById(ObjectType(type), id)
                                          : lookup(DBTableTypeNodObsMm, id);
    QVERIFY(object);
    QString oldName;
    // The four media kinds are reduced to two calls, so the checks below are written once. The
    // lambdas capture the shared pointer by value, which keeps the typed object alive as long as
    // they exist.
    std::function<bool()> rename;
    std::function<QString()> name;
    if (auto photo = qSharedPointerDynamicCast<CObservationPhotoObject>(object)) {
        rename = [photo, newName] {
            return photo->renameFile(newName);
        };
        name = [photo] {
            return photo->fileName();
        };
    } else if (auto video = qSharedPointerDynamicCast<CObservationVideoObject>(object)) {
        rename = [video, newName] {
            return video->renameFile(newName);
        };
        name = [video] {
            return video->fileName();
        };
    } else if (auto document = qSharedPointerDynamicCast<DocumentPhotoObject>(object)) {
        rename = [document, newName] {
            return document->renameFile(newName);
        };
        name = [document] {
            return document->fileName();
        };
    } else if (auto clip = qSharedPointerDynamicCast<CDocumentVideoObject>(object)) {
        rename = [clip, newName] {
            return clip->renameFile(newName);
        };
        name = [clip] {
            return clip->fileName();
        };
    } else {
        QFAIL("not a media object");
    }
    oldName = name();
    QVERIFY(!oldName.isEmpty());
    const QString directory = m_fixture.folder + folder;
    QVERIFY(QDir().mkpath(directory));
    // Most of these rows have no file so far, and a rename needs its source. For a file that
    // exists already, such as N_001.jpg, this only rewrites its content.
    QVERIFY(touch(directory + oldName));

    QVERIFY(rename());
    QVERIFY(!QFileInfo::exists(directory + oldName));
    QVERIFY(QFileInfo::exists(directory + newName));
    QCOMPARE(name(), newName);
    // The query comes from the data row and names the table of that kind, so an update sent to the
    // wrong media table would show up here even if the file and the object were right.
    QCOMPARE(runSqlite3(m_fixture.database, storedName), newName);
}

void TestTypedObjects::documentPhotoWithoutNameLogs()
{
    m_project->updateValue(QStringLiteral("PRJ_Type"), QStringLiteral("PRO"));
    runSqlite3(m_fixture.database, QStringLiteral("UPDATE DOCU SET DOC_TableDir_REF = "
                                                  "'05C88654-22B8-49E1-A63A-6E52C5F2833E';"));
    const auto photo = qSharedPointerDynamicCast<DocumentPhotoObject>(
            m_project->findChildObjectById(ObjectTypeDocumentPhoto, QStringLiteral("d2")));
    QVERIFY(photo);
    const QString stored = photo->fileName();
    // The name is emptied only in the object; the row still holds it. The rename then has no
    // source name to work with and must refuse, log one internal error and leave the row alone.
    photo->setFileName(QString());
    TestSupport::LogCapture log;
    QVERIFY(!photo->renameFile(QStringLiteral("other.jpg")));
    QCOMPARE(log.linesContaining(QStringLiteral("Internal error")).size(), 1);
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'd2';")),
             stored);
    // Puts the name back into the shared object, so that d2 agrees with its row again.
    photo->setFileName(stored);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included at
// the end because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTypedObjects)
#include "tst_typedobjects.moc"
