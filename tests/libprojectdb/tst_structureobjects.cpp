/*
 * Checks what nodes, pipes, inspections, observations and photos answer when they are read from a
 * project database filled by SQL. initTestCase writes the rows once and loads them as project P;
 * the tests then fetch objects by table and id through lookup() and compare names, flags, end
 * nodes and texts. The flag test rewrites control columns behind the objects' backs and reloads
 * them, and the combining tests feed pipes to a helper that keeps its answer until asked again.
 * The last test builds a project of its own because it renames a file on disk.
 */
#include "projectfixture.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/models/ccombinedpipeinspectionhelper.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/cbasetypeconversion.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace {

// Nodes A and B; a section from A to B with a run in each direction value; a lateral from A to
// nowhere; pipes c1 to c8 whose inspections' flags and directions decide combining.
const char rows[] =
        "INSERT INTO LOCATION (LOC_PK, LOC_Type) VALUES ('loc1','X');"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_Location_REF) VALUES ('na','prj-P','NOD','A',1,'loc1'),"
        "('nb','prj-P','NOD','B',2,'nowhere');"
        "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Type, NOP_Key, NOP_SortOrder) VALUES "
        "('np2','na','','K2',2),('np1','na','  ','K1',1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Control) VALUES "
        "('ni','na','NOD',7);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder) VALUES ('nob','ni',1);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Street, OBJ_City, OBJ_Country, OBJ_Size1, "
        "OBJ_FromNodeInvert, OBJ_ToNodeInvert) VALUES "
        "('sd','prj-P','SEC','SD',1,'na','nb','Quay','Harbour','NZ',0.3,0,NULL),"
        "('ld','prj-P','LAT','LD',2,'na','',NULL,NULL,NULL,NULL,NULL,NULL);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
        "INS_InspectionDir) VALUES ('down','sd','SEC',1,1),('up','sd','SEC',2,2),"
        "('undetermined','sd','SEC',3,0),('unset','sd','SEC',4,NULL),('odd','sd','SEC',5,7),"
        "('lateralUp','ld','SEC',1,2);"
        "UPDATE SECINSP SET INS_StartDate = '2026-03-04', INS_StartTime = '2026-03-04 "
        "10:20:30.000' WHERE INS_PK = 'down';"
        "UPDATE SECINSP SET INS_StartDate = '2026-03-05' WHERE INS_PK = 'up';"
        "UPDATE SECINSP SET INS_StartTime = '2026-03-06 08:00:00.000' WHERE INS_PK = "
        "'undetermined';"
        "UPDATE SECINSP SET INS_StartDate = '2026-03-08', INS_StartTime = '2026-03-09 "
        "01:02:03.000' WHERE INS_PK = 'unset';"
        "UPDATE NODINSP SET INS_StartDate = '2026-03-07', INS_StartTime = '2026-03-07 "
        "07:08:09.000' WHERE INS_PK = 'ni';"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder) VALUES "
        "('ob','down',1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Observation, "
        "OBS_Memo) VALUES ('tx1','down',2,'Crack ',NULL),('tx2','down',3,'Crack ',''),"
        "('tx3','down',4,'',' note'),('tx4','down',5,' Crack  ','see photo'),"
        "('tx5','down',6,NULL,NULL);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Observation, "
        "OBS_Memo) VALUES ('ntx','ni',2,'Cover ','loose');"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) VALUES "
        "('ph1','ob','PI1','P_001.jpg'),('ph2','ob','PI2','P_002.jpg');"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('c1','prj-P','SEC','C1',11),('c2','prj-P','SEC','C2',12),('c3','prj-P','SEC','C3',13),"
        "('c4','prj-P','SEC','C4',14),('c5','prj-P','SEC','C5',15),('c6','prj-P','SEC','C6',16),"
        "('c7','prj-P','SEC','C7',17),('c8','prj-P','SEC','C8',18);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
        "INS_InspectionDir, INS_Control) VALUES "
        "('c1d','c1','SEC',1,1,1),('c1u','c1','SEC',2,2,1),"
        "('c2d','c2','SEC',1,1,1),('c2u','c2','SEC',2,2,0),"
        "('c3d','c3','SEC',1,1,3),('c3u','c3','SEC',2,2,5),"
        "('c4d','c4','SEC',1,1,2),('c4u','c4','SEC',2,2,2),"
        "('c5d','c5','SEC',1,1,1),('c5x','c5','SEC',2,2,0),('c5u','c5','SEC',3,2,1),"
        "('c6x','c6','SEC',1,0,1),('c6d','c6','SEC',2,1,1),"
        "('c7d','c7','SEC',1,1,1),"
        "('c8d','c8','SEC',1,1,NULL),('c8u','c8','SEC',2,2,NULL);";

} // namespace

