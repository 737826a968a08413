/*
 * Shifts scan points in y and z onto a mean position taken around them, and marks points that fail
 * to advance along the pipe or turn back in angle. processDataPoints drives the work: it settles
 * the number of turns, sizes a window on the iterator, and then walks the points once, sliding the
 * window and judging each point against an earlier one. The input series is only read, so window
 * means and overlap tests use the original coordinates while results are appended to
 * m_processedData.
 */
#include "GeometryProcessor.h"

#include "AngularNeighborhoodIterator.h"
#include "HelixAngles.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

namespace {

constexpr float defaultNumberOfTurns = 3.0f;
// Slack in radians at both window ends. With 3 turns the half window is about 9.42: the begin
// moves on while its point is more than 9.52 away, and the end stops growing once its last point
// is at least 9.32 away.
constexpr float windowTolerance = 0.1f;

using Position = std::vector<ConvertedDataPoint>::const_iterator;

bool hasPosition(const ConvertedDataPoint &point)
{
    return std::isfinite(point.position.x) && std::isfinite(point.position.y)
           && std::isfinite(point.position.z);
}

// Summed in single precision in list order; an empty range gives NaN. A point
// without a position (NaN or infinite coordinates) is left out: one such point
// would make the centroid, and so every point re-centred on it, NaN.
Vector3 meanPosition(Position begin, Position end)
{
    Vector3 sum;
    std::size_t count = 0;
    for (Position p = begin; p < end; ++p) {
        if (!hasPosition(*p))
            continue;
        ++count;
        sum.x += p->position.x;
        sum.y += p->position.y;
        sum.z += p->position.z;
    }
    // With no usable point the factor is infinite, and 0 times infinity gives the NaN result.
    const float factor = 1.f / static_cast<float>(count);
    return {sum.x * factor, sum.y * factor, sum.z * factor};
}

// Only y and z are shifted; x stays the position along the pipe.
ConvertedDataPoint processedForm(const ConvertedDataPoint &point, const Vector3 &centroid,
                                 PointValidityStatus status)
{
    return {point.position.x, point.position.y - centroid.y, point.position.z - centroid.z,
            point.angle,      point.outlierStatus,           status};
}

// The mean over the window, or the zero vector when its ends crossed.
Vector3 windowCentroid(const AngularNeighborhoodIterator<ConvertedDataPoint> &iterator,
                       std::size_t pointIndex)
{
    if (iterator.m_neighborhoodEnd >= iterator.m_neighborhoodBegin)
        return meanPosition(iterator.m_neighborhoodBegin, iterator.m_neighborhoodEnd);
    // The failure is recorded in the shared registry and the run goes on; a zero centroid leaves y
    // and z of the point as they were.
    ErrorsRegistry::getInstance().centroidFallBack = true;
    SPDLOG_WARN("There was an issue while adjusting neighborhood for point #{}: left index ({}) > "
                "right index ({}).",
                pointIndex, iterator.m_neighborhoodBegin - iterator.m_data.begin(),
                iterator.m_neighborhoodEnd - iterator.m_data.begin());
    const Vector3 zero;
    SPDLOG_WARN("{} Using a fall-back value for centroid: {}", "[FB]", zero);
    return zero;
}

} // namespace

GeometryProcessor::GeometryProcessor(const ConvertedDataSeries &series)
    : m_inputData(series.points),
      m_twistDirection(series.twistDirection),
      m_movementDirection(series.movementDirection)
{
    // The other methods call back() on the points without checking, so an empty series has to stop
    // here.
    if (m_inputData.empty())
        throw TorvikError("Data container is empty.", 5);
}

// Takes the last point's absolute angle as the span of the whole scan, which presumes that angles
// count from about zero. If the last angle is -15.7, the span is about 2.5 turns, so a request for
// 3 logs a warning and returns 2.5.
float GeometryProcessor::determineActualTotalNumberOfTurnsForCentroidCorrection(
        std::optional<float> requestedNumberOfTurns) const
{
    const float span = std::abs(m_inputData.back().angle);
    const float available = span / helixRevolution;
    if (span < helixRevolution) {
        // Stored before the throw, so the span stays on record even when the caller catches the
        // error and carries on.
        ErrorsRegistry::getInstance().centroidDataSpan = span;
        const std::string message = fmt::format(
                "Not enough data to compute a revolution centroid! The data does NOT "
                "contain points describing even a single helix revolution (is: {:.3f}).",
                available);
        SPDLOG_ERROR(message);
        throw TorvikError(message, 8);
    }
    const float turns = requestedNumberOfTurns.value_or(defaultNumberOfTurns);
    if (turns * helixRevolution > span) {
        SPDLOG_WARN("Expected to perform centroid correction using {:.1f} helix revolutions, but "
                    "the data describes only {:.1f} revolutions. The resulting centroid may not be "
                    "accurate.",
                    turns, available);
        return available;
    }
    return turns;
}

// Rounds the span down to whole turns and averages the points before the first one that reaches
// that angle: a last angle of 15.7 gives 2 turns and a limit of about 12.57. Below one turn the
// limit is 0, the first point with an angle ends the range, and the result is NaN.
Vector3 GeometryProcessor::computeWholePipeCentroid() const
{
    const float fullRevolutions = std::floor(std::abs(m_inputData.back().angle) / helixRevolution);
    const float limit = fullRevolutions * helixRevolution;
    Position end = m_inputData.begin();
    // The negated comparison lets a NaN angle pass, so a point without an angle does not end the
    // range early.
    while (end != m_inputData.end() && !(std::abs(end->angle) >= limit))
        ++end;
    return meanPosition(m_inputData.begin(), end);
}

