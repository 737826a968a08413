#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::VideoOverlay {

// Turns a raw value into the text an overlay text shows, in the unit its profile asks for, and
// gives the unit suffix written after it. An empty source unit means the converter's default.
// Whoever holds a converter deletes it; converters keep no state beyond their construction.
class LIBVIDEOOVERLAY_EXPORT UnitsProvider
{
public:
    virtual ~UnitsProvider();
    virtual QString convert(QVariant value, QString from, QString to) = 0;
    virtual QString getSuffix(QString unit);
};

} // namespace Tavrin::VideoOverlay
