#include "libdevicesystem/monitors/snapshotprovider.h"

#include "libdevicesystem/velkconstants.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTimer>

namespace Velk::Library {

QVector<QJsonDocument> SnapshotJsonConverter::convertSnapshotToJson(
        QMap<int, QMap<QString, QVariant>> snapshot)
{
    QVector<QJsonDocument> documents;
    for (const QVariantMap &entry : qAsConst(snapshot)) {
        QJsonObject top;
        QJsonObject data;
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
            const QJsonValue value = QJsonValue::fromVariant(it.value());
            if (it.key() == Constants::SnapshotId || it.key() == Constants::LogId)
                top.insert(it.key(), value);
            else
                data.insert(it.key(), value);
        }
        top.insert(Constants::Data, data);
        documents.append(QJsonDocument(top));
    }
    return documents;
}

IVelkOmbrix::~IVelkOmbrix() = default;

SnapshotProvider::SnapshotProvider(velk::devicelib::System *system)
    : m_generator(system), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { generateSystemSnapshot(); });
}

SnapshotProvider::~SnapshotProvider()
{
    delete m_timer;
}

void SnapshotProvider::startPeriodicUpdate()
{
    m_timer->start(m_periodMs);
}

void SnapshotProvider::stopPeriodicUpdate()
{
    m_timer->stop();
}

bool SnapshotProvider::isPeriodicUpdateActive()
{
    return m_timer->isActive();
}

void SnapshotProvider::generateSystemSnapshot()
{
    m_lastSnapshot = m_generator.createSnapshot();
    emit newSnapshotAvailable();
}

QVector<QJsonDocument> SnapshotProvider::getSystemSnapshot()
{
    m_lastDocuments = m_converter.convertSnapshotToJson(m_lastSnapshot);
    return m_lastDocuments;
}

} // namespace Velk::Library
