#include "libdevicebus/bus/devicebuslog.h"

namespace velk {
namespace devicelib {

Q_LOGGING_CATEGORY(lcDeviceBus, "velk.devicelib")

} // namespace devicelib
} // namespace velk
