#include "libprojectdb/sql/databaseloader.h"

#include "liblogging/clogger.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

DatabaseLoader::DatabaseLoader() = default;

DatabaseLoader::~DatabaseLoader() = default;

namespace {

// The driver's own handle; null for a connection that is not an open SQLite one.
sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // The type name is compared before the cast, as another driver's handle would be read as the
    // wrong pointer type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores the pointer itself, hence the one dereference. The driver keeps
    // ownership, so the handle is of use only while the connection stays open.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool sameFile(const QString &attached, const QString &wanted)
{
    if (attached == wanted)
        return true;
    // SQLite names the file with links resolved; the answer is asked for on every statement's
    // connection, so the last pair found alike is kept per thread.
    thread_local QString knownAttached;
    thread_local QString knownWanted;
    if (attached == knownAttached && wanted == knownWanted)
        return true;
    // The canonical path is empty for a file that does not exist. Without the empty test two
    // missing files would compare as equal.
    const QString canonical = QFileInfo(wanted).canonicalFilePath();
    if (canonical.isEmpty() || QFileInfo(attached).canonicalFilePath() != canonical)
        return false;
    // Only a match is remembered; a differing pair goes through the file system again at the next
    // call.
    knownAttached = attached;
    knownWanted = wanted;
    return true;
}

QString loaderSource()
{
    return QStringLiteral("DatabaseLoader");
}

// Opens a registered or new connection and sets it up. On failure nothing stays registered: a
// closed entry left behind would later be reopened by Qt without the pragmas, foreign keys off.
QSqlDatabase openAndSetUp(const QString &connectionName)
{
    {
        // With false Qt does not open the connection by itself, so an open that fails is seen in
        // the condition below.
        QSqlDatabase database = QSqlDatabase::database(connectionName, false);
        if ((database.isOpen() || database.open())
            && DatabaseLoader::setupDatabasePragmas(database))
            return database;
        database.close();
    }
    // The block above has ended, so its QSqlDatabase copy is gone; Qt warns about a connection
    // still in use when a copy outlives the removal.
    QSqlDatabase::removeDatabase(connectionName);
    return QSqlDatabase();
}

} // namespace

QSqlDatabase DatabaseLoader::loadDatabase(const QString &dbFilePath, QString connectionName) const
{
    // The message does not stop the load: the path is still checked and opened below.
    if (dbFilePath.contains(QLatin1String("_conid_")))
        CLogger::logMessage(CLogger::Error, loaderSource(), QStringLiteral("Invalid dbFilePath"));
    // The name is the path as given, not the absolute one, so "a.db3" and "/p/a.db3" become two
    // connections even when they are the same file.
    if (connectionName.isEmpty())
        connectionName = dbFilePath;
    // With URI names enabled a relative "file:" name would be read as options: open absolute
    // paths only.
    const QString absolutePath = QFileInfo(dbFilePath).absoluteFilePath();
    // SQLite would create a missing file on opening, so existence is tested first.
    if (dbFilePath.isEmpty() || !QFile::exists(absolutePath))
        return QSqlDatabase();

    if (QSqlDatabase::contains(connectionName)) {
        {
            // An open connection is returned by its name alone, without comparing its file with
            // dbFilePath; a name has to stay with one file.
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
        database.setConnectOptions(sqLiteConnectionOptions());
        // A failed open is not handled here: openAndSetUp tries once more and then removes the
        // entry.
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
    QSqlDatabase::removeDatabase(connectionName);
}

namespace {
// Atomic, because the setter is static and may run while another thread builds its options.
std::atomic<int> loaderBusyTimeoutMs{0};
}

QString DatabaseLoader::sqLiteConnectionOptions() const
{
    // Read once, so that the test and the text use the same number. 250 gives
    // "QSQLITE_OPEN_URI=1;QSQLITE_BUSY_TIMEOUT=250;", while zero or less leaves the timeout option
    // out.
    const int busyTimeout = loaderBusyTimeoutMs;
    if (busyTimeout > 0)
        return QStringLiteral("QSQLITE_OPEN_URI=1;QSQLITE_BUSY_TIMEOUT=%1;").arg(busyTimeout);
    return QStringLiteral("QSQLITE_OPEN_URI=1;");
}

void DatabaseLoader::setBusyTimeoutMs(int ms)
{
    loaderBusyTimeoutMs = ms;
}

bool DatabaseLoader::setupDatabasePragmas(QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        return false;
    return query.exec(QStringLiteral("PRAGMA encoding = \"UTF-16\";"));
}

bool DatabaseLoader::attachMetaDatabase(QSqlDatabase &database, const QString &metaFilePath)
{
    sqlite3 *handle = sqliteHandle(database);
    if (!handle || metaFilePath.isEmpty())
        return false;
    const QString path = QFileInfo(metaFilePath).absoluteFilePath();
    // A name means a file already holds the schema "meta". This is asked before the transaction
    // test, so a file attached earlier still gives true while a transaction is open.
    if (const char *attached = sqlite3_db_filename(handle, "meta"))
        return sameFile(QString::fromUtf8(attached), path);
    // Attaching would also create a missing file.
    if (!sqlite3_get_autocommit(handle) || !QFile::exists(path))
        return false;
    QSqlQuery attach(database);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS meta;"));
    // Bound as a value, so a quote in the path needs no escaping.
    attach.addBindValue(path);
    if (attach.exec())
        return true;
    const QVariant error(attach.lastError().text());
    CLogger::logMessage(CLogger::Warning, loaderSource(),
                        QStringLiteral("Meta database not attached: ") + path, &error);
    return false;
}

bool DatabaseLoader::inTransaction(const QSqlDatabase &database)
{
    sqlite3 *handle = sqliteHandle(database);
    // SQLite leaves autocommit mode from BEGIN until COMMIT or ROLLBACK, so transactions begun by
    // plain SQL are seen too. No handle counts as no transaction.
    return handle && !sqlite3_get_autocommit(handle);
}

} // namespace Tavrin::Database
