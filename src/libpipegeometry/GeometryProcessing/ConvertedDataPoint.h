#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"
#include "libpipegeometry/core/Vector3.h"

#include <cstdint>
#include <optional>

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

    Vector3 position;
    float angle = 0.f;
    OutlierStatuses outlierStatus = OutlierStatuses::Unknown;
    std::optional<std::uint32_t> frameId;
};

} // namespace Tavrin::Torvik::PipeGeometry
