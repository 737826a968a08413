/*
 * Keeps one distance in metres and converts it at the edges, on reading and writing the localized
 * value. Setters, localized or not, end in updateDistanceValue, which stores the value, announces
 * it and, if asked, forwards it.
 */
#include "libapplogic/cdistancecounter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/cconversionservices.h"
#include "libsharedbase/units/doublecomparer.h"

#include <cmath>

namespace Tavrin::AppLogic {

using Shared::CConversionServices;

CDistanceCounter::CDistanceCounter(QObject *parent) : QObject(parent) { }

void CDistanceCounter::updateDistanceValue(double value, bool forward)
{
    // A value fuzzily equal to the stored one is dropped: nothing is stored and neither signal
    // goes out.
    if (Shared::DoubleComparer::fuzzyCompare(m_distanceValue, value))
        return;
    // Stored before the signal, so a slot that reads the property gets the new value.
    m_distanceValue = value;
    emit distanceValueChanged(value);
    if (forward)
        emit forwardDistanceToReel(m_distanceValue);
}

void CDistanceCounter::setDistanceValue(double value)
{
    updateDistanceValue(value, true);
}

double CDistanceCounter::localizedDistanceValue() const
{
    // For example 1.2345678 becomes 123456.78, rounds to 123457 and is returned as 1.23457.
    return std::round(convert(m_distanceValue) * 100000.0) / 100000.0;
}

// The way back mirrors convert(): a value written in inches or without a unit is not dropped.
void CDistanceCounter::setLocalizedDistanceValue(double value)
{
    switch (Shared::CLocaleSupport::getDistanceUnit()) {
    case Base::Feet:
        setDistanceValue(CConversionServices::convertFeetToMeters(value));
        break;
    case Base::Inch:
        // Dividing by the inches in one metre inverts convert(): about 39.37 inches give 1 metre.
        setDistanceValue(value / CConversionServices::convertMetersToInches(1.0));
        break;
    default:
        setDistanceValue(value);
        break;
    }
}

double CDistanceCounter::convert(double meters) const
{
    switch (Shared::CLocaleSupport::getDistanceUnit()) {
    case Base::Feet:
        return CConversionServices::convertMetersToFeet(meters);
    case Base::Inch:
        return CConversionServices::convertMetersToInches(meters);
    default:
        return meters;
    }
}

} // namespace Tavrin::AppLogic
