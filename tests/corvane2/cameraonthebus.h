#pragma once

#include "bootsplash.h"
#include "corvaneapplication.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/camerasender.h"
#include "libdevicebus/gatewaybox.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"

#include "programenvironment.h"

#include <QRectF>

#include <memory>

// What the program needs around it to drive a camera head, set up before its application object
// exists (after ProgramEnvironment::start): the unit's system commands recorded under the root,
// the boot splash not launched, the live picture from a software camera's test pattern on a
// loopback port, and a camera head on node 3 of the device bus behind a simulated serial gateway
// on a pseudo-terminal. `connect` puts the gateway box on the terminal once the program runs.
class CameraOnTheBus
{
public:
    // framerate: the camera's pictures a second; each is a whole window drawn by the software
    // renderer.
    // headDeviceId: another model of head on node 3 than the KLT44 (0 keeps it).
    explicit CameraOnTheBus(const QString &pattern = QStringLiteral("smpte"), int framerate = 25,
                            quint32 headDeviceId = 0)
        : m_actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"))),
          m_simulator({threeNodes().constFirst()})
    {
        if (headDeviceId != 0)
            m_simulator.nodes[0].deviceId = headDeviceId;
        BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
        CorvaneApplication::setStartupTimings(1500, 50);
        Velk::Library::CVelkOsDefinitions::setOsActions(&m_actions);
        Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
        profile.setCameraPort(CameraSender::freePort());
        Velk::Backend::ElementProfile::setCurrent(profile);
        CameraOptions options;
        options.width = 768;
        options.height = 576;
        options.framerate = framerate;
        options.pattern = pattern;
        // A key picture every second: the program's receiver starts after the camera.
        options.keyIntMax = framerate;
        // Its running time at the right edge, half way down, where no profile of the walks
        // places an overlay text: the texts are the program's, the time is the camera's own.
        options.timeStamp = QStringLiteral("timeoverlay halignment=right valignment=center");
        m_camera = std::make_unique<CameraSender>(profile.cameraPort(), options);
        if (m_pty.isValid())
            useSerialGateway(m_pty.slaveName());
    }
    ~CameraOnTheBus()
    {
        m_box.reset();
        BootSplash::setLauncher({});
        Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    }
    CameraOnTheBus(const CameraOnTheBus &) = delete;
    CameraOnTheBus &operator=(const CameraOnTheBus &) = delete;

    bool isValid() const { return m_pty.isValid(); }
    // Where the camera prints its running time, in parts of the picture's width and height.
    static QRectF timeStampArea() { return QRectF(0.7, 0.44, 0.3, 0.12); }
    // Before connect: the unit's control panel on node 6 too, telling that serial number right
    // after it announces itself (the update service is asked with it).
    void addControlPanel(quint32 serialNumber)
    {
        // Class 134 (KRV2 HD control unit); the ids of group 1, 2 and 3 of node 6.
        m_simulator.nodes.append({6, 0x06000086u, true, 262, 38, 1942, 1218, 1234, 1222, 1238});
        m_panelSerial = serialNumber;
    }
    GatewayBox &connect()
    {
        m_box = std::make_unique<GatewayBox>(m_pty, m_simulator);
        if (m_panelSerial != 0) {
            const auto transmit = m_simulator.transmit;
            const quint32 serial = m_panelSerial;
            m_simulator.transmit = [transmit, serial](const RawFrame &frame) {
                transmit(frame);
                // Group 1, type 29 of node 6: its serial number.
                if (frame.id == 262)
                    transmit(RawFrame{(29 << 4) | 6,
                                      QByteArray("\x00\x01\x00\x00", 4) + le32(serial)});
            };
        }
        return *m_box;
    }
    void disconnect() { m_box.reset(); }
    // Once connected: a device that comes onto the bus later announces itself, as one plugged
    // in while the unit runs.
    void plugIn(const SimNode &node)
    {
        m_simulator.nodes.append(node);
        m_simulator.announce(node);
    }
    // A frame of a simulated device to the program, once connected.
    void send(quint32 id, const QByteArray &data) { m_simulator.send(id, data); }

private:
    Velk::Library::RecordingOsActions m_actions;
    NodeSimulator m_simulator;
    quint32 m_panelSerial = 0;
    PseudoTerminal m_pty;
    std::unique_ptr<CameraSender> m_camera;
    std::unique_ptr<GatewayBox> m_box;
};
