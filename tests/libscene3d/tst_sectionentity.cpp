// Section entities over fixed data: headings, sizes, outlets, labels, the lateral proximity
// window and the interactive connection of the last segment.
#include "fixtureadapters.h"
#include "testsupport/logcapture.h"

#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/pipeentities.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QSignalSpy>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QMesh>
#include <QtTest>

using namespace Tavrin::View3d;

// Exercises sections through their public calls and signals and checks the resulting geometry,
// nodes, registry entries and log text. Fixture adapters supply the data, and the sections hang
// under one SceneRoot that lives from initTestCase() to cleanupTestCase(). Sections and nodes also
// meet in the shared SceneEntities instance, so cleanup() empties it after each test. A section
// from straight() is registered there and deleted by cleanup(), whereas tests that place their own
// start or end nodes delete the section first and then the nodes.
class TestSectionEntity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, with init and cleanup around each run. Both names must therefore stay in step.
    void northRotation_data();
    void northRotation();
    void diameter_data();
    void diameter();
    void createdWithoutShapeOrNodes();
    void registryBySectionAndInspection();
    void lateralRefreshOfAnUnknownSectionIsLogged();
    void outletOfTheStartNode();
    void manualSectionStaysPut();
    void lateralProximityWindow();
    void connectThenCancelRestoresTheSegment();
    void connectAimsTheLastSegmentAtTheTarget();
    void rotateToPointDirection_data();
    void rotateToPointDirection();
    void rotateToEndNodeDirection_data();
    void rotateToEndNodeDirection();
    void connectToEndReachesOnlyANodeAhead_data();
    void connectToEndReachesOnlyANodeAhead();
    void directionArrowIsMadeWhenFirstShown();
    void unknownDirectionCountsAsUpstream();
    void sameDiameterKeepsTheRadius();
    void castAnswersItsOtherFaces();
    void sameEndDistanceLeavesTheEndNode();
    void snappedNodeFollowsOncePerTurnUntilUnsnapped();

private:
    // Makes a registered section with one straight segment from its origin to end; without an
    // adapter it gets a default fixture one.
    Section *straight(const QVector3D &end, FixtureSectionAdapter *adapter = nullptr);

    // Shared by all tests, so whatever a test leaves under it stays until cleanupTestCase().
    SceneRoot *m_root = nullptr;
};

void TestSectionEntity::initTestCase()
{
    // The library is up before the scene root exists and is finalized only after the root is gone;
    // cleanupTestCase() keeps the reverse order.
    Tavrin::Database::CDatabaseLibrary::initialize();
    // QSignalSpy stores signal arguments by meta type, so pointer types carried by signals have to
    // be known under the name written in the signature.
    qRegisterMetaType<ObservationConnection *>("Tavrin::View3d::ObservationConnection*");
    qRegisterMetaType<Qt3DCore::QTransform *>("Qt3DCore::QTransform*");
    m_root = new SceneRoot;
}

void TestSectionEntity::cleanupTestCase()
{
    // Deleting the root also deletes its remaining children, which may still need the database
    // library, so finalize() comes last.
    delete m_root;
    Tavrin::Database::CDatabaseLibrary::finalize();
}

