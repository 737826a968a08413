#include "libdevicebus/extralight.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

ExtraLight::ExtraLight(const Device &prototype) : Device(prototype) { }

void ExtraLight::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceExtraLight(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
