/*
 * Checks the 3D view's geometry helpers against values worked out by hand: picking points on the
 * ground plane y = 0, projecting them back to pixels, tilting, zooming, turning and shifting a
 * camera, and small vector and rotation conversions. Cases that need a camera build a fresh one
 * through setUpCamera, so no camera state passes from one case or table row to the next.
 * Table-driven cases come in pairs: a _data slot fills named columns and the slot of the same name
 * fetches them by that name and type. Some helpers are called as statics, others through the
 * shared Utils3d instance.
 */
#include "libscene3d/interaction/utils3d.h"
#include "testsupport/logcapture.h"

#include <Qt3DRender/QCamera>
#include <QtTest>

#include <cmath>

using Tavrin::View3d::Utils3d;

// Qt Test finds the cases as private slots and runs them in the order declared here. A slot with a
// _data partner runs once per row of its table, so the two names must stay in step.
class TestUtils3d : public QObject
{
    Q_OBJECT

private slots:
    void screenGroundScreenRoundTrip_data();
    void screenGroundScreenRoundTrip();
    void centreOfATopDownCamera();
    void levelRayMissesTheGround();
    void upwardRayMeetsTheGroundBehind();
    void rayPlaneIntersection_data();
    void rayPlaneIntersection();
    void rayPlaneIntersecFromQml();
    void tiltStaysWithinLimits_data();
    void tiltStaysWithinLimits();
    void zoomLimits_data();
    void zoomLimits();
    void rotateAroundCenterTurnsAboutTheVertical();
    void roundToFloat();
    void camFrontPosition_data();
    void camFrontPosition();
    void axisAndAngle_data();
    void axisAndAngle();
    void mapVectorIgnoresTranslation();
    void retinaLimitsOfASymmetricProjection();
    void translations_data();
    void translations();
    void worldToScreenWithoutACamera();
};

namespace Utils3dTest {

// Both sizes are floats so that kWidth / kHeight gives the aspect ratio 1.333; with integers the
// division would give 1.
const float kWidth = 800;
const float kHeight = 600;

// The up vector must not be parallel to the line from position to center, or the camera has no
// defined roll. That is why callers looking straight down pass +z instead of +y. The field of view
// is the vertical one, in degrees.
void setUpCamera(Qt3DRender::QCamera &camera, QVector3D position, QVector3D center, QVector3D up,
                 float fieldOfView = 45)
{
    camera.lens()->setPerspectiveProjection(fieldOfView, kWidth / kHeight, 0.1f, 100000.0f);
    camera.setPosition(position);
    camera.setViewCenter(center);
    camera.setUpVector(up);
}

// Degrees by which the camera looks down: 90 is straight down, 0 level, negative upwards. The view
// vector runs from the camera to its centre, so looking down gives a negative y, which the minus
// sign turns positive. Straight down the horizontal length is 0 and the floating-point quotient is
// minus infinity, which atan still maps to 90 degrees.
double elevation(const Qt3DRender::QCamera &camera)
{
    const QVector3D v = camera.viewVector();
    return -std::atan(v.y() / std::hypot(v.x(), v.z())) * 180.0 / M_PI;
}

} // namespace Utils3dTest

using namespace Utils3dTest;

void TestUtils3d::screenGroundScreenRoundTrip_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("center");
    QTest::addColumn<QVector3D>("up");
    QTest::addColumn<float>("fieldOfView");
    QTest::addColumn<float>("nearPlane");
    // The scene camera: 3 degrees, near plane 1, far 10000.
    QTest::newRow("top view") << QVector3D(0, 350 / std::sqrt(2.0f), 0) << QVector3D(0, 0, 0)
                              << QVector3D(0, 0, 1) << 3.0f << 1.0f;
    // The view vector is (-100, -80, 75), 125 long on the ground, so the camera looks down at
    // about 32.6 degrees. With a lens of 3 degrees the picture stays far below the horizon.
    QTest::newRow("tilted, turned, off centre") << QVector3D(120, 80, -40) << QVector3D(20, 0, 35)
                                                << QVector3D(0, 1, 0) << 3.0f << 1.0f;
    QTest::newRow("off the origin") << QVector3D(500, 300, -400) << QVector3D(600, 0, -300)
                                    << QVector3D(0, 1, 0) << 3.0f << 1.0f;
    // Up is +y although the camera looks almost straight down. The sideways offset of 5 and 7
    // keeps the two directions about 1.6 degrees from parallel, which is just enough to define the
    // roll.
    QTest::newRow("wide lens") << QVector3D(5, 300, 7) << QVector3D(0, 0, 0) << QVector3D(0, 1, 0)
                               << 45.0f << 0.1f;
}