// Nodes, pipes and inspections read from a real project database: the flag columns they answer,
// the end nodes an inspection runs between and whether a pipe's runs can be combined.
class TestStructureObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in the order declared here, and this one must precede
    // virtualFlagColumns: it expects the stored control value 7 of node inspection ni, which the
    // flag test overwrites with 65535.
    void nodeAccessors();
    void sectionAccessors();
    void virtualFlagColumns_data();
    void virtualFlagColumns();
    void inspectionEndNodes_data();
    void inspectionEndNodes();
    void inspectionNames_data();
    void inspectionNames();
    void observationText_data();
    void observationText();
    void combiningInspections_data();
    void combiningInspections();
    void combiningFollowsTheOwner();
    void renameKeepsAFolderCarryingTheName();

private:
    CDomainObjectPointer lookup(DBTableType table, const QString &id);

    // Declared first and so destroyed last, after the project pointer has let go of its object.
    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

void TestStructureObjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P"),
                                              QLatin1String(rows), QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestStructureObjects::cleanupTestCase()
{
    // The pointer is tested because this function also runs when initTestCase failed before
    // loading.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

CDomainObjectPointer TestStructureObjects::lookup(DBTableType table, const QString &id)
{
    // The search goes through the project's private object and returns the common base type.
    // Callers cast it to the class that fits the table; staticCast does not check this, so table
    // and class must agree.
    return CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
            ->lookupObject(table, id);
}

// Each flag column answers its own bit of the control column; a name the kind does not answer
// gives an invalid value, whatever the bits.
void TestStructureObjects::virtualFlagColumns_data()
{
    // The table is carried as an int and cast back to DBTableType when the row is used.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("update"); // sets the control column to %1
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("bit"); // 0: not answered
    // Each statement touches the one row whose object is read afterwards. The %1 is filled in by
    // the test, once per control value.
    const QString node = QStringLiteral("UPDATE NODE SET OBJ_Control = %1 WHERE OBJ_PK = 'na';");
    const QString section =
            QStringLiteral("UPDATE SECTION SET OBJ_Control = %1 WHERE OBJ_PK = 'sd';");
    const QString lateral =
            QStringLiteral("UPDATE SECTION SET OBJ_Control = %1 WHERE OBJ_PK = 'ld';");
    const QString inspection =
            QStringLiteral("UPDATE SECINSP SET INS_Control = %1 WHERE INS_PK = 'down';");
    const QString nodeInspection =
            QStringLiteral("UPDATE NODINSP SET INS_Control = %1 WHERE INS_PK = 'ni';");
    const QString observation =
            QStringLiteral("UPDATE SECOBS SET OBS_Control = %1 WHERE OBS_PK = 'ob';");
    const QString nodeObservation =
            QStringLiteral("UPDATE NODOBS SET OBS_Control = %1 WHERE OBS_PK = 'nob';");
    // The cases also hold near misses that must stay unanswered: another spelling of a flag name,
    // a flag of a different kind of object, and flags that sections answer but nodes do not, such
    // as V_OBJ_HasSat.
    const struct
    {
        const char *name;
        int table;
        const char *id;
        // Refers to one of the statement strings above, which outlive the table; the data row gets
        // its own copy.
        const QString &update;
        const char *column;
        int bit;
    } cases[] = {
            {"node scans", DBTableTypeNode, "na", node, "V_OBJ_HasScans", 1},
            {"node video", DBTableTypeNode, "na", node, "V_OBJ_HasVideo", 2},
            {"node measurement", DBTableTypeNode, "na", node, "V_OBJ_HasMeasurement", 4},
            {"node sat", DBTableTypeNode, "na", node, "V_OBJ_HasSat", 0},
            {"node protocol", DBTableTypeNode, "na", node, "V_OBJ_HasMHProtocol", 0},
            {"node combined", DBTableTypeNode, "na", node, "V_OBJ_HasCombinedOrAbandoned", 32},
            {"node multi", DBTableTypeNode, "na", node, "V_OBJ_HasMultiInspections", 64},
            {"node, other case", DBTableTypeNode, "na", node, "V_OBJ_hasscans", 0},
            {"node, inspection flag", DBTableTypeNode, "na", node, "V_INS_Abandoned", 0},
            {"section scans", DBTableTypeSection, "sd", section, "V_OBJ_HasScans", 1},
            {"section video", DBTableTypeSection, "sd", section, "V_OBJ_HasVideo", 2},
            {"section measurement", DBTableTypeSection, "sd", section, "V_OBJ_HasMeasurement", 4},
            {"section sat", DBTableTypeSection, "sd", section, "V_OBJ_HasSat", 8},
            {"section protocol", DBTableTypeSection, "sd", section, "V_OBJ_HasMHProtocol", 16},
            {"section combined", DBTableTypeSection, "sd", section, "V_OBJ_HasCombinedOrAbandoned",
             32},
            {"section multi", DBTableTypeSection, "sd", section, "V_OBJ_HasMultiInspections", 64},
            {"section, inspection flag", DBTableTypeSection, "sd", section, "V_INS_Completed", 0},
            {"lateral sat", DBTableTypeSection, "ld", lateral, "V_OBJ_HasSat", 8},
            {"lateral protocol", DBTableTypeSection, "ld", lateral, "V_OBJ_HasMHProtocol", 16},
            {"inspection abandoned", DBTableTypeSecInsp, "down", inspection, "V_INS_Abandoned", 1},
            {"inspection completed", DBTableTypeSecInsp, "down", inspection, "V_INS_Completed", 2},
            {"inspection combined", DBTableTypeSecInsp, "down", inspection, "V_INS_Combined", 4},
            {"inspection, pipe flag", DBTableTypeSecInsp, "down", inspection, "V_OBJ_HasVideo", 0},
            {"node inspection abandoned", DBTableTypeNodInsp, "ni", nodeInspection,
             "V_INS_Abandoned", 0},
            {"node inspection completed", DBTableTypeNodInsp, "ni", nodeInspection,
             "V_INS_Completed", 0},
            {"observation picture 1", DBTableTypeSecObs, "ob", observation, "V_OBS_Picture1", 1},
            {"observation picture 2", DBTableTypeSecObs, "ob", observation, "V_OBS_Picture2", 2},
            {"observation clip", DBTableTypeSecObs, "ob", observation, "V_OBS_Clip", 4},
            {"observation open defect", DBTableTypeSecObs, "ob", observation,
             "V_OBS_OpenContDefect", 8},
            {"observation scan", DBTableTypeSecObs, "ob", observation, "V_OBS_Scan", 16},
            {"observation laser scan", DBTableTypeSecObs, "ob", observation, "V_OBS_LaserScan", 32},
            {"observation picture 3", DBTableTypeSecObs, "ob", observation, "V_OBS_Picture3", 0},
            {"node observation picture 1", DBTableTypeNodObs, "nob", nodeObservation,
             "V_OBS_Picture1", 0},
    };
    for (const auto &row : cases)
        QTest::newRow(row.name) << row.table << QString::fromLatin1(row.id) << row.update
                                << QString::fromLatin1(row.column) << row.bit;
}

void TestStructureObjects::virtualFlagColumns()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(QString, update);
    QFETCH(QString, column);
    QFETCH(int, bit);
    const CDomainObjectPointer object = lookup(DBTableType(table), id);
    QVERIFY(object);
    // Writes the control column with sqlite3 and then reloads, because the object would otherwise
    // go on answering from the values it had loaded. A failed write returns a text that equals
    // none of the expected values.
    const auto readWith = [&](const QString &control) {
        bool ok = false;
        runSqlite3(m_fixture.database, update.arg(control), &ok);
        object->reloadObject();
        return ok ? object->readValue(column) : QVariant(QStringLiteral("sqlite3 failed"));
    };
    using Tavrin::Base::CBaseTypeConversion;
    if (bit == 0) {
        // With all sixteen bits set, a column answering any of them would return a value; an
        // unknown name has to stay invalid even then.
        QCOMPARE(readWith(QStringLiteral("65535")), QVariant());
        return;
    }
    // The flag must be true with nothing but its own bit set, so it cannot be reading a neighbour.
    QCOMPARE(readWith(QString::number(bit)), CBaseTypeConversion::boolToTavrinBool(true));
    // The counterpart sets the other fifteen bits: for bit 32 that is 65503, and the flag must be
    // false. Together the two checks pin the column to exactly one bit.
    QCOMPARE(readWith(QString::number(0xffff & ~bit)),
             CBaseTypeConversion::boolToTavrinBool(false));
    // A NULL word is a plain no, not a missing value.
    QCOMPARE(readWith(QStringLiteral("NULL")), CBaseTypeConversion::boolToTavrinBool(false));
}

