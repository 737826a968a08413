#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libsystemcontrol/cabstractsystemcapabilitiesbackend.h"

namespace Velk::SystemControl {

// The system values this unit delivers: both distance counters, no inclination sensor.
class LIBDEVICEBACKEND_EXPORT CSystemCapabilitiesBackend
    : public Tavrin::SystemControl::CAbstractSystemCapabilitiesBackend
{
    Q_OBJECT

public:
    explicit CSystemCapabilitiesBackend(QObject *parent = nullptr)
        : CAbstractSystemCapabilitiesBackend(parent)
    { }

    bool inclinationSensorAvailable() const override { return false; }
    bool distanceCounter1Available() const override { return true; }
    bool distanceCounter2Available() const override { return true; }
};

} // namespace Velk::SystemControl
