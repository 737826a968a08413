/*
 * Drives a camera controller with made-up mouse events and frame steps and checks where the camera
 * ends up and which signals come out. A test usually builds a camera and a controller on its
 * stack, joins them with setUp(), then calls press(), moveTo() and release() in that order. No
 * window is opened: the scene size is just two numbers given to the controller, and Utils3d
 * converts between pixels and ground points with the same size. The last test also goes through
 * the GlobalNav singleton, whose state outlives a test.
 */
#include "libscene3d/interaction/cameracontroller.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"

#include <QSignalSpy>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DRender/QCamera>
#include <QtTest>

#include <cmath>

using Tavrin::View3d::CameraController;
using Tavrin::View3d::GlobalNav;
using Tavrin::View3d::Utils3d;

class TestCameraController : public QObject
{
    Q_OBJECT

private slots:
    void translateKeepsTheGrabbedPointUnderTheFinger();
    void mapModeReportsTheDrag();
    void shortTap_data();
    void shortTap();
    void rotateTurnsAboutTheViewCentre();
    void tiltOnlyIn3d();
    void zoomStaysInsideTheLimits();
    void setters();
    void disabledControllerDoesNotMove();
    void disablingEndsTheDrag();
    void registersWithTheNavigationState();
};

namespace CameraControllerTest {

// Doubles, so that width / height gives 1.333; with integers 800 / 600 would be 1 and distort the
// projection.
const double kCcWidth = 800;
const double kCcHeight = 600;

// A controller whose clock the test sets.
class Controller : public CameraController
{
public:
    // Stays 0 until a test sets it, so a release near its press counts as a short tap by default.
    qint64 elapsed = 0;

protected:
    // Replaces the real clock, which makes the limit between 499 and 500 ms testable without
    // waiting.
    qint64 elapsedSincePress(bool) override { return elapsed; }
};

// The same left-button press event also serves for moves and releases; what it means depends on
// the slot it is handed to, and the tests vary only the position.
Qt3DInput::QMouseEvent mouse(double x, double y)
{
    return Qt3DInput::QMouseEvent(QMouseEvent(QEvent::MouseButtonPress, QPointF(x, y),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// The slot is called by name through the meta-object, so a rename shows up as a failing test and
// not as a compile error. The call runs directly in this thread, and the event on the stack is
// still alive while it is used. A failing QVERIFY leaves only this helper, and the calling test
// runs on.
void press(CameraController &controller, double x, double y)
{
    auto event = mouse(x, y);
    QVERIFY(QMetaObject::invokeMethod(&controller, "_onPressed",
                                      Q_ARG(Qt3DInput::QMouseEvent *, &event)));
}

void release(CameraController &controller, double x, double y)
{
    auto event = mouse(x, y);
    QVERIFY(QMetaObject::invokeMethod(&controller, "_onReleased",
                                      Q_ARG(Qt3DInput::QMouseEvent *, &event)));
}

// The mouse event and the frame step are separate calls on the controller, so a move is followed
// by one step of 16 ms before a test looks at the camera.
void moveTo(CameraController &controller, double x, double y)
{
    auto event = mouse(x, y);
    controller._onPositionChanged(&event);
    controller.frameTriggered(0.016f);
}

// The camera looks at the origin. The up vector must not be parallel to the line of sight, so the
// tests that look straight down pass z as up, and the slanted views pass y.
void setUp(Qt3DRender::QCamera &camera, CameraController &controller, QVector3D position,
           QVector3D up)
{
    camera.lens()->setPerspectiveProjection(3.0f, float(kCcWidth / kCcHeight), 1.0f, 10000.0f);
    camera.setPosition(position);
    camera.setViewCenter(QVector3D(0, 0, 0));
    camera.setUpVector(up);
    controller.setCamera(&camera);
    controller.setSceneWidth(kCcWidth);
    controller.setSceneHeight(kCcHeight);
}

} // namespace CameraControllerTest

using namespace CameraControllerTest;

void TestCameraController::translateKeepsTheGrabbedPointUnderTheFinger()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 350 / std::sqrt(2.0f), 0), QVector3D(0, 0, 1));
    QCOMPARE(controller.viewType(), CameraController::View2dTop);
    const double startX = 300;
    const double startY = 250;
    // Taken once, before the press. Because the later frames are compared with this fixed point
    // and not with the previous frame, small errors that add up over the drag would show.
    const QVector3D grabbed = Utils3d::instance()->pointScreenToWorldGround(
            float(startX), float(startY), &camera, kCcWidth, kCcHeight);
    const float height = camera.position().y();
    press(controller, startX, startY);
    // 100 steps of 2 px right and 1 px down lead from (300, 250) to (500, 350), where the release
    // follows.
    for (int frame = 1; frame <= 100; ++frame) {
        const double x = startX + 2 * frame;
        const double y = startY + frame;
        moveTo(controller, x, y);
        const QPointF seen =
                Utils3d::instance()->pointWorldToScreen(&camera, grabbed, kCcWidth, kCcHeight);
        // The grabbed point may lie at most one pixel from the finger, measured as a straight
        // distance.
        QVERIFY2(std::hypot(seen.x() - x, seen.y() - y) <= 1.0,
                 qPrintable(QStringLiteral("frame %1: (%2, %3) seen at (%4, %5)")
                                    .arg(frame)
                                    .arg(x)
                                    .arg(y)
                                    .arg(seen.x())
                                    .arg(seen.y())));
        // A drag in the top view must not change the height, not even by small steps.
        QCOMPARE(camera.position().y(), height);
    }
    QSignalSpy finished(&controller, &CameraController::translationFinished);
    release(controller, startX + 200, startY + 100);
    QCOMPARE(finished.size(), 1);
    // The camera moved: the ground point under the start pixel is another one now.
    QVERIFY(camera.viewCenter().length() > 1);
}

