/*
 * Builds new SQLite files from schema scripts held as resources and inserts the first rows.
 * Creation runs a table script and an index script in one transaction, on a connection named after
 * the file path that is dropped again once the file is done. The row writers are a separate step
 * on a connection the caller has opened: the version, project and job writers put generated and
 * fixed values into the change set, then insert what it holds for the table. Failure shows as
 * false, or as a closed connection from createDatabase().
 */
#include "libprojectdb/io/cdatabasefilecreator.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/databaseloader.h"

#include "liblogging/clogger.h"

#include <QDateTime>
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

// Checks the scripts before any file is touched: a resource that could not be read arrives as an
// empty string and ends the call here. createDatabase() reports failure only through the state of
// the connection, so isOpen() is the result.
bool createFromScripts(const QString &filePath, const QString &tableScript,
                       const QString &indexScript)
{
    if (tableScript.isEmpty() || indexScript.isEmpty())
        return false;
    bool open = false;
    {
        // The inner scope destroys this handle before removeDatabase() runs; Qt warns that a
        // connection is still in use when a QSqlDatabase copy outlives its removal.
        const QSqlDatabase database =
                CDatabaseFileCreator::createDatabase(filePath, tableScript, indexScript);
        open = database.isOpen();
    }
    // Later users open the file through their own connections.
    QSqlDatabase::removeDatabase(filePath);
    return open;
}

// Column names of one version table, so that both version tables can share one writer. The callers
// fill it by position and the members all have the same type, so a swapped pair would compile and
// store values in the wrong columns.
struct VersionColumns
{
    QLatin1String pk, timeStamp, guid, date, version, type, creator, update;
};

// Adds the generated values to the change set, then inserts everything the set holds for this
// table, including values put there earlier. Primary key and GUID come from two separate calls.
bool writeVersionRecord(DBTableType tableType, const VersionColumns &columns,
                        const QString &schemaType, QSqlDatabase &database,
                        CDomainObjectChangeSetPrivate &changeSet)
{
    const QString pk = CGuidHelper::createGuid();
    const QString guid = CGuidHelper::createGuid();
    const QString timeStamp = CDatabaseHelper::createTimeStamp();
    const QString date = CDatabaseHelper::createDateTimeStr(QDateTime::currentDateTime());
    changeSet.writeValue(tableType, columns.pk, pk);
    changeSet.writeValue(tableType, columns.timeStamp, timeStamp);
    changeSet.writeValue(tableType, columns.guid, guid);
    changeSet.writeValue(tableType, columns.date, date);
    changeSet.writeValue(tableType, columns.version, CDatabaseLibrary::getCodeDatabaseVersion());
    changeSet.writeValue(tableType, columns.type, schemaType);
    changeSet.writeValue(tableType, columns.creator, QStringLiteral("Ostrel"));
    changeSet.writeValue(tableType, columns.update, QStringLiteral("0"));
    return CDatabaseIO::writeNewObjectToDatabase(tableType, *changeSet.dataForTable(tableType),
                                                 database);
}

bool insertTable(DBTableType tableType, QSqlDatabase &database,
                 const CDomainObjectChangeSetPrivate &changeSet)
{
    const QHash<QString, QVariant> *values = changeSet.dataForTable(tableType);
    return values && CDatabaseIO::writeNewObjectToDatabase(tableType, *values, database);
}

} // namespace

bool CDatabaseFileCreator::createDatabases(const QString &projectDatabasePath,
                                           const QString &metaDatabasePath)
{
    // The meta file is attempted only once the project file is complete; a project file already
    // made stays in place when the meta step fails.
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
    // The path serves as connection name and as database name. addDatabase() replaces a connection
    // already registered under that name, so no other code may be using one for this path during
    // the call.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), filePath);
    database.setDatabaseName(filePath);
    database.setConnectOptions(DatabaseLoader().sqLiteConnectionOptions());

    // Common exit for failures once the connection is registered: it logs, closes, then deletes.
    // Closing comes first because some platforms refuse to remove an open file. The returned
    // connection stays registered but closed.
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
    // Tables come before the indexes that refer to them, and a failed table script skips the index
    // script. The shared transaction means that the schema is written whole or not at all.
    const bool created =
            processSQLString(tableScript, query) && processSQLString(indexScript, query);
    if (!created) {
        database.rollback();
        return fail(QStringLiteral("Database schema script failed:"));
    }
    // A commit that fails, for instance on a lock, can leave the SQLite transaction open, so it is
    // rolled back before the connection is closed.
    if (!database.commit()) {
        database.rollback();
        return fail(QStringLiteral("Database creation could not be committed (%1):")
                            .arg(database.lastError().text()));
    }
    return database;
}

