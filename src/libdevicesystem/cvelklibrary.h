#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QObject>
#include <QString>

namespace velk::devicelib {
class System;
}

namespace Velk::Atex {
class ATEXMonitor;
}

namespace Velk::Library {

class IVelkCamera;
class IVelkCameraPositionSensor;
class IVelkCapability;
class IVelkControlPanel;
class IVelkCrawler;
class IVelkCutter;
class IVelkKelm;
class IVelkMqtt;
class IVelkPower;
class IVelkReel;
class IVelkSetting;
class IVelkSystem;
class CVelkJoystick;
class SystemMonitor;
class SnapshotProvider;

// The single entry into the device system. initialize creates the bus owner and every front
// object in a fixed order, starts the CAN bus, waits a bounded time for its gateway and starts
// the MQTT client; the getters hand the objects out until finalize deletes them in a fixed
// order. Everything is static and runs on the GUI thread.
class LIBDEVICESYSTEM_EXPORT CVelkLibrary : public QObject
{
    Q_OBJECT

public:
    static constexpr int GatewayCheckIntervalMs = 20;
    static constexpr int DefaultGatewayWaitMs = 10000;
    static constexpr int CanBaudRate = 115200;

    static CVelkLibrary *instance();
    static QString getLibraryVersion();

    // True when the bus gateway connected within the wait (setting "CAN_GATEWAY_WAIT_MS",
    // milliseconds). Without it the operator is told once, the objects exist and MQTT runs,
    // and false comes back. A second call changes nothing and returns true.
    static bool initialize();
    static void finalize();
    static bool isInitialized();
    static bool checkGatewayHandler();

    static velk::devicelib::System *getSystemDevices();
    static Velk::Atex::ATEXMonitor *getATEXMonitor();
    static SystemMonitor *getSystemMonitor();
    static IVelkCapability *getCapability();
    static IVelkReel *getReel();
    static IVelkKelm *getKelm();
    static IVelkControlPanel *getControlPanel();
    static IVelkSystem *getSystem();
    static IVelkCamera *getCamera();
    static IVelkCrawler *getCrawler();
    static IVelkPower *getPower();
    static IVelkCameraPositionSensor *getCameraPositionSensor();
    static IVelkSetting *getSetting();
    static IVelkMqtt *getMqtt();
    static IVelkCutter *getCutter();
    static SnapshotProvider *getSnapshotProvider();

private:
    CVelkLibrary() = default;
    static bool waitForGateway();

    static velk::devicelib::System *m_systemDevices;
    static Velk::Atex::ATEXMonitor *m_atexMonitor;
    static SystemMonitor *m_systemMonitor;
    static IVelkCapability *m_velkCapability;
    static IVelkReel *m_velkReel;
    static IVelkKelm *m_velkKelm;
    static IVelkControlPanel *m_velkControlPanel;
    static IVelkSystem *m_velkSystem;
    static IVelkCamera *m_velkCamera;
    static IVelkCrawler *m_velkCrawler;
    static IVelkPower *m_velkPower;
    static IVelkCameraPositionSensor *m_velkCameraPositionSensor;
    static IVelkSetting *m_velkSetting;
    static IVelkMqtt *m_velkMqtt;
    static IVelkCutter *m_velkCutter;
    static SnapshotProvider *m_SnapshotProvider;
    static CVelkJoystick *m_velkJoystick;
    static bool m_bInitialized;
    // Set while initialize waits for the gateway: a call queued earlier that runs inside the
    // wait must not build a second set of objects.
    static bool m_bInitializing;
};

} // namespace Velk::Library
