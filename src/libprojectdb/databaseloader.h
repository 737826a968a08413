#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

class QSqlDatabase;

namespace Tavrin::Database {

// Opens the SQLite connections of the library with its connect options and
// pragmas. Holds no state of its own; always kept in a shared pointer.
class LIBPROJECTDB_EXPORT DatabaseLoader
{
public:
    DatabaseLoader();
    virtual ~DatabaseLoader();

    QString sqLiteConnectionOptions() const;

    // Foreign keys on (the schema's ON DELETE rules rely on it), then UTF-16
    // text encoding, which only takes effect on a file without tables yet.
    static bool setupDatabasePragmas(QSqlDatabase &database);
};

} // namespace Tavrin::Database
