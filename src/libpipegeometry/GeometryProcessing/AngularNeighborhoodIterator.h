/*
 * Finds where a window of a given angular size ends in a list of helix points, for two point types
 * that name their angle differently. The user sets the size and the current position first and
 * then calls determineNeighborhoodEnd(), which searches the list inside its margins for the first
 * angle beyond the target. Bad input either throws or continues with a fall-back.
 */
#pragma once

#include "ConvertedDataPoint.h"
#include "libpipegeometry/RobotData/RobotLiveDataPoint.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/TorvikError.h"

#include <cmath>
#include <optional>
#include <vector>

#include <spdlog/spdlog.h>

namespace Tavrin::Torvik::PipeGeometry {

inline float neighborhoodAngleOf(const ConvertedDataPoint &point)
{
    return point.angle;
}

inline float neighborhoodAngleOf(const RobotData::RobotLiveDataPoint &point)
{
    return point.cameraCurrentAngle;
}

// A window of helix points covering an angular size after a reference point,
// and two walk positions that its user advances. Refers to a list that
// outlives it and never changes it; used inside one call on one thread.
template<typename Point>
class AngularNeighborhoodIterator
{
public:
    using Position = typename std::vector<Point>::const_iterator;

    AngularNeighborhoodIterator(const std::vector<Point> &data, HelixTwistDirection direction,
                                std::uint64_t margin)
        : m_data(data),
          m_twistDirection(direction),
          m_margin(margin),
          m_neighborhoodBegin(data.begin()),
          m_neighborhoodEnd(data.end()),
          m_current(data.begin()),
          m_next(data.empty() ? data.begin() : data.begin() + 1)
    {
        // m_twistDirection stays Unknown after the warning; determineNeighborhoodEnd() subtracts
        // the size for any direction but Clockwise, which gives the fall-back its effect.
        if (direction != HelixTwistDirection::Unknown)
            return;
        ErrorsRegistry::getInstance().unknownHelixTwistDirection = true;
        const std::string message = "Unknown helix twist direction!";
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Using a fall-back value: {}", "[FB]", "CounterClockwise");
    }

    void determineNeighborhoodEnd()
    {
        if (!m_neighborhoodSize) {
            ErrorsRegistry::getInstance().neighbourhoodSizeUndefined = true;
            const std::string message = "Neighborhood size was not defined!";
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 2);
            // Stored, so that later calls use this size without an error.
            m_neighborhoodSize = 1.0471976f;
            SPDLOG_WARN("{} Using a fall-back value: {}", "[FB]", *m_neighborhoodSize);
        }
        // An empty list has no neighbourhood.
        if (m_data.empty()) {
            m_neighborhoodEnd = m_data.end();
            return;
        }
        const float size = *m_neighborhoodSize;
        // m_current must point at an element here, not at the end of the list.
        const float reference = neighborhoodAngleOf(*m_current);
        // Counter-clockwise from -1.0 with size 1.05 the target is -2.05, and the window ends
        // before the first point whose angle exceeds 2.05 in magnitude.
        const float target = m_twistDirection == HelixTwistDirection::Clockwise ? reference + size
                                                                                : reference - size;
        // A margin beyond half the list leaves nothing to search.
        const auto margin =
                static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(m_margin, m_data.size() / 2));
        // For 10 points a margin of 2 searches positions 2 to 7 and defaults the end to 8. A
        // margin of 7 is cut to 5, so first equals last and both iterators stay inside the list.
        const Position first = m_data.begin() + margin;
        const Position last = m_data.end() - margin;
        m_neighborhoodEnd = last;
        for (Position p = first; p < last; ++p) {
            if (std::abs(target) < std::abs(neighborhoodAngleOf(*p))) {
                m_neighborhoodEnd = p;
                break;
            }
        }
        const float largest = std::abs(neighborhoodAngleOf(m_data.back()));
        if (size > largest) {
            ErrorsRegistry::getInstance().panAngleRangeTooSmall = true;
            const std::string message = fmt::format(
                    "Not enough data to perform the operation (the maximum pan angle in the "
                    "dataset is too low -- is: {} [rad], expected at least: {}  [rad]).",
                    neighborhoodAngleOf(m_data.back()), size);
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 8);
            // Shrinking the size to the last angle makes the closing test true, so the window then
            // reaches the end of the list whatever the search found.
            m_neighborhoodSize = largest;
            SPDLOG_WARN("{} Using a fall-back value (i.e., maximum available pan angle) as total "
                        "neighborhood size: {}",
                        "[FB]", largest);
        }
        // A size equal to the last point's angle takes in the final points too, which the margin
        // would cut off.
        if (std::abs(largest - *m_neighborhoodSize) < 1e-6f)
            m_neighborhoodEnd = m_data.end();
    }

    const std::vector<Point> &m_data;
    HelixTwistDirection m_twistDirection;
    std::uint64_t m_margin;
    Position m_neighborhoodBegin;
    Position m_neighborhoodEnd;
    Position m_current;
    Position m_next;
    std::optional<float> m_neighborhoodSize;
};

} // namespace Tavrin::Torvik::PipeGeometry
