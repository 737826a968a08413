#include "libdevicebus/tables/canid.h"

namespace velk {
namespace devicelib {

CanId::CanId(QObject *parent) : QObject(parent) { }

} // namespace devicelib
} // namespace velk
