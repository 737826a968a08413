/*
 * Checks the helpers and commands that keep a project database consistent: sort orders, distances,
 * history rows, control words, media lookups, file deletion and renaming. Before each data row,
 * init() builds a small SQLite project of its own and loads it, so a row sees nothing that another
 * one changed. Results are read back as return values, as the texts of a change recorder, through
 * SQL, or from files on disk. Where loaded objects must show other starting values, a slot unloads
 * the project, writes with runSqlite3, loads it again and only then fetches its objects.
 */
#include "objectcommandfixture.h"

#include "libprojectdb/aftersave/cafternodeobservationphotosavedcommand.h"
#include "libprojectdb/aftersave/cafternodeobservationsavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationcodetypechangedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationphotodeletedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationphotosavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationvideodeletedcommand.h"
#include "libprojectdb/aftersave/caftersectionnamechangedcommand.h"
#include "libprojectdb/commands/cdbdistancehelper.h"
#include "libprojectdb/commands/cdbexternalfilehelper.h"
#include "libprojectdb/commands/cdbobjectsiblinghelper.h"
#include "libprojectdb/commands/cdbobservationmediahelper.h"
#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/commands/cobjecthistorycreator.h"
#include "libprojectdb/commands/cpostrunfiledeletecommand.h"
#include "libprojectdb/commands/observationdistancestepprovider.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cdatabasedataconversionhelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

using namespace Tavrin::Database;
using TestSupport::InlineCommand;
using TestSupport::recordTexts;

// Qt Test calls the private slots through the meta-object and finds a data function by the name of
// its test plus "_data". Renaming one without the other leaves QFETCH with no row to read.
class TestObjectHelpers : public QObject
{
    Q_OBJECT

private slots:
    // These four slots have names reserved by Qt Test: the first two run once around the whole
    // class, init() and cleanup() run around each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newSortOrders_data();
    void newSortOrders();
    void observationSortOrders_data();
    void observationSortOrders();
    void deletionShiftsOnlyTheGroupAfterTheGap_data();
    void deletionShiftsOnlyTheGroupAfterTheGap();
    void siblings_data();
    void siblings();
    void distancesUponAddition_data();
    void distancesUponAddition();
    void hypotheticalLengthsUponDeletion_data();
    void hypotheticalLengthsUponDeletion();
    void pipeLengthsNeverShrink();
    void depthsUponAddition_data();
    void depthsUponAddition();
    void distanceSteps_data();
    void distanceSteps();
    void historyRows_data();
    void historyRows();
    void controlWords_data();
    void controlWords();
    void videoTimeText_data();
    void videoTimeText();
    void observationsOfAVideo();
    void nodeObservationsOfAVideo();
    void externalFiles_data();
    void externalFiles();
    void fileDeletion();
    void mediaRenaming_data();
    void mediaRenaming();
    void mediaRenamingUndoesOnFailure();
    void undoingGivesEachFileItsOwnName();
    void documentsOfTheSectionFollowItsName();
    void clipInformationUnderTheNewName_data();
    void clipInformationUnderTheNewName();

private:
    // Holds the project of the current data row. A pointer taken from object() belongs to the load
    // it came from, so slots that unload and load again fetch their objects afterwards.
    TestSupport::ObjectCommandFixture m_fixture;
    // One directory serves the whole run and is removed with this object; the projects inside it
    // differ by name.
    QTemporaryDir m_dir;
    QString m_extraRows;
};

// The library is initialised before the first project is created and finalised after the last one
// is unloaded, since init() and cleanup() run between these two slots.
void TestObjectHelpers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestObjectHelpers::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

// Adds rows to the fixture's own. Pipe l1 gets the inspections k1 to k5 with the sort orders 1 to
// 5 and the lengths 0, 0, 0, 3 and 8; s2 gets k9 with the sort order 9. k4 has one observation at
// 3, and k5 has three at 1, 4 and 9, the last one beyond its stored length of 8. The expected
// numbers below depend on these values, so a change here has to be followed through the data rows.
void TestObjectHelpers::init()
{
    // The counter lives across calls, so the projects are named H1, H2 and so on and do not
    // collide in the shared directory.
    static int round = 0;
    // Some cases need rows of their own; they are set in the data row's name by the test.
    m_extraRows = QStringLiteral(
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectedLength, "
            "INS_SortOrder) VALUES ('k1','l1','SEC','K1',0,1),('k2','l1','SEC','K2',0,2),"
            "('k3','l1','SEC','K3',0,3),('k4','l1','SEC','K4',3,4),('k5','l1','SEC','K5',8,5),"
            "('k9','s2','SEC','K9',0,9);"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, OBS_SortOrder) VALUES "
            "('q1','k4',3,1),('r1','k5',1,1),('r2','k5',4,2),('r3','k5',9,3);");
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("H%1").arg(++round), m_extraRows));
    QVERIFY(m_fixture.load());
}

// Runs after each data row, also after one that failed, so the next init() starts with no project
// loaded.
void TestObjectHelpers::cleanup()
{
    m_fixture.unload();
}

void TestObjectHelpers::newSortOrders_data()
{
    QTest::addColumn<int>("tableType");
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<int>("expected");
    // The deleted job holds 3: deleted rows still count.
    QTest::newRow("jobs count deleted rows") << int(DBTableTypeJob) << QString() << 4;
    QTest::newRow("sections") << int(DBTableTypeSection) << QString() << 4;
    // k9 holds 9 in s2, so the next value is 10. The k rows of l1 do not count, because only the
    // group of the given parent is searched.
    QTest::newRow("inspections of a pipe") << int(DBTableTypeSecInsp) << QStringLiteral("s2") << 10;
    // No inspection has the parent s9, and an empty group starts at 1 rather than 0.
    QTest::newRow("first of a group") << int(DBTableTypeSecInsp) << QStringLiteral("s9") << 1;
    QTest::newRow("media of an observation")
            << int(DBTableTypeSecObsMm) << QStringLiteral("o1") << 3;
    // -1 is the answer for "no next value". It is given for a table without a sort order, and also
    // for pipe observations, whose place follows from their distance and is worked out in
    // observationSortOrders().
    QTest::newRow("no sort order") << int(DBTableTypeJobPx) << QString() << -1;
    QTest::newRow("observations place by distance")
            << int(DBTableTypeSecObs) << QStringLiteral("i1") << -1;
}

void TestObjectHelpers::newSortOrders()
{
    QFETCH(int, tableType);
    QFETCH(QString, parentId);
    QFETCH(int, expected);
    QSqlDatabase database = m_fixture.database();
    QCOMPARE(CDBSortOrderHelper::getNewSortOrderValue(database, DBTableType(tableType), parentId),
             expected);
}

// The starting positions are d3 at 0 and o3 at 5 in i3, and o1 at 0 and o2 at 10 in i1, each pair
// with the sort orders 1 and 2. A new observation goes behind those at the same distance, and the
// ones after it move up by one.
void TestObjectHelpers::observationSortOrders_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("shifted");
    QTest::newRow("after the dummy at the same distance")
            << "i3" << 0.0 << 2 << QStringList{QStringLiteral("o3.OBS_SortOrder=3")};
    // -1 lies before d3 at 0, so the new observation takes place 1 and both existing ones move: d3
    // from 1 to 2, o3 from 2 to 3.
    QTest::newRow("below every observation") << "i3" << -1.0 << 1
                                             << QStringList{QStringLiteral("d3.OBS_SortOrder=2"),
                                                            QStringLiteral("o3.OBS_SortOrder=3")};
    QTest::newRow("after the last at the same distance") << "i1" << 10.0 << 3 << QStringList();
    // 4 lies between o1 at 0 and o2 at 10: the new one takes place 2 and o2 moves from 2 to 3,
    // while o1 is not recorded because its place stays.
    QTest::newRow("between two") << "i1" << 4.0 << 2
                                 << QStringList{QStringLiteral("o2.OBS_SortOrder=3")};
}

