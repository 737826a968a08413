#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/core/Enums.h"

#include <functional>
#include <optional>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// The outlier verdict of one robot data point, kept index-aligned with them.
struct OutlierEntry
{
    OutlierStatuses status = OutlierStatuses::Unknown;
    std::optional<float> correctedDistance;
};

// An outsider lies more than this fraction beyond its estimated distance.
inline constexpr float globalOutsiderRelativeThreshold = 0.05f;

// Marks outsiders beyond the estimate as OuterGlobal and trims None entries
// beyond the trimming distance; outlierEntries must be as long as points.
LIBPIPEGEOMETRY_EXPORT void detectGlobalOutsiderOutliers(
        const std::vector<RobotData::RobotLiveDataPoint> &points,
        std::vector<OutlierEntry> &outlierEntries,
        const std::function<float(float)> &distanceEstimateAt, bool globalDetectionEnabled,
        float trimmingDistance);

// The element at floor(n * percent / 100) of the ascending distances; 0 for
// no points.
LIBPIPEGEOMETRY_EXPORT float computeDistancePercentile(
        const std::vector<RobotData::RobotLiveDataPoint> &points, double percent);

LIBPIPEGEOMETRY_EXPORT float computeTrimmingDistance(float distance);

} // namespace Tavrin::Torvik::PipeGeometry
