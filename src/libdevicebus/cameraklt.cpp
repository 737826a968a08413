#include "libdevicebus/cameraklt.h"

#include "libdevicebus/system.h"

namespace velk {
namespace devicelib {

CameraKLT::CameraKLT(const Device &prototype) : Camera(prototype) { }

void CameraKLT::registerNodes()
{
    Camera::registerNodes();
    if (getSystem()) {
        emit getSystem()->addedRealDeviceCameraKLT(getNodeId());
    }
}

} // namespace devicelib
} // namespace velk
