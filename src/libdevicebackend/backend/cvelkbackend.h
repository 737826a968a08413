#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

namespace Velk::Measurement {
class MeasurementTorvik;
}

namespace Velk::Backend {

// The backend's process-wide measurement objects.
class LIBDEVICEBACKEND_EXPORT CVelkBackend
{
public:
    // The helical scan measurement object; made on first use, lives until the process ends.
    static Velk::Measurement::MeasurementTorvik *getTorvik();
};

} // namespace Velk::Backend
