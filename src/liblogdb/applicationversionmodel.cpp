/*
 * Maps ApplicationVersion records to the named columns of "application_versions" and back.
 * insertOrUpdateDbData() fills a row from a record and setComponentData() fills a record from a
 * row, so the two have to agree on columns and value types. The constructors differ only in
 * handing the base class a manager or a single connection.
 */
#include "liblogdb/applicationversionmodel.h"

namespace Velk::LoggingDatabase {

const char ApplicationVersionModel::TableName[] = "application_versions";
const char ApplicationVersionModel::ColInstallDat[] = "install_dat";
const char ApplicationVersionModel::ColApplicationVersion[] = "application_version";
const char ApplicationVersionModel::ColComment[] = "comment";

ApplicationVersionModel::ApplicationVersionModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                                 QObject *parent)
    : AbstractTableModel<ApplicationVersion>(manager, parent)
{ }

ApplicationVersionModel::ApplicationVersionModel(
        const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<ApplicationVersion>(connection, parent)
{ }

ApplicationVersionModel::~ApplicationVersionModel() = default;

QString ApplicationVersionModel::getComponentName() const
{
    return QString::fromLatin1(ApplicationVersion::ComponentName);
}

ComponentTypes ApplicationVersionModel::type() const
{
    return ComponentApplicationVersion;
}

// Inserts and updates write the same three columns, so isUpdate plays no part.
// QSqlRecord::setValue() ignores a name the row does not have, so a misspelt column would be
// dropped without an error.
void ApplicationVersionModel::insertOrUpdateDbData(ApplicationVersion &record, bool isUpdate,
                                                   QSqlRecord &row) const
{
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColInstallDat), record.getInstallDat());
    row.setValue(QLatin1String(ColApplicationVersion), record.getApplicationVersion());
    row.setValue(QLatin1String(ColComment), record.getComment());
}

void ApplicationVersionModel::setComponentData(const QSqlRecord &row,
                                               ApplicationVersion &record) const
{
    // A null or unreadable value becomes an invalid QDateTime instead of an error.
    record.setInstallDat(row.value(QLatin1String(ColInstallDat)).toDateTime());
    record.setApplicationVersion(textValue(row, QLatin1String(ColApplicationVersion)));
    record.setComment(textValue(row, QLatin1String(ColComment)));
}

} // namespace Velk::LoggingDatabase
