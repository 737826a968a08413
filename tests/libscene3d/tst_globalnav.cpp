/*
 * Drives the camera navigation singleton of the 3D scene and watches the camera, the signals and
 * the node labels that follow from it. One scene root and one camera are built at the start and
 * shared by the tests; the navigation, the registry of scene entities and the application state
 * are singletons, so what a test registers or activates carries over unless it is taken back. The
 * tests therefore clear the active inspection, the crawler and the nodes before they end. Label
 * tests wait in the event loop, since labels appear only some time after a node is registered.
 */
#include "fixtureadapters.h"
#include "scene3dfixture.h"

#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QCamera>
#include <QtTest>

using namespace Tavrin::View3d;

// The slots run in the order of their declaration and share the members below.
class TestGlobalNav : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void axisLock();
    void unchangedValuesEmitNothing();
    void cameraGoToIgnoresTheDistance();
    void jumpsFollowTheActiveSection();
    void jumpsSkipVirtualNodes();
    void lateralTracking();
    void lateralIsAnnouncedWithItsHandle();
    void fullManholeInformation();
    void shortLabelAfterTheValuesChanged_data();
    void shortLabelAfterTheValuesChanged();
    void nodeNamedWhileTheFullInformationShows();

private:
    // Holds the fixture projects of two tests, which is why they carry different names, "Jumps"
    // and "Lat".
    QTemporaryDir m_dir;
    // Created in initTestCase(), so it is valid in the tests but not in the constructor.
    SceneRoot *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
};

void TestGlobalNav::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Tavrin::Database::CDatabaseLibrary::initialize();
    m_root = new SceneRoot;
    m_camera = new Qt3DRender::QCamera;
    // The narrow angle of 3 degrees matters to cameraGoToIgnoresTheDistance(), whose minimum
    // distance follows from it. The ratio 4:3 matches the scene size of 800 by 600 set below.
    m_camera->lens()->setPerspectiveProjection(3.0f, 4.0f / 3.0f, 1.0f, 10000.0f);
    // The camera looks down at 45 degrees along (0, -100, 100). Tests that compare viewing
    // directions go back to exactly this position and centre.
    m_camera->setPosition(QVector3D(0, 100, -100));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
    m_camera->setUpVector(QVector3D(0, 1, 0));
    m_root->setCamera(m_camera);
    m_root->setSceneWidth(800);
    m_root->setSceneHeight(600);
}

void TestGlobalNav::cleanupTestCase()
{
    // The project is deactivated before the database library is finalised, so nothing active
    // outlives the library.
    Scene3dFixture::activate({});
    Tavrin::Database::CDatabaseLibrary::finalize();
}

void TestGlobalNav::axisLock()
{
    GlobalNav *nav = GlobalNav::instance();
    // A 1 lets the camera move along that axis, a 0 holds it: at the start the height is locked.
    QCOMPARE(nav->axisLock(), QVector3D(1, 0, 1));
    QStringList order;
    connect(nav, &GlobalNav::axisYChanged, this,
            [&](bool value) { order << QStringLiteral("axisY %1").arg(value); });
    connect(nav, &GlobalNav::axisLockChanged, this, [&](QVector3D lock) {
        order << QStringLiteral("lock %1 %2 %3").arg(lock.x()).arg(lock.y()).arg(lock.z());
    });
    nav->setAxisY(true);
    // The repeated call must add nothing to the list: one change gives one pair of signals, the
    // axis first and the combined lock after it.
    nav->setAxisY(true);
    QCOMPARE(order, (QStringList{QStringLiteral("axisY 1"), QStringLiteral("lock 1 1 1")}));
    QVERIFY(nav->axisY());
    nav->setAxisY(false);
    QCOMPARE(nav->axisLock(), QVector3D(1, 0, 1));
}