void TestStructureObjects::nodeAccessors()
{
    const auto a = lookup(DBTableTypeNode, QStringLiteral("na")).staticCast<CNodeObject>();
    const auto b = lookup(DBTableTypeNode, QStringLiteral("nb")).staticCast<CNodeObject>();
    QVERIFY(a && b);
    QCOMPARE(a->location()->id(), QStringLiteral("loc1"));
    QVERIFY(!b->location()); // names no location
    // A node without a location still gives three address entries, all of them empty.
    QCOMPARE(b->addressDetails(), (QStringList{QString(), QString(), QString()}));
    // Parts in their sort order; a type of blanks is a name.
    QCOMPARE(a->partCount(), 2);
    // np1 has the type "  " and the key K1, and its name is the blanks. np2 has an empty type, so
    // its name falls back to the key K2. The rows are stored in the opposite order.
    QCOMPARE(a->part(0)->name(), QStringLiteral("  "));
    QCOMPARE(a->part(1)->name(), QStringLiteral("K2"));
    // Positions run from 0 to 1; one below and one above give a null pointer.
    QVERIFY(!a->part(-1));
    QVERIFY(!a->part(2));
    // The raw pointers are compared: both ways of access must lead to the same object, not to two
    // copies.
    QCOMPARE(a->partById(QStringLiteral("np2")).data(), a->part(1).data());
    QCOMPARE(a->inspection(0)->controlFlags(), 7);
    QVERIFY(!b->inspection(0));
    // Changes the object in memory and marks it modified; the query below shows that the stored
    // key is still B.
    b->setName(QStringLiteral("B2"));
    QCOMPARE(b->name(), QStringLiteral("B2"));
    QVERIFY(b->isModified());
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'nb';")),
             QStringLiteral("B")); // a pending change only
}

