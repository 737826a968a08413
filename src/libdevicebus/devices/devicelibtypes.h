#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QObject>

namespace velk::devicelib {

// Codes of what the logging database records about devices: the units and kinds of measured
// values and the kinds of events. Their names are stored beside the codes.
class LIBDEVICEBUS_EXPORT DeviceLibTypes
{
    Q_GADGET

public:
    enum Units {
        Undefined = 0,
        Meter = 1,
        DegreeCelsius = 2,
        DegreeFahrenheit = 3,
        Inch = 4,
        Psi = 5,
        Millibar = 6
    };
    Q_ENUM(Units)

    enum EventTypes { Default = 0, UiMessage = 1, DeviceEvent = 2 };
    Q_ENUM(EventTypes)

    enum ValueTypes {
        Pressure = 0,
        Temperature = 1,
        Distance = 2,
        Current = 3,
        FirmwareVersion = 4
    };
    Q_ENUM(ValueTypes)
};

} // namespace velk::devicelib
