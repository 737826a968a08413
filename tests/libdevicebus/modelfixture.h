#pragma once

// A registry with a recording transport in which device models are made the way the bus makes
// them (factory, capabilities, nodes) and fed frames through the registry's routing.

#include "libdevicebus/devices/system.h"

#include "recordinggateway.h"
#include "testsupport.h"

#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <memory>

class ModelFixture
{
public:
    ModelFixture()
    {
        system.reset(new velk::devicelib::System);
        gateway.reset(new RecordingGateway);
        system->setGateway(gateway.get());
    }
    ~ModelFixture()
    {
        system->setGateway(nullptr);
        system.reset();
    }

    // The model of type T that the factory makes for a node of the class; sent frames of its
    // creation are dropped.
    template<typename T>
    T *make(int classId, int node, quint32 functionId = 0, int major = 2, int hardwareId = 0)
    {
        using namespace velk::devicelib;
        Device p(system.get());
        p.setNodeId(CanId::NodeId(node));
        p.setDeviceId(0x23000000u | (quint32(functionId) << 16) | (quint32(hardwareId) << 10)
                      | quint32(classId));
        p.setVersion(static_cast<signed char>(major), 5, 1);
        system->createDevice(p);
        gateway->takeSent();
        for (Device *d : system->getDeviceMap()->values(CanId::NodeId(node))) {
            if (T *model = qobject_cast<T *>(d))
                return model;
        }
        return nullptr;
    }

    // Hands a frame to the registry as if it came from the bus.
    void receive(int id, const QByteArray &bytes) { system->receiveCanMsg(frame(id, bytes)); }

    // Hands a frame straight to one device, whichever node sent it.
    static void deliver(velk::devicelib::Device *device, int id, const QByteArray &bytes)
    {
        device->receiveCanMsg(frame(id, bytes));
    }

    QStringList sent() { return gateway->takeSentText(); }

    // The capabilities registered so far, by number, ascending.
    QList<int> capabilities() const
    {
        QList<int> out;
        for (velk::devicelib::Device::Capability c : system->getCapabilities()) {
            if (!out.contains(int(c)))
                out << int(c);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<velk::devicelib::System> system;
    std::unique_ptr<RecordingGateway> gateway;
};
