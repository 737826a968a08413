#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QMutex>
#include <QObject>
#include <QQueue>

namespace Velk::Measurement {

// The helical scan's time-of-flight samples, queued for the remote controller. The queue is
// filled on the measurement thread and drained on the GUI thread, so every access takes the
// mutex; takeToFTorvikData hands the samples over and empties the queue in one step, so a sample
// stored meanwhile is neither lost nor sent twice.
class LIBDEVICEBACKEND_EXPORT MeasurementTorvik : public QObject
{
    Q_OBJECT

public:
    struct TorvikTofdata
    {
        float sectionDistance = 0.0f;
        quint16 distance = 0;
        quint16 angle = 0;
        quint8 sensorId = 0;
        qint64 timestamp = 0;
    };

    static constexpr int MaxQueuedSamples = 20;
    // Sensor 4 looks along the pipe, not at its wall: its samples are not part of the scan.
    static constexpr quint8 IgnoredSensorId = 4;

    explicit MeasurementTorvik(QObject *parent = nullptr);

    // Stamps the sample with the last section distance received; a full queue drops its oldest.
    void storeTofSample(quint8 sensorId, quint16 angle, quint16 distance, qint64 timestamp);
    void setSectionDistance(float distance);

    QQueue<TorvikTofdata> getTofTorvikData() const;
    void cleanToFTorvikData();
    QQueue<TorvikTofdata> takeToFTorvikData();

private:
    mutable QMutex m_mutex;
    QQueue<TorvikTofdata> m_tofData;
    float m_sectionDistance = 0.0f;
};

} // namespace Velk::Measurement
