/*
 * Feeds made-up pick and mouse events to touch controls and checks what they do to selection,
 * position, rotation, the camera controller and the entities of the scene. One scene root and one
 * camera, made before the first test, serve the whole run, while the navigation modes and the
 * entity registry are singletons; state is therefore put back around each test. A drag runs in a
 * fixed order: a press through the object's picker, pointer moves each followed by a frame tick,
 * then a release. Most tests call the control's handlers directly, and the later ones go through
 * the scene's shared mouse handler and frame action to check that wiring too.
 */
#include "libscene3d/interaction/axisarrows.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"

#include <QSignalSpy>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DInput/QMouseDevice>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QPickEvent>
#include <QtTest>

#include <cmath>

using namespace Tavrin::View3d;

class TestTouchControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragFollowsTheAxisLock_data();
    void dragFollowsTheAxisLock();
    void controlAxisConfinesTheDrag();
    void doubleTapWindow_data();
    void doubleTapWindow();
    void labelsMoveAcrossTheScreen();
    void rotationDisc();
    void axisArrowsFollowTheirMode();
    void connectionPointsSelectOnlyInConnectionMode();
    void cameraStaysStillWhileDragging();
    void pressAlongTheDragPlaneLeavesNothingHeld();
    void dragRunsThroughTheScenesMouseHandler();
    void translateModeFollowsOnlyTheSelected();
    void untouchedObjectsHoldNoEntityOfTheirControl();

private:
    // Handed to the root in initTestCase. Tests move it freely, since init() restores position,
    // view centre and up vector.
    Qt3DRender::QCamera *m_camera = nullptr;
    SceneRoot *m_root = nullptr;
};

namespace TouchControlTest {

// Floats, so that width / height gives the lens an aspect of 1.333 and not an integer 1. The same
// pair goes to the scene root and to the projection helpers; if they differed, a projected point
// would no longer match the press.
const float kTcWidth = 800;
const float kTcHeight = 600;

// Counts the callbacks, so a test can tell one double tap from none or from two.
class TappableNode : public Node
{
public:
    using Node::Node;
    int doubleTaps = 0;
    void doubleTapped() override { ++doubleTaps; }
};

// The fixed guid is the key for both the registry entry and the isSelected() check, so only one
// such point can be registered at a time.
class ConnectionPoint : public Renderable
{
public:
    using Renderable::Renderable;
    QString renderableType() const override { return QStringLiteral("connectionPoint"); }
    QString guid() const override { return QStringLiteral("connection_1"); }
};

// Moves and releases share this event, so handlers get the type MouseMove even for a release and
// only the position differs. The Qt 3D event is a QObject and cannot be copied: it has to be
// returned as an unnamed temporary, which C++17 builds in place.
Qt3DInput::QMouseEvent touchMouse(QPointF position)
{
    return Qt3DInput::QMouseEvent(QMouseEvent(QEvent::MouseMove, position, Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier));
}

// A press on the object as Qt 3D reports it: through its picker.
void pick(TouchControl *control, QPointF position)
{
    // Both intersection points are zero, so the screen position is all a control can learn from
    // this press. The event lives on the stack and is valid only while the emit runs.
    Qt3DRender::QPickEvent event(position, QVector3D(), QVector3D(), 1.0f);
    emit control->customPicker()->picker()->pressed(&event);
}

// One pointer step and one 16 ms frame, both called by hand, so no render loop has to tick for the
// object to move.
void drag(TouchControl *control, QPointF to)
{
    auto event = touchMouse(to);
    control->movedXZ(&event);
    control->frameTriggered(0.016f);
}

// Ends the drag by calling the control directly, past the scene's mouse handler.
void releaseTouch(TouchControl *control, QPointF at)
{
    auto event = touchMouse(at);
    control->objectReleased(&event);
}

} // namespace TouchControlTest

using namespace TouchControlTest;

// Runs once, before the first init(). The scene size set here is not restored by init(), so a test
// that changes it has to put it back itself.
void TestTouchControl::initTestCase()
{
    m_root = new SceneRoot;
    m_camera = new Qt3DRender::QCamera;
    m_camera->lens()->setPerspectiveProjection(30.0f, kTcWidth / kTcHeight, 1.0f, 10000.0f);
    m_root->setCamera(m_camera);
    m_root->setSceneWidth(kTcWidth);
    m_root->setSceneHeight(kTcHeight);
}

