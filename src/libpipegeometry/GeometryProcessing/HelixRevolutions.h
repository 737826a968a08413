#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "ConvertedDataPoint.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// The index of the first point of the helix's last full revolution (0 when
// every valid point lies within it); nothing without a valid point or a full turn.
LIBPIPEGEOMETRY_EXPORT std::optional<std::uint32_t> findLastFullTurnStartIndex(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction);
// For every point, the valid point about one revolution further on; the list
// ends early when no valid partner is left.
LIBPIPEGEOMETRY_EXPORT std::vector<std::uint64_t> computeNextRevolutionIndexes(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction);
// The same search from the end of the list backwards.
LIBPIPEGEOMETRY_EXPORT std::vector<std::uint64_t> computePreviousRevolutionIndexes(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction);
// scanDirection 0: forward, 1: backward.
LIBPIPEGEOMETRY_EXPORT std::vector<std::uint64_t> computeRevolutionIndexes(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction,
        int scanDirection);

} // namespace Tavrin::Torvik::PipeGeometry
