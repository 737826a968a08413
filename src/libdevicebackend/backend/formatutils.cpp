/*
 * Turns measured values into display text and converts between units. Formatters that offer a
 * choice of units ask metric(), which reads the default QLocale; for non-metric locales they
 * convert the metric input through CConversionHelpers before floatToLocaleString writes the number
 * and the unit text is appended. Nothing is stored between calls, so a changed default locale
 * takes effect with the next call. Unit texts carry their own leading blank, which lets callers
 * append them directly to a number.
 */
#include "libdevicebackend/backend/formatutils.h"

#include <cmath>

namespace Velk::Backend {

namespace {

// Lengths are computed along two paths with slightly different factors. Plain metre/feet
// conversion uses 3.28, while changeLengthValueUnit goes through 25.4 mm per inch and 12 inches
// per foot. 10 m gives 32.8 ft on the first path and about 32.81 ft on the second, so swapping one
// for the other changes displayed values.
constexpr float MillimetersPerInch = 25.4f;
constexpr float FeetPerMeter = 3.28f;
constexpr float InchesPerFoot = 12.0f;
constexpr float RadiansPerDegree = 0.017453292f;

// Constructs QLocale anew on each call instead of caching the answer, so it follows
// QLocale::setDefault().
bool metric()
{
    return CFormatUtils::isMetricLocale(QLocale());
}

// Blanks that make numbers of different sizes end at the same place.
int leadingBlanks(float x, const int (&blanks)[9])
{
    // The table holds five entries for values from zero up (below 10, 100, 1000, 10000 and the
    // rest), then four for negative values. The limits belong to the longer group: 10 uses
    // blanks[1], and -10 uses blanks[6] because it is not greater than -10.
    if (x >= 0) {
        if (x < 10)
            return blanks[0];
        if (x < 100)
            return blanks[1];
        if (x < 1000)
            return blanks[2];
        if (x < 10000)
            return blanks[3];
        return blanks[4];
    }
    if (x > -10)
        return blanks[5];
    if (x > -100)
        return blanks[6];
    if (x > -1000)
        return blanks[7];
    return blanks[8];
}

} // namespace

// Rewrites the format pattern, not a date: "YYYY-MM-DD" becomes "yyyy.MM.dd". The M stays upper
// case because Qt reads a lower-case m as minutes. The replacement covers the whole string, so
// hyphens elsewhere in the pattern turn into dots too.
QString CConversionHelpers::convertISO8601StrToQDateStr(const QString &format)
{
    QString text = format;
    text.replace(QLatin1Char('-'), QLatin1Char('.'));
    text.replace(QLatin1Char('Y'), QLatin1Char('y'));
    text.replace(QLatin1Char('D'), QLatin1Char('d'));
    return text;
}

// Mirrors convertISO8601StrToQDateStr: "yyyy.MM.dd" becomes "YYYY-MM-DD".
QString CConversionHelpers::convertQDateStrToISO8601Str(const QString &format)
{
    QString text = format;
    text.replace(QLatin1Char('.'), QLatin1Char('-'));
    text.replace(QLatin1Char('y'), QLatin1Char('Y'));
    text.replace(QLatin1Char('d'), QLatin1Char('D'));
    return text;
}

// Only the hour letter decides, in either case; minutes and seconds alone do not count as a time
// format.
bool CConversionHelpers::containsTimeFormat(const QString &format)
{
    return format.contains(QLatin1Char('H')) || format.contains(QLatin1Char('h'));
}

bool CConversionHelpers::containsDateFormat(const QString &format)
{
    return format.contains(QLatin1Char('Y')) || format.contains(QLatin1Char('y'))
           || format.contains(QLatin1Char('D')) || format.contains(QLatin1Char('d'));
}

// The result works like two bits: 1 for a date, 2 for a time, 3 for both and 0 for neither.
// "yyyy.MM.dd hh:mm" gives 3.
int CConversionHelpers::getDateFormatType(const QString &format)
{
    const bool date = containsDateFormat(format);
    const bool time = containsTimeFormat(format);
    if (date && time)
        return 3;
    if (date)
        return 1;
    if (time)
        return 2;
    return 0;
}

float CConversionHelpers::convertMillimeterToInches(float value)
{
    return value / MillimetersPerInch;
}

float CConversionHelpers::convertInchesToMillimeter(float value)
{
    return value * MillimetersPerInch;
}

// Expects millimetres and returns the number that belongs to the unit reported by
// getSmallDistanceUnit(): unchanged for metric locales, otherwise inches.
float CConversionHelpers::convertMillimeterToActualUnit(float value)
{
    return metric() ? value : value / MillimetersPerInch;
}

float CConversionHelpers::convertMeterToFeet(float value)
{
    return value * FeetPerMeter;
}

float CConversionHelpers::convertFeetToMeter(float value)
{
    return value / FeetPerMeter;
}

int CConversionHelpers::convertCelsiusToFahrenheit(int celsius)
{
    // Multiplying before dividing keeps the precision integers allow; 9 / 5 on its own would be 1.
    // The division drops the fraction towards zero: 21 gives 189 / 5 = 37, plus 32 is 69, where
    // the float overload gives 69.8.
    return celsius * 9 / 5 + 32;
}

float CConversionHelpers::convertCelsiusToFahrenheit(float celsius)
{
    return celsius * 9.0f / 5.0f + 32.0f;
}

int CConversionHelpers::convertFahrenheitToCelsius(int fahrenheit)
{
    // Also truncates towards zero: 70 gives 38 * 5 = 190, and 190 / 9 = 21.
    return (fahrenheit - 32) * 5 / 9;
}

float CConversionHelpers::convertFahrenheitToCelsius(float fahrenheit)
{
    return (fahrenheit - 32.0f) * 5.0f / 9.0f;
}

float CConversionHelpers::convertInclinationDegreesToPercent(float degrees)
{
    // Percent is rise over run times 100, so 45 degrees gives about 100 and the result grows
    // steeply towards 90. The sign of the angle is kept.
    return float(100.0 * std::tan(double(degrees * RadiansPerDegree)));
}

CConversionHelpers::ELengthUnit CConversionHelpers::getLengthUnitFromStr(const QString &text)
{
    // Trimming lets the unit texts with a leading blank, such as " mm" from
    // getSmallDistanceUnitStr(), be recognised. The comparison is case-sensitive, and text that
    // matches nothing gives Unknown.
    const QString unit = text.trimmed();
    if (unit == QLatin1String("mm"))
        return Millimeter;
    if (unit == QLatin1String("in"))
        return Inch;
    if (unit == QLatin1String("ft"))
        return Feet;
    if (unit == QLatin1String("m"))
        return Meter;
    return Unknown;
}

// Goes through millimetres and inches where metric and imperial units meet: 2 ft to metres is 2 *
// 12 = 24 in, * 25.4 = 609.6 mm, / 1000 = 0.6096 m. Equal units return the value untouched,
// without rounding. Unknown on either side gives 0, which can't be told apart from a converted
// zero, so callers who need the difference must check the units first.
float CConversionHelpers::changeLengthValueUnit(float v, ELengthUnit from, ELengthUnit to)
{
    const float mm = MillimetersPerInch;
    const float in = InchesPerFoot;
    switch (from) {
    case Millimeter:
        switch (to) {
        case Millimeter:
            return v;
        case Centimeter:
            return v / 10.0f;
        case Inch:
            return v / mm;
        case Feet:
            return (v / mm) / in;
        case Meter:
            return v / 1000.0f;
        default:
            return 0;
        }
    case Centimeter:
        switch (to) {
        case Millimeter:
            return v * 10.0f;
        case Centimeter:
            return v;
        case Inch:
            return (v * 10.0f) / mm;
        case Feet:
            return ((v * 10.0f) / mm) / in;
        case Meter:
            return v / 100.0f;
        default:
            return 0;
        }
    case Inch:
        switch (to) {
        case Millimeter:
            return v * mm;
        case Centimeter:
            return (v * mm) / 10.0f;
        case Inch:
            return v;
        case Feet:
            return v / in;
        case Meter:
            return (v * mm) / 1000.0f;
        default:
            return 0;
        }
    case Feet:
        switch (to) {
        case Millimeter:
            return (v * in) * mm;
        case Centimeter:
            return ((v * in) * mm) / 10.0f;
        case Inch:
            return v * in;
        case Feet:
            return v;
        case Meter:
            return ((v * in) * mm) / 1000.0f;
        default:
            return 0;
        }
    case Meter:
        switch (to) {
        case Millimeter:
            return v * 1000.0f;
        case Centimeter:
            return v * 100.0f;
        case Inch:
            return (v * 1000.0f) / mm;
        case Feet:
            return ((v * 1000.0f) / mm) / in;
        case Meter:
            return v;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

QString CFormatUtils::floatToLocaleString(float value)
{
    // A default-constructed QLocale is the application's default locale. Swedish is swapped for
    // German number notation, so 1234.5 is written "1.234,50" there. The swap stays local to this
    // function and doesn't affect the choice of units.
    QLocale locale;
    if (locale.name() == QLatin1String("sv_SE"))
        locale = QLocale(QStringLiteral("de_DE"));
    return locale.toString(double(value), 'f', 2);
}

bool CFormatUtils::isMetricLocale(const QLocale &locale)
{
    // Goes by country, not language: en_GB counts as metric, es_US does not.
    return locale.country() != QLocale::UnitedStates;
}

QString CFormatUtils::formatScale(int scale)
{
    return QStringLiteral("1 : ") + QString::number(scale);
}

QString CFormatUtils::formatInclinationValue(float value, bool valueOnly)
{
    // The value must already be in percent; degrees have to pass through
    // convertInclinationDegreesToPercent() first.
    return floatToLocaleString(value) + (valueOnly ? QString() : getInclinationUnitStr());
}

// Takes metres whatever the locale and converts them itself. 10 is shown as 10 with " m", or as
// 32.8 with " ft", both with two decimals.
QString CFormatUtils::formatMeterValue(float value, bool valueOnly)
{
    if (metric())
        return floatToLocaleString(value) + (valueOnly ? QString() : QStringLiteral(" m"));
    return floatToLocaleString(CConversionHelpers::convertMeterToFeet(value))
           + (valueOnly ? QString() : QStringLiteral(" ft"));
}

QString CFormatUtils::formatAltitudeValue(float value, bool valueOnly)
{
    return formatMeterValue(value, valueOnly);
}

QString CFormatUtils::formatVimoMeterValue(float value, bool valueOnly)
{
    const bool isMetric = metric();
    // Padding must be chosen from the converted number, since feet can need more digits: 40 m is
    // 131.2 ft and takes 3 blanks, not 5.
    const float shown = isMetric ? value : CConversionHelpers::convertMeterToFeet(value);
    // Each missing digit is worth two blanks and a minus sign one: 42.5 gets 5 blanks and -42.5
    // gets 4. From 10000 up and from -1000 down no padding is left.
    static const int blanks[9] = {7, 5, 3, 1, 0, 6, 4, 2, 0};
    QString text =
            QString(leadingBlanks(shown, blanks), QLatin1Char(' ')) + floatToLocaleString(shown);
    if (!valueOnly)
        text += isMetric ? QStringLiteral(" m") : QStringLiteral(" ft");
    return text;
}

QString CFormatUtils::formatMeterValue(float value, EDistanceUnit unit)
{
    // Only labels the value. Unlike the overload with valueOnly it converts nothing and ignores
    // the locale's unit, so the value must already be in the given unit.
    return floatToLocaleString(value)
           + (unit == Meter ? QStringLiteral(" m") : QStringLiteral(" ft"));
}

// Expects metres per minute; the time base is the same for both unit systems, so only the length
// is converted.
QString CFormatUtils::formatSpeedValue(float value)
{
    if (metric())
        return floatToLocaleString(value) + QStringLiteral(" m/min");
    return floatToLocaleString(CConversionHelpers::convertMeterToFeet(value))
           + QStringLiteral(" ft/min");
}

QString CFormatUtils::formatSpeedValueOnly(float value)
{
    const float shown = metric() ? value : CConversionHelpers::convertMeterToFeet(value);
    // Same scheme as in formatVimoMeterValue, but lined up for at most three digits before the
    // decimal separator: 5 gets 5 blanks, 50 gets 3 and 500 gets 1.
    static const int blanks[9] = {5, 3, 1, 0, 0, 4, 2, 0, 0};
    return QString(leadingBlanks(shown, blanks), QLatin1Char(' ')) + floatToLocaleString(shown);
}

// Completes the text of formatSpeedValueOnly() when number and unit are shown separately; both
// must be read under the same default locale to agree.
QString CFormatUtils::formatSpeedUnitOnly()
{
    return metric() ? QStringLiteral(" m/min") : QStringLiteral(" ft/min");
}

QString CFormatUtils::formatMillimeterValue(float value)
{
    // Whole millimetres are cut off, not rounded: 12.9 becomes "12 mm". Inches keep two decimals,
    // as one inch is a much coarser step.
    if (metric())
        return QString::number(int(value)) + QStringLiteral(" mm");
    return floatToLocaleString(CConversionHelpers::convertMillimeterToInches(value))
           + QStringLiteral(" in");
}

QString CFormatUtils::formatPressureValue(int pressure)
{
    return QString::number(pressure) + QStringLiteral(" mbar");
}

QString CFormatUtils::formatVideoTime(unsigned hours, unsigned minutes, unsigned seconds)
{
    // Two is a minimum width: 1, 2, 3 gives "01:02:03", while 100 hours takes three digits.
    // Nothing is carried over, so the caller must pass minutes and seconds already reduced below
    // 60.
    return QStringLiteral("%1:%2:%3")
            .arg(hours, 2, 10, QLatin1Char('0'))
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(seconds, 2, 10, QLatin1Char('0'));
}

QString CFormatUtils::getInclinationUnitStr(bool withoutBlank)
{
    return withoutBlank ? QStringLiteral("%") : QStringLiteral(" %");
}

CFormatUtils::EDistanceUnit CFormatUtils::getDistanceUnit()
{
    return metric() ? Meter : Feet;
}

QString CFormatUtils::getDistanceUnitStr(EDistanceUnit unit, bool withoutBlank)
{
    const QString text = unit == Meter ? QStringLiteral(" m") : QStringLiteral(" ft");
    // Drops the leading blank, the first character of both texts.
    return withoutBlank ? text.mid(1) : text;
}

QString CFormatUtils::getDistanceUnitStr(bool withoutBlank)
{
    return getDistanceUnitStr(getDistanceUnit(), withoutBlank);
}

QString CFormatUtils::getSmallDistanceUnitStr()
{
    return metric() ? QStringLiteral(" mm") : QStringLiteral(" in");
}

// Must stay in step with getSmallDistanceUnitStr() and convertMillimeterToActualUnit(), which make
// the same choice for the text and the number.
CConversionHelpers::ELengthUnit CFormatUtils::getSmallDistanceUnit()
{
    return metric() ? CConversionHelpers::Millimeter : CConversionHelpers::Inch;
}

QString CFormatUtils::formatDate(const QDate &date)
{
    // A fixed numeric pattern that ignores the locale, so stringToDate() can read the text back.
    // An invalid date gives an empty string.
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

QDate CFormatUtils::stringToDate(const QString &text)
{
    // Text that doesn't match the pattern gives an invalid QDate, so check isValid() before using
    // the result.
    return QDate::fromString(text, QStringLiteral("yyyy.MM.dd"));
}

QString CFormatUtils::determineDegreeHexCode()
{
    // The degree sign for every country: the old KOI8-R position (U+009C) is a control
    // character in Unicode and showed nothing.
    return QStringLiteral(" \u00B0");
}

// Takes Celsius and shows whole degrees. 21 becomes "21 °C", or "69 °F" through the truncating
// integer conversion.
QString CFormatUtils::formatTemperatureValue(int celsius)
{
    if (metric())
        return QString::number(celsius) + determineDegreeHexCode() + QLatin1Char('C');
    return QString::number(CConversionHelpers::convertCelsiusToFahrenheit(celsius))
           + determineDegreeHexCode() + QLatin1Char('F');
}

// Keeps two decimals and converts in floating point, so 21 is shown as 69.8 in Fahrenheit where
// the integer overload shows 69.
QString CFormatUtils::formatTemperatureValue(float celsius)
{
    if (metric())
        return floatToLocaleString(celsius) + determineDegreeHexCode() + QLatin1Char('C');
    return floatToLocaleString(CConversionHelpers::convertCelsiusToFahrenheit(celsius))
           + determineDegreeHexCode() + QLatin1Char('F');
}

QString CFormatUtils::formatPositionDegrees(float degrees)
{
    return floatToLocaleString(degrees) + determineDegreeHexCode();
}

QString CFormatUtils::formatPositionDegrees(short degrees)
{
    return QString::number(degrees) + determineDegreeHexCode();
}

} // namespace Velk::Backend
