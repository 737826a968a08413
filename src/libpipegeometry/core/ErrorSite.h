#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <string>

namespace Tavrin::Torvik {

// The end of an error site of the fall-back kind: throws TorvikError with the
// site's text and code when ThrowOnError is on, otherwise returns so that the
// site goes on with its fall-back value.
LIBPIPEGEOMETRY_EXPORT void throwIfThrowOnError(const std::string &message, int code);

} // namespace Tavrin::Torvik
