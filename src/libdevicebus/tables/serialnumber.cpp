#include "libdevicebus/tables/serialnumber.h"

namespace velk {
namespace devicelib {

SerialNumber::SerialNumber(QObject *parent) : QObject(parent) { }

} // namespace devicelib
} // namespace velk