// Sends a pixel to the ground and back and expects the same pixel within a hundredth. Two errors
// that cancel out could pass that comparison, so the height of the ground point is checked on its
// own as well.
void TestUtils3d::screenGroundScreenRoundTrip()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, center);
    QFETCH(QVector3D, up);
    QFETCH(float, fieldOfView);
    QFETCH(float, nearPlane);
    Qt3DRender::QCamera camera;
    setUpCamera(camera, position, center, up, fieldOfView);
    // The planes are set after setUpCamera, because its perspective call writes its own near and
    // far values and would overwrite these.
    camera.setNearPlane(nearPlane);
    camera.setFarPlane(10000);
    Utils3d *utils = Utils3d::instance();
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 6; ++j) {
            // The bottom half of the picture only: those rays meet the ground in front.
            const float x = i * (kWidth - 1) / 8;
            // Rows run from 300 to 599 and columns from 0 to 799, so the last pixel of each side
            // is included: j = 6 gives 300 + 299 = 599.
            const float y = kHeight / 2 + j * (kHeight / 2 - 1) / 6;
            const QVector3D ground =
                    utils->pointScreenToWorldGround(x, y, &camera, kWidth, kHeight);
            QVERIFY2(std::fabs(ground.y()) < 1e-2f, qPrintable(QString::number(ground.y())));
            const QPointF back = utils->pointWorldToScreen(&camera, ground, kWidth, kHeight);
            QVERIFY2(std::fabs(back.x() - x) < 0.01 && std::fabs(back.y() - y) < 0.01,
                     qPrintable(QStringLiteral("(%1, %2) came back as (%3, %4)")
                                        .arg(x)
                                        .arg(y)
                                        .arg(back.x())
                                        .arg(back.y())));
        }
    }
}

void TestUtils3d::centreOfATopDownCamera()
{
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(0, 10, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    // Pixels are numbered 0 to 799 and 0 to 599, so the middle of the picture is (399.5, 299.5).
    // Leaving out the half pixel would move the hit away from the origin by more than the
    // tolerance.
    const QVector3D point = Utils3d::instance()->pointScreenToWorldGround(
            kWidth / 2 - 0.5f, kHeight / 2 - 0.5f, &camera, kWidth, kHeight);
    QVERIFY(point.length() < 1e-5f);
    // Pixels to the right of the centre lie to the camera's right: with up = +z that is -x.
    const QVector3D right = Utils3d::instance()->pointScreenToWorldGround(
            kWidth - 1, kHeight / 2 - 0.5f, &camera, kWidth, kHeight);
    // At height 10 with a half angle of 22.5 degrees, the right edge lies about 10 * 0.414 * 1.333
    // = 5.5 from the centre. The check needs only the sign and a clear distance.
    QVERIFY(right.x() < -1);
    QVERIFY(std::fabs(right.z()) < 1e-4f);
}

void TestUtils3d::levelRayMissesTheGround()
{
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(0, 10, 0), QVector3D(0, 10, 50), QVector3D(0, 1, 0));
    // The capture has to exist before the call, since the warning is logged during it.
    LogCapture log;
    const QVector3D point = Utils3d::instance()->pointScreenToWorldGround(
            kWidth / 2 - 0.5f, kHeight / 2 - 0.5f, &camera, kWidth, kHeight);
    // A miss is reported as (0, -1, 0). Its y of -1 is off the ground plane, so a caller can tell
    // it from a real hit.
    QCOMPARE(point, QVector3D(0, -1, 0));
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("Tavrin::Utils3d")).size(), 1);
    QVERIFY(log.content().contains(QStringLiteral("Intersection failed.")));
}

