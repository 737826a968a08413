/*
 * Checks that a flat, paged list of database objects shows the right rows in the right order,
 * hands them out 200 at a time, and stays in step while objects are created, changed, moved and
 * deleted. SQL rows seed a project in a temporary folder, which initTestCase loads once for nearly
 * all tests. A test typically gives a model its options and root, fetches pages, changes the data
 * through the TestSupport helpers, and compares ids, row counts or recorded signals. QtTest runs
 * the slots in declaration order, so edits to the shared project are still there for later tests.
 */
#include "objectlistfixture.h"

#include "libdbmodels/cflatobjectlistmapper.h"
#include "libdbmodels/ilistmappernotificationreceiver.h"
#include "libdbmodels/metaobjectlistmodel.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/cqmldomainobject.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::DatabaseModels::CObjectListModel;
using Tavrin::DatabaseModels::MetaObjectListModel;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Options = CObjectListModel::DisplayOptions;

// QTest::addColumn and QFETCH carry the options through Qt's meta type system, so the type must be
// declared to it before the data tables below can use it.
Q_DECLARE_METATYPE(CObjectListModel::DisplayOptions)

namespace {

// 450 sections; nodes; s1 with two inspections, s2 with one; a lateral with one; observations
// o1..o7 of i1 at 1..7 m and a dummy; one observation of i3; operators in the meta database.
const char largeRows[] =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 448) "
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
        "SELECT printf('x%03d', i), 'prj-L', 'SEC', printf('X%03d', i), i + 10 FROM n;"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-L','NOD','N1',1),('n2','prj-L','NOD','N2',2);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1','prj-L','SEC','S1',1),('s2','prj-L','SEC','S2',2),('l1','prj-L','LAT','L1',1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('i1','s1','SEC','I1',1),('i2','s1','SEC','I2',2),('i3','s2','SEC','I3',1),"
        "('il1','l1','SEC','IL1',1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, OBS_Control, "
        "OBS_SortOrder) VALUES ('d1','i1','DUM',0,32768,0),('o1','i1','BAB',1,0,1),"
        "('o2','i1','BAB',2,0,2),('o3','i1','BAB',3,0,3),('o4','i1','BAB',4,0,4),"
        "('o5','i1','BAB',5,0,5),('o6','i1','BAB',6,0,6),('o7','i1','BAB',7,0,7),"
        "('p1','i3','BAB',1,0,1);";
// 600 nodes with rising sort orders, n002 with two inspections; 300 sections whose sort orders
// repeat, which a cut list could order otherwise than the whole one; 300 observations of one
// inspection.
const char headRows[] =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
        "SELECT printf('n%03d', i), 'prj-H', 'NOD', printf('N%03d', i), 10 * i FROM n;"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('ni1','n002','NOD','NI1',1),('ni2','n002','NOD','NI2',2);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
        "SELECT printf('s%03d', i), 'prj-H', 'SEC', printf('S%03d', i), i / 2 FROM n;"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('hi','s001','SEC','HI',1);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, OBS_Control, "
        "OBS_SortOrder) SELECT printf('o%03d', i), 'hi', 'BAB', i, 0, i FROM n;";

// Operators; participants of every type but client.
const char metaRows[] =
        "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_Key, OP_SortOrder) "
        "VALUES ('op1','UKN','Ann','A',1),('op2','UKN','Bob','B',2);"
        "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
        "('pa-con','CON','Digger'),('pa-man','MAN','Boss'),('pa-ukn','UKN','Else');";

// Reduces each recorded rowsInserted emission to its first and last row, both inclusive. Argument
// 0 is the parent index and is left out. {0, 199} thus stands for 200 rows put in at the top, and
// the number of inner lists tells whether rows came in one bracket or in several.
QList<QList<int>> insertRanges(const QSignalSpy &spy)
{
    QList<QList<int>> ranges;
    for (const QList<QVariant> &arguments : spy)
        ranges.append({arguments.at(1).toInt(), arguments.at(2).toInt()});
    return ranges;
}

// The operator list as QML's subclass would show it, by id.
class IdMetaListModel : public MetaObjectListModel
{
public:
    using MetaObjectListModel::MetaObjectListModel;
    // Row n is entry n of the mapper's list, so the rows expose the mapper's order directly. The
    // entries are read anew at every call, so there is no second copy to keep in step.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &entries = m_mapper->objectEntries();
        // An invalid index has row -1 and must not reach at(), which needs a position inside the
        // list. A role other than the display role gets an empty QVariant.
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= entries.size())
            return QVariant();
        return entries.at(index.row())->id();
    }
};

