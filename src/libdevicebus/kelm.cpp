#include "libdevicebus/kelm.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

Kelm::Kelm(const Device &prototype) : Device(prototype) { }

void Kelm::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceKelm(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
