/*
 * Defines the settings interface's destructor out of line, so its body is compiled into this
 * library.
 */
#include "libdevicesystem/interfaces/ivelksetting.h"

namespace Velk::Library {

IVelkSetting::~IVelkSetting() = default;

} // namespace Velk::Library