// A receiver that writes down each report and refuses every move.
class RefusingReceiver : public Tavrin::DatabaseModels::IListMapperNotificationReceiver
{
public:
    // Reports in the order they arrive. Only a move keeps its numbers, as in "begin move 0 2"; for
    // the others the test can see that they came, but not for which rows.
    QStringList calls;
    void onItemChanged(int) override { calls.append("changed"); }
    void onBeginListReset() override { calls.append("begin reset"); }
    void onEndListReset() override { calls.append("end reset"); }
    void onBeginRemoveItems(int, int) override { calls.append("begin remove"); }
    void onEndRemoveItems() override { calls.append("end remove"); }
    void onBeginInsertItems(int, int) override { calls.append("begin insert"); }
    void onEndInsertItems() override { calls.append("end insert"); }
    // The call is written down before it is refused, so a test can check that the move was offered
    // and with which positions. The second number is the place the entry would have after the
    // move, not Qt's "before row": the first entry going between the third and the fourth gives 0
    // and 2.
    bool onBeginMoveItem(int from, int to) override
    {
        calls.append(QStringLiteral("begin move %1 %2").arg(from).arg(to));
        return false;
    }
    void onEndMoveItem() override { calls.append("end move"); }
};

} // namespace

// All tests but the last work on m_project and do not restore everything they change. Moving a
// slot or adding one in between changes the data that later slots find.
class TestObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // The tests from here to optionsAndRoot expect the row counts of the freshly loaded data, such
    // as 450 sections and 2 nodes, so they must stay ahead of followsTheDatabase, which adds and
    // deletes objects.
    void pages();
    void firstEntries_data();
    void firstEntries();
    void optionsAndRoot();
    // Leaves the shared project changed: a node, a section and an observation more, s2 gone and o1
    // at 9 m. The later tests therefore look below s1 and take positions and distances from the
    // live data.
    void followsTheDatabase();
    void otherInspectionsAreIgnored();
    void createdBelowAListedRoot();
    void valueChangesReachTheirRow();
    void movesAreAnnounced();
    void refusedMoveChangesNothing();
    void singularInspectionsComeInPairs();
    void metaObjectList();
    void participantFilters_data();
    void participantFilters();
    // Builds and unloads a project of its own, so its edits do not touch m_project.
    void firstPageReadsOnlyTheListHead();

private:
    std::unique_ptr<IdListModel> model(Options options, const CDomainObjectPointer &root);
    CDomainObjectPointer section(const QString &id) const;
    CDomainObjectPointer inspection(const QString &sectionId, const QString &id) const;

    QTemporaryDir m_dir;
    QSharedPointer<CProjectObject> m_project;
    // Models and mappers here are constructed with a reference to this object. It is created after
    // the library is initialized and released before the library is finalized.
    std::unique_ptr<CAsyncNotificationMapper> m_notifications;
};

void TestObjectListModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // Comes after initialize() because it dereferences the library's notification manager.
    m_notifications =
            std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
    // Filled in by createFixtureProject; its folder is what gets loaded below.
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "L", QLatin1String(largeRows),
                                              QLatin1String(metaRows), project));
    m_project = TestSupport::loadFixtureProject(project.folder);
    QVERIFY(m_project);
}

// Takes the set-up apart in reverse: first the project, then the mapper that was built on the
// library's notification manager, and the library last. The check on m_project covers a project
// that was never loaded.
void TestObjectListModel::cleanupTestCase()
{
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    m_notifications.reset();
    CDatabaseLibrary::finalize();
}

// Returns a model with options and root set but no rows yet; the caller has to fetch. This lets a
// test attach spies or a model tester before the first page arrives. A null root is allowed and
// gives a list that stays empty.
std::unique_ptr<IdListModel> TestObjectListModel::model(Options options,
                                                        const CDomainObjectPointer &root)
{
    auto result = std::make_unique<IdListModel>(*m_notifications);
    result->setDisplayOptions(options);
    result->setDomainObject(root);
    return result;
}

CDomainObjectPointer TestObjectListModel::section(const QString &id) const
{
    return m_project->findChildObjectById(ObjectTypeSection, id);
}

// The section is dereferenced without a check, so sectionId must name one that is still in the
// project. After followsTheDatabase that rules out s2.
CDomainObjectPointer TestObjectListModel::inspection(const QString &sectionId,
                                                     const QString &id) const
{
    return section(sectionId)->findChildObjectById(ObjectTypePipeInspection, id);
}

