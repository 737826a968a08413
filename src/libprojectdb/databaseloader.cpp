#include "libprojectdb/databaseloader.h"

#include "liblogging/clogger.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

DatabaseLoader::DatabaseLoader() = default;

DatabaseLoader::~DatabaseLoader() = default;

namespace {

QString loaderSource()
{
    return QStringLiteral("DatabaseLoader");
}

// Opens a registered or new connection and sets it up; on failure nothing stays registered.
QSqlDatabase openAndSetUp(const QString &connectionName)
{
    {
        // The false keeps Qt from opening the connection by itself, so that a failed open is
        // noticed below.
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if ((database.isOpen() || database.open())
            && DatabaseLoader::setupDatabasePragmas(database))
            return database;
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return QSqlDatabase();
}

} // namespace

QSqlDatabase DatabaseLoader::loadDatabase(const QString &dbFilePath, QString connectionName) const
{
    if (dbFilePath.contains(QLatin1String("_conid_")))
        CLogger::logMessage(CLogger::Error, loaderSource(), QStringLiteral("Invalid dbFilePath"));
    if (connectionName.isEmpty())
        connectionName = dbFilePath;
    // With URI names enabled a relative "file:" name would be read as options: open absolute
    // paths only.
    const QString absolutePath = QFileInfo(dbFilePath).absoluteFilePath();
    // SQLite creates a missing file on opening, so without this check a wrong path would yield a
    // new empty database. The caller gets an invalid handle instead.
    if (dbFilePath.isEmpty() || !QFile::exists(absolutePath))
        return QSqlDatabase();

    if (QSqlDatabase::contains(connectionName)) {
        {
            // An open connection is returned as it stands, found by name alone. The block drops
            // this handle before openAndSetUp() may remove the connection.
            const QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
            if (existing.isOpen())
                return existing;
        }
        CLogger::logMessage(CLogger::Error, loaderSource(),
                            QStringLiteral("Database connection exists but is closed (")
                                    + connectionName + QLatin1Char(')'));
        return openAndSetUp(connectionName);
    }

    {
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(absolutePath);
        // Options count only when set before opening.
        database.setConnectOptions(sqLiteConnectionOptions());
        // A failure is not handled here: openAndSetUp() tries once more and unregisters the
        // connection if that fails too.
        if (database.open()) {
            CLogger::logMessage(CLogger::Info, loaderSource(),
                                QStringLiteral("New database connection opened (") + connectionName
                                        + QLatin1Char(')'));
        }
    }
    return openAndSetUp(connectionName);
}

bool DatabaseLoader::isOpen(const QString &connectionName) const
{
    if (!QSqlDatabase::contains(connectionName))
        return false;
    // Asking must not reopen a closed connection behind the set-up's back.
    return QSqlDatabase::database(connectionName, false).isOpen();
}

// Accepts only names with the "_conid_" marker; others are logged and left registered. For an
// unknown name the lookup gives an invalid handle, which is logged as a warning.
void DatabaseLoader::unloadDatabase(const QString &connectionName) const
{
    if (!connectionName.contains(QLatin1String("_conid_"))) {
        CLogger::logMessage(CLogger::Error, loaderSource(),
                            QStringLiteral("Invalid connectionName"));
        return;
    }
    {
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if (database.isValid()) {
            database.close();
        } else {
            CLogger::logMessage(CLogger::Warning, loaderSource(),
                                QStringLiteral("Attempt to close on invalid database handler %1")
                                        .arg(connectionName));
        }
    }
    // Reached after the block has destroyed the local handle; copies held by callers must be gone
    // by then as well.
    QSqlDatabase::removeDatabase(connectionName);
}

QString DatabaseLoader::sqLiteConnectionOptions() const
{
    return QStringLiteral("QSQLITE_OPEN_URI=1;");
}

bool DatabaseLoader::setupDatabasePragmas(QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        return false;
    return query.exec(QStringLiteral("PRAGMA encoding = \"UTF-16\";"));
}

} // namespace Tavrin::Database
