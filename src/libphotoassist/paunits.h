#pragma once

#include "libphotoassist/libphotoassist_export.h"

#include <QColor>
#include <QFont>
#include <QString>

class QSettings;

namespace Tavrin::PhotoAssistent {

// The QML side passes these as plain integers.
enum MeasureUnit { MeasureUnitMetric = 0, MeasureUnitImperial = 1, MeasureUnitNone = 2 };

enum MeasureMode {
    MeasureModeNone = 0,
    MeasureModePipeDimension = 1,
    MeasureModeCrossSection = 2,
    MeasureModeWaterLevel = 3,
    MeasureModeCrackWidth = 4,
    MeasureModeCrossSectionLoss = 5
};

enum ObservableType {
    ObservableNone = 0,
    ObservableLength = 1,
    ObservableArea = 2,
    ObservableWaterLevel = 3,
    ObservableAreaLoss = 4,
    ObservableBendAngle = 5,
    ObservableBranchAngle = 6
};

enum ViewStyle { ViewStyleNothing = 0, ViewStyleMinimal = 1, ViewStyleMaximal = 2 };

// Unit conversions and the label texts drawn over the picture (every unit but metric is
// written in inches and feet).
class LIBPHOTOASSIST_EXPORT UnitConv
{
public:
    static QChar decimalSeparator;

    static double mmToInch(double mm) { return mm / 25.4; }
    static double inchTomm(double inch) { return inch * 25.4; }
    static int mmToInch100(int mm);
    static int inch100Tomm(int hundredths);
    static double mmToft(double mm) { return mm / 25.4 / 12.0; }
    static double mm2Toft2(double mm2) { return mm2 / 645.16 / 144.0; }
    static int ftTomm(double ft);
    static double ftTom(double ft) { return ft * 12.0 * 25.4 * 0.001; }
    // 3 o'clock is 0 degrees, counter-clockwise.
    static double clockH2AngleDEG(double hour);
    static double clockH2AngleRAD(double hour);
    static double angleDEG2ClockH(double deg);
    static double angleRAD2ClockH(double rad);
    static QString replaceDecimalSeparator(const QString &text);
    static QString cultureIndependentDecimalSeparator(const QString &text);

    static QString lenStr(double mm, MeasureUnit unit, bool forceLarge, bool withUnit,
                          bool forceSmall);
    static QString lenStr(double mm, MeasureUnit unit);
    static QString mmOrInchStr(double mm, MeasureUnit unit);
    static QString areaStr(double mm2, MeasureUnit unit);
};

// The photo assistant's preferences, stored under the group "Preferences".
class LIBPHOTOASSIST_EXPORT PASettings
{
public:
    static const QRgb sOrange;
    static const char sConfigGroup[];

    PASettings();
    PASettings(const PASettings &other) = default;
    PASettings &operator=(const PASettings &other) = default;

    void Load(QSettings &settings);
    void Save(QSettings &settings);

    int pipeDiameterMM = 300;
    QFont fontSmall;
    QFont fontLarge;
    QColor colBackground;
    QColor colMeasures;
    QColor colCylinder1;
    QColor colCylinder2;
    QColor colHour;
    QColor colCamHeight;
    MeasureUnit measureUnit = MeasureUnitMetric;
    double fovYDEG = 37.5;
    double fovYHeightMM = 300.0;
    double fovYDistanceMM = 322.0;
};

} // namespace Tavrin::PhotoAssistent
