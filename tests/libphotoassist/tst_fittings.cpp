/*
 * Checks the pipe fittings (bend, joint, lateral) in two ways: by reading their fields after a
 * setter, and by rendering them onto a RecordingDevice and counting the rings of each colour. The
 * camera tests compare matrices and projected points instead of drawings. Nothing resizes the
 * views here, so a test that renders or projects to pixels first gives the view its 600 x 600
 * viewport.
 */
#include "paintrecorder.h"

#include "libphotoassist/pipebase.h"

#include <QtTest>

#include <cmath>

using namespace Tavrin::PhotoAssistent;

namespace {

const QColor Red(255, 0, 0);

// Rings drawn in one colour: every ring marks its first point with a 6 x 6 circle.
int rings(const RecordingDevice &device, const QColor &color)
{
    return device.engine.count(color, 6);
}

} // namespace

class TestFittings : public QObject
{
    Q_OBJECT

private slots:
    void bendAngleInFiveDegreeSteps_data();
    void bendAngleInFiveDegreeSteps();
    void bendRingsPerStyle_data();
    void bendRingsPerStyle();
    void jointOffsetAndStyle();
    void lateralDiameterShare();
    void zRotation();
    void panMovesTheCamera();
    void rearCircleCorrectionKeepsTheMatrix_data();
    void rearCircleCorrectionKeepsTheMatrix();
    void rearCircleStaysInsideTheFrontCircle_data();
    void rearCircleStaysInsideTheFrontCircle();
};

// Angles snap to the nearest multiple of five, with halves going up: 47.4 / 5 = 9.48 gives 9 steps
// or 45, while 47.5 / 5 = 9.5 gives 10 steps or 50.
void TestFittings::bendAngleInFiveDegreeSteps_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("stored");
    QTest::newRow("2.4") << 2.4 << 0.0;
    QTest::newRow("2.5") << 2.5 << 5.0;
    QTest::newRow("47.4") << 47.4 << 45.0;
    QTest::newRow("47.5") << 47.5 << 50.0;
    QTest::newRow("92") << 92.0 << 90.0;
}

void TestFittings::bendAngleInFiveDegreeSteps()
{
    QFETCH(double, in);
    QFETCH(double, stored);
    PipeBend bend;
    bend.setAngleDeg(in);
    QCOMPARE(bend.m_angleDeg, stored);
}

void TestFittings::bendRingsPerStyle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("downstream");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("straight");
    QTest::addColumn<int>("joint");
    // The columns hold int, so the style travels as a number and is cast back to ViewStyle for
    // render().
    const int maximal = ViewStyleMaximal;
    const int minimal = ViewStyleMinimal;
    QTest::newRow("60 maximal") << 60.0 << maximal << true << 12 << 6 << 3;
    QTest::newRow("60 minimal") << 60.0 << minimal << true << 0 << 1 << 3;
    QTest::newRow("60 nothing") << 60.0 << int(ViewStyleNothing) << true << 0 << 0 << 0;
    // 2 degrees snaps to 0, so the bend has no red rings, while the straight piece and the joint
    // keep the counts of the 60 degree row.
    QTest::newRow("below 5") << 2.0 << maximal << true << 0 << 6 << 3;
    // Upstream: the straight piece first, recording the outline, then the bend and two rings.
    QTest::newRow("60 upstream maximal") << 60.0 << maximal << false << 12 << 7 << 2;
    QTest::newRow("60 upstream minimal") << 60.0 << minimal << false << 0 << 2 << 1;
}

void TestFittings::bendRingsPerStyle()
{
    QFETCH(double, angle);
    QFETCH(int, style);
    QFETCH(bool, downstream);
    QFETCH(int, red);
    QFETCH(int, straight);
    QFETCH(int, joint);
    PipeBend bend;
    bend.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    bend.setDiameterM(0.3);
    bend.setAngleDeg(angle);
    bend.setViewDownstream(downstream);
    PASettings settings;
    RecordingDevice device;
    QPainter painter(&device);
    bend.render(painter, ViewStyle(style), settings, Vec3(), QPoint());
    // Ended before the counting, so that the painter is finished with the device.
    painter.end();
    QCOMPARE(rings(device, Red), red);
    QCOMPARE(rings(device, settings.colCylinder2), straight);
    QCOMPARE(rings(device, settings.colCylinder1), joint);
    // The model-view matrix is back where it was.
    QVERIFY(bend.m_miniGL.modelViewStack.empty());
}

