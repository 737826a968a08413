#include "RobotLiveDataSeries.h"

namespace Tavrin::Torvik::RobotData {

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
    return points.back().cameraCurrentAngle > 0.f ? HelixTwistDirection::Clockwise
                                                  : HelixTwistDirection::CounterClockwise;
}

RoverMovementDirection RobotLiveDataSeries::computeMovementDirection(
        const std::vector<RobotLiveDataPoint> &points)
{
    std::size_t rises = 0;
    std::size_t falls = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1].traveledDistance < points[i].traveledDistance)
            ++rises;
        else if (points[i - 1].traveledDistance > points[i].traveledDistance)
            ++falls;
    }
    if (rises > falls)
        return RoverMovementDirection::forward;
    if (falls > rises)
        return RoverMovementDirection::backward;
    return RoverMovementDirection::unknown;
}

} // namespace Tavrin::Torvik::RobotData
