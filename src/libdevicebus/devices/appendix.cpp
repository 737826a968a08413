#include "libdevicebus/devices/appendix.h"

namespace velk {
namespace devicelib {

Appendix::Appendix(const Device &prototype) : Device(prototype) { }

void Appendix::registerCapabilities()
{
    if (DeviceId::functionIdOf(getDeviceId()) & DeviceId::FNID_KPNT)
        registerCapability(Capability_KPNT_HD);
}

} // namespace devicelib
} // namespace velk
