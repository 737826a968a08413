#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

namespace Velk::Multimedia {

// Registers "nalpassthrough": an H.264 pass-through with the properties of the unit's NAL
// modifier ("update-par", "par-n", "par-d"), standing in for it where it does not exist.
LIBDEVICEBACKEND_EXPORT void registerNalPassThrough();

} // namespace Velk::Multimedia
