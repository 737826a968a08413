/*
 * Translates between Unit records and rows of "units". insertOrUpdateDbData() fills a row from a
 * record and setComponentData() does the reverse; both use the same column constants, so a renamed
 * column changes in one place.
 */
#include "liblogdb/unitmodel.h"

namespace Velk::LoggingDatabase {

const char UnitModel::TableName[] = "units";
const char UnitModel::ColType[] = "type";
const char UnitModel::ColName[] = "name";
const char UnitModel::ColDescription[] = "description";

UnitModel::UnitModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Unit>(manager, parent)
{ }

UnitModel::UnitModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Unit>(connection, parent)
{ }

UnitModel::~UnitModel() = default;

QString UnitModel::getComponentName() const
{
    return QString::fromLatin1(Unit::ComponentName);
}

ComponentTypes UnitModel::type() const
{
    return ComponentUnit;
}

// Sets type, name and description only; the record's id is not written to the row here.
void UnitModel::insertOrUpdateDbData(Unit &record, bool isUpdate, QSqlRecord &row) const
{
    // Inserts and updates write the same three values, so the flag makes no difference.
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
    row.setValue(QLatin1String(ColDescription), record.getDescription());
}

void UnitModel::setComponentData(const QSqlRecord &row, Unit &record) const
{
    // toInt() turns NULL or non-numeric content into 0.
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
    record.setDescription(textValue(row, QLatin1String(ColDescription)));
}

} // namespace Velk::LoggingDatabase
