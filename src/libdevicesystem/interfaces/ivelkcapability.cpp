/*
 * Supplies the one destructor body that every IVelkCapability implementation ends in.
 */
#include "libdevicesystem/interfaces/ivelkcapability.h"

namespace Velk::Library {

IVelkCapability::~IVelkCapability() = default;

} // namespace Velk::Library
