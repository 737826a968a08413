/*
 * Turns inclinations in percent into altitudes by integrating them along the pipe, writing the
 * results into the caller's list. processGraphData drives the work: it sorts and smooths the
 * points, integrates them from level zero or, after setToUsePipeAltitude, from the straight line
 * between the two pipe end altitudes, and then shifts or turns the curve to match. The steps share
 * the pipe end altitudes and the direction flag. Their order matters: the integration reads
 * averagedY, which the sorting step fills, and the last step needs the integrated altitudes.
 */
#include "libreporting/graphs/inclinationgraphhelper.h"

#include "liblogging/clogger.h"

#include <QMatrix>
#include <QVector2D>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Tavrin::Reporting {

namespace {

// Lengths up to this size count as zero and are not used as divisors.
constexpr double ProfileTiny = 1e-12;

} // namespace

InclinationGraphHelper::InclinationGraphHelper(QList<MeasurementPoint> &points,
                                               bool upstreamInspection, double pipeLength)
    : m_points(points), m_upstreamInspection(upstreamInspection), m_pipeLength(pipeLength)
{
    // The direction is read from the list as handed in, before any sorting. An empty list, a
    // single point or equal end positions count as forward.
    m_backwardMeasurement = !m_points.isEmpty() && m_points.first().x > m_points.last().x;
}

void InclinationGraphHelper::setToUsePipeAltitude(double fromNodeAltitude, double toNodeAltitude)
{
    m_usePipeAltitude = true;
    // Start is the altitude at position 0, end the one at the pipe length. From 10 and to 8 become
    // start 8 and end 10 for an upstream inspection.
    if (m_upstreamInspection) {
        m_startPipeAltitude = toNodeAltitude;
        m_endPipeAltitude = fromNodeAltitude;
    } else {
        m_startPipeAltitude = fromNodeAltitude;
        m_endPipeAltitude = toNodeAltitude;
    }
}

void InclinationGraphHelper::processGraphData()
{
    if (m_points.isEmpty())
        return;
    // Sorting comes before the length check, so averagedY and the mean are filled for a flat
    // profile too.
    sortAndFilterMeasurementsPoints();
    if (qAbs(m_pipeLength) <= ProfileTiny) {
        flatten("the pipe has no length");
        return;
    }
    if (m_usePipeAltitude)
        calculateAltitudeUsingPipeData();
    else
        calculateAltitudeFromZeroLevel();
}

void InclinationGraphHelper::flatten(const char *reason)
{
    Logging::CLogger::logMessage(
            Logging::CLogger::Warning, QStringLiteral("InclinationGraph"),
            QStringLiteral("Flat inclination profile: %1").arg(QLatin1String(reason)));
    for (MeasurementPoint &point : m_points)
        point.altitude = 0.0;
    m_startPipeAltitude = 0.0;
    m_endPipeAltitude = 0.0;
    m_inclinationStartAltitude = 0.0;
    m_inclinationEndAltitude = 0.0;
    m_measuredDistance = 0.0;
    // The distance does not depend on the pipe length, so it is still summed: positions 0, 3 and 5
    // give 5.
    for (int i = 1; i < m_points.size(); ++i)
        m_measuredDistance += qAbs(m_points.at(i).x - m_points.at(i - 1).x);
}

double InclinationGraphHelper::getPipeBottomAltitude(double position) const
{
    // Both branches describe the same straight line, anchored at opposite ends. Start 10, end 8,
    // length 40 and position 10 give 10 + 10 * (-2 / 40) = 9.5, or backward 8 + 30 * (2 / 40) =
    // 9.5. The length must not be zero; processGraphData checks that before it calls anything that
    // leads here.
    if (!m_backwardMeasurement)
        return m_startPipeAltitude
               + position * ((m_endPipeAltitude - m_startPipeAltitude) / m_pipeLength);
    return m_endPipeAltitude
           + (m_pipeLength - position) * ((m_startPipeAltitude - m_endPipeAltitude) / m_pipeLength);
}

