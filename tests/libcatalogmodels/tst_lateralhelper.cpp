/*
 * Runs the lateral helper on a fixture project loaded once from disk and checks the results mainly
 * by reading the project's database file with SQL. Creating or updating a lateral goes on after
 * the call returns, so the tests wait for lateralReady or lateralFailed, and they poll the
 * database for end nodes, where lateralReady stays silent. The project is shared and rows written
 * by one test stay for the next. Later tests therefore either count relative to what they find or
 * depend on an earlier result, as renamingQuestions does on a name set by endNodes.
 */
#include "../libprojectdb/projectfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalogmodels/lateralsectionconnectionhelper.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// s1 "S1" with connection nodes 01 and 07; s9 with 99; sections whose keys hold a quote, "%" and
// "_" beside nodes that an unescaped pattern would count; a lateral l1; sections for end nodes.
const char lateralProjectRows[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES ('j1','Job','TVI',1);"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-H','NOD','N1',1),('n2','prj-H','NOD','N2',2),('n3','prj-H','NOD','N3',3),"
        "('c1','prj-H','CON','S1-AP01',4),('c7','prj-H','CON','S1-AP07',5),"
        "('c99','prj-H','CON','S9-AP99',6),('cq','prj-H','CON','O''B-AP03',7),"
        "('cp','prj-H','CON','95-AP40',8),('cu','prj-H','CON','12-AP30',9),"
        "('cs','prj-H','CON','S1X-AP50',10);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
        "OBJ_ToNode_REF, OBJ_SortOrder) VALUES ('s1','prj-H','SEC','S1','n1','n2',1),"
        "('sa','prj-H','SEC','SA',NULL,NULL,2),('sb','prj-H','SEC','SB',NULL,NULL,3),"
        "('sc','prj-H','SEC','SC','n1','n3',4),"
        "('l1','prj-H','LAT','L1',NULL,NULL,5);"
        "UPDATE SECTION SET OBJ_ClockPos = 1, OBJ_Distance = 2, OBJ_Size1 = 100, OBJ_Size2 = 50 "
        "WHERE OBJ_PK = 'l1';"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_SortOrder) VALUES ('i1','s1','SEC','I1',1,1),('ia','sa','SEC','IA',1,1),"
        "('ib','sb','SEC','IB',2,1),('ic','sc','SEC','IC',1,1);";

// Values left out of the hash are absent from the change set, not null in it.
// updateExistingLateral depends on that difference.
CDomainObjectChangeSet observation(const QHash<QString, QVariant> &values)
{
    CDomainObjectChangeSet changes;
    changes.writeValues(ObjectTypePipeObservation, values);
    return changes;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here.
// lateralChain adds node S1-AP08, so connectionNodeNames would get S1-AP09 for S1 if it ran
// afterwards, and renamingQuestions needs section sb to be called "N2" already, which endNodes
// does.
class TestLateralHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void connectionNodeNames_data();
    void connectionNodeNames();
    void failedCountGivesNoName();
    void noProjectNoLateral();
    void lateralChain();
    void connectionNodeOfAnotherLoadedProject();
    void failedStepStopsTheChain();
    void updateExistingLateral();
    void endNodes();
    void renamingQuestions();

private:
    // Queries the database file rather than the loaded objects, so a value found here has really
    // been written. Columns of a row come back joined by "|", which is the form of the expected
    // strings.
    QString sql(const QString &statement) const
    {
        return runSqlite3(m_fixture.database, statement);
    }
    QSharedPointer<CPipeInspectionObject> inspection(const QString &sectionId,
                                                     const QString &id) const;

    // Declared first and so destroyed last: the folder, which also takes the second project H2,
    // outlives the project and job pointers below.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    QSharedPointer<CJobObject> m_job;
};

void TestLateralHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "H", QLatin1String(lateralProjectRows),
                                              QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    // The row set holds one job; the check comes before job(0) is taken.
    QCOMPARE(m_project->jobCount(), 1);
    m_job = m_project->job(0);
}