bool CDatabaseFileCreator::processSQLString(const QString &script, QSqlQuery &query)
{
    // The SQLite driver accepts one statement per exec(), hence the split. It knows no quoting, so
    // a script must not have a semicolon inside a literal, a comment or a trigger body. "A; B; "
    // is trimmed and gives two statements, as the empty part after the last semicolon is dropped.
    // Undoing earlier statements after a failure is left to the caller's transaction.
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
    // The text ends at the first zero byte, if there is one: for the bytes A, B, 0, C, end is 2
    // and "AB" is returned.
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

bool CDatabaseFileCreator::writeProjectDatabaseData(QSqlDatabase &database,
                                                    CDomainObjectChangeSetPrivate &changeSet)
{
    // Stops at the first failure and opens no transaction: rows already inserted remain unless the
    // caller wraps the call in a transaction and rolls it back.
    return writeUserVersionRecord(DBTableTypeUsrVer, database, changeSet)
           && writeProjectRecord(database, changeSet) && writeJobRecord(database, changeSet);
}

bool CDatabaseFileCreator::writeMetaDatabaseData(QSqlDatabase &database,
                                                 CDomainObjectChangeSetPrivate &changeSet)
{
    return writeMetaVersionRecord(DBTableTypeMetaVer, database, changeSet)
           && writeAllParticipantRecords(database, changeSet);
}

bool CDatabaseFileCreator::writeUserVersionRecord(DBTableType tableType, QSqlDatabase &database,
                                                  CDomainObjectChangeSetPrivate &changeSet)
{
    return writeVersionRecord(tableType,
                              {USRVER_PK_COLUMN, USRVER_TIMESTAMP_COLUMN, USRVER_GUID_COLUMN,
                               USRVER_DATE_COLUMN, USRVER_VERSION_COLUMN, USRVER_TYPE_COLUMN,
                               USRVER_CREATOR_COLUMN, USRVER_UPDATE_COLUMN},
                              QStringLiteral("KTUSER"), database, changeSet);
}

bool CDatabaseFileCreator::writeMetaVersionRecord(DBTableType tableType, QSqlDatabase &database,
                                                  CDomainObjectChangeSetPrivate &changeSet)
{
    return writeVersionRecord(tableType,
                              {METAVER_PK_COLUMN, METAVER_TIMESTAMP_COLUMN, METAVER_GUID_COLUMN,
                               METAVER_DATE_COLUMN, METAVER_VERSION_COLUMN, METAVER_TYPE_COLUMN,
                               METAVER_CREATOR_COLUMN, METAVER_UPDATE_COLUMN},
                              QStringLiteral("KTMETA"), database, changeSet);
}

// Replaces key, time stamp and version on each call. Values go in by object type but insertTable()
// fetches them by table type, so both must stand for the same table.
bool CDatabaseFileCreator::writeProjectRecord(QSqlDatabase &database,
                                              CDomainObjectChangeSetPrivate &changeSet)
{
    changeSet.writeValue(ObjectTypeProject, PROJECT_PK_COLUMN, CGuidHelper::createGuid());
    changeSet.writeValue(ObjectTypeProject, PROJECT_TIMESTAMP_COLUMN,
                         CDatabaseHelper::createTimeStamp());
    // A date the user entered stays.
    if (!changeSet.containsValue(ObjectTypeProject, PROJECT_DATE_COLUMN)) {
        changeSet.writeValue(ObjectTypeProject, PROJECT_DATE_COLUMN,
                             CDatabaseHelper::createDateTimeStr(QDateTime::currentDateTime()));
    }
    changeSet.writeValue(ObjectTypeProject, PROJECT_VERSION_COLUMN, QStringLiteral("14"));
    return insertTable(DBTableTypeProject, database, changeSet);
}

bool CDatabaseFileCreator::writeJobRecord(QSqlDatabase &database,
                                          CDomainObjectChangeSetPrivate &changeSet)
{
    changeSet.writeValue(ObjectTypeJob, JOB_PK_COLUMN, CGuidHelper::createGuid());
    changeSet.writeValue(ObjectTypeJob, JOB_TIMESTAMP_COLUMN, CDatabaseHelper::createTimeStamp());
    changeSet.writeValue(ObjectTypeJob, JOB_TYPE_COLUMN, QStringLiteral("TVI"));
    changeSet.writeValue(ObjectTypeJob, JOB_KEY_COLUMN, QStringLiteral("Default"));
    return insertTable(DBTableTypeJob, database, changeSet);
}

// Client, contractor and manager are written in this order, and the first failure leaves the later
// ones unwritten.
bool CDatabaseFileCreator::writeAllParticipantRecords(QSqlDatabase &database,
                                                      CDomainObjectChangeSetPrivate &changeSet)
{
    return CParticipantHelper::writeClientRecord(changeSet, database)
           && CParticipantHelper::writeContractorRecord(changeSet, database)
           && CParticipantHelper::writeManagerRecord(changeSet, database);
}

} // namespace Tavrin::Database
