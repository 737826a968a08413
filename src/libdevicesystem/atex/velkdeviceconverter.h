#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

namespace Velk::Library {

// Node id to the generic device type that messages name, and a device type to its name.
class LIBDEVICESYSTEM_EXPORT VelkDeviceConverter
{
public:
    VelkDeviceConverter() = delete;

    static IVelkMessage::DeviceType getGenericDeviceType(velk::devicelib::CanId::NodeId nodeId);
    // The translated name, or the empty text for NoDevice and unknown types.
    static QString getGenericDeviceName(IVelkMessage::DeviceType type);
};

} // namespace Velk::Library