// In Map mode the camera stays where it is and the drag is only reported, as ground steps that the
// receiver has to apply.
void TestCameraController::mapModeReportsTheDrag()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 200, 0), QVector3D(0, 0, 1));
    controller.setControlPlanes(CameraController::Map);
    const QVector3D position = camera.position();
    QStringList order;
    QVector3D sum;
    // The steps are summed and the signals noted in one list, so both the total path and the order
    // of the signals can be checked.
    connect(&controller, &CameraController::mapTranslation, this, [&](QVector3D step) {
        sum += step;
        order << QStringLiteral("step");
    });
    connect(&controller, &CameraController::mapTranslationFinished, this,
            [&] { order << QStringLiteral("mapFinished"); });
    connect(&controller, &CameraController::translationFinished, this,
            [&] { order << QStringLiteral("finished"); });
    const QVector3D start =
            Utils3d::instance()->pointScreenToWorldGround(400, 300, &camera, kCcWidth, kCcHeight);
    const QVector3D end =
            Utils3d::instance()->pointScreenToWorldGround(460, 260, &camera, kCcWidth, kCcHeight);
    press(controller, 400, 300);
    for (int frame = 1; frame <= 20; ++frame)
        moveTo(controller, 400 + 3 * frame, 300 - 2 * frame);
    release(controller, 460, 260);
    QCOMPARE(camera.position(), position);
    // The steps point against the finger: together they make the start point minus the end point,
    // the way a camera would have to move to keep the ground under the finger. 20 moves of (3, -2)
    // px lead from (400, 300) to (460, 260).
    QVERIFY2((sum - (start - end)).length() < 1e-3f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(sum.x()).arg(sum.y()).arg(sum.z())));
    QCOMPARE(order.count(QStringLiteral("step")), 20);
    // The list from entry 20 on must be exactly these two, so no step follows the end of the drag
    // and the map signal comes before the general one.
    QCOMPARE(order.mid(20),
             (QStringList{QStringLiteral("mapFinished"), QStringLiteral("finished")}));
}

// A tap needs less than 500 ms and at most 40 px; the rows sit on both sides of the two limits.
void TestCameraController::shortTap_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("tap");
    QTest::newRow("499 ms, 40 px") << qint64(499) << 40.0 << true;
    QTest::newRow("41 px") << qint64(499) << 41.0 << false;
    QTest::newRow("500 ms") << qint64(500) << 40.0 << false;
    QTest::newRow("in place") << qint64(10) << 0.0 << true;
}

