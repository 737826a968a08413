/*
 * Defines the system interface's destructor out of line, so its body is compiled into this
 * library.
 */
#include "libdevicesystem/interfaces/ivelksystem.h"

namespace Velk::Library {

IVelkSystem::~IVelkSystem() = default;

} // namespace Velk::Library
