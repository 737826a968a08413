#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/tables/canid.h"

#include <QList>
#include <QMultiMap>
#include <QObject>

namespace velk {
namespace devicelib {

class Device;

// Turns a prototype device (node id, device id, version) into the model objects of its class
// id. Keeps no state; runs on the registry's thread.
class LIBDEVICEBUS_EXPORT DeviceFactory : public QObject
{
    Q_OBJECT
public:
    static QList<Device *> getDevices(const Device &prototype);
    static void createFromPrototype(QMultiMap<CanId::NodeId, Device *> &devices,
                                    const Device &prototype);
    static void prepareFromPrototype(QMultiMap<CanId::NodeId, Device *> &devices,
                                     const Device &prototype);
};

} // namespace devicelib
} // namespace velk
