/*
 * Declares two classes of static functions that hold no data and can't be instantiated: one does
 * the arithmetic and format-pattern work, the other builds display texts on top of it. Measured
 * values are generally passed in metric units and converted while formatting. Several functions
 * are overloaded on argument type, and the type picks the behaviour as well as the precision.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace Velk::Backend {

// Unit conversions in single precision, in the order the operator's values have always been
// computed (3.28 feet to the metre for distances).
class LIBDEVICEBACKEND_EXPORT CConversionHelpers
{
public:
    // Unknown doubles as the answer for unrecognised text and as an input for which
    // changeLengthValueUnit() returns 0.
    enum ELengthUnit { Unknown = 0, Millimeter = 1, Centimeter = 2, Inch = 3, Feet = 4, Meter = 5 };

    CConversionHelpers() = delete;

    static QString convertISO8601StrToQDateStr(const QString &format);
    static QString convertQDateStrToISO8601Str(const QString &format);
    static bool containsTimeFormat(const QString &format);
    static bool containsDateFormat(const QString &format);
    // Returns 0 for neither, 1 for date, 2 for time, 3 for both.
    static int getDateFormatType(const QString &format);
    static float convertMillimeterToInches(float value);
    static float convertInchesToMillimeter(float value);
    static float convertMillimeterToActualUnit(float value);
    static float convertMeterToFeet(float value);
    static float convertFeetToMeter(float value);
    // An int argument selects whole-degree arithmetic that drops the fraction; pass a float to
    // keep it.
    static int convertCelsiusToFahrenheit(int celsius);
    static float convertCelsiusToFahrenheit(float celsius);
    static int convertFahrenheitToCelsius(int fahrenheit);
    static float convertFahrenheitToCelsius(float fahrenheit);
    static float convertInclinationDegreesToPercent(float degrees);
    static ELengthUnit getLengthUnitFromStr(const QString &text);
    static float changeLengthValueUnit(float value, ELengthUnit from, ELengthUnit to);
};

// Display texts of measured values in the default locale's units and number notation.
class LIBDEVICEBACKEND_EXPORT CFormatUtils
{
public:
    // Not interchangeable with ELengthUnit: Meter is 0 here and 5 there, so a cast between the two
    // gives the wrong unit.
    enum EDistanceUnit { Meter = 0, Feet = 1 };

    CFormatUtils() = delete;

    static QString floatToLocaleString(float value);
    static bool isMetricLocale(const QLocale &locale);
    static QString formatScale(int scale);
    static QString formatInclinationValue(float value, bool valueOnly = false);
    // The second argument's type decides: a bool selects this overload, which converts from
    // metres, while an EDistanceUnit selects the one that only appends the unit.
    static QString formatMeterValue(float value, bool valueOnly = false);
    static QString formatAltitudeValue(float value, bool valueOnly = false);
    static QString formatVimoMeterValue(float value, bool valueOnly = false);
    static QString formatMeterValue(float value, EDistanceUnit unit);
    static QString formatSpeedValue(float value);
    static QString formatSpeedValueOnly(float value);
    static QString formatSpeedUnitOnly();
    static QString formatMillimeterValue(float value);
    static QString formatPressureValue(int pressure);
    static QString formatVideoTime(unsigned hours, unsigned minutes, unsigned seconds);
    static QString getInclinationUnitStr(bool withoutBlank = false);
    static EDistanceUnit getDistanceUnit();
    static QString getDistanceUnitStr(EDistanceUnit unit, bool withoutBlank = false);
    static QString getDistanceUnitStr(bool withoutBlank = false);
    static QString getSmallDistanceUnitStr();
    static CConversionHelpers::ELengthUnit getSmallDistanceUnit();
    static QString formatDate(const QDate &date);
    static QDate stringToDate(const QString &text);
    static QString determineDegreeHexCode();
    static QString formatTemperatureValue(int celsius);
    static QString formatTemperatureValue(float celsius);
    static QString formatPositionDegrees(float degrees);
    // A plain int argument is ambiguous between float and short, so callers must cast to the form
    // they want.
    static QString formatPositionDegrees(short degrees);
};

} // namespace Velk::Backend
