#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

namespace Tavrin::Database {

// Creates empty project and meta database files from the schema scripts built
// into the library. Stateless; runs on the caller's thread.
class LIBPROJECTDB_EXPORT CDatabaseFileCreator
{
public:
    CDatabaseFileCreator() = delete;

    static bool createDatabases(const QString &projectDatabasePath,
                                const QString &metaDatabasePath);
    static bool createProjectDatabase(const QString &filePath);
    static bool createMetaDatabase(const QString &filePath);

    // The returned connection is registered under the file path and open on
    // success. On failure it is closed and a file that this call made is removed.
    static QSqlDatabase createDatabase(const QString &filePath, const QString &tableScript,
                                       const QString &indexScript);

    static bool processSQLString(const QString &script, QSqlQuery &query);
    static QString readSqlCommandsFromFile(const QString &filePath);

    static QString projectDatabaseCreationString();
    static QString projectDatabaseIndicesCreationString();
    static QString metaDatabaseCreationString();
    static QString metaDatabaseIndicesCreationString();
};

} // namespace Tavrin::Database