void TestUtils3d::upwardRayMeetsTheGroundBehind()
{
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(0, 10, 0), QVector3D(0, 10, 50), QVector3D(0, 1, 0));
    // The top row looks up: the ray's line meets the ground behind the camera (negative z).
    const QVector3D point =
            Utils3d::instance()->pointScreenToWorldGround(kWidth / 2, 0, &camera, kWidth, kHeight);
    // The ray climbs at about 22.5 degrees, so its line reaches y = 0 near z = -10 / 0.414 = -24.
    // A height near 0 shows that this is a computed hit and not the (0, -1, 0) of a miss.
    QVERIFY(std::fabs(point.y()) < 1e-3f);
    QVERIFY(point.z() < 0);
}

void TestUtils3d::rayPlaneIntersection_data()
{
    QTest::addColumn<QVector3D>("source");
    QTest::addColumn<QVector3D>("direction");
    QTest::addColumn<QVector3D>("planePoint");
    QTest::addColumn<QVector3D>("normal");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QVector3D>("expected");
    QTest::newRow("down onto the ground")
            << QVector3D(1, 5, 2) << QVector3D(0, -1, 0) << QVector3D(0, 0, 0) << QVector3D(0, 1, 0)
            << true << QVector3D(1, 0, 2);
    // The ray is treated as an endless line: 5 + t = 0 gives t = -5 and the point (-5, 0, 0). A
    // negative t still counts as a hit.
    QTest::newRow("pointing away: behind the source")
            << QVector3D(0, 5, 0) << QVector3D(1, 1, 0) << QVector3D(0, 0, 0) << QVector3D(0, 1, 0)
            << true << QVector3D(-5, 0, 0);
    // The expected (7, 7, 7) is what the test puts into the result beforehand, so this row also
    // demands that a miss leaves the output untouched.
    QTest::newRow("parallel within 1e-5")
            << QVector3D(0, 5, 0) << QVector3D(1, 0.000009f, 0) << QVector3D(0, 0, 0)
            << QVector3D(0, 1, 0) << false << QVector3D(7, 7, 7);
    // The height falls by 0.00002 per unit of t, so coming down from 1 takes t = 50000, which is
    // also the z reached.
    QTest::newRow("just beyond 1e-5")
            << QVector3D(0, 1, 0) << QVector3D(0, -0.00002f, 1) << QVector3D(0, 0, 0)
            << QVector3D(0, 1, 0) << true << QVector3D(0, 0, 50000);
    // Neither a unit direction nor a plane through the origin is assumed: t = 3 / 2 = 1.5, and 1.5
    // * 2 = 3. The normal points against the ray.
    QTest::newRow("vertical plane off the origin")
            << QVector3D(0, 0, 0) << QVector3D(2, 0, 0) << QVector3D(3, 9, 9) << QVector3D(-1, 0, 0)
            << true << QVector3D(3, 0, 0);
}

void TestUtils3d::rayPlaneIntersection()
{
    QFETCH(QVector3D, source);
    QFETCH(QVector3D, direction);
    QFETCH(QVector3D, planePoint);
    QFETCH(QVector3D, normal);
    QFETCH(bool, hit);
    QFETCH(QVector3D, expected);
    QVector3D result(7, 7, 7);
    QCOMPARE(Utils3d::rayPlaneIntersection(source, direction, result, planePoint, normal), hit);
    // The tolerance grows with the expected distance, because single precision divided by a tiny
    // slope cannot hold a fixed one: 0.01 near the origin, but 500 for the hit at 50000.
    QVERIFY2(
            (result - expected).length() < 1e-2f * std::max(1.0f, expected.length()),
            qPrintable(QStringLiteral("%1 %2 %3").arg(result.x()).arg(result.y()).arg(result.z())));
}

