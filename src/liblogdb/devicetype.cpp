#include "liblogdb/devicetype.h"

namespace Velk::LoggingDatabase {

const char DeviceType::ComponentName[] = "device_type";

DeviceType::DeviceType(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

DeviceType::~DeviceType() = default;

QString DeviceType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes DeviceType::type() const
{
    return ComponentDeviceType;
}

bool operator==(const DeviceType &left, const DeviceType &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName() && left.getDescription() == right.getDescription();
}

bool operator!=(const DeviceType &left, const DeviceType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
