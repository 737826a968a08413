#include "libdevicebus/controlpanel.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

ControlPanel::ControlPanel(const Device &prototype) : Device(prototype) { }

void ControlPanel::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceControlPanel(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