void TestObjectListModel::pages()
{
    auto list = model(CObjectListModel::DisplayOptionShowSections, m_project);
    QCOMPARE(list->rowCount(), 0);
    // Has to be connected before the tester is constructed. Otherwise the tester's own fetch would
    // go unrecorded and the range {0, 199} would be missing below.
    QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
    // The tester fetches the first page itself.
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    while (list->canFetchMore(QModelIndex()))
        list->fetchMore(QModelIndex());
    // The 448 generated sections plus s1 and s2 make 450 rows: two full pages of 200 and a rest of
    // 50, so the last range ends at row 449.
    QCOMPARE(insertRanges(inserted), (QList<QList<int>>{{0, 199}, {200, 399}, {400, 449}}));
    QCOMPARE(list->rowCount(), 450);
    QCOMPARE(list->rowCount(list->index(3)), 0); // rows have no children
    QVERIFY(!list->flags(QModelIndex()));
    // s1 and s2 have the sort orders 1 and 2, while the generated sections start at 1 + 10 = 11,
    // so x001 comes third although it was inserted first.
    QCOMPARE(list->ids().mid(0, 3), (QStringList{"s1", "s2", "x001"}));
    // 161 is 1 + 32 + 128 in Qt's item flags: selectable, enabled and never having children. An
    // added flag, such as editable, would change the sum.
    QCOMPARE(int(list->flags(list->index(0))), 161);
    list->fetchMore(QModelIndex()); // nothing left: no bracket
    QCOMPARE(inserted.count(), 3);
}

// The column "first" holds just the leading ids, while "rows" is the length of the whole list. An
// empty "first" matches any list, so in those cases the row count does the checking.
void TestObjectListModel::firstEntries_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<int>("rows");
    using M = CObjectListModel;
    QTest::newRow("no root") << Options(M::DisplayOptionShowSections) << "" << QStringList() << 0;
    QTest::newRow("no options") << Options(M::DisplayOptionNone) << "project" << QStringList() << 0;
    QTest::newRow("project only") << Options(M::DisplayOptionShowProject) << "project"
                                  << QStringList{"prj-L"} << 1;
    // A page may end at a section; the next one begins with its inspections.
    QTest::newRow("sections with inspections")
            << Options(M::DisplayOptionShowSections | M::DisplayOptionShowSectionInspections)
            << "project" << QStringList{"s1", "i1", "i2", "s2", "i3", "x001"} << 453;
    // The count is i1 with its seven observations (8), i2 without any (9), i3 with p1 (11) and il1
    // (12). Each inspection is followed directly by its own observations, before the next
    // inspection starts.
    QTest::newRow("lateral inspections are walked for observations")
            << Options(M::DisplayOptionShowSectionInspections
                       | M::DisplayOptionShowPipeObservations)
            << "project"
            << QStringList{"i1", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "i2", "i3", "p1", "il1"}
            << 12;
    // i1 has eight rows in SECOBS, but d1, the one with OBS_Control 32768, must not be listed,
    // which leaves seven.
    QTest::newRow("observations of one inspection, no dummy")
            << Options(M::DisplayOptionShowPipeObservations) << "i1"
            << QStringList{"o1", "o2", "o3", "o4", "o5", "o6", "o7"} << 7;
    // The kind of object comes before the sort order: n2 with sort order 2 stands ahead of l1 with
    // sort order 1.
    QTest::newRow("nodes and laterals")
            << Options(M::DisplayOptionShowNodes | M::DisplayOptionShowLaterals) << "project"
            << QStringList{"n1", "n2", "l1"} << 3;
}

void TestObjectListModel::firstEntries()
{
    QFETCH(Options, options);
    QFETCH(QString, root);
    QFETCH(QStringList, first);
    QFETCH(int, rows);
    // Stays null for the "no root" case. Any text other than "project" is taken as the id of an
    // inspection of s1.
    CDomainObjectPointer rootObject;
    if (root == "project")
        rootObject = m_project;
    else if (!root.isEmpty())
        rootObject = inspection("s1", root);
    auto list = model(options, rootObject);
    // Attached before fetchAll(), so the tester also checks the model while the pages are being
    // inserted, not just the finished list.
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    QCOMPARE(list->rowCount(), rows);
    QCOMPARE(list->ids().mid(0, first.size()), first);
    // A list read to its end must stop offering pages; a loop on canFetchMore(), as in pages(),
    // would otherwise never finish.
    QVERIFY(!list->canFetchMore(QModelIndex()));
}

