/*
 * Opens the logging database through one SqlDatabaseManager and brings its tables and fixed rows
 * to the state the program expects. initDatabase() drives the work: it starts a transaction,
 * creates the tables if they are missing, compares the stored schema version, records the
 * application version and fills the lookup tables, then commits or rolls back. The steps pass one
 * DbErrors value along by reference, and several of them are skipped once an earlier one has left
 * an error in it. m_manager has to be set first, because the models and queries reach the database
 * through it.
 */
#include "databaseinitialiser.h"

#include "libdevicebus/devices/devicelibtypes.h"
#include "libdevicebus/tables/deviceid.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "liblogdb/applicationversionmodel.h"
#include "liblogdb/categorymodel.h"
#include "liblogdb/databaseversionmodel.h"
#include "liblogdb/devicetypemodel.h"
#include "liblogdb/eventtypemodel.h"
#include "liblogdb/levelmodel.h"
#include "liblogdb/loggingdatabase.h"
#include "liblogdb/sqldatabasemanager.h"
#include "liblogdb/sqllitedatabaseconnection.h"
#include "liblogdb/unitmodel.h"
#include "liblogdb/valuetypemodel.h"
#include "libsharedbase/types/uimessagetypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace Velk {

using namespace Velk::LoggingDatabase;

// Written into a new file and compared with the stored version by checkDatabaseVersion().
// UpdatableSchemaVersion is the one older version that updateDatabase() lifts to this one. Raising
// only this constant to 1.3.0 would leave files at 1.2.0 reported as too old and not updated, so
// change both with updateDatabase() in view.
const VersionType DatabaseInitialiser::CurrentSchemaVersion(1, 2, 0);
const VersionType DatabaseInitialiser::UpdatableSchemaVersion(1, 0, 0);
const VersionType DatabaseInitialiser::DbLibVersion(0, 0, 2);
const char DatabaseInitialiser::FallbackFileName[] = "test_db1_1_0.s3db";

namespace {

// Looks an enumeration up by the name it was registered with in T's meta object. A name that is
// not found gives an invalid QMetaEnum with no keys, so fillFromEnum() would then add no rows and
// report no error. Check the string when an enumeration is renamed.
template<typename T>
QMetaEnum metaEnum(const char *name)
{
    const QMetaObject &meta = T::staticMetaObject;
    return meta.enumerator(meta.indexOfEnumerator(name));
}

} // namespace

DatabaseInitialiser::DatabaseInitialiser(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath)
{ }

DatabaseInitialiser::~DatabaseInitialiser() = default;

QStringList DatabaseInitialiser::tableScripts()
{
    // Created in this order, each name resolved below ":/tables/" by executeSqlScripts(). A new
    // table needs its script listed here as well as in the resources. Files that already have
    // their tables do not run this list again.
    return {QStringLiteral("DatabaseVersion.sql"),
            QStringLiteral("Unit.sql"),
            QStringLiteral("ValueType.sql"),
            QStringLiteral("DeviceType.sql"),
            QStringLiteral("EventType.sql"),
            QStringLiteral("EventValue.sql"),
            QStringLiteral("Level.sql"),
            QStringLiteral("Device.sql"),
            QStringLiteral("Category.sql"),
            QStringLiteral("Event.sql"),
            QStringLiteral("Message.sql"),
            QStringLiteral("UserResponse.sql"),
            QStringLiteral("ApplicationVersion.sql")};
}

LoggingDatabase::LoggingDatabase *DatabaseInitialiser::initDatabase(DbErrors &result)
{
    result = UNDEFINED;
    // The member itself takes the fallback name, so that later error messages name the file in
    // use.
    if (m_filePath.isEmpty())
        m_filePath = QLatin1String(FallbackFileName);
    QSharedPointer<IDatabaseConnection> connection(new SqlLiteDatabaseConnection(m_filePath));
    m_manager.reset(new SqlDatabaseManager(connection));
    auto *database = new LoggingDatabase::LoggingDatabase(m_manager);

    // A new database gets its tables and some hundred lookup rows: one commit for all of them,
    // not one synced commit per row on the GUI thread.
    QSqlDatabase db = m_manager->getDatabase();
    // Has to start before the tables are created: SQLite rolls CREATE TABLE back with the rest of
    // a transaction. If no transaction can be started, batched stays false, each statement commits
    // by itself, and both the commit and the rollback below are skipped.
    const bool batched = (db.isOpen() || db.open()) && db.transaction();
    m_creatingTables = false;
    createDatabaseSchemata(result);
    // Tables made before a failed script would make the next start take the schema as there.
    const bool creationFailed = m_creatingTables && result != Ok;
    if (result == Ok)
        checkDatabaseVersion(result);
    registerApplicationVersion(result);
    if (result == Ok)
        fillLookupTables(result);
    // Only a failed creation is rolled back on purpose. Other errors, such as a schema version
    // that does not match, still go on to the commit, which keeps what was written.
    if (batched && creationFailed) {
        qCritical().noquote() << "LoggingDatabase - ERROR creating the tables failed: "
                                         + m_filePath;
        db.rollback();
        // A later step may have set result back to Ok although the tables are gone again.
        if (result == Ok)
            result = DATABASE_ERROR;
    } else if (batched && !db.commit()) {
        qCritical().noquote() << "LoggingDatabase - ERROR commit of the initialisation failed: "
                                         + db.lastError().text();
        db.rollback();
        if (result == Ok)
            result = DATABASE_ERROR;
    }
    // The message log model is built once the start-up cleaning has ended, not here.
    return database;
}