void TestFittings::jointOffsetAndStyle()
{
    PipeJoint joint;
    QCOMPARE(joint.m_diameterMM, 110.0);
    joint.setDiameterM(0.2);
    joint.setOffsetZ_Percent(0);
    // The share is kept within 1 % and 99 %. With a joint diameter of 0.2 * 0.9512 = 0.19024,
    // asking for 0 gives an offset of 0.0019024 and asking for 1 gives 0.1883376.
    QCOMPARE(joint.m_offset.z, 0.2 * 0.9512 * 0.01);
    joint.setOffsetZ_Percent(1);
    QCOMPARE(joint.m_offset.z, 0.2 * 0.9512 * 0.99);
    QVERIFY(std::fabs(joint.getOffsetZ_Percent() - 0.99) < 1e-12);
    // The getter returns the joint's own, reduced diameter, not the 0.2 that was passed in.
    QCOMPARE(joint.getDiameterM(), 0.2 * 0.9512);
    // Drawn looking downstream in the minimal style even when nothing is asked for.
    joint.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    RecordingDevice device;
    QPainter painter(&device);
    joint.render(painter, ViewStyleNothing, PASettings(), Vec3(), QPoint());
    painter.end();
    // The same counts as the downstream "60 minimal" row of the bend: three joint rings and one
    // straight ring.
    QCOMPARE(rings(device, PASettings().colCylinder1), 3);
    QCOMPARE(rings(device, PASettings().colCylinder2), 1);
}

void TestFittings::lateralDiameterShare()
{
    PipeLateral lateral;
    lateral.setDiameterM(0.4);
    // Stored exactly but read back as 1.0, so the largest share that can be stored, 0.999, still
    // reads as full. The geometry uses the stored value: 0.995 * 0.4 = 0.398.
    lateral.setLateralDiameterPercent(0.995);
    QCOMPARE(lateral.m_lateralDiameterPercent, 0.995);
    QCOMPARE(lateral.getLateralDiameterPercent(), 1.0);
    QCOMPARE(lateral.m_lateral.diameterM, 0.995 * 0.4);
    lateral.setLateralDiameterPercent(1.5);
    QCOMPARE(lateral.m_lateralDiameterPercent, 0.999);
    // The lower limit: a share of 0 becomes 0.01, so the lateral never loses its diameter
    // altogether.
    lateral.setLateralDiameterPercent(0);
    QCOMPARE(lateral.getLateralDiameterPercent(), 0.01);
    lateral.setAngleDeg(17);
    QCOMPARE(lateral.getAngleDeg(), 17.0);
    // Both pipes must be marked for a rebuild, since the line where they cut each other depends on
    // the angle.
    QVERIFY(!lateral.m_mainPipe.verticesValid);
    QVERIFY(!lateral.m_lateral.verticesValid);
}

void TestFittings::zRotation()
{
    PipeBend view;
    view.m_miniGL.modelView.lookAt(Vec3(0, 0, 1), Vec3(0, 0, 1e6), Vec3(0, -1, 0));
    const Mat4 before = view.m_miniGL.modelView;
    // With no rotation set the matrix must stay exactly as it is, element by element.
    view.applyZRotation(Vec3());
    for (int i = 0; i < 16; ++i)
        QCOMPARE(view.m_miniGL.modelView.m[i], before.m[i]);
    view.m_zRotationDeg = 90;
    view.applyZRotation(Vec3());
    Mat4 expected = before;
    // Turned from the same starting matrix, so this checks the axis, the direction and the order
    // of multiplication as well as the angle.
    expected.rotate(90, 0, 0, 1);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(view.m_miniGL.modelView.m[i], expected.m[i]);
}

void TestFittings::panMovesTheCamera()
{
    PipeBend view;
    view.setupMiniGL(0.3, QPoint(85, 40));
    // The eye moves against the pan and in proportion to the diameter: 0.147569 * 0.3 = 0.0442707
    // to the negative side. The vertical part of the pan, 40, leaves the eye's height alone.
    QVERIFY(std::fabs(view.m_miniGL.eye.x + 0.147569 * 0.3) < 1e-6);
    QCOMPARE(view.m_miniGL.eye.y, 0.0);
    // Back to 0 after the panned call, so each setup computes the eye afresh instead of adding to
    // the last one.
    view.setupMiniGL(0.3, QPoint(0, 0));
    QCOMPARE(view.m_miniGL.eye.x, -0.0);
    view.m_cameraHeight = 1.0;
    view.setupMiniGL(0.3, QPoint(0, 0));
    // The height is a share of the diameter measured from the bottom: 1.0 * 0.3 - 0.15 = 0.15, the
    // top of the pipe.
    QCOMPARE(view.m_miniGL.eye.y, 0.15);
}

void TestFittings::rearCircleCorrectionKeepsTheMatrix_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("none") << QPointF(0, 0);
    QTest::newRow("a little") << QPointF(20, -10);
    QTest::newRow("far right") << QPointF(85, -50);
    QTest::newRow("beyond the range") << QPointF(170, 0);
    QTest::newRow("down left") << QPointF(-120, 80);
}