void TestUtils3d::rayPlaneIntersecFromQml()
{
    // Invoked by name with two arguments, as QML calls it: the ground plane.
    QVariant result;
    // From height 3, falling 1 per unit, t is 3, so z becomes 2 + 3 = 5. The lookup goes by method
    // name and argument types at run time, so a renamed or retyped method fails here and not in
    // the compiler.
    QVERIFY(QMetaObject::invokeMethod(
            Utils3d::instance(), "rayPlaneIntersec", Q_RETURN_ARG(QVariant, result),
            Q_ARG(QVector3D, QVector3D(4, 3, 2)), Q_ARG(QVector3D, QVector3D(0, -1, 1))));
    QCOMPARE(result.userType(), int(QMetaType::QVector3D));
    QCOMPARE(result.value<QVector3D>(), QVector3D(4, 0, 5));
    QVERIFY(QMetaObject::invokeMethod(
            Utils3d::instance(), "rayPlaneIntersec", Q_RETURN_ARG(QVariant, result),
            Q_ARG(QVector3D, QVector3D(4, 3, 2)), Q_ARG(QVector3D, QVector3D(1, 0, 0))));
    // The variant still held the hit from the first call, so being invalid now shows that the miss
    // replaced it. QML sees an invalid variant as undefined.
    QVERIFY(!result.isValid());
}

void TestUtils3d::tiltStaysWithinLimits_data()
{
    QTest::addColumn<double>("startElevation");
    QTest::addColumn<double>("movement");
    QTest::addColumn<double>("expected");
    // A positive movement raises the elevation: 89.4 + 500 * 0.2 would be 189.4, past the
    // vertical, and is held at 89.5.
    QTest::newRow("89.4 pushed far down stops at 89.5") << 89.4 << 500.0 << 89.5;
    QTest::newRow("below 10.1 comes up whatever the move") << 5.0 << -30.0 << 10.1;
    // 5 + 1 * 0.2 = 5.2 is still under the lower limit, so the result is the limit itself and not
    // the small step.
    QTest::newRow("below 10.1, small move down") << 5.0 << 1.0 << 10.1;
    QTest::newRow("inside: 0.2 degree per pixel") << 45.0 << 50.0 << 55.0;
    QTest::newRow("pulled up past 10.1") << 20.0 << -200.0 << 10.1;
}

void TestUtils3d::tiltStaysWithinLimits()
{
    QFETCH(double, startElevation);
    QFETCH(double, movement);
    QFETCH(double, expected);
    Qt3DRender::QCamera camera;
    const double radians = startElevation * M_PI / 180;
    setUpCamera(camera, QVector3D(0, 100 * std::sin(radians), -100 * std::cos(radians)),
                QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    // Confirms the starting angle first, so that a wrong setup is not taken for a wrong tilt.
    QVERIFY(std::fabs(elevation(camera) - startElevation) < 1e-3);
    Utils3d::tiltCamera(&camera, movement, 10.1f, 89.5f);
    QVERIFY2(std::fabs(elevation(camera) - expected) < 2e-3,
             qPrintable(QString::number(elevation(camera))));
    // Tilting swings the camera around its view centre, which must stay at the origin.
    QVERIFY(camera.viewCenter().length() < 1e-3f);
}

void TestUtils3d::zoomLimits_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("previousY");
    QTest::addColumn<double>("expected");
    // step = dy * 0.02 * distance
    QTest::newRow("closer by 2 % per pixel") << 100.0 << 11.0 << 10.0 << 98.0;
    QTest::newRow("further away") << 100.0 << 10.0 << 15.0 << 110.0;
    // The movement is chosen so that the step is 0.04 and the new distance would be 5.0, the limit
    // itself. Both limits are exclusive, and a step that reaches one is dropped whole, not
    // shortened to fit.
    QTest::newRow("5.04 down to 5.0 is refused")
            << 5.04 << 10.0 + 0.04 / (0.02 * 5.04) << 10.0 << 5.04;
    QTest::newRow("5.04 below 5 is refused") << 5.04 << 20.0 << 10.0 << 5.04;
    QTest::newRow("up to the maximum is refused") << 400.0 << 10.0 << 22.5 << 400.0;
    // -12.4 * 0.02 * 400 = -99.2, which gives 499.2 and stays under 500; the row above, with
    // -12.5, would land on 500.
    QTest::newRow("just inside the maximum") << 400.0 << 10.0 << 22.4 << 499.2;
}

