/*
 * Offers static functions that turn values into text for the user and read distances back,
 * together with the unit texts they choose from. Locale and unit are looked up anew at each call
 * that needs them, so there is no object to create and a result should not be kept across a locale
 * change. Numbers are formatted but never converted from one unit to another.
 */
#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/units/distanceunit.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace Tavrin::Shared {

// Unit texts, formats and localized values in the locale in force. Only reads; callable
// from any thread.
class LIBSHAREDBASE_EXPORT CLocaleSupport
{
public:
    CLocaleSupport() = delete;

    // The array sizes are unknown here, so sizeof works only in the defining source. The texts are
    // constant-initialised and therefore usable while other static objects are still being set up.
    static const char speedUnits_m_per_sec[];
    static const char speedUnits_ft_per_sec[];
    static const char speedUnits_inch_per_sec[];
    static const char speedUnits_m_per_min[];
    static const char speedUnits_ft_per_min[];
    static const char speedUnits_inch_per_min[];
    static const char speedUnits_cm_per_sec[];
    static const char angleUnits_hour[];
    static const char angleUnits_degree[];
    static const char angleUnits_percent[];
    static const char pressureUnits_mbar[];
    static const char pressureUnits_atm[];
    static const char pressureUnits_pa[];
    static const char distanceUnits_m[];
    static const char distanceUnits_ft[];
    static const char distanceUnits_inch[];
    static const char tempUnits_C[];
    static const char tempUnits_F[];

    static QLocale getCurrentLocale();
    static Tavrin::Base::DistanceUnit getDistanceUnit();
    static QString getDistanceUnitString();
    static QString getSpeedUnitString();
    static QString getTemperatureUnitString();
    static QString getAngleUnitString();
    static QString getPressureUnitString();
    static QString getDateFormat();
    static QString getTimeFormat();
    static QString getDateTimeFormat();
    static bool APStyle();
    static QString variantToLocalizedString(const QVariant &value, const QString &format);
    static QString distanceValueToLocalizedString(double value, bool withUnit, bool twoDecimals);
    // Gives 0.0 for text that is not a number.
    static double distanceValueFromLocalizedString(const QString &text);
    static QString catalogTemplateColumnUnit(const QString &boundColumn);
};

} // namespace Tavrin::Shared