// Runs before each test and before each data row. The camera stands 100 units from the origin (60
// up, 80 back) and looks down towards +z, so screen right is world -x and a vertical finger move
// on the ground changes z.
void TestTouchControl::init()
{
    m_camera->setPosition(QVector3D(0, 60, -80));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
    m_camera->setUpVector(QVector3D(0, 1, 0));
    GlobalNav *nav = GlobalNav::instance();
    // The three flags form the axis lock (1, 0, 1): free on the ground, height held.
    nav->setAxisX(true);
    nav->setAxisY(false);
    nav->setAxisZ(true);
    nav->setTranslateMode(true);
    nav->setConnectionMode(false);
}

// Runs after a failed test too, where a failed check has returned before the test's own last
// lines. Only the node registry is emptied; a test that registers something else removes it
// itself.
void TestTouchControl::cleanup()
{
    m_root->deselectAll();
    SceneEntities::instance()->getNodes()->clear();
}

// The row names are the axis lock as (x, y, z). x and z stay free from init(), so the height is
// the one thing that varies.
void TestTouchControl::dragFollowsTheAxisLock_data()
{
    QTest::addColumn<bool>("heightFree");
    QTest::newRow("(1, 0, 1)") << false;
    QTest::newRow("(1, 1, 1)") << true;
}

void TestTouchControl::dragFollowsTheAxisLock()
{
    QFETCH(bool, heightFree);
    GlobalNav::instance()->setAxisY(heightFree);
    auto *node = new Node(m_root, QStringLiteral("n1"));
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    node->setPosition(QVector3D(2, 0, 3), 8);
    auto *control = new TouchControl(node, false);
    node->setTouchControl(control);
    control->allow(true);
    // Pressing exactly where the node is drawn leaves no offset between finger and object, which
    // the comparison with the ground point below relies on.
    const QPointF start = Utils3d::instance()->pointWorldToScreen(m_camera, node->position(),
                                                                  kTcWidth, kTcHeight);
    pick(control, start);
    QVERIFY(m_root->isSelected(QStringLiteral("n1")));
    QCOMPARE(control->mode(), TouchControlBase::Translation);
    // 30 steps of (4, 3) pixels end at (120, 90), the same point that the release and the ground
    // check use.
    for (int frame = 1; frame <= 30; ++frame)
        drag(control, start + QPointF(4 * frame, 3 * frame));
    releaseTouch(control, start + QPointF(120, 90));
    const QVector3D moved = node->position();
    QCOMPARE(node->transformFlags(), 4);
    // With the height free the object leaves the ground, so the ground point under the finger says
    // nothing about it and only a clear change of height is asked for.
    if (heightFree) {
        QVERIFY(std::fabs(moved.y()) > 1);
    } else {
        // The fuzzy compare has no tolerance around zero, so this demands a height of exactly 0.
        QCOMPARE(moved.y(), 0.0f);
        // On the ground the object stays under the finger.
        const QVector3D under = Utils3d::instance()->pointScreenToWorldGround(
                float(start.x() + 120), float(start.y() + 90), m_camera, kTcWidth, kTcHeight);
        QVERIFY2((moved - under).length() < 0.05f,
                 qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.z())));
    }
    // Holds for both rows and keeps the test from passing on an object that never left (2, 3).
    QVERIFY(std::fabs(moved.x() - 2) > 1 || std::fabs(moved.z() - 3) > 1);
    delete node;
}

