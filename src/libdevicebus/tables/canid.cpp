#include "libdevicebus/canid.h"

namespace velk {
namespace devicelib {

CanId::CanId(QObject *parent) : QObject(parent) { }

} // namespace devicelib
} // namespace velk
