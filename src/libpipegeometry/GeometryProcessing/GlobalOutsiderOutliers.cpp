/*
 * Gives each point an outlier verdict from its wall distance, first against a local estimate and
 * then against a fixed trimming distance. The two helpers below supply numbers from which such a
 * limit can be built: a percentile of the distances and a threefold multiple of a distance.
 */
#include "GlobalOutsiderOutliers.h"

#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace Tavrin::Torvik::PipeGeometry {

static void trimOutsiderOutlier(std::size_t index, float distance, OutlierEntry &entry,
                                float trimmingDistance)
{
    SPDLOG_WARN("Point # {} has distance exceeding trimming distance: {}! Correcting, to ensure "
                "user-friendly visualization.",
                index, distance);
    entry.status = OutlierStatuses::OuterTrim;
    entry.correctedDistance = trimmingDistance;
}

void detectGlobalOutsiderOutliers(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                  std::vector<OutlierEntry> &outlierEntries,
                                  const std::function<float(float)> &distanceEstimateAt,
                                  bool globalDetectionEnabled, float trimmingDistance)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SPDLOG_TRACE("Processing point #{}...", i);
        const RobotData::RobotLiveDataPoint &point = points[i];
        // The checked access throws when the entries are shorter than the points.
        OutlierEntry &entry = outlierEntries.at(i);
        const float act = point.distanceToWall;
        if (settings.DetectOutliers) {
            const float est = distanceEstimateAt(point.cameraCurrentAngle);
            // Relative and one-sided: with an estimate of 0.50, a distance of 0.53 gives 0.06 and
            // is marked, 0.52 gives 0.04 and is not, and shorter distances give negative values. A
            // NaN estimate fails the comparison and falls through to trimming.
            if (globalDetectionEnabled && (act - est) / est > globalOutsiderRelativeThreshold) {
                SPDLOG_DEBUG("Global outlier detected (OUTSIDER): point #{} (l={:.5f}) - "
                             "act={:.2f}, est={:.2f}",
                             i, point.traveledDistance, act, est);
                entry.status = OutlierStatuses::OuterGlobal;
                ++count;
                // Skips trimming, so a global outsider gets no corrected distance here.
                continue;
            }
            // An entry that already carries another verdict is not overwritten by a trim.
            if (act > trimmingDistance && entry.status == OutlierStatuses::None)
                trimOutsiderOutlier(i, act, entry, trimmingDistance);
        } else {
            // With detection off, earlier verdicts are dropped and trimming alone decides.
            entry.status = OutlierStatuses::None;
            if (act > trimmingDistance)
                trimOutsiderOutlier(i, act, entry, trimmingDistance);
        }
    }
    SPDLOG_INFO(" Number of detected global OUTSIDER outliers: {}", count);
}

float computeDistancePercentile(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                double percent)
{
    if (points.empty())
        return 0.f;
    std::vector<float> distances;
    distances.reserve(points.size());
    for (const RobotData::RobotLiveDataPoint &point : points)
        distances.push_back(point.distanceToWall);
    // For 200 points and 95 percent the index is 190. At 100 percent it would be 200, one past the
    // end, so it is capped at 199.
    const auto k = std::min(static_cast<std::size_t>(double(points.size()) * percent / 100.0),
                            points.size() - 1);
    // Puts just the k-th smallest value in its place, which is cheaper than a full sort; it
    // reorders the local copy, not the points.
    std::nth_element(distances.begin(), distances.begin() + std::ptrdiff_t(k), distances.end());
    return distances[k];
}

float computeTrimmingDistance(float distance)
{
    return 3.f * distance;
}

} // namespace Tavrin::Torvik::PipeGeometry
