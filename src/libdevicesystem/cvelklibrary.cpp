#include "libdevicesystem/cvelklibrary.h"

#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/devices/velkdevicelib.h"
#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "libdevicesystem/fronts/cvelkcamerapositionsensor.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/cvelkcontrolpanel.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/cvelkcutter.h"
#include "libdevicesystem/fronts/cvelkjoystick.h"
#include "libdevicesystem/fronts/cvelkkelm.h"
#include "libdevicesystem/fronts/cvelkpower.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/fronts/cvelksetting.h"
#include "libdevicesystem/fronts/cvelksystem.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/monitors/snapshotprovider.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/tasks/wait.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace Velk::Library {

velk::devicelib::System *CVelkLibrary::m_systemDevices = nullptr;
Velk::Atex::ATEXMonitor *CVelkLibrary::m_atexMonitor = nullptr;
SystemMonitor *CVelkLibrary::m_systemMonitor = nullptr;
IVelkCapability *CVelkLibrary::m_velkCapability = nullptr;
IVelkReel *CVelkLibrary::m_velkReel = nullptr;
IVelkKelm *CVelkLibrary::m_velkKelm = nullptr;
IVelkControlPanel *CVelkLibrary::m_velkControlPanel = nullptr;
IVelkSystem *CVelkLibrary::m_velkSystem = nullptr;
IVelkCamera *CVelkLibrary::m_velkCamera = nullptr;
IVelkCrawler *CVelkLibrary::m_velkCrawler = nullptr;
IVelkPower *CVelkLibrary::m_velkPower = nullptr;
IVelkCameraPositionSensor *CVelkLibrary::m_velkCameraPositionSensor = nullptr;
IVelkSetting *CVelkLibrary::m_velkSetting = nullptr;
IVelkMqtt *CVelkLibrary::m_velkMqtt = nullptr;
IVelkCutter *CVelkLibrary::m_velkCutter = nullptr;
SnapshotProvider *CVelkLibrary::m_SnapshotProvider = nullptr;
CVelkJoystick *CVelkLibrary::m_velkJoystick = nullptr;
bool CVelkLibrary::m_bInitialized = false;
bool CVelkLibrary::m_bInitializing = false;

namespace {

using Tavrin::Logging::CLogger;

template<typename T>
void deleteAndClear(T *&object)
{
    delete object;
    object = nullptr;
}

int gatewayWaitMs()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    if (!settings)
        return CVelkLibrary::DefaultGatewayWaitMs;
    bool ok = false;
    const int value =
            settings->getCustomSetting(QStringLiteral("CAN_GATEWAY_WAIT_MS"),
                                       QString::number(CVelkLibrary::DefaultGatewayWaitMs))
                    .toInt(&ok);
    return ok && value >= 0 ? value : CVelkLibrary::DefaultGatewayWaitMs;
}

void tellOperatorNoDevices()
{
    using Tavrin::Translation::CTranslator;
    const QString context = QStringLiteral("Velk.Corvane.velkbackend.VelkMessage");
    auto *message = new Tavrin::UiMessenger::UiMessage(nullptr);
    message->setTitle(CTranslator::instance()->txt(context, QStringLiteral("TitelError"),
                                                   QStringLiteral("<b>ERROR</b>")));
    message->setBody(CTranslator::instance()->txt(
            context, QStringLiteral("ErrorCanBusNotConnected"),
            QStringLiteral("<b>No connection to the devices</b> <p><p>The device bus could not "
                           "be opened. The system runs without devices. Please restart the "
                           "device. If the problem persists, please contact the service "
                           "department.")));
    message->setLevel(Tavrin::Base::UiMessageTypes::Error);
    message->setCategory(1);
    message->setMsgButtons(Tavrin::UiMessenger::UiMessage::ButtonOk);
    Tavrin::UiMessenger::UiMessenger::instance()->send(message);
}

} // namespace

CVelkLibrary *CVelkLibrary::instance()
{
    static CVelkLibrary library;
    return &library;
}

QString CVelkLibrary::getLibraryVersion()
{
    return QStringLiteral("0.0.2");
}

bool CVelkLibrary::isInitialized()
{
    return m_bInitialized;
}

bool CVelkLibrary::checkGatewayHandler()
{
    if (!m_systemDevices || !m_systemDevices->getGateway())
        return false;
    return m_systemDevices->getGateway()->isConnected();
}

