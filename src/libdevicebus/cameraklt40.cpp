#include "libdevicebus/cameraklt40.h"

namespace velk {
namespace devicelib {

CameraKLT40::CameraKLT40(const Device &prototype) : CameraKLT(prototype) { }

} // namespace devicelib
} // namespace velk
