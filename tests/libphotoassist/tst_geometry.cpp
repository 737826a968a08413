#include "paintrecorder.h"

#include "libphotoassist/cylinder.h"
#include "libphotoassist/minigl.h"
#include "libphotoassist/pipebase.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Tavrin::PhotoAssistent;

namespace {

// A camera as the pipe views set it up: 600 x 600 viewport, on the axis of a 300 mm pipe.
void placeCamera(MiniGL &gl, double diameter, double height = 0.5)
{
    gl.onResize(QRectF(0, 0, 600, 600));
    const double t = std::tan(gl.fovYDEG * M_PI / 180 * 0.5);
    gl.eye = Vec3(0, height * diameter - diameter / 2, diameter / 2 / t * 1.02);
    gl.modelView.lookAt(gl.eye, gl.center, gl.up);
}

} // namespace

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void segmentAngles_data();
    void segmentAngles();
    void waterArcs();
    void finiteCylinder();
    void ringCountFollowsTheDiameterOnly();
    void wallTouchLandsUnderTheFinger_data();
    void wallTouchLandsUnderTheFinger();
    void parallelRayAndMisses();
    void crossSectionPlane();
    void measureLabels_data();
    void measureLabels();
    void crackWidthOfZeroDrawsNoLabel();
    void waterLevelDrawing_data();
    void waterLevelDrawing();
    void hitPointDots_data();
    void hitPointDots();
    void brokenPointsEndTheSearches();
    void cameraAtNaNPaintsAndReturns();
};

void TestGeometry::segmentAngles_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("angle");
    QTest::newRow("half") << 0.5 << M_PI;
    QTest::newRow("quarter") << 0.25 << 2 * M_PI / 3;
    QTest::newRow("three quarters") << 0.75 << 4 * M_PI / 3;
    QTest::newRow("below 0") << -1.0 << 0.0;
    QTest::newRow("above 1") << 2.0 << 2 * M_PI;
}

void TestGeometry::segmentAngles()
{
    QFETCH(double, fraction);
    QFETCH(double, angle);
    QVERIFY(std::fabs(Cylinder::circleSegmentAngleRAD(fraction, 0.3) - angle) < 1e-7);
}

void TestGeometry::waterArcs()
{
    Cylinder c(0.3);
    c.waterLevelFraction = 0.5;
    c.createVerticesInWorldCoord(MeasureModeWaterLevel);
    QCOMPARE(int(c.rings.size()), 11);
    QCOMPARE(int(c.rings[0].size()), 361);
    for (size_t k = 0; k < c.rings.size(); ++k) {
        QCOMPARE(c.arcStart[k], 90);
        QCOMPARE(c.arcEnd[k], 270);
    }
    // Vertex 0 of every ring is on the water side, rings one diameter apart.
    QVERIFY(Vec3::approxEqual(c.rings[3][0], Vec3(0, -0.15, -0.9), 1e-12));
    // Another mode clears the level on the next build.
    c.verticesValid = false;
    c.createVerticesInWorldCoord(MeasureModePipeDimension);
    QCOMPARE(c.waterLevelFraction, 0.0);
    QCOMPARE(c.arcStart[0], 0);
}

void TestGeometry::finiteCylinder()
{
    Cylinder c(0.3);
    c.createVerticesInWorldCoord(MeasureModeNone);
    QVERIFY(c.pointIsInside(c.axisEnd));
    QVERIFY(!c.pointIsInside(c.axisEnd + Vec3(0, 0, -1e-9)));
    QVERIFY(c.pointIsInside(Vec3(0.15, 0, -1)));
    QVERIFY(!c.pointIsInside(Vec3(0.1501, 0, -1)));
    QVERIFY(!c.pointIsInside(Vec3(0, 0, 0.01)));
}

void TestGeometry::ringCountFollowsTheDiameterOnly()
{
    Cylinder c(0.2);
    QCOMPARE(c.ringCount, 10);
    c.setLengthM(5);
    QCOMPARE(c.ringCount, 10);
    QCOMPARE(c.lengthSquared, 25.0);
    // No diameter, no rings: nothing undefined from 0 / 0.
    c.setDiameterM(0);
    QCOMPARE(c.ringCount, 0);
}

void TestGeometry::wallTouchLandsUnderTheFinger_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<double>("height");
    QTest::newRow("right of centre") << QPoint(450, 300) << 0.5;
    QTest::newRow("upper left") << QPoint(180, 170) << 0.5;
    QTest::newRow("camera low") << QPoint(300, 380) << 0.2;
}