void TestGlobalNav::unchangedValuesEmitNothing()
{
    GlobalNav *nav = GlobalNav::instance();
    QSignalSpy labels(nav, &GlobalNav::labelsVisibleChanged);
    // Setting the value just read makes the check independent of whether the labels are visible at
    // this moment.
    nav->setLabelsVisible(nav->labelsVisible());
    QCOMPARE(labels.size(), 0);
    QSignalSpy position(nav, &GlobalNav::pipeProximityPosChanged);
    nav->setPipeProximityPos(QPointF(10, 20));
    // Differs from 10 by 1e-12, which QPointF's own comparison still takes as equal; an exact
    // comparison of the doubles would announce a second change.
    nav->setPipeProximityPos(QPointF(10.000000000001, 20));
    QCOMPARE(position.size(), 1);
    QCOMPARE(nav->minStartOSMTileDist(), 350.0f);
}

void TestGlobalNav::cameraGoToIgnoresTheDistance()
{
    GlobalNav *nav = GlobalNav::instance();
    // The move is finished when the call returns: position and centre are read straight away, with
    // no event loop in between.
    nav->cameraGoTo(QVector3D(10, 0, 20));
    const QVector3D position = m_camera->position();
    const QVector3D centre = m_camera->viewCenter();
    QVERIFY((centre - QVector3D(10, 0, 20)).length() < 1e-3f);
    // A sphere of 15 units seen through 3 degrees: far away, along the old viewing direction.
    QVERIFY((position - centre).length() > 500);
    // A cosine above 0.999 allows a deviation of about 2.5 degrees from the old direction.
    QVERIFY(QVector3D::dotProduct((centre - position).normalized(),
                                  QVector3D(0, -100, 100).normalized())
            > 0.999f);
    // Both calls have to start from the same camera, because the old viewing direction goes into
    // the result.
    m_camera->setPosition(QVector3D(0, 100, -100));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
    nav->cameraGoTo(QVector3D(10, 0, 20), 12345);
    QVERIFY((m_camera->position() - position).length() < 1e-2f);
    QVERIFY((m_camera->viewCenter() - centre).length() < 1e-3f);
}

void TestGlobalNav::jumpsFollowTheActiveSection()
{
    GlobalNav *nav = GlobalNav::instance();
    // No active section: nothing moves.
    const QVector3D before = m_camera->viewCenter();
    // Relies on no inspection being active yet; the next test activates one and clears it again.
    nav->goToCurrentSection();
    nav->goToUpstreamNode();
    QCOMPARE(m_camera->viewCenter(), before);
    QVERIFY(!nav->hasUpstreamNode() && !nav->hasDownstreamNode());
}

// A pipe whose nodes the scene only drew for it: the section jump goes to the crawler's place,
// the node jumps have no node to go to and leave the camera where it is.
void TestGlobalNav::jumpsSkipVirtualNodes()
{
    TestSupport::FixtureProject fixture;
    // The fixture is written to disk and then loaded like a real project, because the inspection
    // activated below is looked up in it.
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Jumps"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    SceneEntities *entities = SceneEntities::instance();
    // Connects the scene registry to the application state before the inspection changes.
    entities->initConnections();
    auto *adapter = new FixtureSectionAdapter(QStringLiteral("i1"), QStringLiteral("s1"));
    adapter->key = QStringLiteral("S1");
    Section *section = createdFixtureSection(m_root, adapter);
    section->setPoints({QVector3D(40, 0, 30), QVector3D(50, 0, 30)});
    entities->pipeEntities.addPipeEntity(section);
    // The inspection's id "i1" is the one given to the adapter above; through it the registry
    // finds this section as the active one.
    Tavrin::AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i1")));
    QCOMPARE(entities->getActiveSectionEntity(), section);
    // The nodes do exist, but only as virtual ones. The has...Node() queries below must still say
    // no, so a pointer that is not null is no proof of a target.
    QVERIFY(section->upstreamNode() && section->upstreamNode()->isVirtual());
    QVERIFY(section->downstreamNode() && section->downstreamNode()->isVirtual());

    GlobalNav *nav = GlobalNav::instance();
    QVERIFY(!nav->hasUpstreamNode() && !nav->hasDownstreamNode());
    m_camera->setPosition(QVector3D(0, 100, -100));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
    nav->goToUpstreamNode();
    nav->goToDownstreamNode();
    QCOMPARE(m_camera->position(), QVector3D(0, 100, -100));
    QCOMPARE(m_camera->viewCenter(), QVector3D(0, 0, 0));

    // Column 3 of a 4x4 transform holds the translation, here the crawler's place in the scene.
    const QVector3D crawler = section->crawlerTransformMatrix().column(3).toVector3D();
    nav->goToCurrentSection();
    // On the ground under the crawler's place, seen along the old direction.
    QVERIFY2((m_camera->viewCenter() - QVector3D(crawler.x(), 0, crawler.z())).length() < 0.05f,
             qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(m_camera->viewCenter().x())
                                .arg(m_camera->viewCenter().y())
                                .arg(m_camera->viewCenter().z())));

    // The inspection is cleared while the section still exists, so the active section is given up
    // before its object is deleted; the project is unloaded last.
    Tavrin::AppState::instance()->setActiveInspection({});
    delete section;
    QVERIFY(TestSupport::unloadFixtureProject(project));
    m_camera->setPosition(QVector3D(0, 100, -100));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
}

