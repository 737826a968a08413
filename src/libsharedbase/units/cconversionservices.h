#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QtGlobal>

namespace Tavrin::Shared {

// Fixed conversion factors between lengths and between bytes and megabytes. Stateless.
class LIBSHAREDBASE_EXPORT CConversionServices
{
public:
    CConversionServices() = delete;

    // 3.2808, not 3.28084: stored values and reports have always used the short factor.
    static double convertMetersToFeet(double meters);
    static double convertMetersToInches(double meters);
    static double convertFeetToMeters(double feet);
    static float toMegabytes(quint64 bytes);
};

} // namespace Tavrin::Shared