// Checks that a control axis overrides the axis lock and that resetting it gives the lock back.
void TestTouchControl::controlAxisConfinesTheDrag()
{
    auto *node = new Node(m_root, QStringLiteral("n2"));
    auto *control = new TouchControl(node, false);
    control->allow(true);
    control->setControlAxis(QVector3D(1, 0, 0));
    const QPointF start = Utils3d::instance()->pointWorldToScreen(m_camera, node->position(),
                                                                  kTcWidth, kTcHeight);
    pick(control, start);
    // The move is diagonal on purpose: under the lock alone it would change both x and z, so a z
    // of exactly 0 shows that the axis confined it.
    drag(control, start + QPointF(-60, 40));
    // Absolute value, because seen from -z a finger going left moves the object towards +x.
    QVERIFY(std::fabs(node->position().x()) > 1);
    QCOMPARE(node->position().z(), 0.0f);
    QCOMPARE(node->position().y(), 0.0f);
    releaseTouch(control, start + QPointF(-60, 40));
    // With the arrow let go, the axis lock rules again.
    control->resetControlAxis();
    const QVector3D before = node->position();
    // The first drag moved the node, so its screen point has to be worked out again before the
    // second press.
    const QPointF again =
            Utils3d::instance()->pointWorldToScreen(m_camera, before, kTcWidth, kTcHeight);
    pick(control, again);
    // Straight down the screen means along z for this camera, the very direction the control axis
    // had blocked.
    drag(control, again + QPointF(0, 50));
    QVERIFY(std::fabs(node->position().z() - before.z()) > 1);
    releaseTouch(control, again + QPointF(0, 50));
    delete node;
}

// The two pauses lie on either side of the double tap limit. The exact limit is not pinned, only
// that it falls between them.
void TestTouchControl::doubleTapWindow_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("doubleTaps");
    QTest::newRow("300 ms") << 300 << 1;
    QTest::newRow("500 ms") << 500 << 0;
}

void TestTouchControl::doubleTapWindow()
{
    QFETCH(int, pause);
    QFETCH(int, doubleTaps);
    auto *node = new TappableNode(m_root, QStringLiteral("n3"));
    auto *control = new TouchControl(node, false);
    control->allow(true);
    pick(control, QPointF(400, 300));
    releaseTouch(control, QPointF(400, 300));
    // qWait() keeps the event loop running, so timers can fire during the pause as they would in
    // the application.
    QTest::qWait(pause);
    pick(control, QPointF(400, 300));
    releaseTouch(control, QPointF(400, 300));
    QCOMPARE(node->doubleTaps, doubleTaps);
    delete node;
}

void TestTouchControl::labelsMoveAcrossTheScreen()
{
    // Switched on first, so that the check after the press shows the press itself turned it off.
    GlobalNav::instance()->setCameraFollow(true);
    auto *anchor = new Node(m_root, QStringLiteral("n-label"));
    ImageLabel *label = ImageLabel::create(anchor, m_root, QStringLiteral("M7"));
    const QPointF before = label->screenPosition();
    // The label brings its own control, so none is built here. The cast gives null for another
    // type of control, which the next check catches.
    auto *control = qobject_cast<TouchControl *>(label->touchControl());
    QVERIFY(control);
    control->allow(true);
    pick(control, QPointF(100, 100));
    QCOMPARE(control->mode(), TouchControlBase::ScreenTranslation);
    QVERIFY(!GlobalNav::instance()->cameraFollow());
    drag(control, QPointF(110, 95));
    drag(control, QPointF(130, 90));
    releaseTouch(control, QPointF(130, 90));
    QVERIFY(label->isUserPlaced());
    // The label moves by the finger's path and does not jump to it: from the press at (100, 100)
    // to (130, 90) makes (30, -10), in steps of (10, -5) and (20, -5).
    QCOMPARE(label->screenPosition(), before + QPointF(30, -10));
    // A label's control refuses the rotation mode and keeps moving across the screen.
    control->setMode(TouchControlBase::Rotation);
    QCOMPARE(control->mode(), TouchControlBase::ScreenTranslation);
    delete anchor;
}

