#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik {

LIBPIPEGEOMETRY_EXPORT nlohmann::json estimatedVideoRangeToJson(float startTime, float endTime);
// The "video_range" file; false when it could not be written.
LIBPIPEGEOMETRY_EXPORT bool saveEstimatedVideoRangeToFile(const Path &outputDirectory,
                                                          float startTime, float endTime);

} // namespace Tavrin::Torvik
