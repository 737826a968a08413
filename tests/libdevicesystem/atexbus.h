#pragma once

// A registry with real device models over the simulated CAN bus: a crawler on node 2, the
// camera on node 3 and a reel on node 5.

#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/nodesimulator.h"

#include <QSignalSpy>
#include <QtTest>

#include <sys/socket.h>

#include <memory>

inline QList<SimNode> atexNodes()
{
    return {
            {2, 0x0200003Eu, true, 258, 34, 1938, 1090, 1106, 1094, 1110},
            {3, 0x0300009Au, true, 259, 35, 1939, 1122, 1138, 1126, 1142},
            {5, 0x0500000Eu, true, 261, 37, 1941, 1186, 1202, 1190, 1206},
    };
}

// Reports the listed nodes ATEX certified and the others not, then ends an identification
// cycle, as the devices and the registry do.
inline void certifyAtexNodes(velk::devicelib::System &system, const QList<int> &certified)
{
    for (const SimNode &node : atexNodes()) {
        const auto id = velk::devicelib::CanId::NodeId(node.node);
        velk::devicelib::Device *device = system.getDevice(id);
        const bool yes = certified.contains(node.node);
        device->setIsAtexCertified(yes);
        emit device->atexCertified(id, yes);
    }
    emit system.enumCycleFinished();
}

class AtexBus
{
public:
    AtexBus() : sim(atexNodes()) { }
    ~AtexBus() { velk::devicelib::CanSocketGateway::setSocketOpener({}); }

    // Starts the bus and waits for the first identification cycle.
    bool start(velk::devicelib::System &system)
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0)
            return false;
        const int gatewayEnd = fds[0];
        velk::devicelib::CanSocketGateway::setSocketOpener(
                [gatewayEnd](const QString &) { return gatewayEnd; });
        bus.reset(new SocketBus(fds[1], sim));
        QSignalSpy finished(&system, &velk::devicelib::System::enumCycleFinished);
        system.startCanBusConnection(QStringLiteral("can1"), 115200);
        return finished.wait(15000) && system.getDeviceCount() == 3;
    }

    NodeSimulator sim;
    std::unique_ptr<SocketBus> bus;
};
