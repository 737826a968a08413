/*
 * Checks how a report chart turns values into positions and what it then paints. Apart from the
 * tick test, which works on an axis alone, the tests start from one chart with fixed margins and
 * axes, so positions can be worked out by hand. map() gives the point for a value, paint() draws
 * into a QImage, and pixels read back at known points show what lies there. The legend's rows and
 * placing and the handling of extreme axis settings are covered the same way.
 */
#include "libreporting/kit/ncreportchart.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <limits>

namespace {

// The 1000 x 800 area less 100 on each side leaves a plot from (100, 100) to (900, 700). One unit
// is 80 pixels on the bottom axis, 6 on the left and 200 on the right; the expected points and
// pixels in the tests rest on these figures.
NCReportChart sampleChart()
{
    NCReportChart chart;
    chart.setRect(QRectF(0, 0, 1000, 800));
    chart.setTopMargin(100);
    chart.setBottomMargin(100);
    chart.setLeftMargin(100);
    chart.setRightMargin(100);
    chart.setAxisLabelHeight(20);
    chart.setLegendSize(QSizeF(200, 30));
    chart.bottomAxis().minimum = 0;
    chart.bottomAxis().maximum = 10;
    chart.leftAxis().minimum = 0;
    chart.leftAxis().maximum = 100;
    chart.rightAxis().minimum = -1;
    chart.rightAxis().maximum = 2;
    return chart;
}

// x and y are paired by index. The pen is 6 wide so that a sample point rounded to a whole pixel
// still falls inside the stroke.
NCReportChartSeries line(QVector<double> x, QVector<double> y, Qt::GlobalColor color, bool left,
                         bool legend)
{
    NCReportChartSeries series;
    series.x = x;
    series.y = y;
    series.pen = QPen(color, 6);
    series.scaledToLeftAxis = left;
    series.showOnLegend = legend;
    series.title = QStringLiteral("series");
    return series;
}

QRgb pixelAt(const QImage &image, const QPointF &point)
{
    return image.pixel(point.toPoint());
}

} // namespace

class TestReportChart : public QObject
{
    Q_OBJECT

private slots:
    void valuesMapIntoThePlotArea_data();
    void valuesMapIntoThePlotArea();
    void majorTicks_data();
    void majorTicks();
    void seriesOnEitherAxisWithGaps();
    void legendListsTheSeriesShownOnIt();
    void legendKeepsClearOfTheNodeNames();
    void hugeResolutionIsBounded();
};

void TestReportChart::valuesMapIntoThePlotArea_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("origin") << 0.0 << 0.0 << true << false << QPointF(100, 700);
    QTest::newRow("far corner") << 10.0 << 100.0 << true << false << QPointF(900, 100);
    QTest::newRow("middle") << 5.0 << 50.0 << true << false << QPointF(500, 400);
    // 0.5 is halfway from -1 to 2 and lands at the height of 50 on the left axis: 700 - 1.5 * 200
    // = 400.
    QTest::newRow("right axis") << 5.0 << 0.5 << false << false << QPointF(500, 400);
    QTest::newRow("reversed bottom axis") << 0.0 << 0.0 << true << true << QPointF(900, 700);
    QTest::newRow("reversed bottom axis, far end")
            << 10.0 << 0.0 << true << true << QPointF(100, 700);
}

void TestReportChart::valuesMapIntoThePlotArea()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, left);
    QFETCH(bool, reversed);
    QFETCH(QPointF, expected);
    NCReportChart chart = sampleChart();
    if (reversed) {
        chart.bottomAxis().minimum = 10;
        chart.bottomAxis().maximum = 0;
    }
    QCOMPARE(chart.plotRect(), QRectF(100, 100, 800, 600));
    QCOMPARE(chart.map(x, y, left), expected);
}

void TestReportChart::majorTicks_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QVector<double>>("ticks");
    QTest::newRow("position") << 0.0 << 50.0 << 50 << 5
                              << QVector<double>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    // A minor step is 3 / 21 and every seventh is a major tick, so the ticks are 7 * 3 / 21 = 1
    // apart.
    QTest::newRow("inclination in whole percent")
            << -1.0 << 2.0 << 21 << 7 << QVector<double>{-1, 0, 1, 2};
    QTest::newRow("reversed") << 30.0 << 0.0 << 3 << 1 << QVector<double>{30, 20, 10, 0};
    // A resolution of 0 cannot divide the range; the two ends are still expected.
    QTest::newRow("no resolution") << 0.0 << 1.0 << 0 << 0 << QVector<double>{0, 1};
}

void TestReportChart::majorTicks()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, resolution);
    QFETCH(int, frequency);
    QFETCH(QVector<double>, ticks);
    NCReportChartAxis axis;
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.minorTickResolution = resolution;
    axis.majorTickFrequency = frequency;
    const QVector<double> major = axis.majorTicks();
    // Compared first because QCOMPARE leaves the function on a mismatch, which keeps major.at(i)
    // within range in the loop.
    QCOMPARE(major.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i)
        QVERIFY(qAbs(major.at(i) - ticks.at(i)) < 1e-9);
}