void TestObjectHelpers::observationSortOrders()
{
    QFETCH(QString, inspection);
    QFETCH(double, distance);
    QFETCH(int, expected);
    QFETCH(QStringList, shifted);
    QSqlDatabase database = m_fixture.database();
    CDBChangeRecorder recorder;
    // A value that no row expects, so a helper that returned true without setting the sort order
    // would be noticed.
    int sortOrder = -7;
    QVERIFY(CDBSortOrderHelper::queryDisplacedObjectsByAddition(
            database, ObjectTypePipeObservation, distance,
            m_fixture.object(ObjectTypePipeInspection, inspection), sortOrder, recorder));
    QCOMPARE(sortOrder, expected);
    QCOMPARE(recordTexts(recorder), shifted);
    // Without a distance an observation has no place.
    QVERIFY(!CDBSortOrderHelper::queryDisplacedObjectsByAddition(
            database, ObjectTypePipeObservation, QVariant(),
            m_fixture.object(ObjectTypePipeInspection, inspection), sortOrder, recorder));
}

// The deleted inspection is taken to have held place 3 of l1. k4 moves from 4 to 3 and k5 from 5
// to 4; k1 and k2 lie before the gap, and k9 belongs to s2, so its 9 stays although it is greater
// than 3.
void TestObjectHelpers::deletionShiftsOnlyTheGroupAfterTheGap_data()
{
    QTest::addColumn<int>("parentTable");
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("shifted");
    QTest::newRow("inspections of their pipe")
            << int(DBTableTypeSection) << QStringLiteral("l1") << true
            << QStringList{QStringLiteral("k4.INS_SortOrder=3"),
                           QStringLiteral("k5.INS_SortOrder=4")};
    // Without its parent no row would be found and the gap would stay: a failure, not success.
    QTest::newRow("parent without id")
            << int(DBTableTypeSection) << QString() << false << QStringList();
    // -1 is cast to the table type and stands for a parent reference without a table. The id alone
    // does not say which group to close, so the call has to return false and record nothing.
    QTest::newRow("parent without table") << -1 << QStringLiteral("l1") << false << QStringList();
}

void TestObjectHelpers::deletionShiftsOnlyTheGroupAfterTheGap()
{
    QFETCH(int, parentTable);
    QFETCH(QString, parentId);
    QFETCH(bool, ok);
    QFETCH(QStringList, shifted);
    QSqlDatabase database = m_fixture.database();
    CDBChangeRecorder recorder;
    // The shifts are only recorded here. The inspection with place 3 is still in the database, so
    // the helper has to work from the number it is given and not from a gap it finds.
    QCOMPARE(CDBSortOrderHelper::queryDisplacedObjectsByDeletion(
                     database, ObjectTypePipeInspection, 3,
                     CParentRef(DBTableType(parentTable), parentId), recorder),
             ok);
    QCOMPARE(recordTexts(recorder), shifted);
}

// The sibling is the object directly before the given sort order within the same group. An empty
// id with true means that there is none; false means that the question could not be answered, as
// for an inspection without its pipe.
void TestObjectHelpers::siblings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<int>("parentTable");
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sibling");
    QTest::newRow("first has none")
            << int(ObjectTypeSection) << 1 << -1 << QString() << true << QString();
    QTest::newRow("section after s2")
            << int(ObjectTypeSection) << 3 << -1 << QString() << true << QStringLiteral("s2");
    // Inspection numbers start again in each pipe, so place 2 without a parent fits several
    // inspections. Sections need no parent, as the rows above show.
    QTest::newRow("grouped without parent")
            << int(ObjectTypePipeInspection) << 2 << -1 << QString() << false << QString();
    QTest::newRow("inspection in its pipe")
            << int(ObjectTypePipeInspection) << 2 << int(DBTableTypeSection) << QStringLiteral("s1")
            << true << QStringLiteral("i1");
    // The photo p1 and the video v1 both hang on o1 in the same media table, so the search has to
    // filter by media type and not by sort order alone. 99 lies beyond the rows there are and
    // stands for a photo added at the end.
    QTest::newRow("second photo after the first, not the video")
            << int(ObjectTypePipeObservationPhoto) << 99 << int(DBTableTypeSecObs)
            << QStringLiteral("o1") << true << QStringLiteral("p1");
    QTest::newRow("first photo has none")
            << int(ObjectTypePipeObservationPhoto) << 99 << int(DBTableTypeSecObs)
            << QStringLiteral("o3") << true << QString();
    QTest::newRow("video after the video")
            << int(ObjectTypePipeObservationVideo) << 1 << int(DBTableTypeSecObs)
            << QStringLiteral("o1") << true << QStringLiteral("v1");
    // A type without siblings is answered with true and an empty id, so callers need not treat it
    // as a failure.
    QTest::newRow("job links have none")
            << int(ObjectTypeJobParticipantLink) << 5 << -1 << QString() << true << QString();
}

void TestObjectHelpers::siblings()
{
    QFETCH(int, type);
    QFETCH(int, sortOrder);
    QFETCH(int, parentTable);
    QFETCH(QString, parentId);
    QFETCH(bool, ok);
    QFETCH(QString, sibling);
    QSqlDatabase database = m_fixture.database();
    QString found;
    QCOMPARE(CDBObjectSiblingHelper::determineSibling(
                     ObjectType(type), database, sortOrder,
                     CParentRef(DBTableType(parentTable), parentId), found),
             ok);
    QCOMPARE(found, sibling);
}

// The distance to go is the inspection's length minus the observation's own distance. While the
// new observation lies within the length, only its own value is recorded. Once the length changes,
// the stored observations are worked out again too, then come the inspection and, where it is now
// too short, the pipe; the record of the new observation comes last.
void TestObjectHelpers::distancesUponAddition_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QStringList>("records");
    // i1 is 10 long, so 10 - 4 = 6 is left, and neither the length nor the other observations
    // change.
    QTest::newRow("inside the inspection")
            << "i1" << 4.0 << QStringList{QStringLiteral("new.OBS_DistanceToGo=6")};
    // The length grows from 10 to 12. o1 at 0 then has 12 to go, o2 at 10 has 2, and the new
    // observation at the end has 0; s1 follows to 12 because it was shorter.
    QTest::newRow("beyond its end, section grows")
            << "i1" << 12.0
            << QStringList{QStringLiteral("o1.OBS_DistanceToGo=12"),
                           QStringLiteral("o2.OBS_DistanceToGo=2"),
                           QStringLiteral("i1.INS_InspectedLength=12"),
                           QStringLiteral("s1.OBJ_Length=12"),
                           QStringLiteral("new.OBS_DistanceToGo=0")};
    // i3 grows to 12, but s2 is 50 long and still covers it, so no OBJ_Length is recorded.
    QTest::newRow("beyond its end, longer section kept")
            << "i3" << 12.0
            << QStringList{QStringLiteral("d3.OBS_DistanceToGo=12"),
                           QStringLiteral("o3.OBS_DistanceToGo=7"),
                           QStringLiteral("i3.INS_InspectedLength=12"),
                           QStringLiteral("new.OBS_DistanceToGo=0")};
    // k4 grows from 3 to 5, yet l1 gets 8 and not 5: the pipe takes the longest of its
    // inspections, and k5 is stored with 8.
    QTest::newRow("one observation at 3, new at 5")
            << "k4" << 5.0
            << QStringList{QStringLiteral("q1.OBS_DistanceToGo=2"),
                           QStringLiteral("k4.INS_InspectedLength=5"),
                           QStringLiteral("l1.OBJ_Length=8"),
                           QStringLiteral("new.OBS_DistanceToGo=0")};
    // k5 holds 1, 4 and 9 with the length 8: the length grows to the farthest one.
    QTest::newRow("between observations that start past 0")
            << "k5" << 5.0 << QStringList{QStringLiteral("r1.OBS_DistanceToGo=8"),
                                          QStringLiteral("r2.OBS_DistanceToGo=5"),
                                          QStringLiteral("r3.OBS_DistanceToGo=0"),
                                          QStringLiteral("k5.INS_InspectedLength=9"),
                                          QStringLiteral("l1.OBJ_Length=9"),
                                          QStringLiteral("new.OBS_DistanceToGo=4")};
    // 1 lies within k4's length of 3, so the new observation has 3 - 1 = 2 to go and q1 keeps its
    // value.
    QTest::newRow("one observation at 3, new at 1")
            << "k4" << 1.0 << QStringList{QStringLiteral("new.OBS_DistanceToGo=2")};
}