void TestSectionEntity::cleanup()
{
    SceneEntities *entities = SceneEntities::instance();
    // A list of its own, because the loop below takes entries out of the registry while walking
    // over them.
    const QList<Section *> sections = entities->pipeEntities.getPipeEntities();
    for (Section *section : sections)
        entities->pipeEntities.remove(section);
    // Deleted only after all of them have left the registry, so it never holds a pointer to a
    // deleted section.
    qDeleteAll(sections);
    // The tests that insert nodes delete them themselves. Emptying the map keeps those stale
    // pointers from being found by the next test, which may use the same node id, such as "from".
    entities->getNodes()->clear();
    // A test function does not return to the event loop, so objects released with deleteLater()
    // are destroyed here rather than during a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Section *TestSectionEntity::straight(const QVector3D &end, FixtureSectionAdapter *adapter)
{
    // The section is parented to the shared root, and the caller must not delete it, since the
    // registration below hands it to cleanup().
    auto *section = new Section(m_root, adapter ? adapter : new FixtureSectionAdapter);
    section->takeOwnershipOfProps();
    section->setInspectionDirection();
    // The points are relative to the section, so the pipe's length is the length of end: (3, 4, 0)
    // gives a pipe of 5.
    section->setPoints({QVector3D(0, 0, 0), end});
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    return section;
}

void TestSectionEntity::northRotation_data()
{
    // Headings are in degrees from +z, and turning towards +x counts as negative. For "+x rising"
    // the height 4 is dropped, which leaves (3, 0, 0) and the same -90 as the level row.
    QTest::addColumn<QVector3D>("end");
    QTest::addColumn<float>("heading");
    QTest::newRow("+z") << QVector3D(0, 0, 5) << 0.0f;
    QTest::newRow("+x") << QVector3D(5, 0, 0) << -90.0f;
    QTest::newRow("-x") << QVector3D(-5, 0, 0) << 90.0f;
    // Only the level direction counts.
    QTest::newRow("+x rising") << QVector3D(3, 4, 0) << -90.0f;
}

void TestSectionEntity::northRotation()
{
    QFETCH(QVector3D, end);
    QFETCH(float, heading);
    Section *section = straight(end);
    QVERIFY(qAbs(section->northRotation() - heading) < 1e-3f);
}

void TestSectionEntity::diameter_data()
{
    // The diameter is in millimetres and the scale is the radius in metres: 400 / 2 / 1000 = 0.2.
    // A diameter of 50 would give 0.025, so the lower bound of 0.05 applies instead.
    QTest::addColumn<double>("diameter");
    QTest::addColumn<float>("scale");
    QTest::newRow("missing is 300 mm") << 0.0 << 0.15f;
    QTest::newRow("small pipes keep 5 cm") << 50.0 << 0.05f;
    QTest::newRow("400 mm") << 400.0 << 0.2f;
}

void TestSectionEntity::diameter()
{
    QFETCH(double, diameter);
    QFETCH(float, scale);
    Section *section = straight(QVector3D(0, 0, 3));
    section->setDiameter(diameter);
    // The scale and the radius of the pipe must agree, as both come from the one diameter.
    QCOMPARE(section->pipeScale(), scale);
    QCOMPARE(section->pipe()->radius(), scale);
    // The substitute for a missing diameter is also what the getter reports, while the lower bound
    // on the radius leaves the reported diameter at 50.
    QCOMPARE(section->diameter(), diameter == 0.0 ? 300.0 : diameter);
}

// Two inspections of one section, an inspection shown again and the lookups that find nothing.
void TestSectionEntity::registryBySectionAndInspection()
{
    // A local registry, separate from the shared one, so cleanup() does not see these sections and
    // the scope guard has to delete them, even when a check fails and returns early.
    PipeEntities registry;
    Section *first = fixtureSection(m_root, QStringLiteral("i1"), QStringLiteral("s1"));
    Section *second = fixtureSection(m_root, QStringLiteral("i2"), QStringLiteral("s1"));
    Section *again = fixtureSection(m_root, QStringLiteral("i1"), QStringLiteral("s1"));
    const auto release = qScopeGuard([&] { delete first, delete second, delete again; });
    registry.addPipeEntity(first);
    registry.addPipeEntity(second);
    // The list under a section id is ordered from the newest to the oldest entry.
    QCOMPARE(registry.getBySectionId(QStringLiteral("s1")), (QList<Section *>{second, first}));
    QCOMPARE(registry.getByInspectionId(QStringLiteral("i2")), second);
    // The two kinds of id are kept apart: a section id finds nothing among the inspections, and
    // the reverse holds too.
    QVERIFY(!registry.getByInspectionId(QStringLiteral("s1")));
    QVERIFY(registry.getBySectionId(QStringLiteral("i1")).isEmpty());

    // The inspection's entry is replaced; the earlier section stays under the section id.
    registry.addPipeEntity(again);
    QCOMPARE(registry.getByInspectionId(QStringLiteral("i1")), again);
    // This list has one section for each inspection, i1 and i2, while the list under s1 still
    // holds three.
    QCOMPARE(registry.getPipeEntities().size(), 2);
    QCOMPARE(registry.getBySectionId(QStringLiteral("s1")),
             (QList<Section *>{again, second, first}));

    // An unknown inspection yields null and leaves the lists as they were.
    QVERIFY(!registry.removeByInspectionId(QStringLiteral("unknown")));
    QCOMPARE(registry.getBySectionId(QStringLiteral("s1")).size(), 3);
    // The first section shares the inspection id i1 with its replacement. Removing it must compare
    // the section itself and not just the id, or the entry of the newer section would be lost; the
    // removal by i1 below shows that it is still there.
    registry.remove(first);
    QCOMPARE(registry.getBySectionId(QStringLiteral("s1")), (QList<Section *>{again, second}));
    // The removed section is returned and not deleted, so the caller still has it to release.
    QCOMPARE(registry.removeByInspectionId(QStringLiteral("i1")), again);
    QCOMPARE(registry.getBySectionId(QStringLiteral("s1")), QList<Section *>{second});
    QCOMPARE(registry.getPipeEntities(), QList<Section *>{second});
    // Null is accepted and changes nothing.
    registry.remove(nullptr);
    QCOMPARE(registry.getPipeEntities(), QList<Section *>{second});
}

void TestSectionEntity::lateralRefreshOfAnUnknownSectionIsLogged()
{
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("i7"), QStringLiteral("s7"));
    adapter->key = QStringLiteral("L7");
    // Registered by straight(), which is what lets the builder find it by the section id s7.
    Section *lateral = straight(QVector3D(0, 0, 4), adapter);
    PipeEntityBuilder builder;
    LogCapture log;
    builder.onLateralRefreshRequest(QStringLiteral("s7"));
    // The refresh reads the name again from the adapter's key.
    QCOMPARE(lateral->name(), QStringLiteral("L7"));
    QVERIFY(log.texts("[Log][error  ]", QStringLiteral("PipeEntityBuilder")).isEmpty());
    builder.onLateralRefreshRequest(QStringLiteral("s8"));
    // The failed lookup must be logged exactly once; the successful refresh before it has logged
    // no error.
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("PipeEntityBuilder"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("onLateralRefreshRequest object not found")),
             qPrintable(errors.first()));
}

