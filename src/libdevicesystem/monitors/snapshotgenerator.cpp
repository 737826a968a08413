#include "libdevicesystem/monitors/snapshotgenerator.h"

#include "libdevicesystem/velkconstants.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace Velk::Library {

namespace {

constexpr int AtexCertified = 1;
constexpr int StateOk = 0;
constexpr int StateErrorDiff = 5;

// Device class code by node id; reels also carry a meter count.
QString deviceTypeOf(int node, bool *reel)
{
    *reel = false;
    switch (node) {
    case 2:
    case 30:
        return QStringLiteral("2");
    case 3:
    case 12:
        return QStringLiteral("3");
    case 5:
    case 16:
        *reel = true;
        return QStringLiteral("0");
    case 20:
        return QStringLiteral("4");
    default:
        return QString();
    }
}

} // namespace

SnapshotGenerator::SnapshotGenerator(velk::devicelib::System *system)
    : m_deviceMonitor(system, nullptr)
{
    connect(&m_deviceMonitor, SIGNAL(addDevice(QString, QString, int, QString, QString)), this,
            SLOT(onDeviceAdded(QString, QString, int, QString, QString)));
    connect(&m_deviceMonitor, SIGNAL(deviceLost(int)), this, SLOT(onDeviceLost(int)));
    connect(&m_deviceMonitor,
            SIGNAL(pressureUpdate(int, int, Device::PressureState, Device::PressureState,
                                  Device::PressureAtexInterpretation, CanId::NodeId)),
            this,
            SLOT(onPressureUpdate(int, int, Device::PressureState, Device::PressureState,
                                  Device::PressureAtexInterpretation, CanId::NodeId)));
    connect(&m_deviceMonitor, SIGNAL(hourCounterUpdate(CanId::NodeId, float)), this,
            SLOT(onHourCounterUpdate(CanId::NodeId, float)));
}

SnapshotGenerator::~SnapshotGenerator() = default;

QString SnapshotGenerator::getHash(const QString &text)
{
    return QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

void SnapshotGenerator::onDeviceAdded(QString devicename, QString description, int nodeid,
                                      QString version, QString serialnumber)
{
    QMutexLocker lock(&m_lock);
    QVariantMap entry;
    entry.insert(Constants::Name, devicename);
    entry.insert(Constants::SerialNumber, serialnumber);
    entry.insert(Constants::Description, description);
    entry.insert(Constants::FirmwareVersion, version);
    m_snapshot.insert(nodeid, entry);
    m_deviceMonitor.requestHourcount(CanId::NodeId(nodeid));
}

void SnapshotGenerator::onDeviceLost(int nodeId)
{
    QMutexLocker lock(&m_lock);
    m_snapshot.remove(nodeId);
}

void SnapshotGenerator::onHourCounterUpdate(CanId::NodeId nodeId, float hour)
{
    QMutexLocker lock(&m_lock);
    auto it = m_snapshot.find(int(nodeId));
    if (it == m_snapshot.end())
        return;
    it->insert(Constants::HourCounter, QString::number(double(hour), 'g', 6));
}

void SnapshotGenerator::onPressureUpdate(int pressure1, int pressure2, Device::PressureState state1,
                                         Device::PressureState state2,
                                         Device::PressureAtexInterpretation atexInterpretation,
                                         CanId::NodeId nodeId)
{
    QMutexLocker lock(&m_lock);
    auto it = m_snapshot.find(int(nodeId));
    if (it == m_snapshot.end())
        return;
    it->insert(Constants::AtexStatus, QString::number(int(atexInterpretation)));
    bool second = false;
    if (int(atexInterpretation) == AtexCertified) {
        if (int(state1) == StateOk)
            second = false;
        else if (int(state2) == StateOk)
            second = true;
        else
            second = int(state1) == StateErrorDiff;
    }
    it->insert(Constants::Pressure, QString::number(second ? pressure2 : pressure1));
    it->insert(Constants::PressureState, QString::number(int(second ? state2 : state1)));
}

QMap<int, QVariantMap> SnapshotGenerator::createSnapshot()
{
    QMutexLocker lock(&m_lock);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString timestamp = now.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
    const QString ms = QString::number(now.toMSecsSinceEpoch());
    const QString snapshotId = getHash(ms);
    for (auto it = m_snapshot.begin(); it != m_snapshot.end(); ++it) {
        const int node = it.key();
        QVariantMap &entry = it.value();
        m_deviceMonitor.requestHourcount(CanId::NodeId(node));
        entry.insert(Constants::Timestamp, timestamp);
        entry.insert(Constants::SnapshotId, snapshotId);
        entry.insert(Constants::LogId,
                     getHash(ms + entry.value(Constants::SerialNumber).toString()));
        entry.insert(Constants::SerialNumber, m_deviceMonitor.getSerialNumber(CanId::NodeId(node)));
        bool reel = false;
        const QString type = deviceTypeOf(node, &reel);
        if (reel)
            entry.insert(Constants::MeterCounter, QStringLiteral("0"));
        if (!type.isEmpty())
            entry.insert(Constants::DeviceType, type);
    }
    return m_snapshot;
}

} // namespace Velk::Library