// "new" is the id of an observation that is not in the database. The helper gets its distance as
// an argument and records its value under that id.
void TestObjectHelpers::distancesUponAddition()
{
    QFETCH(QString, inspection);
    QFETCH(double, distance);
    QFETCH(QStringList, records);
    CDBChangeRecorder recorder;
    QVERIFY(CDBDistanceHelper::updateDistancesAfterObservationAddition(
            QStringLiteral("new"), distance,
            CastObject<CPipeInspectionObject>(
                    m_fixture.object(ObjectTypePipeInspection, inspection),
                    ObjectTypePipeInspection),
            recorder));
    QCOMPARE(recordTexts(recorder), records);
}

// The index counts the inspection's observations from 0 in their order, so for k5 the indexes 0, 1
// and 2 mean r1 at 1, r2 at 4 and r3 at 9.
void TestObjectHelpers::hypotheticalLengthsUponDeletion_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("expected");
    QTest::newRow("middle of three") << "k5" << 1 << 8.0;
    // From the start to the farthest observation left, as for an addition.
    QTest::newRow("last of three") << "k5" << 2 << 4.0;
    // With r1 gone the farthest observation is still r3 at 9, which gives 9 although k5 is stored
    // with 8.
    QTest::newRow("first of three") << "k5" << 0 << 9.0;
    QTest::newRow("one of two") << "i1" << 0 << 10.0;
    // Without q1 the inspection has no observation left, and its length falls to 0.
    QTest::newRow("the only one") << "k4" << 0 << 0.0;
}

// Both functions only calculate: nothing is recorded, and the loaded inspection keeps its
// observations between the two calls.
void TestObjectHelpers::hypotheticalLengthsUponDeletion()
{
    QFETCH(QString, inspection);
    QFETCH(int, index);
    QFETCH(double, expected);
    const auto typed = CastObject<CPipeInspectionObject>(
            m_fixture.object(ObjectTypePipeInspection, inspection), ObjectTypePipeInspection);
    QVERIFY(typed);
    QCOMPARE(CDBDistanceHelper::calcHypotheticalInspectionLengthUponDeletion(*typed, index),
             expected);
    // Adding at 0 can't move the far end, so the answer is the farthest distance already there: 3
    // for k4 with its one observation, 9 for k5 and 10 for i1.
    QCOMPARE(CDBDistanceHelper::calcHypotheticalInspectionLengthUponAddition(*typed, 0.0),
             typed->observationCount() == 1 ? 3.0 : (inspection == "k5" ? 9.0 : 10.0));
}

void TestObjectHelpers::pipeLengthsNeverShrink()
{
    CDBChangeRecorder recorder;
    // s2 is 50 long: neither a grown nor a deleted inspection shortens it.
    const auto i3 = CastObject<CPipeInspectionObject>(
            m_fixture.object(ObjectTypePipeInspection, QStringLiteral("i3")),
            ObjectTypePipeInspection);
    QVERIFY(CDBDistanceHelper::updateSectionLengthUponInspectionLengthChange(i3, 40, recorder));
    QVERIFY(CDBDistanceHelper::updateSectionLengthUponInspectionDeletion(i3, recorder));
    QCOMPARE(recordTexts(recorder), QStringList());
    // A length typed but not saved is not the stored one: the 50 stored stay, rather than being
    // cut to 40 behind the operator's back.
    const CDomainObjectPointer s2 = m_fixture.object(ObjectTypeSection, QStringLiteral("s2"));
    // Changes the object in memory only. Measured against these 5, a length of 40 would look like
    // growth and be recorded; measured against the stored 50 it is not, and the recorder has to
    // stay empty.
    s2->updateValue(QStringLiteral("OBJ_Length"), 5.0);
    QVERIFY(CDBDistanceHelper::updateSectionLengthUponInspectionLengthChange(i3, 40, recorder));
    QCOMPARE(recordTexts(recorder), QStringList());
    // l1 is 0 long; deleting k1 leaves k5's 8 as the longest.
    const auto k1 = CastObject<CPipeInspectionObject>(
            m_fixture.object(ObjectTypePipeInspection, QStringLiteral("k1")),
            ObjectTypePipeInspection);
    // k1 itself is 0 long, so its removal takes nothing away. The check shows that a deletion also
    // brings a pipe that is too short up to the longest inspection left.
    QVERIFY(CDBDistanceHelper::updateSectionLengthUponInspectionDeletion(k1, recorder));
    QCOMPARE(recordTexts(recorder), QStringList{QStringLiteral("l1.OBJ_Length=8")});
}

// The same rule as for pipes, with depths. ni1 is 2 deep and no1 lies at 1, so a new observation
// at 3 leaves no1 with 3 - 1 = 2 to go and stretches the inspection to 3. No record for the node
// itself is expected, unlike the pipe's OBJ_Length.
void TestObjectHelpers::depthsUponAddition_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("deeper") << 3.0
                            << QStringList{QStringLiteral("no1.OBS_DepthToGo=2"),
                                           QStringLiteral("ni1.INS_InspectedLength=3"),
                                           QStringLiteral("new.OBS_DepthToGo=0")};
    // Within the present depth of 2 only the new observation is recorded: 2 - 0.5 = 1.5.
    QTest::newRow("shallower") << 0.5 << QStringList{QStringLiteral("new.OBS_DepthToGo=1.5")};
}

void TestObjectHelpers::depthsUponAddition()
{
    QFETCH(double, depth);
    QFETCH(QStringList, records);
    CDBChangeRecorder recorder;
    QVERIFY(CDBDistanceHelper::updateDepthsAfterObservationAddition(
            QStringLiteral("new"), depth,
            CastObject<CNodeInspectionObject>(
                    m_fixture.object(ObjectTypeNodeInspection, QStringLiteral("ni1")),
                    ObjectTypeNodeInspection),
            recorder));
    QCOMPARE(recordTexts(recorder), records);
}