void TestStructureObjects::sectionAccessors()
{
    const auto section =
            lookup(DBTableTypeSection, QStringLiteral("sd")).staticCast<CSectionObject>();
    QVERIFY(section);
    // Sections and laterals share the SECTION table; the stored type, SEC or LAT, decides which
    // object type is reported.
    QCOMPARE(section->objectType(), ObjectTypeSection);
    QCOMPARE((QStringList{section->street(), section->city(), section->country()}),
             (QStringList{"Quay", "Harbour", "NZ"}));
    QCOMPARE(section->diameter(), 0.3);
    // A level of 0 and a missing level stay apart.
    QVERIFY(!section->fromNodeInverter().isNull());
    QCOMPARE(section->fromNodeInverter().toDouble(), 0.0);
    QVERIFY(section->toNodeInverter().isNull());
    QCOMPARE(section->toNode()->id(), QStringLiteral("nb"));
    // The runs down, up, undetermined, unset and odd; lateralUp belongs to the other pipe.
    QCOMPARE(section->inspectionCount(), 5);
    // The photos hang on observation ob of run down, and the section gathers them from there.
    QCOMPARE(section->photoCount(), 2);
    QCOMPARE(section->photo(1)->id(), QStringLiteral("ph2"));
    // Position and object must convert into each other: photo 1 is found at index 1 again.
    QCOMPARE(section->indexOfPhoto(section->photo(1)), 1);
    QVERIFY(!section->photo(2));
    QCOMPARE(section->videoCount(), 0);
    QVERIFY(!section->video(0));
    const auto lateral = lookup(DBTableTypeSection, QStringLiteral("ld"));
    QCOMPARE(lateral->objectType(), ObjectTypeLateral);
    QVERIFY(!lateral.staticCast<CLateralObject>()->toNode()); // empty reference
    // An inspection of another pipe is answered with -1 and not mistaken for the lateral's own
    // first run.
    QCOMPARE(lateral.staticCast<CLateralObject>()->indexOfInspection(section->inspection(0)), -1);
}

