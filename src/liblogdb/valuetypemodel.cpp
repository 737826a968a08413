/*
 * Translates between ValueType records and rows of "value_types". insertOrUpdateDbData() fills a
 * row from a record and setComponentData() does the reverse, through the same column constants, so
 * both directions stay in step when a column is renamed.
 */
#include "liblogdb/valuetypemodel.h"

namespace Velk::LoggingDatabase {

const char ValueTypeModel::TableName[] = "value_types";
const char ValueTypeModel::ColType[] = "type";
const char ValueTypeModel::ColName[] = "name";
const char ValueTypeModel::ColDescription[] = "description";

ValueTypeModel::ValueTypeModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<ValueType>(manager, parent)
{ }

ValueTypeModel::ValueTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                               QObject *parent)
    : AbstractTableModel<ValueType>(connection, parent)
{ }

ValueTypeModel::~ValueTypeModel() = default;

QString ValueTypeModel::getComponentName() const
{
    return QString::fromLatin1(ValueType::ComponentName);
}

ComponentTypes ValueTypeModel::type() const
{
    return ComponentValueType;
}

// Sets type, name and description only; the record's id is not written to the row here.
void ValueTypeModel::insertOrUpdateDbData(ValueType &record, bool isUpdate, QSqlRecord &row) const
{
    // The row gets the same content for an insert and an update.
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
    row.setValue(QLatin1String(ColDescription), record.getDescription());
}

void ValueTypeModel::setComponentData(const QSqlRecord &row, ValueType &record) const
{
    // NULL or non-numeric content becomes type 0, since toInt() reports no error here.
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
    record.setDescription(textValue(row, QLatin1String(ColDescription)));
}

} // namespace Velk::LoggingDatabase
