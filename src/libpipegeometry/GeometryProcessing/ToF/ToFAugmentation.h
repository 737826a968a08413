#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ToFTriangulation.h"

#include <optional>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

struct AugmentedTofData
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    SensorIds sensorIds;
};

// Distance from the point to (x, θ) on the cylinder, the arc measured at the
// point's own radius and across the seam where that is shorter.
LIBPIPEGEOMETRY_EXPORT float cylindricalDistance(const RobotData::RobotLiveDataPoint &point,
                                                 float x, float theta);

// The first point strictly within limit of (x, θ).
LIBPIPEGEOMETRY_EXPORT std::optional<RobotData::RobotLiveDataPoint> findPointWithin(
        const std::vector<RobotData::RobotLiveDataPoint> &points, float x, float theta,
        float limit);
LIBPIPEGEOMETRY_EXPORT bool anyPointWithin(const std::vector<RobotData::RobotLiveDataPoint> &points,
                                           float x, float theta, float limit);

// Never below floor.
LIBPIPEGEOMETRY_EXPORT float estimateAugmentedRadius(
        const std::vector<RobotData::RobotLiveDataPoint> &points, float x, float theta,
        float floor);

// The pan angle halfway between two points, taken the short way round.
LIBPIPEGEOMETRY_EXPORT float midpointPanAngle(float first, float second);

// One pass: a new point at the midpoint of every draft edge that has no point
// near it. The draft is the RepeatOnly triangulation of exactly these points.
LIBPIPEGEOMETRY_EXPORT AugmentedTofData
augmentData(const std::vector<RobotData::RobotLiveDataPoint> &points, const SensorIds &sensorIds,
            const TofTriangulationResult &draft);

} // namespace Tavrin::Torvik::PipeGeometry