// A downstream run starts at the pipe's from-node; every other direction starts at its to-node.
void TestStructureObjects::inspectionEndNodes_data()
{
    QTest::addColumn<QString>("id");
    // An empty id in this column or the next stands for no node at that end.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("downstream") << "down"
                                << "na"
                                << "nb";
    QTest::newRow("upstream") << "up"
                              << "nb"
                              << "na";
    // This run and the two after it store the directions 0, NULL and 7. Just the value 1 counts as
    // downstream, so they all get the ends of an upstream run.
    QTest::newRow("undetermined") << "undetermined"
                                  << "nb"
                                  << "na";
    QTest::newRow("NULL direction") << "unset"
                                    << "nb"
                                    << "na";
    QTest::newRow("unknown direction") << "odd"
                                       << "nb"
                                       << "na";
    // The to-node reference of pipe LD is empty, so the run has no start node, but it still ends
    // at na.
    QTest::newRow("upstream on a pipe without to-node") << "lateralUp" << QString() << "na";
}

void TestStructureObjects::inspectionEndNodes()
{
    QFETCH(QString, id);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const auto inspection = lookup(DBTableTypeSecInsp, id).staticCast<CPipeInspectionObject>();
    QVERIFY(inspection);
    const QSharedPointer<CNodeObject> startNode = inspection->startNode();
    const QSharedPointer<CNodeObject> endNode = inspection->endNode();
    // A missing node is turned into an empty string so that it can be compared with the data row.
    QCOMPARE(startNode ? startNode->id() : QString(), start);
    QCOMPARE(endNode ? endNode->id() : QString(), end);
}

// The name joins the start date with the time of day of the start time; without a start date
// there is none, without a start time it is midnight.
void TestStructureObjects::inspectionNames_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDateTime>("start"); // invalid: no name
    QTest::newRow("date and time")
            << int(DBTableTypeSecInsp) << "down" << QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30));
    // Run up has a date but no start time, so midnight is expected.
    QTest::newRow("date without time")
            << int(DBTableTypeSecInsp) << "up" << QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    QTest::newRow("time without date") << int(DBTableTypeSecInsp) << "undetermined" << QDateTime();
    // The date column says March 8 and the time column March 9, 01:02:03. The name must combine
    // March 8 with 01:02:03.
    QTest::newRow("the time's own date is not used")
            << int(DBTableTypeSecInsp) << "unset" << QDateTime(QDate(2026, 3, 8), QTime(1, 2, 3));
    QTest::newRow("node inspection")
            << int(DBTableTypeNodInsp) << "ni" << QDateTime(QDate(2026, 3, 7), QTime(7, 8, 9));
}

void TestStructureObjects::inspectionNames()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(QDateTime, start);
    const auto inspection =
            qSharedPointerDynamicCast<CInspectionObject>(lookup(DBTableType(table), id));
    QVERIFY(inspection);
    const QString name = inspection->name();
    // An invalid start marks the rows for which an empty name is expected.
    if (!start.isValid()) {
        QCOMPARE(name, QString());
        return;
    }
    // The expected text comes from the locale formatter itself, so the test passes whatever date
    // format the machine uses.
    QCOMPARE(name, Tavrin::Shared::CLocaleSupport::variantToLocalizedString(start, QString()));
    // Guards against the formatter giving nothing: two empty strings would have matched above.
    QVERIFY(!name.isEmpty());
}