// Takes the presence of the table "database_versions" as the sign that the whole schema exists;
// the other tables are not looked for. If it is absent, all scripts run and the version row is
// written, so a new file passes the version check that follows.
void DatabaseInitialiser::createDatabaseSchemata(DbErrors &result)
{
    QSqlDatabase db = m_manager->getDatabase();
    if (!db.isOpen() && !db.open()) {
        qCritical().noquote() << "LoggingDatabase - ERROR database not open: " + m_filePath;
        result = DATABASE_NOT_CONNECTED;
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                   "name='database_versions';"))) {
        result = UNKNOWN_ERROR;
        qCritical().noquote() << "LoggingDatabase - ERROR createDatabaseSchemata db error: "
                                         + query.lastError().text();
        return;
    }
    if (query.next() && query.value(0).toString() == QLatin1String("database_versions")) {
        result = Ok;
        return;
    }
    // Ends the SELECT on sqlite_master before the scripts change the schema it reads.
    query.finish();
    m_creatingTables = true;
    result = createTables(db);
    if (result == Ok)
        writeDatabaseVersion(result);
}

DatabaseInitialiser::DbErrors DatabaseInitialiser::createTables(QSqlDatabase db)
{
    if (!db.isOpen() && !db.open())
        return DATABASE_NOT_CONNECTED;
    QSqlQuery query(db);
    return executeSqlScripts(tableScripts(), query);
}

// Runs the scripts one after another and stops at the first failure: UNKNOWN_ERROR if a resource
// cannot be opened, DATABASE_ERROR if its SQL fails. Undoing the scripts that ran before is left
// to the rollback in initDatabase().
DatabaseInitialiser::DbErrors DatabaseInitialiser::executeSqlScripts(const QStringList &scripts,
                                                                     QSqlQuery &query)
{
    for (const QString &script : scripts) {
        QFile file(QStringLiteral(":/tables/") + script);
        if (!file.open(QIODevice::ReadOnly))
            return UNKNOWN_ERROR;
        QString statement;
        // Leaves out lines that begin with "--" and sends the rest in one exec() call. Qt's SQLite
        // driver takes one statement per call, so a script can hold only one. A script made up of
        // comment lines alone ends in an empty query, which exec() refuses.
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            if (!line.startsWith(QLatin1String("--")))
                statement += line;
        }
        if (!query.exec(statement))
            return DATABASE_ERROR;
        file.close();
    }
    return Ok;
}

// Keeps the schema version in the single row VersionRowId, written for a new file and again after
// an update. The lookup of a missing row has to leave result at Ok and give the id 0, otherwise
// the first row would never be written.
void DatabaseInitialiser::writeDatabaseVersion(DbErrors &result)
{
    DatabaseVersion version(VersionRowId);
    version.setSchemataVersion(CurrentSchemaVersion);
    version.setSchemaMinCompatibleVersion(CurrentSchemaVersion);
    version.setDbLibVersion(DbLibVersion);
    version.setInstallDat(QDateTime::currentDateTime());

    DatabaseVersionModel model(m_manager);
    const DatabaseVersion stored = model.getComponentById(VersionRowId, result);
    if (result != Ok)
        return;
    if (stored.getId() != 0 && stored == version)
        return;
    model.insertOrUpdateComponent(version, true, result, false);
}

// A missing row counts as version 0.0.0 and is therefore too old. With 1.2.0 as the current
// version, a stored 1.1.0 gives SCHEMATA_TO_OLD, a stored 1.3.0 gives SCHEMATA_TO_NEW, and an
// equal version leaves the result of the lookup as it is.
void DatabaseInitialiser::checkDatabaseVersion(DbErrors &result)
{
    DatabaseVersionModel model(m_manager);
    const DatabaseVersion stored = model.getComponentById(VersionRowId, result);
    const bool hasRow = stored.getId() != 0;
    const VersionType storedVersion = hasRow ? stored.getSchemataVersion() : VersionType(0, 0, 0);
    if (CurrentSchemaVersion > storedVersion || !hasRow) {
        // The update works on a copy, so its own outcome does not replace the result of this
        // check.
        DbErrors updateResult = result;
        updateDatabase(stored, updateResult);
    }
    if (CurrentSchemaVersion > storedVersion) {
        qCritical().noquote() << "LoggingDatabase version is to old";
        result = SCHEMATA_TO_OLD;
    } else if (CurrentSchemaVersion < storedVersion) {
        qCritical().noquote() << "LoggingDatabase version is to new";
        result = SCHEMATA_TO_NEW;
    }
}

