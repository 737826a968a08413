/*
 * Declares speed conversion in two steps through a base unit: one member brings a value from its
 * unit to the base, and a static function per target unit takes it from there. convert and
 * getSuffix put this behind the UnitsProvider interface.
 */
#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// Speeds, read in metres per minute unless told otherwise; two decimals.
class LIBVIDEOOVERLAY_EXPORT SpeedUnitsConverter : public UnitsProvider
{
public:
    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;

    double convertToBase(double value, QString unit);
    static double convertBaseTo__m_per_min(double value);
    static double convertBaseTo__ft_per_min(double value);
    static double convertBaseTo__inch_per_min(double value);
    static double convertBaseTo__m_per_sec(double value);
    static double convertBaseTo__ft_per_sec(double value);
    static double convertBaseTo__inch_per_sec(double value);
    static double convertBaseTo__cm_per_sec(double value);
    void selfTest();
};

} // namespace Tavrin::VideoOverlay
