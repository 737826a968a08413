#pragma once

#include "libpipegeometry/core/Enums.h"

#include <cstddef>

namespace Tavrin::Torvik::RobotData {

// The sense of travel from a list's consecutive distances: more rises than
// falls is forward, more falls backward, a tie (equal values and NaN count for
// neither) unknown.
template<typename List, typename Distance>
RoverMovementDirection majorityMovementDirection(const List &list, Distance distance)
{
    std::size_t rises = 0;
    std::size_t falls = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (distance(list[i - 1]) < distance(list[i]))
            ++rises;
        else if (distance(list[i - 1]) > distance(list[i]))
            ++falls;
    }
    if (rises > falls)
        return RoverMovementDirection::forward;
    if (falls > rises)
        return RoverMovementDirection::backward;
    return RoverMovementDirection::unknown;
}

} // namespace Tavrin::Torvik::RobotData