void TestSectionEntity::createdWithoutShapeOrNodes()
{
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->key = QStringLiteral("S9");
    adapter->direction = 1;
    Section *section = createdFixtureSection(m_root, adapter);
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    section->refreshName();
    // Two initial points 1 cm apart, no position source, virtual nodes of type "NOD".
    QCOMPARE(section->pipe()->segmentCount(), 1);
    QCOMPARE(section->length(), Pipe::initialSegmentLength());
    QCOMPARE(section->transformFlags(), 0);
    QVERIFY(section->startNode()->isVirtual() && section->endNode()->isVirtual());
    QCOMPARE(section->startNode()->nodeType(), QStringLiteral("NOD"));
    QVERIFY(section->inspectionDownstream());
    // Downstream: the flow starts at the start node.
    QCOMPARE(section->upstreamNode(), section->startNode());
    QCOMPARE(section->downstreamNode(), section->endNode());
    // The upstream node exists, but a virtual one does not count as having an upstream node.
    QVERIFY(!section->hasUpstreamNode());
    // The name label waits until the pipe is longer than a centimetre.
    QCOMPARE(section->name(), QStringLiteral("S9"));
    QVERIFY(!section->label()->isVisible());
    // The counter reading becomes the length of the pipe, so 4.2 stretches the initial centimetre
    // to 4.2 and brings out the label.
    section->onDistanceCounterChanged(4.2);
    QCOMPARE(section->length(), 4.2f);
    QVERIFY(section->label()->isVisible());
    // The virtual end node follows the pipe's end, its top above the pipe by the end depth.
    const QVector3D end =
            section->pipeTransMatrixAtDistance(section->length()).column(3).toVector3D();
    QCOMPARE(section->toNodeDepth(), 0.5f);
    QVERIFY((section->endNode()->position() - end - QVector3D(0, 0.5f, 0)).length() < 1e-4f);
}

void TestSectionEntity::outletOfTheStartNode()
{
    auto *start = new Node(m_root, QStringLiteral("from"));
    start->setPosition(QVector3D(2, 10, 3), 8);
    start->setDepth(3);
    // Inserted under the id that the adapter gives as its start node, and before the section is
    // created, because the section finds its node through this map.
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("from"), start);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->startNode = QStringLiteral("from");
    adapter->direction = 1;
    // Almost 0 counts as missing: half the node's depth.
    adapter->fromDepth = 0.000005f;
    Section *section = createdFixtureSection(m_root, adapter);
    QCOMPARE(section->startNode(), start);
    QCOMPARE(section->fromNodeDepth(), 1.5f);
    // The node's position is its top, so the outlet lies below it by the from depth: 10 - 1.5 =
    // 8.5. After the node is raised to 11, the same depth gives 9.5.
    QCOMPARE(section->position(), QVector3D(2, 8.5f, 3));
    // Placed again at the moved node's outlet; only a domain node is followed by itself.
    start->setPosition(QVector3D(2, 11, 3), 8);
    QCOMPARE(section->position(), QVector3D(2, 8.5f, 3));
    section->alignToOutlet(start);
    QCOMPARE(section->position(), QVector3D(2, 9.5f, 3));
    // The section goes first, since its destructor is what disconnects it from the node, and the
    // node has to be alive to be asked.
    delete section;
    QVERIFY(!start->isConnected());
    delete start;
}

