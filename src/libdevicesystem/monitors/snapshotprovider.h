#pragma once

#include "libdevicesystem/libdevicesystem_export.h"
#include "libdevicesystem/monitors/snapshotgenerator.h"

#include <QJsonDocument>
#include <QObject>
#include <QVector>

class QTimer;

namespace Velk::Library {

// One JSON document per device of a snapshot: "snapshotId" and "logId" at the top, the rest
// under "data".
class LIBDEVICESYSTEM_EXPORT SnapshotJsonConverter
{
public:
    QVector<QJsonDocument> convertSnapshotToJson(QMap<int, QMap<QString, QVariant>> snapshot);
};

// The snapshot service as the rest of the program sees it.
class LIBDEVICESYSTEM_EXPORT IVelkOmbrix : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IVelkOmbrix() override;

    virtual QVector<QJsonDocument> getSystemSnapshot() = 0;
    virtual void generateSystemSnapshot() = 0;

signals:
    void newSnapshotAvailable();
};

// Takes a snapshot on request or every 5 s while periodic update is on, and hands the latest
// one out as JSON documents.
class LIBDEVICESYSTEM_EXPORT SnapshotProvider : public IVelkOmbrix
{
    Q_OBJECT

public:
    static constexpr int PeriodMs = 5000;

    explicit SnapshotProvider(velk::devicelib::System *system);
    ~SnapshotProvider() override;

    // The period of the periodic update; shorter for tests.
    void setPeriod(int ms) { m_periodMs = ms; }
    Q_INVOKABLE void startPeriodicUpdate();
    Q_INVOKABLE void stopPeriodicUpdate();
    Q_INVOKABLE bool isPeriodicUpdateActive();

    QVector<QJsonDocument> getSystemSnapshot() override;
    void generateSystemSnapshot() override;

private:
    QVector<QJsonDocument> m_lastDocuments;
    SnapshotGenerator m_generator;
    QMap<int, QMap<QString, QVariant>> m_lastSnapshot;
    SnapshotJsonConverter m_converter;
    QTimer *m_timer;
    int m_periodMs = PeriodMs;
};

} // namespace Velk::Library
