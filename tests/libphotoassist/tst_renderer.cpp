/*
 * Draws through MiniGL into small in-memory images and checks single pixels, or compares its
 * matrices and 2D geometry with values worked out by hand. An image starts black, so a pixel that
 * is no longer black was drawn. Where a test sets neither viewport nor model view, a model point's
 * x and y are already its pixel position. The capture test paints to a recording device instead
 * and counts the drawing calls.
 */
#include "paintrecorder.h"

#include "libphotoassist/minigl.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace Tavrin::PhotoAssistent;

namespace {

// The fill is needed because a new QImage holds uninitialised pixels. A fresh blank image also
// serves as the reference for "nothing was drawn".
QImage blank(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// Any departure from pure black counts, faint and antialiased pixels included. Keep x and y inside
// the image: outside it pixelColor gives an invalid colour, which differs from black and would
// read as lit.
bool lit(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) != QColor(Qt::black);
}

} // namespace

class TestRenderer : public QObject
{
    Q_OBJECT

private slots:
    void pointDrawsItsIntegerRectangle();
    void lines();
    void zeroHeightBecomesOne();
    void fieldOfViewRebuildsTheProjection();
    void screenDistanceIsSquared();
    void convexTest();
    void clippedRing();
    void captureResizesTheOutline();
    void pointBehindTheEyeIsDrawnMirrored();
    void labelSitsOnItsBox_data();
    void labelSitsOnItsBox();
};

void TestRenderer::pointDrawsItsIntegerRectangle()
{
    // Identity matrices: the model point is its own pixel.
    MiniGL gl;
    QImage image = blank(40, 40);
    QPainter painter(&image);
    // The fractions are dropped, which puts the corner at 6, 16. Rounding 10.7 up to 11 would move
    // the outline to x 7 and 15 and fail the checks below.
    gl.renderPoint(painter, Qt::white, 1, Vec3(10.7, 20.2, 0), 4);
    painter.end();
    // The ellipse in (6, 16, 8, 8): its outline touches x 6 and 14, y 16 and 24.
    QVERIFY(lit(image, 6, 20));
    QVERIFY(lit(image, 14, 20));
    QVERIFY(lit(image, 10, 16));
    QVERIFY(lit(image, 10, 24));
    QVERIFY(!lit(image, 5, 20));
    QVERIFY(!lit(image, 15, 20));
    QVERIFY(!lit(image, 10, 15));
    QVERIFY(!lit(image, 10, 25));
    QVERIFY(!lit(image, 10, 20)); // not filled
}

void TestRenderer::lines()
{
    MiniGL gl;
    QImage image = blank();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 1));
    // One point makes no segment, so the image must still equal a blank one before the real line
    // goes into it.
    gl.drawPolyLine(painter, std::vector<Vec2>{Vec2(5, 50)});
    QCOMPARE(image, blank());
    gl.drawPolyLine(painter, std::vector<Vec2>{Vec2(5, 50), Vec2(95, 50)});
    painter.end();
    for (int x = 6; x < 95; x += 11)
        QVERIFY(lit(image, x, 50));
    QVERIFY(!lit(image, 50, 45));

    // Lines through the projection land where the combined matrix puts them.
    MiniGL projected;
    projected.onResize(QRectF(0, 0, 100, 100));
    projected.modelView.lookAt(Vec3(0, 0, 1), Vec3(0, 0, 1e6), Vec3(0, -1, 0));
    QImage second = blank();
    QPainter p2(&second);
    // The segment has y 0 throughout and is symmetric about x 0, so it crosses the image centre
    // 50, 50 and leaves row 30 black.
    projected.renderLines(p2, Qt::white, 1, {Vec3(-0.1, 0, 0), Vec3(0.1, 0, 0)}, false);
    p2.end();
    QVERIFY(lit(second, 50, 50));
    QVERIFY(!lit(second, 50, 30));
}

void TestRenderer::zeroHeightBecomesOne()
{
    MiniGL gl;
    // A height of 0 would put a zero into the aspect ratio. Raised to 1, it gives 800 / 1, and the
    // viewport's y scale becomes -1 / 2 = -0.5, negative because screen y runs downwards.
    gl.onResize(QRectF(0, 0, 800, 0));
    QCOMPARE(gl.viewportRect.height(), 1.0);
    Mat4 expected;
    expected.setPerspective(37.5, 800, 1, 0.1, 10);
    QCOMPARE(gl.projection.m[0], expected.m[0]);
    QCOMPARE(gl.viewport.m[5], -0.5);
}

