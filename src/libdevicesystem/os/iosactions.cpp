#include "libdevicesystem/os/iosactions.h"

namespace Velk::Library {

IOsActions::~IOsActions() = default;

} // namespace Velk::Library
