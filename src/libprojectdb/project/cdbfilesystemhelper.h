#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// The path rules between a project folder and its database folder. Stateless.
class LIBPROJECTDB_EXPORT CDBFileSystemHelper
{
public:
    CDBFileSystemHelper() = delete;

    // The project folder with "/" at the end, when the file lies in its "DB/" folder; else empty.
    static QString projectPathFromDatabaseFileName(const QString &databaseFileName);
    // The folder's "DB/" folder; empty for an empty folder.
    static QString projectDatabasePathFromProjectPath(const QString &projectPath);
};

} // namespace Tavrin::Database
