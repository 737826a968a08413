/*
 * Converts temperatures between Celsius and Fahrenheit and formats them with a fixed number of
 * decimals. convert fills in missing units first, then picks one of the two static formulas, then
 * formats. selfTest runs the same path and compares the finished texts, so it covers rounding and
 * locale as well as the arithmetic.
 */
#include "libvideooverlay/tempunitsconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libvideooverlay/overlaylog.h"

namespace Tavrin::VideoOverlay {

using Shared::CLocaleSupport;

namespace {
const QLatin1String tempConverterMessage("TempUnitsConverter - Units converter not found");
}

TempUnitsConverter::TempUnitsConverter(int decimals) : m_decimals(decimals) { }

QString TempUnitsConverter::convert(QVariant value, QString from, QString to)
{
    bool isNumber = false;
    double number = value.toDouble(&isNumber);
    // Text that is no number, such as "n/a", comes back as it is instead of turning into 0.
    if (!isNumber) {
        overlayLog(Logging::CLogger::Debug, tempConverterMessage);
        return value.toString();
    }
    if (to.isEmpty())
        to = CLocaleSupport::getTemperatureUnitString();
    if (from.isEmpty())
        from = QString::fromUtf8(CLocaleSupport::tempUnits_C);
    const QString celsius = QString::fromUtf8(CLocaleSupport::tempUnits_C);
    const QString fahrenheit = QString::fromUtf8(CLocaleSupport::tempUnits_F);
    // Equal units skip the arithmetic; the number is still rounded and formatted below.
    if (from != to) {
        if (from == fahrenheit && to == celsius)
            number = convert_F_to_C(number);
        else if (from == celsius && to == fahrenheit)
            number = convert_C_to_F(number);
        else
            overlayLog(Logging::CLogger::Error, tempConverterMessage);
    }
    return CLocaleSupport::getCurrentLocale().toString(number, 'f', m_decimals);
}

QString TempUnitsConverter::getSuffix(QString unit)
{
    return unit.isEmpty() ? CLocaleSupport::getTemperatureUnitString() : unit;
}

double TempUnitsConverter::convert_F_to_C(double value)
{
    // 45 gives 13 * 5 / 9 = 7.22. The value is a double, so the division keeps its fraction.
    return (value - 32) * 5 / 9;
}

double TempUnitsConverter::convert_C_to_F(double value)
{
    // 7.2222 gives 12.99996 + 32 = 44.99996, shown as 45.00 with two decimals.
    return value * 1.8 + 32;
}

bool TempUnitsConverter::selfTest()
{
    struct Case
    {
        double value;
        const char *from;
        const char *to;
        double expected;
    };
    static const Case cases[] = {
            {45, "°F", "°C", 7.22},      {0, "°F", "°C", -17.78},      {1, "°F", "°C", -17.22},
            {7.2222, "°C", "°F", 45.00}, {-17.2222, "°C", "°F", 1.00},
    };
    // The expected numbers go through the same locale and decimals as convert. They are stated to
    // two decimals, so a converter built with three would compare 7.222 with 7.220 and report a
    // difference.
    const QLocale locale = CLocaleSupport::getCurrentLocale();
    for (const Case &c : cases) {
        if (convert(c.value, QString::fromUtf8(c.from), QString::fromUtf8(c.to))
            != locale.toString(c.expected, 'f', m_decimals))
            return true;
    }
    return false;
}

} // namespace Tavrin::VideoOverlay