void TestObjectListModel::optionsAndRoot()
{
    auto list = model(CObjectListModel::DisplayOptionShowNodes, m_project);
    list->fetchAll();
    QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(list.get(), &CObjectListModel::displayOptionsChanged);
    QSignalSpy aboutToReset(list.get(), &QAbstractItemModel::modelAboutToBeReset);
    // Setting the options already in force must leave the list alone: no reset, no signal, and the
    // two fetched nodes stay in place.
    list->setDisplayOptions(CObjectListModel::DisplayOptionShowNodes);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(list->rowCount(), 2);

    // The reset comes first, the signal after it.
    connect(list.get(), &CObjectListModel::displayOptionsChanged, this,
            [&] { QCOMPARE(reset.count(), 1); });
    // The slot connected above runs during this call and finds one reset already counted, so
    // whoever handles displayOptionsChanged no longer meets the rows of the old options.
    list->setDisplayOptions(CObjectListModel::DisplayOptionShowLaterals);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(list->displayOptions(), Options(CObjectListModel::DisplayOptionShowLaterals));
    // l1 matches the new options, yet the list is empty: a reset drops the rows, and new ones come
    // with the next fetch.
    QCOMPARE(list->rowCount(), 0);

    list->setDomainObject(m_project); // the same root again: a reset all the same
    // One reset came from the new options and one from the root. The equal count of
    // modelAboutToBeReset shows that each reset was opened as well as closed.
    QCOMPARE(reset.count(), 2);
    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(list->domainObject(), CDomainObjectPointer(m_project));
}

