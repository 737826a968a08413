/*
 * Defines the power interface's destructor out of line, so its body is compiled into this library.
 */
#include "libdevicesystem/interfaces/ivelkpower.h"

namespace Velk::Library {

IVelkPower::~IVelkPower() = default;

} // namespace Velk::Library
