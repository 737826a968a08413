#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// Angles, read in degrees unless told otherwise. "hour" is a clock hour (12 for a full turn)
// and "%" a share of a full turn (100 % = 360°), in both directions.
class LIBVIDEOOVERLAY_EXPORT AngleUnitsConverter : public UnitsProvider
{
public:
    explicit AngleUnitsConverter(int decimals);

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;

    double convertToBase(double value, QString unit);
    static double convertBaseTo__hour(double value);
    static double convertBaseTo__degrees(double value);
    static double convertBaseTo__percent(double value);
    void selfTest();

private:
    int m_decimals;
};

} // namespace Tavrin::VideoOverlay