// Watches three lists over the same changes: one read to its end, one that has fetched a single
// page, and the observations of i1. Each must take up what belongs to its loaded part, and in the
// end hold the same ids in the same order as a newly built list.
void TestObjectListModel::followsTheDatabase()
{
    using M = CObjectListModel;
    const Options options = M::DisplayOptionShowSections | M::DisplayOptionShowSectionInspections
                            | M::DisplayOptionShowLaterals | M::DisplayOptionShowNodes;
    // The tester fetches every page as rows arrive; the paged list keeps to its first page.
    auto list = model(options, m_project);
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    auto paged = model(options, m_project);
    paged->fetchMore(QModelIndex());
    auto observations = model(M::DisplayOptionShowPipeObservations, inspection("s1", "i1"));
    QAbstractItemModelTester observationTester(
            observations.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    observations->fetchAll();

    // Compares with a new model that reads the current data from the start. It also fetches the
    // remaining pages of the list under test, so checks that need "paged" to be partly loaded must
    // come before it is called.
    const auto matchesFresh = [&](IdListModel &changed, Options freshOptions,
                                  const CDomainObjectPointer &root) {
        auto fresh = model(freshOptions, root);
        fresh->fetchAll();
        changed.fetchAll();
        return changed.ids() == fresh->ids();
    };

    // No sort order is given; the new node is expected after n1 and n2, in both the full and the
    // paged list.
    const CDomainObjectPointer newNode =
            TestSupport::createThrough(ObjectTypeNode, m_project, {{"OBJ_Key", "N3"}});
    QVERIFY(newNode);
    QCOMPARE(list->ids().mid(0, 3), (QStringList{"n1", "n2", newNode->id()}));
    QCOMPARE(paged->ids().mid(0, 3), (QStringList{"n1", "n2", newNode->id()}));
    const CDomainObjectPointer newInspection = TestSupport::createThrough(
            ObjectTypePipeInspection, section("s2"), {{"INS_Type", "SEC"}});
    QVERIFY(newInspection);
    QVERIFY(list->ids().contains(newInspection->id()));
    QVERIFY(paged->ids().contains(newInspection->id()));
    const CDomainObjectPointer observation = TestSupport::createThrough(
            ObjectTypePipeObservation, inspection("s1", "i1"), {{"OBS_Distance", 4.5}});
    QVERIFY(observation);
    // The place follows from the distance: 4.5 m lies between o4 at 4 m and o5 at 5 m.
    QCOMPARE(observations->ids(),
             (QStringList{"o1", "o2", "o3", "o4", observation->id(), "o5", "o6", "o7"}));
    // A new section sorts after the fetched page: it comes with a later page, not at row 0.
    const CDomainObjectPointer lastSection = TestSupport::createThrough(
            ObjectTypeSection, m_project, {{"OBJ_Key", "ZZ"}, {"OBJ_Type", "SEC"}});
    QVERIFY(lastSection);
    QCOMPARE(list->ids().count(lastSection->id()), 1);
    QVERIFY(!paged->ids().contains(lastSection->id()));
    // 200 + 1 + 1 = 202. The new section adds nothing here, since it lies beyond the rows fetched
    // so far.
    QCOMPARE(paged->rowCount(), 202); // its first page, the new node and the new inspection
    // s2 has inspections that are listed below it. Just its own id is checked here; rows left over
    // from its inspections would show up in the comparison with a fresh list further down.
    QVERIFY(TestSupport::deleteThrough(section("s2")));
    QVERIFY(!list->ids().contains("s2"));
    QVERIFY(!paged->ids().contains("s2"));
    QVERIFY(TestSupport::writeThrough(
            inspection("s1", "i1")->findChildObjectById(ObjectTypePipeObservation, "o1"),
            {{"OBS_Distance", 9.0}}));
    // At 9 m, o1 has passed o7 at 7 m and moves from the first row to the last.
    QCOMPARE(observations->ids().last(), QStringLiteral("o1"));
    QVERIFY(matchesFresh(*list, options, m_project));
    QVERIFY(matchesFresh(*paged, options, m_project));
    // The section held back before must have arrived with the later pages, and exactly once:
    // neither lost nor doubled by its earlier notification.
    QCOMPARE(paged->ids().count(lastSection->id()), 1);
    QVERIFY(matchesFresh(*observations, M::DisplayOptionShowPipeObservations,
                         inspection("s1", "i1")));
}

// i2 starts without observations, so any row that appears must come from a notification. The list
// has to tell its own inspection's observations from those of a sibling and leave out dummies.
void TestObjectListModel::otherInspectionsAreIgnored()
{
    auto observations =
            model(CObjectListModel::DisplayOptionShowPipeObservations, inspection("s1", "i2"));
    QAbstractItemModelTester tester(observations.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    observations->fetchAll();
    QCOMPARE(observations->rowCount(), 0);
    QSignalSpy inserted(observations.get(), &QAbstractItemModel::rowsInserted);
    // Another inspection's observation, and a dummy of this one: neither is listed.
    QVERIFY(TestSupport::createThrough(ObjectTypePipeObservation, inspection("s1", "i1"),
                                       {{"OBS_Distance", 0.5}}));
    QVERIFY(TestSupport::createThrough(ObjectTypePipeObservation, inspection("s1", "i2"),
                                       {{"OBS_Distance", 0.0}, {"OBS_Control", 32768}}));
    // Counting signals is stricter than comparing rows: a row inserted and taken out again would
    // leave the ids unchanged but still be seen here.
    QCOMPARE(inserted.count(), 0);
    const CDomainObjectPointer own = TestSupport::createThrough(
            ObjectTypePipeObservation, inspection("s1", "i2"), {{"OBS_Distance", 1.0}});
    QVERIFY(own);
    QCOMPARE(observations->ids(), QStringList{own->id()});
}

// The root is listed and is the only entry: what is created below it still shows, after it.
void TestObjectListModel::createdBelowAListedRoot()
{
    using M = CObjectListModel;
    const CDomainObjectPointer il1 = m_project->findChildObjectById(ObjectTypeLateral, "l1")
                                             ->findChildObjectById(ObjectTypePipeInspection, "il1");
    QVERIFY(il1);
    // The first option lists il1 itself and the second its observations. As il1 has none yet, the
    // root is the only row at first.
    auto list = model(M::DisplayOptionShowLateralInspections | M::DisplayOptionShowPipeObservations,
                      il1);
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    const QStringList before = list->ids();
    QCOMPARE(before, QStringList{"il1"});
    const CDomainObjectPointer added =
            TestSupport::createThrough(ObjectTypePipeObservation, il1, {{"OBS_Distance", 5.0}});
    QVERIFY(added);
    QCOMPARE(list->ids(), before + QStringList{added->id()});
    // The observation came in through its notification, not through a page, and the list must
    // still count as read to its end; otherwise a further fetch could list it again.
    QVERIFY(!list->canFetchMore(QModelIndex()));
}

// A changed value of a listed object is announced for its row, for all roles; one of an object
// the list does not show is not.
void TestObjectListModel::valueChangesReachTheirRow()
{
    auto nodes = model(CObjectListModel::DisplayOptionShowNodes, m_project);
    QAbstractItemModelTester tester(nodes.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    nodes->fetchAll();
    // Looked up instead of assumed, and checked, because indexOf gives -1 for an id that is not
    // listed and the comparisons below need a real row.
    const int row = nodes->ids().indexOf("n2");
    QVERIFY(row >= 0);
    QSignalSpy changed(nodes.get(), &QAbstractItemModel::dataChanged);
    const CDomainObjectPointer n2 = m_project->findChildObjectById(ObjectTypeNode, "n2");
    QVERIFY(TestSupport::writeThrough(n2, {{"OBJ_Street", "Mill Lane"}}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), row);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), row);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>());
    QVERIFY(TestSupport::writeThrough(section("s1"), {{"OBJ_Street", "Mill Lane"}}));
    // s1 is not in a list of nodes, so writing the same field there must leave the count at the
    // one signal from n2.
    QCOMPARE(changed.count(), 1);
}

