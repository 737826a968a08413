#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ConvertedDataPoint.h"
#include "GlobalOutsiderOutliers.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"

#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// The laser spot of a robot point on the pipe wall in Cartesian pipe
// coordinates: x the traveled distance, angle 0 on +z turning towards -y. The
// distance is the corrected one for an outlier, the measured one otherwise.
LIBPIPEGEOMETRY_EXPORT ConvertedDataPoint convertRobotDataPointToCartesianCoords(
        const RobotData::RobotLiveDataPoint &point, const OutlierEntry &entry);

// One converted point per robot point, in order; the outlier entries are
// index-aligned with the points (ignored, with code 3 under ThrowOnError,
// when the counts differ).
LIBPIPEGEOMETRY_EXPORT std::vector<ConvertedDataPoint> convertData(
        const std::vector<RobotData::RobotLiveDataPoint> &points,
        const std::vector<OutlierEntry> &entries);

} // namespace Tavrin::Torvik::PipeGeometry