// The step depends on the catalogue's file name alone. A step of 0 means that there is none and
// that a distance is left as typed.
void TestObjectHelpers::distanceSteps_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("rounded");
    QTest::newRow("PACP 7 metric") << "NASSCO_PACP-7m_en.xml" << 0.001 << 12.34;
    QTest::newRow("PACP 6") << "NASSCO_PACP-6_en.xml" << 0.1 << 12.3;
    QTest::newRow("LACP 8") << "NASSCO_LACP-8_x.xml" << 0.001 << 12.34;
    // The catalogue key is accepted only behind the "NASSCO_" prefix; the same "PACP-6" without it
    // gives no step.
    QTest::newRow("without the prefix") << "PACP-6_en.xml" << 0.0 << 12.34;
    QTest::newRow("no key") << "NASSCO_MACP-7_en.xml" << 0.0 << 12.34;
}

void TestObjectHelpers::distanceSteps()
{
    QFETCH(QString, fileName);
    QFETCH(double, step);
    QFETCH(double, rounded);
    QCOMPARE(ObservationDistanceStepProvider::stepForCatalogFileName(fileName), step);
    // A step of 0 has to be caught before rounding, because it is the mark for "no step" and not a
    // size that can be rounded to.
    const double value =
            step > 0 ? ObservationDistanceStepProvider::roundToStep(12.34, step) : 12.34;
    QCOMPARE(value, rounded);
    // -0.25 lies halfway between -0.2 and -0.3, and halves go away from zero, for negative
    // distances too.
    QCOMPARE(ObservationDistanceStepProvider::roundToStep(-0.25, 0.1), -0.3);
    // A change set without a distance stays as it was.
    CDomainObjectChangeSet changes;
    // The change set carries only a code. Normalising must not add an OBS_Distance to it, since an
    // added one would count as a change to the distance.
    changes.writeValue(ObjectTypePipeObservation, QStringLiteral("OBS_OpCode"),
                       QStringLiteral("BAB"));
    ObservationDistanceStepProvider::normalizePipeObservationDistance(
            changes, m_fixture.object(ObjectTypePipeInspection, QStringLiteral("i1")));
    QVERIFY(!changes.containsValue(ObjectTypePipeObservation, QStringLiteral("OBS_Distance")));
}

// The kinds are the numbers of HistoryOperation: 0 for created, 1 for deleted, 2 for modified, as
// the expected texts show. Nodes and sections are logged in PROJHIST under the project, pipe
// observations and their media in SECHIST under the section, even where the object hangs several
// levels below it.
void TestObjectHelpers::historyRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("node created")
            << int(ObjectTypeNode) << "n1" << 0
            << "PROJHIST|prj-%1||Created with Tavrin Merivane |CreationDateTime";
    QTest::newRow("section created")
            << int(ObjectTypeSection) << "s1" << 0
            << "PROJHIST|prj-%1|Section created|Created with Tavrin Merivane OBJ_PK=s1, "
               "OBJ_Key=A1|CreationDateTime";
    QTest::newRow("observation modified")
            << int(ObjectTypePipeObservation) << "o2" << 2
            << "SECHIST|s1|Observation modified|Modified with Tavrin Merivane OBS_PK=o2, "
               "OBS_OpCode=BAB|ModificationDateTime";
    // p1 is still in the database when this row is written. The text takes the type and the file
    // name from the object, so history for a deletion can be created from the loaded object.
    QTest::newRow("photo deleted")
            << int(ObjectTypePipeObservationPhoto) << "p1" << 1
            << "SECHIST|s1|Media deleted|Deleted with Tavrin Merivane OMM_Type=PI1, "
               "OMM_FileName=A1_001.jpg|DeletionDateTime";
    // For a type without history the creator still reports success, and both tables stay empty.
    QTest::newRow("node observation has none")
            << int(ObjectTypeNodeObservation) << "no1" << 0 << QString();
}

void TestObjectHelpers::historyRows()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    const CDomainObjectPointer object = m_fixture.object(ObjectType(type), id);
    QVERIFY(object);
    // The creator runs inside an operation, like a command in use, and its bool is turned into the
    // result numbers of commands: 0 for success, 1 for failure.
    QCOMPARE(m_fixture.run([&](CDomainOperation &operation) {
        new InlineCommand(operation, [&]() {
            QSqlDatabase database = m_fixture.database();
            return CObjectHistoryCreator(object, CObjectHistoryCreator::HistoryOperation(kind))
                                   .createObjectHistory(database)
                           ? 0
                           : 1;
        });
    }),
             0);
    // Both tables are read together, so a row in the wrong one, or a second row, changes the text.
    // The literal in the first column tells which table a row came from.
    const QString rows = m_fixture.sql(QStringLiteral(
            "SELECT 'PROJHIST', H_Project_FK, H_ShortText, H_Memo, H_Concerning FROM PROJHIST "
            "UNION ALL SELECT 'SECHIST', H_Section_FK, H_ShortText, H_Memo, H_Concerning FROM "
            "SECHIST;"));
    // The project's key is the name of its folder. The path ends with a slash, so "x" is added as
    // a file name; dir() removes it again and dirName() gives the last folder.
    QCOMPARE(rows, expected.arg(QFileInfo(m_fixture.project.folder + "x").dir().dirName()));
    // The three columns are joined in SQL, where a NULL in one of them makes the whole result
    // NULL, so a column left unset fails the comparison as well.
    if (!expected.isEmpty())
        QCOMPARE(m_fixture.sql(QStringLiteral("SELECT H_Type || H_Status || H_PersonEntering FROM "
                                              "PROJHIST UNION ALL SELECT H_Type || H_Status || "
                                              "H_PersonEntering FROM SECHIST;")),
                 QStringLiteral("MEMCLOMerivane User"));
}

// Each row gives the control word before, the command to run, its result and the word after. In an
// inspection's word the bit 2 means completed and the bit 1 abandoned; in an observation's word
// the bits tell which media it has. The commands may change only their own bit.
void TestObjectHelpers::controlWords_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("word");
    // %1 is the inspection's word before the command, %2 the flags of the observation's code.
    // Among the flags, 1 marks an abandoning code and 4 a stop code; 2 is neither and leaves the
    // word alone.
    const QString ins =
            QStringLiteral("UPDATE SECINSP SET INS_Control = %1 WHERE INS_PK = 'i1';"
                           "UPDATE SECOBS SET OBS_CodeTypeFlags = %2 WHERE OBS_PK = 'o1';");
    const QString node =
            QStringLiteral("UPDATE NODINSP SET INS_Control = %1 WHERE INS_PK = 'ni1';"
                           "UPDATE NODOBS SET OBS_CodeTypeFlags = %2 WHERE OBS_PK = 'no1';");
    // Slots above 2 have no row type of their own: the photo's type is set in memory (after
    // "|") once the photo is loaded.
    const QString obs =
            QStringLiteral("UPDATE SECOBS SET OBS_Control = %1 WHERE OBS_PK = 'o1';|%2");
    // For a pipe the abandoned bit is added to the completed one: 2 becomes 2 + 1 = 3. A node
    // differs in this, as its row below goes from 2 to 1.
    QTest::newRow("abandoning code on a completed inspection") << ins.arg(2).arg(1) << "pipeCode"
                                                               << "o1" << 0 << "3";
    QTest::newRow("abandoned is never touched") << ins.arg(3).arg(4) << "pipeCode"
                                                << "o1" << 0 << "3";
    QTest::newRow("stop code completes") << ins.arg(0).arg(4) << "pipeCode"
                                         << "o1" << 0 << "2";
    QTest::newRow("neither flag") << ins.arg(0).arg(2) << "pipeCode"
                                  << "o1" << 0 << "0";
    // A node inspection is completed by saving an observation whose code has no flag, so 0 becomes
    // 2. For a pipe the same step needs a stop code.
    QTest::newRow("node saved completes") << node.arg(0).arg(0) << "nodeSaved"
                                          << "no1" << 0 << "2";
    QTest::newRow("node abandoning clears completed") << node.arg(2).arg(1) << "nodeSaved"
                                                      << "no1" << 0 << "1";
    QTest::newRow("node abandoned again") << node.arg(1).arg(1) << "nodeSaved"
                                          << "no1" << 0 << "1";
    QTest::newRow("photo into slot 3") << obs.arg(0).arg("PI3") << "photoSaved"
                                       << "p1" << 0 << "64";
    QTest::newRow("slot 3 again") << obs.arg(64).arg("PI3") << "photoSaved"
                                  << "p1" << 0 << "64";
    // 64 + 4 is slot 3 together with the video bit. Deleting the photo takes out 64 and has to
    // leave the 4.
    QTest::newRow("slot 3 deleted") << obs.arg(64 + 4).arg("PI3") << "photoDeleted"
                                    << "p1" << 0 << "4";
    // The bits double from slot to slot: slot 3 is 64, so slot 6 is 64 * 2 * 2 * 2 = 512.
    QTest::newRow("slot 6 is 512") << obs.arg(0).arg("PI6") << "photoSaved"
                                   << "p1" << 0 << "512";
    // A node observation has no slot 3, so the command fails with 1 and the word stays 0. Slot 2
    // works and sets the bit 2.
    QTest::newRow("node photo slot 3 fails") << QStringLiteral("|PI3") << "nodePhotoSaved"
                                             << "np1" << 1 << "0";
    QTest::newRow("node photo slot 2") << QStringLiteral("|PI2") << "nodePhotoSaved"
                                       << "np1" << 0 << "2";
    // The video bit is 4. A word of 1 does not hold it, and deleting must leave 1 as it is;
    // subtracting 4 without a look at the bit would break the word. The next row goes from 5 to 1.
    QTest::newRow("video deleted without the bit") << obs.arg(1).arg(QString()) << "videoDeleted"
                                                   << "v1" << 0 << "1";
    QTest::newRow("video deleted") << obs.arg(5).arg(QString()) << "videoDeleted"
                                   << "v1" << 0 << "1";
}

