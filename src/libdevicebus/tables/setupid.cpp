#include "libdevicebus/tables/setupid.h"

namespace velk {
namespace devicelib {

SetupId::SetupId(QObject *parent) : QObject(parent) { }

} // namespace devicelib
} // namespace velk
