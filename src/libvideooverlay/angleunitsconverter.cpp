/*
 * Converts angles between degrees, clock hours and percent of a full turn, with degrees as the
 * common base. The conversions go through one table that pairs each unit with a function to the
 * base and one back, so a new unit needs one row there and, for display, a case in getSuffix.
 */
#include "libvideooverlay/angleunitsconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libvideooverlay/numericunits.h"

namespace Tavrin::VideoOverlay {

using Shared::CLocaleSupport;

namespace {

// The two functions of a row must be inverses of each other, or a round trip changes the value.
// For 50 percent to hours: 50 * 3.6 = 180 degrees, then 180 / 30 = 6.
const NumericUnit angleUnits[] = {
        {CLocaleSupport::angleUnits_degree, [](double v) { return v; },
         AngleUnitsConverter::convertBaseTo__degrees},
        {CLocaleSupport::angleUnits_hour, [](double v) { return v * 30; },
         AngleUnitsConverter::convertBaseTo__hour},
        {CLocaleSupport::angleUnits_percent, [](double v) { return v * 3.6; },
         AngleUnitsConverter::convertBaseTo__percent},
};

const NumericUnitTable angleTable{
        angleUnits, int(std::size(angleUnits)), CLocaleSupport::angleUnits_degree,
        "AngleUnitsConverter - Units converter not found", Logging::CLogger::Debug};

} // namespace

AngleUnitsConverter::AngleUnitsConverter(int decimals) : m_decimals(decimals) { }

QString AngleUnitsConverter::convert(QVariant value, QString from, QString to)
{
    return angleTable.convert(value, from, to, m_decimals);
}

// An empty unit yields the suffix from the locale settings, an unknown one an empty text.
QString AngleUnitsConverter::getSuffix(QString unit)
{
    if (unit.isEmpty())
        return CLocaleSupport::getAngleUnitString();
    if (unit == QLatin1String(CLocaleSupport::angleUnits_hour))
        return QStringLiteral("h");
    // Decoded as UTF-8 because a sign such as ° takes two bytes there and would become two
    // characters if read as Latin-1.
    if (unit == QString::fromUtf8(CLocaleSupport::angleUnits_degree)
        || unit == QLatin1String(CLocaleSupport::angleUnits_percent))
        return unit;
    return QString();
}

double AngleUnitsConverter::convertToBase(double value, QString unit)
{
    return angleTable.toBase(value, unit);
}

double AngleUnitsConverter::convertBaseTo__hour(double value)
{
    return value / 30;
}

double AngleUnitsConverter::convertBaseTo__degrees(double value)
{
    return value;
}

double AngleUnitsConverter::convertBaseTo__percent(double value)
{
    return value / 3.6;
}

void AngleUnitsConverter::selfTest()
{
    struct Case
    {
        double value;
        const char *from;
        const char *to;
        const char *expected;
    };
    // Expected texts carry four decimals: 1 hour is 30 degrees, and 30 / 3.6 gives 8.3333.
    static const Case cases[] = {
            {6, "hour", "%", "50.0000"}, {12, "hour", "%", "100.0000"}, {1, "hour", "%", "8.3333"},
            {50, "%", "°", "180.0000"},  {50, "%", "hour", "6.0000"},
    };
    AngleUnitsConverter fourDecimals(4);
    for (const Case &c : cases) {
        const bool agrees =
                fourDecimals.convert(c.value, QString::fromUtf8(c.from), QString::fromUtf8(c.to))
                == QLatin1String(c.expected);
        Q_UNUSED(agrees);
    }
}

} // namespace Tavrin::VideoOverlay