// Uses ids and distances read at run time, since earlier tests have added observations to i1 and
// moved o1. After those tests the distances are 0.5, 2, 3, 4, 4.5, 5, 6, 7 and 9: row 2 is o3, and
// it goes to (5 + 6) / 2 = 5.5.
void TestObjectListModel::movesAreAnnounced()
{
    const CDomainObjectPointer i1 = inspection("s1", "i1");
    auto observations = model(CObjectListModel::DisplayOptionShowPipeObservations, i1);
    observations->fetchAll();
    QAbstractItemModelTester tester(observations.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = observations->ids();
    // Rows up to 6 are used below as neighbours for the new distance.
    QVERIFY(before.size() >= 7);
    QSignalSpy moved(observations.get(), &QAbstractItemModel::rowsAboutToBeMoved);
    // Row 2 goes to list position 5: Qt hears "before row 6".
    const CDomainObjectPointer third =
            i1->findChildObjectById(ObjectTypePipeObservation, before.at(2));
    const double between = (i1->findChildObjectById(ObjectTypePipeObservation, before.at(5))
                                    ->readValue("OBS_Distance")
                                    .toDouble()
                            + i1->findChildObjectById(ObjectTypePipeObservation, before.at(6))
                                      ->readValue("OBS_Distance")
                                      .toDouble())
                           / 2;
    QVERIFY(TestSupport::writeThrough(third, {{"OBS_Distance", between}}));
    QCOMPARE(moved.count(), 1);
    // The arguments of rowsAboutToBeMoved are source parent, first row, last row, destination
    // parent and destination row. Qt counts the destination before the moved row is taken out, so
    // a move down to position 5 is announced as 6.
    QCOMPARE(moved.first().at(1).toInt(), 2);
    QCOMPARE(moved.first().at(2).toInt(), 2);
    QCOMPARE(moved.first().at(4).toInt(), 6);
    QCOMPARE(observations->ids().at(5), before.at(2));
    // And back from row 5 to position 2: "before row 2".
    const double back = (i1->findChildObjectById(ObjectTypePipeObservation, before.at(1))
                                 ->readValue("OBS_Distance")
                                 .toDouble()
                         + i1->findChildObjectById(ObjectTypePipeObservation, before.at(3))
                                   ->readValue("OBS_Distance")
                                   .toDouble())
                        / 2;
    // With the distances above this is (2 + 4) / 2 = 3, between rows 1 and 3. For a move up, the
    // destination row and the final position are the same, hence 2 and not 3. It also puts the
    // order back for the next test.
    QVERIFY(TestSupport::writeThrough(third, {{"OBS_Distance", back}}));
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(1).toInt(), 5);
    QCOMPARE(moved.at(1).at(4).toInt(), 2);
    QCOMPARE(observations->ids(), before);
}

// Drives the mapper directly, without a Qt model in between, to see what it does when its receiver
// declines a move. The receiver is declared before the mapper that refers to it, so it is
// destroyed after it.
void TestObjectListModel::refusedMoveChangesNothing()
{
    using Tavrin::DatabaseModels::CFlatObjectListMapper;
    const CDomainObjectPointer i1 = inspection("s1", "i1");
    RefusingReceiver receiver;
    CFlatObjectListMapper mapper(*m_notifications, receiver);
    mapper.setDisplayOptions(CFlatObjectListMapper::DisplayOptionShowPipeObservations);
    mapper.setDomainObject(i1);
    while (mapper.canFetchMore())
        mapper.fetchMore();
    // A copy taken before the change, so that the mapper's entries can be compared with it
    // afterwards.
    const auto entries = mapper.objectEntries();
    QVERIFY(entries.size() >= 4);
    // Drops the resets and insertions reported during set-up; what follows then stems from the
    // write alone.
    receiver.calls.clear();
    // The first observation goes between the third and the fourth.
    const double between = (entries.at(2)->readValue("OBS_Distance").toDouble()
                            + entries.at(3)->readValue("OBS_Distance").toDouble())
                           / 2;
    const double before = entries.at(0)->readValue("OBS_Distance").toDouble();
    QVERIFY(TestSupport::writeThrough(entries.at(0), {{"OBS_Distance", between}}));
    // Taking entry 0 out shifts the others up, so the place between the former third and fourth
    // entries is position 2.
    QVERIFY(receiver.calls.contains("begin move 0 2"));
    QVERIFY(!receiver.calls.contains("end move"));
    // The database now holds the new distance, but the mapper keeps its old order. If it moved the
    // entry all the same, its positions would no longer agree with those of the receiver.
    QCOMPARE(mapper.objectEntries(), entries);
    // Puts the stored distance back, so the shared project keeps its order for later tests.
    QVERIFY(TestSupport::writeThrough(entries.at(0), {{"OBS_Distance", before}}));
}