void TestCameraController::shortTap()
{
    QFETCH(qint64, elapsed);
    QFETCH(double, distance);
    QFETCH(bool, tap);
    Qt3DRender::QCamera camera;
    Controller controller;
    setUp(camera, controller, QVector3D(0, 200, 0), QVector3D(0, 0, 1));
    // Without a drag mode the press and release still report their signals.
    controller.setMode(CameraController::None);
    QSignalSpy taps(&controller, &CameraController::shortTap);
    QSignalSpy presses(&controller, &CameraController::mousePress);
    press(controller, 100, 100);
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.at(0).at(0).toPointF(), QPointF(100, 100));
    // Set after the press, so it stands for the time that has passed when the release asks for it.
    controller.elapsed = elapsed;
    // Along a diagonal: 24 and 32 make 40.
    release(controller, 100 + distance * 0.6, 100 + distance * 0.8);
    // For the 41 px row the offsets are 24.6 and 32.8. Neither exceeds 40 alone, so the tap is
    // refused only if the straight distance is measured.
    QCOMPARE(taps.size(), tap ? 1 : 0);
}

void TestCameraController::rotateTurnsAboutTheViewCentre()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 100, -50), QVector3D(0, 1, 0));
    controller.setMode(CameraController::Rotate);
    const QVector3D before = camera.position() - camera.viewCenter();
    press(controller, 400, 300);
    // A vertical drag does nothing in the top view.
    moveTo(controller, 400, 400);
    QVERIFY((camera.position() - camera.viewCenter() - before).length() < 1e-4f);
    // Only x changes against the last move: 100 px to the right turn the camera by -20 degrees
    // about the vertical, 0.2 degrees per pixel.
    moveTo(controller, 500, 400);
    release(controller, 500, 400);
    const QVector3D after = camera.position() - camera.viewCenter();
    // Turns (0, 100, -50) to about (17.1, 100, -47.0): height and distance from the centre stay
    // the same.
    const QVector3D expected =
            QQuaternion::fromAxisAndAngle(QVector3D(0, 1, 0), -20).rotatedVector(before);
    QVERIFY2((after - expected).length() < 1e-3f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.y()).arg(after.z())));
    QCOMPARE(camera.viewCenter(), QVector3D(0, 0, 0));
}

void TestCameraController::tiltOnlyIn3d()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 100, -100), QVector3D(0, 1, 0));
    controller.setMode(CameraController::Tilt);
    // In the front view the same drag that tilts further down must leave the camera untouched. It
    // is released before the view type changes, so the second drag starts afresh.
    controller.setViewType(CameraController::View2dFront);
    const QVector3D start = camera.position();
    press(controller, 400, 300);
    moveTo(controller, 400, 350);
    release(controller, 400, 350);
    QCOMPARE(camera.position(), start);
    controller.setViewType(CameraController::View3d);
    press(controller, 400, 300);
    moveTo(controller, 400, 350); // 50 px: 10 degrees down, from 45 to 55
    release(controller, 400, 350);
    const QVector3D v = camera.viewVector();
    // The view vector points down, so its y is negative; the minus sign makes the elevation
    // positive, 45 degrees at the start.
    const double elevation = -std::atan(v.y() / std::hypot(v.x(), v.z())) * 180 / M_PI;
    QVERIFY2(std::fabs(elevation - 55) < 1e-2, qPrintable(QString::number(elevation)));
}

void TestCameraController::zoomStaysInsideTheLimits()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 5.04f, 0), QVector3D(0, 0, 1));
    controller.setMode(CameraController::Zoom);
    controller.setMinDist(5);
    controller.setMaxDist(500000);
    press(controller, 400, 300);
    moveTo(controller, 400, 301); // 2 % closer: 4.94, below the minimum
    release(controller, 400, 301);
    // The step to 4.94 is refused as a whole: the distance stays at 5.04 and is not set to the
    // minimum of 5.
    QVERIFY(std::fabs(camera.viewVector().length() - 5.04f) < 1e-5f);
    press(controller, 400, 300);
    moveTo(controller, 400, 290); // 20 % further
    release(controller, 400, 290);
    // Dragging up moves away, 2 % per pixel: 10 px give 5.04 * 1.2 = 6.048.
    QVERIFY(std::fabs(camera.viewVector().length() - 5.04f * 1.2f) < 1e-4f);
}

