#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// Temperatures, read in degrees Celsius unless told otherwise; formatted in the current locale.
class LIBVIDEOOVERLAY_EXPORT TempUnitsConverter : public UnitsProvider
{
public:
    explicit TempUnitsConverter(int decimals);

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;

    static double convert_F_to_C(double value);
    static double convert_C_to_F(double value);
    // True at the first stated text that differs, false when all agree.
    bool selfTest();

private:
    int m_decimals;
};

} // namespace Tavrin::VideoOverlay
