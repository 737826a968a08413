/*
 * Marks points that stick out from both recorded neighbours, and finds replacement distances for
 * points already marked as global outliers. detectLocalOutliers runs first and settles the
 * statuses; correctDistances runs only under the Correct strategy and acts on them. Both write to
 * m_outlierEntries by point index and leave the points untouched, so points and entries must match
 * one to one.
 */
#include "HelixGeometryPreprocessor.h"

#include "AngularApproximator.h"
#include "ValueEstimators.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <list>

// Local spikes judged against the two neighbours in recording order, and the
// corrected distances of the global outliers fitted from the points around
// them in camera angle.
namespace Tavrin::Torvik::PipeGeometry {

void HelixGeometryPreprocessor::detectLocalOutliers(
        NeighborhoodIterator &iterator, const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    // Capped at the number of points, so that the subtraction can't step before the beginning.
    const auto margin =
            static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(iterator.m_margin, points.size()));
    const auto stop = points.end() - margin;
    const bool correct = settings.OutsiderDataPointsHandlingStrategyForVideo
                         == OutliersHandlingStrategy::Correct;
    // The step leaves m_current one point behind m_next, also after a continue. The body reads
    // points i - 1 and i + 1, so m_next must start past the first point and the margin be at least
    // 1.
    for (; iterator.m_next < stop; iterator.m_current = iterator.m_next++) {
        const auto i = static_cast<std::size_t>(iterator.m_next - points.begin());
        SPDLOG_TRACE("Processing point #{}...", i);
        OutlierEntry &entry = m_outlierEntries[i];
        // With detection off, trimming still counts, while other marks are cleared.
        if (!settings.DetectOutliers) {
            if (entry.status != OutlierStatuses::OuterTrim)
                entry.status = OutlierStatuses::None;
            continue;
        }
        const float before = points[i - 1].distanceToWall;
        const float actual = points[i].distanceToWall;
        const float after = points[i + 1].distanceToWall;
        // For 1.0, 1.3 and 1.1 the estimate is 1.05: the point lies about 0.24 above it, the
        // neighbours 0.05 either side. The neighbour tests thus require the two to agree, and a
        // point nearer than its neighbours is never marked.
        const float estimate = (before + after) * 0.5f;
        const bool outlier = (before - estimate) / estimate < globalOutsiderRelativeThreshold
                             && (actual - estimate) / estimate > globalOutsiderRelativeThreshold
                             && (after - estimate) / estimate < globalOutsiderRelativeThreshold;
        if (outlier) {
            SPDLOG_DEBUG("Local outlier detected (OUTSIDER): point # {}  (act={:.2f}, est={:.2f})",
                         i, actual, estimate);
            // Replaces an earlier global mark too, so correctDistances won't refit this point and
            // keeps the mean.
            entry.status = OutlierStatuses::OuterLocal;
            if (correct)
                entry.correctedDistance = estimate;
        } else if (entry.status == OutlierStatuses::Unknown) {
            entry.status = OutlierStatuses::None;
        }
    }
}

void HelixGeometryPreprocessor::correctDistances(
        const std::vector<RobotData::RobotLiveDataPoint> &points)
{
    // The two callbacks append and drop distances as the approximator asks, keeping this list in
    // step with its range. They hold it by reference, so it is declared first and outlives the
    // approximator.
    std::list<float> values;
    AngularApproximator approximator(
            points, m_outlierEntries, 9, 3,
            [&](std::size_t position) { values.push_back(points[position].distanceToWall); },
            [&] { values.pop_front(); }, 0.7853982f);
    // With too few nodes for a fit, the median of that degree over the whole scan stands in.
    const NodeValueEstimator notEnoughNodes = [this](const std::list<float> &,
                                                     const std::list<float> &, float angle) {
        return std::optional<float>(getMedianDistanceAtAngle(angle));
    };
    const NodeValueEstimator outOfRange = ImmediateNeighborEstimator<float>{m_rotationSign};
    const NodeValueEstimator onError = ImmediateNeighborsMeanEstimator<float>{m_rotationSign};
    std::optional<float> lastKnownDistance;
    for (std::size_t i = 0; i < points.size(); ++i) {
        OutlierEntry &entry = m_outlierEntries[i];
        const RobotData::RobotLiveDataPoint &point = points[i];
        if (entry.status == OutlierStatuses::None) {
            lastKnownDistance = point.distanceToWall;
            continue;
        }
        SPDLOG_TRACE("Processing point #{}...", i);
        const float angle = point.cameraCurrentAngle;
        // Called before the status filter, so the range also follows trimmed and local outliers.
        const bool moved = approximator.updateRange(angle, angle);
        if (!moved)
            SPDLOG_INFO("Could not update approximator's range for point #{}.", i);
        // Trimmed and local outliers keep the distances their passes gave them.
        if (entry.status != OutlierStatuses::OuterGlobal)
            continue;
        // Used when the range could not be moved: after a good point at 1.02, the outlier gets
        // 1.02. It is empty if no distance has been accepted yet.
        std::optional<float> estimate = lastKnownDistance;
        if (moved)
            estimate = approximator.tryFitValue(values, std::to_string(i), notEnoughNodes,
                                                outOfRange, onError, angle);
        // An absent or practically zero estimate is not stored; unless the error throws, the
        // measured distance takes its place.
        if (!estimate || std::abs(*estimate) < 1e-6f) {
            const std::string message =
                    estimate ? "Corrected to-wall distance is 0.0 for outlier - point #"
                                       + std::to_string(i) + "."
                             : "No corrected to-wall distance for outlier - point #"
                                       + std::to_string(i) + ".";
            throwIfThrowOnError(message, 2);
            SPDLOG_WARN("{} Using the original distance.", message);
            estimate = point.distanceToWall;
        }
        entry.correctedDistance = estimate;
        // A corrected distance counts as known, so it can carry over to the next outlier in a row.
        lastKnownDistance = estimate;
    }
}

} // namespace Tavrin::Torvik::PipeGeometry