void TestGlobalNav::lateralTracking()
{
    GlobalNav *nav = GlobalNav::instance();
    Crawler crawler(m_root);
    crawler.setPosition(QVector3D(5, 0, 5), 0);
    SceneEntities::instance()->setCrawler(&crawler);
    Qt3DCore::QTransform first;
    Qt3DCore::QTransform second;
    // No project is active and the id is unknown, yet the transform is followed: tracking does not
    // depend on the lateral being found.
    nav->onLateralInProximity(QStringLiteral("gone"), &first);
    nav->onLateralInProximity(QStringLiteral("gone"), &second);
    QSignalSpy position(nav, &GlobalNav::pipeProximityPosChanged);
    first.setTranslation(QVector3D(1, 0, 0));
    // Moving the crawler alone does not announce a new screen position; the new place counts from
    // the next camera move on.
    crawler.setPosition(QVector3D(6, 0, 5), 0);
    QCOMPARE(position.size(), 0); // the first transform is no longer followed
    m_camera->setPosition(m_camera->position() + QVector3D(0, 10, 0));
    QCOMPARE(position.size(), 1);
    // The screen point comes from the crawler's position, not from the lateral's transform, so the
    // expected value is projected from (6, 0, 5).
    const QPointF expected = Utils3d::instance()->pointWorldToScreen(m_camera, crawler.position(),
                                                                     float(m_root->sceneWidth()),
                                                                     float(m_root->sceneHeight()));
    QCOMPARE(nav->pipeProximityPos(), expected);
    // Changes neither the crawler nor the camera, so the screen point stays the same and the count
    // remains 1 to the end.
    second.setTranslation(QVector3D(2, 0, 0));
    QSignalSpy gone(nav, &GlobalNav::lateralNotInProximity);
    nav->onLateralNotInProximity();
    QCOMPARE(gone.size(), 1);
    // After the lateral is gone a camera move no longer updates the position, although the same
    // move did so above.
    m_camera->setPosition(m_camera->position() + QVector3D(0, 10, 0));
    QCOMPARE(position.size(), 1);
    // The registry holds a plain pointer to a crawler on this stack; it has to be taken back
    // before the function returns.
    SceneEntities::instance()->setCrawler(nullptr);
}

