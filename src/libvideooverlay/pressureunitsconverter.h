/*
 * Declares the pressure converter behind the common units interface; its static functions lead
 * from millibar to each unit and also serve as entries of the conversion table.
 */
#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// Pressures, read in millibar unless told otherwise.
class LIBVIDEOOVERLAY_EXPORT PressureUnitsConverter : public UnitsProvider
{
public:
    explicit PressureUnitsConverter(int decimals);

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;

    double convertToBase(double value, QString unit);
    static double convertBaseTo__mbar(double value);
    static double convertBaseTo__atm(double value);
    static double convertBaseTo__Pa(double value);
    void selfTest();

private:
    // Digits after the decimal point in the text that convert returns.
    int m_decimals;
};

} // namespace Tavrin::VideoOverlay
