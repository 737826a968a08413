#pragma once

#include "libpipegeometry/core/Enums.h"

#include <optional>

namespace Tavrin::Torvik::PipeGeometry {

// The outlier verdict of one robot data point, index-aligned with the points.
struct OutlierEntry
{
    OutlierStatuses status = OutlierStatuses::Unknown;
    std::optional<float> correctedDistance;
};

} // namespace Tavrin::Torvik::PipeGeometry
