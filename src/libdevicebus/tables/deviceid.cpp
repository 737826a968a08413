#include "libdevicebus/tables/deviceid.h"

namespace velk {
namespace devicelib {

DeviceId::DeviceId(QObject *parent) : QObject(parent) { }

bool DeviceId::isHD(ClassId classId)
{
    const int c = classId;
    return (c >= 120 && c <= 123) || (c >= 125 && c <= 127) || c == 133 || c == 134
           || (c >= 136 && c <= 141) || (c >= 143 && c <= 147) || c == 149;
}

} // namespace devicelib
} // namespace velk
