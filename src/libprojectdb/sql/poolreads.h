#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <functional>

namespace Tavrin::Database {

// Reads of project objects that run on the shared pool. The program waits for them before it
// ends, as they use the project's objects and connections, and each closes its pool thread's
// connections afterwards, so none is left to a project that may be unloaded.
class LIBPROJECTDB_EXPORT PoolReads
{
public:
    // Runs the read on the shared pool; what it captured is released before the count drops.
    static void start(std::function<void()> read);
};

} // namespace Tavrin::Database