void TestTouchControl::rotationDisc()
{
    m_camera->setPosition(QVector3D(0, 16, 0));
    // The camera now looks straight down, along the y axis, so y can no longer serve as its up
    // vector. With +z up, the ground fills the screen.
    m_camera->setUpVector(QVector3D(0, 0, 1));
    auto *node = new Node(m_root, QStringLiteral("n4"));
    auto *control = new TouchControl(node, true);
    // Made when the object is first turned.
    QVERIFY(!control->rotationDisc());
    // The radius grows with the camera distance, but not in proportion close up: 40 gives 5 and 80
    // gives 10, an eighth each, while 16 gives 2.5 where an eighth would be 2.
    QCOMPARE(control->calculateRotationTorusRadius(), 2.5f);
    m_camera->setPosition(QVector3D(0, 40, 0));
    QCOMPARE(control->calculateRotationTorusRadius(), 5.0f);
    control->allow(true);
    GlobalNav::instance()->setTranslateMode(false);
    // The node is not selected, so the switch of the translate mode does not reach its control and
    // the mode is set by hand.
    control->setMode(TouchControlBase::Rotation);
    QVERIFY(control->rotationDisc());
    QVERIFY(control->rotationDisc()->isEnabled());
    QVERIFY(control->rotationDiscPicker()->isEnabled());
    // Every disc wears one shape and one material, whose radius follows the camera.
    auto *other = new Node(m_root, QStringLiteral("n4b"));
    auto *otherControl = new TouchControl(other, false);
    otherControl->setMode(TouchControlBase::Rotation);
    const auto disc = [](TouchControl *c) {
        return c->rotationDisc();
    };
    QVERIFY(disc(otherControl));
    // value(0) gives null for an empty list where at(0) would assert, so a missing mesh shows up
    // as a failed check.
    const auto mesh = disc(control)->componentsOfType<Qt3DExtras::QCylinderMesh>().value(0);
    QVERIFY(mesh);
    // Compares pointers: both discs have to hold the very same mesh, not two equal ones.
    QCOMPARE(disc(otherControl)->componentsOfType<Qt3DExtras::QCylinderMesh>().value(0), mesh);
    QVERIFY(disc(control)->componentsOfType<Qt3DRender::QMaterial>().value(0));
    QCOMPARE(disc(otherControl)->componentsOfType<Qt3DRender::QMaterial>().value(0),
             disc(control)->componentsOfType<Qt3DRender::QMaterial>().value(0));
    QCOMPARE(mesh->radius(), 5.0f);
    // Moving the camera is enough to resize the shared mesh; no control is called in between.
    m_camera->setPosition(QVector3D(0, 80, 0));
    QCOMPARE(mesh->radius(), 10.0f);
    m_camera->setPosition(QVector3D(0, 40, 0));
    QCOMPARE(mesh->radius(), 5.0f);
    // Disabling the control switches the disc's picker off.
    otherControl->disableArrows();
    QVERIFY(!otherControl->rotationDiscPicker()->isEnabled());
    delete other;
    // A quarter turn of the finger around the object.
    const auto screen = [&](QVector3D p) {
        return Utils3d::instance()->pointWorldToScreen(m_camera, p, kTcWidth, kTcHeight);
    };
    Qt3DRender::QPickEvent event(screen(QVector3D(10, 0, 0)), QVector3D(), QVector3D(), 1);
    control->torusPicked(&event);
    // A halfway stop at 45 degrees between the press at 0 and the end at 90, so the turn arrives
    // in two steps. No frame tick is needed: the node is turned by the time these calls return.
    auto along = touchMouse(screen(QVector3D(10, 0, 10)));
    control->rotated(&along);
    auto end = touchMouse(screen(QVector3D(0, 0, 10)));
    control->rotated(&end);
    control->torusReleased(&end);
    // From +x to +z: atan2 grows by 90, the angle formula gives -90.
    QVERIFY2(std::fabs(node->transform()->rotationY() + 90) < 0.5f,
             qPrintable(QString::number(node->transform()->rotationY())));
    QCOMPARE(node->transformFlags(), 4);
    delete node;
}