void TestGlobalNav::lateralIsAnnouncedWithItsHandle()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Lat"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    // The handle is looked up in the active project, so loading alone would not be enough for "l1"
    // to be announced.
    Scene3dFixture::activate(project);
    GlobalNav *nav = GlobalNav::instance();
    QList<QPair<Tavrin::QmlWrapper::CQmlDomainObject, Qt3DCore::QTransform *>> announced;
    connect(nav, &GlobalNav::lateralInProximity, this,
            [&](Tavrin::QmlWrapper::CQmlDomainObject handle, Qt3DCore::QTransform *entity) {
                announced.append(qMakePair(handle, entity));
            });
    Qt3DCore::QTransform transform;
    nav->onLateralInProximity(QStringLiteral("l1"), &transform);
    QCOMPARE(announced.size(), 1);
    QVERIFY(announced.first().first.isValid());
    QCOMPARE(announced.first().first.object()->id(), QStringLiteral("l1"));
    QCOMPARE(announced.first().second, &transform);
    // An id the project does not know announces nothing.
    nav->onLateralInProximity(QStringLiteral("nowhere"), &transform);
    QCOMPARE(announced.size(), 1);
    // Ends the tracking while the transform, a local variable, still exists.
    nav->onLateralNotInProximity();
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestGlobalNav::fullManholeInformation()
{
    GlobalNav *nav = GlobalNav::instance();
    auto *n1 = new Node(m_root, QStringLiteral("m1"));
    auto *n2 = new Node(m_root, QStringLiteral("m2"));
    n1->setName(QStringLiteral("M1"));
    n2->setName(QStringLiteral("M2"));
    n2->setDepth(3);
    // The registry is keyed by the node's guid, and a node gets its label only once it is
    // registered there.
    SceneEntities::instance()->getNodes()->insert(n1->guid(), n1);
    SceneEntities::instance()->getNodes()->insert(n2->guid(), n2);
    // The labels are made shortly after, where the camera looks.
    QTRY_VERIFY(n1->getLabel() && n2->getLabel());
    // Measured before the switch, as the reference for the full layout and for the way back.
    const float shortHeight = n2->getLabel()->height();
    nav->setManholeFullInfoVisible(true);
    QVERIFY(NodeInformationToggle::m_manholeFullInfoVisible);
    QVERIFY(n1->getLabel()->multiline() && n2->getLabel()->multiline());
    // The full text is a space, the name and the block of values, which itself begins with a line
    // break.
    QCOMPARE(n2->getLabel()->text(), QStringLiteral(" M2") + n2->getFullManholeInfo());
    QVERIFY(n2->getFullManholeInfo().startsWith(QLatin1String("\n DN + 1 \n D + 3 \n t = ")));
    const float fullHeight = n2->getLabel()->height();
    // The full label is three times as high as the short one.
    QCOMPARE(fullHeight, shortHeight * 3);

    // An edit of the node names it again, as the registry does after every change of its object:
    // the label shows the new values at the same height, edit after edit.
    for (const float depth : {4.0f, 5.0f}) {
        n2->setDepth(depth);
        // Setting the same name again is what refreshes the text after setDepth(). The layout must
        // not scale the height a second time: a factor applied per edit would give 9 and then 27
        // times the short height.
        n2->setName(QStringLiteral("M2"));
        QCOMPARE(n2->getLabel()->text(), QStringLiteral(" M2") + n2->getFullManholeInfo());
        QVERIFY(n2->getLabel()->text().contains(QStringLiteral(" D + %1 ").arg(depth)));
        QCOMPARE(n2->getLabel()->height(), fullHeight);
    }
    nav->setManholeFullInfoVisible(false);
    QVERIFY(!n1->getLabel()->multiline() && !n2->getLabel()->multiline());
    QCOMPARE(n1->getLabel()->text(), QStringLiteral("M1"));
    QCOMPARE(n2->getLabel()->text(), QStringLiteral("M2"));
    // Compared with a relative tolerance, since scaling a float up and back down need not return
    // the identical value.
    QVERIFY(qAbs(n2->getLabel()->height() - shortHeight) <= shortHeight * 1e-5f);
    delete n1;
    delete n2;
    // Deleting a node also takes it out of the registry, so the next test starts with none.
    QVERIFY(SceneEntities::instance()->getNodes()->isEmpty());
}

