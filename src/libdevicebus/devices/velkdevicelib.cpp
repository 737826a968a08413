#include "libdevicebus/devices/velkdevicelib.h"

namespace velk {
namespace devicelib {

System *VelkDeviceLib::m_system = nullptr;

System *VelkDeviceLib::getSystem()
{
    return m_system;
}

void VelkDeviceLib::setSystem(System *system)
{
    m_system = system;
}

} // namespace devicelib
} // namespace velk
