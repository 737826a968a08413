#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;

// Creates empty project and meta database files from the schema scripts built
// into the library, and writes the first rows of a new project: the version rows, the project,
// its first job and the participants. Stateless; runs on the caller's thread, on the caller's
// connections. The row writers add the values they generate to the caller's change set.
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

    static bool writeProjectDatabaseData(QSqlDatabase &database,
                                         CDomainObjectChangeSetPrivate &changeSet);
    static bool writeMetaDatabaseData(QSqlDatabase &database,
                                      CDomainObjectChangeSetPrivate &changeSet);
    static bool writeUserVersionRecord(DBTableType tableType, QSqlDatabase &database,
                                       CDomainObjectChangeSetPrivate &changeSet);
    static bool writeMetaVersionRecord(DBTableType tableType, QSqlDatabase &database,
                                       CDomainObjectChangeSetPrivate &changeSet);
    static bool writeProjectRecord(QSqlDatabase &database,
                                   CDomainObjectChangeSetPrivate &changeSet);
    static bool writeJobRecord(QSqlDatabase &database, CDomainObjectChangeSetPrivate &changeSet);
    // Each participant is written from its own copy of the change set.
    static bool writeAllParticipantRecords(QSqlDatabase &database,
                                           CDomainObjectChangeSetPrivate &changeSet);
};

} // namespace Tavrin::Database
