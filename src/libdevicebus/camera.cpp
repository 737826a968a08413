#include "libdevicebus/camera.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

Camera::Camera(const Device &prototype) : Device(prototype) { }

void Camera::registerNodes()
{
    Device::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceCamera(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