void TestUtils3d::zoomLimits()
{
    QFETCH(double, distance);
    QFETCH(double, y);
    QFETCH(double, previousY);
    QFETCH(double, expected);
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(0, float(distance), 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    // The expected distances follow from y - previousY alone; the 123 is the same for every row.
    // The last two arguments are the nearest and furthest distance.
    Utils3d::zoomTranslatingAlongViewVector(&camera, 123, y, previousY, 5, 500);
    QVERIFY2(std::fabs(camera.viewVector().length() - expected) < 1e-3,
             qPrintable(QString::number(camera.viewVector().length())));
    QCOMPARE(camera.viewCenter(), QVector3D(0, 0, 0));
}

void TestUtils3d::rotateAroundCenterTurnsAboutTheVertical()
{
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(10, 20, 0), QVector3D(10, 0, 5), QVector3D(0, 1, 0));
    const QVector3D before = camera.position() - camera.viewCenter();
    // From +x to +z around the centre: atan2 grows by 90 degrees, so the camera turns by -90.
    Utils3d::rotateAroundCenter(&camera, QVector3D(11, 0, 5), QVector3D(10, 0, 6));
    QCOMPARE(camera.viewCenter(), QVector3D(10, 0, 5));
    const QVector3D after = camera.position() - camera.viewCenter();
    // The offset from the centre goes from (0, 20, -5) to (5, 20, 0), so the camera ends at (15,
    // 20, 5), at its old height.
    const QVector3D expected =
            QQuaternion::fromAxisAndAngle(QVector3D(0, 1, 0), -90).rotatedVector(before);
    QVERIFY((after - expected).length() < 1e-3f);
    QVERIFY(std::fabs(after.y() - before.y()) < 1e-4f);
}

void TestUtils3d::roundToFloat()
{
    QCOMPARE(Utils3d::roundToFloat(0.123456789), 0.1234568f);
    // Rounding is to seven decimals. This value lies halfway between 0 and -0.0000001 and must go
    // away from zero.
    QCOMPARE(Utils3d::roundToFloat(-0.00000005), -0.0000001f);
    QCOMPARE(Utils3d::roundToFloat(12.5), 12.5f);
}

void TestUtils3d::camFrontPosition_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("center");
    QTest::addColumn<QVector3D>("expected");
    // Without a horizontal direction from centre to camera there is no front side to choose, so a
    // fixed place is returned that does not depend on the centre.
    QTest::newRow("straight above")
            << QVector3D(3, 50, 4) << QVector3D(3, 0, 4) << QVector3D(0, 0, 200);
    QTest::newRow("on the centre")
            << QVector3D(1, 1, 1) << QVector3D(1, 1, 1) << QVector3D(0, 0, 200);
    QTest::newRow("45 degrees above +z")
            << QVector3D(0, 10, 10) << QVector3D(0, 0, 0) << QVector3D(0, 0, 10 * std::sqrt(2.0f));
    // The offset (3, 4, 0) is 5 long and points to +x on the ground. The full distance is laid
    // along that direction at the centre's height: 2 + 5 = 7.
    QTest::newRow("centre off the ground")
            << QVector3D(5, 8, 2) << QVector3D(2, 4, 2) << QVector3D(7, 4, 2);
}

void TestUtils3d::camFrontPosition()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, center);
    QFETCH(QVector3D, expected);
    const QVector3D result = Utils3d::instance()->camFrontPosition(position, center);
    QVERIFY2(
            (result - expected).length() < 1e-4f,
            qPrintable(QStringLiteral("%1 %2 %3").arg(result.x()).arg(result.y()).arg(result.z())));
}

void TestUtils3d::axisAndAngle_data()
{
    QTest::addColumn<QQuaternion>("quaternion");
    QTest::addColumn<QVector3D>("axis");
    QTest::addColumn<float>("angle");
    QTest::newRow("identity") << QQuaternion() << QVector3D(0, 0, 0) << 0.0f;
    QTest::newRow("90 about y") << QQuaternion::fromAxisAndAngle(0, 1, 0, 90) << QVector3D(0, 1, 0)
                                << 90.0f;
    // The axis is given with length 1.41 and must come back with length 1.
    QTest::newRow("30 about x+z") << QQuaternion::fromAxisAndAngle(1, 0, 1, 30)
                                  << QVector3D(1 / std::sqrt(2.0f), 0, 1 / std::sqrt(2.0f))
                                  << 30.0f;
}