void TestSectionEntity::manualSectionStaysPut()
{
    auto *start = new Node(m_root, QStringLiteral("manual-from"));
    start->setPosition(QVector3D(0, 5, 0), 8);
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("manual-from"), start);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->startNode = QStringLiteral("manual-from");
    Section *section = createdFixtureSection(m_root, adapter);
    const QVector3D placed = section->position();
    // Flag 4 marks a section placed by hand. From then on alignToOutlet() must leave it alone,
    // both with the node where it was and after the node has moved by 7 along x.
    section->setTransformFlags(4);
    section->alignToOutlet(start);
    start->setPosition(QVector3D(7, 5, 0), 8);
    section->alignToOutlet(start);
    QCOMPARE(section->position(), placed);
    delete section;
    delete start;
}

void TestSectionEntity::lateralProximityWindow()
{
    Section *main = straight(QVector3D(0, 0, 30));
    auto *lateralData =
            new FixtureSectionAdapter(QStringLiteral("lat-insp"), QStringLiteral("lat"));
    lateralData->lateral = true;
    lateralData->direction = 2;
    Section *lateral = straight(QVector3D(1, 0, 0), lateralData);
    QVERIFY(lateral->inspectionUpstream());
    auto *otherData =
            new FixtureSectionAdapter(QStringLiteral("down-insp"), QStringLiteral("down"));
    otherData->lateral = true;
    otherData->direction = 1;
    // Only registration is needed here, so the pointer is dropped. The connections below refer to
    // the laterals by section id, "lat" and "down".
    straight(QVector3D(-1, 0, 0), otherData);

    // A connection observation on the main section at 12.5 m for each lateral.
    auto *upstream = new ObservationConnection(main, nullptr, true);
    upstream->setDistance(12.5f);
    auto *downstream = new ObservationConnection(main, nullptr, true);
    downstream->setDistance(25.0f);
    QSignalSpy added(main, &Section::lateralConnectionAdded);
    main->addLateralConnection(QStringLiteral("lat"), upstream);
    main->addLateralConnection(QStringLiteral("down"), downstream);
    QCOMPARE(added.size(), 2);
    QSignalSpy near(main, &Section::lateralInProximity);
    QSignalSpy away(main, &Section::lateralNotInProximity);
    // The expected counts are running totals, since the spies are not cleared between cases; the
    // order of the cases therefore matters.
    struct Case
    {
        double counter;
        int near;
        int away;
    };
    // Both ends of the window count; a lateral inspected downstream is never announced; once
    // one was announced, every counter without one in the window says so.
    const QList<Case> cases{{11.9, 0, 0}, {12.0, 1, 0}, {13.0, 2, 0},
                            {25.0, 2, 0}, {13.1, 2, 1}, {20.0, 2, 2}};
    // The lateral at 12.5 is near from 12.0 to 13.0, half a metre to each side. At 25.0 the
    // downstream lateral is in its own window, so neither signal is sent and both totals stay. At
    // 13.1 and 20.0 no lateral is in a window, and each reading adds one "away".
    for (const Case &c : cases) {
        main->testLateralProximity(c.counter);
        QVERIFY2(near.size() == c.near && away.size() == c.away,
                 qPrintable(QString::number(c.counter)));
    }
    QCOMPARE(near.first().first().toString(), QStringLiteral("lat"));
    // The builder finds the lateral by the reference the section reports, its section id, and
    // the scene root names it by its inspection.
    PipeEntityBuilder builder;
    QSignalSpy shown(m_root, &SceneRoot::lateralInProximity);
    builder.onLateralInProximity(near.first().first().toString());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("lat-insp"));
    builder.onLateralInProximity(QStringLiteral("unknown"));
    QCOMPARE(shown.size(), 1);
    // Removing an unknown reference says nothing.
    QSignalSpy removed(main, &Section::lateralConnectionRemoved);
    // The spy counts one signal for the two calls, because just the second reference is known.
    main->removeLateralConnection(QStringLiteral("unknown"));
    main->removeLateralConnection(QStringLiteral("lat"));
    QCOMPARE(removed.size(), 1);
}

