#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tavrin::Torvik::Input {

// An optional sign and decimal digits, nothing else; at most 4294967295 before
// the sign, a minus negating modulo 2^32.
LIBPIPEGEOMETRY_EXPORT std::optional<std::uint32_t> parseCsvUnsigned32(std::string_view text);
// nan, inf and infinity in any case with an optional sign (nan may carry a
// parenthesised text), or a decimal number without blanks; overflow fails.
LIBPIPEGEOMETRY_EXPORT std::optional<float> parseCsvFloat(std::string_view text);

} // namespace Tavrin::Torvik::Input
