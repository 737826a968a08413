/*
 * Builds, compares and prints one rover sample. The equality operators of the class go through the
 * tolerant comparison here, so a change to its rules also changes what == and != mean.
 */
#include "RobotLiveDataPoint.h"

#include <cmath>
#include <sstream>

namespace Tavrin::Torvik::RobotData {

RobotLiveDataPoint::RobotLiveDataPoint(std::array<float, 3> gyroscope, float distanceToWall,
                                       float cameraCurrentAngle, float traveledDistance,
                                       std::optional<std::uint32_t> frameNumber,
                                       PointValidityStatus status)
    : PointValidityMixin(status),
      gyroscope(gyroscope),
      distanceToWall(distanceToWall),
      cameraCurrentAngle(cameraCurrentAngle),
      traveledDistance(traveledDistance),
      frameNumber(frameNumber)
{ }

bool RobotLiveDataPoint::isApproximatelyEqual(const RobotLiveDataPoint &other,
                                              float distanceTolerance, float angleTolerance) const
{
    for (std::size_t i = 0; i < gyroscope.size(); ++i) {
        // The negated test turns NaN away; a plain `> angleTolerance` would let it pass as equal.
        if (!(std::abs(gyroscope[i] - other.gyroscope[i]) <= angleTolerance))
            return false;
    }
    // Frame number and status must match exactly: two points without a frame number agree, one
    // with and one without do not.
    return std::abs(distanceToWall - other.distanceToWall) < distanceTolerance
           && std::abs(cameraCurrentAngle - other.cameraCurrentAngle) < angleTolerance
           && std::abs(traveledDistance - other.traveledDistance) < distanceTolerance
           && frameNumber == other.frameNumber && status == other.status;
}

std::ostream &operator<<(std::ostream &stream, const RobotLiveDataPoint &point)
{
    // Formatted in a stream of its own, so a precision set on the caller's stream does not reach
    // the gyroscope values.
    std::ostringstream gyroscope;
    gyroscope << '[' << point.gyroscope[0] << ", " << point.gyroscope[1] << ", "
              << point.gyroscope[2] << ']';
    stream << "<distance to wall: " << static_cast<double>(point.distanceToWall)
           << ",  camera current angle: " << static_cast<double>(point.cameraCurrentAngle)
           << ",  traveled distance: " << static_cast<double>(point.traveledDistance)
           << ",  gyroscope: " << gyroscope.str() << ", valid: " << point.isValid()
           << ",  frame #: ";
    // A missing frame number is printed as ?, which keeps it apart from frame 0.
    if (point.frameNumber)
        stream << *point.frameNumber;
    else
        stream << '?';
    return stream << '>';
}

} // namespace Tavrin::Torvik::RobotData
