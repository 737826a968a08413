#pragma once

#include "liblogdb/liblogdb_export.h"

namespace Velk::LoggingDatabase {

// Registers the table scripts (resource collection "DbResources") again; harmless when
// they are registered already, as they are once the library is loaded.
LIBLOGDB_EXPORT void initResources();

} // namespace Velk::LoggingDatabase