void TestObjectHelpers::controlWords()
{
    QFETCH(QString, setup);
    QFETCH(QString, command);
    QFETCH(QString, id);
    QFETCH(int, result);
    QFETCH(QString, word);
    // The rows are changed while the project is unloaded, so that load() reads them into the
    // objects; objects loaded earlier would keep the old control words.
    m_fixture.unload();
    const QString rows = setup.section(QLatin1Char('|'), 0, 0);
    const QString photoType = setup.section(QLatin1Char('|'), 1);
    if (!rows.isEmpty()) {
        bool ok = false;
        runSqlite3(m_fixture.project.database, rows, &ok);
        QVERIFY(ok);
    }
    QVERIFY(m_fixture.load());
    // Only the photo commands need a type set in memory. The video rows end with an empty part
    // after the "|", and the inspection rows have no "|" at all, so both skip this block.
    if (!photoType.isEmpty()) {
        const bool nodePhoto = command == "nodePhotoSaved";
        const CDomainObjectPointer photo = m_fixture.object(
                nodePhoto ? ObjectTypeNodeObservationPhoto : ObjectTypePipeObservationPhoto, id);
        QVERIFY(photo);
        // Works on a copy of the whole map with one value replaced, so the photo's other values go
        // back as they were.
        QHash<QString, QVariant> values = photo->values();
        values.insert(QStringLiteral("OMM_Type"), photoType);
        CDomainObjectPrivate::privateObjectFromDomainObject(photo.data())->setValues(values, false);
    }
    const int outcome = m_fixture.run([&](CDomainOperation &operation) {
        new InlineCommand(operation, [] { return 0; });
        if (command == "pipeCode")
            new CAfterPipeObservationCodeTypeChangedCommand(
                    operation, CommandExecutionMain,
                    m_fixture.object(ObjectTypePipeObservation, id));
        else if (command == "nodeSaved")
            new CAfterNodeObservationSavedCommand(operation, CommandExecutionMain,
                                                  m_fixture.object(ObjectTypeNodeObservation, id));
        else if (command == "photoSaved")
            new CAfterPipeObservationPhotoSavedCommand(
                    operation, CommandExecutionMain,
                    m_fixture.object(ObjectTypePipeObservationPhoto, id));
        else if (command == "photoDeleted")
            new CAfterPipeObservationPhotoDeletedCommand(
                    operation, CommandExecutionMain,
                    m_fixture.object(ObjectTypePipeObservationPhoto, id));
        else if (command == "nodePhotoSaved")
            new CAfterNodeObservationPhotoSavedCommand(
                    operation, CommandExecutionMain,
                    m_fixture.object(ObjectTypeNodeObservationPhoto, id));
        else
            new CAfterPipeObservationVideoDeletedCommand(
                    operation, CommandExecutionMain,
                    m_fixture.object(ObjectTypePipeObservationVideo, id));
    });
    QCOMPARE(outcome, result);
    // The code commands write to the inspection of the observation, the media commands to the
    // observation itself. The table, key and column to read follow from these two questions, not
    // from the id of the object that was passed in.
    const bool inspection = command == "pipeCode" || command == "nodeSaved";
    const bool node = command == "nodeSaved" || command == "nodePhotoSaved";
    const QString table =
            inspection ? (node ? "NODINSP" : "SECINSP") : (node ? "NODOBS" : "SECOBS");
    const QString key = inspection ? (node ? "ni1" : "i1") : (node ? "no1" : "o1");
    const QString column = inspection ? "INS_Control" : "OBS_Control";
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4';")
                                   .arg(column, table, inspection ? "INS_PK" : "OBS_PK", key)),
             word);
}

void TestObjectHelpers::videoTimeText_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("back");
    // 1 * 3600000 + 2 * 60000 + 3 * 1000 = 3723000, which survives the way there and back.
    QTest::newRow("1:02:03") << qint64(3723000) << "01:02:03" << qint64(3723000);
    // Hours are not cut to two digits and do not wrap after a day: 360000000 / 3600000 = 100.
    QTest::newRow("100 hours") << qint64(360000000) << "100:00:00" << qint64(360000000);
    // The text has whole seconds and is cut, not rounded: 59999 becomes 59 seconds, and reading it
    // back gives 59000. The 999 ms are lost.
    QTest::newRow("59999 ms") << qint64(59999) << "00:00:59" << qint64(59000);
}

// A text that can't be read gives 0, the same value as a real "00:00:00". The two huge texts have
// the right form and valid digits, but overflow once multiplied: 153722867280912931 minutes are
// 9223372036854775860 seconds, already past the 64-bit limit of 9223372036854775807. Without a
// check the product would not come out as 0.
void TestObjectHelpers::videoTimeText()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QFETCH(qint64, back);
    QCOMPARE(CDatabaseDataConversionHelper::videoTimeToString(milliseconds), text);
    QCOMPARE(CDatabaseDataConversionHelper::videoTimeFromString(text), back);
    // One colon leaves no minutes; a time past 64 bits of milliseconds is no time either.
    for (const char *bad : {"12-34-56", "", "aa:bb:cc", "01:30", "9223372036854775:00:00",
                            "00:153722867280912931:00"})
        QCOMPARE(CDatabaseDataConversionHelper::videoTimeFromString(QLatin1String(bad)), qint64(0));
}

