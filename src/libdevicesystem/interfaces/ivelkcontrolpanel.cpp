/*
 * Supplies the one destructor body that every IVelkControlPanel implementation ends in.
 */
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"

namespace Velk::Library {

IVelkControlPanel::~IVelkControlPanel() = default;

} // namespace Velk::Library
