#include "libdevicebus/tfc.h"

namespace velk {
namespace devicelib {

Tfc::Tfc(const Device &prototype) : Device(prototype) { }

} // namespace devicelib
} // namespace velk