void TestLateralHelper::cleanupTestCase()
{
    // The test gives up its own job reference and the active project before the project is
    // unloaded. The library is finalized last, mirroring initTestCase, where it is initialized
    // before anything is loaded.
    m_job.reset();
    Tavrin::AppState::instance()->setActiveProject({});
    // Still null if initTestCase failed before the project was loaded.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

QSharedPointer<CPipeInspectionObject> TestLateralHelper::inspection(const QString &sectionId,
                                                                    const QString &id) const
{
    // Both ids must be from the fixture rows, since the section is used without a null check. The
    // static cast relies on the object type asked for in the lookup.
    const CDomainObjectPointer section =
            m_project->findChildObjectById(ObjectTypeSection, sectionId);
    return section->findChildObjectById(ObjectTypePipeInspection, id)
            .staticCast<CPipeInspectionObject>();
}

// Each name is the section key, "-AP" and the highest number in use plus one, padded to two
// digits.
void TestLateralHelper::connectionNodeNames_data()
{
    QTest::addColumn<QString>("sectionKey");
    QTest::addColumn<QString>("name");
    QTest::newRow("first on a section") << "S2"
                                        << "S2-AP01";
    // The highest number decides, not the first free one: 7 + 1 = 8, although 02 to 06 are unused.
    // S1X-AP50 belongs to another key; counting it would give 51.
    QTest::newRow("after 01 and 07, no gap reused") << "S1"
                                                    << "S1-AP08";
    // Two digits are a minimum width, not a limit: 99 + 1 is written with three.
    QTest::newRow("after 99") << "S9"
                              << "S9-AP100";
    // The doubled quote in the fixture SQL is stored as O'B-AP03, so the next number is 3 + 1 = 4.
    // The quote in the key must not end a string literal in the query.
    QTest::newRow("quote in the key") << "O'B"
                                      << "O'B-AP04";
    // Unescaped, "9%-AP%" would match "95-AP40" and "1_-AP%" "12-AP30", giving 96 and 13.
    QTest::newRow("percent in the key") << "9%"
                                        << "9%-AP01";
    QTest::newRow("underscore in the key") << "1_"
                                           << "1_-AP01";
    // The C++ literal is S1 followed by one backslash. If the backslash acted as the pattern's
    // escape character, the key would match the nodes of S1 and give 08.
    QTest::newRow("backslash in the key") << "S1\\"
                                          << "S1\\-AP01";
}

void TestLateralHelper::connectionNodeNames()
{
    QFETCH(QString, sectionKey);
    QFETCH(QString, name);
    LateralSectionConnectionHelper helper;
    // Asking for a name reserves nothing: lateralChain still gets S1-AP08 after the S1 row has
    // asked for it here.
    QCOMPARE(helper.getNameForDownstreamNode(sectionKey, m_project), name);
}

void TestLateralHelper::failedCountGivesNoName()
{
    // Without the node table the count fails: no name, rather than the first number.
    sql("ALTER TABLE NODE RENAME TO NODE_AWAY;");
    LateralSectionConnectionHelper helper;
    const QString name = helper.getNameForDownstreamNode("S2", m_project);
    // The table gets its name back before anything is compared, because a failing QCOMPARE returns
    // at once and would leave the following tests without NODE.
    sql("ALTER TABLE NODE_AWAY RENAME TO NODE;");
    QCOMPARE(name, QString());
    // The same helper answers again once the table is back, so the failure is not remembered and
    // the empty name came from the failed count.
    QCOMPARE(helper.getNameForDownstreamNode("S2", m_project), QStringLiteral("S2-AP01"));
}

void TestLateralHelper::noProjectNoLateral()
{
    // Without a project no lateral is made: the observation keeps no reference to one.
    LateralSectionConnectionHelper helper;
    const CDomainObjectChangeSet changes = observation({{"OBS_LateralSection_REF", "lat-none"},
                                                        {"OBS_ConnectedNode_REF", "node-none"},
                                                        {"OBS_Distance", 4.5}});
    // The helper edits target, while the observation's values are read from the separate,
    // unchanged set.
    CDomainObjectChangeSet target = changes;
    // The empty sixth argument is the missing project. The refusal is the return value itself, so
    // there is no signal to wait for.
    QVERIFY(!helper.addLateralSectionLink(target,
                                          *CDomainObjectChangeSetPrivate::fromChangeSet(changes),
                                          "LAT-NONE", "s1", "S1", {}, m_job, {}));
    // The cast only adds const, so that fromChangeSet is given a const set, as it is for the
    // source values above.
    const CDomainObjectChangeSetPrivate &stored = *CDomainObjectChangeSetPrivate::fromChangeSet(
            const_cast<const CDomainObjectChangeSet &>(target));
    QVERIFY(!stored.containsValue(ObjectTypePipeObservation,
                                  QStringLiteral("OBS_LateralSection_REF")));
    QVERIFY(!stored.containsValue(ObjectTypePipeObservation,
                                  QStringLiteral("OBS_ConnectedNode_REF")));
    // Only the two references are taken out; the other observation values stay as entered.
    QCOMPARE(stored.readValue(ObjectTypePipeObservation, QStringLiteral("OBS_Distance")),
             QVariant(4.5));
    // No new node or lateral is left attached to the observation to be saved with it.
    QVERIFY(stored.relatedObjectChanges().isEmpty());
}

// One request gives four new objects: a start node named like the lateral, a connection node on
// S1, the lateral between them and one inspection of it. The observation supplies the ids of the
// lateral and the start node.
void TestLateralHelper::lateralChain()
{
    LateralSectionConnectionHelper helper;
    QSignalSpy ready(&helper, &LateralSectionConnectionHelper::lateralReady);
    QSignalSpy failed(&helper, &LateralSectionConnectionHelper::lateralFailed);
    CDomainObjectChangeSet changes = observation({{"OBS_LateralSection_REF", "lat-new"},
                                                  {"OBS_ConnectedNode_REF", "node-start"},
                                                  {"OBS_ClockPos1", 3},
                                                  {"OBS_Distance", 12.5},
                                                  {"OBS_Q1_Value", 150},
                                                  {"OBS_Q2_Value", 200}});
    // The empty last argument means that no source inspection is given, so the values checked
    // below come from the observation alone.
    helper.createLateralSectionLink(changes, "LAT-1", "s1", "S1", m_project, m_job, {});
    // The call returns with the chain still under way, which is why both spies are set up before
    // it.
    QVERIFY(helper.isChainRunning());
    QVERIFY(ready.wait(20000));
    QTest::qWait(50); // nothing more may follow
    QCOMPARE(ready.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!helper.isChainRunning());

    QCOMPARE(sql("SELECT OBJ_Key, OBJ_Type FROM NODE WHERE OBJ_PK = 'node-start';"),
             QStringLiteral("LAT-1|NOD"));
    // The observation holds no id for the connection node, so it is found by its expected key: S1
    // has 01 and 07, which makes it 08.
    const QString connection =
            sql("SELECT OBJ_PK || '|' || OBJ_Type FROM NODE WHERE OBJ_Key = 'S1-AP08';");
    QVERIFY(connection.endsWith("|CON"));
    const QString connectionId = connection.section('|', 0, 0);
    // 32 hexadecimal digits and 4 hyphens; with braces it would be 38.
    QVERIFY(connectionId.size() == 36); // a new GUID
    // The lateral runs from its own start node to the connection node on S1. Clock position,
    // distance and the two Q values arrive as OBJ_ClockPos, OBJ_Distance, OBJ_Size1 and OBJ_Size2.
    QCOMPARE(sql("SELECT OBJ_Key, OBJ_Type, OBJ_ClockPos, OBJ_Distance, OBJ_Section_REF, "
                 "OBJ_Size1, OBJ_Size2, OBJ_FromNode_REF, OBJ_ToNode_REF FROM SECTION "
                 "WHERE OBJ_PK = 'lat-new';"),
             "LAT-1|LAT|3|12.5|s1|150|200|node-start|" + connectionId);
    // The count of 1 makes min() the direction of that single inspection, which is 2.
    QCOMPARE(sql("SELECT count(*), min(INS_InspectionDir) FROM SECINSP WHERE INS_Section_FK = "
                 "'lat-new';"),
             QStringLiteral("1|2"));
}

// A copy of the project whose S1 has only connection node 01 is loaded second, and the
// process-wide data role names the first, whose S1 has 07: the copy's lateral gets the copy's
// next number.
void TestLateralHelper::connectionNodeOfAnotherLoadedProject()
{
    TestSupport::FixtureProject copy;
    // The quotes in the replaced text limit it to the whole project id. All other ids, such as s1
    // and j1, are equal in both files, so a query sent to the wrong one would still find rows.
    // With c7 deleted the copy's next number is 02; the first project, which has had 08 since
    // lateralChain, would give 09.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), "H2",
            QString::fromLatin1(lateralProjectRows).replace("'prj-H'", "'prj-H2'")
                    + "DELETE FROM NODE WHERE OBJ_PK = 'c7';",
            QString(), copy));
    QSharedPointer<CProjectObject> other = TestSupport::loadFixtureProject(copy.folder);
    QVERIFY(other);
    // Named from a thread of its own: this one may hold a connection to the role's file.
    const QString first = m_fixture.database;
    QThread *thread = QThread::create([first] { ConnectionManager::instance()->setDbName(first); });
    thread->start();
    thread->wait();
    delete thread;
    QCOMPARE(ConnectionManager::instance()->dbName(), first);
    {
        // The inner block destroys the spy and the helper before the copy is unloaded below.
        LateralSectionConnectionHelper helper;
        QSignalSpy ready(&helper, &LateralSectionConnectionHelper::lateralReady);
        CDomainObjectChangeSet changes = observation(
                {{"OBS_LateralSection_REF", "lat-copy"}, {"OBS_ConnectedNode_REF", "node-copy"}});
        helper.createLateralSectionLink(changes, "LAT-C", "s1", "S1", other, other->job(0), {});
        QVERIFY(ready.wait(20000));
    }
    bool ok = false;
    QCOMPARE(runSqlite3(copy.database,
                        "SELECT n.OBJ_Key FROM SECTION s JOIN NODE n ON n.OBJ_PK = "
                        "s.OBJ_ToNode_REF WHERE s.OBJ_PK = 'lat-copy';",
                        &ok)
                     .trimmed(),
             QStringLiteral("S1-AP02"));
    QVERIFY(ok);
    // The first project must not have received the lateral, even though the data role names its
    // file.
    QCOMPARE(sql("SELECT count(*) FROM SECTION WHERE OBJ_PK = 'lat-copy';"), QStringLiteral("0"));
    QVERIFY(TestSupport::unloadFixtureProject(other));
}

