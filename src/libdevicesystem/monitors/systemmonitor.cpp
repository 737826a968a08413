#include "libdevicesystem/monitors/systemmonitor.h"

#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/velkconstants.h"
#include "liblogging/clogger.h"
#include "libmisc/wholefile.h"

#include <QSaveFile>

#include <utility>

namespace Velk::Library {

namespace {

constexpr quint32 CameraKLT40DeviceId = 0x0300043F;

QString versionOf(velk::devicelib::Device *device)
{
    return QStringLiteral("%1.%2.%3")
            .arg(device->getMajorVersion())
            .arg(device->getMinorVersion())
            .arg(device->getBugfixVersion());
}

// The screen shows ids in hexadecimal; those past the signed range stay decimal.
QString exportedDeviceId(const QString &decimal)
{
    bool ok = false;
    const int id = decimal.toInt(&ok);
    return ok ? QString::number(uint(id), 16) : decimal;
}

} // namespace

SystemMonitor::SystemMonitor(velk::devicelib::System *system, QObject *parent)
    : QObject(parent), m_system(system)
{
    if (!m_system)
        return;
    connect(m_system, &velk::devicelib::System::deviceLostErrorOccurred, this,
            &SystemMonitor::checkDeviceLost);
    connect(m_system, &velk::devicelib::System::deviceLostWarningOccurred, this,
            &SystemMonitor::checkDeviceLost);
    connect(m_system, &velk::devicelib::System::deviceReemergedOccurred, this,
            &SystemMonitor::checkDeviceReemerged);
}

SystemMonitor::~SystemMonitor() = default;

void SystemMonitor::setServiceAreaState(ServiceAreaState newState)
{
    m_serviceAreaState = newState;
    emit serviceAreaStateChanged(newState);
}

QString SystemMonitor::getDeviceName(velk::devicelib::Device *device)
{
    return device->getName();
}

QString SystemMonitor::getDescription(velk::devicelib::Device *device)
{
    if (device->getDeviceId() == CameraKLT40DeviceId) {
        IVelkCamera *camera = FrontPeers::camera();
        return camera && camera->getHasVantrelHw() ? Constants::CameraNameKLT40VTL
                                                   : Constants::CameraNameKLT40SY;
    }
    return device->getDescription();
}

QString SystemMonitor::getPart1SerialNrId(velk::devicelib::Device *device)
{
    return device->getPart1SerialNrId();
}

QString SystemMonitor::getPart2SerialNrId(velk::devicelib::Device *device)
{
    return device->getPart2SerialNrId();
}

QString SystemMonitor::getSerialNrStr(velk::devicelib::Device *device)
{
    return device->getSerialNrStr();
}

QString SystemMonitor::getColorDeviceLifeStatus(velk::devicelib::Device *device)
{
    return device->getTimeoutWarningOccured() || device->getTimeoutErrorOccured()
                   ? QStringLiteral("red")
                   : QStringLiteral("black");
}

SystemDeviceInfo SystemMonitor::getDeviceInfo(QMultiMap<CanId::NodeId, Device *> *map,
                                              CanId::NodeId id)
{
    SystemDeviceInfo info;
    Device *device = map->value(id);
    if (!device)
        return info;
    info.deviceName = getDeviceName(device);
    info.description = getDescription(device);
    info.nodeId = int(device->getNodeId());
    info.version = versionOf(device);
    info.deviceId = QString::number(quint32(device->getDeviceId()));
    info.serialNumber = getSerialNrStr(device);
    info.part1Serial = getPart1SerialNrId(device);
    info.part2Serial = getPart2SerialNrId(device);
    info.color = getColorDeviceLifeStatus(device);
    return info;
}

void SystemMonitor::triggerInfoSystemMonitorUpdate()
{
    if (!m_system)
        return;
    auto *map = m_system->getDeviceMap();
    const QList<CanId::NodeId> nodes = map->keys();
    for (CanId::NodeId node : nodes) {
        const SystemDeviceInfo i = getDeviceInfo(map, node);
        emit infoDeviceSystemMonitorUpdate(i.deviceName, i.description, i.nodeId, i.version,
                                           i.deviceId, i.serialNumber, i.part1Serial, i.part2Serial,
                                           i.color);
    }
}

void SystemMonitor::checkDeviceLost(CanId::NodeId)
{
    triggerInfoSystemMonitorUpdate();
}

void SystemMonitor::checkDeviceReemerged(CanId::NodeId)
{
    triggerInfoSystemMonitorUpdate();
}

void SystemMonitor::triggerNetworkDevicesUpdate()
{
    IVelkMqtt *mqtt = FrontPeers::mqtt();
    if (!mqtt)
        return;
    m_networkRows.clear();
    sendNetworkDeviceUpdate(mqtt->getDeviceList());
    connect(mqtt, &IVelkMqtt::deviceListChanged, this, &SystemMonitor::sendNetworkDeviceUpdate,
            Qt::UniqueConnection);
}

void SystemMonitor::sendNetworkDeviceUpdate(MqttDeviceList list)
{
    // Re-sending every row for each change costs the square of the list on a busy network.
    QVector<NetworkRow> rows;
    rows.reserve(list.size());
    for (const QMap<QString, QString> &attributes : qAsConst(list)) {
        rows.append({attributes.value(QStringLiteral("display_name")).trimmed(),
                     attributes.value(QStringLiteral("product_id")).trimmed(),
                     attributes.value(QStringLiteral("version")).trimmed(),
                     attributes.value(QStringLiteral("connected")) == QLatin1String("true")
                             ? QStringLiteral("black")
                             : QStringLiteral("red")});
    }
    const QVector<NetworkRow> sent = std::exchange(m_networkRows, rows);
    for (int index = 0; index < rows.size(); ++index) {
        const NetworkRow &row = rows.at(index);
        if (index < sent.size() && sent.at(index) == row)
            continue;
        emit infoNetworkDeviceMonitorUpdate(index, row.name, row.productId, row.version, row.color);
    }
}

QString SystemMonitor::csvField(const QString &text)
{
    static const QString special = QStringLiteral(",;\"\r\n");
    for (QChar c : text) {
        if (special.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

bool SystemMonitor::exportDeviceList(QString fileDirectory)
{
    QString text;
    if (m_system) {
        auto *map = m_system->getDeviceMap();
        const QList<CanId::NodeId> nodes = map->keys();
        for (CanId::NodeId node : nodes) {
            const SystemDeviceInfo i = getDeviceInfo(map, node);
            const QStringList fields{i.deviceName,
                                     i.description,
                                     QString::number(i.nodeId),
                                     i.version,
                                     exportedDeviceId(i.deviceId),
                                     i.serialNumber,
                                     i.part1Serial,
                                     i.part2Serial,
                                     i.color};
            QStringList written;
            for (const QString &f : fields)
                written << csvField(f);
            text += written.join(QLatin1Char(',')) + QStringLiteral(";\n");
        }
    }
    text += QLatin1Char('\n');
    if (IVelkMqtt *mqtt = FrontPeers::mqtt()) {
        const MqttDeviceList devices = mqtt->getDeviceList();
        for (const QMap<QString, QString> &attributes : devices) {
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                text += csvField(it.key()) + QLatin1Char(',') + csvField(it.value())
                        + QLatin1Char(',');
            text += QStringLiteral(";\n");
        }
    }
    const QString path = fileDirectory + QStringLiteral("/SystemDeviceOverview.csv");
    if (!Tavrin::Misc::WholeFile::write(path, text.toUtf8())) {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Error, QStringLiteral("SystemMonitor"),
                QStringLiteral("The device overview could not be written to %1").arg(path));
        return false;
    }
    return true;
}

} // namespace Velk::Library
