#include "libdevicebus/devices/system.h"

#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/canserialgateway.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/devices/devicefactory.h"
#include "libdevicebus/devices/settingranges.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>

namespace velk {
namespace devicelib {

namespace {
const int deviceIdItem = Device::CSC_REQUEST_DEVICEID;
} // namespace

System::System() : QObject(nullptr)
{
    qRegisterMetaType<CanMsgSPtr>("CanMsgSPtr");
    qRegisterMetaType<CanMsgSPtr>("velk::devicelib::CanMsgSPtr");
    // Types of the device signals, so that they also cross threads and reach spies.
    qRegisterMetaType<CanId::NodeId>();
    qRegisterMetaType<SetupId::Id>();
    qRegisterMetaType<SetupId::DataType>();
    qRegisterMetaType<Device::Status>();
    qRegisterMetaType<Device::AppType>();
    qRegisterMetaType<Device::PressureState>();
    qRegisterMetaType<Device::PressureAtexInterpretation>();
    m_nodeDeviceTimer.setInterval(IdentificationTickMs);
    connect(&m_nodeDeviceTimer, &QTimer::timeout, this, &System::onTimerNodeDevice);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &System::onCheckBeepAliveTimer);
    m_keepAliveTimer.start(KeepAliveIntervalMs);
}

System::~System()
{
    m_nodeDeviceTimer.stop();
    m_keepAliveTimer.stop();
    if (m_gatewayThread.isRunning()) {
        // The owned gateway is deleted in its own thread once the loop ends (see create...).
        m_gatewayThread.quit();
        m_gatewayThread.wait();
    } else {
        delete m_gatewayObject.data();
    }
    m_gateway = nullptr;
    qDeleteAll(m_allSettingRanges);
}

QString System::configuredPortName()
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    const QString key = QStringLiteral("CANBUS_PORT");
    if (!settings.contains(key))
        settings.setValue(key, QStringLiteral("can1"));
    return settings.value(key).toString();
}

void System::startCanBusConnection(const QString &portName, int baudRate)
{
    createCanbusAndGateway(portName, baudRate);
    if (!m_gateway)
        return;
    m_gatewayThread.start();
    QMetaObject::invokeMethod(m_gateway, "open", Qt::QueuedConnection);
}

void System::createCanbusAndGateway(const QString &portName, int baudRate)
{
    CanGateway *gateway = nullptr;
    if (portName.startsWith(QLatin1String("can"))) {
        auto *socket = new CanSocketGateway(nullptr);
        socket->setPortname(portName);
        gateway = socket;
    } else {
        const QStringList parts = portName.split(QLatin1Char(';'));
        int baud = baudRate;
        if (parts.size() > 1)
            baud = parts.at(1).toInt();
        auto *serial = new CanSerialGateway(nullptr);
        serial->setPortname(parts.at(0));
        serial->setBaudrate(baud);
        gateway = serial;
    }
    delete m_gatewayObject.data();
    m_gatewayObject = gateway;
    connect(&m_gatewayThread, &QThread::finished, gateway, &QObject::deleteLater);
    setGateway(gateway);
}

bool System::waitForGatewayConnected(int timeoutMs)
{
    CanGateway *gateway = m_gateway;
    if (!gateway)
        return false;
    if (gateway->isConnected())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(gateway, &CanGateway::connectedChanged, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    connect(gateway, &CanGateway::error, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The poll covers a change or an error that came before the connections.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop, gateway] {
        if (gateway->isConnected() || m_gatewayFailed)
            loop.quit();
    });
    poll.start(20);
    timeout.start(timeoutMs);
    QElapsedTimer waited;
    waited.start();
    loop.exec();
    const bool connected = gateway->isConnected();
    // The time really waited: a gateway error ends the wait early, a busy thread late.
    if (!connected)
        qCWarning(lcDeviceBus).nospace() << "the CAN bus did not connect: waited "
                                         << waited.elapsed() << " ms of " << timeoutMs << " ms";
    return connected;
}

void System::setGateway(CanGateway *gateway)
{
    m_gateway = gateway;
    m_gatewayFailed = false;
    if (gateway) {
        gateway->enablePrintMsgs(false);
        gateway->moveToThread(&m_gatewayThread);
        connect(
                gateway, &CanGateway::error, this, [this] { m_gatewayFailed = true; },
                Qt::QueuedConnection);
        connect(gateway, &CanGateway::opened, this, &System::startIdentifyingNodeDevices,
                Qt::QueuedConnection);
        connect(gateway, &CanGateway::closed, this, &System::resetCanGateway, Qt::QueuedConnection);
        connect(gateway, &CanGateway::messageReceived, this, &System::receiveCanMsg,
                Qt::QueuedConnection);
    }
    emit gatewayChanged(gateway);
}

void System::printMsgs(bool enable)
{
    if (m_gateway)
        m_gateway->enablePrintMsgs(enable);
}

void System::resetCanGateway() { }

