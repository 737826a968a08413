#include "libdevicebus/setup/devicedescriptor.h"

namespace velk {
namespace devicelib {

DeviceDescriptor::DeviceDescriptor(QObject *parent) : QObject(parent) { }

} // namespace devicelib
} // namespace velk
