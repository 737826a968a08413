#pragma once

#include "libdevicebus/libdevicebus_export.h"

namespace velk {
namespace devicelib {

// Hexadecimal text helpers of the firmware readers; no state, any thread.

// The value of count hexadecimal digits (-1: up to the terminating zero byte); 0 for a count
// of 0 or less. Throws std::invalid_argument for more than 8 digits or a non-digit.
LIBDEVICEBUS_EXPORT unsigned int HexStrToInt(const char *text, int count);
// Upper-case digits without leading zeros ("0" for 0), no terminator; the digit count.
LIBDEVICEBUS_EXPORT unsigned char UIntToStrHex(unsigned int value, unsigned char *out);
// Right-aligns a shorter text in a field of width characters, filled on the left.
LIBDEVICEBUS_EXPORT void FillStr(char *text, unsigned int width, char fill);

} // namespace devicelib
} // namespace velk
