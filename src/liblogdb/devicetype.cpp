/*
 * Gives the DeviceType record its name and kind; its data and their comparison come from
 * LookupRecord.
 */
#include "liblogdb/devicetype.h"

namespace Velk::LoggingDatabase {

const char DeviceType::ComponentName[] = "device_type";

DeviceType::DeviceType(int id) : LookupRecord(id) { }

DeviceType::~DeviceType() = default;

QString DeviceType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes DeviceType::type() const
{
    return ComponentDeviceType;
}

// Finds the operator== declared as a friend in the class through its arguments.
bool operator!=(const DeviceType &left, const DeviceType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
