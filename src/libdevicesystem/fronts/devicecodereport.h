#pragma once

#include <QString>

namespace Velk::Library {

// A device code a device reported: type 1 becomes a logged warning and the operator's warning
// message, type 2 an error; other types are not for the operator. The log line starts with
// `caller`, the name of the front object's handler.
void reportDeviceCode(const QString &caller, uchar deviceId, uchar errorType, ushort errorCode,
                      ushort errorSubcode);

} // namespace Velk::Library
