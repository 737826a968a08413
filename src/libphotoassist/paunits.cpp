/*
 * Converts and formats lengths, areas and clock positions, and moves the user's preferences
 * between memory and a QSettings store. Internal lengths are millimetres; the unit setting only
 * selects how they are written out. Load and Save work within one settings group and must agree on
 * its keys and text forms. The formatting functions share one decimal separator, which is static
 * and so affects all callers at once.
 */
#include "libphotoassist/paunits.h"

#include <QSettings>

#include <cmath>

namespace Tavrin::PhotoAssistent {

QChar UnitConv::decimalSeparator = QLatin1Char('.');

// In 0xAARRGGBB order, so the leading FF is full opacity; the constructor uses fromRgba, which
// reads that byte.
const QRgb PASettings::sOrange = 0xFFFFA500;
const char PASettings::sConfigGroup[] = "Preferences";

int UnitConv::mmToInch100(int mm)
{
    // The cast cuts off the fraction, so a round trip can lose a millimetre: 10 mm becomes 39, and
    // 39 becomes 9 mm.
    return int(mm / 25.4 * 100.0);
}

int UnitConv::inch100Tomm(int hundredths)
{
    return int(hundredths / 100.0 * 25.4);
}

int UnitConv::ftTomm(double ft)
{
    // Truncated to whole millimetres as well: 1 ft gives 304, not 305.
    return int(ft * 12.0 * 25.4);
}

// Turns a clock position into a counter-clockwise angle with 0 at 3 o'clock: 12 gives 90, 3 gives
// 0 and 6 gives 270.
double UnitConv::clockH2AngleDEG(double hour)
{
    if (hour > 12.0)
        hour -= 12.0;
    // The cast drops fractions of a degree. 450 is 90 + 360; the extra turn keeps the difference
    // positive for a up to 360, since % would keep a negative sign.
    const int a = int(hour / 12.0 * 360.0);
    return double((450 - a) % 360);
}

double UnitConv::clockH2AngleRAD(double hour)
{
    return clockH2AngleDEG(hour) * M_PI / 180.0;
}

double UnitConv::angleDEG2ClockH(double deg)
{
    // One hour is 30 degrees, counted backwards from 3 o'clock: 180 gives 3 - 6 = -3 and, after
    // adding 12, 9. An angle of 90 comes out as 0, not 12.
    double h = 3.0 - std::fmod(deg, 360.0) / 30.0;
    if (h < 0.0)
        h += 12.0;
    return h;
}

double UnitConv::angleRAD2ClockH(double rad)
{
    return angleDEG2ClockH(rad * 180.0 / M_PI);
}

QString UnitConv::replaceDecimalSeparator(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('.'), decimalSeparator);
    return out;
}