void TestSectionEntity::connectThenCancelRestoresTheSegment()
{
    Section *section = straight(QVector3D(0, 0, 4));
    auto *target = new Node(m_root, QStringLiteral("target"));
    target->setPosition(QVector3D(3, 0, 4), 8);
    EntitySegment *last = section->pipe()->lastSegment();
    const QQuaternion rotation = last->rotation();
    const float length = last->length();
    section->connectTo(target);
    QVERIFY(section->connectMode());
    // The segment starts at the origin and the target is at (3, 0, 4), so its new length is the
    // hypotenuse of 3 and 4, which is 5. The tolerance allows for about a centimetre of
    // difference.
    QVERIFY(qAbs(last->length() - 5.0f) < 0.011f);
    // A second connection while one is pending does nothing.
    auto *other = new Node(m_root, QStringLiteral("other"));
    other->setPosition(QVector3D(0, 0, 10), 8);
    section->connectTo(other);
    // Had the second call been taken up, the segment would reach towards z = 10 and be about twice
    // as long.
    QVERIFY(qAbs(last->length() - 5.0f) < 0.011f);
    section->connectCancel();
    QVERIFY(!section->connectMode());
    // Cancelling puts back both the length and the rotation saved when the connection began.
    // Comparing with the values read before connectTo() shows that the refused second call has not
    // overwritten them.
    QCOMPARE(last->length(), length);
    QVERIFY(qFuzzyCompare(last->rotation(), rotation));
    // Cancelling again changes nothing.
    section->connectCancel();
    QCOMPARE(last->length(), length);
    delete target;
    delete other;
}

void TestSectionEntity::connectAimsTheLastSegmentAtTheTarget()
{
    Section *section = straight(QVector3D(0, 0, 4));
    auto *target = new Node(m_root, QStringLiteral("target"));
    target->setPosition(QVector3D(3, 0, 4), 8);
    section->connectTo(target);
    EntitySegment *last = section->pipe()->lastSegment();
    // The end point is in the pipe's own space and has to be mapped to world space before it can
    // be compared with the node's connection point.
    const QVector3D reached = section->pipe()->worldMatrix().map(last->endPoint());
    QVERIFY2(
            (reached - target->connectionPoint(section)).length() < 0.02f,
            qPrintable(
                    QStringLiteral("%1 %2 %3").arg(reached.x()).arg(reached.y()).arg(reached.z())));
    section->connectCancel();
    delete target;
}

void TestSectionEntity::rotateToPointDirection_data()
{
    QTest::addColumn<QVector3D>("end");
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<QVector3D>("turnedEnd");
    // All points are relative to the section's start. In the last row the level part of the end
    // has length 3 and turns from +x to +z, while the rise of 4 stays: (3, 4, 0) becomes (0, 4,
    // 3).
    QTest::newRow("quarter turn") << QVector3D(0, 0, 4) << QVector3D(7, 0, 0) << QVector3D(4, 0, 0);
    QTest::newRow("half turn") << QVector3D(0, 0, 4) << QVector3D(0, 0, -9) << QVector3D(0, 0, -4);
    // Only the heading changes: the rise stays, the point's height counts for nothing.
    QTest::newRow("rising pipe, high point")
            << QVector3D(3, 4, 0) << QVector3D(0, 20, 10) << QVector3D(0, 4, 3);
}

// The rotation tool turns the section about the vertical line through its start so that its
// end points, seen from above, towards the point.
void TestSectionEntity::rotateToPointDirection()
{
    QFETCH(QVector3D, end);
    QFETCH(QVector3D, point);
    QFETCH(QVector3D, turnedEnd);
    Section *section = straight(end);
    const QVector3D start = section->position();
    // Watches that one rotation announces the changed geometry once and not once for each step.
    QSignalSpy changed(section, &Section::sectionGeometryChanged);
    section->rotateToPointDirection(start + point, 4);
    const QVector3D reached = section->pipe()
                                      ->getTransformMatrixAtDistance(section->pipe()->length())
                                      .column(3)
                                      .toVector3D();
    QVERIFY2(
            (reached - (start + turnedEnd)).length() < 1e-3f,
            qPrintable(
                    QStringLiteral("%1 %2 %3").arg(reached.x()).arg(reached.y()).arg(reached.z())));
    QVERIFY((section->position() - start).length() < 1e-4f);
    // The flag passed to the rotation is kept, which marks the turn as fixed and blocks later
    // automatic ones.
    QVERIFY(section->transformFlags() & 4);
    QCOMPARE(changed.count(), 1);
}

