#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QtGlobal>

namespace velk {
namespace devicelib {

// The Bernstein (djb2) hash of a zero-terminated text. Any thread.
class LIBDEVICEBUS_EXPORT CHashGenerator
{
public:
    static quint64 generateHash(const char *text);
};

} // namespace devicelib
} // namespace velk
