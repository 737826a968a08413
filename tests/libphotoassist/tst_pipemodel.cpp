#include "libphotoassist/pipe.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace Tavrin::PhotoAssistent;

namespace {

// A pipe as the item holds it: 600 x 600 viewport, nominal diameter set in millimetres.
void setUp(Pipe &pipe, double mm, MeasureMode mode = MeasureModeNone)
{
    pipe.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    pipe.m_diameterMM = mm;
    pipe.setDiameterM(mm * 0.001);
    pipe.m_measureMode = mode;
}

void paint(Pipe &pipe, ViewStyle style = ViewStyleMaximal)
{
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    pipe.render(painter, style, PASettings(), Vec3(), QPoint());
}

} // namespace

class TestPipeModel : public QObject
{
    Q_OBJECT

private slots:
    void calibrationText_data();
    void calibrationText();
    void closedSquareArea();
    void crossSectionClosesAndStartsAgain();
    void waterLevelIsTheMeasure();
    void laserCalibrationFromTwoPoints();
    void crossSectionPlaneCarriesThePoints();
    void undoOnAnEmptyList();
    void deformedOutlineFollowsADraggedPoint();
};

void TestPipeModel::calibrationText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("laser");
    QTest::addColumn<double>("mmPerPixel");
    const QByteArray table = "300;100;12\n400;100;16";
    QTest::newRow("built-in text") << QByteArray("LASER;;;50") << 300.0 << 50.0 << 0.0;
    QTest::newRow("exact line, rounded diameter") << table << 300.4 << 0.0 << 0.12;
    QTest::newRow("interpolated") << table << 350.0 << 0.0 << 0.14;
    QTest::newRow("outside the table") << table << 450.0 << 0.0 << 0.0;
    QTest::newRow("laser line first ends the parsing")
            << QByteArray("LASER;;;25\n300;100;12") << 300.0 << 25.0 << 0.0;
    QTest::newRow("laser in any case") << QByteArray("lAsEr;;;40") << 300.0 << 40.0 << 0.0;
    QTest::newRow("short laser line ends without a distance")
            << QByteArray("LASER;;\n300;100;12") << 300.0 << 0.0 << 0.0;
    QTest::newRow("blank lines, comma decimals, other field counts")
            << QByteArray("\n  \n1;2\n 250;100;12,5 \n") << 250.0 << 0.0 << 0.125;
}

void TestPipeModel::calibrationText()
{
    QFETCH(QByteArray, text);
    QFETCH(double, diameter);
    QFETCH(double, laser);
    QFETCH(double, mmPerPixel);
    Pipe pipe;
    QCOMPARE(pipe.m_laserDistanceMM, 0.0);
    pipe.setCameraCrackIni(text);
    setUp(pipe, diameter);
    QCOMPARE(pipe.m_laserDistanceMM, laser);
    QVERIFY(std::fabs(pipe.m_mmPerPixel - mmPerPixel) < 1e-12);
}

void TestPipeModel::closedSquareArea()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeCrossSection);
    for (const QPointF &p :
         {QPointF(0, 0), QPointF(0.1, 0), QPointF(0.1, 0.1), QPointF(0, 0.1), QPointF(0, 0)})
        pipe.m_hitPoints.emplace_back(Vec3(p.x(), p.y(), 0));
    QSignalSpy measure1(&pipe, &Pipe::measure1Changed);
    QSignalSpy measure2(&pipe, &Pipe::measure2Changed);
    paint(pipe);
    QVERIFY(std::fabs(pipe.m_measure1 - 10000) < 1e-6);
    QVERIFY(std::fabs(pipe.m_measure2 - 10000 / (M_PI * 150 * 150)) < 1e-12);
    QCOMPARE(measure1.count(), 1);
    QCOMPARE(measure2.count(), 1);
    // The loss is the rest of the pipe's area.
    pipe.m_measureMode = MeasureModeCrossSectionLoss;
    paint(pipe);
    QVERIFY(std::fabs(pipe.m_measure1 - (1 - 10000 / (M_PI * 150 * 150))) < 1e-12);
}

