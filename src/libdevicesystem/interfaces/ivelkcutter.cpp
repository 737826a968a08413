/*
 * Defines the cutter interface's destructor out of line, so its body is compiled into this
 * library.
 */
#include "libdevicesystem/interfaces/ivelkcutter.h"

namespace Velk::Library {

IVelkCutter::~IVelkCutter() = default;

} // namespace Velk::Library