void TestRenderer::fieldOfViewRebuildsTheProjection()
{
    MiniGL gl;
    gl.onResize(QRectF(0, 0, 600, 400));
    // No onResize follows, so the setter itself has to rebuild the matrix from the 600 x 400 it
    // was given earlier.
    gl.setFovYDEG(50);
    Mat4 expected;
    expected.setPerspective(50, 600, 400, 0.1, 10);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(gl.projection.m[i], expected.m[i]);
}

void TestRenderer::screenDistanceIsSquared()
{
    MiniGL gl;
    // The offsets 3 and 4 give 9 + 16 = 25, not 5, so a limit compared with this result must be
    // squared as well. The direction below is normalised: 3 / 5 and 4 / 5.
    QCOMPARE(gl.getScreenDistance(Vec3(1, 1, 0), Vec3(4, 5, 0)), 25.0);
    const Vec2 d =
            gl.calculate2DDirectionVectorOnScreenFromTwo3DPoints(Vec3(1, 1, 0), Vec3(4, 5, 0));
    QCOMPARE(d.x, 0.6);
    QCOMPARE(d.y, 0.8);
    // Two equal points have no direction. The result must be 0, since dividing by the zero length
    // would give NaN and fail the comparison.
    const Vec2 none =
            gl.calculate2DDirectionVectorOnScreenFromTwo3DPoints(Vec3(1, 1, 0), Vec3(1, 1, 0));
    QCOMPARE(none.x, 0.0);
}

void TestRenderer::convexTest()
{
    // Clockwise on the screen (y down) and closed.
    const QVector<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    QVERIFY(MiniGL::pointIsInsideConvex({5, 5}, square));
    QVERIFY(MiniGL::pointIsInsideConvex({10, 5}, square)); // on an edge
    QVERIFY(!MiniGL::pointIsInsideConvex({11, 5}, square));
    // The point 5, 5 lies on the line that would close this triangle, and points on an edge count
    // as inside. The false therefore shows that an open three-point outline is not accepted.
    QVERIFY(!MiniGL::pointIsInsideConvex({5, 5}, {{0, 0}, {10, 0}, {10, 10}}));
    // The true crossing is at x 10. The result may fall short of it by less than one pixel but
    // must not pass it.
    const QPointF edge = MiniGL::pointOnPolygon({5, 5}, {25, 5}, square);
    QVERIFY(edge.x() <= 10 && edge.x() > 9);
}

void TestRenderer::clippedRing()
{
    // A ring crossing a square outline: solid inside, faint outside, cut at the outline.
    MiniGL gl;
    QVector<QPointF> outline{{30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
    // The first segment enters the outline at x 30, the second leaves it at x 70, and the third,
    // from 90, 50 to 90, 90, stays outside.
    std::vector<Vec3> ring{Vec3(10, 50, 0), Vec3(50, 50, 0), Vec3(90, 50, 0), Vec3(90, 90, 0)};
    QImage image = blank();
    QPainter painter(&image);
    gl.renderEllipse(painter, QColor(255, 255, 255), 1, ring, false, false, &outline);
    painter.end();
    // Inside solid; a segment wholly outside faint.
    QCOMPARE(image.pixelColor(50, 50), QColor(255, 255, 255));
    const QColor faint = image.pixelColor(90, 80);
    QVERIFY(faint.red() > 0 && faint.red() < 128);
    // Segments crossing the outline are drawn from the outline inwards only.
    QCOMPARE(image.pixelColor(31, 50), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(69, 50), QColor(255, 255, 255));
    // The cut-off parts of crossing segments stay black. They do not get the faint colour of a
    // segment that is wholly outside.
    QCOMPARE(image.pixelColor(20, 50), QColor(Qt::black));
    QCOMPARE(image.pixelColor(75, 50), QColor(Qt::black));
}

void TestRenderer::captureResizesTheOutline()
{
    MiniGL gl;
    // Forty equal points make leftovers visible: capturing must shrink the list to the ring's
    // three points and overwrite them with screen positions.
    QVector<QPointF> outline(40, QPointF(1, 1));
    std::vector<Vec3> ring{Vec3(10, 10, 0), Vec3(20, 10, 0), Vec3(20, 20, 0)};
    RecordingDevice device;
    QPainter painter(&device);
    gl.renderEllipse(painter, Qt::white, 1, ring, true, true, &outline);
    painter.end();
    QCOMPARE(outline.size(), 3);
    QCOMPARE(outline[1], QPointF(20, 10));
    // Everything solid (nothing clipped while capturing): two lines, two marks and the start.
    QCOMPARE(device.engine.lines, 2);
    QCOMPARE(device.engine.count(Qt::white, 2), 2);
    QCOMPARE(device.engine.count(Qt::white, 6), 1);
}

// Behind the eye the perspective divisor is negative, which flips the sign of both x and y. The
// eye is at z 1, so z 3 and z -1 lie equally far from it, 2 in front and 2 behind, and their
// offsets from the centre match in size.
void TestRenderer::pointBehindTheEyeIsDrawnMirrored()
{
    MiniGL gl;
    gl.onResize(QRectF(0, 0, 100, 100));
    gl.modelView.lookAt(Vec3(0, 0, 1), Vec3(0, 0, 1e6), Vec3(0, -1, 0));
    QImage front = blank();
    QImage behind = blank();
    {
        QPainter painter(&front);
        gl.renderPoint(painter, Qt::white, 1, Vec3(0.1, 0.1, 3), 2);
    }
    {
        QPainter painter(&behind);
        gl.renderPoint(painter, Qt::white, 1, Vec3(0.1, 0.1, -1), 2);
    }
    QVERIFY(front != blank());
    QVERIFY(behind != blank());
    // Mirror images through the centre.
    QImage mirrored = behind.mirrored(true, true);
    // Each lit front pixel needs a lit partner within one pixel. The tolerance is needed because
    // mirroring maps x to 99 - x, while the view's centre is at 50.
    int agreeing = 0;
    int litCount = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (lit(front, x, y)) {
                ++litCount;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < 100 && y + dy < 100
                            && lit(mirrored, x + dx, y + dy)) {
                            ++agreeing;
                            // The break leaves only the dx loop; this ends the dy loop too.
                            // Otherwise one pixel could be counted once per row and agreeing would
                            // exceed litCount.
                            dy = 2;
                            break;
                        }
            }
        }
    }
    // Without this check, 0 agreeing out of 0 lit pixels would pass.
    QVERIFY(litCount > 0);
    QCOMPARE(agreeing, litCount);
}

