#include "libdevicebus/camerabrt35.h"

namespace velk {
namespace devicelib {

CameraBRT35::CameraBRT35(const Device &prototype) : Camera(prototype) { }

} // namespace devicelib
} // namespace velk
