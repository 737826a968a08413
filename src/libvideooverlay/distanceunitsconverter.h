#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// Distances, read in metres unless told otherwise. A target unit may carry a precision marker:
// "ft[.x]" for one decimal, "ft[.xx]" (or none) for two.
class LIBVIDEOOVERLAY_EXPORT DistanceUnitsConverter : public UnitsProvider
{
public:
    static const char osdPrecisionIndicator[];

    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;
};

} // namespace Tavrin::VideoOverlay
