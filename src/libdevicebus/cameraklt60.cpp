#include "libdevicebus/cameraklt60.h"

namespace velk {
namespace devicelib {

CameraKLT60::CameraKLT60(const Device &prototype) : CameraKLT(prototype) { }

} // namespace devicelib
} // namespace velk