double InclinationGraphHelper::averageFor(int index, int width) const
{
    const int n = m_points.size();
    const int half = width / 2;
    int lo = index - half;
    int hi = index + half;
    int count = width;
    // At the ends of the list the window shrinks and the divisor with it: index 0 with width 3
    // gives lo -1 and count 2, the mean of the first two points.
    if (lo < 0) {
        count += lo;
        lo = 0;
    }
    if (hi >= n) {
        count -= hi - (n - 1);
        hi = n - 1;
    }
    double sum = 0.0;
    for (int i = lo; i <= hi; ++i)
        sum += m_points.at(i).y;
    return count > 0 ? sum / count : 0.0;
}

void InclinationGraphHelper::sortAndFilterMeasurementsPoints()
{
    // Sort orders decide where both points have one; position (then inclination) decides
    // otherwise. That relation need not be transitive with mixed input, so the points are
    // ordered by a strict weak key: points with a sort order first by it, the rest by position.
    const bool upstream = m_upstreamInspection;
    auto byPosition = [upstream](const MeasurementPoint &a, const MeasurementPoint &b) {
        if (!upstream) {
            if (a.x < b.x)
                return true;
            return qAbs(a.x - b.x) * 1e12 <= qMin(qAbs(a.x), qAbs(b.x)) && a.y < b.y;
        }
        if (a.x > b.x)
            return true;
        return qFuzzyCompare(1.0 + a.x, 1.0 + b.x) && a.y > b.y;
    };
    // One point without a sort order is enough to send the whole list to position order.
    bool allOrdered = true;
    for (const MeasurementPoint &point : qAsConst(m_points))
        allOrdered = allOrdered && point.sortOrder != 0.0;
    if (allOrdered) {
        std::stable_sort(m_points.begin(), m_points.end(),
                         [](const MeasurementPoint &a, const MeasurementPoint &b) {
                             return a.sortOrder < b.sortOrder;
                         });
    } else {
        std::stable_sort(m_points.begin(), m_points.end(), byPosition);
    }
    QList<double> averaged;
    for (int i = 0; i < m_points.size(); ++i)
        averaged << averageFor(i, 3);
    double sum = 0.0;
    for (int i = 0; i < m_points.size(); ++i) {
        // y keeps the raw reading, which adjustPipeEndAltitudeIfNeeded extrapolates with.
        m_points[i].averagedY = averaged.at(i);
        sum += averaged.at(i);
    }
    m_avg = m_points.isEmpty() ? 0.0 : sum / m_points.size();
}

void InclinationGraphHelper::calculateAltitudes(double startAltitude)
{
    // dx is taken as positive in both directions, so a backward run has to turn the sign of the
    // rise. With pointState 2, a previous averagedY of 2 over dx 5 gives 0.1 forward and -0.1
    // backward.
    const double g = m_backwardMeasurement ? -1.0 : 1.0;
    m_points[0].altitude = startAltitude;
    double sum = 0.0;
    for (int i = 1; i < m_points.size(); ++i) {
        const MeasurementPoint &previous = m_points.at(i - 1);
        MeasurementPoint &point = m_points[i];
        const double dx = qAbs(point.x - previous.x);
        double dh = 0.0;
        if (point.pointState == 2)
            dh = previous.averagedY * 0.01 * g * dx;
        else
            dh = (g * previous.averagedY * 0.01) * dx + g * point.averagedY * dx * dx * 0.01 * 0.5;
        point.altitude = previous.altitude + dh;
        sum += dx;
    }
    m_measuredDistance = sum;
    m_inclinationEndAltitude = m_points.last().altitude;
}

void InclinationGraphHelper::calculateAltitudeFromZeroLevel()
{
    if (m_backwardMeasurement)
        m_endPipeAltitude = 0.0;
    else
        m_startPipeAltitude = 0.0;
    adjustPipeStartAltitudeIfNeeded();
    calculateAltitudes(0.0);
    // Reads the last point's integrated altitude, so it must follow calculateAltitudes; the shift
    // after it needs both pipe end altitudes.
    adjustPipeEndAltitudeIfNeeded();
    translateIncinationIfAltitudesChanged();
}

void InclinationGraphHelper::adjustPipeStartAltitudeIfNeeded()
{
    const MeasurementPoint &first = m_points.first();
    // The stretch between the pipe end and the first point has no readings and is bridged with the
    // mean inclination. With a mean of 1.5, first.x 2 puts the start at -0.03; backward, length 50
    // and first.x 48 put the end at 0.03.
    const double d = m_backwardMeasurement ? m_pipeLength - first.x : first.x;
    if (d == 0.0)
        return;
    if (!m_backwardMeasurement)
        m_startPipeAltitude = -(m_avg * 0.01 * first.x);
    else
        m_endPipeAltitude = (m_pipeLength - first.x) * (m_avg * 0.01);
}

