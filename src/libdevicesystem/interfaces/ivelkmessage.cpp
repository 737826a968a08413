/*
 * Defines the message class's destructor out of line, so its body is compiled into this library.
 */
#include "libdevicesystem/interfaces/ivelkmessage.h"

namespace Velk::Library {

IVelkMessage::~IVelkMessage() = default;

} // namespace Velk::Library
