#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ToFTriangulation.h"
#include "libpipegeometry/GeometryProcessing/GlobalOutsiderOutliers.h"
#include "libpipegeometry/RobotData/ToFIndexFileIndexEntry.h"

#include <optional>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

struct HandledTofData
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    // Present only when no point was removed.
    std::optional<std::vector<OutlierEntry>> outlierEntries;
    SensorIds sensorIds;
};

// Pairs every point with its sensor id and applies the time-of-flight outsider
// strategy (Keep, Correct or Remove).
LIBPIPEGEOMETRY_EXPORT HandledTofData
handleGlobalOutliersIfApplicable(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                 const std::vector<RobotData::ToFIndexFileIndexEntry> &tofEntries);

} // namespace Tavrin::Torvik::PipeGeometry
