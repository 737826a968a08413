/*
 * Checks what a reader announces of a project's rows, in which order, and what it passes on when
 * the database reports changes. A recorder connected before the read starts turns the signals into
 * text lines, so order, repetition and silence can all be compared as string lists. Small projects
 * are loaded whole and announced inside init(), while grid networks stay on disk and are announced
 * over later turns of the event loop, which the tests keep running by waiting. Changes come either
 * from real writes through the access manager, which arrive later, or from notifications handed
 * straight to the receiver. The active project and the locale are shared by the whole run, so
 * tests reset them before they end.
 */
#include "scene3dfixture.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/data/domainreader.h"
#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/geo/gdalgeoprojector.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/core/cobjectdeletednotification.h"
#include "libprojectdb/core/cobjectunloadednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/cobjectvalueschangednotification.h"
#include "libprojectdb/core/ctransactioncompletednotification.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sqlite3tool.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libsharedbase/tasks/async.h"
#include "testsupport/gridnetwork.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

// Tests that need a project create it under a name of its own in m_dir, so that no test finds the
// rows of another. The data-driven test adds the tag of its row to the name for the same reason.
class TestDomainReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void announcesAProjectInLoadOrder();
    void readOfALargeProjectKeepsTurnsShort();
    void pressHoldsTheAnnouncementsBack();
    void projectGoneMidReadLeavesOnlyTheNewOne_data();
    void projectGoneMidReadLeavesOnlyTheNewOne();
    void announcedObjectsHoldTheirRowsAndPendingChanges();
    void followsANodeReferenceChange();
    void tellsANodesShapeApart();
    void createdInspections();
    void closingEmptiesTheSceneOnce();
    void nonThreeDProjectGivesSilence();
    void initConnectionsTwice();
    void receiverSignals();
    void systemControlProxy();
    void adapters();

private:
    QSharedPointer<CProjectObject> load(const QString &name, const QString &type);
    // A grid network with its rows on disk only, as a project is right after opening.
    QSharedPointer<CProjectObject> loadNetwork(const QString &name, int sections);

    QTemporaryDir m_dir;
};

namespace DomainReaderTest {

// Every signal of the reader as "signal id" lines, in order.
class Recorder : public QObject
{
public:
    // Reader and recorder live in the same thread, so each line is appended while the reader is
    // still emitting and the list keeps the true order. The recorder is the context of the
    // connections, which end with it; the tests declare it after the reader, so it goes first.
    explicit Recorder(DomainReader &reader)
    {
        connect(&reader, &DomainReader::nodeInserted, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("node"), o); });
        connect(&reader, &DomainReader::sectionInspectionInserted, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("section"), o); });
        connect(&reader, &DomainReader::lateralInspectionInserted, this,
                [this](const CDomainObjectPointer &o, bool fromDB) {
                    // The flag becomes part of the line, so a comparison tells a lateral read with
                    // the project from one created later.
                    add(fromDB ? QStringLiteral("lateral db") : QStringLiteral("lateral new"), o);
                });
        connect(&reader, &DomainReader::sectionModified, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("sectionMod"), o); });
        connect(&reader, &DomainReader::inspectionModified, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("inspMod"), o); });
        connect(&reader, &DomainReader::observationModified, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("obsMod"), o); });
        connect(&reader, &DomainReader::nodeShapeChanged, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("nodeShape"), o); });
        connect(&reader, &DomainReader::nodeModified, this,
                [this](const CDomainObjectPointer &o) { add(QStringLiteral("nodeMod"), o); });
        connect(&reader, &DomainReader::allRowsRemoved, this,
                [this] { lines << QStringLiteral("allRowsRemoved"); });
        connect(&reader, &DomainReader::objectRemoved, this,
                [this](const QString &id) { lines << QStringLiteral("removed ") + id; });
    }
    // A null object is written as the word null: it makes a comparison fail with a readable line
    // instead of ending the test program.
    void add(const QString &what, const CDomainObjectPointer &object)
    {
        lines << what + QLatin1Char(' ') + (object ? object->id() : QStringLiteral("null"));
    }
    // Tests clear the list after the first read, so that it then holds nothing but the answers to
    // the step under test.
    QStringList lines;
};

QStringList sorted(QList<QString> list)
{
    std::sort(list.begin(), list.end());
    return QStringList(list);
}

} // namespace DomainReaderTest

