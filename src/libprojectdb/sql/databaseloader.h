#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

class QSqlDatabase;

namespace Tavrin::Database {

// Opens the SQLite connections of the library with its connect options and
// pragmas. Holds no state of its own; always kept in a shared pointer. The
// connections live in Qt's registry under their connection names.
class LIBPROJECTDB_EXPORT DatabaseLoader
{
public:
    DatabaseLoader();
    virtual ~DatabaseLoader();

    // An invalid handle when the file is missing or its connection cannot be set up; a
    // connection that failed its set-up never stays behind in the registry.
    virtual QSqlDatabase loadDatabase(const QString &dbFilePath, QString connectionName) const;
    virtual bool isOpen(const QString &connectionName) const;
    virtual void unloadDatabase(const QString &connectionName) const;

    QString sqLiteConnectionOptions() const;
    // How long a statement waits for another process's lock: Qt's 5 s unless set. Tests that hold
    // a lock shorten it before connections open.
    static void setBusyTimeoutMs(int ms);

    // Foreign keys on (the schema's ON DELETE rules rely on it), then UTF-16
    // text encoding, which only takes effect on a file without tables yet.
    static bool setupDatabasePragmas(QSqlDatabase &database);

    // Attaches the file under the schema name "meta", so that one transaction of the connection
    // covers both files: with a rollback journal SQLite commits the pair atomically. True when
    // the file is attached afterwards; false inside a transaction (nothing can be attached then),
    // for another file already attached there, or when the file cannot be attached.
    static bool attachMetaDatabase(QSqlDatabase &database, const QString &metaFilePath);
    // Whether the connection has a transaction open.
    static bool inTransaction(const QSqlDatabase &database);
};

} // namespace Tavrin::Database
