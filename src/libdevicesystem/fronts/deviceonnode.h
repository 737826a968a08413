#pragma once

#include "libdevicebus/devices/system.h"
#include "liblogging/clogger.h"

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

// Sets a reference that a front object takes once: the device of type T on the node. A node
// without one, or a second report of the kind, is logged with the text and changes nothing.
template<typename T, typename Reference>
bool attachOnce(velk::devicelib::System *system, velk::devicelib::CanId::NodeId node,
                Reference &reference, const QString &refusal)
{
    T *device = deviceOnNode<T>(system, node);
    if (!device || reference) {
        Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Error, startUpSource(),
                                             refusal);
        return false;
    }
    reference = device;
    return true;
}

} // namespace Velk::Library