using namespace DomainReaderTest;

void TestDomainReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestDomainReader::cleanupTestCase()
{
    // A failed check returns from its test at once, before the cleanup at its end, so a project
    // may still be active at this point.
    Scene3dFixture::activate({});
    CDatabaseLibrary::finalize();
}

// Writes the fixture rows with the given project type into a new folder, opens the project and
// reads all its objects into memory. That is why init() can announce such a project without
// waiting. On failure the result is null, which callers check before use.
QSharedPointer<CProjectObject> TestDomainReader::load(const QString &name, const QString &type)
{
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(m_dir.path(), name, Scene3dFixture::projectRows(type),
                                           QString(), fixture))
        return {};
    const QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    if (project)
        Scene3dFixture::loadAll(project);
    return project;
}

// Leaves out the loading of the objects that load() does, so the reader has to fetch the rows
// itself. There are ten nodes for each section: 600 sections come with 6000 nodes.
QSharedPointer<CProjectObject> TestDomainReader::loadNetwork(const QString &name, int sections)
{
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(m_dir.path(), name, QString(), QString(), fixture))
        return {};
    // Starts as false, so a tool that could not run counts as a failure and the caller gets a null
    // project.
    bool written = false;
    runSqlite3(fixture.database, QString(), &written,
               (QStringLiteral("BEGIN;") + TestSupport::gridNetworkRows(sections * 10, sections, 1)
                + QStringLiteral("COMMIT;"))
                       .toUtf8());
    return written ? TestSupport::loadFixtureProject(fixture.folder)
                   : QSharedPointer<CProjectObject>();
}

// The longest turn of the event loop while it runs, measured by a timer due at every turn.
class TurnMeter
{
public:
    // A timer with interval 0 fires once in each turn of the event loop, so the time between two
    // firings is the length of a turn. restart() returns that time and begins the next measurement
    // in one step. The lambda holds this, so the object must stay where it was made; the
    // connection ends with the timer it owns.
    TurnMeter()
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_turn.restart()); });
        // Started before the timer, since the first firing already calls restart(), which needs a
        // clock that is running.
        m_turn.start();
        m_timer.start(0);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_turn;
    qint64 m_longest = 0;
};

