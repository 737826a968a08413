#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/Path.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Torvik {

// A float as a JSON number, or null when it is not finite.
LIBPIPEGEOMETRY_EXPORT nlohmann::json jsonNumberOrNull(float value);

// Writes one of the small JSON data files, named after the run when it has a
// name: logs `saving`, writes, logs `saved`; false when it was not written.
LIBPIPEGEOMETRY_EXPORT bool writeJsonDataFile(const Path &outputDirectory, const char *label,
                                              const nlohmann::json &document, const char *saving,
                                              const char *saved);

} // namespace Tavrin::Torvik
