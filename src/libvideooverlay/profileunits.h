#pragma once

#include "libvideooverlay/libvideooverlay_export.h"

#include <QString>

namespace Tavrin::VideoOverlay {

// The unit codes a profile file stores for system texts ("4" for "m/min"). A text outside the
// table passes through unchanged in either direction.
LIBVIDEOOVERLAY_EXPORT QString unitNumToString(const QString &code);
LIBVIDEOOVERLAY_EXPORT QString unitStringToNum(const QString &unit);

} // namespace Tavrin::VideoOverlay
