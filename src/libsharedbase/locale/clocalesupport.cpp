/*
 * Turns numbers, dates and distances into text for the user and reads distances back, using the
 * locale and unit that GlobalLocaleData reports at the moment of the call. Nothing is cached here,
 * so after a change the next call already answers differently, and texts made earlier have to be
 * made anew. The unit functions pick one of the UTF-8 constants; a distance is only labelled with
 * its unit, never converted.
 */
#include "libsharedbase/locale/clocalesupport.h"

#include "libsharedbase/locale/globallocaledata.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace Tavrin::Shared {

const char CLocaleSupport::speedUnits_m_per_sec[] = "m/s";
const char CLocaleSupport::speedUnits_ft_per_sec[] = "ft/s";
const char CLocaleSupport::speedUnits_inch_per_sec[] = "inch/s";
const char CLocaleSupport::speedUnits_m_per_min[] = "m/min";
const char CLocaleSupport::speedUnits_ft_per_min[] = "ft/min";
const char CLocaleSupport::speedUnits_inch_per_min[] = "inch/min";
const char CLocaleSupport::speedUnits_cm_per_sec[] = "cm/s";
const char CLocaleSupport::angleUnits_hour[] = "hour";
// The degree sign as two UTF-8 bytes, which is why the unit texts are decoded with fromUtf8;
// fromLatin1 would show two characters.
const char CLocaleSupport::angleUnits_degree[] = "\xC2\xB0";
const char CLocaleSupport::angleUnits_percent[] = "%";
const char CLocaleSupport::pressureUnits_mbar[] = "mbar";
const char CLocaleSupport::pressureUnits_atm[] = "atm";
const char CLocaleSupport::pressureUnits_pa[] = "Pa";
const char CLocaleSupport::distanceUnits_m[] = "m";
const char CLocaleSupport::distanceUnits_ft[] = "ft";
const char CLocaleSupport::distanceUnits_inch[] = "inch";
// The literal is split because C is a hex digit: in one piece the escape would read on as \xB0C,
// too large for a char. The same holds for F below.
const char CLocaleSupport::tempUnits_C[] = "\xC2\xB0"
                                           "C";
const char CLocaleSupport::tempUnits_F[] = "\xC2\xB0"
                                           "F";

namespace {

// Truncated to a 32-bit integer, saturating; NaN never passes.
bool isIntegral(double value, int &integer)
{
    // Converting NaN to int is undefined, so it leaves before the cast and integer stays
    // untouched.
    if (std::isnan(value))
        return false;
    double truncated = std::trunc(value);
    // Clamping keeps the cast defined for large values too: 3e9 becomes 2147483647, which is far
    // more than 1e-12 away from the value, so it counts as not integral.
    truncated = qBound(double(std::numeric_limits<int>::min()), truncated,
                       double(std::numeric_limits<int>::max()));
    integer = int(truncated);
    return std::abs(value - truncated) <= 1e-12;
}

} // namespace

QLocale CLocaleSupport::getCurrentLocale()
{
    return GlobalLocaleData::instance()->locale();
}

Tavrin::Base::DistanceUnit CLocaleSupport::getDistanceUnit()
{
    return GlobalLocaleData::instance()->distanceUnitType();
}

QString CLocaleSupport::getDistanceUnitString()
{
    return QString::fromUtf8(getDistanceUnit() == Tavrin::Base::Feet ? distanceUnits_ft
                                                                     : distanceUnits_m);
}

QString CLocaleSupport::getSpeedUnitString()
{
    return QString::fromUtf8(getDistanceUnit() == Tavrin::Base::Feet ? speedUnits_ft_per_min
                                                                     : speedUnits_m_per_min);
}

// Follows the measurement system of the locale, not the project's distance unit: a project in feet
// with a German locale shows °C.
QString CLocaleSupport::getTemperatureUnitString()
{
    const QLocale::MeasurementSystem system = getCurrentLocale().measurementSystem();
    const bool imperial =
            system == QLocale::ImperialUSSystem || system == QLocale::ImperialUKSystem;
    return QString::fromUtf8(imperial ? tempUnits_F : tempUnits_C);
}

QString CLocaleSupport::getAngleUnitString()
{
    return QString::fromUtf8(angleUnits_degree);
}

QString CLocaleSupport::getPressureUnitString()
{
    return QString::fromUtf8(pressureUnits_mbar);
}

QString CLocaleSupport::getDateFormat()
{
    QString format = getCurrentLocale().dateFormat(QLocale::ShortFormat);
    // The test keeps a four-digit year from being doubled: "dd.MM.yy" becomes "dd.MM.yyyy", but an
    // existing "yyyy" would turn into "yyyyyyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString CLocaleSupport::getTimeFormat()
{
    return getCurrentLocale().timeFormat(QLocale::LongFormat);
}

QString CLocaleSupport::getDateTimeFormat()
{
    return getCurrentLocale().dateTimeFormat(QLocale::ShortFormat);
}

bool CLocaleSupport::APStyle()
{
    return !getTimeFormat().contains(QLatin1String("AP"));
}

// The format matters only for dates and times, where an empty one selects the locale's short
// format. Types without a case, such as float, fall to QVariant's own conversion and get no locale
// formatting.
QString CLocaleSupport::variantToLocalizedString(const QVariant &value, const QString &format)
{
    const QLocale locale = getCurrentLocale();
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::Double: {
        const double number = value.toDouble();
        int integer = 0;
        // 7.0 is written as "7", while 7.5 gets two decimals, "7.50" or "7,50" depending on the
        // locale.
        if (isIntegral(number, integer))
            return locale.toString(integer);
        return locale.toString(number, 'f', 2);
    }
    case QMetaType::QDate:
        return format.isEmpty() ? locale.toString(value.toDate(), QLocale::ShortFormat)
                                : locale.toString(value.toDate(), format);
    case QMetaType::QTime:
        return format.isEmpty() ? locale.toString(value.toTime(), QLocale::ShortFormat)
                                : locale.toString(value.toTime(), format);
    case QMetaType::QDateTime:
        return format.isEmpty() ? locale.toString(value.toDateTime(), QLocale::ShortFormat)
                                : locale.toString(value.toDateTime(), format);
    default:
        return value.toString();
    }
}

QString CLocaleSupport::distanceValueToLocalizedString(double value, bool withUnit,
                                                       bool twoDecimals)
{
    QString text = getCurrentLocale().toString(value, 'f', twoDecimals ? 2 : 1);
    if (withUnit)
        text += QLatin1Char(' ') + getDistanceUnitString();
    return text;
}

double CLocaleSupport::distanceValueFromLocalizedString(const QString &text)
{
    const QLocale locale = getCurrentLocale();
    QString normalised = text;
    // Point and comma both count as decimal mark, so "1.5" and "1,5" read as 1.5 in either kind of
    // locale. A text with a group separator, such as "1.234,5", ends up with two marks and fails.
    normalised.replace(QLatin1Char('.'), locale.decimalPoint());
    normalised.replace(QLatin1Char(','), locale.decimalPoint());
    bool ok = false;
    const double value = locale.toDouble(normalised, &ok);
    // A caller cannot tell a failure from a typed zero. Text with a unit, such as "12.5 m", fails
    // as well.
    return ok ? value : 0.0;
}

// The distance unit steps in when there is no template, no such column, or a column without a
// unit.
QString CLocaleSupport::catalogTemplateColumnUnit(const QString &boundColumn)
{
    const QString unit = GlobalLocaleData::instance()->catalogTemplateColumnUnit(boundColumn);
    return unit.isEmpty() ? getDistanceUnitString() : unit;
}

} // namespace Tavrin::Shared