void TestUtils3d::axisAndAngle()
{
    QFETCH(QQuaternion, quaternion);
    QFETCH(QVector3D, axis);
    QFETCH(float, angle);
    // The outputs start with values no row expects, so the identity row fails if the function
    // leaves them unset instead of writing zeros.
    QVector3D gotAxis(9, 9, 9);
    float gotAngle = -1;
    Utils3d::getAxisAndAngle(quaternion, gotAxis, gotAngle);
    QVERIFY((gotAxis - axis).length() < 1e-5f);
    QVERIFY(std::fabs(gotAngle - angle) < 1e-3f);
}

void TestUtils3d::mapVectorIgnoresTranslation()
{
    QMatrix4x4 matrix;
    matrix.translate(100, 200, 300);
    QCOMPARE(Utils3d::instance()->mapVector(matrix, QVector3D(1, 2, 3)), QVector3D(1, 2, 3));
    // The translation from above is still in the matrix, so this checks that it is also ignored
    // next to a rotation.
    matrix.rotate(90, 0, 1, 0);
    const QVector3D turned = Utils3d::instance()->mapVector(matrix, QVector3D(1, 0, 0));
    QVERIFY((turned - QVector3D(0, 0, -1)).length() < 1e-6f);
    QMatrix4x4 scale;
    scale.scale(2, 3, 4);
    QCOMPARE(Utils3d::instance()->mapVector(scale, QVector3D(1, 1, 1)), QVector3D(2, 3, 4));
}

void TestUtils3d::retinaLimitsOfASymmetricProjection()
{
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(0, 10, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    float left, right, top, bottom;
    Utils3d::cameraRetinaLimits(&camera, left, right, top, bottom);
    // k is half the height of the near plane at distance 0.1, about 0.0414, and h half its width,
    // about 0.0552. Left is expected positive and right negative, while top is positive and bottom
    // negative.
    const float k = 0.1f * std::tan(float(M_PI) * 22.5f / 180);
    const float h = k * kWidth / kHeight;
    QVERIFY(std::fabs(left - h) < 1e-6f && std::fabs(right + h) < 1e-6f);
    QVERIFY(std::fabs(top - k) < 1e-6f && std::fabs(bottom + k) < 1e-6f);
}

void TestUtils3d::translations_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QVector3D>("offset");
    // From the current point (3, 5, 4) to the reference point (4, 1, 7).
    QTest::newRow("horizontally: the height stays") << false << QVector3D(1, 0, 3);
    QTest::newRow("vertically, in the front view: all three") << true << QVector3D(1, -4, 3);
}

void TestUtils3d::translations()
{
    QFETCH(bool, vertical);
    QFETCH(QVector3D, offset);
    Qt3DRender::QCamera camera;
    setUpCamera(camera, QVector3D(1, 10, 2), QVector3D(1, 0, 2), QVector3D(0, 0, 1));
    QVector3D current(3, 5, 4);
    QVector3D reference(4, 1, 7);
    if (vertical)
        Utils3d::translateVertically(&camera, current, reference);
    else
        Utils3d::translateHorizontally(&camera, current, reference);
    // Position and view centre must shift by the same offset; if only one moved, the camera would
    // turn or change its distance.
    QVERIFY((camera.position() - (QVector3D(1, 10, 2) + offset)).length() < 1e-5f);
    QVERIFY((camera.viewCenter() - (QVector3D(1, 0, 2) + offset)).length() < 1e-5f);
}

void TestUtils3d::worldToScreenWithoutACamera()
{
    // The point is away from the origin, so (0, 0) can only be the answer to the null camera and
    // not the point's own coordinates handed back.
    QCOMPARE(Utils3d::instance()->pointWorldToScreen(nullptr, QVector3D(5, 0, 5), kWidth, kHeight),
             QPointF(0, 0));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestUtils3d)
#include "tst_utils3d.moc"
