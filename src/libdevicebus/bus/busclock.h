#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QtGlobal>

namespace velk {
namespace devicelib {

// Milliseconds on a monotonic clock, for the life-status and keep-alive times: unlike the
// time of day it does not jump at midnight or when the clock is set. Tests may replace the
// source. Any thread.
class LIBDEVICEBUS_EXPORT BusClock
{
public:
    typedef qint64 (*Source)();

    static qint64 nowMs();
    // A null source restores the monotonic clock.
    static void setSource(Source source);
};

} // namespace devicelib
} // namespace velk