void TestLateralHelper::failedStepStopsTheChain()
{
    LateralSectionConnectionHelper helper;
    // One list for both signals, because the order between them is checked and two separate spies
    // would not show it.
    QList<QString> heard;
    connect(&helper, &LateralSectionConnectionHelper::lateralReady, this,
            [&] { heard.append("ready"); });
    connect(&helper, &LateralSectionConnectionHelper::lateralFailed, this,
            [&] { heard.append("failed"); });
    const QString nodes = sql("SELECT count(*) FROM NODE;");
    LogCapture log;
    // The start node's primary key is taken by n1: its creation fails, nothing further is made.
    CDomainObjectChangeSet broken =
            observation({{"OBS_LateralSection_REF", "lat-bad"}, {"OBS_ConnectedNode_REF", "n1"}});
    helper.createLateralSectionLink(broken, "LAT-BAD", "s1", "S1", m_project, m_job, {});
    // A second request while the first runs waits for it; it is not lost or merged.
    CDomainObjectChangeSet good = observation({{"OBS_LateralSection_REF", "lat-after"}});
    // This observation names no start node id, yet a start node is still created, as the node
    // count below shows.
    helper.createLateralSectionLink(good, "LAT-AFTER", "s1", "S1", m_project, m_job, {});
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 20000);
    // "failed" belongs to the first request and "ready" to the second: the requests finish in the
    // order they were made, and a failure does not hold up the next one.
    QCOMPARE(heard, (QList<QString>{"failed", "ready"}));
    QCOMPARE(sql("SELECT count(*) FROM SECTION WHERE OBJ_PK = 'lat-bad' OR OBJ_Key = 'LAT-BAD';"),
             QStringLiteral("0"));
    QCOMPARE(sql("SELECT count(*) FROM NODE WHERE OBJ_Key = 'LAT-BAD';"), QStringLiteral("0"));
    // Only the second chain's two nodes were added.
    QCOMPARE(sql("SELECT count(*) FROM NODE;").toInt(), nodes.toInt() + 2);
    QCOMPARE(sql("SELECT count(*) FROM SECINSP WHERE INS_Section_FK = 'lat-after';"),
             QStringLiteral("1"));
    // One message for the one failed chain, naming the step at which it stopped.
    QCOMPARE(log.linesContaining("creating a lateral stopped").size(), 1);
    QVERIFY(log.linesContaining("creating a lateral stopped").first().contains("start node"));
}

