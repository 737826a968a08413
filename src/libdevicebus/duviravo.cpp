#include "libdevicebus/duviravo.h"

namespace velk {
namespace devicelib {

Duviravo::Duviravo(const Device &prototype) : Device(prototype) { }

} // namespace devicelib
} // namespace velk