// Two questions with different ends are asked. The following observation is the next one that is
// no dummy, and the answer is empty if that one has media of any kind. The list of observations in
// a video goes on past photos and stops only at the next observation with a video.
void TestObjectHelpers::observationsOfAVideo()
{
    // Rows are inserted between existing ones, so the project is loaded again afterwards; the
    // objects then know the new order. The 32768 in OBS_Control is what makes dx a dummy.
    m_fixture.unload();
    bool ok = false;
    // i1: o1 (video v1) 1, a dummy 2, o4 3, o2 4, o5 with a photo 5.
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECOBS SET OBS_SortOrder = 4 WHERE OBS_PK = 'o2';"
                              "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, "
                              "OBS_Control, OBS_TimeCtr, OBS_SortOrder) VALUES "
                              "('dx','i1',1,32768,'00:00:02',2),('o4','i1',2,0,'00:00:03',3),"
                              "('o5','i1',11,0,'00:00:09',5);"
                              "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                              "OMM_FileName, OMM_SortOrder) VALUES ('v5','o5','CLI','x.mp4',1);"),
               &ok);
    QVERIFY(ok);
    QVERIFY(m_fixture.load());
    QSqlDatabase database = m_fixture.database();
    QString following;
    QVERIFY(CDBObservationMediaHelper::determineFollowingObservationInVideo(
            database,
            CastObject<CPipeObservationObject>(m_fixture.object(ObjectTypePipeObservation, "o1"),
                                               ObjectTypePipeObservation),
            following));
    // The dummy is passed over; o4 has no media.
    QCOMPARE(following, QStringLiteral("o4"));
    // o2 has a photo: nobody takes o4's videos... o4 is followed by o2, which has media.
    QVERIFY(CDBObservationMediaHelper::determineFollowingObservationInVideo(
            database,
            CastObject<CPipeObservationObject>(m_fixture.object(ObjectTypePipeObservation, "o4"),
                                               ObjectTypePipeObservation),
            following));
    // Empty and true together mean that the question was answered and nothing qualifies. As
    // following still held "o4" from the call before, this also shows that the helper clears it.
    QCOMPARE(following, QString());
    QStringList inVideo;
    QVERIFY(CDBObservationMediaHelper::determineObservationsInVideo(
            database,
            CastObject<CPipeObservationVideoObject>(
                    m_fixture.object(ObjectTypePipeObservationVideo, "v1"),
                    ObjectTypePipeObservationVideo),
            inVideo));
    // The owner, the dummy, o4 and o2, up to o5 which has its own video.
    QCOMPARE(inVideo, (QStringList{"o1", "dx", "o4", "o2"}));
}

// The node forms ask the node tables: a node observation's media never answer for a pipe one.
void TestObjectHelpers::nodeObservationsOfAVideo()
{
    m_fixture.unload();
    bool ok = false;
    // ni1: no1 (video nv1, photo np1) 1, a dummy 2, no3 3, no4 with a video 4. o1 of the pipe
    // tables has media too, which must not count.
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE NODOBS SET OBS_TimeCtr = '00:00:01' WHERE OBS_PK = 'no1';"
                              "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_Depth, "
                              "OBS_Control, OBS_TimeCtr, OBS_SortOrder) VALUES "
                              "('no2','ni1',1,32768,'00:00:02',2),('no3','ni1',1,0,'00:00:03',3),"
                              "('no4','ni1',2,0,'00:00:04',4);"
                              "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                              "OMM_FileName, OMM_SortOrder) VALUES ('nv1','no1','CLI','n1.mp4',2),"
                              "('nv4','no4','CLI','n4.mp4',1);"),
               &ok);
    QVERIFY(ok);
    QVERIFY(m_fixture.load());
    QSqlDatabase database = m_fixture.database();
    // Starts with "unset" and returns "failed" for a false result, so an empty string can only
    // mean that the helper itself found no following observation.
    const auto following = [&](const char *id) {
        QString result = QStringLiteral("unset");
        const bool done = CDBObservationMediaHelper::determineFollowingObservationInVideo(
                database,
                CastObject<CNodeObservationObject>(
                        m_fixture.object(ObjectTypeNodeObservation, QLatin1String(id)),
                        ObjectTypeNodeObservation),
                result);
        return done ? result : QStringLiteral("failed");
    };
    QCOMPARE(following("no1"), QStringLiteral("no3"));
    // no4 comes directly after no3 and has a video of its own, so it can't belong to the one
    // before.
    QCOMPARE(following("no3"), QString());
    QStringList inVideo;
    QVERIFY(CDBObservationMediaHelper::determineObservationsInVideo(
            database,
            CastObject<CNodeObservationVideoObject>(
                    m_fixture.object(ObjectTypeNodeObservationVideo, "nv1"),
                    ObjectTypeNodeObservationVideo),
            inVideo));
    // no2 is a dummy and is listed all the same; no4 brings its own video nv4 and ends the list.
    QCOMPARE(inVideo, (QStringList{"no1", "no2", "no3"}));
    bool hasMedia = false;
    QVERIFY(CDBObservationMediaHelper::runNodeObservationHasVideoQuery(
            database, QStringLiteral("no1"), hasMedia));
    QVERIFY(hasMedia);
    // o1 exists in the pipe tables and has a video there, but the node query has to answer no.
    // hasMedia is still true from the call before, so the helper also has to reset it.
    QVERIFY(CDBObservationMediaHelper::runNodeObservationHasVideoQuery(
            database, QStringLiteral("o1"), hasMedia));
    QVERIFY(!hasMedia);
}

// The path is relative to the project folder, and an empty one means that no file is expected. A
// row that exists but yields no usable file is still a success; only a row that can't be found
// makes the query fail.
void TestObjectHelpers::externalFiles_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("tableType");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("path");
    const QString docu = QStringLiteral(
            "UPDATE DOCU SET DOC_FileName = 'a.pdf', DOC_FilePath = %1 WHERE DOC_PK = 'dp1';");
    QTest::newRow("photo") << QString() << int(DBTableTypeSecObsMm) << "p1" << true
                           << "Picture/Sec/A1_001.jpg";
    // The folder follows the type in the row and not the file's ending: with the type CLI a ".jpg"
    // belongs in the Video folder.
    QTest::newRow("node video") << QStringLiteral(
            "UPDATE NODOBSMM SET OMM_Type = 'CLI' WHERE OMM_PK = 'np1';")
                                << int(DBTableTypeNodObsMm) << "np1" << true
                                << "Video/Nod/N1_001.jpg";
    // A document carries its own folder in DOC_FilePath. Where that is empty, Misc/Docu/ is used,
    // as in the next row.
    QTest::newRow("document in its folder")
            << docu.arg("'Plans/'") << int(DBTableTypeDocu) << "dp1" << true << "Plans/a.pdf";
    QTest::newRow("document without folder")
            << docu.arg("''") << int(DBTableTypeDocu) << "dp1" << true << "Misc/Docu/a.pdf";
    QTest::newRow("empty name") << QStringLiteral(
            "UPDATE SECOBSMM SET OMM_FileName = '' WHERE OMM_PK = 'p1';")
                                << int(DBTableTypeSecObsMm) << "p1" << true << QString();
    // The name would lead up and out of the picture folder. Such a row gives no entry, so nothing
    // outside the project is handed on, for example to a deletion. The two folder rows below hold
    // documents to the same rule.
    QTest::newRow("name leaving the folder")
            << QStringLiteral("UPDATE SECOBSMM SET OMM_FileName = '../../x' WHERE OMM_PK = 'p1';")
            << int(DBTableTypeSecObsMm) << "p1" << true << QString();
    QTest::newRow("absolute folder")
            << docu.arg("'/etc/'") << int(DBTableTypeDocu) << "dp1" << true << QString();
    QTest::newRow("folder climbing out")
            << docu.arg("'../'") << int(DBTableTypeDocu) << "dp1" << true << QString();
    QTest::newRow("table without files")
            << QString() << int(DBTableTypeSecObs) << "o1" << true << QString();
    QTest::newRow("missing row") << QString() << int(DBTableTypeSecObsMm) << "nope" << false
                                 << QString();
}

