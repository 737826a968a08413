#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// Converts a length between the unit texts "m", "ft", "inch", "mm" and "cm" through metres.
// Stateless, callable from any thread.
class LIBSHAREDBASE_EXPORT LengthUnitsConverter
{
public:
    LengthUnitsConverter() = default;

    // NaN for an empty unit or a NaN value; the value unchanged for equal unit texts or an
    // unknown target unit (logged); an unknown source unit counts as 0 metres.
    static double convert(const QString &sourceUnit, const QString &targetUnit, double value);
};

} // namespace Tavrin::Shared