void TestSectionEntity::rotateToEndNodeDirection_data()
{
    // Each of the last three rows breaks one condition of the first, so each condition is shown to
    // stop the turn by itself.
    QTest::addColumn<bool>("autorotation");
    QTest::addColumn<int>("endFlags");
    QTest::addColumn<int>("sectionFlags");
    QTest::addColumn<bool>("turns");
    QTest::newRow("placed end node") << true << 8 << 0 << true;
    QTest::newRow("autorotation off") << false << 8 << 0 << false;
    // Placed only by its observations: not a place to turn to.
    QTest::newRow("end node not placed") << true << 1 << 0 << false;
    QTest::newRow("section placed by hand") << true << 8 << 4 << false;
}

// A section turns by itself towards its end node only when that node has a place of its own and
// nothing fixed the section's own turn.
void TestSectionEntity::rotateToEndNodeDirection()
{
    QFETCH(bool, autorotation);
    QFETCH(int, endFlags);
    QFETCH(int, sectionFlags);
    QFETCH(bool, turns);
    auto *start = new Node(m_root, QStringLiteral("from"));
    auto *end = new Node(m_root, QStringLiteral("to"));
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("from"), start);
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("to"), end);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->startNode = QStringLiteral("from");
    adapter->endNode = QStringLiteral("to");
    Section *section = createdFixtureSection(m_root, adapter);
    section->setInspectionDirection();
    section->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 4)});
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    QCOMPARE(section->endNode(), end);
    section->enableAutorotation(autorotation);
    if (sectionFlags)
        section->setTransformFlags(sectionFlags);
    const QVector3D begin = section->position();
    const QVector3D before = section->direction();
    // Placed to the side along +x after the section has been shaped along +z, so a turn is plainly
    // visible as a change in x.
    end->setPosition(begin + QVector3D(30, 0, 0), endFlags);
    section->rotateToEndNodeDirection();
    // The direction points from the first segment's end back to the start.
    const QVector3D after = section->direction();
    if (turns) {
        // With the node at +x, the direction from the segment's end back to the start is close to
        // -x, hence the negative bound.
        QVERIFY2(after.x() < -0.9f, qPrintable(QString::number(after.x())));
    } else {
        QVERIFY2((after - before).length() < 1e-4f, qPrintable(QString::number(after.x())));
    }
    delete section;
    delete end;
    delete start;
}

void TestSectionEntity::connectToEndReachesOnlyANodeAhead_data()
{
    // The segment runs from 0 to 4 along z, so the projection is the node's z: 6 lengthens it and
    // 2.5 shortens it. At -3 and at 0 there is nothing ahead of the begin, and the length stays 4.
    QTest::addColumn<QVector3D>("node");
    QTest::addColumn<float>("length");
    // The node's place projected on the last segment's line.
    QTest::newRow("ahead, off the line") << QVector3D(1, 0, 6) << 6.0f;
    QTest::newRow("before the end") << QVector3D(0, 0, 2.5f) << 2.5f;
    // Behind the segment's begin: the segment would turn back through itself.
    QTest::newRow("behind the begin") << QVector3D(0, 0, -3) << 4.0f;
    QTest::newRow("level with the begin") << QVector3D(2, 0, 0) << 4.0f;
}

void TestSectionEntity::connectToEndReachesOnlyANodeAhead()
{
    QFETCH(QVector3D, node);
    QFETCH(float, length);
    auto *end = new Node(m_root, QStringLiteral("to"));
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("to"), end);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->endNode = QStringLiteral("to");
    Section *section = createdFixtureSection(m_root, adapter);
    section->setInspectionDirection();
    section->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 4)});
    SceneEntities::instance()->pipeEntities.addPipeEntity(section);
    QCOMPARE(section->endNode(), end);
    // Given relative to the section's own position, so that the expected length does not depend on
    // where the section was placed.
    end->setPosition(section->position() + node, 8);
    const QVector3D begin = section->position();
    section->connectToEnd();
    QVERIFY2(qAbs(section->pipe()->lastSegment()->length() - length) < 1e-3f,
             qPrintable(QString::number(section->pipe()->lastSegment()->length())));
    // Reaching the node changes the last segment's length and must not move the section's start.
    QVERIFY(section->position() == begin);
    delete section;
    delete end;
}

