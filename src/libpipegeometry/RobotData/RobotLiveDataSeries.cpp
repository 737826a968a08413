/*
 * Derives the twist and the travel direction from a list of points at construction; later changes
 * to the list do not update them.
 */
#include "RobotLiveDataSeries.h"

#include "MovementDirection.h"

namespace Tavrin::Torvik::RobotData {

// Both directions read this->points because the parameter has been moved from; the member must
// stay declared first so that it is initialised first.
RobotLiveDataSeries::RobotLiveDataSeries(std::vector<RobotLiveDataPoint> points)
    : points(std::move(points)),
      twistDirection(computeTwistDirection(this->points)),
      movementDirection(computeMovementDirection(this->points))
{ }

HelixTwistDirection RobotLiveDataSeries::computeTwistDirection(
        const std::vector<RobotLiveDataPoint> &points)
{
    if (points.empty())
        return HelixTwistDirection::Unknown;
    // Exactly 0 counts as counter-clockwise.
    return points.back().cameraCurrentAngle > 0.f ? HelixTwistDirection::Clockwise
                                                  : HelixTwistDirection::CounterClockwise;
}

RoverMovementDirection RobotLiveDataSeries::computeMovementDirection(
        const std::vector<RobotLiveDataPoint> &points)
{
    return majorityMovementDirection(
            points, [](const RobotLiveDataPoint &point) { return point.traveledDistance; });
}

} // namespace Tavrin::Torvik::RobotData
