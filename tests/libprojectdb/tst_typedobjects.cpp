#include "domaintestsupport.h"
#include "projectfixture.h"

#include "libprojectdb/castobject.h"
#include "libprojectdb/ccontactobject.h"
#include "libprojectdb/cdatabaselibrary.h"
#include "libprojectdb/cdocumentvideoobject.h"
#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cequipmentobject.h"
#include "libprojectdb/cjobobject.h"
#include "libprojectdb/cjobparticipantlinkobject.h"
#include "libprojectdb/cmetadatabaseobject.h"
#include "libprojectdb/cnodeobservationphotoobject.h"
#include "libprojectdb/coperatorobject.h"
#include "libprojectdb/cparticipantobject.h"
#include "libprojectdb/cpipeobservationphotoobject.h"
#include "libprojectdb/cpipeobservationvideoobject.h"
#include "libprojectdb/cprojectdbaccessmanager.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/documentphotoobject.h"
#include "libprojectdb/metabasemodel.h"
#include "libprojectdb/tablecolumns.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace {

const char projectRows[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Condition, "
        "JOB_DefSectionTpl_REF, JOB_DefNodeCat_REF, JOB_Description) VALUES "
        "('j1','Job 1','TVI',1,5,'tpl-sec','cat-nod','First'),"
        "('j2','Job 2','TVI',2,NULL,NULL,NULL,NULL);"
        "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
        "('x1','j1','CON','pk'),('x2','j1','CLI','pc'),('x3','j1','MAN','pm'),"
        "('x4','j1','CLI',NULL),('x5','j2','cli','pc'),('x6','j2','CON','pk');"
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
        "('d3','PIC','passwd','/etc/'),('d4','CLI','clip.mp4','Plans/');";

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

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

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
    void jobParticipantsByRole();
    void mediaFiles_data();
    void mediaFiles();
    void renameFileMovesFileAndRow();
    void renameFileFailsCleanly_data();
    void renameFileFailsCleanly();

private:
    CDomainObjectPointer lookup(DBTableType table, const QString &id);

    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

void TestTypedObjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("T"),
                                              QLatin1String(projectRows), QLatin1String(metaRows),
                                              m_fixture));
    for (const char *file : {"Picture/Sec/P_001.jpg", "Picture/Sec/P_002.jpg",
                             "Video/Sec/V_001.mp4", "Picture/Nod/N_001.jpg"})
        QVERIFY(touch(m_fixture.folder + QLatin1String(file)));
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(m_fixture.folder);
    QVERIFY(loaded.wait(10000));
    m_project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(m_project);
}

void TestTypedObjects::cleanupTestCase()
{
    m_project.reset();
    CDatabaseLibrary::finalize();
}

CDomainObjectPointer TestTypedObjects::lookup(DBTableType table, const QString &id)
{
    return CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
            ->lookupObject(table, id);
}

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
    QStringList found;
    if (participant->isClient())
        found.append(QStringLiteral("client"));
    if (participant->isContractor())
        found.append(QStringLiteral("contractor"));
    if (participant->isManager())
        found.append(QStringLiteral("manager"));
    QCOMPARE(found.join(QLatin1Char(',')), roles);
    QCOMPARE(participant->phone(), phone);
    QVERIFY(!meta->participant(3));
    QVERIFY(!meta->participant(-1));
}

void TestTypedObjects::participantFlatCopy()
{
    const QSharedPointer<CParticipantObject> client =
            m_project->metaDatabaseObject()->participant(0);
    const Record record = client->allData();
    const QVariantMap values = record.constDataHelper();
    QCOMPARE(values.size(), GetTableColumnList_PARTICIPANT().size());
    QCOMPARE(values.value(QStringLiteral(":p_name1")), QVariant(QStringLiteral("Client Ltd")));
    QCOMPARE(values.value(QStringLiteral(":p_phone")), QVariant(QString()));
    QCOMPARE(record.metaType(), MetaEnums::INVALID);
    QCOMPARE(client->contactCount(), 2);
    QCOMPARE(client->contact(0)->id(), QStringLiteral("c1"));
    QCOMPARE(client->indexOfContact(client->contact(1)), 1);
}

void TestTypedObjects::metaDatabaseLookups()
{
    const QSharedPointer<CMetaDatabaseObject> meta = m_project->metaDatabaseObject();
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
    QCOMPARE(read.isValid(), value.isValid());
    if (value.isValid())
        QCOMPARE(read.toBool(), value.toBool());
}

void TestTypedObjects::jobParticipantsByRole()
{
    const auto first = CastObject<CJobObject>(
            m_project->findChildObjectById(ObjectTypeJob, QStringLiteral("j1")), ObjectTypeJob);
    QVERIFY(first);
    QCOMPARE(first->conditionFlags(), 5);
    QCOMPARE(first->description(), QStringLiteral("First"));
    QCOMPARE(first->defaultSectionTemplateId(), QStringLiteral("tpl-sec"));
    QCOMPARE(first->defaultManholeCatalogId(), QStringLiteral("cat-nod"));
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
    const auto link = CastObject<CJobParticipantLinkObject>(
            second->requestObjectList(ObjectListTypeJobParticipantLinks)->first(),
            ObjectTypeJobParticipantLink);
    QVERIFY(link);
}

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
    TestSupport::LogCapture log;
    QString full;
    int pictureSlot = -1;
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
    QCOMPARE(full, expected);
    QCOMPARE(pictureSlot, slot);
    QCOMPARE(log.linesContaining(QStringLiteral("outside the project folder")).size(),
             expected.isEmpty() ? 1 : 0);
}

void TestTypedObjects::renameFileMovesFileAndRow()
{
    const auto photo = qSharedPointerDynamicCast<CPipeObservationPhotoObject>(
            lookup(DBTableTypeSecObsMm, QStringLiteral("m2")));
    QVERIFY(photo);
    const QString before = photo->fullFileName();
    QVERIFY(photo->renameFile(QStringLiteral("S1_002.jpg")));
    QVERIFY(!QFileInfo::exists(before));
    QVERIFY(QFileInfo::exists(m_fixture.folder + QStringLiteral("Picture/Sec/S1_002.jpg")));
    QCOMPARE(photo->fileName(), QStringLiteral("S1_002.jpg"));
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'm2';")),
             QStringLiteral("S1_002.jpg"));
}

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
    QTest::newRow("NUL") << "m1" << QString::fromUtf8("a\0b.jpg", 7) << "";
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
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files, QDir::Name);
    TestSupport::LogCapture log;
    QVERIFY(!rename(newName));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), filesBefore);
    QCOMPARE(name(object), oldName);
    if (setup != QLatin1String("delete row")) {
        QCOMPARE(runSqlite3(m_fixture.database,
                            QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = '%1';")
                                    .arg(id)),
                 oldName);
    }
    if (setup == QLatin1String("remove source"))
        QVERIFY(touch(folder + oldName));
    if (setup == QLatin1String("create target"))
        QVERIFY(QFile::remove(folder + newName));
}

QTEST_GUILESS_MAIN(TestTypedObjects)
#include "tst_typedobjects.moc"
