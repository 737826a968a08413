/*
 * Matches each point of a spiral with a point about one turn away, going by angle alone, and finds
 * where the last full turn begins. The two partner searches walk the list in opposite directions
 * and share closestPartner, giving it a target angle, a starting candidate and a step function.
 * Each search resumes at the previous partner, so partners never move back against the walk.
 * Angles are taken to rise along a clockwise helix and fall along a counter-clockwise one.
 */
#include "HelixRevolutions.h"

#include <cmath>

namespace Tavrin::Torvik::PipeGeometry {

namespace {

constexpr float oneRevolution = 6.2831855f;
// Has to exceed one revolution: the first candidate for the first point is its direct neighbour,
// almost a whole turn short of the target, and a smaller limit could end the search there.
constexpr double partnerSearchLimit = 7.06858366727829;

// Records the valid candidates visited by `next` until one lies more than
// 1.125 revolutions from the target; the closest wins, the last of equals.
template<typename Next>
std::optional<std::size_t> closestPartner(const std::vector<ConvertedDataPoint> &points,
                                          float target, std::optional<std::size_t> candidate,
                                          Next next)
{
    std::optional<std::size_t> best;
    float bestDistance = 0.f;
    for (; candidate; candidate = next(*candidate)) {
        const ConvertedDataPoint &point = points[*candidate];
        if (!point.isValid())
            continue;
        const float distance = std::abs(point.angle - target);
        if (!best || distance <= bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        // Tested after recording, so a first valid candidate beyond the limit is still returned:
        // target 6.28 and candidate 20 give distance 13.72.
        if (static_cast<double>(distance) > partnerSearchLimit)
            break;
    }
    return best;
}

} // namespace

std::optional<std::uint32_t> findLastFullTurnStartIndex(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction)
{
    std::optional<std::size_t> lastValid;
    for (std::size_t i = points.size(); i-- > 0;) {
        if (points[i].isValid()) {
            lastValid = i;
            break;
        }
    }
    if (!lastValid)
        return std::nullopt;
    const float span = std::abs(points.back().angle - points.front().angle);
    if (span < oneRevolution)
        return std::nullopt;
    const float reference = points.back().angle;
    const bool clockwise = direction == HelixTwistDirection::Clockwise;
    for (std::size_t i = *lastValid + 1; i-- > 0;) {
        // Clockwise angles 0, 2, 4, 6, 8 give the bound 8 - 6.28 = 1.72; going back, 0 is the
        // first angle below it, so the result is 1.
        const ConvertedDataPoint &point = points[i];
        const bool before = clockwise ? point.angle < reference - oneRevolution
                                      : point.angle > reference + oneRevolution;
        if (point.isValid() && before)
            return static_cast<std::uint32_t>(i + 1);
    }
    return 0;
}

std::vector<std::uint64_t> computeNextRevolutionIndexes(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction)
{
    const float shift =
            direction == HelixTwistDirection::Clockwise ? oneRevolution : -oneRevolution;
    std::vector<std::uint64_t> partners;
    if (points.size() < 2)
        return partners;
    const std::size_t n = points.size();
    std::size_t start = 1;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const std::optional<std::size_t> best = closestPartner(
                points, points[k].angle + shift, start < n ? std::optional(start) : std::nullopt,
                [n](std::size_t c) { return c + 1 < n ? std::optional(c + 1) : std::nullopt; });
        // After one hit start is itself a valid point, so this triggers only for the first point.
        // Clockwise angles 0, 3.2, 6.3, 9.4 give 2, 3, 3.
        if (!best)
            break;
        partners.push_back(*best);
        start = *best;
    }
    return partners;
}

std::vector<std::uint64_t> computePreviousRevolutionIndexes(
        const std::vector<ConvertedDataPoint> &points, HelixTwistDirection direction)
{
    const float shift =
            direction == HelixTwistDirection::CounterClockwise ? oneRevolution : -oneRevolution;
    std::vector<std::uint64_t> partners;
    if (points.size() < 2)
        return partners;
    std::size_t start = points.size() - 2;
    for (std::size_t k = points.size() - 1; k >= 1; --k) {
        // Within one revolution of angle zero there is no earlier turn. Entry 0 belongs to the
        // last point: clockwise angles 0, 3.2, 6.3, 9.4 give 1, 0.
        if (std::abs(points[k].angle) <= oneRevolution)
            break;
        const std::optional<std::size_t> best = closestPartner(
                points, points[k].angle + shift, std::optional(start),
                [](std::size_t c) { return c > 0 ? std::optional(c - 1) : std::nullopt; });
        if (!best)
            break;
        partners.push_back(*best);
        start = *best;
    }
    return partners;
}

std::vector<std::uint64_t> computeRevolutionIndexes(const std::vector<ConvertedDataPoint> &points,
                                                    HelixTwistDirection direction,
                                                    int scanDirection)
{
    // Every value other than 1 selects the forward search.
    return scanDirection == 1 ? computePreviousRevolutionIndexes(points, direction)
                              : computeNextRevolutionIndexes(points, direction);
}

} // namespace Tavrin::Torvik::PipeGeometry
