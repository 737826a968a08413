#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// Primary keys of new rows: a random UUID as 36 lower-case characters without braces.
class LIBPROJECTDB_EXPORT CGuidHelper
{
public:
    CGuidHelper() = delete;

    static QString createGuid();
};

} // namespace Tavrin::Database