void TestLateralHelper::updateExistingLateral()
{
    LateralSectionConnectionHelper helper;
    QSignalSpy ready(&helper, &LateralSectionConnectionHelper::lateralReady);
    QSignalSpy failed(&helper, &LateralSectionConnectionHelper::lateralFailed);
    const QString sections = sql("SELECT count(*) FROM SECTION;");
    // No key: the lateral the observation names is updated, null where the observation has none.
    CDomainObjectChangeSet changes = observation(
            {{"OBS_LateralSection_REF", "l1"}, {"OBS_ClockPos1", 5}, {"OBS_Q1_Value", 300}});
    // The null key selects updating instead of creating. l1 starts with clock position 1, distance
    // 2 and sizes 100 and 50. The observation has no distance, so that becomes null, but size 2
    // keeps its 50 although there is no OBS_Q2_Value either.
    helper.createLateralSectionLink(changes, QString(), "s1", "S1", m_project, m_job, {});
    QVERIFY(ready.wait(20000));
    QCOMPARE(sql("SELECT OBJ_ClockPos, ifnull(OBJ_Distance, 'null'), OBJ_Section_REF, OBJ_Size1, "
                 "OBJ_Size2 FROM SECTION WHERE OBJ_PK = 'l1';"),
             QStringLiteral("5|null|s1|300|50"));
    QCOMPARE(sql("SELECT count(*) FROM SECTION;"), sections);

    // Only the values the observation holds.
    const CDomainObjectChangeSet distance = observation({{"OBS_Distance", 7}});
    // Called directly, the update leaves missing values alone: clock position 5 and size 300
    // survive from the step before, while the distance becomes 7 and the section reference moves
    // from s1 to sc.
    helper.updateLateralSectionData("sc", "l1", m_project,
                                    *CDomainObjectChangeSetPrivate::fromChangeSet(distance), true);
    QVERIFY(ready.wait(20000));
    QCOMPARE(sql("SELECT OBJ_ClockPos, OBJ_Distance, OBJ_Section_REF, OBJ_Size1 FROM SECTION "
                 "WHERE OBJ_PK = 'l1';"),
             QStringLiteral("5|7|sc|300"));

    LogCapture log;
    helper.updateLateralSectionData("s1", "nope", m_project,
                                    *CDomainObjectChangeSetPrivate::fromChangeSet(distance), true);
    // Checked without waiting, as an unknown lateral is reported before the call returns. The two
    // ready signals are those of the updates above.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(ready.count(), 2);
}

