#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <filesystem>

namespace Tavrin::Torvik {

// A zero-terminated wide path (one code point per character) as a UTF-8 path.
// A null pointer or a character that is not a Unicode scalar value throws
// std::filesystem::filesystem_error.
LIBPIPEGEOMETRY_EXPORT std::filesystem::path widePathToStdPath(const wchar_t *text);

} // namespace Tavrin::Torvik
