#pragma once

#include "liblogdb/dbtypes.h"
#include "liblogdb/versiontype.h"

#include <QMetaEnum>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlQuery;

namespace Velk::LoggingDatabase {
class DatabaseVersion;
class LoggingDatabase;
class SqlDatabaseManager;
} // namespace Velk::LoggingDatabase

namespace Velk {

// Turns a file path into a working logging database: creates the tables of a new file, checks
// and updates the stored schema version, records the running application version and fills the
// lookup tables from the enumerations of the device bus, the device system and the UI messages.
class DatabaseInitialiser : public QObject
{
    Q_OBJECT

public:
    using DbErrors = Velk::LoggingDatabase::DbErrors;

    static const Velk::LoggingDatabase::VersionType CurrentSchemaVersion;
    static const Velk::LoggingDatabase::VersionType UpdatableSchemaVersion;
    static const Velk::LoggingDatabase::VersionType DbLibVersion;
    static constexpr int VersionRowId = 1;
    static const char FallbackFileName[];

    explicit DatabaseInitialiser(const QString &filePath, QObject *parent = nullptr);
    ~DatabaseInitialiser() override;

    // The caller owns the returned object; it is returned whatever the result says.
    Velk::LoggingDatabase::LoggingDatabase *initDatabase(DbErrors &result);

    static QStringList tableScripts();

private:
    DbErrors createTables(QSqlDatabase db);
    DbErrors executeSqlScripts(const QStringList &scripts, QSqlQuery &query);
    void createDatabaseSchemata(DbErrors &result);
    void writeDatabaseVersion(DbErrors &result);
    void checkDatabaseVersion(DbErrors &result);
    void updateDatabase(const Velk::LoggingDatabase::DatabaseVersion &stored, DbErrors &result);
    void registerApplicationVersion(DbErrors &result);
    void fillLookupTables(DbErrors &result);
    bool fillDeviceTypes(DbErrors &result);
    bool fillUnits(DbErrors &result);
    bool fillLevels(DbErrors &result);
    bool fillEventTypes(DbErrors &result);
    bool fillValueTypes(DbErrors &result);
    bool fillCategoriesFromUiMessageTypes(DbErrors &result);
    bool fillCategoriesFromVelkMessage(DbErrors &result);

    template<typename Model, typename Record>
    bool fillFromEnum(const QMetaEnum &enumeration, DbErrors &result);

    QSharedPointer<Velk::LoggingDatabase::SqlDatabaseManager> m_manager;
    QString m_filePath;
    // Set while a new file gets its tables: a failure then leaves none of them.
    bool m_creatingTables = false;
};

} // namespace Velk
