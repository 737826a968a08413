#pragma once

#include "bootsplash.h"
#include "corvaneapplication.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/camerasender.h"
#include "libdevicebus/gatewaybox.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"

#include "programenvironment.h"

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
    explicit CameraOnTheBus(const QString &pattern = QStringLiteral("smpte"), int framerate = 25)
        : m_actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"))),
          m_simulator({threeNodes().constFirst()})
    {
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
    GatewayBox &connect()
    {
        m_box = std::make_unique<GatewayBox>(m_pty, m_simulator);
        return *m_box;
    }
    void disconnect() { m_box.reset(); }

private:
    Velk::Library::RecordingOsActions m_actions;
    NodeSimulator m_simulator;
    PseudoTerminal m_pty;
    std::unique_ptr<CameraSender> m_camera;
    std::unique_ptr<GatewayBox> m_box;
};
