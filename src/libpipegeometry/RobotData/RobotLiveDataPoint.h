#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>

namespace Tavrin::Torvik::RobotData {

// One rover and camera position with the measured distance to the pipe wall.
class LIBPIPEGEOMETRY_EXPORT RobotLiveDataPoint : public PointValidityMixin
{
public:
    // Marks a point without a measured distance.
    static constexpr float noDistanceToWall = -999.0f;

    RobotLiveDataPoint() = default;
    RobotLiveDataPoint(std::array<float, 3> gyroscope, float distanceToWall,
                       float cameraCurrentAngle, float traveledDistance,
                       std::optional<std::uint32_t> frameNumber,
                       PointValidityStatus status = PointValidityStatus::Valid);

    // Gyroscope within the angle tolerance inclusive, the other floats strictly
    // within theirs; a NaN anywhere makes the points unequal.
    bool isApproximatelyEqual(const RobotLiveDataPoint &other, float distanceTolerance,
                              float angleTolerance) const;
    bool operator==(const RobotLiveDataPoint &other) const
    {
        return isApproximatelyEqual(other, 1e-6f, 1e-6f);
    }
    bool operator!=(const RobotLiveDataPoint &other) const { return !(*this == other); }

    // Roll, pitch, yaw.
    std::array<float, 3> gyroscope{0.f, 0.f, 0.f};
    float distanceToWall = noDistanceToWall;
    float cameraCurrentAngle = 0.f;
    float traveledDistance = 0.f;
    std::optional<std::uint32_t> frameNumber;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const RobotLiveDataPoint &point);

} // namespace Tavrin::Torvik::RobotData