void TestReportChart::seriesOnEitherAxisWithGaps()
{
    NCReportChart chart = sampleChart();
    const double gap = std::numeric_limits<double>::quiet_NaN();
    chart.addSeries(line({0, 10}, {25, 25}, Qt::red, true, true));
    // The NaN at x = 5 has to break the line into two strokes, from 0 to 4 and from 6 to 10.
    chart.addSeries(line({0, 4, 5, 6, 10}, {1.5, 1.5, gap, 1.5, 1.5}, Qt::blue, false, true));
    QImage image(1000, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(&painter);
    painter.end();
    QCOMPARE(QColor(pixelAt(image, chart.map(7, 25))), QColor(Qt::red));
    // 1.5 on the right axis (-1 to 2) lies where 83.3 lies on the left one.
    QCOMPARE(QColor(pixelAt(image, chart.map(2, 1.5, false))), QColor(Qt::blue));
    QVERIFY(qAbs(chart.map(2, 1.5, false).y() - chart.map(2, 250.0 / 3.0).y()) < 0.01);
    // x = 5 is pixel column 500, well away from the stroke ends at 420 and 580, so the pen's width
    // cannot reach it.
    QVERIFY(QColor(pixelAt(image, chart.map(5, 1.5, false))) != QColor(Qt::blue));
    // The axis lines.
    QCOMPARE(qGray(pixelAt(image, QPointF(100, 400))), 0);
    QCOMPARE(qGray(pixelAt(image, QPointF(900, 400))), 0);
    QCOMPARE(qGray(pixelAt(image, QPointF(500, 700))), 0);
}

void TestReportChart::legendListsTheSeriesShownOnIt()
{
    NCReportChart chart = sampleChart();
    chart.addSeries(line({0, 10}, {10, 10}, Qt::red, true, true));
    chart.addSeries(line({0, 10}, {20, 20}, Qt::green, true, false));
    chart.addSeries(line({0, 10}, {30, 30}, Qt::blue, true, true));
    QImage image(1000, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(&painter);
    painter.end();
    // Legend entries of 30 pixels from the top right of the plot area, half the top margin down.
    const double left = 900 - 200;
    const QPointF firstSample(left + 25, 50 + 15);
    const QPointF secondSample(left + 25, 50 + 45);
    QCOMPARE(QColor(pixelAt(image, firstSample)), QColor(Qt::red));
    QCOMPARE(QColor(pixelAt(image, secondSample)), QColor(Qt::blue));
    // The green series is kept off the legend and must not leave an empty row: blue follows red
    // directly and the place of a third entry stays white.
    QCOMPARE(QColor(pixelAt(image, QPointF(left + 25, 50 + 75))), QColor(Qt::white));
}

// The end node's name stands centred over the plot's right edge, where the legend would begin.
void TestReportChart::legendKeepsClearOfTheNodeNames()
{
    NCReportChart chart = sampleChart();
    chart.addSeries(line({0, 10}, {10, 10}, Qt::red, true, true));
    chart.addSeries(line({0, 10}, {30, 30}, Qt::blue, true, true));
    const QRectF start(60, 70, 80, 25);
    const QRectF end(840, 70, 120, 25);
    const QRectF placedAlone = chart.legendRect();
    // Without an overlap at the default place, the checks after setLegendClearOf() would prove
    // nothing.
    QVERIFY(placedAlone.intersects(end));
    chart.setLegendClearOf({start, end});
    const QRectF placed = chart.legendRect();
    QVERIFY(!placed.intersects(end));
    QVERIFY(!placed.intersects(start));
    QVERIFY(placed.right() < end.left());
    // The legend may move sideways only; its size and height on the page stay as they were.
    QCOMPARE(placed.size(), placedAlone.size());
    QCOMPARE(placed.top(), placedAlone.top());
    QImage image(1000, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(&painter);
    painter.end();
    QCOMPARE(QColor(pixelAt(image, QPointF(placed.left() + 25, placed.top() + 15))),
             QColor(Qt::red));
    QCOMPARE(QColor(pixelAt(image, end.center())), QColor(Qt::white));
}

void TestReportChart::hugeResolutionIsBounded()
{
    NCReportChart chart = sampleChart();
    chart.bottomAxis().minorTickResolution = 1000000000;
    chart.leftAxis().minorTickResolution = 1000000000;
    // An infinite maximum gives no finite step, so painting must not depend on stepping until the
    // maximum is reached.
    chart.leftAxis().maximum = std::numeric_limits<double>::infinity();
    QImage image(1000, 800, QImage::Format_ARGB32);
    QPainter painter(&image);
    QElapsedTimer timer;
    timer.start();
    chart.paint(&painter);
    QVERIFY(timer.elapsed() < 5000);
    // 401 values are 400 intervals with both ends, however large the resolution asked for.
    QCOMPARE(chart.bottomAxis().majorTicks().size(), 401);
}

QTEST_MAIN(TestReportChart)
#include "tst_reportchart.moc"