// A label centred on its point, its base line moved by lines of text, on a box of the brush
// that covers exactly the text's bounds; the painter's pen is the caller's again afterwards.
void TestRenderer::labelSitsOnItsBox_data()
{
    QTest::addColumn<double>("dyFactor");
    QTest::newRow("base line on the point") << 0.0;
    QTest::newRow("one line higher") << -1.0;
    QTest::newRow("half a line") << -0.5;
}

void TestRenderer::labelSitsOnItsBox()
{
    QFETCH(double, dyFactor);
    MiniGL gl;
    QImage image = blank(300, 120);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    painter.setFont(font);
    // A red pen of width 3 matches nothing the label uses, so a pen that is not restored shows up
    // below.
    painter.setPen(QPen(Qt::red, 3));
    const QString text = QStringLiteral("15.0 cm");
    const QPointF point(150, 70);
    gl.drawString(painter, text, point, dyFactor, Qt::yellow, QBrush(Qt::blue));
    QCOMPARE(painter.pen().color(), QColor(Qt::red));
    QCOMPARE(painter.pen().widthF(), 3.0);
    // Measured while the painter is still active, with the font it really uses, so a substituted
    // font does not upset the expected box.
    const QRect bounds = painter.fontMetrics().boundingRect(text);
    painter.end();

    // The bounds are relative to the start of the base line, so bounds.y() is normally negative.
    // With bounds of 70 x 20 starting at 0, -16 and a factor of -1, left is 150 - 35 = 115, the
    // base line is 70 - 20 = 50 and top is 34.
    const int left = int(point.x() - bounds.width() * 0.5) + bounds.x();
    const int top = int(point.y() + dyFactor * bounds.height()) + bounds.y();
    int boxPixels = 0;
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::black))
                continue;
            // Nothing lies outside the box (one pixel of antialiasing allowed).
            QVERIFY2(x >= left - 1 && x <= left + bounds.width() + 1 && y >= top - 1
                             && y <= top + bounds.height() + 1,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            // Only unmixed blue counts as box and only strong yellow as text; blended glyph edges
            // count as neither. The glyphs cover part of the box, hence the limit of half its
            // area.
            if (c == QColor(Qt::blue))
                ++boxPixels;
            else if (c.red() > 200 && c.green() > 200)
                ++textPixels;
        }
    }
    QVERIFY(boxPixels > bounds.width() * bounds.height() / 2);
    QVERIFY(textPixels > 0);
}

QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
