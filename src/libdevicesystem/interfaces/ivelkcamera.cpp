/*
 * Defines the interface's destructor out of line; derived destructors call it.
 */
#include "libdevicesystem/interfaces/ivelkcamera.h"

namespace Velk::Library {

IVelkCamera::~IVelkCamera() = default;

} // namespace Velk::Library