// Without a catalog text that carries it, a remark follows the trimmed text after " / "; without
// a remark the text stays as stored.
void TestStructureObjects::observationText_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // NULL here and an empty remark in the next row both count as no remark, so the trailing blank
    // of "Crack " is kept.
    QTest::newRow("NULL remark keeps the blank") << int(DBTableTypeSecObs) << "tx1"
                                                 << "Crack ";
    QTest::newRow("empty remark keeps the blank") << int(DBTableTypeSecObs) << "tx2"
                                                  << "Crack ";
    // The text is empty and the remark is " note", so its own leading blank follows the one of the
    // separator: " / " and " note" give two blanks in a row.
    QTest::newRow("remark alone") << int(DBTableTypeSecObs) << "tx3"
                                  << " /  note";
    // The stored text " Crack  " loses its outer blanks before the separator is added, giving
    // "Crack / see photo".
    QTest::newRow("text trimmed, remark as stored") << int(DBTableTypeSecObs) << "tx4"
                                                    << "Crack / see photo";
    // Text and remark are both NULL, and no separator may appear between nothing and nothing.
    QTest::newRow("nothing") << int(DBTableTypeSecObs) << "tx5"
                             << "";
    QTest::newRow("node observation") << int(DBTableTypeNodObs) << "ntx"
                                      << "Cover / loose";
}

void TestStructureObjects::observationText()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(QString, text);
    // Pipe and node observations are reached through one base class, and a wrong kind gives null
    // instead of a bad cast.
    const auto observation =
            qSharedPointerDynamicCast<CObservationObject>(lookup(DBTableType(table), id));
    QVERIFY(observation);
    QCOMPARE(observation->text(), text);
}

// Combining needs an abandoned downstream and an abandoned upstream run of the same pipe.
void TestStructureObjects::combiningInspections_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<bool>("combinable");
    // Both runs of c1 have control value 1, the abandoned bit, with directions 1 and 2.
    QTest::newRow("both abandoned") << "c1" << true;
    QTest::newRow("upstream not abandoned") << "c2" << false;
    // The control values are 3 and 5. Both contain bit 1, so the flag has to be tested as a bit
    // and not compared as a whole number.
    QTest::newRow("abandoned among other flags") << "c3" << true;
    // Both runs have control value 2, the completed bit, without bit 1.
    QTest::newRow("completed, not abandoned") << "c4" << false;
    // The second run of c5 goes upstream but has no flags; the third goes upstream and is
    // abandoned. The search must not stop at the first upstream run.
    QTest::newRow("a later run completes the pair") << "c5" << true;
    // Both runs of c6 are abandoned, but their directions are 0 and 1. In inspectionEndNodes 0
    // behaves like upstream; here it does not count as such.
    QTest::newRow("undetermined is not upstream") << "c6" << false;
    QTest::newRow("a single run") << "c7" << false;
    // A NULL control value counts as no flags set.
    QTest::newRow("NULL flags") << "c8" << false;
}

void TestStructureObjects::combiningInspections()
{
    QFETCH(QString, pipe);
    QFETCH(bool, combinable);
    const auto object = lookup(DBTableTypeSection, pipe).staticCast<CGenericPipeObject>();
    QVERIFY(object);
    CCombinedPipeInspectionHelper helper;
    // The spy is connected before the pipe is set, because setting it computes the answer and may
    // emit at once.
    QSignalSpy changed(&helper, &CCombinedPipeInspectionHelper::canCreateCombinedInspectionChanged);
    helper.setPipeObject(object);
    QCOMPARE(helper.pipeObject(), object);
    QCOMPARE(helper.canCreateCombinedInspection(), combinable);
    // The property has to agree with the getter, since code that uses the meta object reads it by
    // name.
    QCOMPARE(helper.property("canCreateCombinedInspection").toBool(), combinable);
    // A new helper answers false, so setting a pipe that cannot be combined changes nothing and
    // must not emit.
    QCOMPARE(changed.size(), combinable ? 1 : 0);
}