void TestGeometry::wallTouchLandsUnderTheFinger()
{
    QFETCH(QPoint, pixel);
    QFETCH(double, height);
    MiniGL gl;
    placeCamera(gl, 0.3, height);
    Cylinder c(0.3);
    c.createVerticesInWorldCoord(MeasureModeNone);
    Vec3 hit;
    QVERIFY(c.intersectRay(pixel, gl, hit, Vec3()));
    // On the wall, and drawn at the touched pixel's centre.
    QVERIFY(std::fabs(std::hypot(hit.x, hit.y) - 0.15) < 1e-9);
    QVERIFY(hit.z < 0);
    Mat4 m;
    gl.combinedMatrix(m);
    const Vec3 drawn = m.multiply(hit);
    QVERIFY2(std::fabs(drawn.x - (pixel.x() + 0.5)) < 0.01, qPrintable(hit.toString()));
    QVERIFY(std::fabs(drawn.y - (pixel.y() + 0.5)) < 0.01);
}

void TestGeometry::parallelRayAndMisses()
{
    MiniGL gl;
    placeCamera(gl, 0.3);
    Cylinder c(0.3);
    c.createVerticesInWorldCoord(MeasureModeNone);
    // A one-pixel viewport's only ray is exactly the viewing direction, along the axis: the
    // result is whether the origin is within the radius, and out is not written.
    gl.onResize(QRectF(0, 0, 1, 1));
    gl.eye = Vec3(0.1, 0, 0.4);
    gl.center = Vec3(0.1, 0, 1e6);
    Vec3 out(7, 7, 7);
    QVERIFY(c.intersectRay(QPoint(0, 0), gl, out, Vec3()));
    QCOMPARE(out, Vec3(7, 7, 7));
    gl.eye = Vec3(0.5, 0, 0.4);
    gl.center = Vec3(0.5, 0, 1e6);
    QVERIFY(!c.intersectRay(QPoint(0, 0), gl, out, Vec3()));
    // Rays in the plane x = 0.5 stay farther from the axis than the radius.
    gl.onResize(QRectF(0, 0, 600, 600));
    QVERIFY(!c.intersectRay(QPoint(300, 0), gl, out, Vec3()));
    QVERIFY(!c.intersectRay(QPoint(300, 600), gl, out, Vec3()));
    QCOMPARE(out, Vec3(7, 7, 7));
}

void TestGeometry::crossSectionPlane()
{
    MiniGL gl;
    placeCamera(gl, 0.3);
    Cylinder c(0.3);
    c.createVerticesInWorldCoord(MeasureModeCrossSection);
    c.crossSectionFraction = 0.5;
    Vec3 hit;
    QVERIFY(c.intersectPlaneRay(QPoint(400, 250), gl, hit, Vec3()));
    QVERIFY(std::fabs(hit.z + 1.5) < 1e-5);
    // Drawn where it was touched, through the same mirrored projection.
    Mat4 m;
    gl.combinedMatrix(m);
    const Vec3 drawn = m.multiply(hit);
    QVERIFY(std::fabs(drawn.x - 400.5) < 0.05);
    QVERIFY(std::fabs(drawn.y - 250.5) < 0.05);
}

void TestGeometry::measureLabels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("observable");
    QTest::addColumn<double>("result1");
    QTest::addColumn<double>("result2");
    const double s = 0.15 * std::sqrt(M_PI) / 2; // a square of a quarter of the pipe's area
    const QList<QPointF> square{{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}};
    const double quarter = M_PI * 150 * 150 / 4;
    QTest::newRow("two points across a 300 mm pipe")
            << int(MeasureModeCrossSection) << QList<QPointF>{{-0.075, 0}, {0.075, 0}}
            << "15.0 cm (50.0 %)" << int(ObservableLength) << 150.0 << -1.0;
    QTest::newRow("a quarter of the area") << int(MeasureModeCrossSection) << square << "25 %"
                                           << int(ObservableArea) << quarter << 0.25;
    QTest::newRow("the rest is lost") << int(MeasureModeCrossSectionLoss) << square << "75 %"
                                      << int(ObservableAreaLoss) << 0.75 << -1.0;
    QTest::newRow("open polygon is a line")
            << int(MeasureModeCrossSection) << square.mid(0, 4) << "39.9 cm"
            << int(ObservableLength) << 3000 * s << -1.0;
    QTest::newRow("pipe dimension")
            << int(MeasureModePipeDimension) << QList<QPointF>{{0, 0}, {0.03, 0.04}} << "50 mm"
            << int(ObservableLength) << 50.0 << -1.0;
    QTest::newRow("crack width") << int(MeasureModeCrackWidth)
                                 << QList<QPointF>{{0.1, 0.5}, {0.3, 0.5}} << "60 mm"
                                 << int(ObservableLength) << 60.0 << -1.0;
}

