#pragma once

#include "libdevicebus/devices/system.h"

namespace Velk::Library {

// The source under which front objects log a device report they cannot use.
inline QString startUpSource()
{
    return QStringLiteral("Start-up CAN nodeID");
}

// The device of type T on a node; a node can carry several devices (a camera head with its
// camera-block model), so the newest one alone is not enough.
template<typename T>
T *deviceOnNode(velk::devicelib::System *system, velk::devicelib::CanId::NodeId node)
{
    if (!system)
        return nullptr;
    const auto devices = system->getDeviceMap()->values(node);
    for (velk::devicelib::Device *device : devices) {
        if (T *typed = qobject_cast<T *>(device))
            return typed;
    }
    return nullptr;
}

} // namespace Velk::Library
