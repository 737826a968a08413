#include "libdevicebackend/backend/cvelkbackend.h"

#include "libdevicebackend/measurement/measurementtorvik.h"

namespace Velk::Backend {

Velk::Measurement::MeasurementTorvik *CVelkBackend::getTorvik()
{
    static Velk::Measurement::MeasurementTorvik torvik;
    return &torvik;
}

} // namespace Velk::Backend