void TestGeometry::measureLabels()
{
    QFETCH(int, mode);
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, label);
    QFETCH(int, observable);
    QFETCH(double, result1);
    QFETCH(double, result2);
    MiniGL gl;
    placeCamera(gl, 0.3);
    std::vector<HitPoint> hits;
    for (const QPointF &p : points)
        hits.emplace_back(Vec3(p.x(), p.y(), -0.5));
    if (mode == MeasureModeCrackWidth) {
        for (HitPoint &h : hits)
            h.position.z = 0;
    }
    RecordingDevice device;
    QPainter painter(&device);
    ObservableType seen = ObservableWaterLevel;
    double r1 = -1;
    double r2 = -1;
    gl.renderMeasureLine(painter, Qt::cyan, 2, hits, MeasureUnitMetric, 150, 0.5, MeasureMode(mode),
                         seen, r1, r2);
    painter.end();
    QVERIFY2(device.engine.texts.contains(label), qPrintable(device.engine.texts.join('|')));
    QCOMPARE(int(seen), observable);
    QVERIFY(std::fabs(r1 - result1) < 1e-6 * std::max(1.0, std::fabs(result1)));
    QVERIFY(std::fabs(r2 - result2) < 1e-9);
    // The hit points got their screen positions.
    QVERIFY(hits.front().screenPos.x != 0 || hits.front().screenPos.y != 0);
}

void TestGeometry::crackWidthOfZeroDrawsNoLabel()
{
    MiniGL gl;
    placeCamera(gl, 0.3);
    std::vector<HitPoint> hits{HitPoint(Vec3(0.2, 0.2, 0)), HitPoint(Vec3(0.4, 0.2, 0))};
    RecordingDevice device;
    QPainter painter(&device);
    ObservableType seen = ObservableArea;
    double r1 = 7;
    double r2 = 8;
    // No calibration yet: 0 mm per pixel.
    gl.renderMeasureLine(painter, Qt::cyan, 2, hits, MeasureUnitMetric, 150, 0,
                         MeasureModeCrackWidth, seen, r1, r2);
    painter.end();
    QVERIFY(device.engine.texts.isEmpty());
    QCOMPARE(seen, ObservableNone);
    QCOMPARE(r1, 7.0);
    QCOMPARE(device.engine.polylines, 1);
    QCOMPARE(hits[1].screenPos.x, 240.0);
}

void TestGeometry::brokenPointsEndTheSearches()
{
    Cylinder main(0.3);
    main.createVerticesInWorldCoord(MeasureModeNone);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Vec3 outside(nan, 0, -1);
    main.findExactIntersection(Vec3(0, 0, -1), outside, main);
    Vec3 arcOutside(0.15, nan, -1);
    main.findExactIntersection(Vec3(0, 0.15, -1), arcOutside, Vec3(-0.15, 0, -1), main);
    // Coincident points: the arc search's tolerance is 0 and never reached.
    Vec3 same(0.15, 0, -1);
    main.findExactIntersection(Vec3(0.15, 0, -1), same, Vec3(0, 0.15, -1), main);
    QVERIFY(std::isnan(outside.x));
}

void TestGeometry::cameraAtNaNPaintsAndReturns()
{
    PipeLateral lateral;
    lateral.setDiameterM(0.3);
    lateral.setLateralDiameterPercent(0.5);
    lateral.setAngleDeg(60);
    lateral.m_miniGL.onResize(QRectF(0, 0, 600, 600));
    lateral.m_cameraHeight = std::numeric_limits<double>::quiet_NaN();
    QImage image(600, 600, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const Vec3 rotation = lateral.getNewImageRotationToKeepRearCircleInsideFrontCircle(
            QPoint(0, 0), Vec3(0.2, 0.1, 0));
    lateral.render(painter, ViewStyleMaximal, PASettings(), rotation, QPoint(0, 0));
    painter.end();
    // The cut of the main pipe did not depend on the camera and is there.
    QCOMPARE(lateral.m_mainPipe.intersectionLine.size(), size_t(180));
    QVERIFY(lateral.m_mainPipe.verticesValid);
}

// The water in the pipe: the dry arcs of the rings at the ring step, the wet arc and the water
// line of the rings at the water's step (the last ring when the step is negative), the two
// water edges along the pipe, and the level's label, a quarter line above the water's middle
// below 4 % and one and a quarter lines below it from 4 % on.
void TestGeometry::waterLevelDrawing_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("ringStep");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("dyFactor");
    QTest::addColumn<int>("polylines");
    QTest::addColumn<int>("lines");
    // 11 rings: 11 dry arcs and 11 wet ones, 11 water lines and the 2 edges.
    QTest::newRow("every ring") << 0.5 << 1 << " 50 % " << 1.25 << 22 << 13;
    QTest::newRow("rings 0, 5 and 10") << 0.5 << 5 << " 50 % " << 1.25 << 6 << 5;
    QTest::newRow("no rings, first and last water") << 0.5 << -1 << " 50 % " << 1.25 << 2 << 4;
    QTest::newRow("3 % above") << 0.03 << 10 << " 3 % " << -0.25 << 4 << 4;
    QTest::newRow("4 % below") << 0.04 << 10 << " 4 % " << 1.25 << 4 << 4;
    QTest::newRow("dry pipe, label only") << 0.0 << 10 << " 0 % " << -0.25 << 2 << 0;
}