void TestPipeModel::crossSectionClosesAndStartsAgain()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeCrossSection);
    paint(pipe); // the camera is placed by the first paint
    QSignalSpy sizes(&pipe, &Pipe::hitPointListSizeChanged);
    for (const QPoint &p : {QPoint(200, 200), QPoint(400, 210), QPoint(390, 400)})
        pipe.addMeasurePoint(p, 1, Vec3());
    QCOMPARE(pipe.m_hitPoints.size(), size_t(3));
    // Near the first point: the polygon closes on exactly that point.
    pipe.addMeasurePoint(QPoint(203, 202), 1, Vec3());
    QCOMPARE(pipe.m_hitPoints.size(), size_t(4));
    QCOMPARE(pipe.m_hitPoints.back().position, pipe.m_hitPoints.front().position);
    paint(pipe);
    // About a 200 x 190 pixel triangle in the 300 pixel radius of the front rim.
    QVERIFY(pipe.m_measure2 > 0.05 && pipe.m_measure2 < 0.1);
    // The next touch starts a new polygon with itself.
    pipe.addMeasurePoint(QPoint(300, 300), 1, Vec3());
    QCOMPARE(pipe.m_hitPoints.size(), size_t(1));
    QList<int> counts;
    for (const QList<QVariant> &args : sizes)
        counts << args.first().toInt();
    QCOMPARE(counts, (QList<int>{1, 2, 3, 4, 0, 1}));
}

void TestPipeModel::waterLevelIsTheMeasure()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeWaterLevel);
    pipe.m_hitPoints.emplace_back(Vec3(0, 0, -1));
    QSignalSpy sizes(&pipe, &Pipe::hitPointListSizeChanged);
    QSignalSpy measure1(&pipe, &Pipe::measure1Changed);
    paint(pipe);
    pipe.setWaterLevelPercent(0.4);
    QVERIFY(pipe.m_hitPoints.empty());
    QCOMPARE(sizes.count(), 1);
    paint(pipe, ViewStyleNothing);
    QCOMPARE(pipe.m_measure1, 0.4);
    QCOMPARE(measure1.count(), 0);
    QVERIFY(pipe.m_miniGL.modelViewStack.empty());
}

void TestPipeModel::laserCalibrationFromTwoPoints()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeCrackWidth);
    QCOMPARE(pipe.m_laserDistanceMM, 50.0);
    pipe.addMeasurePoint(QPoint(100, 300), 1, Vec3());
    pipe.addMeasurePoint(QPoint(300, 300), 1, Vec3());
    pipe.addMeasurePoint(QPoint(300, 400), 1, Vec3());
    pipe.calibrateLaser(0);
    QCOMPARE(pipe.m_mmPerPixel, 0.0); // three points: nothing
    pipe.undoHitPointList();
    QSignalSpy sizes(&pipe, &Pipe::hitPointListSizeChanged);
    pipe.calibrateLaser(0);
    QCOMPARE(pipe.m_mmPerPixel, 0.25);
    QVERIFY(pipe.m_hitPoints.empty());
    QCOMPARE(sizes.count(), 1);
    // Two touches on one pixel give no scale; the previous one stays.
    pipe.addMeasurePoint(QPoint(50, 50), 1, Vec3());
    pipe.addMeasurePoint(QPoint(50, 50), 1, Vec3());
    pipe.calibrateLaser(0);
    QCOMPARE(pipe.m_mmPerPixel, 0.25);
    pipe.calibrateLaser(0.7);
    QCOMPARE(pipe.m_mmPerPixel, 0.7);
    // The crack width of 100 pixels at 0.7 mm per pixel.
    pipe.m_hitPoints.clear();
    pipe.addMeasurePoint(QPoint(100, 100), 1, Vec3());
    pipe.addMeasurePoint(QPoint(200, 100), 1, Vec3());
    paint(pipe);
    QVERIFY(std::fabs(pipe.m_measure1 - 70) < 1e-9);
}

