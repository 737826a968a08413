#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "RobotLiveDataPoint.h"

#include <vector>

namespace Tavrin::Torvik::RobotData {

// A list of points with the helix twist and the rover's movement derived once
// from the whole list.
struct LIBPIPEGEOMETRY_EXPORT RobotLiveDataSeries
{
    explicit RobotLiveDataSeries(std::vector<RobotLiveDataPoint> points);

    // Clockwise when the last camera angle is above 0; an empty list is Unknown.
    static HelixTwistDirection computeTwistDirection(const std::vector<RobotLiveDataPoint> &points);
    static RoverMovementDirection computeMovementDirection(
            const std::vector<RobotLiveDataPoint> &points);

    std::vector<RobotLiveDataPoint> points;
    HelixTwistDirection twistDirection = HelixTwistDirection::Unknown;
    RoverMovementDirection movementDirection = RoverMovementDirection::unknown;
};

} // namespace Tavrin::Torvik::RobotData