void TestObjectHelpers::externalFiles()
{
    QFETCH(QString, setup);
    QFETCH(int, tableType);
    QFETCH(QString, id);
    QFETCH(bool, ok);
    QFETCH(QString, path);
    if (!setup.isEmpty()) {
        bool done = false;
        runSqlite3(m_fixture.project.database, setup, &done);
        QVERIFY(done);
    }
    // The project stays loaded while the row is changed, because the query reads the tables
    // directly and uses no loaded object.
    QSqlDatabase database = m_fixture.database();
    ExternalFileEntryList files;
    QCOMPARE(CDBExternalFileHelper::queryExternalFiles(database, DBTableType(tableType), id,
                                                       m_fixture.project.folder, files),
             ok);
    QCOMPARE(files.size(), path.isEmpty() ? 0 : 1);
    if (!path.isEmpty()) {
        QCOMPARE(files.first().filePath, m_fixture.project.folder + path);
        QCOMPARE(int(files.first().tableType), tableType);
        QCOMPARE(files.first().objectId, id);
    }
}

// The command deletes a file only if no remaining row names it. The ids of the deleted rows are
// passed along because those rows may still be in the database and would otherwise keep their own
// files alive.
void TestObjectHelpers::fileDeletion()
{
    const QString video = m_fixture.project.folder + "Video/Sec/";
    // One pair has an upper-case ending, the other a lower-case one; the ".txt" beside a video is
    // its clip information.
    for (const char *file : {"UP.MP4", "UP.txt", "low.mp4", "low.txt"})
        QVERIFY(TestSupport::writeTextFile(video + QLatin1String(file), "x"));
    // A1_002.jpg is still named by p2 unless p2 is among the deleted rows.
    const ExternalFileEntryList files{
            {video + "UP.MP4", DBTableTypeSecObsMm, "u"},
            {video + "low.mp4", DBTableTypeSecObsMm, "l"},
            {m_fixture.project.folder + "Picture/Sec/A1_002.jpg", DBTableTypeSecObsMm, "x"},
            {m_fixture.project.folder + "Misc/Docu/A1_plan.jpg", DBTableTypeDocu, "dp1"}};
    const auto run = [&](const QStringList &deletedIds, const ExternalFileEntryList &entries) {
        return m_fixture.run([&](CDomainOperation &operation) {
            new CPostRunFileDeleteCommand(operation, CommandExecutionMain, entries, deletedIds,
                                          m_fixture.database());
        });
    };
    // No id is given as deleted, so the rows p2 and dp1 still count and protect their files. A
    // protected file is skipped without an error, and the result is 0.
    QCOMPARE(run({}, files), 0);
    QVERIFY(!QFile::exists(video + "UP.MP4"));
    // Only a lower-case ".mp4" takes its clip information along.
    QVERIFY(QFile::exists(video + "UP.txt"));
    QVERIFY(!QFile::exists(video + "low.mp4"));
    QVERIFY(!QFile::exists(video + "low.txt"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_002.jpg"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Misc/Docu/A1_plan.jpg"));
    // The same entry as before, now with p2 among the deleted rows. Its row no longer counts as a
    // user of A1_002.jpg, and the file goes.
    QCOMPARE(run({"p2"}, files.mid(2, 1)), 0);
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_002.jpg"));
    // A file that is gone already is a failure, the others are still removed.
    QCOMPARE(run({"p1"}, {files.at(0),
                          {m_fixture.project.folder + "Picture/Sec/A1_001.jpg", DBTableTypeSecObsMm,
                           "p1"}}),
             8);
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
}

// The old name is replaced together with the underscore behind it, at each place where it occurs
// and with regard to case. So "A1_A1_1.jpg" becomes "B2_B2_1.jpg", while "A1-001.jpg" and
// "a1_001.jpg" stay.
void TestObjectHelpers::mediaRenaming_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("prefix") << "A1"
                            << "A1_001.jpg"
                            << "B2_001.jpg";
    QTest::newRow("anywhere") << "A1"
                              << "XA1_001.jpg"
                              << "XB2_001.jpg";
    QTest::newRow("twice") << "A1"
                           << "A1_A1_1.jpg"
                           << "B2_B2_1.jpg";
    QTest::newRow("other separator") << "A1"
                                     << "A1-001.jpg"
                                     << "A1-001.jpg";
    QTest::newRow("other case") << "A1"
                                << "a1_001.jpg"
                                << "a1_001.jpg";
    // An empty old name would leave just the underscore to search for, and "x_y_1.jpg" would turn
    // into "xB2_yB2_1.jpg". It has to rename nothing.
    QTest::newRow("empty old name renames nothing") << ""
                                                    << "x_y_1.jpg"
                                                    << "x_y_1.jpg";
    // Characters that are not allowed in a file name become underscores. When the old and the new
    // name lead to the same text, there is nothing to rename.
    QTest::newRow("same valid name") << "B:2"
                                     << "B_2_001.jpg"
                                     << "B_2_001.jpg";
}

// The new name is already in the section's row when the command runs, and only the old one is
// passed as an argument. This is why OBJ_Key is set before loading.
void TestObjectHelpers::mediaRenaming()
{
    QFETCH(QString, oldName);
    QFETCH(QString, fileName);
    QFETCH(QString, renamed);
    m_fixture.unload();
    bool ok = false;
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B_2' WHERE OBJ_PK = 's1';"
                              "UPDATE SECOBSMM SET OMM_FileName = '%1' WHERE OMM_PK = 'p1';")
                       .arg(fileName),
               &ok);
    QVERIFY(ok);
    // "B_2" is the valid form of "B:2" as well; the plain rows use "B2" through the old name.
    if (!oldName.startsWith(QLatin1Char('B')))
        runSqlite3(m_fixture.project.database,
                   QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"), &ok);
    QVERIFY(TestSupport::writeTextFile(m_fixture.project.folder + "Picture/Sec/" + fileName, "x"));
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            oldName == "B:2" ? QStringLiteral("B/2") : oldName);
    });
    QCOMPARE(result, 0);
    QCOMPARE(m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'p1';"), renamed);
    // The row and the disk are checked separately, since a rename that changed only one of them
    // would leave the photo without its file.
    QVERIFY(QFile::exists(m_fixture.project.folder + "Picture/Sec/" + renamed));
}

// The photos p1 and p2 are renamed before the video fails, so their files and rows have to be
// taken back. The project must look as before: nothing may be left under B2 except the file that
// stood in the way.
void TestObjectHelpers::mediaRenamingUndoesOnFailure()
{
    m_fixture.unload();
    bool ok = false;
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"), &ok);
    QVERIFY(ok);
    // The video, third in line, cannot take its new name: a file holds it already.
    QVERIFY(TestSupport::writeTextFile(m_fixture.project.folder + "Video/Sec/B2_clip.mp4", "y"));
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            QStringLiteral("A1"));
    });
    QCOMPARE(result, 1);
    // The inner query sorts first, because group_concat alone promises no order.
    QCOMPARE(m_fixture.sql("SELECT group_concat(OMM_FileName, ' ') FROM (SELECT OMM_FileName FROM "
                           "SECOBSMM WHERE OMM_PK IN ('p1','p2','v1') ORDER BY OMM_PK);"),
             QStringLiteral("A1_001.jpg A1_002.jpg A1_clip.mp4"));
    for (const char *file : {"Picture/Sec/A1_001.jpg", "Picture/Sec/A1_002.jpg",
                             "Video/Sec/A1_clip.mp4", "Video/Sec/A1_clip.txt"})
        QVERIFY2(QFile::exists(m_fixture.project.folder + QLatin1String(file)), file);
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Video/Sec/B2_clip.txt"));
    QCOMPARE(m_fixture.sql("SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'dp1';"),
             QStringLiteral("A1_plan.jpg"));
}

