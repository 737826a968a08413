/*
 * Implements the Device record: its component name, its kind and a comparison by value.
 */
#include "liblogdb/device.h"

namespace Velk::LoggingDatabase {

const char Device::ComponentName[] = "device";

// The initialisers follow the order of declaration in the class, which is the order in which
// members are built whatever is written here.
Device::Device(int id)
    : AbstractDbTable(id),
      m_deviceType(0),
      m_canNodeId(QLatin1String("")),
      m_serialNumber(QLatin1String("")),
      m_isAtex(false)
{ }

Device::~Device() = default;

QString Device::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Device::type() const
{
    return ComponentDevice;
}

// Device type and serial number both count, so two devices sharing a serial number still differ by
// type.
bool operator==(const Device &left, const Device &right)
{
    return left.isSame(right) && left.getDeviceType() == right.getDeviceType()
           && left.getCanNodeId() == right.getCanNodeId()
           && left.getSerialNumber() == right.getSerialNumber()
           && left.getIsAtex() == right.getIsAtex();
}

bool operator!=(const Device &left, const Device &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
