/*
 * Multiplies by one constant per conversion, without range checks.
 */
#include "libsharedbase/units/cconversionservices.h"

namespace Tavrin::Shared {

double CConversionServices::convertMetersToFeet(double meters)
{
    // Not an exact inverse of convertFeetToMeters: 100 m gives 328.08 ft, which converts back to
    // 99.998784 m.
    return meters * 3.2808;
}

double CConversionServices::convertMetersToInches(double meters)
{
    return meters * 39.3700787;
}

double CConversionServices::convertFeetToMeters(double feet)
{
    return feet * 0.3048;
}

float CConversionServices::toMegabytes(quint64 bytes)
{
    // Scaled in double and narrowed last; 1572864 bytes give 1.5.
    return float(double(bytes) * (1.0 / 1048576.0));
}

} // namespace Tavrin::Shared