// A network whose rows are still on disk is read off the GUI thread and announced over many
// short turns, in the same order; what the database says meanwhile comes after it, once.
void TestDomainReader::readOfALargeProjectKeepsTurnsShort()
{
    QSharedPointer<CProjectObject> project = loadNetwork(QStringLiteral("Large"), 600);
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    // A node the read announces is created and a section changed while the read goes on.
    bool notified = false;
    connect(&reader, &DomainReader::nodeInserted, this, [&](const CDomainObjectPointer &node) {
        if (notified || node->id() != QLatin1String("n5"))
            return;
        // Takes the reader's own state. If the read were already over here, this would stay false
        // and the wait below would run into its limit, as the test would not have met its case.
        notified = reader.isReading();
        // The read has just announced this node, so the notification of its creation must not
        // announce it again. The section change must be kept back until the whole read has been
        // announced.
        reader.receiver().processNotification(CObjectCreatedNotification(node));
        reader.receiver().processNotification(CObjectValueChangedNotification(
                project->findChildObjectById(ObjectTypeSection, QStringLiteral("s7")),
                QStringLiteral("OBJ_Key"), QVariant(), 0));
    });
    QElapsedTimer whole;
    TurnMeter meter;
    // init() is called from the event loop, so the turn in which it runs is measured by the meter
    // too. Called directly, a long init() could escape the measurement.
    QTimer::singleShot(0, &reader, [&] {
        whole.start();
        reader.init();
    });
    // Before the timer has fired isReading() is also false, so the wait would end at once without
    // the check that the clock has been started.
    QTRY_VERIFY_WITH_TIMEOUT(whole.isValid() && !reader.isReading() && notified, 60000);
    const qint64 readMs = whole.elapsed();
    // The limit is a share of the whole read and not a fixed time, so it holds on slow and fast
    // machines alike: if the read takes 800 ms, no turn may reach 200 ms.
    QVERIFY2(meter.longestMs() * 4 < readMs,
             qPrintable(QStringLiteral("longest turn %1 ms of a read of %2 ms")
                                .arg(meter.longestMs())
                                .arg(readMs)));
    // Nodes take the places 0 to 5999 and section inspections 6000 to 6599. The one change
    // reported meanwhile comes last, at 6600.
    QCOMPARE(recorder.lines.size(), 6000 + 600 + 1);
    QCOMPARE(recorder.lines.at(0), QStringLiteral("node n0"));
    QCOMPARE(recorder.lines.at(5999), QStringLiteral("node n5999"));
    QCOMPARE(recorder.lines.at(6000), QStringLiteral("section i0"));
    QCOMPARE(recorder.lines.at(6599), QStringLiteral("section i599"));
    QCOMPARE(recorder.lines.last(), QStringLiteral("sectionMod s7"));
    QCOMPARE(recorder.lines.count(QStringLiteral("node n5")), 1);
    // The node n8 is shared by s7 and s8, so both are listed. The early notification for s7 must
    // not have entered it a second time.
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n8")), (QList<QString>{"s7", "s8"}));
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// A press of the operator's between two turns of a large read: nothing is announced for the
// pause asked for; then the read goes on in its order, whole.
void TestDomainReader::pressHoldsTheAnnouncementsBack()
{
    QSharedPointer<CProjectObject> project = loadNetwork(QStringLiteral("Pressed"), 600);
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    constexpr int kPauseMs = 200;
    QElapsedTimer sincePause;
    // Both values start at -1 for "not yet". That tells the moment before the pause from a pause
    // asked for at 0 lines, and shows a missing later announcement.
    int announcedBefore = -1;
    qint64 nextAfter = -1;
    bool asked = false;
    connect(&reader, &DomainReader::nodeInserted, this, [&](const CDomainObjectPointer &) {
        // What the scene does with each node: the read takes several turns.
        QElapsedTimer work;
        work.start();
        // Burns 20 microseconds for each node, at least 120 ms over 6000 nodes, so the
        // announcements cannot all fit into one short turn and the pause finds some left to hold
        // back.
        while (work.nsecsElapsed() < 20000) { }
        // Taken once, at the first node that arrives after the pause was asked for; later nodes
        // leave it alone.
        if (announcedBefore >= 0 && nextAfter < 0)
            nextAfter = sincePause.elapsed();
        // exchange() returns the old value and sets the new one, so the first node alone arranges
        // the pause.
        if (std::exchange(asked, true))
            return;
        // Put off to a turn of its own, as an input event would come: the pause is asked for
        // between two batches of announcements and not from inside a signal of the reader.
        QTimer::singleShot(0, &reader, [&] {
            announcedBefore = recorder.lines.size();
            reader.pauseAnnouncing(kPauseMs);
            // Started after the call, so the measured time can be a little shorter than the pause
            // but does not include anything from before it.
            sincePause.start();
        });
    });
    reader.init();
    QTRY_VERIFY_WITH_TIMEOUT(announcedBefore >= 0 && !reader.isReading(), 60000);
    // The pause has to fall among the nodes, with some announced before and some after it;
    // otherwise the checks that follow would show nothing.
    QVERIFY2(announcedBefore > 0 && announcedBefore < 6000,
             qPrintable(QString::number(announcedBefore)));
    // A timer of that length may fire a twentieth early.
    QVERIFY2(nextAfter >= kPauseMs * 9 / 10, qPrintable(QStringLiteral("%1 ms").arg(nextAfter)));
    QCOMPARE(recorder.lines.size(), 6000 + 600);
    QCOMPARE(recorder.lines.at(announcedBefore - 1),
             QStringLiteral("node n%1").arg(announcedBefore - 1));
    QCOMPARE(recorder.lines.at(announcedBefore), QStringLiteral("node n%1").arg(announcedBefore));
    QCOMPARE(recorder.lines.at(5999), QStringLiteral("node n5999"));
    QCOMPARE(recorder.lines.last(), QStringLiteral("section i599"));
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// A project switched, or closed, while it is still read: nothing of it comes, the one made active
// instead comes whole. A reader gone mid-read takes nothing down with it.
void TestDomainReader::projectGoneMidReadLeavesOnlyTheNewOne_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("switched") << false;
    QTest::newRow("closed") << true;
}

void TestDomainReader::projectGoneMidReadLeavesOnlyTheNewOne()
{
    QFETCH(bool, closed);
    // Both data rows run this function in the same folder, so the tag keeps the second run from
    // meeting the projects of the first.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QSharedPointer<CProjectObject> large = loadNetwork(QStringLiteral("Gone") + tag, 400);
    QSharedPointer<CProjectObject> next =
            load(QStringLiteral("Next") + tag, QStringLiteral("PRO3D"));
    QVERIFY(large && next);
    Scene3dFixture::activate(large);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    // The precondition of the whole test: init() has returned with the read still running, so what
    // follows really happens in the middle of it.
    QVERIFY(reader.isReading());
    {
        // Its scope ends right after its read has started. Whatever that read still posts then has
        // no receiver left and must come to nothing.
        DomainReader left;
        left.init();
        QVERIFY(left.isReading());
    }
    // Closed as the program closes it; the unloading runs while the read may still go on.
    if (closed) {
        // The project is taken out of the scene before it is unloaded. From here on the running
        // read must neither announce anything of it nor hinder the unloading.
        Scene3dFixture::activate({});
        QVERIFY(TestSupport::unloadFixtureProject(large));
    }
    Scene3dFixture::activate(next);
    // The reads run on the shared pool; once it is idle, whatever a dropped read posted back
    // has been queued, and the events handled next deliver it.
    QVERIFY(Tavrin::Shared::Async::sharedPool()->waitForDone(60000));
    // Two rounds, because handling what was posted can itself post something for a later turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // What was announced; the closed project's own removals pass as they always did.
    const QStringList announced =
            recorder.lines.filter(QRegularExpression(QStringLiteral("^(node|section|lateral) ")));
    // The complete list is compared. A line left over from the large network, which starts at n0
    // and i0, would show, and so would a second n1, an id both projects have.
    QCOMPARE(announced, (QStringList{"node n1", "node n2", "node n3", "section i1", "section i2",
                                     "lateral db li1"}));
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n1")), QList<QString>{"s1"});
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(next));
    // In the closed case the large project was already unloaded above.
    if (!closed)
        QVERIFY(TestSupport::unloadFixtureProject(large));
}

