#pragma once

#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Registers, once per process, the types that cross threads in queued signals.
class LIBPROJECTDB_EXPORT CDBMetaTypeRegistration
{
public:
    CDBMetaTypeRegistration() = delete;

    static void initialize();
};

} // namespace Tavrin::Database
