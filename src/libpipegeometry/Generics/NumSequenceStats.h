#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

namespace Tavrin::Torvik {

// The range of a sequence of numbers whose extremes the caller found.
struct LIBPIPEGEOMETRY_EXPORT NumSequenceStats
{
    // min above max is an error (code 3 with ThrowOnError); otherwise the
    // negative range stands.
    NumSequenceStats(float min, float max);

    float min;
    float max;
    float range;
};

} // namespace Tavrin::Torvik