void TestDomainReader::announcesAProjectInLoadOrder()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Order"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    // Compared right after init(), without waiting. Nodes come first, then inspections of
    // sections, then those of laterals, so whoever builds a pipe from a line has already been told
    // of its nodes.
    QCOMPARE(recorder.lines, (QStringList{"node n1", "node n2", "node n3", "section i1",
                                          "section i2", "lateral db li1"}));
    // The section s1 is announced through two inspections, i1 and i2, yet it must be listed once
    // at each of its nodes.
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n1")), QList<QString>{"s1"});
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n2")), QList<QString>{"s1"});
    // The lateral takes no part in this mapping: it was announced through li1 but must not appear
    // as the pipe of any node.
    QVERIFY(!reader.nodeToPipeParentMapping().values().contains(QStringLiteral("l1")));
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The rows of everything announced are read before the scene builds it, in one pass per table:
// what they hold is what a read of its own gives, and a change not saved yet stays.
void TestDomainReader::announcedObjectsHoldTheirRowsAndPendingChanges()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Rows"),
            Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
                    + QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, "
                                     "OBS_SortOrder, OBS_Distance, OBS_ClockPos1) VALUES "
                                     "('o2', 'i2', 1, 4.5, 7), ('o3', 'i2', 2, 6, 9);"),
            QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    // The object is fetched down the tree, from section to inspection to observation, and changed
    // there before the reader has started.
    const CDomainObjectPointer changed =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"))
                    ->findChildObjectById(ObjectTypePipeInspection, QStringLiteral("i2"))
                    ->findChildObjectById(ObjectTypePipeObservation, QStringLiteral("o2"));
    QVERIFY(changed);
    // The change stays in memory, as nothing writes it to the database. The file still says 4.5
    // for o2, so a read that overwrote pending values would show.
    changed->updateValue(QStringLiteral("OBS_Distance"), 5.25);
    Scene3dFixture::activate(project);
    DomainReader reader;
    QList<CDomainObjectPointer> announced;
    // Collects what a scene would touch for an announced object: the object, its parent unless
    // that is the project, and the observations of an inspection. A null object goes into the list
    // too and is caught by the check in the loop below.
    const auto note = [&announced](const CDomainObjectPointer &object) {
        announced << object;
        if (object && object->parentObject()
            && object->parentObject()->objectType() != ObjectTypeProject)
            announced << object->parentObject();
        const CDomainObjectListPointer observations =
                object ? object->requestObjectList(ObjectListTypePipeObservations)
                       : CDomainObjectListPointer();
        if (observations)
            announced += *observations;
    };
    connect(&reader, &DomainReader::nodeInserted, this, note);
    connect(&reader, &DomainReader::sectionInspectionInserted, this, note);
    connect(&reader, &DomainReader::lateralInspectionInserted, this,
            [&note](const CDomainObjectPointer &object, bool) { note(object); });
    reader.init();
    // Three nodes; i1 with s1 and o1, i2 with s1, o2 and o3, li1 with l1.
    QCOMPARE(announced.size(), 3 + 3 + 4 + 2);
    for (const CDomainObjectPointer &object : qAsConst(announced)) {
        QVERIFY(object);
        // The object with the pending change is exempt, as it need not report itself as loaded.
        // Its values are checked one by one below instead.
        QVERIFY2(object->isLoaded() || object == changed, qPrintable(object->id()));
    }
    QVERIFY(changed->isModified());
    // The pending 5.25 must survive beside values that come from the file: the clock position 7
    // was never set in memory, so it proves that the other columns can still be read.
    QCOMPARE(changed->readValue(QStringLiteral("OBS_Distance")).toDouble(), 5.25);
    QCOMPARE(changed->readValue(QStringLiteral("OBS_ClockPos1")).toInt(), 7);
    // Returns the first entry with that id. For an id that was not announced the result is an
    // invalid QVariant, which converts to 0 or an empty text and so fails the comparisons below.
    const auto valueOf = [&announced](const QString &id, const QString &column) {
        for (const CDomainObjectPointer &object : qAsConst(announced)) {
            if (object->id() == id)
                return object->readValue(column);
        }
        return QVariant();
    };
    QCOMPARE(valueOf(QStringLiteral("o3"), QStringLiteral("OBS_Distance")).toDouble(), 6.0);
    QCOMPARE(valueOf(QStringLiteral("o1"), QStringLiteral("OBS_ClockPos1")).toInt(), 3);
    QCOMPARE(valueOf(QStringLiteral("n2"), QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("N2"));
    QCOMPARE(valueOf(QStringLiteral("s1"), QStringLiteral("OBJ_FromNodeDepth")).toDouble(), 2.5);
    QCOMPARE(valueOf(QStringLiteral("i2"), QStringLiteral("INS_InspectionDir")).toInt(), 2);
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainReader::followsANodeReferenceChange()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Moved"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    // Drops the lines of the first read, so the wait below can only be ended by the change.
    recorder.lines.clear();
    const CDomainObjectPointer section = project->lookupObject(QStringLiteral("s1"));
    QVERIFY(section);
    section->updateValue(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n3"));
    // A real write: the notification comes back through the event loop some time later, hence the
    // wait and not a direct comparison.
    CDatabaseLibrary::dbAccessManager()->updateObject(section, 0);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines.contains(QStringLiteral("sectionMod s1")), 10000);
    // The section has to leave its old node n2 as well as appear at n3. Its other end, n1, must
    // keep it without a second entry.
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n3")), QList<QString>{"s1"});
    QVERIFY(reader.getConnectedSections(QStringLiteral("n2")).isEmpty());
    QCOMPARE(reader.getConnectedSections(QStringLiteral("n1")), QList<QString>{"s1"});
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// A node's shape written by another than the view is told as such, before its change; another
// column of it only as a change; the view's own write not at all.
void TestDomainReader::tellsANodesShapeApart()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Shape"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    recorder.lines.clear();
    const CDomainObjectPointer node = project->lookupObject(QStringLiteral("n1"));
    QVERIFY(node);
    // Clears the record first, so each comparison covers exactly one write. The source id travels
    // with the write and comes back in the notification, which is how the reader can tell who made
    // it.
    const auto write = [&](const QString &column, const QVariant &value, int sourceId) {
        recorder.lines.clear();
        node->updateValue(column, value);
        CDatabaseLibrary::dbAccessManager()->updateObject(node, sourceId);
    };
    write(QStringLiteral("OBJ_Shape_WKT"), QStringLiteral("POINT ZM (500011 5700020 101.5 8)"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines.contains(QStringLiteral("nodeMod n1")), 10000);
    // The wait above ends with the line that is due last, so the list is complete and its order
    // can be compared.
    QCOMPARE(recorder.lines, QStringList({"nodeShape n1", "nodeMod n1"}));
    write(QStringLiteral("OBJ_Key"), QStringLiteral("N1a"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.lines.contains(QStringLiteral("nodeMod n1")), 10000);
    QCOMPARE(recorder.lines, QStringList({"nodeMod n1"}));
    // Once the receiver has had the view's own write, the reader has passed on what it would.
    QSignalSpy heard(&reader.receiver(), &NotificationsReceiver::objectValueChanged);
    // The x value differs from the first write, 500012 against 500011, so this is again a real
    // change of the column.
    write(QStringLiteral("OBJ_Shape_WKT"), QStringLiteral("POINT ZM (500012 5700020 101.5 8)"),
          ShapeAccess::kOwnSourceId);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(heard.cbegin(), heard.cend(),
                                         [](const QList<QVariant> &args) {
                                             return args.at(2).toInt() == ShapeAccess::kOwnSourceId;
                                         }),
                             10000);
    QCOMPARE(recorder.lines, QStringList());
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainReader::createdInspections()
{
    QSharedPointer<CProjectObject> project =
            load(QStringLiteral("Created"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    recorder.lines.clear();
    // Notifications as the mapper posts them, one for an inspection under the lateral and one
    // under the section.
    const CDomainObjectPointer lateralInspection = project->lookupObject(QStringLiteral("li1"));
    const CDomainObjectPointer sectionInspection = project->lookupObject(QStringLiteral("i1"));
    QVERIFY(lateralInspection && sectionInspection);
    // Handed over directly, the notifications are dealt with inside the call, so the lines can be
    // compared without waiting. The same kind of notification gives different signals, depending
    // on whether the inspection lies under a lateral or a section.
    reader.receiver().processNotification(CObjectCreatedNotification(lateralInspection));
    reader.receiver().processNotification(CObjectCreatedNotification(sectionInspection));
    // The lateral is marked as new here, whereas the first read reports the same object as coming
    // from the database.
    QCOMPARE(recorder.lines, (QStringList{"lateral new li1", "section i1"}));
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainReader::closingEmptiesTheSceneOnce()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Close"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    recorder.lines.clear();
    // As the program closes a project: unloading starts, then the active project goes.
    QVERIFY(TestSupport::unloadFixtureProject(project));
    Scene3dFixture::activate({});
    // Gives late notifications time to arrive, as a second emptying would come after the first and
    // be missed by an immediate check.
    QTest::qWait(200);
    QCOMPARE(recorder.lines.count(QStringLiteral("allRowsRemoved")), 1);
    // The tables of the reader have to be emptied along with the scene, or the next project would
    // find nodes connected to sections that are gone.
    QVERIFY(reader.getConnectedSections(QStringLiteral("n1")).isEmpty());
    QVERIFY(reader.nodeToPipeParentMapping().isEmpty());
}

// The project type decides: the rows are of the same kind as elsewhere, but with STD neither the
// read nor a later change may produce a line.
void TestDomainReader::nonThreeDProjectGivesSilence()
{
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Flat"), QStringLiteral("STD"));
    QVERIFY(project);
    Scene3dFixture::activate(project);
    DomainReader reader;
    Recorder recorder(reader);
    reader.init();
    // Changes of that project are not passed on either.
    const CDomainObjectPointer section = project->lookupObject(QStringLiteral("s1"));
    // Shows that the notification did reach the receiver. Without this wait an empty record could
    // simply mean that the change had not arrived yet.
    QSignalSpy heard(&reader.receiver(), &NotificationsReceiver::objectValueChanged);
    section->updateValue(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n3"));
    CDatabaseLibrary::dbAccessManager()->updateObject(section, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 10000);
    QCOMPARE(recorder.lines, QStringList());
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainReader::initConnectionsTwice()
{
    DomainReader reader;
    Recorder recorder(reader);
    // Qt makes a second connection when connect() is called again with the same ends, and then
    // each change would be told twice. The second call here must therefore add nothing.
    reader.initConnections();
    reader.initConnections();
    QSharedPointer<CProjectObject> project = load(QStringLiteral("Twice"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    // The project is loaded but init() is not called: the connections alone are enough for changes
    // to be passed on. The kind of object picks the signal, and the project itself has none.
    reader.receiver().processNotification(
            CObjectValueChangedNotification(project->lookupObject(QStringLiteral("li1")),
                                            QStringLiteral("INS_Key"), QVariant(), 0));
    reader.receiver().processNotification(CObjectValueChangedNotification(
            project->lookupObject(QStringLiteral("s1")), QStringLiteral("OBJ_Key"), QVariant(), 0));
    reader.receiver().processNotification(
            CObjectValueChangedNotification(project, QStringLiteral("PRJ_Key"), QVariant(), 0));
    // An observation's change is told whatever its column.
    reader.receiver().processNotification(
            CObjectValueChangedNotification(project->lookupObject(QStringLiteral("o1")),
                                            QStringLiteral("OBS_Remark"), QVariant(), 0));
    // Once each, and nothing for the project.
    QCOMPARE(recorder.lines, (QStringList{"inspMod li1", "sectionMod s1", "obsMod o1"}));
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// Tests the receiver without a reader: events are posted to it, and the signals that come out are
// counted by kind.
void TestDomainReader::receiverSignals()
{
    QSharedPointer<CProjectObject> project =
            load(QStringLiteral("Events"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    const CDomainObjectPointer node = project->lookupObject(QStringLiteral("n1"));
    NotificationsReceiver receiver;
    QSignalSpy values(&receiver, &NotificationsReceiver::objectValueChanged);
    QSignalSpy deleted(&receiver, &NotificationsReceiver::objectDeleted);
    QSignalSpy unloaded(&receiver, &NotificationsReceiver::objectUnloaded);
    QSignalSpy completed(&receiver, &NotificationsReceiver::transactionCompleted);
    // Posted as the mapper posts them, and one event of another type.
    QCoreApplication::postEvent(&receiver,
                                new CDomainNotificationEvent(CObjectValuesChangedNotification(
                                        node, {QStringLiteral("OBJ_Key")})));
    // An event with a foreign type from the user range must pass without a signal and without
    // being taken for a notification.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 7)));
    QCoreApplication::postEvent(&receiver,
                                new CDomainNotificationEvent(CObjectValueChangedNotification(
                                        node, QStringLiteral("OBJ_Key"), QVariant(), 0)));
    QCoreApplication::postEvent(&receiver,
                                new CDomainNotificationEvent(CObjectDeletedNotification(node)));
    QCoreApplication::postEvent(&receiver,
                                new CDomainNotificationEvent(CObjectUnloadedNotification(node)));
    // Posted last on purpose of the wait below: events of equal priority reach a receiver in the
    // order they were posted, so when this one is counted all the others have been handled.
    QCoreApplication::postEvent(&receiver,
                                new CDomainNotificationEvent(CTransactionCompletedNotification()));
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
    // Two change notifications were posted for the same column, one of the plural and one of the
    // singular kind, yet a single value signal comes out.
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.first().at(1).toString(), QStringLiteral("OBJ_Key"));
    QCOMPARE(values.first().at(0).value<CDomainObjectPointer>(), node);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(unloaded.size(), 1);
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainReader::systemControlProxy()
{
    SystemControlProxy *proxy = SystemControlProxy::instance();
    // The proxy is one instance for the whole program, so this holds only as long as nothing has
    // set the counter earlier in the run.
    QCOMPARE(proxy->sectionDistanceCounter(), 0.0f);
    QSignalSpy changed(proxy, &SystemControlProxy::sectionDistanceCounterChanged);
    proxy->setSectionDistanceCounter(12.5f);
    // The same value again is not a change and stays silent.
    proxy->setSectionDistanceCounter(12.5f);
    QCOMPARE(changed.size(), 1);
    // A step of about 0.00001 has to count as a change. qFuzzyCompare would call these two floats
    // equal, since their relative difference is below one in 100000, so a setter that used it
    // would swallow the step; the signal count is what tells.
    proxy->setSectionDistanceCounter(12.50001f);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(proxy->sectionDistanceCounter(), 12.50001f);
}

void TestDomainReader::adapters()
{
    QSharedPointer<CProjectObject> project =
            load(QStringLiteral("Adapters"), QStringLiteral("PRO3D"));
    QVERIFY(project);
    // Declared before the adapters and the observation's proxy, so it is destroyed after them.
    CAsyncNotificationMapper mapper(*CDatabaseLibrary::notificationManager());
    // The cast is not checked at run time, so this may be called only with ids of pipe
    // inspections.
    const auto inspection = [&](const QString &id) {
        return project->lookupObject(id).staticCast<CPipeInspectionObject>();
    };
    // Makes a new object on each call, so two adapters for the same row do not share a proxy.
    const auto proxy = [&](const QString &id) {
        return new CDomainObjectProxy(mapper, project->lookupObject(id));
    };
    SectionAdapter down(inspection(QStringLiteral("i1")), proxy(QStringLiteral("s1")));
    QVERIFY(down.isSection() && !down.isLateral());
    QCOMPARE(down.sectionId(), QStringLiteral("s1"));
    QCOMPARE(down.getSectionObjectId(), down.sectionId());
    QCOMPARE(down.inspectionId(), QStringLiteral("i1"));
    QCOMPARE(down.name(), QStringLiteral("S1"));
    // Direction 1 starts at the section's from-node: n1 to n2. The adapter for i2 below, with
    // direction 2, has to give the same two nodes the other way round.
    QCOMPARE(down.inspectionDir(), 1);
    QCOMPARE(down.startNodeId(), QStringLiteral("n1"));
    QCOMPARE(down.endNodeId(), QStringLiteral("n2"));
    QCOMPARE(down.fromNodeDepth(), QVariant(2.5f));
    // No stored depth still gives a number; no stored length stays invalid.
    QCOMPARE(down.toNodeDepth(), QVariant(0.0f));
    QCOMPARE(down.offset().toDouble(), 0.75);
    QCOMPARE(down.sectionLength(),
             project->lookupObject(QStringLiteral("s1"))->readValue(QStringLiteral("OBJ_Length")));
    SectionAdapter up(inspection(QStringLiteral("i2")), proxy(QStringLiteral("s1")));
    QCOMPARE(up.startNodeId(), QStringLiteral("n2"));
    QCOMPARE(up.endNodeId(), QStringLiteral("n1"));
    // A lateral goes through the same adapter class but has no start node to name and no offset;
    // both come back empty instead of with values of another row.
    SectionAdapter lateral(inspection(QStringLiteral("li1")), proxy(QStringLiteral("l1")));
    QVERIFY(lateral.isLateral() && !lateral.isSection());
    QVERIFY(lateral.startNodeId().isEmpty());
    QVERIFY(lateral.offset().isNull());

    NodeAdapter node(project->lookupObject(QStringLiteral("n1")));
    QCOMPARE(node.key(), QStringLiteral("N1"));
    QCOMPARE(node.type(), QStringLiteral("NOD"));
    QCOMPARE(node.shape().toString(), QStringLiteral("POINT ZM (500010 5700020 101.5 8)"));
    // The fixture stores no diameter for this node, and the adapter passes that on as an invalid
    // value, not as 0.
    QVERIFY(!node.diameter().isValid());

    // The adapters get the bare pointer from the scoped one, which remains the owner. Declared
    // first, it outlives both of them.
    QScopedPointer<CDomainObjectProxy> observationProxy(proxy(QStringLiteral("o1")));
    ObservationAdapter observation(observationProxy.data());
    QCOMPARE(observation.distanceMeters(), 10.0f);
    // A feet locale: the stored 10 ft are 3.048 m, by the float nearest 0.3048; an adapter made
    // before keeps the factor it was made with.
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
            QLocale(QLocale::English, QLocale::UnitedStates));
    ObservationAdapter inFeet(observationProxy.data());
    // Set back before the checks: a failing comparison returns from the test and would otherwise
    // leave feet in force for whatever runs next.
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
            QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(inFeet.distanceFactor(), 0.3048f);
    // The stored number is 10 in both cases: read as feet it gives 10 * 0.3048 = 3.048, while the
    // adapter made before still gives 10.
    QCOMPARE(inFeet.distanceMeters(), 3.048f);
    QCOMPARE(observation.distanceMeters(), 10.0f);
    QCOMPARE(observation.observationId(), QStringLiteral("o1"));
    QCOMPARE(observation.clockPos1().toInt(), 3);
    // A missing reference may be an invalid value or an empty text; both mean that no lateral is
    // attached.
    QVERIFY(!observation.lateralSectionRef().isValid()
            || observation.lateralSectionRef().toString().isEmpty());
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// Supplies the main function with the application object that the timers, posted events and timed
// waits in these tests depend on.
QTEST_MAIN(TestDomainReader)
#include "tst_domainreader.moc"
