/*
 * Decides equality in three steps: finiteness, nearness to zero, then distance in representable
 * doubles.
 */
#include "libsharedbase/units/doublecomparer.h"

#include <QtNumeric>

#include <cmath>

namespace Tavrin::Shared {

bool DoubleComparer::fuzzyCompare(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // Must precede the distance test, because countless representable doubles lie between 0 and
    // 1e-13.
    if (std::fabs(a) <= 1e-12 && std::fabs(b) <= 1e-12)
        return true;
    return qFloatDistance(a, b) <= 8;
}

} // namespace Tavrin::Shared