// Covers three outcomes of createEndNode: create and link, link an existing node, or rename the
// linked one. The direction of the inspection picks the end of the section, 1 for the to-node and
// 2 for the from-node.
void TestLateralHelper::endNodes()
{
    LateralSectionConnectionHelper helper;
    QSignalSpy ready(&helper, &LateralSectionConnectionHelper::lateralReady);
    const int nodes = sql("SELECT count(*) FROM NODE;").toInt();

    // No end node and no node of that name: a new node, linked as the to-node (direction 1).
    const auto ia = inspection("sa", "ia");
    QVERIFY(!helper.nodeLinked(ia));
    helper.createEndNode(m_project, "NEWEND", ia, false);
    // lateralReady is not emitted for this work, so the database is polled until the link appears
    // or 20 seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(sql("SELECT n.OBJ_Key || '|' || n.OBJ_Type FROM SECTION s JOIN NODE "
                                  "n ON n.OBJ_PK = s.OBJ_ToNode_REF WHERE s.OBJ_PK = 'sa';"),
                              QStringLiteral("NEWEND|NOD"), 20000);
    // With false as the last argument the section keeps its own key; the next step passes true and
    // the section is renamed.
    QCOMPARE(sql("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = 'sa';"), QStringLiteral("SA"));

    // A node of that name exists: it is linked as the from-node (direction 2), nothing created;
    // the structure takes the name.
    helper.createEndNode(m_project, "N2", inspection("sb", "ib"), true);
    QTRY_COMPARE_WITH_TIMEOUT(
            sql("SELECT OBJ_FromNode_REF || '|' || OBJ_Key FROM SECTION WHERE OBJ_PK = 'sb';"),
            QStringLiteral("n2|N2"), 20000);

    // An end node and no node of that name: the end node is renamed.
    const auto ic = inspection("sc", "ic");
    // Inspection ic has direction 1 and sc runs from n1 to n3, so the end node is n3.
    QVERIFY(helper.nodeLinked(ic));
    helper.createEndNode(m_project, "N3X", ic, false);
    QTRY_COMPARE_WITH_TIMEOUT(sql("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n3';"),
                              QStringLiteral("N3X"), 20000);
    // Only the first of the three steps added a node; linking and renaming add none.
    QCOMPARE(sql("SELECT count(*) FROM NODE;").toInt(), nodes + 1);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(helper.getNodeId("N2", m_project), QStringLiteral("n2"));
    QVERIFY(helper.nodeExists("N1", m_project));
    QVERIFY(!helper.nodeExists("nope", m_project));
    // Laterals and sections share the SECTION table, so one lookup by id serves both and the
    // object type tells them apart.
    QCOMPARE(helper.findSectionOrLateral("l1", m_project)->objectType(), ObjectTypeLateral);
    QCOMPARE(helper.findSectionOrLateral("s1", m_project)->objectType(), ObjectTypeSection);
    QVERIFY(!helper.findSectionOrLateral("nope", m_project));
}

