/*
 * Draws the inclination chart of a pipe inspection: the pipe as a straight band, the altitudes
 * computed from the measured inclinations, and optionally the inclination curve on a second axis.
 * The first paint reads the points, lets a helper compute altitudes, scales them and takes their
 * extremes; later paints reuse those members and only build the chart again. With one of the two
 * P91 protocols the chart adds tolerance bands along the pipe and colours the altitude curve by
 * the band each point falls in. Arrows, their legend and the node names are painted over the
 * finished chart, at places derived from its margins.
 */
#include "libreporting/graphs/cinclinationgraphrenderer.h"

#include "liblogging/clogger.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/datasources/csingleobjectdatasource.h"
#include "libreporting/kit/ncreportchart.h"
#include "libreporting/kit/ncreportdef.h"
#include "libreporting/kit/ncreportoutput.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtranslation/ctranslator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QtMath>

#include <cmath>

namespace Tavrin::Reporting {

namespace {

// Feet to the metre at single precision, as the altitudes of a section in feet are scaled.
constexpr double AltitudeFeetPerMetre = 3.2808399200439453;
// Positions in metres and inclinations in percent: no pipe is a thousand kilometres long or
// that steep, and past this the altitudes summed from them can leave the range of a double.
constexpr double MaximumPointValue = 1e6;

QString chartText(const QString &key, const QString &english)
{
    return Translation::CTranslator::instance()->txt(
            QStringLiteral("Tavrin.Merivane.App.ReportingGraph"), key, english);
}

QPen seriesPen(Qt::GlobalColor color, double widthMm, NCReportOutput *output)
{
    // The width is given in millimetres and converted with the scale of the output, so lines keep
    // their printed thickness at any resolution.
    return QPen(QBrush(color), output->scale().mmToPixel(widthMm), Qt::SolidLine, Qt::RoundCap,
                Qt::BevelJoin);
}

} // namespace

// The tolerances come in thousandths of the altitude unit and are kept in whole units, as in
// toleranceTable(): 35 becomes 0.035.
CInclinationGraphRenderer::CInclinationGraphRenderer(bool isP91Protocol, bool isP91ManualProtocol,
                                                     bool showInclinationCurve, bool fitToLength,
                                                     bool fitToPipeAltitude, double classATolerance,
                                                     double classBTolerance, double classCTolerance)
    : m_isP91Protocol(isP91Protocol),
      m_isP91ManualProtocol(isP91ManualProtocol),
      m_showInclinationCurve(showInclinationCurve),
      m_fitToLength(fitToLength),
      m_fitToPipeAltitude(fitToPipeAltitude),
      m_classATolerance(classATolerance / 1000.0),
      m_classBTolerance(classBTolerance / 1000.0),
      m_classCTolerance(classCTolerance / 1000.0)
{
    setId(QStringLiteral("CInclination"));
}

CInclinationGraphRenderer::~CInclinationGraphRenderer() = default;

void CInclinationGraphRenderer::paintEditorItem(QPainter *painter, const QRectF &rect,
                                                const QString &itemData)
{
    NCReportGraphRenderer::paintEditorItem(painter, rect, itemData);
}

// A lateral is no section object but has the section's columns: taking only sections left a
// lateral's chart without its length (an axis from 0 to 0), node names, unit and size.
QSharedPointer<Database::CGenericPipeObject> CInclinationGraphRenderer::pipe() const
{
    // The cast gives null for a parent that is no pipe, so callers test the result before they use
    // it.
    return m_inspection ? m_inspection->parentObject().dynamicCast<Database::CGenericPipeObject>()
                        : nullptr;
}

bool CInclinationGraphRenderer::isUpstreamInspection() const
{
    // Any other direction value, and a missing inspection, count as downstream.
    return m_inspection && m_inspection->inspectionDirection() == 2;
}

double CInclinationGraphRenderer::calculateAvgInclination(double start, double end, bool a,
                                                          bool b) const
{
    // The sign of the distance is dropped, because the sign of the result is decided by the two
    // flags below. A distance of practically zero gives 0 instead of a division by zero.
    const double distance = qAbs(m_measuredDistance);
    if (distance <= 1e-12)
        return 0.0;
    // The result is in percent. From 10.0 to 10.5 over 50 it is +1 when both flags are equal, and
    // -1 when just one of them is set, since start and end then change places.
    return a == b ? (end - start) * 100.0 / distance : (start - end) * 100.0 / distance;
}

double CInclinationGraphRenderer::getAvg() const
{
    return calculateAvgInclination(getStartPipeAlt(), getEndPipeAlt(), m_backwardMeasurement,
                                   isUpstreamInspectionFromSummary());
}

bool CInclinationGraphRenderer::getInspectionFromDataSource()
{
    if (!item() || !reportDef())
        return false;
    // The layout item may name its data source; INS is the id used when it does not.
    QString id = item()->parameter(QStringLiteral("wDataSourceId")).toString();
    if (id.isEmpty())
        id = QStringLiteral("INS");
    auto *source = qobject_cast<CSingleObjectDataSource *>(reportDef()->dataSource(id));
    if (!source)
        return false;
    const auto object = source->sourceObject();
    // The type is tested before the cast, so the inspection can be used below without a null test.
    if (!object || object->objectType() != Database::ObjectTypePipeInspection)
        return false;
    m_inspection = object.dynamicCast<Database::CPipeInspectionObject>();
    const int count = m_inspection->inclinationMeasurementCount();
    if (count < 1)
        return false;
    // Only the first measurement is tested here, although the points are later read from the last
    // one.
    const auto first = m_inspection->inclinationMeasurement(0);
    return first && first->measurementPointCount() > 0;
}

void CInclinationGraphRenderer::readMeasurement()
{
    // The last measurement is the one drawn; the caller has made sure that there is at least one.
    m_measurement =
            m_inspection->inclinationMeasurement(m_inspection->inclinationMeasurementCount() - 1);
    m_measurement->refreshMeasurementPoints();
    for (int i = 0; i < m_measurement->measurementPointCount(); ++i) {
        const auto stored = m_measurement->measurementPoint(i);
        if (!stored)
            continue;
        MeasurementPoint point;
        point.x = stored->x();
        point.y = stored->y();
        // A damaged point would carry over into every altitude after it: the whole curve and
        // the figures would print as "nan" or "inf".
        if (!qIsFinite(point.x) || !qIsFinite(point.y) || qAbs(point.x) > MaximumPointValue
            || qAbs(point.y) > MaximumPointValue) {
            // The finite test stands before the size test because a comparison with "nan" is false
            // and would let the point through. The message counts from one, so index 4 is logged
            // as point 5, and the rest of the profile is still drawn.
            Logging::CLogger::logMessage(
                    Logging::CLogger::Warning, QStringLiteral("InclinationGraph"),
                    QStringLiteral("Measurement point %1 of %2 left out: position %3, value %4")
                            .arg(i + 1)
                            .arg(m_measurement->measurementPointCount())
                            .arg(point.x)
                            .arg(point.y));
            continue;
        }
        point.sortOrder = stored->sortOrder();
        // A state of 2 interrupts the altitude curve in addAltitudeAndInclination().
        point.pointState = stored->pointState();
        m_points << point;
    }
    if (const auto pipe = this->pipe()) {
        m_pipeLength = pipe->pipeLength();
        // The invert columns as a section reads them, for a lateral too.
        m_fromNodeInvert = pipe->readValue(QStringLiteral("OBJ_FromNodeInvert"));
        // The inverts stay variants so that a missing value can be told from a real altitude of 0.
        m_toNodeInvert = pipe->readValue(QStringLiteral("OBJ_ToNodeInvert"));
    }
}

// Only the points' altitudes: the curve's start and end altitudes stay in metres, as the
// measured distance that the mean inclination divides them by.
void CInclinationGraphRenderer::scaleMeasurments()
{
    // Must run just once after the altitudes are computed, as a second run would multiply them
    // again: 10 m becomes 32.81 ft, then 107.6. It also has to come before setMinMaxValues(), or
    // the axis range would be in the old unit.
    const QString unit = CColumnNameResolver::getObjectUnit(pipe()).toString();
    if (unit != QLatin1String("ft"))
        return;
    for (MeasurementPoint &point : m_points)
        point.altitude *= AltitudeFeetPerMetre;
}

void CInclinationGraphRenderer::setMinMaxValues()
{
    if (m_points.isEmpty())
        return;
    const MeasurementPoint &first = m_points.first();
    // The extremes start from the first point, not from zero. A profile between 120 and 121 would
    // otherwise get a range from 0 to 121 and look flat.
    m_minPosition = m_maxPosition = first.x;
    m_minAltitude = m_maxAltitude = first.altitude;
    m_minInclination = m_maxInclination = first.averagedY;
    for (const MeasurementPoint &point : qAsConst(m_points)) {
        m_minPosition = qMin(m_minPosition, point.x);
        m_maxPosition = qMax(m_maxPosition, point.x);
        m_minAltitude = qMin(m_minAltitude, point.altitude);
        m_maxAltitude = qMax(m_maxAltitude, point.altitude);
        m_minInclination = qMin(m_minInclination, point.averagedY);
        m_maxInclination = qMax(m_maxInclination, point.averagedY);
    }
}

void CInclinationGraphRenderer::setLinearPipeDiagramsParameters()
{
    // The pipe is the line slope * x + offset. From 100.0 to 99.5 over 50 the slope is -0.01, and
    // at position 20 the line lies at 99.8. A pipe without length gets slope 0, a level line at
    // the start altitude.
    m_pipeSlope = qAbs(m_pipeLength) > 1e-12
                          ? (m_endPipeAltitude - m_startPipeAltitude) / m_pipeLength
                          : 0.0;
    m_pipeOffset = m_startPipeAltitude;
}

void CInclinationGraphRenderer::readPipeHeight()
{
    const QVariant size =
            CColumnNameResolver::sizeToProjectUnit(pipe(), QStringLiteral("OBJ_Size1"));
    // Without a size the height is 0, and the upper line of the pipe falls on the lower one.
    m_pipeHeight = size.toString().isEmpty() ? 0.0 : size.toDouble();
}

QString CInclinationGraphRenderer::getUnit() const
{
    // The unit is that of pipe sizes, too fine for an altitude axis: mm turns into m and inch into
    // ft, while any other unit is printed as it is.
    const QString unit = CColumnNameResolver::getObjectUnit(pipe()).toString();
    if (unit == QLatin1String("mm"))
        return QStringLiteral("m");
    if (unit == QLatin1String("inch"))
        return QStringLiteral("ft");
    return unit;
}

void CInclinationGraphRenderer::countClassTolerances()
{
    if (m_isP91ManualProtocol) {
        QList<double> tolerances{m_classATolerance, m_classBTolerance, m_classCTolerance};
        // The manual values may come in any order. Sorting makes A the narrowest and C the widest,
        // which the class test and the axis range rely on. Sorting again at a repaint changes
        // nothing.
        std::sort(tolerances.begin(), tolerances.end());
        m_classATolerance = tolerances.at(0);
        m_classBTolerance = tolerances.at(1);
        m_classCTolerance = tolerances.at(2);
        return;
    }
    if (!m_isP91Protocol || m_points.isEmpty())
        return;
    const MeasurementPoint &first = m_points.first();
    const MeasurementPoint &last = m_points.last();
    // The gradient is in thousandths: a fall from 100.0 to 99.6 over 50 gives 8.
    const double gradient = qAbs(first.altitude - last.altitude) * 1000.0 / qAbs(first.x - last.x);
    const auto pipe = this->pipe();
    // The section's diameter: its first size column.
    const QList<double> tolerances = toleranceTable(
            gradient, pipe ? pipe->readValue(QStringLiteral("OBJ_Size1")).toDouble() : 0.0);
    m_classATolerance = tolerances.at(0);
    m_classBTolerance = tolerances.at(1);
    m_classCTolerance = tolerances.at(2);
}

QList<double> CInclinationGraphRenderer::toleranceTable(double gradient, double diameter)
{
    // Rows go by gradient, columns by diameter, and the three values are the tolerances A, B and
    // C. A gradient of 8 and a diameter of 300 select row 1 and column 1: 0.045, 0.065 and 0.085.
    static const double table[3][3][3] = {
            {{0.035, 0.055, 0.075}, {0.04, 0.06, 0.08}, {0.045, 0.065, 0.085}},
            {{0.04, 0.06, 0.08}, {0.045, 0.065, 0.085}, {0.05, 0.07, 0.09}},
            {{0.045, 0.065, 0.085}, {0.05, 0.07, 0.09}, {0.055, 0.075, 0.095}}};
    // Not a number (first and last point at one position) falls to the last row.
    const int row = gradient < 6.0 ? 0 : gradient <= 20.0 ? 1 : 2;
    // The limits belong to the smaller column, so 225 is still column 0 and 400 still column 1. An
    // unknown pipe, passed as diameter 0, also gets column 0.
    const int column = diameter <= 225.0 ? 0 : diameter <= 400.0 ? 1 : 2;
    return {table[row][column][0], table[row][column][1], table[row][column][2]};
}

void CInclinationGraphRenderer::paintItem(QPainter *painter, NCReportOutput *output,
                                          const QRectF &rect, const QString &)
{
    if (!painter || !output || !getInspectionFromDataSource())
        return;
    // A filled point list also marks the profile as computed. Later paints skip the block, which
    // keeps the altitudes from being scaled twice.
    if (m_points.isEmpty()) {
        readMeasurement();
        // The item is drawn when the first measurement has points, the points come from the
        // last: a last one without points leaves the item empty, as the profile needs a point.
        if (m_points.isEmpty())
            return;
        InclinationGraphHelper helper(m_points, isUpstreamInspection(), m_pipeLength);
        // Both inverts are needed to tie the profile to the pipe, and they have to be set before
        // the data is processed.
        if (m_fitToPipeAltitude && !m_fromNodeInvert.isNull() && !m_toNodeInvert.isNull())
            helper.setToUsePipeAltitude(m_fromNodeInvert.toDouble(), m_toNodeInvert.toDouble());
        // readMeasurement() fills in neither altitude nor averagedY, so nothing may read these two
        // before this call.
        helper.processGraphData();
        m_endPipeAltitude = helper.getEndPipeAltitude();
        m_startPipeAltitude = helper.getStartPipeAltitude();
        m_inclinationStartAltitude = helper.getInclinationStartAltitude();
        m_inclinationEndAltitude = helper.getInclinationEndAltitude();
        m_backwardMeasurement = helper.isBackwardMeasurement();
        m_upstreamFromSummary = helper.isUpstreamInspection();
        m_measuredDistance = helper.getMeasuredDistance();
        // The order matters: the range is taken from the scaled altitudes.
        scaleMeasurments();
        setMinMaxValues();
        setLinearPipeDiagramsParameters();
        readPipeHeight();
    }
    drawChart(painter, output, rect);
}

void CInclinationGraphRenderer::drawChart(QPainter *painter, NCReportOutput *output,
                                          const QRectF &rect)
{
    // A new chart for each paint, so series of an earlier paint do not pile up.
    m_chart.reset(new NCReportChart);
    NCReportChart &chart = *m_chart;
    const bool p91 = m_isP91Protocol || m_isP91ManualProtocol;
    if (p91) {
        // The tolerances come first, because both the bands in addPipe() and the classes of the
        // points are built from them.
        countClassTolerances();
        addPipe(chart, output);
        addAltitudeAndInclination91(chart, output);
    } else {
        addPipe(chart, output);
        addAltitudeAndInclination(chart, output);
    }
    const NCReportScale &scale = output->scale();
    chart.setRect(rect);
    chart.setTitle(
            chartText(QStringLiteral("ChartTitleInclination"), QStringLiteral("Inclination")));
    // The wide top margin makes room for the title, the legends, the direction arrows and the node
    // names, which are placed relative to it.
    chart.setTopMargin(scale.mmToPixel(30));
    chart.setBottomMargin(scale.mmToPixel(15));
    chart.setLeftMargin(scale.mmToPixel(17));
    chart.setRightMargin(scale.mmToPixel(17));
    chart.setAxisLabelHeight(scale.mmToPixel(5));
    chart.setAxisLineWidth(scale.mmToPixel(0.2));
    chart.setGridLineWidth(scale.mmToPixel(0.25));
    chart.setMinorTickLength(scale.mmToPixel(1.25));
    chart.setMajorTickLength(scale.mmToPixel(3));
    chart.setLegendSize(QSizeF(scale.mmToPixel(45), scale.mmToPixel(8)));
    QFont titleFont;
    titleFont.setPointSize(12);
    titleFont.setWeight(QFont::Bold);
    // Binding the font to the output device makes its point size follow the resolution of that
    // device, not of the screen.
    chart.setTitleFont(QFont(titleFont, output->device()));
    QFont axisFont = titleFont;
    axisFont.setPointSize(10);
    chart.setAxisTitleFont(QFont(axisFont, output->device()));

    NCReportChartAxis &bottom = chart.bottomAxis();
    bottom.minorTickResolution = 50;
    bottom.majorTickFrequency = 5;
    // Fitted, the axis covers just the measured stretch; otherwise the whole pipe, even where
    // nothing was measured.
    bottom.minimum = m_fitToLength ? m_minPosition : 0.0;
    bottom.maximum = m_fitToLength ? m_maxPosition : m_pipeLength;
    // An upstream inspection reads the axis backwards: for a pipe of 50 it runs from 50 to 0. The
    // series keep their positions, so only the axis turns.
    if (isUpstreamInspection())
        std::swap(bottom.minimum, bottom.maximum);
    bottom.title = chartText(QStringLiteral("ChartTitlePosition"), QStringLiteral("Position"))
                   + QStringLiteral(" [") + Shared::CLocaleSupport::getDistanceUnitString()
                   + QStringLiteral("]");
    bottom.titleDistance = scale.mmToPixel(10);
    bottom.labelPrecision = 2;

    NCReportChartAxis &right = chart.rightAxis();
    if (m_showInclinationCurve) {
        // The limits are rounded outwards to whole percents, so values from -0.6 to 1.3 give an
        // axis from -1 to 2.
        double top = std::ceil(m_maxInclination);
        double low = std::floor(m_minInclination);
        if (top - low < 1.0) {
            // A curve flat on a whole percent would give the axis no range to draw on.
            top += 1.0;
            low -= 1.0;
        }
        // Aims at about 20 small ticks over the range. A range of 3 gives 7 steps per percent and
        // 21 small ticks in all, with a label at each whole percent.
        const int steps = qRound(20.0 / (top - low));
        // From a range of 14 on, the quotient rounds to 1. The axis then gets a fixed division
        // into 20, and as its labels may fall between whole percents they show one decimal.
        if (steps < 2) {
            right.labelPrecision = 1;
            right.majorTickFrequency = 4;
            right.minorTickResolution = 20;
        } else {
            right.labelPrecision = 0;
            right.majorTickFrequency = steps;
            right.minorTickResolution = int(steps * (top - low));
        }
        right.maximum = top;
        right.minimum = low;
        right.labelGap = scale.mmToPixel(5.54);
        right.title = chartText(QStringLiteral("ChartTitleInclinationPercent"),
                                QStringLiteral("Inclination"))
                      + QStringLiteral(" [%]");
        right.titleDistance = scale.mmToPixel(64);
    } else {
        right.visible = false;
    }

    NCReportChartAxis &left = chart.leftAxis();
    left.minorTickResolution = 20;
    left.majorTickFrequency = 2;
    // Both pipe ends are compared because the pipe can rise or fall along the chart. The widest
    // tolerance is added so that a band around the curve stays inside.
    const double low =
            qMin(qMin(m_minAltitude - m_classCTolerance, m_endPipeAltitude), m_startPipeAltitude);
    // The upper side takes in the pipe height, so the upper line of the pipe is within the range
    // at either end.
    const double high =
            qMax(qMax(m_maxAltitude + m_classCTolerance, m_startPipeAltitude + m_pipeHeight),
                 m_endPipeAltitude + m_pipeHeight);
    // An eighth of the range is left free above and below: 99 to 101 becomes 98.75 to 101.25.
    const double margin = (high - low) * 0.125;
    left.maximum = high + margin;
    left.minimum = low - margin;
    if (qFuzzyCompare(left.maximum, left.minimum)) {
        // A flat profile still needs a range to draw on.
        left.maximum += 1.0;
        left.minimum -= 1.0;
    }
    left.labelGap = scale.mmToPixel(3.54);
    left.labelPrecision = 2;
    left.title = chartText(QStringLiteral("ChartTitleAltitude"), QStringLiteral("Altitude"))
                 + QStringLiteral(" [") + getUnit() + QStringLiteral("]");
    left.titleDistance = scale.mmToPixel(17);
    if (p91)
        chart.setLegendSize(QSizeF(370, 100));

    // The legend has to know the places of the node names before the chart is painted. The
    // rectangles depend on the chart's area, margins and title font, so those are set by now.
    chart.setLegendClearOf(nodeKeyRects(chart, painter->device()));
    chart.paint(painter);
    // The overlays follow the chart, so they lie on top of it.
    drawDirectionsLegend(chart, painter);
    drawNodeKeys(chart, painter);
    drawInspectionDirection(chart, painter);
    drawMeasDir(chart, painter);
}

void CInclinationGraphRenderer::addPipe(NCReportChart &chart, NCReportOutput *output)
{
    QVector<double> x;
    QVector<double> bottom;
    if (m_fitToLength) {
        x = {m_minPosition, m_maxPosition};
        // In the fitted view the line is cut at the measured stretch, so its altitudes there come
        // from the line equation. In the full view the known altitudes of the two ends are used
        // directly.
        bottom = {m_pipeSlope * m_minPosition + m_pipeOffset,
                  m_pipeSlope * m_maxPosition + m_pipeOffset};
    } else {
        x = {0.0, m_pipeLength};
        bottom = {m_startPipeAltitude, m_endPipeAltitude};
    }
    // All lines are copies of the lower pipe line shifted by an offset, and two points are enough
    // for each because it is straight.
    auto add = [&](const QString &title, Qt::GlobalColor color, double offset, bool legend) {
        NCReportChartSeries series;
        series.x = x;
        series.y = {bottom.at(0) + offset, bottom.at(1) + offset};
        series.title = title;
        series.pen = seriesPen(color, 0.25, output);
        series.showOnLegend = legend;
        chart.addSeries(series);
    };
    add(chartText(QStringLiteral("ChartTitlePipe"), QStringLiteral("Pipe")), Qt::darkRed, 0.0,
        true);
    // The upper line has no title and no legend entry, as the lower one already stands for the
    // pair.
    add(QString(), Qt::darkRed, m_pipeHeight, false);
    if (!m_isP91Protocol && !m_isP91ManualProtocol)
        return;
    const struct
    {
        const char *key;
        const char *english;
        Qt::GlobalColor color;
        double tolerance;
    } classes[] = {{"ChartTitleClassA", "Class A", Qt::green, m_classATolerance},
                   {"ChartTitleClassB", "Class B", Qt::magenta, m_classBTolerance},
                   {"ChartTitleClassC", "Class C", Qt::red, m_classCTolerance}};
    // Each class is a pair of lines around the lower pipe line: a tolerance of 0.04 draws one 0.04
    // below and one 0.04 above. Only the lower one is in the legend.
    for (const auto &band : classes) {
        add(chartText(QLatin1String(band.key), QLatin1String(band.english)), band.color,
            -band.tolerance, true);
        add(QString(), band.color, band.tolerance, false);
    }
}

void CInclinationGraphRenderer::addAltitudeAndInclination(NCReportChart &chart,
                                                          NCReportOutput *output)
{
    // The altitude curve is a list of pieces, because one series would be joined across an
    // interruption.
    QList<NCReportChartSeries> altitudes;
    NCReportChartSeries altitude;
    altitude.title = chartText(QStringLiteral("ChartTitleCalcAlt"), QStringLiteral("Calc.Alt"));
    altitude.pen = seriesPen(Qt::blue, 0.45, output);
    altitudes << altitude;
    NCReportChartSeries inclination;
    inclination.title = chartText(QStringLiteral("ChartTitleMeasInc"), QStringLiteral("Meas.Inc."))
                        + QStringLiteral("[%]");
    inclination.pen = seriesPen(Qt::darkBlue, 0.25, output);
    inclination.scaledToLeftAxis = false;
    for (const MeasurementPoint &point : qAsConst(m_points)) {
        // The inclination takes the point even where the altitude curve is interrupted.
        if (m_showInclinationCurve) {
            inclination.x << point.x;
            inclination.y << point.averagedY;
        }
        if (point.pointState == 2) {
            // The altitude curve breaks around this point.
            NCReportChartSeries next;
            next.pen = seriesPen(Qt::blue, 0.45, output);
            // Only the first piece carries the title, so the curve has one legend entry however
            // often it breaks.
            next.showOnLegend = false;
            altitudes << next;
            // The point itself is left out, and the next piece starts with the point after it. Two
            // such points in a row leave an empty piece between them.
            continue;
        }
        altitudes.last().x << point.x;
        altitudes.last().y << point.altitude;
    }
    if (m_showInclinationCurve)
        chart.addSeries(inclination);
    for (const NCReportChartSeries &series : qAsConst(altitudes))
        chart.addSeries(series);
}

void CInclinationGraphRenderer::fillSeries(QList<SingleSeries> &list, ToleranceClass toleranceClass,
                                           int firstIndex, int lastIndex) const
{
    // The indexes refer to m_points and both ends are included. Points within tolerance A get a
    // thinner line than the others, so deviations stand out.
    SingleSeries series;
    series.firstIndex = firstIndex;
    series.lastIndex = lastIndex;
    series.toleranceClass = toleranceClass;
    switch (toleranceClass) {
    case WithinA:
        series.color = Qt::blue;
        series.penWidthMm = 0.6;
        break;
    case WithinB:
        series.color = Qt::darkGreen;
        series.penWidthMm = 1.25;
        break;
    case WithinC:
        series.color = Qt::magenta;
        series.penWidthMm = 1.25;
        break;
    case OutsideC:
        series.color = Qt::red;
        series.penWidthMm = 1.25;
        break;
    }
    list << series;
}

void CInclinationGraphRenderer::addAltitudeAndInclination91(NCReportChart &chart,
                                                            NCReportOutput *output)
{
    NCReportChartSeries inclination;
    inclination.title = chartText(QStringLiteral("ChartTitleMeasInc"), QStringLiteral("Meas.Inc."))
                        + QStringLiteral("[%]");
    inclination.pen = seriesPen(Qt::darkBlue, 0.25, output);
    inclination.scaledToLeftAxis = false;
    // The bands are tested from narrow to wide and the first match wins. With tolerances 0.04,
    // 0.06 and 0.08 and the pipe at 99.80, an altitude of 99.85 misses A and falls in B. A point
    // lying exactly on a limit belongs to the next wider class.
    auto classOf = [this](const MeasurementPoint &point) {
        const double g = m_pipeSlope * point.x + m_pipeOffset;
        const double h = point.altitude;
        if (g - m_classATolerance < h && h < g + m_classATolerance)
            return WithinA;
        if (g - m_classBTolerance < h && h < g + m_classBTolerance)
            return WithinB;
        if (g - m_classCTolerance < h && h < g + m_classCTolerance)
            return WithinC;
        return OutsideC;
    };
    // The stretches are a member and this runs at each paint, so those of the last paint are
    // dropped first.
    m_stretches.clear();
    // The first stretch is of class A even if the first point is not; it then covers just point 0.
    // The plain altitude title is therefore always in the legend.
    ToleranceClass current = WithinA;
    int start = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const MeasurementPoint &point = m_points.at(i);
        inclination.x << point.x;
        inclination.y << point.averagedY;
        const ToleranceClass pointClass = classOf(point);
        if (pointClass != current) {
            // A stretch ends on the first point of the next one, so the curve has no gap at a
            // change of colour. With points 0 to 3 in A and 4 to 6 in B the stretches are 0 to 4
            // and 4 to 6.
            fillSeries(m_stretches, current, start, i);
            current = pointClass;
            start = i;
        }
    }
    // The loop closes a stretch only at a change, so the last one is closed here. It is a single
    // point if the class changed at the very end.
    fillSeries(m_stretches, current, start, m_points.size() - 1);
    // Each class has its own legend text, so a translation never prints one text twice.
    const QHash<int, QPair<QString, QString>> titles{
            {WithinA, {QStringLiteral("ChartTitleCalcAlt"), QStringLiteral("Calc.Alt")}},
            {WithinB, {QStringLiteral("ChartTitleAltOutA"), QStringLiteral("Out A")}},
            {WithinC, {QStringLiteral("ChartTitleCalcOutB"), QStringLiteral("Out B")}},
            {OutsideC, {QStringLiteral("ChartTitleCalcOutC"), QStringLiteral("Out C")}}};
    QSet<int> onLegend;
    for (const SingleSeries &stretch : qAsConst(m_stretches)) {
        NCReportChartSeries series;
        for (int i = stretch.firstIndex; i <= stretch.lastIndex; ++i) {
            series.x << m_points.at(i).x;
            series.y << m_points.at(i).altitude;
        }
        series.pen = seriesPen(stretch.color, stretch.penWidthMm, output);
        // A class can have many stretches, but only its first one is given a title and a legend
        // entry.
        series.showOnLegend = !onLegend.contains(stretch.toleranceClass);
        if (series.showOnLegend) {
            const auto title = titles.value(stretch.toleranceClass);
            series.title = chartText(title.first, title.second);
            onLegend.insert(stretch.toleranceClass);
        }
        chart.addSeries(series);
    }
    if (m_showInclinationCurve)
        chart.addSeries(inclination);
}

