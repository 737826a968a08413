/*
 * Maps DatabaseVersion records to the columns of "database_versions" and back. Versions cross this
 * border as text: writing joins their parts with dots, and reading hands the text to the
 * VersionType constructor. Both directions have to keep the same format, or a stored version would
 * not come back as it was.
 */
#include "liblogdb/databaseversionmodel.h"

namespace Velk::LoggingDatabase {

const char DatabaseVersionModel::TableName[] = "database_versions";
const char DatabaseVersionModel::ColSchemataVersion[] = "schemata_version";
const char DatabaseVersionModel::ColDbLibVersion[] = "db_lib_version";
const char DatabaseVersionModel::ColInstallDat[] = "install_dat";
const char DatabaseVersionModel::ColSchemaMinCompatibleVersion[] = "schema_min_compatible_version";

DatabaseVersionModel::DatabaseVersionModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                           QObject *parent)
    : AbstractTableModel<DatabaseVersion>(manager, parent)
{ }

DatabaseVersionModel::DatabaseVersionModel(const QSharedPointer<IDatabaseConnection> &connection,
                                           QObject *parent)
    : AbstractTableModel<DatabaseVersion>(connection, parent)
{ }

DatabaseVersionModel::~DatabaseVersionModel() = default;

QString DatabaseVersionModel::getComponentName() const
{
    return QString::fromLatin1(DatabaseVersion::ComponentName);
}

ComponentTypes DatabaseVersionModel::type() const
{
    return ComponentDatabaseVersion;
}

// The date is handed over as a QDateTime, while the three versions become strings first. isUpdate
// is unused since an update writes the same four columns as an insert.
void DatabaseVersionModel::insertOrUpdateDbData(DatabaseVersion &record, bool isUpdate,
                                                QSqlRecord &row) const
{
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColSchemataVersion),
                 record.getSchemataVersion().toString(QLatin1Char('.')));
    row.setValue(QLatin1String(ColDbLibVersion),
                 record.getDbLibVersion().toString(QLatin1Char('.')));
    row.setValue(QLatin1String(ColInstallDat), record.getInstallDat());
    row.setValue(QLatin1String(ColSchemaMinCompatibleVersion),
                 record.getSchemaMinCompatibleVersion().toString(QLatin1Char('.')));
}

void DatabaseVersionModel::setComponentData(const QSqlRecord &row, DatabaseVersion &record) const
{
    // A null column or one missing from the row gives an empty string, so VersionType has to cope
    // with empty text.
    record.setSchemataVersion(VersionType(row.value(QLatin1String(ColSchemataVersion)).toString()));
    record.setDbLibVersion(VersionType(row.value(QLatin1String(ColDbLibVersion)).toString()));
    record.setInstallDat(row.value(QLatin1String(ColInstallDat)).toDateTime());
    record.setSchemaMinCompatibleVersion(
            VersionType(row.value(QLatin1String(ColSchemaMinCompatibleVersion)).toString()));
}

} // namespace Velk::LoggingDatabase
