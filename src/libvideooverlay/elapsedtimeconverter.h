#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// A duration below one day, given in milliseconds, as a time of day ("hh:mm:ss" by default).
class LIBVIDEOOVERLAY_EXPORT ElapsedTimeConverter : public UnitsProvider
{
public:
    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;
};

} // namespace Tavrin::VideoOverlay