void System::sendCanMsg(CanMsgSPtr msg)
{
    CanGateway *gateway = m_gateway;
    if (!gateway) {
        qCWarning(lcDeviceBus) << "no CAN gateway yet; frame" << (msg ? int(msg->getId()) : 0)
                               << "not sent";
        return;
    }
    gateway->sendMessage(msg);
}

void System::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    const int group = msg->getGroupId();
    const int type = msg->getType();
    if (group == CanId::CMSGGRP_1 && type == CanId::CMSGTYPE_GRP1_SENDNODEID) {
        handleSendNodeId(msg);
        return;
    }
    if (group == CanId::CMSGGRP_3 && type == CanId::CMSGTYPE_GRP3_RESPONSE_DATA) {
        handleGrp3ResponseData(msg);
        return;
    }
    const QList<CanId::NodeId> listeners = m_listeners.values(msg->getNodeId());
    for (CanId::NodeId listener : listeners) {
        const QList<Device *> devices = m_devices.values(listener);
        for (Device *device : devices)
            device->receiveCanMsg(msg);
    }
}

void System::handleSendNodeId(CanMsgSPtr msg)
{
    const CanId::NodeId node = msg->getNodeId();
    if (m_devices.contains(node))
        return;
    // Byte 0 must name the sender: devices made for another node than the one checked as known
    // above would be made again at every answer.
    if (msg->getLength() < 4 || msg->getData<unsigned char>(0) != uchar(node)) {
        qCWarning(lcDeviceBus) << "dropped malformed node id answer" << int(msg->getId())
                               << "of length" << msg->getLength();
        return;
    }
    Device prototype(this);
    prototype.setNodeId(node);
    prototype.setVersion(msg->getData<signed char>(1), msg->getData<signed char>(2),
                         msg->getData<signed char>(3));
    if (msg->getLength() == 8) {
        prototype.setDeviceId(msg->getData<unsigned int>(1));
        createDevice(prototype);
    } else {
        const QList<Device *> before = m_devices.values(node);
        prepareDevice(prototype);
        for (Device *device : m_devices.values(node)) {
            if (!before.contains(device))
                m_placeholders.append(device);
        }
        queryDeviceIds(prototype);
    }
    startIdentifyingNodeDevices();
}

void System::handleGrp3ResponseData(CanMsgSPtr msg)
{
    if (msg->getLength() < 4 || msg->getData<unsigned short>(1) != deviceIdItem)
        return;
    const CanId::NodeId node = msg->getNodeId();
    Device *placeholder = m_devices.value(node, nullptr);
    if (!placeholder)
        return;
    if (!m_placeholders.contains(placeholder) || msg->getLength() < 8) {
        // Only a node still waiting for its id is completed; a repeated or stray answer
        // would make a second set of devices for the node.
        qCDebug(lcDeviceBus) << "ignored device id answer of node" << int(node);
        return;
    }
    m_devices.remove(node, placeholder);
    m_placeholders.removeAll(placeholder);
    placeholder->setDeviceId(msg->getData<unsigned int>(1));
    updateDevice(placeholder);
    m_devices.remove(node, placeholder);
}

void System::createDevice(const Device &prototype)
{
    DeviceFactory::createFromPrototype(m_devices, prototype);
    emit addedRealDeviceNodeID(prototype.getNodeId());
}

void System::prepareDevice(const Device &prototype)
{
    DeviceFactory::prepareFromPrototype(m_devices, prototype);
}

void System::updateDevice(Device *device)
{
    if (device)
        createDevice(*device);
}

void System::queryNodeIds()
{
    sendCanMsg(CanMsgFactory::createCanMsg(CanId::CMSG_READNODEID_CTRLINT));
}

void System::queryDeviceIds(const Device &device)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_REQUEST_DATA_CTRLINT);
    msg->setData<unsigned char>(0, uchar(device.getNodeId()));
    msg->setData<unsigned char>(1, 1);
    msg->setData<unsigned short>(1, deviceIdItem);
    msg->setData<unsigned int>(1, 0);
    sendCanMsg(msg);
}

void System::setPowerMode()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_POWERMODE_CTRLINT);
    msg->setData<unsigned char>(0, 1);
    msg->setData<unsigned char>(1, 0);
    sendCanMsg(msg);
}

void System::fullStop()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, 0);
    msg->setData<unsigned char>(1, Device::StdCmd_ControlDevice);
    msg->setData<unsigned char>(2, Device::StdSubCmdSet_DeviceStop);
    sendCanMsg(msg);
}

void System::startIdentifyingNodeDevices()
{
    m_identificationStep = 0;
    m_identificationCountdown = 0;
    m_nodeDeviceTimer.start(IdentificationTickMs);
}

void System::endIdentifyingNodeDevices()
{
    m_nodeDeviceTimer.stop();
    resetDevicesTimeout();
    emit enumCycleFinished();
}

