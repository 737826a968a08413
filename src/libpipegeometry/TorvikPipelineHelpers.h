#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <utility>

namespace Tavrin::Torvik {

// The part of a recording in which the rover travels, from its video index
// file alone: (start, stop) in seconds.
LIBPIPEGEOMETRY_EXPORT std::pair<float, float> estimateVideoTimeRange(const Path &vifPath);
// Writes the estimate as the video_range JSON; every failure is thrown.
LIBPIPEGEOMETRY_EXPORT bool generateStartAndStopTimesForParallelLaserInternal(
        const Path &vifPath, const Path &outputDirectory);

} // namespace Tavrin::Torvik