// Prepares typed text for number parsing. Every comma becomes a point, so the text must not
// contain grouping commas.
QString UnitConv::cultureIndependentDecimalSeparator(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

// Picks the unit by size unless told otherwise, and forceSmall wins over forceLarge. In metric, 50
// gives "50 mm", 250 gives "25.0 cm" and 1500 gives "1.500 m", before the separator is replaced.
// The sign plays no part in the choice, as the limits use the absolute value.
QString UnitConv::lenStr(double mm, MeasureUnit unit, bool forceLarge, bool withUnit,
                         bool forceSmall)
{
    QString number;
    QString unitText;
    if (unit == MeasureUnitMetric) {
        if (forceSmall) {
            number = QString::number(std::lround(mm));
            unitText = QStringLiteral(" mm");
        } else if (forceLarge || std::fabs(mm) >= 1000.0) {
            number = QString::number(mm * 0.001, 'f', 3);
            unitText = QStringLiteral(" m");
        } else if (std::fabs(mm) < 100.0) {
            number = QString::number(std::lround(mm));
            unitText = QStringLiteral(" mm");
        } else {
            number = QString::number(mm * 0.1, 'f', 1);
            unitText = QStringLiteral(" cm");
        }
    } else {
        const double feet = mmToft(mm);
        if (forceSmall || (std::fabs(feet) < 1.0 && !forceLarge)) {
            number = QString::number(mmToInch(mm), 'f', 2);
            unitText = QStringLiteral("''");
        } else {
            number = QString::number(feet, 'f', 3);
            unitText = QStringLiteral("'");
        }
    }
    // QString::number writes a point in every locale, so the separator is put in last; none of the
    // unit texts contains a point that could be changed by it.
    return replaceDecimalSeparator(withUnit ? number + unitText : number);
}

QString UnitConv::lenStr(double mm, MeasureUnit unit)
{
    return lenStr(mm, unit, false, true, false);
}

QString UnitConv::mmOrInchStr(double mm, MeasureUnit unit)
{
    return lenStr(mm, unit, false, true, true);
}

QString UnitConv::areaStr(double mm2, MeasureUnit unit)
{
    QString text;
    if (unit == MeasureUnitMetric) {
        // The change to square metres comes at 0.1 m²: 25000 gives "250.0 cm²" and 250000 gives
        // "0.25 m²".
        if (mm2 < 100000.0)
            text = QString::number(mm2 * 0.01, 'f', 1) + QStringLiteral(" cm\u00b2");
        else
            text = QString::number(mm2 * 1e-6, 'f', 2) + QStringLiteral(" m\u00b2");
    } else {
        const double ft2 = mm2Toft2(mm2);
        // Below one square foot the value is shown in square inches, 144 to the foot.
        if (ft2 < 1.0)
            text = QString::number(ft2 * 144.0, 'f', 1) + QStringLiteral(" inch\u00b2");
        else
            text = QString::number(ft2, 'f', 2) + QStringLiteral(" ft\u00b2");
    }
    return replaceDecimalSeparator(text);
}

PASettings::PASettings()
    : fontSmall(QStringLiteral("Arial"), 8),
      fontLarge(QStringLiteral("Arial"), 12, 75),
      colBackground(Qt::black),
      colMeasures(Qt::cyan),
      colCylinder1(Qt::green),
      colCylinder2(Qt::yellow),
      colHour(QColor::fromRgba(sOrange)),
      colCamHeight(QColor::fromRgba(sOrange))
{ }

namespace {

// A value that does not read as what it should be falls back to the default: a pipe of 0 mm or
// an invalid colour would only draw nothing.
int readInt(QSettings &settings, const char *key, int fallback)
{
    // ok tells a stored 0 from text that toInt would also turn into 0.
    bool ok = false;
    const int value = settings.value(QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

double readDouble(QSettings &settings, const char *key, double fallback)
{
    bool ok = false;
    const double value = settings.value(QLatin1String(key), fallback).toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QColor readColor(QSettings &settings, const char *key, const QColor &fallback)
{
    const QVariant value = settings.value(QLatin1String(key), fallback);
    const QColor color = value.value<QColor>();
    return color.isValid() ? color : fallback;
}

// A missing key or unreadable text keeps the font passed in. The parse runs on a copy, so a failed
// one cannot leave a half-changed font behind.
QFont readFont(QSettings &settings, const char *key, const QFont &current)
{
    QFont font = current;
    const QVariant value = settings.value(QLatin1String(key));
    if (value.isValid() && !font.fromString(value.toString()))
        return current;
    return font;
}

} // namespace

void PASettings::Load(QSettings &settings)
{
    // A fresh object supplies the built-in colours, so a second Load resets a missing colour to
    // its default and not to the value now in memory. Fonts differ: they keep their current value.
    const PASettings defaults;
    settings.beginGroup(QLatin1String(sConfigGroup));
    pipeDiameterMM = readInt(settings, "pipeDiameterMM", 300);
    fontSmall = readFont(settings, "fontSmall", fontSmall);
    fontLarge = readFont(settings, "fontLarge", fontLarge);
    colBackground = readColor(settings, "colBackground", defaults.colBackground);
    colMeasures = readColor(settings, "colMeasures", defaults.colMeasures);
    colCylinder1 = readColor(settings, "colCylinder1", defaults.colCylinder1);
    colCylinder2 = readColor(settings, "colCylinder2", defaults.colCylinder2);
    colHour = readColor(settings, "colHour", defaults.colHour);
    colCamHeight = readColor(settings, "colCamHeight", defaults.colCamHeight);
    // Only "m" means metric, and a missing key counts as "m"; any other text selects imperial.
    measureUnit = settings.value(QStringLiteral("MeasureUnit"), QStringLiteral("m")).toString()
                                  == QLatin1String("m")
                          ? MeasureUnitMetric
                          : MeasureUnitImperial;
    fovYDEG = readDouble(settings, "fovYDEG", 37.5);
    fovYDistanceMM = readDouble(settings, "fovYDistanceMM", 322.0);
    fovYHeightMM = readDouble(settings, "fovYHeightMM", 300.0);
    // Must match beginGroup, or later keys on the same QSettings object would land inside this
    // group.
    settings.endGroup();
}

void PASettings::Save(QSettings &settings)
{
    settings.beginGroup(QLatin1String(sConfigGroup));
    settings.setValue(QStringLiteral("pipeDiameterMM"), pipeDiameterMM);
    // Written as text because readFont parses it with QFont::fromString.
    settings.setValue(QStringLiteral("fontSmall"), fontSmall.toString());
    settings.setValue(QStringLiteral("fontLarge"), fontLarge.toString());
    settings.setValue(QStringLiteral("colBackground"), colBackground);
    settings.setValue(QStringLiteral("colMeasures"), colMeasures);
    settings.setValue(QStringLiteral("colCylinder1"), colCylinder1);
    settings.setValue(QStringLiteral("colCylinder2"), colCylinder2);
    settings.setValue(QStringLiteral("colHour"), colHour);
    settings.setValue(QStringLiteral("colCamHeight"), colCamHeight);
    // Load compares with "m" exactly, so the two places have to change together.
    settings.setValue(QStringLiteral("MeasureUnit"), measureUnit == MeasureUnitMetric
                                                             ? QStringLiteral("m")
                                                             : QStringLiteral("ft"));
    // "fovYDEG" is not written: the store's own value of that key stays as it was.
    settings.setValue(QStringLiteral("fovYDistanceMM"), QString::asprintf("%f", fovYDistanceMM));
    // Stored as text with six decimals and a point, which readDouble can parse; finer digits are
    // lost.
    settings.setValue(QStringLiteral("fovYHeightMM"), QString::asprintf("%f", fovYHeightMM));
    settings.endGroup();
}

} // namespace Tavrin::PhotoAssistent