void GeometryProcessor::processDataPoints(DataPointProcessingReferencePoint referencePoint,
                                          std::optional<float> requestedNumberOfTurns)
{
    SPDLOG_INFO("Processing data points...");
    AngularNeighborhoodIterator<ConvertedDataPoint> iterator(m_inputData, m_twistDirection, 0);
    const Position first = m_inputData.begin();
    const Position last = m_inputData.end();
    Vector3 centroid;
    bool correction = false;

    // The window starts on the last point of a leading invalid run; the run's
    // points enter the output once, in the main pass.
    for (Position p = first; p != last && !p->isValid(); ++p)
        iterator.m_neighborhoodBegin = p;

    if (referencePoint == DataPointProcessingReferencePoint::Centroids) {
        SPDLOG_INFO("Centroid of the whole pipe (for full revolutions): {}",
                    computeWholePipeCentroid());
        std::optional<float> turns;
        // Too short a scan is fatal only with ThrowOnError set. Otherwise turns stays empty,
        // correction stays false, and the points are still checked for overlaps but not
        // re-centred.
        try {
            turns = determineActualTotalNumberOfTurnsForCentroidCorrection(requestedNumberOfTurns);
        } catch (const TorvikError &) {
            if (settings.ThrowOnError)
                throw;
            SPDLOG_WARN("{} Skipping centroid correction.", "[FB]");
        }
        if (turns) {
            SPDLOG_INFO("Total number of turns used for centroid correction: {:.1f}", *turns);
            iterator.m_neighborhoodSize = *turns * helixRevolution;
            iterator.determineNeighborhoodEnd();
            // This first mean serves the opening points until the window starts to slide.
            centroid = windowCentroid(iterator, 0);
            correction = true;
        }
    }

    // m_neighborhoodSize is an optional set only on the correction path, so it must not be
    // dereferenced without that check.
    const float halfWindow = correction ? *iterator.m_neighborhoodSize * 0.5f : 0.f;
    const float lastAngle = m_inputData.back().angle;
    const bool forward = m_movementDirection == RoverMovementDirection::forward;
    const bool clockwise = m_twistDirection == HelixTwistDirection::Clockwise;

    m_processedData.reserve(m_processedData.size() + m_inputData.size());
    SPDLOG_TRACE("Processing point #{}...  (reference centroid: {})", iterator.m_next - first,
                 centroid);
    // The starting point has no predecessor to be compared with, so it goes out with its own
    // status ahead of the loop.
    m_processedData.push_back(
            processedForm(*iterator.m_current, centroid, iterator.m_current->status));
    // Until a point is accepted, the reference moves along with each point, so that a bad start
    // does not condemn the rest. Going forward through x = 5, 1, 2, 1.5, 3 with angles in order, 1
    // is marked, 2 is accepted against 1, 1.5 is marked against 2, and 3 is accepted against 2.
    bool accepted = false;
    for (; iterator.m_next < last; ++iterator.m_next) {
        const auto i = static_cast<std::size_t>(iterator.m_next - first);
        const ConvertedDataPoint &next = *iterator.m_next;
        const ConvertedDataPoint &current = *iterator.m_current;
        const float a = next.angle;
        // Near both ends of the scan the centroid is held.
        if (correction && halfWindow < std::abs(a) && halfWindow < std::abs(lastAngle - a)) {
            // These are references into the iterator, so both ends keep their place from point to
            // point and only move forward. The mean is still summed afresh for each new window.
            Position &begin = iterator.m_neighborhoodBegin;
            Position &end = iterator.m_neighborhoodEnd;
            // A point without an angle is no window end: stopping on it would hold
            // the window there for the rest of the scan.
            while (begin < last
                   && (std::isnan(begin->angle)
                       || std::abs(a - begin->angle) - windowTolerance > halfWindow))
                ++begin;
            // The end is exclusive, so the test looks at the point before it; end > first guards
            // that access.
            while (end < last && end > first
                   && (std::isnan((end - 1)->angle)
                       || std::abs((end - 1)->angle - a) + windowTolerance < halfWindow))
                ++end;
            centroid = windowCentroid(iterator, i);
        }
        SPDLOG_TRACE("Processing point #{}  (reference centroid: {})", i, centroid);

        // An overlap found below replaces the status the point came with, even an invalid one.
        PointValidityStatus status = next.status;
        bool overlapping = true;
        const float x = next.position.x;
        const float x0 = current.position.x;
        // Standing still counts as overlap, since equal x matches in both directions. This test
        // comes first, so a point that fails in both x and angle is marked linear.
        if (forward ? x <= x0 : x >= x0) {
            status = PointValidityStatus::LinearOverlap;
            SPDLOG_WARN("Data point #{} is linearly overlapping.", i);
        } else if (clockwise ? a < current.angle : a > current.angle) {
            // Clockwise data must not fall in angle and other data must not rise; equal angles
            // pass.
            status = PointValidityStatus::AngularOverlap;
            SPDLOG_WARN("Data point #{} is angularly overlapping.", i);
        } else {
            overlapping = false;
        }
        // Overlapping points are marked but kept in the output.
        m_processedData.push_back(processedForm(next, centroid, status));

        // Once a point was accepted, later ones are compared with the last accepted one.
        if (!overlapping || !accepted)
            iterator.m_current = iterator.m_next;
        if (!overlapping)
            accepted = true;
    }
    SPDLOG_INFO("Processed data points.");
}

} // namespace Tavrin::Torvik::PipeGeometry