// Undoing must use the remembered old names and not replace the new name by the old one. For p1
// the way back would turn "B2_B2_1.jpg" into "A1_A1_1.jpg" instead of "A1_B2_1.jpg"; for p2, which
// was not renamed at all, it would turn "B2_002.jpg" into "A1_002.jpg".
void TestObjectHelpers::undoingGivesEachFileItsOwnName()
{
    m_fixture.unload();
    bool ok = false;
    // p1 holds both names, p2 held the new name from the start; the project's document photo,
    // last in line, cannot take its new name.
    runSqlite3(
            m_fixture.project.database,
            QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"
                           "UPDATE SECOBSMM SET OMM_FileName = 'A1_B2_1.jpg' WHERE OMM_PK = 'p1';"
                           "UPDATE SECOBSMM SET OMM_FileName = 'B2_002.jpg' WHERE OMM_PK = 'p2';"),
            &ok);
    QVERIFY(ok);
    const QString folder = m_fixture.project.folder;
    QVERIFY(TestSupport::writeTextFile(folder + "Picture/Sec/A1_B2_1.jpg", "1"));
    QVERIFY(TestSupport::writeTextFile(folder + "Picture/Sec/B2_002.jpg", "2"));
    // Takes the name that A1_plan.jpg would get. The document comes last, so by then the photos
    // and the video have been renamed and there is something to undo.
    QVERIFY(TestSupport::writeTextFile(folder + "Misc/Docu/B2_plan.jpg", "y"));
    // Nothing stands in the way of a wrong rename back.
    QVERIFY(QFile::remove(folder + "Picture/Sec/A1_002.jpg"));
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            QStringLiteral("A1"));
    });
    QCOMPARE(result, 1);
    QCOMPARE(m_fixture.sql("SELECT group_concat(OMM_FileName, ' ') FROM (SELECT OMM_FileName FROM "
                           "SECOBSMM WHERE OMM_PK IN ('p1','p2','v1') ORDER BY OMM_PK);"),
             QStringLiteral("A1_B2_1.jpg B2_002.jpg A1_clip.mp4"));
    for (const char *file : {"Picture/Sec/A1_B2_1.jpg", "Picture/Sec/B2_002.jpg",
                             "Video/Sec/A1_clip.mp4", "Video/Sec/A1_clip.txt"})
        QVERIFY2(QFile::exists(folder + QLatin1String(file)), file);
    for (const char *file : {"Picture/Sec/A1_A1_1.jpg", "Picture/Sec/B2_B2_1.jpg",
                             "Video/Sec/B2_clip.mp4", "Video/Sec/B2_clip.txt"})
        QVERIFY2(!QFile::exists(folder + QLatin1String(file)), file);
}

// Besides the pipe's own media, the command renames documents: those of the project if they are
// photos, and those of the section's inspections if they are videos. The photo of an inspection
// keeps its name.
void TestObjectHelpers::documentsOfTheSectionFollowItsName()
{
    m_fixture.unload();
    bool ok = false;
    // Documents of inspection i1: a video and a photo; only the project's own photos follow.
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"
                              "INSERT INTO DOCU (DOC_PK, DOC_Record_REF, DOC_TableDir_REF, "
                              "DOC_Type, DOC_FileName, DOC_SortOrder) VALUES "
                              "('dv1','i1','%1','CLI','A1_walk.mp4',1),"
                              "('dp2','i1','%1','PIC','A1_sketch.jpg',2);")
                       .arg(CTableDescriptors::tableDirKeyFromTableType(DBTableTypeSecInsp)),
               &ok);
    QVERIFY(ok);
    const QString folder = m_fixture.project.folder + "Misc/Docu/";
    QVERIFY(TestSupport::writeTextFile(folder + "A1_walk.mp4", "v"));
    QVERIFY(TestSupport::writeTextFile(folder + "A1_sketch.jpg", "s"));
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    const int result = m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            QStringLiteral("A1"));
    });
    QCOMPARE(result, 0);
    // Sorted by key, the names belong to dp1, dp2 and dv1: the project's photo is renamed, the
    // inspection's photo is not, and its video is.
    QCOMPARE(m_fixture.sql("SELECT group_concat(DOC_FileName, ' ') FROM (SELECT DOC_FileName FROM "
                           "DOCU WHERE DOC_PK IN ('dp1','dp2','dv1') ORDER BY DOC_PK);"),
             QStringLiteral("B2_plan.jpg A1_sketch.jpg B2_walk.mp4"));
    for (const char *file : {"B2_plan.jpg", "A1_sketch.jpg", "B2_walk.mp4"})
        QVERIFY2(QFile::exists(folder + QLatin1String(file)), file);
}

// A ".txt" that already stands under the new name is judged by its content. Equal bytes mean the
// renaming can go on over it; other bytes belong to something else and stop the renaming.
void TestObjectHelpers::clipInformationUnderTheNewName_data()
{
    QTest::addColumn<QByteArray>("found");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("video");
    // The fixture's information holds "x": the same bytes are a copy a kill left behind.
    QTest::newRow("copy left by a kill") << QByteArray("x") << 0 << "B2_clip.mp4";
    QTest::newRow("another video's") << QByteArray("other") << 1 << "A1_clip.mp4";
}

void TestObjectHelpers::clipInformationUnderTheNewName()
{
    QFETCH(QByteArray, found);
    QFETCH(int, result);
    QFETCH(QString, video);
    m_fixture.unload();
    bool ok = false;
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECTION SET OBJ_Key = 'B2' WHERE OBJ_PK = 's1';"), &ok);
    QVERIFY(ok);
    const QString folder = m_fixture.project.folder + "Video/Sec/";
    QVERIFY(TestSupport::writeTextFile(folder + "B2_clip.txt", QString::fromLatin1(found)));
    QVERIFY(m_fixture.load());
    const auto section = m_fixture.object(ObjectTypeSection, QStringLiteral("s1"))
                                 .staticCast<CGenericPipeObject>();
    // On failure the video keeps its old name in the row and on disk, although the name
    // B2_clip.mp4 itself was free: a video and its clip information move together or not at all.
    QCOMPARE(m_fixture.run([&](CDomainOperation &operation) {
        new CAfterSectionNameChangedCommand(operation, CommandExecutionMain, section,
                                            QStringLiteral("A1"));
    }),
             result);
    QCOMPARE(m_fixture.sql("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_PK = 'v1';"), video);
    QVERIFY(QFile::exists(folder + video));
    // The information file shares the video's base name, so this opens B2_clip.txt after a success
    // and A1_clip.txt after a failure. In both cases it has to hold the fixture's "x".
    QFile information(folder + QFileInfo(video).baseName() + ".txt");
    QVERIFY(information.open(QIODevice::ReadOnly));
    QCOMPARE(information.readAll(), QByteArray("x"));
    // A file that was in the way has to come through unchanged, neither overwritten nor removed by
    // the undoing.
    if (result != 0) {
        QFile other(folder + "B2_clip.txt");
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), found);
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TestObjectHelpers)
#include "tst_objecthelpers.moc"
