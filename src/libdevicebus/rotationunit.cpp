#include "libdevicebus/rotationunit.h"

namespace velk {
namespace devicelib {

RotationUnit::RotationUnit(const Device &prototype) : Device(prototype) { }

} // namespace devicelib
} // namespace velk