void TestFittings::rearCircleCorrectionKeepsTheMatrix()
{
    QFETCH(QPointF, offset);
    PipeLateral view;
    view.setDiameterM(0.3);
    view.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    // Starts from a turned matrix, because a method that merely reset it to the identity would
    // otherwise go unnoticed.
    view.m_miniGL.modelView.rotate(12, 1, 0, 0);
    const Mat4 before = view.m_miniGL.modelView;
    const Vec3 corrected = view.getNewImageRotationToKeepRearCircleInsideFrontCircle(
            QPoint(10, 0), Vec3(offset.x(), offset.y(), 33));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(view.m_miniGL.modelView.m[i], before.m[i]);
    QVERIFY(view.m_miniGL.modelViewStack.empty());
    // The z part is no business of the correction and comes back as given.
    QCOMPARE(corrected.z, 33.0);
    if (offset.isNull()) {
        QCOMPARE(corrected.x, 0.0);
        QCOMPARE(corrected.y, 0.0);
    }
    // A correction only walks the rotation back towards the centre.
    QVERIFY(std::fabs(corrected.x) <= std::fabs(offset.x() / 85) + 1e-9);
}

// Offsets are drags in pixels; 85 across and 50 down correspond to a scaled rotation of 1. So
// (170, 0) asks for 2, and (-120, 80) for about -1.41 and 1.6.
void TestFittings::rearCircleStaysInsideTheFrontCircle_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("corrected");
    QTest::newRow("inside") << QPointF(20, -10) << false;
    QTest::newRow("inside, up right") << QPointF(60, 30) << false;
    QTest::newRow("corner of the range") << QPointF(85, -50) << true;
    QTest::newRow("beyond the range") << QPointF(170, 0) << true;
    QTest::newRow("down left") << QPointF(-120, 80) << true;
}

// The rear rim, ten diameters down the pipe, seen through the front rim: a drag that keeps it
// inside is taken as it is, one that would carry it across is walked back until they touch.
void TestFittings::rearCircleStaysInsideTheFrontCircle()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, corrected);
    const double d = 0.3;
    PipeLateral view;
    view.setDiameterM(d);
    view.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    const Vec3 result = view.getNewImageRotationToKeepRearCircleInsideFrontCircle(
            QPoint(), Vec3(offset.x(), offset.y(), 0));
    const Vec2 scaled(offset.x() / 85, offset.y() / 50);
    if (!corrected) {
        // A drag that needs no correction is only scaled: (20, -10) becomes about 0.235 and -0.2.
        QCOMPARE(result.x, scaled.x);
        QCOMPARE(result.y, scaled.y);
    }
    // The correction leaves the matrix as it found it, so the view is built again here with the
    // returned rotation. The camera has to be set up first, since the rotation is applied on top
    // of it.
    view.setupMiniGL(d, QPoint());
    view.m_miniGL.rotateByTouchRotationVector(Vec2(result.x, result.y));
    Mat4 m;
    view.m_miniGL.combinedMatrix(m);
    // Projects a rim at depth z to pixels, as 72 points 5 degrees apart.
    auto rim = [&](double z) {
        QVector<QPointF> points;
        for (int i = 0; i < 72; ++i) {
            const double a = i * 2 * M_PI / 72;
            Vec2 p;
            m.multiply(Vec3(d / 2 * std::cos(a), d / 2 * std::sin(a), z), p);
            points << QPointF(p.x, p.y);
        }
        return points;
    };
    const QVector<QPointF> front = rim(0);
    // The pipe runs towards negative z, so ten diameters of 0.3 put the rear rim at -3.
    const QVector<QPointF> rear = rim(-10 * d);
    QPointF centre;
    for (const QPointF &p : front)
        centre += p / front.size();
    double frontRadius = 0;
    for (const QPointF &p : front)
        frontRadius = std::max(frontRadius, QLineF(centre, p).length());
    // Measured from the front rim's centre, not from the rear rim's own, because what matters is
    // how far the rear rim reaches towards the front one.
    double rearReach = 0;
    for (const QPointF &p : rear)
        rearReach = std::max(rearReach, QLineF(centre, p).length());
    QVERIFY(rearReach < frontRadius + 2);
    // A corrected drag must also not be walked back too far. With a front radius of 290 pixels,
    // the rear rim has to reach between 285 and 292.
    if (corrected)
        QVERIFY(rearReach > frontRadius - 5);
}

// Drawing text needs fonts, and those need the GUI application that this main creates.
QTEST_MAIN(TestFittings)
#include "tst_fittings.moc"