void TestTouchControl::axisArrowsFollowTheirMode()
{
    auto *node = new Node(m_root, QStringLiteral("n5"));
    auto *control = new TouchControl(node, false);
    // Asking for arrows is not enough: they are made only once the control is allowed.
    control->setAxisArrowVisible(true);
    QVERIFY(control->axisArrows().isEmpty());
    control->allow(true);
    QCOMPARE(control->axisArrows().size(), 2);
    QCOMPARE(control->axisArrows().at(0)->axis(), QVector3D(1, 0, 0));
    QCOMPARE(control->axisArrows().at(1)->axis(), QVector3D(0, 0, 1));
    // The change of mode replaces the arrows, so the list is fetched anew for each check and no
    // arrow pointer is kept across it.
    control->setAxisArrowMode(QStringLiteral("front"));
    QCOMPARE(control->axisArrows().size(), 1);
    QCOMPARE(control->axisArrows().at(0)->axis(), QVector3D(0, 1, 0));
    QCOMPARE(control->axisArrows().at(0)->normal(), QVector3D(0, 0, -1));
    // Touching an arrow picks its axis.
    emit control->axisArrows().at(0)->picker()->pressed(nullptr);
    QCOMPARE(control->controlAxis(), QVector3D(0, 1, 0));
    emit control->axisArrows().at(0)->picker()->released(nullptr);
    QCOMPARE(control->controlAxis(), QVector3D(0, 0, 0));
    control->allow(false);
    QVERIFY(control->axisArrows().isEmpty());
    delete node;
}

void TestTouchControl::connectionPointsSelectOnlyInConnectionMode()
{
    auto *point = new ConnectionPoint(m_root);
    SceneEntities::instance()->getLateralConnections()->insert(point->guid(), point);
    auto *control = new TouchControl(point, false);
    control->allow(true);
    // init() has switched the connection mode off, so this press must select nothing. It is
    // released all the same, so that the second press starts afresh.
    pick(control, QPointF(10, 10));
    QVERIFY(m_root->nothingSelected());
    releaseTouch(control, QPointF(10, 10));
    GlobalNav::instance()->setConnectionMode(true);
    pick(control, QPointF(10, 10));
    QVERIFY(m_root->isSelected(QStringLiteral("connection_1")));
    releaseTouch(control, QPointF(10, 10));
    // cleanup() clears only the nodes, so the point is taken out here, before the delete, or the
    // registry would keep a dangling pointer.
    SceneEntities::instance()->getLateralConnections()->remove(point->guid());
    delete point;
}

void TestTouchControl::cameraStaysStillWhileDragging()
{
    CameraController controller;
    GlobalNav::instance()->registerCameraController(&controller);
    auto *node = new Node(m_root, QStringLiteral("n6"));
    auto *control = new TouchControl(node, false);
    control->allow(true);
    pick(control, QPointF(400, 300));
    // The press disables the camera controller and the release enables it again, even though the
    // finger never moved.
    QVERIFY(!controller.isEnabled());
    releaseTouch(control, QPointF(400, 300));
    QVERIFY(controller.isEnabled());
    delete node;
}

// A press whose ray runs along the drag plane starts no drag: the camera and the object's
// picker must not stay held for a release that never reaches the control.
void TestTouchControl::pressAlongTheDragPlaneLeavesNothingHeld()
{
    CameraController controller;
    GlobalNav::instance()->registerCameraController(&controller);
    // An odd height puts the middle of a pixel row on the horizon.
    m_root->setSceneHeight(kTcHeight + 1);
    m_camera->setPosition(QVector3D(0, 5, -80));
    m_camera->setViewCenter(QVector3D(0, 5, 0));
    auto *node = new Node(m_root, QStringLiteral("n10"));
    // The node sits at the camera's own height of 5, so the level ray lies within the horizontal
    // plane through the node and never crosses it at a single point.
    node->setPosition(QVector3D(0, 5, 0), 8);
    auto *control = new TouchControl(node, false);
    control->allow(true);
    pick(control, QPointF(kTcWidth / 2, kTcHeight / 2));
    // Restored before the checks: a failed one returns at once, and later tests would then run
    // with the wrong height.
    m_root->setSceneHeight(kTcHeight);
    QVERIFY(controller.isEnabled());
    // Blocked signals on the picker would mean it is still held, and the object could not report
    // another press.
    QVERIFY(!control->customPicker()->picker()->signalsBlocked());
    QVERIFY(control->isIdle());
    delete node;
}