void CInclinationGraphRenderer::drawArrow(QPainter *painter, const QPointF &point,
                                          const QColor &color, bool reversed, bool small) const
{
    double length = small ? 60 : 100;
    double head = small ? 15 : 25;
    const double half = small ? 10 : 15;
    QPointF p = point;
    // A reversed arrow starts at the far end, so its shaft covers the same places and only the
    // head changes sides. From x = 500 the plain arrow has its shaft from 500 to 600 and its tip
    // at 625, the reversed one has its tip at 475.
    if (reversed) {
        p.rx() += length;
        length = -length;
        head = -head;
    }
    QPainterPath path(p);
    path.lineTo(p.x() + length, p.y());
    path.lineTo(p.x() + length, p.y() - half);
    path.lineTo(p.x() + length + head, p.y());
    path.lineTo(p.x() + length, p.y() + half);
    path.lineTo(p.x() + length, p.y());
    // The pen is put back afterwards, so the arrow leaves no trace in later drawing.
    const QPen before = painter->pen();
    painter->setPen(QPen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawPath(path);
    painter->fillPath(path, QBrush(color));
    painter->setPen(before);
}

void CInclinationGraphRenderer::drawInspectionDirection(const NCReportChart &chart,
                                                        QPainter *painter) const
{
    const QRectF r = chart.rect();
    // The arrow starts at the middle of the chart, a little above the plot, and points left for an
    // upstream inspection.
    drawArrow(painter, QPointF(r.x() + 0.5 * r.width(), r.y() + chart.topMargin() - 25), Qt::green,
              isUpstreamInspection(), false);
}

void CInclinationGraphRenderer::drawMeasDir(const NCReportChart &chart, QPainter *painter) const
{
    if (!m_measurement)
        return;
    const QRectF r = chart.rect();
    // This is 50 higher than the arrow of the inspection direction, so the two do not overlap.
    const double y = r.y() + chart.topMargin() - 75;
    const double c = r.x() + 0.5 * r.width();
    const bool upstream = isUpstreamInspection();
    if (!m_measurement->isCombinedMeasurement()) {
        // A backward measurement runs against the inspection. The arrow points left when just one
        // of the two is reversed; an upstream inspection measured backward points right again.
        drawArrow(painter, QPointF(c, y), Qt::cyan, upstream != m_backwardMeasurement, false);
        return;
    }
    const QString method = m_measurement->measurmentMethod();
    if (method == Database::MEAMethod::CombinedBoth) {
        // The two arrows face each other: the tips end at 15 and at 85 right of the middle, which
        // leaves a gap of 70.
        drawArrow(painter, QPointF(c - 110, y), Qt::cyan, false, false);
        drawArrow(painter, QPointF(c + 110, y), Qt::cyan, true, false);
        return;
    }
    // A combined measurement with one direction points right for the backward method upstream and
    // for the forward method downstream; any other method points left.
    const bool left = upstream ? method != Database::MEAMethod::CombinedBackward
                               : method != Database::MEAMethod::CombinedForward;
    drawArrow(painter, QPointF(c, y), Qt::cyan, left, false);
}

void CInclinationGraphRenderer::drawDirectionsLegend(const NCReportChart &chart,
                                                     QPainter *painter) const
{
    const QRectF r = chart.rect();
    const double x0 = r.x() + 0.75 * r.width();
    // The small arrows use the colours of the real ones and always point right, since they only
    // explain the colour.
    drawArrow(painter, QPointF(x0 + 250, r.y() + 25), Qt::green, false, true);
    drawArrow(painter, QPointF(x0 + 250, r.y() + 90), Qt::cyan, false, true);
    QFont font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(40);
    const QFont before = painter->font();
    painter->setFont(font);
    // Measured on the painter's device, so the width matches the text as it is drawn there.
    const QFontMetricsF metrics(font, painter->device());
    const QString inspection =
            chartText(QStringLiteral("ChartTitleCCTVInspDir"), QStringLiteral("CCTV insp. dir."));
    const QString measurement =
            chartText(QStringLiteral("ChartTitleMeasurmentDirection"), QStringLiteral("Meas. dir"));
    // The extra unit of width keeps rounding from cutting off the last letter.
    painter->drawText(QRectF(x0 + 370, r.y() + 5, metrics.horizontalAdvance(inspection) + 1,
                             metrics.height()),
                      inspection);
    painter->drawText(QRectF(x0 + 370, r.y() + 70, metrics.horizontalAdvance(measurement) + 1,
                             metrics.height()),
                      measurement);
    painter->setFont(before);
}

QFont CInclinationGraphRenderer::nodeKeyFont(const NCReportChart &chart)
{
    // Measuring and drawing both take the font from here. With different fonts the names would not
    // fit their rectangles.
    QFont font = chart.titleFont();
    font.setWeight(QFont::Normal);
    return font;
}

// The names of the start and the end node, centred over the ends of the plot above its top.
QVector<QRectF> CInclinationGraphRenderer::nodeKeyRects(const NCReportChart &chart,
                                                        QPaintDevice *device) const
{
    const QFontMetricsF metrics(nodeKeyFont(chart), device);
    const auto pipe = this->pipe();
    const auto from = pipe ? pipe->fromNode() : nullptr;
    const auto to = pipe ? pipe->toNode() : nullptr;
    const QRectF r = chart.rect();
    const double h = metrics.height();
    // The names start one and a half line heights above the plot, which leaves half a line free
    // beneath them.
    const double top = r.y() + chart.topMargin() - 1.5 * h;
    // A missing node counts as an empty name, so its rectangle stays and is just one unit wide.
    const double fromWidth = metrics.horizontalAdvance(from ? from->name() : QString());
    const double toWidth = metrics.horizontalAdvance(to ? to->name() : QString());
    // There are always two rectangles, the from-node first; drawNodeKeys() relies on this order.
    // With the plot starting at 100 and a name 60 wide, the text runs from 70 to 130.
    return {QRectF(r.x() + chart.leftMargin() - 0.5 * fromWidth, top, fromWidth + 1, h),
            QRectF(r.x() + r.width() - (chart.rightMargin() + 0.5 * toWidth), top, toWidth + 1, h)};
}

void CInclinationGraphRenderer::drawNodeKeys(const NCReportChart &chart, QPainter *painter) const
{
    const QFont before = painter->font();
    painter->setFont(nodeKeyFont(chart));
    const auto pipe = this->pipe();
    const auto from = pipe ? pipe->fromNode() : nullptr;
    const auto to = pipe ? pipe->toNode() : nullptr;
    // The same rectangles were given to the legend before painting, so the names land where space
    // was kept for them.
    const QVector<QRectF> rects = nodeKeyRects(chart, painter->device());
    // The to-node's name first: where the two meet, the from-node's stands on top.
    painter->drawText(rects.at(1), to ? to->name() : QString());
    painter->drawText(rects.at(0), from ? from->name() : QString());
    painter->setFont(before);
}

} // namespace Tavrin::Reporting