void TestGlobalNav::shortLabelAfterTheValuesChanged_data()
{
    QTest::addColumn<QString>("change");
    // The strings choose the branch in the test; "none" is the control case in which the values
    // stay as they were laid out.
    QTest::newRow("moved by the operator") << "move";
    QTest::newRow("deeper") << "depth";
    QTest::newRow("nothing") << "none";
}

// The full label holds the values of the moment it was laid out; once the node has other ones,
// switching back still shows the bare name, at the short height.
void TestGlobalNav::shortLabelAfterTheValuesChanged()
{
    QFETCH(QString, change);
    GlobalNav *nav = GlobalNav::instance();
    auto *node = new Node(m_root, QStringLiteral("m3"));
    node->setName(QStringLiteral("M3"));
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    QTRY_VERIFY(node->getLabel());
    const float shortHeight = node->getLabel()->height();
    nav->setManholeFullInfoVisible(true);
    const QString fullText = node->getLabel()->text();
    QCOMPARE(fullText, QStringLiteral(" M3") + node->getFullManholeInfo());
    if (change == QLatin1String("move"))
        node->move(QVector3D(0, -1.5f, 0), 4);
    else if (change == QLatin1String("depth"))
        node->setDepth(2.5f);
    // Cuts " M3", three characters, from the label text and compares the rest with the current
    // values. This proves that the change really made the label outdated, or that "none" did not.
    QCOMPARE(node->getFullManholeInfo() != fullText.mid(3), change != QLatin1String("none"));
    nav->setManholeFullInfoVisible(false);
    QCOMPARE(node->getLabel()->text(), QStringLiteral("M3"));
    // The layout with its leading space must stay in the label and never reach the node's own
    // name.
    QCOMPARE(node->name(), QStringLiteral("M3"));
    QVERIFY(!node->getLabel()->multiline());
    QVERIFY(qAbs(node->getLabel()->height() - shortHeight) <= shortHeight * 1e-5f);
    delete node;
    QVERIFY(SceneEntities::instance()->getNodes()->isEmpty());
}

// A node that gets its name while the full information shows is labelled in the full layout,
// whether its label is made at once or later, and goes back to the short label at its height.
void TestGlobalNav::nodeNamedWhileTheFullInformationShows()
{
    GlobalNav *nav = GlobalNav::instance();
    auto *reference = new Node(m_root, QStringLiteral("m5"));
    reference->setPosition(QVector3D(1, 0, 0), 8);
    reference->setName(QStringLiteral("M5"));
    SceneEntities::instance()->getNodes()->insert(reference->guid(), reference);
    // The reference gets its label in the short layout before the switch, which gives the short
    // height the other node has to return to.
    QTRY_VERIFY(reference->getLabel());
    const float shortHeight = reference->getLabel()->height();
    nav->setManholeFullInfoVisible(true);
    auto *node = new Node(m_root, QStringLiteral("m4"));
    node->setPosition(QVector3D(0, 0, 0), 8);
    // Registered while still unnamed; the name follows with the full information already showing,
    // which is the order under test.
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    node->setName(QStringLiteral("M4"));
    QTRY_VERIFY(node->getLabel());
    QCOMPARE(node->getLabel()->text(), QStringLiteral(" M4") + node->getFullManholeInfo());
    QVERIFY(node->getLabel()->multiline());
    // A label born in the full layout must be as high as one that was switched to it.
    QCOMPARE(node->getLabel()->height(), reference->getLabel()->height());
    nav->setManholeFullInfoVisible(false);
    QCOMPARE(node->getLabel()->text(), QStringLiteral("M4"));
    // This label never had a short layout before, so its short height is measured against the
    // reference.
    QVERIFY(qAbs(node->getLabel()->height() - shortHeight) <= shortHeight * 1e-5f);
    delete node;
    delete reference;
    QVERIFY(SceneEntities::instance()->getNodes()->isEmpty());
}

// Supplies main() with an application object, whose event loop QTRY_VERIFY needs while it waits
// for labels.
QTEST_MAIN(TestGlobalNav)
#include "tst_globalnav.moc"