// The setters differ in when they signal. The scene width signals on every call here, even for an
// equal value; the largest distance treats a difference of 0.0000001 as no change; mode and view
// type signal only a real change.
void TestCameraController::setters()
{
    CameraController controller;
    QSignalSpy width(&controller, &CameraController::sceneWidthChanged);
    controller.setSceneWidth(0);
    controller.setSceneWidth(0);
    QCOMPARE(width.size(), 2);
    QSignalSpy maxDist(&controller, &CameraController::maxDistChanged);
    controller.setMaxDist(500000);
    controller.setMaxDist(500000.0000001);
    QCOMPARE(maxDist.size(), 1);
    QSignalSpy mode(&controller, &CameraController::modeChanged);
    controller.setMode(CameraController::Translate);
    // No signal, because a new controller is already in Translate mode.
    QCOMPARE(mode.size(), 0);
    QSignalSpy viewType(&controller, &CameraController::viewTypeChanged);
    controller.setViewType(CameraController::View3d);
    controller.setViewType(CameraController::View3d);
    QCOMPARE(viewType.size(), 1);
}

void TestCameraController::disabledControllerDoesNotMove()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 200, 0), QVector3D(0, 0, 1));
    // The press itself must not reach the controller: its mouse handler goes off with it.
    const auto handlers = controller.findChildren<Qt3DInput::QMouseHandler *>();
    QCOMPARE(handlers.size(), 1);
    QVERIFY(handlers.first()->isEnabled());
    controller.setEnabled(false);
    QVERIFY(!handlers.first()->isEnabled());
    const QVector3D position = camera.position();
    // press() calls the slot directly and so bypasses the handler that was just switched off: the
    // controller has to ignore the drag by itself too.
    press(controller, 400, 300);
    moveTo(controller, 500, 350);
    QCOMPARE(camera.position(), position);
    controller.setEnabled(true);
    QVERIFY(handlers.first()->isEnabled());
}

// An object drag disables the controller after its press; the release then goes to the object.
// Enabled again, the controller must not carry on the old drag and undo a camera jump.
void TestCameraController::disablingEndsTheDrag()
{
    Qt3DRender::QCamera camera;
    CameraController controller;
    setUp(camera, controller, QVector3D(0, 200, 0), QVector3D(0, 0, 1));
    press(controller, 400, 300);
    controller.setEnabled(false);
    controller.setEnabled(true);
    // Moves position and view centre together, so the direction of view stays the same.
    camera.translateWorld(QVector3D(30, 0, -20), Qt3DRender::QCamera::TranslateViewCenter);
    const QVector3D jumped = camera.position();
    // A frame step without a mouse move is enough: a drag still held would pull the old ground
    // point back under (400, 300) and undo the jump.
    controller.frameTriggered(0.016f);
    QCOMPARE(camera.position(), jumped);
}

void TestCameraController::registersWithTheNavigationState()
{
    Controller controller;
    // Called by hand, since no QML engine creates this controller. From here on GlobalNav returns
    // it and passes on its taps and view type.
    controller.componentComplete();
    GlobalNav *nav = GlobalNav::instance();
    QCOMPARE(nav->cameraController(), &controller);
    QSignalSpy taps(nav, &GlobalNav::shortTap);
    Qt3DRender::QCamera camera;
    setUp(camera, controller, QVector3D(0, 200, 0), QVector3D(0, 0, 1));
    press(controller, 10, 10);
    // Released in place with elapsed at 0, this is a short tap and must arrive at GlobalNav once.
    release(controller, 10, 10);
    QCOMPARE(taps.size(), 1);
    controller.setViewType(CameraController::View2dFront);
    QCOMPARE(nav->viewType(), CameraController::View2dFront);
    // While an object's transform control is active the camera must not follow the mouse, so
    // GlobalNav disables the registered controller. Ending it enables the controller again and
    // also leaves the singleton's flag as false.
    nav->setActiveObjectTransformControl(true);
    QVERIFY(!controller.isEnabled());
    nav->setActiveObjectTransformControl(false);
    QVERIFY(controller.isEnabled());
}

QTEST_MAIN(TestCameraController)
#include "tst_cameracontroller.moc"