void TestGeometry::waterLevelDrawing()
{
    QFETCH(double, level);
    QFETCH(int, ringStep);
    QFETCH(QString, label);
    QFETCH(double, dyFactor);
    QFETCH(int, polylines);
    QFETCH(int, lines);
    MiniGL gl;
    placeCamera(gl, 0.3);
    Cylinder c(0.3);
    c.waterLevelFraction = level;
    c.createVerticesInWorldCoord(MeasureModeWaterLevel);
    RecordingDevice device;
    QPainter painter(&device);
    ObservableType seen = ObservableLength;
    gl.renderCylinder(painter, Qt::green, Qt::cyan, c, ringStep, MeasureModeWaterLevel, seen,
                      MeasureUnitMetric);
    const QRect bounds = QFontMetrics(painter.font()).boundingRect(label);
    painter.end();
    QCOMPARE(device.engine.polylines, polylines);
    QCOMPARE(device.engine.lines, lines);
    QCOMPARE(device.engine.texts, QStringList{label});
    Mat4 m;
    gl.combinedMatrix(m);
    const Vec3 middle =
            m.multiply((c.rings[0][size_t(c.arcStart[0])] + c.rings[0][size_t(c.arcEnd[0])]) * 0.5);
    const QPointF at = device.engine.textPoints.first();
    // Text positions are kept in 64ths of a pixel.
    QVERIFY(std::fabs(at.x() - (middle.x - bounds.width() * 0.5)) < 0.05);
    QVERIFY2(std::fabs(at.y() - (middle.y + dyFactor * bounds.height())) < 0.05,
             qPrintable(QStringLiteral("%1 against %2").arg(at.y()).arg(middle.y)));
    // The level is no measurement of its own.
    QCOMPARE(seen, ObservableLength);
}

// A hit point's dot, black when it is not coloured, inside a ring when it is highlighted, and
// nothing at all when it is hidden; the caller's pen stays.
void TestGeometry::hitPointDots_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<QColor>("dot");
    QTest::newRow("plain") << true << true << false << QColor(Qt::cyan);
    QTest::newRow("black dot") << true << false << false << QColor(Qt::black);
    QTest::newRow("highlighted") << true << true << true << QColor(Qt::cyan);
    QTest::newRow("hidden") << false << true << true << QColor();
}

void TestGeometry::hitPointDots()
{
    QFETCH(bool, visible);
    QFETCH(bool, coloured);
    QFETCH(bool, highlighted);
    QFETCH(QColor, dot);
    HitPoint hit(Vec3(1, 2, 3));
    QCOMPARE(hit.screenPos.x, 0.0);
    QVERIFY(hit.coloured && hit.visible && !hit.highlighted);
    hit.screenPos = Vec2(50.7, 40.2);
    hit.visible = visible;
    hit.coloured = coloured;
    hit.highlighted = highlighted;
    RecordingDevice device;
    QPainter painter(&device);
    painter.setPen(QPen(Qt::magenta, 5));
    hit.draw(painter, Qt::cyan);
    QCOMPARE(painter.pen().color(), QColor(Qt::magenta));
    QCOMPARE(painter.pen().widthF(), 5.0);
    painter.end();
    const auto &shapes = device.engine.ellipses;
    if (!visible) {
        QVERIFY(shapes.isEmpty());
        return;
    }
    QCOMPARE(shapes.size(), highlighted ? 2 : 1);
    if (highlighted) {
        QCOMPARE(shapes.first().rect, QRectF(40, 30, 20, 20));
        QCOMPARE(shapes.first().color, QColor(Qt::cyan));
        QCOMPARE(shapes.first().width, 1.0);
    }
    QCOMPARE(shapes.last().rect, QRectF(47, 37, 6, 6));
    QCOMPARE(shapes.last().color, dot);
    QCOMPARE(shapes.last().width, 2.0);
}

QTEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
