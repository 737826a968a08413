/*
 * Stores two extremes with their difference, and reports a minimum above the maximum.
 */
#include "NumSequenceStats.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik {

NumSequenceStats::NumSequenceStats(float min, float max) : min(min), max(max), range(max - min)
{
    // Negated so that a NaN extreme, for which the comparison is false, returns here without
    // raising the error.
    if (!(min > max))
        return;
    ErrorsRegistry::getInstance().negativeStatisticsRange = true;
    const std::string message = fmt::format(
            "Range needs to be non-negative (is: min={}; max={}; range={}).", min, max, range);
    SPDLOG_ERROR(message);
    throwIfThrowOnError(message, 3);
}

} // namespace Tavrin::Torvik
