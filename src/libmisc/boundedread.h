#pragma once

#include "libmisc/libmisc_export.h"

#include <QByteArray>

class QIODevice;

namespace Tavrin::Misc {

// Reads a device up to a bound, chunk by chunk: what it takes in memory follows what the device
// holds, not the bound. At most `maximum` + 1 bytes come back, so that a result longer than
// `maximum` tells the caller the device holds more than it accepts. Stops early at the device's
// end or on a read error (the device's error string says which).
LIBMISC_EXPORT QByteArray readBounded(QIODevice &device, qint64 maximum);

} // namespace Tavrin::Misc
