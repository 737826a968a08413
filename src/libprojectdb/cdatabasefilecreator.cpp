#include "libprojectdb/cdatabasefilecreator.h"

#include "libprojectdb/cdatabaselogger.h"
#include "libprojectdb/databaseloader.h"

#include "liblogging/clogger.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString &creatorLogSource()
{
    static const QString source = QStringLiteral("DatabaseFileCreator");
    return source;
}

bool createFromScripts(const QString &filePath, const QString &tableScript,
                       const QString &indexScript)
{
    // readSqlCommandsFromFile() returns an empty string when a script cannot be read, so this
    // stops before a file is created.
    if (tableScript.isEmpty() || indexScript.isEmpty())
        return false;
    bool open = false;
    {
        // The inner block destroys this handle before removeDatabase() runs; Qt warns that the
        // connection is still in use when a handle to it is alive.
        const QSqlDatabase database =
                CDatabaseFileCreator::createDatabase(filePath, tableScript, indexScript);
        open = database.isOpen();
    }
    // Later users open the file through their own connections.
    QSqlDatabase::removeDatabase(filePath);
    return open;
}

} // namespace

bool CDatabaseFileCreator::createDatabases(const QString &projectDatabasePath,
                                           const QString &metaDatabasePath)
{
    // The project file comes first. If it fails, the meta file is not attempted; if the meta file
    // fails, the finished project file stays on disk.
    if (!createProjectDatabase(projectDatabasePath))
        return false;
    return createMetaDatabase(metaDatabasePath);
}

bool CDatabaseFileCreator::createProjectDatabase(const QString &filePath)
{
    return createFromScripts(filePath, projectDatabaseCreationString(),
                             projectDatabaseIndicesCreationString());
}

bool CDatabaseFileCreator::createMetaDatabase(const QString &filePath)
{
    return createFromScripts(filePath, metaDatabaseCreationString(),
                             metaDatabaseIndicesCreationString());
}

QSqlDatabase CDatabaseFileCreator::createDatabase(const QString &filePath,
                                                  const QString &tableScript,
                                                  const QString &indexScript)
{
    // Only a file made here may be removed again: never delete what was there.
    const bool existed = QFile::exists(filePath);
    // The file path doubles as the connection name, which createFromScripts() relies on for the
    // removal. Qt replaces an existing connection of the same name.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), filePath);
    database.setDatabaseName(filePath);
    database.setConnectOptions(DatabaseLoader().sqLiteConnectionOptions());

    // Shared exit for each failure: logs the reason, then closes before removing, since Windows
    // does not delete a file that is still open. The handle it returns is closed, which is how
    // callers recognise the failure.
    auto fail = [&](const QString &why) {
        CLogger::logMessage(CLogger::Error, creatorLogSource(), why + QLatin1Char(' ') + filePath);
        database.close();
        if (!existed && QFile::exists(filePath) && !QFile::remove(filePath)) {
            CLogger::logMessage(CLogger::Error, creatorLogSource(),
                                QStringLiteral("Could not remove the incomplete database file ")
                                        + filePath);
        }
        return database;
    };

    if (!database.open())
        return fail(QStringLiteral("Database file could not be opened:"));
    if (!DatabaseLoader::setupDatabasePragmas(database))
        return fail(QStringLiteral("Database pragmas failed:"));

    QSqlQuery query(database);
    if (!database.transaction())
        return fail(QStringLiteral("Database creation transaction could not begin:"));
    // Indices refer to the tables, so the table script runs first, and a failure there skips the
    // index script. With both in one transaction, a failing index statement also takes back the
    // tables.
    const bool created =
            processSQLString(tableScript, query) && processSQLString(indexScript, query);
    if (!created) {
        database.rollback();
        return fail(QStringLiteral("Database schema script failed:"));
    }
    if (!database.commit()) {
        database.rollback();
        return fail(QStringLiteral("Database creation could not be committed (%1):")
                            .arg(database.lastError().text()));
    }
    return database;
}

bool CDatabaseFileCreator::processSQLString(const QString &script, QSqlQuery &query)
{
    // Every ";" ends a statement, even one inside a string literal or a trigger body, so the
    // scripts must not contain such a semicolon.
    const QStringList statements = script.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &statement : statements) {
        if (!query.exec(statement + QLatin1Char(';'))) {
            CDatabaseLogger::logQueryExecutionFailure(query);
            return false;
        }
    }
    return true;
}

QString CDatabaseFileCreator::readSqlCommandsFromFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isNull())
        return QString();
    // Text ends at the first zero byte, if there is one: for "A;" followed by two zero bytes, end
    // is 2 and "A;" is returned. Without one, indexOf() gives -1 and all bytes are used.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

QString CDatabaseFileCreator::projectDatabaseCreationString()
{
    return readSqlCommandsFromFile(QStringLiteral(":/sql/SQLITE_KTUSER_CreateTable.sql"));
}

QString CDatabaseFileCreator::projectDatabaseIndicesCreationString()
{
    return readSqlCommandsFromFile(QStringLiteral(":/sql/SQLITE_KTUSER_CreateConstraint.sql"));
}

QString CDatabaseFileCreator::metaDatabaseCreationString()
{
    return readSqlCommandsFromFile(QStringLiteral(":/sql/SQLITE_KTMETA_CreateTable.sql"));
}

QString CDatabaseFileCreator::metaDatabaseIndicesCreationString()
{
    return readSqlCommandsFromFile(QStringLiteral(":/sql/SQLITE_KTMETA_CreateConstraint.sql"));
}

} // namespace Tavrin::Database
