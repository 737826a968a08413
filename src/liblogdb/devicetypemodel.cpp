/*
 * Maps DeviceType records to the columns "type", "name" and "description" of "device_types" and
 * back.
 */
#include "liblogdb/devicetypemodel.h"

namespace Velk::LoggingDatabase {

const char DeviceTypeModel::TableName[] = "device_types";
const char DeviceTypeModel::ColType[] = "type";
const char DeviceTypeModel::ColName[] = "name";
const char DeviceTypeModel::ColDescription[] = "description";

DeviceTypeModel::DeviceTypeModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<DeviceType>(manager, parent)
{ }

DeviceTypeModel::DeviceTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                                 QObject *parent)
    : AbstractTableModel<DeviceType>(connection, parent)
{ }

DeviceTypeModel::~DeviceTypeModel() = default;

QString DeviceTypeModel::getComponentName() const
{
    return QString::fromLatin1(DeviceType::ComponentName);
}

ComponentTypes DeviceTypeModel::type() const
{
    return ComponentDeviceType;
}

// The values come from getters that DeviceType inherits. All three columns are written on insert
// and update alike, so an update also overwrites those the caller did not change.
void DeviceTypeModel::insertOrUpdateDbData(DeviceType &record, bool isUpdate, QSqlRecord &row) const
{
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
    row.setValue(QLatin1String(ColDescription), record.getDescription());
}

void DeviceTypeModel::setComponentData(const QSqlRecord &row, DeviceType &record) const
{
    // The integer conversion reports no failure: text that is not a number arrives as 0. The two
    // texts are read through textValue() of the base class instead of a plain toString().
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
    record.setDescription(textValue(row, QLatin1String(ColDescription)));
}

} // namespace Velk::LoggingDatabase
