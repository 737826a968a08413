#include "libdevicebus/elevator.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

Elevator::Elevator(const Device &prototype) : Device(prototype) { }

void Elevator::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceElevator(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