// The answer is taken when the pipe is set; a later change of its runs shows only when the owner
// asks again, and the signal comes only when the answer changes.
void TestStructureObjects::combiningFollowsTheOwner()
{
    // Pipe c2 lacks just one thing: its upstream run, at position 1, is not flagged as abandoned.
    const auto pipe =
            lookup(DBTableTypeSection, QStringLiteral("c2")).staticCast<CGenericPipeObject>();
    QVERIFY(pipe);
    CCombinedPipeInspectionHelper helper;
    QSignalSpy changed(&helper, &CCombinedPipeInspectionHelper::canCreateCombinedInspectionChanged);
    helper.setPipeObject(pipe);
    QVERIFY(!helper.canCreateCombinedInspection());
    // Changes the loaded object, after which the pipe has both abandoned runs. The helper still
    // gives its old answer until it is updated.
    pipe->inspection(1)->updateValue(QStringLiteral("INS_Control"), 1);
    QVERIFY(!helper.canCreateCombinedInspection());
    helper.updateCanCreateCombinedInspection();
    QVERIFY(helper.canCreateCombinedInspection());
    QCOMPARE(changed.size(), 1);
    // Asking again without a change in the runs must leave the signal count at one.
    helper.updateCanCreateCombinedInspection();
    QCOMPARE(changed.size(), 1);
    // Clearing the pipe turns the answer from true to false, which is the second change.
    helper.setPipeObject({});
    QVERIFY(!helper.canCreateCombinedInspection());
    QCOMPARE(changed.size(), 2);
    // Pipe c2 belongs to the shared project, so its flags are set back to the stored 0 for
    // whatever reads it next.
    pipe->inspection(1)->updateValue(QStringLiteral("INS_Control"), 0);
}

// Only the file name at the end of the path changes, even when a folder above carries it too.
void TestStructureObjects::renameKeepsAFolderCarryingTheName()
{
    FixtureProject fixture;
    // A directory with the photo's own file name. The full path then contains P_001.jpg twice, and
    // replacing each occurrence would point to a folder that does not exist.
    const QString root = m_dir.filePath(QStringLiteral("P_001.jpg"));
    QVERIFY(TestSupport::createFixtureProject(
            root, QStringLiteral("Twin"),
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key) "
                           "VALUES ('s','prj-Twin','SEC','S');"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) VALUES "
                           "('i','s','SEC');"
                           "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK) VALUES ('o','i');"
                           "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                           "OMM_FileName) VALUES ('m','o','PI1','P_001.jpg');"),
            QString(), fixture));
    // The fixture's folder ends in a separator, so the subfolders can be appended directly.
    const QString folder = fixture.folder + QStringLiteral("Picture/Sec/");
    QVERIFY(QDir().mkpath(folder));
    // An empty file is enough, since renaming does not look at the content. It is closed again
    // before the rename.
    QFile file(folder + QStringLiteral("P_001.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // lookup() searches the shared project, so the photo is fetched from this project directly.
    const auto photo = CDomainObjectPrivate::privateObjectFromDomainObject(project.data())
                               ->lookupObject(DBTableTypeSecObsMm, QStringLiteral("m"))
                               .staticCast<CPipeObservationPhotoObject>();
    QVERIFY(photo);
    // Makes sure the path is right beforehand, so that a later mismatch can be blamed on the
    // rename.
    QCOMPARE(photo->fullFileName(), folder + QStringLiteral("P_001.jpg"));
    QVERIFY(photo->renameFile(QStringLiteral("S_001.jpg")));
    // The file must be at the new name and gone from the old one; a copy would fail the second
    // check.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("S_001.jpg")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("P_001.jpg")));
    QVERIFY(QFileInfo(root).isDir()); // the folder above keeps its name
    QCOMPARE(photo->fullFileName(), folder + QStringLiteral("S_001.jpg"));
    // Unlike setName() in nodeAccessors, the rename reaches the database at once: sqlite3 reads
    // the new name although nothing was saved explicitly.
    QCOMPARE(runSqlite3(fixture.database,
                        QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'm';")),
             QStringLiteral("S_001.jpg"));
    // The project is unloaded here because cleanupTestCase knows only the shared one.
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

QTEST_GUILESS_MAIN(TestStructureObjects)
#include "tst_structureobjects.moc"
