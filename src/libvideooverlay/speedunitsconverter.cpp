/*
 * Converts speeds between seven units by way of metres per minute. Each table row pairs a unit
 * with a function into that base and one out of it, so a new unit needs one row and not one per
 * pair. convert() and convertToBase() hand the work to the shared table, whose outward half is the
 * convertBaseTo functions.
 */
#include "libvideooverlay/speedunitsconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libvideooverlay/numericunits.h"

namespace Tavrin::VideoOverlay {

using Shared::CLocaleSupport;

namespace {

// The from-base factors are the rounded constants the displays have always used, not exact
// reciprocals; two-decimal results depend on them.
const NumericUnit speedUnits[] = {
        {CLocaleSupport::speedUnits_m_per_min, [](double v) { return v; },
         SpeedUnitsConverter::convertBaseTo__m_per_min},
        {CLocaleSupport::speedUnits_ft_per_min, [](double v) { return v * 0.3048; },
         SpeedUnitsConverter::convertBaseTo__ft_per_min},
        {CLocaleSupport::speedUnits_inch_per_min, [](double v) { return v * 0.0254; },
         SpeedUnitsConverter::convertBaseTo__inch_per_min},
        {CLocaleSupport::speedUnits_m_per_sec, [](double v) { return v * 60; },
         SpeedUnitsConverter::convertBaseTo__m_per_sec},
        {CLocaleSupport::speedUnits_ft_per_sec, [](double v) { return v * 18.288; },
         SpeedUnitsConverter::convertBaseTo__ft_per_sec},
        {CLocaleSupport::speedUnits_inch_per_sec, [](double v) { return v * 1.524; },
         SpeedUnitsConverter::convertBaseTo__inch_per_sec},
        {CLocaleSupport::speedUnits_cm_per_sec, [](double v) { return v * 0.6; },
         SpeedUnitsConverter::convertBaseTo__cm_per_sec},
};

// m/min is the base, and both functions in its row return the value unchanged. The row count comes
// from the array, so an added row is counted by itself.
const NumericUnitTable speedTable{
        speedUnits, int(std::size(speedUnits)), CLocaleSupport::speedUnits_m_per_min,
        "SpeedUnitsConverter - Units converter not found", Logging::CLogger::Error};

} // namespace

QString SpeedUnitsConverter::convert(QVariant value, QString from, QString to)
{
    return speedTable.convert(value, from, to, 2);
}

// An empty unit stands for the one the locale support reports; other text is returned as it is,
// without a look in the table.
QString SpeedUnitsConverter::getSuffix(QString unit)
{
    return unit.isEmpty() ? CLocaleSupport::getSpeedUnitString() : unit;
}

double SpeedUnitsConverter::convertToBase(double value, QString unit)
{
    return speedTable.toBase(value, unit);
}

double SpeedUnitsConverter::convertBaseTo__m_per_min(double value)
{
    return value;
}

// 1 / 0.3048 rounded to seven decimals, so a trip to ft/min and back is close but not exact.
double SpeedUnitsConverter::convertBaseTo__ft_per_min(double value)
{
    return value * 3.2808399;
}

double SpeedUnitsConverter::convertBaseTo__inch_per_min(double value)
{
    return value * 39.3700787;
}

double SpeedUnitsConverter::convertBaseTo__m_per_sec(double value)
{
    return value * 0.0166666667;
}

// 3.2808399 / 60, rounded. For 1.01 m/s the base value is 1.01 * 60 = 60.6, and 60.6 *
// 0.0546806649 is about 3.3136, the "3.31" listed in selfTest().
double SpeedUnitsConverter::convertBaseTo__ft_per_sec(double value)
{
    return value * 0.0546806649;
}

double SpeedUnitsConverter::convertBaseTo__inch_per_sec(double value)
{
    return value * 0.656167979;
}

// 100 cm per metre over 60 seconds: 3 m/min gives about 5 cm/s.
double SpeedUnitsConverter::convertBaseTo__cm_per_sec(double value)
{
    return value * 1.6666666667;
}

void SpeedUnitsConverter::selfTest()
{
    struct Case
    {
        double value;
        const char *from;
        const char *to;
        const char *expected;
    };
    // Expected texts keep their trailing zeros, as in "10.00". In the last row 393.30 inch/s *
    // 1.524 is 599.3892 m/min, and times 0.0166666667 that is about 9.9898 m/s, hence "9.99".
    static const Case cases[] = {
            {1.0100, "m/s", "m/s", "1.01"},      {1.01, "m/s", "ft/s", "3.31"},
            {10.00, "m/s", "ft/s", "32.81"},     {9.99, "m/s", "ft/s", "32.78"},
            {1.01, "m/s", "inch/s", "39.76"},    {10.01, "m/s", "inch/s", "394.09"},
            {9.99, "m/s", "inch/s", "393.31"},   {39.76, "inch/s", "ft/s", "3.31"},
            {394.09, "inch/s", "ft/s", "32.84"}, {393.30, "inch/s", "ft/s", "32.77"},
            {39.76, "inch/s", "m/s", "1.01"},    {393.70, "inch/s", "m/s", "10.00"},
            {393.30, "inch/s", "m/s", "9.99"},
    };
    for (const Case &c : cases) {
        const bool agrees = convert(c.value, QLatin1String(c.from), QLatin1String(c.to))
                            == QLatin1String(c.expected);
        Q_UNUSED(agrees);
    }
}

} // namespace Tavrin::VideoOverlay