void TestObjectListModel::singularInspectionsComeInPairs()
{
    using M = CObjectListModel;
    const Options options = M::DisplayOptionShowSections | M::DisplayOptionShowSectionInspections;
    auto list = std::make_unique<IdListModel>(*m_notifications);
    // Set before the options and the root, so it already holds when the first page is read.
    list->setSingularPipeInspectionsVisible(false);
    list->setDisplayOptions(options);
    list->setDomainObject(m_project);
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchMore(QModelIndex());
    const CDomainObjectPointer lone = section("x001");
    QVERIFY(TestSupport::createThrough(ObjectTypePipeInspection, lone, {{"INS_Type", "SEC"}}));
    const int at = list->ids().indexOf("x001");
    // x001 had no inspection before. Its first one exists in the database but gets no row, so x002
    // still follows directly.
    QCOMPARE(list->ids().at(at + 1), QStringLiteral("x002")); // a single inspection is hidden

    QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
    const CDomainObjectPointer second =
            TestSupport::createThrough(ObjectTypePipeInspection, lone, {{"INS_Type", "SEC"}});
    QVERIFY(second);
    // The second inspection brings the hidden first one with it, and both rows must come in a
    // single bracket. In a full run s2 is gone and the list starts s1, i1, i2, x001, so "at" is 3
    // and the range is {4, 5}.
    QCOMPARE(insertRanges(inserted), (QList<QList<int>>{{at + 1, at + 2}}));
    // The new inspections get their ids when they are created, so the expected order is taken from
    // the section object.
    const auto pipe = lone.staticCast<CGenericPipeObject>();
    QCOMPARE(list->ids().mid(at, 3),
             (QStringList{"x001", pipe->inspection(0)->id(), pipe->inspection(1)->id()}));
}

void TestObjectListModel::metaObjectList()
{
    IdMetaListModel list(*m_notifications);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setDisplayOptions(CObjectListModel::DisplayOptionShowOperators);
    // Connected after the options were set, so it counts just the resets caused by the project.
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.setProjectObject(CQmlDomainObject(m_project));
    list.setProjectObject(CQmlDomainObject(m_project));
    // Setting the same project a second time resets the list again, as setDomainObject does in
    // optionsAndRoot.
    QCOMPARE(reset.count(), 2);
    QCOMPARE(list.projectObject().object(), CDomainObjectPointer(m_project));
    while (list.canFetchMore(QModelIndex()))
        list.fetchMore(QModelIndex());
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.data(list.index(1), Qt::DisplayRole), QVariant("op2"));
    // projectObject() gives back the project that was set, while the list's root is the meta
    // database object, where the operators are found.
    QCOMPARE(list.domainObject()->objectType(), ObjectTypeMetaDatabase);

    list.setProjectObject(CQmlDomainObject());
    QCOMPARE(list.rowCount(), 0);
    QVERIFY(!list.canFetchMore(QModelIndex()));
    // The rows are already gone after the null object above, so the root is checked here: an
    // object that is not a project must leave it null.
    list.setProjectObject(CQmlDomainObject(section("s1"))); // no project: empty too
    QVERIFY(!list.domainObject());
}

void TestObjectListModel::participantFilters_data()
{
    using M = CObjectListModel;
    QTest::addColumn<Options>("options");
    QTest::addColumn<QStringList>("ids");
    // The list is not empty, so a page is offered; the filter lets nobody through.
    QTest::newRow("clients, and there are none")
            << Options(M::DisplayOptionShowClients) << QStringList();
    QTest::newRow("contractors") << Options(M::DisplayOptionShowContractors)
                                 << QStringList{"pa-con"};
    QTest::newRow("contractors and managers")
            << Options(M::DisplayOptionShowContractors | M::DisplayOptionShowManagers)
            << QStringList{"pa-con", "pa-man"};
    // All three together take the list whole, other types included.
    QTest::newRow("all participants") << Options(M::DisplayOptionShowAllParticipants)
                                      << QStringList{"pa-con", "pa-man", "pa-ukn"};
}

// The tester is attached while the list is still without a project, so it has nothing to fetch,
// and the test takes the page itself.
void TestObjectListModel::participantFilters()
{
    QFETCH(Options, options);
    QFETCH(QStringList, ids);
    IdMetaListModel list(*m_notifications);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setDisplayOptions(options);
    list.setProjectObject(CQmlDomainObject(m_project));
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QVERIFY(list.canFetchMore(QModelIndex()));
    list.fetchMore(QModelIndex());
    QStringList listed;
    for (int row = 0; row < list.rowCount(); ++row)
        listed.append(list.data(list.index(row), Qt::DisplayRole).toString());
    // The order of the participants is not under test; after sorting, the ids in the data table
    // must be in alphabetical order.
    listed.sort();
    QCOMPARE(listed, ids);
    // When the filter lets nobody through, there must be no signal at all: Qt's beginInsertRows
    // does not allow an empty range.
    QCOMPARE(inserted.count(), ids.isEmpty() ? 0 : 1);
}