// Only the active section shows its arrow: the others hold no entity for it.
void TestSectionEntity::directionArrowIsMadeWhenFirstShown()
{
    auto *start = new Node(m_root, QStringLiteral("arrowFrom"));
    start->setPosition(QVector3D(0, 5, 0), 8);
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("arrowFrom"), start);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->startNode = QStringLiteral("arrowFrom");
    adapter->direction = 1;
    Section *section = createdFixtureSection(m_root, adapter);
    QVERIFY(!section->directionArrow());
    QVERIFY(!section->directionArrowVisible());
    // Hiding an arrow that was never shown must not create one.
    section->hideDirectionArrow();
    QVERIFY(!section->directionArrow());
    section->showDirectionArrow();
    Qt3DCore::QEntity *arrow = section->directionArrow();
    QVERIFY(arrow);
    // As a child of the section, the arrow is destroyed along with it.
    QCOMPARE(arrow->parent(), section);
    QVERIFY(section->directionArrowVisible());
    const auto meshes = arrow->componentsOfType<Qt3DRender::QMesh>();
    QCOMPARE(meshes.size(), 1);
    QCOMPARE(meshes.first()->source(), QUrl(QStringLiteral("qrc:/models/dirArrow.obj")));
    const auto transforms = arrow->componentsOfType<Qt3DCore::QTransform>();
    QCOMPARE(transforms.size(), 1);
    QCOMPARE(transforms.first()->scale(), 1.5f);
    // Turned half round the vertical: the arrow's tip, along -z in its model, points along +z.
    const QVector3D tip = transforms.first()->rotation().rotatedVector(QVector3D(0, 0, -1));
    QVERIFY((tip - QVector3D(0, 0, 1)).length() < 1e-4f);
    section->hideDirectionArrow();
    QVERIFY(!section->directionArrowVisible());
    section->showDirectionArrow();
    // Showing it again reuses the hidden entity instead of making a second one.
    QCOMPARE(section->directionArrow(), arrow);
    delete section;
    delete start;
}

void TestSectionEntity::unknownDirectionCountsAsUpstream()
{
    auto *start = new Node(m_root, QStringLiteral("dir-start"));
    start->setPosition(QVector3D(0, 5, 0), 8);
    start->setDepth(2);
    auto *end = new Node(m_root, QStringLiteral("dir-end"));
    end->setPosition(QVector3D(0, 5, 9), 8);
    end->setDepth(6);
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("dir-start"), start);
    SceneEntities::instance()->getNodes()->insert(QStringLiteral("dir-end"), end);
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->startNode = QStringLiteral("dir-start");
    adapter->endNode = QStringLiteral("dir-end");
    adapter->direction = 0;
    Section *section = createdFixtureSection(m_root, adapter);
    QVERIFY(section->inspectionDirUnknown());
    // Direction 0 is reported as unknown and still answers as upstream, so callers that test only
    // for upstream or downstream get a definite answer.
    QVERIFY(section->inspectionUpstream() && !section->inspectionDownstream());
    QCOMPARE(section->upstreamNode(), end);
    QCOMPARE(section->downstreamNode(), start);
    // The flow starts at the end node: the from depth is half of the end node's.
    QCOMPARE(section->fromNodeDepth(), 3.0f);
    // The to depth belongs to the start node here, half of its 2.
    QCOMPARE(section->toNodeDepth(), 1.0f);
    delete section;
    delete start;
    delete end;
}

void TestSectionEntity::sameDiameterKeepsTheRadius()
{
    Section *section = straight(QVector3D(0, 0, 3));
    section->setDiameter(400);
    // A radius that no diameter here would give. If the repeated 400 were applied again, the
    // radius would fall back to 0.2; a real change to 500 replaces it with 0.25.
    section->pipe()->setRadius(0.7f);
    section->setDiameter(400);
    QCOMPARE(section->pipe()->radius(), 0.7f);
    section->setDiameter(500);
    QCOMPARE(section->pipe()->radius(), 0.25f);
}