void System::onTimerNodeDevice()
{
    switch (m_identificationStep) {
    case 0:
        setPowerMode();
        m_identificationStep = 1;
        m_identificationCountdown = 20;
        break;
    case 1:
        if (--m_identificationCountdown < 0)
            m_identificationStep = 2;
        break;
    case 2:
        queryNodeIds();
        m_identificationStep = 3;
        m_identificationCountdown = 20;
        break;
    case 3:
        if (--m_identificationCountdown < 0 && !m_devices.isEmpty())
            m_identificationStep = 4;
        break;
    case 4:
    case 6:
        m_walk = m_devices.values();
        m_walkPosition = 1;
        ++m_identificationStep;
        break;
    case 5:
    case 7:
        if (m_walkPosition <= m_walk.size()) {
            Device *device = m_walk.at(m_walkPosition - 1);
            if (m_identificationStep == 5) {
                device->sendAtexCertifiedQuery();
                device->sendAtexFlashIdQuery();
                device->sendAtexReadyQuery();
            } else {
                device->sendRequestSerialNumber();
            }
        }
        if (++m_walkPosition > m_walk.size()) {
            if (m_identificationStep == 7)
                m_identificationCountdown = 20;
            ++m_identificationStep;
        }
        break;
    case 8:
        if (--m_identificationCountdown < 0)
            m_identificationStep = 9;
        break;
    case 9:
        endIdentifyingNodeDevices();
        m_identificationStep = 10;
        break;
    default:
        break;
    }
}

void System::resetDevicesTimeout()
{
    m_lastKeepAliveCheckMs = BusClock::nowMs();
    m_lastKeepAliveCheckValid = true;
    // A device already reported lost keeps its silence: a restarted timer would report it
    // back at the next check though it never spoke. Its own life-status frames bring it back.
    for (Device *device : qAsConst(m_devices)) {
        if (!device->getTimeoutErrorOccured())
            device->resetLifeStatusTimer();
    }
}

void System::onCheckBeepAliveTimer()
{
    const qint64 now = BusClock::nowMs();
    if (m_lastKeepAliveCheckValid && now - m_lastKeepAliveCheckMs > KeepAliveDelayLimitMs) {
        resetDevicesTimeout(); // the check itself came late; silence is not the devices'
        return;
    }
    m_lastKeepAliveCheckMs = now;
    m_lastKeepAliveCheckValid = true;
    checkDevicesBeepAliveTimeOut();
}

void System::checkDevicesBeepAliveTimeOut()
{
    const QList<Device *> devices = m_devices.values();
    for (Device *device : devices) {
        if (device->getLifeStatusTimerElapsed() > LifeStatusTimeoutMs) {
            checkTimeoutErrorEvent(device);
        } else if (device->getTimeoutErrorOccured() || device->getTimeoutWarningOccured()) {
            device->setTimeoutErrorOccured(false);
            device->setTimeoutWarningOccured(false);
            emit deviceReemergedOccurred(device->getNodeId());
        }
    }
}

void System::checkTimeoutErrorEvent(Device *device)
{
    if (device->getTimeoutErrorOccured())
        return;
    device->setTimeoutErrorOccured(true);
    emit deviceLostErrorOccurred(device->getNodeId());
}

void System::checkTimeoutWarningEvent(Device *device)
{
    if (device->getTimeoutWarningOccured())
        return;
    device->setTimeoutWarningOccured(true);
    emit deviceLostWarningOccurred(device->getNodeId());
}

int System::getDeviceCount() const
{
    return m_devices.size();
}

QMultiMap<CanId::NodeId, Device *> *System::getDeviceMap()
{
    return &m_devices;
}

Device *System::getDevice(CanId::NodeId node) const
{
    return m_devices.value(node, nullptr);
}

void System::registerNode(CanId::NodeId sender, CanId::NodeId listener)
{
    // Kept once: two devices on one node would otherwise each get such frames twice.
    if (!m_listeners.contains(sender, listener))
        m_listeners.insert(sender, listener);
}

void System::registerCapability(Device *device, Device::Capability capability)
{
    m_capabilities.insert(capability, device);
}

void System::registerCapability(Device *device, Device::Capability capability, int min, int max)
{
    registerCapability(device, capability);
    auto *range = new SettingRanges(min, max);
    m_allSettingRanges.append(range); // earlier ranges stay valid for who holds them
    m_settingRanges.insert(capability, range);
}

void System::unregisterCapability(Device *device, Device::Capability capability)
{
    m_capabilities.remove(capability, device);
    m_settingRanges.remove(capability);
}

QList<Device::Capability> System::getCapabilities() const
{
    return m_capabilities.keys();
}

QList<Device *> System::whoHasCapability(Device::Capability capability) const
{
    return m_capabilities.values(capability);
}

bool System::hasCapability(Device::Capability capability) const
{
    return m_capabilities.contains(capability);
}

SettingRanges *System::getSpecificSettingRange(Device::Capability capability) const
{
    return m_settingRanges.value(capability, nullptr);
}

int System::getSpecificSettingRangeMin(Device::Capability capability) const
{
    const SettingRanges *range = getSpecificSettingRange(capability);
    return range ? range->getMinVal() : 0;
}

int System::getSpecificSettingRangeMax(Device::Capability capability) const
{
    const SettingRanges *range = getSpecificSettingRange(capability);
    return range ? range->getMaxVal() : 0;
}

} // namespace devicelib
} // namespace velk