// The scene's one mouse handler carries the drag of whichever object was pressed, and only its:
// objects hold no mouse input of their own.
void TestTouchControl::dragRunsThroughTheScenesMouseHandler()
{
    auto *first = new Node(m_root, QStringLiteral("n7"));
    auto *second = new Node(m_root, QStringLiteral("n8"));
    first->setPosition(QVector3D(0, 0, 0), 8);
    second->setPosition(QVector3D(-10, 0, 5), 8);
    for (Node *node : {first, second})
        SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    auto *firstControl = new TouchControl(first, false);
    first->setTouchControl(firstControl);
    firstControl->allow(true);
    auto *secondControl = new TouchControl(second, false);
    second->setTouchControl(secondControl);
    secondControl->allow(true);
    for (Node *node : {first, second}) {
        // findChildren() searches the whole subtree, so this also covers whatever the control has
        // hung below the node.
        QVERIFY(node->findChildren<Qt3DInput::QMouseHandler *>().isEmpty());
        QVERIFY(node->findChildren<Qt3DInput::QMouseDevice *>().isEmpty());
    }
    Qt3DInput::QMouseHandler *handler = firstControl->mouseHandler();
    QVERIFY(handler);
    QCOMPARE(secondControl->mouseHandler(), handler);
    QCOMPARE(handler->parent(), m_root);
    QVERIFY(handler->sourceDevice());

    // Moves and release go out through the shared handler, so the control's own connection to it
    // is what is tested. Steps are tenths of the way: for (80, 0) the pointer advances 8 pixels a
    // frame.
    const auto dragWithTheHandler = [&](TouchControl *control, Node *node, QPointF by) {
        const QPointF start = Utils3d::instance()->pointWorldToScreen(m_camera, node->position(),
                                                                      kTcWidth, kTcHeight);
        pick(control, start);
        for (int frame = 1; frame <= 10; ++frame) {
            auto event = touchMouse(start + by * frame / 10.0);
            emit handler->positionChanged(&event);
            // Both controls get each frame, so one that wrongly listened to the pointer would move
            // its node and be noticed.
            firstControl->frameTriggered(0.016f);
            secondControl->frameTriggered(0.016f);
        }
        auto release = touchMouse(start + by);
        emit handler->released(&release);
    };
    const QVector3D firstAt = first->position();
    dragWithTheHandler(secondControl, second, QPointF(80, 0));
    QVERIFY(m_root->isSelected(QStringLiteral("n8")));
    QVERIFY((second->position() - QVector3D(-10, 0, 5)).length() > 1);
    QCOMPARE(first->position(), firstAt);

    // Released: the second object no longer follows the pointer, the first one now does.
    const QVector3D secondAt = second->position();
    // The roles are swapped to show that the release cut the second control off: it gets the same
    // frames again and its node must stay put.
    dragWithTheHandler(firstControl, first, QPointF(0, 60));
    QVERIFY(m_root->isSelected(QStringLiteral("n7")));
    QVERIFY((first->position() - firstAt).length() > 1);
    QCOMPARE(second->position(), secondAt);
    for (Node *node : {first, second})
        QVERIFY(node->findChildren<Qt3DInput::QMouseHandler *>().isEmpty());
    delete first;
    delete second;
}

// A switch of the translate mode turns the selected object's control to the disc and back;
// an object that is not selected keeps its mode.
void TestTouchControl::translateModeFollowsOnlyTheSelected()
{
    auto *selected = new Node(m_root, QStringLiteral("n9"));
    auto *other = new Node(m_root, QStringLiteral("n10"));
    for (Node *node : {selected, other}) {
        node->setTransformFlags(8);
        SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    }
    auto *selectedControl = new TouchControl(selected, false);
    selected->setTouchControl(selectedControl);
    auto *otherControl = new TouchControl(other, false);
    other->setTouchControl(otherControl);
    // Neither control has been allowed by the test. The press selects n9, and n10 remains the
    // untouched one to compare with.
    pick(selectedControl, QPointF(400, 300));
    QVERIFY(m_root->isSelected(QStringLiteral("n9")));
    QCOMPARE(selectedControl->mode(), TouchControlBase::Translation);
    GlobalNav::instance()->setTranslateMode(false);
    QCOMPARE(selectedControl->mode(), TouchControlBase::Rotation);
    QVERIFY(selectedControl->rotationDisc() && selectedControl->rotationDisc()->isEnabled());
    QCOMPARE(otherControl->mode(), TouchControlBase::Translation);
    QVERIFY(!otherControl->isEnabled());
    // The switch must not even create a disc for an object that is not selected.
    QVERIFY(!otherControl->rotationDisc());
    GlobalNav::instance()->setTranslateMode(true);
    QCOMPARE(selectedControl->mode(), TouchControlBase::Translation);
    // Going back only disables the disc. It stays in place, so the pointer is still valid here.
    QVERIFY(!selectedControl->rotationDisc()->isEnabled());

    // Deselected while turning: the control and its disc's picker go quiet with it.
    GlobalNav::instance()->setTranslateMode(false);
    QVERIFY(selectedControl->rotationDiscPicker()->isEnabled());
    m_root->deselectAll();
    QVERIFY(!m_root->isSelected(QStringLiteral("n9")));
    QVERIFY(!selectedControl->isEnabled());
    QVERIFY(!selectedControl->rotationDiscPicker()->isEnabled());
    GlobalNav::instance()->setTranslateMode(true);
    // The object is no longer selected, so it falls under the same rule as n10: the switch passes
    // it by and it stays in Rotation.
    QCOMPARE(selectedControl->mode(), TouchControlBase::Rotation);
    delete selected;
    delete other;
}