bool CVelkLibrary::initialize()
{
    if (m_bInitialized || m_bInitializing)
        return true;
    m_bInitializing = true;

    m_systemDevices = new velk::devicelib::System;
    velk::devicelib::VelkDeviceLib::setSystem(m_systemDevices);

    // Creation order: system monitor, capability, reel, Kelm, control panel, system, camera,
    // crawler, power, camera position sensor, setting, then MQTT, cutter, snapshot provider,
    // joystick.
    m_atexMonitor = new Velk::Atex::ATEXMonitor(m_systemDevices, nullptr);
    m_systemMonitor = new SystemMonitor(m_systemDevices, nullptr);
    m_velkCapability = new CVelkCapability(m_systemDevices);
    auto *reel = new CVelkReel(m_systemDevices);
    m_velkReel = reel;
    m_velkKelm = new CVelkKelm(m_systemDevices);
    m_velkControlPanel = new CVelkControlPanel(m_systemDevices);
    m_velkSystem = new CVelkSystem(m_systemDevices, m_velkControlPanel);
    m_velkCamera = new CVelkCamera(m_systemDevices, m_velkControlPanel);
    m_velkCrawler = new CVelkCrawler(m_systemDevices, m_velkControlPanel);
    m_velkPower = new CVelkPower(m_systemDevices, m_velkControlPanel, reel);
    m_velkCameraPositionSensor = new CVelkCameraPositionSensor(m_systemDevices, reel);
    m_velkSetting = new CVelkSetting(m_velkControlPanel);
    m_velkMqtt = new CVelkMqtt(nullptr);
    m_velkCutter = new CVelkCutter(m_systemDevices, m_velkControlPanel, m_velkPower);
    m_SnapshotProvider = new SnapshotProvider(m_systemDevices);
    m_velkJoystick = new CVelkJoystick(m_systemDevices, nullptr);

    m_systemDevices->startCanBusConnection(velk::devicelib::System::configuredPortName(),
                                           CanBaudRate);
    const bool connected = waitForGateway();

    m_velkMqtt->startMqttClient();
    m_bInitializing = false;
    m_bInitialized = true;
    return connected;
}

bool CVelkLibrary::waitForGateway()
{
    const int bound = gatewayWaitMs();
    QElapsedTimer elapsed;
    elapsed.start();
    bool connected = false;
    {
        Tavrin::Shared::Wait wait(QStringLiteral("Check gateway initialization"),
                                  GatewayCheckIntervalMs, 0, 0);
        QEventLoop loop;
        QTimer timer;
        QObject::connect(&wait, &Tavrin::Shared::Wait::waitFinished, &loop, &QEventLoop::quit);
        timer.setInterval(GatewayCheckIntervalMs);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timer.stop();
            if (checkGatewayHandler()) {
                connected = true;
                emit wait.waitFinished();
                return;
            }
            // Bounded: a gateway that never connects would otherwise hold the start for good.
            if (elapsed.elapsed() >= bound) {
                emit wait.waitFinished();
                return;
            }
            timer.start(GatewayCheckIntervalMs);
        });
        timer.start(GatewayCheckIntervalMs);
        if (timer.isActive())
            loop.exec();
    }
    if (!connected) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Start-up CAN nodeID"),
                            QStringLiteral("The device bus gateway did not connect within %1 ms; "
                                           "going on without devices")
                                    .arg(bound));
        tellOperatorNoDevices();
    }
    return connected;
}

void CVelkLibrary::finalize()
{
    if (!m_bInitialized)
        return;
    deleteAndClear(m_velkSetting);
    deleteAndClear(m_velkCameraPositionSensor);
    deleteAndClear(m_velkPower);
    deleteAndClear(m_velkCrawler);
    deleteAndClear(m_velkCamera);
    deleteAndClear(m_velkSystem);
    deleteAndClear(m_velkControlPanel);
    deleteAndClear(m_velkKelm);
    deleteAndClear(m_velkReel);
    deleteAndClear(m_velkCapability);
    deleteAndClear(m_systemMonitor);
    deleteAndClear(m_atexMonitor);
    velk::devicelib::VelkDeviceLib::setSystem(nullptr);
    deleteAndClear(m_systemDevices);
    deleteAndClear(m_velkMqtt);
    deleteAndClear(m_velkCutter);
    deleteAndClear(m_SnapshotProvider);
    deleteAndClear(m_velkJoystick);
    m_bInitialized = false;
}

velk::devicelib::System *CVelkLibrary::getSystemDevices()
{
    return m_systemDevices;
}

Velk::Atex::ATEXMonitor *CVelkLibrary::getATEXMonitor()
{
    return m_atexMonitor;
}

SystemMonitor *CVelkLibrary::getSystemMonitor()
{
    return m_systemMonitor;
}

IVelkCapability *CVelkLibrary::getCapability()
{
    return m_velkCapability;
}

IVelkReel *CVelkLibrary::getReel()
{
    return m_velkReel;
}

IVelkKelm *CVelkLibrary::getKelm()
{
    return m_velkKelm;
}

IVelkControlPanel *CVelkLibrary::getControlPanel()
{
    return m_velkControlPanel;
}

IVelkSystem *CVelkLibrary::getSystem()
{
    return m_velkSystem;
}

IVelkCamera *CVelkLibrary::getCamera()
{
    return m_velkCamera;
}

IVelkCrawler *CVelkLibrary::getCrawler()
{
    return m_velkCrawler;
}

IVelkPower *CVelkLibrary::getPower()
{
    return m_velkPower;
}

IVelkCameraPositionSensor *CVelkLibrary::getCameraPositionSensor()
{
    return m_velkCameraPositionSensor;
}

IVelkSetting *CVelkLibrary::getSetting()
{
    return m_velkSetting;
}

IVelkMqtt *CVelkLibrary::getMqtt()
{
    return m_velkMqtt;
}

IVelkCutter *CVelkLibrary::getCutter()
{
    return m_velkCutter;
}

SnapshotProvider *CVelkLibrary::getSnapshotProvider()
{
    return m_SnapshotProvider;
}

} // namespace Velk::Library
