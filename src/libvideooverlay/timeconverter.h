#pragma once

#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

// The time of day of a moment given in milliseconds since the epoch, in the translator's
// locale; a trailing time zone marker " t" of the format is dropped.
class LIBVIDEOOVERLAY_EXPORT TimeConverter : public UnitsProvider
{
public:
    QString convert(QVariant value, QString from, QString to) override;
    QString getSuffix(QString unit) override;
};

} // namespace Tavrin::VideoOverlay
