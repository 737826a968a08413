#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"
#include "libpipegeometry/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// One helix sample in Cartesian pipe coordinates: x along the pipe axis.
class LIBPIPEGEOMETRY_EXPORT ConvertedDataPoint : public PointValidityMixin
{
public:
    ConvertedDataPoint() = default;
    ConvertedDataPoint(const Vector3 &position, float angle, PointValidityStatus status,
                       OutlierStatuses outlierStatus = OutlierStatuses::Unknown,
                       std::optional<std::uint32_t> frameId = std::nullopt)
        : PointValidityMixin(status),
          position(position),
          angle(angle),
          outlierStatus(outlierStatus),
          frameId(frameId)
    { }

    // A processed point: no frame.
    ConvertedDataPoint(float x, float y, float z, float angle, OutlierStatuses outlierStatus,
                       PointValidityStatus status)
        : ConvertedDataPoint(Vector3{x, y, z}, angle, status, outlierStatus)
    { }

    // Coordinates within the position tolerance inclusive (or NaN on both
    // sides), the angle strictly within its tolerance, the rest equal.
    bool isApproximatelyEqual(const ConvertedDataPoint &other, float positionTolerance,
                              float angleTolerance) const;
    bool operator==(const ConvertedDataPoint &other) const
    {
        return isApproximatelyEqual(other, 1e-6f, 1e-6f);
    }
    bool operator!=(const ConvertedDataPoint &other) const { return !(*this == other); }

    Vector3 position;
    float angle = 0.f;
    OutlierStatuses outlierStatus = OutlierStatuses::Unknown;
    std::optional<std::uint32_t> frameId;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const ConvertedDataPoint &point);

// The helix points in helix order with the senses of turn and travel.
struct LIBPIPEGEOMETRY_EXPORT ConvertedDataSeries
{
    std::vector<ConvertedDataPoint> points;
    HelixTwistDirection twistDirection = HelixTwistDirection::Unknown;
    RoverMovementDirection movementDirection = RoverMovementDirection::unknown;

    bool operator==(const ConvertedDataSeries &other) const
    {
        return points == other.points && twistDirection == other.twistDirection
               && movementDirection == other.movementDirection;
    }
    bool operator!=(const ConvertedDataSeries &other) const { return !(*this == other); }
};

} // namespace Tavrin::Torvik::PipeGeometry
