#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libdevicesystem/monitors/devicemonitor.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVariantMap>

namespace Velk::Library {

// Keeps one status record per followed device (identity, hours, pressure) and stamps them all
// with the time, a snapshot id and a log id on request.
class LIBDEVICESYSTEM_EXPORT SnapshotGenerator : public QObject
{
    Q_OBJECT

public:
    explicit SnapshotGenerator(velk::devicelib::System *system);
    ~SnapshotGenerator() override;

    QMap<int, QVariantMap> createSnapshot();
    // MD5 of the UTF-8 text, 32 lower-case hexadecimal digits.
    static QString getHash(const QString &text);

private slots:
    void onDeviceAdded(QString devicename, QString description, int nodeid, QString version,
                       QString serialnumber);
    void onDeviceLost(int nodeId);
    void onPressureUpdate(int pressure1, int pressure2, Device::PressureState state1,
                          Device::PressureState state2,
                          Device::PressureAtexInterpretation atexInterpretation,
                          CanId::NodeId nodeId);
    void onHourCounterUpdate(CanId::NodeId nodeId, float hour);

private:
    DeviceMonitor m_deviceMonitor;
    QMap<int, QVariantMap> m_snapshot;
    QMutex m_lock;
};

} // namespace Velk::Library
