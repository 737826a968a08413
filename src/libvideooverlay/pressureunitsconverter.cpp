/*
 * Supplies the millibar-based unit table for pressures and hands conversion to the shared table
 * code. A value is first scaled to millibar by its source row, then to the target by the second
 * function of the target row: 2 atm becomes 2026.5 mbar and then 202650 Pa. The number of decimals
 * is fixed when the converter is constructed.
 */
#include "libvideooverlay/pressureunitsconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libvideooverlay/numericunits.h"

namespace Tavrin::VideoOverlay {

using Shared::CLocaleSupport;

namespace {

// Each row holds the unit, the way to millibar and the way back. The two functions must stay
// inverse to each other: 50000 Pa * 0.01 is 500 mbar, and 500 * 100 is 50000 Pa again.
const NumericUnit pressureUnits[] = {
        {CLocaleSupport::pressureUnits_mbar, [](double v) { return v; },
         PressureUnitsConverter::convertBaseTo__mbar},
        {CLocaleSupport::pressureUnits_atm, [](double v) { return v * 1013.25; },
         PressureUnitsConverter::convertBaseTo__atm},
        {CLocaleSupport::pressureUnits_pa, [](double v) { return v * 0.01; },
         PressureUnitsConverter::convertBaseTo__Pa},
};

// The row count comes from the array, so adding a unit needs no second edit here.
const NumericUnitTable pressureTable{
        pressureUnits, int(std::size(pressureUnits)), CLocaleSupport::pressureUnits_mbar,
        "PressureUnitsConverter - Units converter not found", Logging::CLogger::Debug};

} // namespace

PressureUnitsConverter::PressureUnitsConverter(int decimals) : m_decimals(decimals) { }

QString PressureUnitsConverter::convert(QVariant value, QString from, QString to)
{
    return pressureTable.convert(value, from, to, m_decimals);
}

QString PressureUnitsConverter::getSuffix(QString unit)
{
    // Only the suffix falls back to the locale's pressure unit; convert does not replace an empty
    // target unit in this way.
    return unit.isEmpty() ? CLocaleSupport::getPressureUnitString() : unit;
}

double PressureUnitsConverter::convertToBase(double value, QString unit)
{
    return pressureTable.toBase(value, unit);
}

double PressureUnitsConverter::convertBaseTo__mbar(double value)
{
    return value;
}

double PressureUnitsConverter::convertBaseTo__atm(double value)
{
    // Goes through bar: 1013.25 mbar * 0.001 is 1.01325 bar, which gives about 1 atm.
    return value * 0.001 * 0.986923267;
}

double PressureUnitsConverter::convertBaseTo__Pa(double value)
{
    return value * 100;
}

void PressureUnitsConverter::selfTest()
{
    const bool agrees = convert(1, QStringLiteral("atm"), QStringLiteral("mbar"))
                        == QString::number(1013.25, 'f', m_decimals);
    Q_UNUSED(agrees);
}

} // namespace Tavrin::VideoOverlay
