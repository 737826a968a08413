#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

namespace Velk::Library {

// Registers the uncreatable device types of the QML module "velk.systemcontrol" 1.0 and the
// meta types that cross queued connections. Safe to call more than once.
LIBDEVICESYSTEM_EXPORT void registerSystemControlQmlTypes();

} // namespace Velk::Library
