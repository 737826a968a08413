#include "libdevicebus/reel.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

Reel::Reel(const Device &prototype) : Device(prototype) { }

void Reel::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceReel(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
