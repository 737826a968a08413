#pragma once

#include "liblogdb/sqldatabasemanager.h"
#include "liblogdb/sqllitedatabaseconnection.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QSharedPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

// Shared set-up of the logging database tests: a database file in a temporary folder, created
// from the table scripts the way the program does it.
namespace LogDbFixture {

using Velk::LoggingDatabase::SqlDatabaseManager;
using Velk::LoggingDatabase::SqlLiteDatabaseConnection;

inline const char DatabaseFileName[] = "log_db1_1_0.db3";

// In the program's order of creation.
inline QStringList tableScripts()
{
    return {QStringLiteral(":/tables/DatabaseVersion.sql"),
            QStringLiteral(":/tables/Unit.sql"),
            QStringLiteral(":/tables/ValueType.sql"),
            QStringLiteral(":/tables/DeviceType.sql"),
            QStringLiteral(":/tables/EventType.sql"),
            QStringLiteral(":/tables/EventValue.sql"),
            QStringLiteral(":/tables/Level.sql"),
            QStringLiteral(":/tables/Device.sql"),
            QStringLiteral(":/tables/Category.sql"),
            QStringLiteral(":/tables/Event.sql"),
            QStringLiteral(":/tables/Message.sql"),
            QStringLiteral(":/tables/UserResponse.sql"),
            QStringLiteral(":/tables/ApplicationVersion.sql")};
}

// Drops the comment lines and joins the rest, as the program reads a script.
inline QString scriptStatement(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith(QLatin1String("--")))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// One transaction, only to keep the tests fast.
inline bool createTables(QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    for (const QString &script : tableScripts()) {
        QSqlQuery query(db);
        if (!query.exec(scriptStatement(script))) {
            qWarning() << script << query.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

inline bool exec(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        return false;
    }
    return true;
}

inline QVariant scalar(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return QVariant();
    return query.value(0);
}

// Output of the sqlite3 tool on a database file; empty when the tool failed.
inline QString sqlite3(const QString &path, const QString &command)
{
    QProcess process;
    // Waits out a write lock of the library instead of failing at once.
    process.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), path, command});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A database file in its own temporary folder with its connection manager.
struct Database
{
    explicit Database(bool withTables = true)
        : path(dir.filePath(QLatin1String(DatabaseFileName))),
          connection(new SqlLiteDatabaseConnection(path)),
          manager(new SqlDatabaseManager(connection))
    {
        if (withTables)
            ready = createTables(manager->getDatabase());
    }

    QSqlDatabase db() { return manager->getDatabase(); }

    QTemporaryDir dir;
    QString path;
    QSharedPointer<SqlLiteDatabaseConnection> connection;
    QSharedPointer<SqlDatabaseManager> manager;
    bool ready = false;
};

} // namespace LogDbFixture
