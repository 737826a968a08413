/*
 * Maps Device records to the columns of "devices" and back. Three columns are set directly, while
 * the device type goes through setReferenceValue() of the base class.
 */
#include "liblogdb/devicemodel.h"

namespace Velk::LoggingDatabase {

// EventBatchWriter spells this table and its columns "device_type" and "serial_number" out in its
// own SQL, so a renaming has to be made there as well.
const char DeviceModel::TableName[] = "devices";
const char DeviceModel::ColDeviceType[] = "device_type";
const char DeviceModel::ColCanNodeId[] = "can_node_id";
const char DeviceModel::ColSerialNumber[] = "serial_number";
const char DeviceModel::ColIsAtex[] = "is_atex";

DeviceModel::DeviceModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Device>(manager, parent)
{ }

DeviceModel::DeviceModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Device>(connection, parent)
{ }

DeviceModel::~DeviceModel() = default;

QString DeviceModel::getComponentName() const
{
    return QString::fromLatin1(Device::ComponentName);
}

ComponentTypes DeviceModel::type() const
{
    return ComponentDevice;
}

void DeviceModel::insertOrUpdateDbData(Device &record, bool isUpdate, QSqlRecord &row) const
{
    // The only column here whose writing is told whether the row is being updated.
    setReferenceValue(row, QLatin1String(ColDeviceType), record.getDeviceType(), isUpdate);
    row.setValue(QLatin1String(ColCanNodeId), record.getCanNodeId());
    row.setValue(QLatin1String(ColSerialNumber), record.getSerialNumber());
    row.setValue(QLatin1String(ColIsAtex), record.getIsAtex());
}

void DeviceModel::setComponentData(const QSqlRecord &row, Device &record) const
{
    record.setDeviceType(row.value(QLatin1String(ColDeviceType)).toInt());
    record.setCanNodeId(textValue(row, QLatin1String(ColCanNodeId)));
    record.setSerialNumber(textValue(row, QLatin1String(ColSerialNumber)));
    // A null value reads as false, so a missing flag cannot be told from one that is not set.
    record.setIsAtex(row.value(QLatin1String(ColIsAtex)).toBool());
}

} // namespace Velk::LoggingDatabase
