#pragma once

#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

class SettingRanges;

namespace velk {
namespace devicelib {

class CanGateway;

// Owner of the CAN bus and registry of its devices: identifies the nodes, routes received
// frames to the devices that listen to their sender, watches the devices' life status and
// keeps the capability registry. Lives in the GUI thread with its devices; the gateway runs in
// the gateway thread. sendCanMsg may be called from any thread.
class LIBDEVICEBUS_EXPORT System : public QObject
{
    Q_OBJECT
    Q_PROPERTY(velk::devicelib::CanGateway *gateway READ getGateway WRITE setGateway NOTIFY
                       gatewayChanged)
public:
    static constexpr int IdentificationTickMs = 50;
    static constexpr int KeepAliveIntervalMs = 20000;
    static constexpr int KeepAliveDelayLimitMs = 22500;
    static constexpr int LifeStatusTimeoutMs = 19999;

    System();
    ~System() override;

    // The bus port from the settings ("can1" unless configured otherwise).
    static QString configuredPortName();

    void startCanBusConnection(const QString &portName, int baudRate);
    void createCanbusAndGateway(const QString &portName, int baudRate);
    // Waits, with the event loop running, until the gateway is connected; false on time-out or
    // when there is no gateway. Start-up uses it so that a missing bus cannot hang it.
    bool waitForGatewayConnected(int timeoutMs);
    CanGateway *getGateway() const { return m_gateway; }
    void setGateway(velk::devicelib::CanGateway *gateway);
    void printMsgs(bool enable);

    void registerNode(velk::devicelib::CanId::NodeId sender,
                      velk::devicelib::CanId::NodeId listener);
    void registerCapability(velk::devicelib::Device *device,
                            velk::devicelib::Device::Capability capability);
    void registerCapability(velk::devicelib::Device *device,
                            velk::devicelib::Device::Capability capability, int min, int max);
    void unregisterCapability(velk::devicelib::Device *device,
                              velk::devicelib::Device::Capability capability);

    void createDevice(const Device &prototype);
    void prepareDevice(const Device &prototype);
    void updateDevice(velk::devicelib::Device *device);
    void queryNodeIds();
    void queryDeviceIds(const Device &device);
    void setPowerMode();
    void resetDevicesTimeout();
    void checkDevicesBeepAliveTimeOut();
    void checkTimeoutErrorEvent(velk::devicelib::Device *device);
    void checkTimeoutWarningEvent(velk::devicelib::Device *device);
    void handleSendNodeId(velk::devicelib::CanMsgSPtr msg);
    void handleGrp3ResponseData(velk::devicelib::CanMsgSPtr msg);

public slots:
    void sendCanMsg(velk::devicelib::CanMsgSPtr msg);
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg);
    void startIdentifyingNodeDevices();
    void endIdentifyingNodeDevices();
    int getDeviceCount() const;
    QMultiMap<velk::devicelib::CanId::NodeId, velk::devicelib::Device *> *getDeviceMap();
    velk::devicelib::Device *getDevice(velk::devicelib::CanId::NodeId node) const;
    void fullStop();
    QList<velk::devicelib::Device::Capability> getCapabilities() const;
    QList<velk::devicelib::Device *> whoHasCapability(
            velk::devicelib::Device::Capability capability) const;
    bool hasCapability(velk::devicelib::Device::Capability capability) const;
    SettingRanges *getSpecificSettingRange(velk::devicelib::Device::Capability capability) const;
    int getSpecificSettingRangeMin(velk::devicelib::Device::Capability capability) const;
    int getSpecificSettingRangeMax(velk::devicelib::Device::Capability capability) const;

signals:
    void deviceLostErrorOccurred(velk::devicelib::CanId::NodeId deviceNodeId);
    void deviceLostWarningOccurred(velk::devicelib::CanId::NodeId deviceNodeId);
    void deviceReemergedOccurred(velk::devicelib::CanId::NodeId deviceNodeId);
    void enumCycleFinished();
    void addedRealDeviceNodeID(velk::devicelib::CanId::NodeId deviceNodeId);
    void gatewayChanged(velk::devicelib::CanGateway *gateway);
    void addedRealDeviceCamera(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceCameraKLT(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceCrawler(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceElevator(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceExtraLight(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceReel(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceBackyard(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceControlPanel(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceKelm(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceCutter(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceLeftJoystick(velk::devicelib::CanId::NodeId deviceNodeId);
    void addedRealDeviceRightJoystick(velk::devicelib::CanId::NodeId deviceNodeId);

private slots:
    void resetCanGateway();
    void onTimerNodeDevice();
    void onCheckBeepAliveTimer();

private:
    QTimer m_nodeDeviceTimer;
    int m_identificationStep = 0;
    int m_identificationCountdown = 0;
    QMultiMap<CanId::NodeId, Device *> m_devices;
    QTimer m_keepAliveTimer;
    qint64 m_lastKeepAliveCheckMs = 0;
    bool m_lastKeepAliveCheckValid = false;
    QMultiMap<CanId::NodeId, CanId::NodeId> m_listeners;
    QMultiMap<Device::Capability, Device *> m_capabilities;
    QMap<Device::Capability, SettingRanges *> m_settingRanges;
    QList<SettingRanges *> m_allSettingRanges;
    QPointer<CanGateway> m_gatewayObject;
    CanGateway *m_gateway = nullptr;
    // The current gateway reported an error; kept, so a wait that starts later still ends.
    bool m_gatewayFailed = false;
    QThread m_gatewayThread;
    QList<Device *> m_walk;
    int m_walkPosition = 0;
    QList<Device *> m_placeholders;
};

} // namespace devicelib
} // namespace velk