void TestPipeModel::crossSectionPlaneCarriesThePoints()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeCrossSection);
    pipe.m_hitPoints.emplace_back(Vec3(0.1, 0, -1));
    pipe.m_hitPoints.emplace_back(Vec3(0, 0.1, -2));
    pipe.setCrossSectDistancePercent(-0.5);
    QCOMPARE(pipe.m_cylinder.crossSectionFraction, 0.0);
    QCOMPARE(pipe.m_hitPoints[0].position.z, -0.0);
    pipe.setCrossSectDistancePercent(0.4);
    QVERIFY(std::fabs(pipe.m_hitPoints[1].position.z + 1.2) < 1e-12);
}

void TestPipeModel::undoOnAnEmptyList()
{
    Pipe pipe;
    QSignalSpy sizes(&pipe, &Pipe::hitPointListSizeChanged);
    pipe.undoHitPointList();
    QCOMPARE(sizes.count(), 0);
}

// The deformable cross-section outline: the rim's points with anchors every 90 points; a point
// dragged stretches the points up to the anchors on either side and leaves the rest alone.
void TestPipeModel::deformedOutlineFollowsADraggedPoint()
{
    Pipe pipe;
    setUp(pipe, 300, MeasureModeCrossSection);
    paint(pipe);
    pipe.setCrossSectDistancePercent(0.2);
    QSignalSpy sizes(&pipe, &Pipe::hitPointListSizeChanged);
    pipe.deformHitPointList();
    const size_t n = size_t(pipe.m_cylinder.segmentCount) + 1;
    QCOMPARE(pipe.m_hitPoints.size(), n);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.last().first().toInt(), int(n));
    QCOMPARE(pipe.m_hitPoints.back().position, pipe.m_hitPoints.front().position);
    QVERIFY(!pipe.m_hitPoints.back().visible);
    for (size_t i = 0; i + 1 < n; ++i) {
        QCOMPARE(pipe.m_hitPoints[i].coloured, i % 90 == 0);
        QCOMPARE(pipe.m_hitPoints[i].visible, i % 15 == 0);
        QVERIFY(std::fabs(pipe.m_hitPoints[i].position.z + 0.2 * 3) < 1e-12);
    }
    const std::vector<HitPoint> before = pipe.m_hitPoints;

    // A touch on the first point picks it; one far from every point picks none.
    paint(pipe); // screen positions of the outline
    const Vec2 shown = pipe.m_hitPoints[0].screenPos;
    const QPoint first(int(std::lround(shown.x)), int(std::lround(shown.y)));
    QCOMPARE(pipe.findNearestHitPoint(first, Vec3()), 0);
    QCOMPARE(pipe.findNearestHitPoint(QPoint(300, 300), Vec3()), -1);

    // The first point dragged towards the centre: it and its closing copy go there together.
    const QPoint target = first + QPoint(first.x() > 300 ? -40 : 40, 0);
    Vec3 p;
    QVERIFY(pipe.m_cylinder.intersectPlaneRay(target, pipe.m_miniGL, p, Vec3()));
    pipe.moveHitPoint(0, target, Vec3());
    QCOMPARE(pipe.m_hitPoints.front().position, p);
    QCOMPARE(pipe.m_hitPoints.back().position, p);
    // Between the anchors 90 and 270 nothing moves, the anchors included.
    for (size_t i = 90; i <= 270; ++i)
        QCOMPARE(pipe.m_hitPoints[i].position, before[i].position);
    // Point 45 is stretched towards the new place in the share it had between point 0 and 90.
    const Vec3 a = before[0].position;
    const Vec3 b = before[90].position;
    const Vec3 old = before[45].position;
    const Vec3 moved = pipe.m_hitPoints[45].position;
    QVERIFY(std::fabs(moved.x - (b.x + (old.x - b.x) * (p.x - b.x) / (a.x - b.x))) < 1e-12);
    QVERIFY(std::fabs(moved.y - (b.y + (old.y - b.y) * (p.y - b.y) / (a.y - b.y))) < 1e-12);
    QCOMPARE(moved.z, old.z);
    QVERIFY(!(moved == old));
    // The other side, from the closing copy back to anchor 270, is stretched as well.
    QVERIFY(!(pipe.m_hitPoints[315].position == before[315].position));
}

QTEST_MAIN(TestPipeModel)
#include "tst_pipemodel.moc"