// A node as the scene makes it draws with its geometry alone until it is touched: its control
// makes its disc when it is first turned, drags run on the scene's one frame action, on only
// while the finger is down, and the disc goes with the control.
void TestTouchControl::untouchedObjectsHoldNoEntityOfTheirControl()
{
    auto *node = new Node(m_root, QStringLiteral("n11"));
    node->setPosition(QVector3D(0, 0, 0), 8);
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    // This test uses the control the node came with, since it is about what a fresh node holds;
    // the others mostly build their own.
    auto *control = qobject_cast<TouchControl *>(node->touchControl());
    QVERIFY(control);
    const auto entitiesUnder = [node] {
        return node->findChildren<Qt3DCore::QEntity *>();
    };
    QCOMPARE(entitiesUnder().size(), 1);
    QVERIFY(qobject_cast<Geometry::NodeGeometry *>(entitiesUnder().value(0)));
    // Asks the root each time, because the action may not exist before the first drag. The loop
    // below passes on an empty list as well.
    const auto frameActions = [this] {
        return m_root->findChildren<Qt3DLogic::QFrameAction *>();
    };
    for (Qt3DLogic::QFrameAction *action : frameActions())
        QVERIFY(!action->isEnabled());

    control->allow(true);
    const QPointF start = Utils3d::instance()->pointWorldToScreen(m_camera, node->position(),
                                                                  kTcWidth, kTcHeight);
    pick(control, start);
    QVERIFY(m_root->isSelected(QStringLiteral("n11")));
    QCOMPARE(frameActions().size(), 1);
    Qt3DLogic::QFrameAction *action = frameActions().value(0);
    QVERIFY(action->isEnabled());
    for (int step = 1; step <= 5; ++step) {
        auto event = touchMouse(start + QPointF(16 * step, 0));
        control->movedXZ(&event);
        // Ticks the scene's action and not the control, so the node moves only if the press
        // connected the two.
        emit action->triggered(0.016f);
    }
    releaseTouch(control, start + QPointF(80, 0));
    QVERIFY((node->position() - QVector3D(0, 0, 0)).length() > 1);
    QCOMPARE(node->transformFlags(), 4);
    QVERIFY(!action->isEnabled());
    QCOMPARE(entitiesUnder().size(), 1);

    GlobalNav::instance()->setTranslateMode(false);
    // The node is still selected after the release, so the switch reaches its control and adds the
    // disc beside the geometry.
    QCOMPARE(entitiesUnder().size(), 2);
    QVERIFY(control->rotationDisc() && control->rotationDisc()->isEnabled());
    node->setAsDeselected();
    QVERIFY(!control->rotationDisc()->isEnabled());
    QVERIFY(!control->rotationDiscPicker()->isEnabled());
    node->setTouchControl(nullptr);
    // Deferred deletes wait for an event loop that does not run here, so they are flushed by hand;
    // without this the disc could still be counted. The control must not be used past this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(entitiesUnder().size(), 1);
    delete node;
}

// Supplies main() with an application object and event loop support. The moc include after it is
// needed because a Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestTouchControl)
#include "tst_touchcontrol.moc"