void TestLateralHelper::renamingQuestions()
{
    LateralSectionConnectionHelper helper;
    const auto downstream = inspection("s1", "i1");
    const auto upstream = inspection("sb", "ib"); // its section is called "N2" by now
    // i1 has direction 1 and ib direction 2; of these two, only the second lets the structure take
    // a name.
    QVERIFY(!helper.isSettingStructureNameAvailable(downstream));
    QVERIFY(helper.isSettingStructureNameAvailable(upstream));
    // A decision is needed when the name may be set and differs from the present one. Here the
    // first call fails on the direction, the third on the equal name "N2" and the last on the null
    // inspection.
    QVERIFY(!helper.sectionRenamingDecisionIsNeeded(downstream, "Other"));
    QVERIFY(helper.sectionRenamingDecisionIsNeeded(upstream, "Other"));
    QVERIFY(!helper.sectionRenamingDecisionIsNeeded(upstream, "N2"));
    QVERIFY(!helper.sectionRenamingDecisionIsNeeded({}, "Other"));

    // An empty name or a refusal changes nothing.
    const CDomainObjectPointer section = m_project->findChildObjectById(ObjectTypeSection, "s1");
    // Each call breaks one condition only: the first has consent but no name, the second a name
    // but no consent.
    helper.setStructureName(QString(), section, true);
    helper.setStructureName("Renamed", section, false);
    QVERIFY(!section->isModified());
    QCOMPARE(section->readValue("OBJ_Key"), QVariant("S1"));
}

// The waits need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLateralHelper)
#include "tst_lateralhelper.moc"