// A first page over a long list reads only the list's head; the paged list, changed while only
// the head was read, ends equal to a list read whole.
void TestObjectListModel::firstPageReadsOnlyTheListHead()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "H", QLatin1String(headRows), QString(),
                                              fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // Asks the project's private object whether it holds the given list. This works as a probe
    // only because the question itself does not load the list; otherwise the negative checks below
    // would fail.
    const auto listRead = [&](ObjectListType listType) {
        return bool(CDomainObjectPrivate::privateObjectFromDomainObject(project.data())
                            ->objectList(listType));
    };

    auto paged = model(CObjectListModel::DisplayOptionShowNodes, project);
    QSignalSpy inserted(paged.get(), &QAbstractItemModel::rowsInserted);
    paged->fetchMore(QModelIndex());
    QVERIFY(!listRead(ObjectListTypeNodes));
    QVERIFY(paged->canFetchMore(QModelIndex()));
    // Asked again because canFetchMore() ran in between: finding out whether there is more must
    // not read the whole list either.
    QVERIFY(!listRead(ObjectListTypeNodes));
    QCOMPARE(insertRanges(inserted), (QList<QList<int>>{{0, 199}}));
    // Node inspections are listed below their node and count towards the page. With ni1 and ni2
    // the 200 rows are 4 + 196, so the page ends at n198, not n200.
    QStringList expected{"n001", "n002", "ni1", "ni2"};
    for (int i = 3; i <= 198; ++i)
        expected.append(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')));
    QCOMPARE(paged->ids(), expected);

    // Changes while only the head is read: a node of the page goes, a new one comes first.
    QSignalSpy removed(paged.get(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(TestSupport::deleteThrough(project->findChildObjectById(ObjectTypeNode, "n003")));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!paged->ids().contains("n003"));
    // Sort orders are ten times the number, so 55 puts n500 between n005 (50) and n006 (60), from
    // far behind the page to a place inside it.
    QVERIFY(TestSupport::writeThrough(project->findChildObjectById(ObjectTypeNode, "n500"),
                                      {{"OBJ_SortOrder", 55}}));
    const CDomainObjectPointer first =
            TestSupport::createThrough(ObjectTypeNode, project, {{"OBJ_Key", "N000"}});
    QVERIFY(first);
    auto whole = model(CObjectListModel::DisplayOptionShowNodes, project);
    whole->fetchAll();
    paged->fetchAll();
    QCOMPARE(paged->ids(), whole->ids());
    // 600 nodes, less n003, plus the new one, and the two inspections of n002. Since n500 moved
    // into the page, a later page that went on by position alone could repeat or skip a node.
    QCOMPARE(paged->rowCount(), 602);

    // In a list read by its head, an observation of the page goes and one from far behind moves
    // into the page.
    const CDomainObjectPointer inspection =
            project->findChildObjectById(ObjectTypeSection, "s001")
                    ->findChildObjectById(ObjectTypePipeInspection, "hi");
    QVERIFY(inspection);
    auto observations = model(CObjectListModel::DisplayOptionShowPipeObservations, inspection);
    observations->fetchMore(QModelIndex());
    QCOMPARE(observations->rowCount(), 200);
    // The same probe as listRead, but for the observations of the inspection.
    const auto observationsRead = [&] {
        return bool(CDomainObjectPrivate::privateObjectFromDomainObject(inspection.data())
                            ->objectList(ObjectListTypePipeObservations));
    };
    QVERIFY(!observationsRead());
    QVERIFY(TestSupport::deleteThrough(
            inspection->findChildObjectById(ObjectTypePipeObservation, "o010")));
    QVERIFY(!observations->ids().contains("o010"));
    QVERIFY(TestSupport::writeThrough(
            inspection->findChildObjectById(ObjectTypePipeObservation, "o250"),
            {{"OBS_Distance", 2.5}}));
    // o250 now lies at 2.5 m, between o002 at 2 m and o003 at 3 m.
    QCOMPARE(observations->ids().mid(0, 4), (QStringList{"o001", "o002", "o250", "o003"}));
    // One row left and one came in from behind, so 200 - 1 + 1 gives 200 again.
    QCOMPARE(observations->rowCount(), 200);
    auto wholeObservations = model(CObjectListModel::DisplayOptionShowPipeObservations, inspection);
    wholeObservations->fetchAll();
    observations->fetchAll();
    QCOMPARE(observations->ids(), wholeObservations->ids());

    // Repeating sort orders: the list is read whole for its first page.
    auto sections = model(CObjectListModel::DisplayOptionShowSections, project);
    sections->fetchMore(QModelIndex());
    // i / 2 is an integer division in SQL, so the sort orders run 0, 1, 1, 2, 2 and so on. s200
    // and s201 both have 100, right where the first page ends, and a cut between equal values
    // gives no fixed order to continue from.
    QVERIFY(listRead(ObjectListTypeSections));
    QCOMPARE(sections->rowCount(), 200);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestObjectListModel)
#include "tst_objectlistmodel.moc"