void InclinationGraphHelper::adjustPipeEndAltitudeIfNeeded()
{
    const MeasurementPoint &last = m_points.last();
    if (!m_backwardMeasurement) {
        // The last raw inclination is carried on to the pipe end: 2 left at 1 percent adds 0.02.
        const double d = m_pipeLength - last.x;
        m_endPipeAltitude = d == 0.0 ? last.altitude : last.altitude + last.y * 0.01 * d;
    } else {
        m_startPipeAltitude =
                last.x == 0.0 ? last.altitude : last.altitude - last.y * 0.01 * last.x;
    }
}

void InclinationGraphHelper::translateIncinationIfAltitudesChanged()
{
    const double offset = getPipeBottomAltitude(m_points.first().x);
    if (offset == 0.0)
        return;
    for (MeasurementPoint &point : m_points)
        point.altitude += offset;
    m_inclinationStartAltitude = m_points.first().altitude;
    m_inclinationEndAltitude = m_points.last().altitude;
}

void InclinationGraphHelper::calculateAltitudeUsingPipeData()
{
    m_inclinationStartAltitude = getPipeBottomAltitude(m_points.first().x);
    calculateAltitudes(m_inclinationStartAltitude);
    fitToManholeAltitudes();
}

// Brings the last point onto the line between the pipe ends while the first stays put: the curve
// is rotated about the first point, then the other points are slid back to their own positions.
void InclinationGraphHelper::fitToManholeAltitudes()
{
    const MeasurementPoint &first = m_points.first();
    const MeasurementPoint &last = m_points.last();
    // Mirrored for a backward run, so that x grows in the measured direction, as span does.
    auto pipeX = [this](const MeasurementPoint &point) {
        return m_backwardMeasurement ? m_pipeLength - point.x : point.x;
    };
    const double span = m_backwardMeasurement ? first.x - last.x : last.x - first.x;
    if (qAbs(span) <= ProfileTiny) {
        // One position only: nothing to turn the curve by (a single point lands here too).
        if (m_points.size() > 1)
            Logging::CLogger::logMessage(
                    Logging::CLogger::Warning, QStringLiteral("InclinationGraph"),
                    QStringLiteral("Inclination not fitted: first and last point at one position"));
        return;
    }
    const double target = getPipeBottomAltitude(last.x) - first.altitude;
    const double slope = target / span;
    QVector2D curve{float(span), float(last.altitude - first.altitude)};
    QVector2D wanted{float(span), float(target)};
    curve.normalize();
    wanted.normalize();
    // Rounding can push the product of two unit vectors just past 1, where acos yields NaN.
    const float dot = qBound(-1.0f, QVector2D::dotProduct(curve, wanted), 1.0f);
    double angle = double(std::acos(dot)) * 57.2957795;
    // acos gives the size of the turn but not its direction; the cross product tells whether the
    // wanted line lies above the curve.
    if (!(curve.x() * wanted.y() > wanted.x() * curve.y()))
        angle = -angle;
    const double firstX = pipeX(first);
    const double firstAltitude = first.altitude;
    QMatrix matrix;
    // QMatrix applies the last call first: a point moves to the origin, turns, and moves back.
    matrix.translate(firstX, firstAltitude);
    matrix.rotate(angle);
    matrix.translate(-firstX, -firstAltitude);
    for (int i = 1; i < m_points.size(); ++i) {
        MeasurementPoint &point = m_points[i];
        const double x = pipeX(point);
        double mx = 0.0;
        double my = 0.0;
        matrix.map(x, point.altitude, &mx, &my);
        // Rotation changes x as well, so the point follows the target slope back to its x. With
        // span 10, rise 1 and target 0, the last point turns to x 10.05 at the first point's
        // altitude and stays at that altitude.
        point.altitude = my + slope * (x - mx);
    }
    m_inclinationEndAltitude = m_points.last().altitude;
}

} // namespace Tavrin::Reporting