void TestSectionEntity::castAnswersItsOtherFaces()
{
    Section *section = straight(QVector3D(0, 0, 3));
    // With several base classes a base may lie at another address than the section itself. The
    // expected pointer is therefore converted to the base first and only then to void *.
    QCOMPARE(section->qt_metacast("InspDomain"),
             static_cast<void *>(static_cast<InspDomain *>(section)));
    QCOMPARE(section->qt_metacast("InspectionDir"),
             static_cast<void *>(static_cast<InspectionDir *>(section)));
    QCOMPARE(section->qt_metacast("CrawlerTransform"),
             static_cast<void *>(static_cast<CrawlerTransform *>(section)));
    QCOMPARE(section->qt_metacast("Tavrin::View3d::Renderable"),
             static_cast<void *>(static_cast<Renderable *>(section)));
}

void TestSectionEntity::sameEndDistanceLeavesTheEndNode()
{
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->direction = 1;
    Section *section = createdFixtureSection(m_root, adapter);
    section->onDistanceCounterChanged(3.0);
    Node *end = section->endNode();
    // The end node is virtual and has no place of its own, so the section is free to put it at the
    // pipe's end.
    QVERIFY(!end->has3dPosition());
    section->lockAsEnded();
    QVERIFY(section->isEnded());
    section->setEndDistance(2.0f);
    const QVector3D atPipeEnd = end->position();
    const QVector3D elsewhere = atPipeEnd + QVector3D(4, 0, 0);
    // Moved away by hand as a marker: if the node is still there after the next call, that call
    // did not place it again.
    end->setPosition(elsewhere, 0);
    section->setEndDistance(2.0f);
    QCOMPARE(end->position(), elsewhere);
    section->setEndDistance(2.5f);
    // A new distance, 2.5 after 2.0, places the node again. It returns to the same point as before
    // because the end distance does not move the pipe's end itself.
    QCOMPARE(end->position(), atPipeEnd);
    section->unlockEnded();
    QVERIFY(!section->isEnded());
}

// A node snapped to a section's end follows it at most once per turn of the event loop, however
// many of the section's signals fire; once unsnapped it follows nothing and logs nothing.
void TestSectionEntity::snappedNodeFollowsOncePerTurnUntilUnsnapped()
{
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("insp"), QStringLiteral("sec"));
    adapter->toDepth = 0.75f;
    Section *section = straight(QVector3D(0, -1, 10), adapter);
    auto *tail = new Node(m_root, QStringLiteral("tail"));
    // Worked out afresh at each call from the section's present state, so it gives the place where
    // the node should be now, not where it is.
    const auto pipeEnd = [&] {
        return section->pipeTransMatrixAtEndNodeObs().column(3).toVector3D()
               + QVector3D(0, section->getOutletDepthOffset(tail), 0);
    };
    tail->snapToSection(section);
    QCOMPARE(tail->snappedSection(), section);
    QCOMPARE(tail->transformFlags(), 1);
    const QVector3D first = pipeEnd();
    QVERIFY((tail->position() - first).length() < 1e-5f);

    // The same turn: the section moves, the node waits.
    section->setPosition(QVector3D(3, 0, 0), 0);
    emit section->sectionGeometryChanged();
    QVERIFY((tail->position() - first).length() < 1e-5f);
    // The next turn: it follows.
    QCoreApplication::sendPostedEvents(tail, QEvent::MetaCall);
    emit section->sectionGeometryChanged();
    const QVector3D moved = pipeEnd();
    // The section moved by 3, so the end must have moved as well; otherwise the comparison below
    // would hold even for a node that never followed.
    QVERIFY((moved - first).length() > 2.9f);
    QVERIFY((tail->position() - moved).length() < 1e-5f);

    LogCapture log;
    tail->unSnapFromSection(section);
    QCOMPARE(tail->snappedSection(), nullptr);
    // A call queued before the unsnapping may still arrive, and it too must neither move the node
    // nor log a missing section.
    QCoreApplication::sendPostedEvents(tail, QEvent::MetaCall);
    section->setPosition(QVector3D(-4, 2, 1), 0);
    emit section->sectionGeometryChanged();
    QCOMPARE(tail->position(), moved);
    QVERIFY(!log.content().contains(QStringLiteral("Section is null")));
    delete tail;
}

// Supplies main() with an application object and runs the private slots. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSectionEntity)

#include "tst_sectionentity.moc"
