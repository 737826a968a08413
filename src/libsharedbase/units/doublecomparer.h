#pragma once

#include "libsharedbase/libsharedbase_export.h"

namespace Tavrin::Shared {

// Fuzzy equality of doubles, used to tell whether a measured value really changed. Stateless.
class LIBSHAREDBASE_EXPORT DoubleComparer
{
public:
    DoubleComparer() = delete;

    // Non-finite values are unequal to everything, themselves included; values within 1e-12
    // of zero are equal; otherwise at most eight representable doubles apart.
    static bool fuzzyCompare(double a, double b);
};

} // namespace Tavrin::Shared
