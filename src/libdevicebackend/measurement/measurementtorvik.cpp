#include "libdevicebackend/measurement/measurementtorvik.h"

#include <QMutexLocker>

namespace Velk::Measurement {

MeasurementTorvik::MeasurementTorvik(QObject *parent) : QObject(parent) { }

void MeasurementTorvik::storeTofSample(quint8 sensorId, quint16 angle, quint16 distance,
                                       qint64 timestamp)
{
    if (sensorId == IgnoredSensorId)
        return;
    QMutexLocker locker(&m_mutex);
    if (m_tofData.size() >= MaxQueuedSamples)
        m_tofData.dequeue();
    m_tofData.enqueue({m_sectionDistance, distance, angle, sensorId, timestamp});
}

void MeasurementTorvik::setSectionDistance(float distance)
{
    QMutexLocker locker(&m_mutex);
    m_sectionDistance = distance;
}

QQueue<MeasurementTorvik::TorvikTofdata> MeasurementTorvik::getTofTorvikData() const
{
    QMutexLocker locker(&m_mutex);
    return m_tofData;
}

void MeasurementTorvik::cleanToFTorvikData()
{
    QMutexLocker locker(&m_mutex);
    m_tofData.clear();
}

QQueue<MeasurementTorvik::TorvikTofdata> MeasurementTorvik::takeToFTorvikData()
{
    QMutexLocker locker(&m_mutex);
    QQueue<TorvikTofdata> taken;
    taken.swap(m_tofData);
    return taken;
}

} // namespace Velk::Measurement