// Goes on only for a file without a version row or with exactly UpdatableSchemaVersion; a file at
// 1.1.0 is left untouched. The update adds lookup rows and rewrites the version row, and runs no
// table scripts.
void DatabaseInitialiser::updateDatabase(const DatabaseVersion &stored, DbErrors &result)
{
    if (stored.getId() != 0 && stored.getSchemataVersion() != UpdatableSchemaVersion)
        return;
    fillLookupTables(result);
    // The version is written last, so that after a failed fill the file still carries its old
    // version and the next start tries again.
    if (result == Ok)
        writeDatabaseVersion(result);
}

// Adds one row for each application version that has used this file. A version already listed
// keeps its row, and with it the date of its first start.
void DatabaseInitialiser::registerApplicationVersion(DbErrors &result)
{
    const QString version = QCoreApplication::applicationVersion();
    ApplicationVersionModel model(m_manager);
    const QList<ApplicationVersion> rows = model.getComponentsByColumn(
            QLatin1String(ApplicationVersionModel::ColApplicationVersion), version, result);
    if (result != Ok) {
        qCritical().noquote() << "ERROR failed to get ApplicationVersion from database ";
        return;
    }
    if (!rows.isEmpty())
        return;
    ApplicationVersion row;
    row.setApplicationVersion(version);
    row.setInstallDat(QDateTime::currentDateTime());
    model.insertOrUpdateIfChanged(row, true, result, false);
}

// The chain stops at the first table that fails and leaves that error in result, which is why the
// value of the expression itself is dropped.
void DatabaseInitialiser::fillLookupTables(DbErrors &result)
{
    (void)(fillDeviceTypes(result) && fillUnits(result) && fillLevels(result)
           && fillEventTypes(result) && fillValueTypes(result)
           && fillCategoriesFromUiMessageTypes(result) && fillCategoriesFromVelkMessage(result));
}

// Adds a row for each enumeration value that the table lacks, matched by the number and not by the
// name. Renaming a key therefore does not rename its stored row, and rows of removed values stay.
// Of two keys with the same value, the first one gives the name.
template<typename Model, typename Record>
bool DatabaseInitialiser::fillFromEnum(const QMetaEnum &enumeration, DbErrors &result)
{
    Model model(m_manager);
    for (int i = 0; i < enumeration.keyCount(); ++i) {
        const int value = enumeration.value(i);
        const QList<Record> rows = model.getComponentsByColumn(QLatin1String(Model::ColType),
                                                               QString::number(value), result);
        if (result != Ok)
            return false;
        if (!rows.isEmpty())
            continue;
        Record row(0);
        row.setType(value);
        row.setName(QLatin1String(enumeration.key(i)));
        model.insertOrUpdateIfChanged(row, false, result, false);
        if (result != Ok)
            return false;
    }
    return result == Ok;
}

bool DatabaseInitialiser::fillDeviceTypes(DbErrors &result)
{
    return fillFromEnum<DeviceTypeModel, DeviceType>(metaEnum<velk::devicelib::DeviceId>("ClassId"),
                                                     result);
}

bool DatabaseInitialiser::fillUnits(DbErrors &result)
{
    return fillFromEnum<UnitModel, Unit>(metaEnum<velk::devicelib::DeviceLibTypes>("Units"),
                                         result);
}

bool DatabaseInitialiser::fillLevels(DbErrors &result)
{
    return fillFromEnum<LevelModel, Level>(metaEnum<Tavrin::Base::UiMessageTypes>("MsgLevel"),
                                           result);
}

bool DatabaseInitialiser::fillEventTypes(DbErrors &result)
{
    return fillFromEnum<EventTypeModel, EventType>(
            metaEnum<velk::devicelib::DeviceLibTypes>("EventTypes"), result);
}

bool DatabaseInitialiser::fillValueTypes(DbErrors &result)
{
    return fillFromEnum<ValueTypeModel, ValueType>(
            metaEnum<velk::devicelib::DeviceLibTypes>("ValueTypes"), result);
}

bool DatabaseInitialiser::fillCategoriesFromUiMessageTypes(DbErrors &result)
{
    return fillFromEnum<CategoryModel, Category>(
            metaEnum<Tavrin::Base::UiMessageTypes>("MsgCategory"), result);
}

// Shares its table with the UI message categories, which are filled first. If both enumerations
// have a value 3, the row keeps the name from UiMessageTypes and the one from here is skipped.
bool DatabaseInitialiser::fillCategoriesFromVelkMessage(DbErrors &result)
{
    return fillFromEnum<CategoryModel, Category>(
            metaEnum<Velk::Library::IVelkMessage>("MsgCategory"), result);
}

} // namespace Velk
