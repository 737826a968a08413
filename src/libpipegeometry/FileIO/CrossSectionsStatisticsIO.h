#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/StatisticsComputer/StatisticsComputer.h"
#include "libpipegeometry/core/Path.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik {

LIBPIPEGEOMETRY_EXPORT nlohmann::json crossSectionsOverallStatisticsToJson(
        const CrossSectionsOverallStatistics &statistics);
// The "cs_stats" file; false when it could not be written.
LIBPIPEGEOMETRY_EXPORT bool saveCrossSectionsOverallStatisticsToFile(
        const CrossSectionsOverallStatistics &statistics, const Path &outputDirectory);

} // namespace Tavrin::Torvik
