#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStorageInfo>
#include <QTimer>

#include <functional>

// Seconds of video that still fit on the recording's volume at the current bitrate, keeping a
// reserve free.
class LIBDEVICEBACKEND_EXPORT VideoStorageMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint bitrate READ getBitrate WRITE setBitrate NOTIFY bitrateChanged)
    Q_PROPERTY(QString path READ getPath WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(uint interval READ getInterval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(uint reservedBytes READ getReservedBytes WRITE setReservedBytes NOTIFY
                       reservedBytesChanged)
    Q_PROPERTY(uint secondsAvailable READ getSecondsAvailable NOTIFY secondsAvailableChanged)

public:
    // Bytes available to the user on the volume; replaceable for tests of the arithmetic.
    using BytesAvailable = std::function<qint64(QStorageInfo &)>;

    explicit VideoStorageMonitor(QObject *parent = nullptr);
    ~VideoStorageMonitor() override;

    static quint32 secondsFor(quint64 bytesAvailable, quint64 reservedBytes, quint32 bitrate);

    uint getBitrate() const { return m_bitrate; }
    QString getPath() const { return m_storage.rootPath(); }
    uint getInterval() const { return m_interval; }
    uint getReservedBytes() const { return m_reservedBytes; }
    uint getSecondsAvailable() const { return m_secondsAvailable; }
    void setBytesAvailable(BytesAvailable bytesAvailable)
    {
        m_bytesAvailable = std::move(bytesAvailable);
    }

signals:
    void bitrateChanged(uint bitrate);
    void secondsAvailableChanged(uint secondsAvailable);
    void pathChanged(QString path);
    void intervalChanged(uint interval);
    void reservedBytesChanged(uint reservedBytes);

public slots:
    void start() { m_checkTimer.start(); }
    void stop() { m_checkTimer.stop(); }
    void setBitrate(uint bitrate);
    void setPath(QString path);
    void setInterval(uint interval);
    void setReservedBytes(uint reservedBytes);
    void checkDiskSpace();

private slots:
    void setSecondsAvailable(uint secondsAvailable);

private:
    uint m_interval = 30;
    uint m_bitrate = 3000;
    uint m_reservedBytes = 1000000000;
    uint m_secondsAvailable = 0;
    QStorageInfo m_storage;
    QTimer m_checkTimer;
    BytesAvailable m_bytesAvailable;
};

// Counts down the recording time allowed overall (4 hours) and per slice (unlimited), looking
// more often as the end comes near.
class LIBDEVICEBACKEND_EXPORT VideoDurationMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int secondsAvailableOverall READ getSecondsAvailableOverall NOTIFY
                       secondsAvailableOverallChanged)
    Q_PROPERTY(int secondsAvailableSlice READ getSecondsAvailableSlice NOTIFY
                       secondsAvailableSliceChanged)

public:
    explicit VideoDurationMonitor(QObject *parent = nullptr);
    ~VideoDurationMonitor() override;

    int getSecondsAvailableOverall() const;
    int getSecondsAvailableSlice() const;
    int timerPeriod() const { return m_countTimer.interval(); }
    bool counting() const { return m_countTimer.isActive(); }
    // One step of the count by the given time; the count timer steps by the time since the last.
    void countDown(int elapsed);

signals:
    void secondsAvailableOverallChanged(int secondsAvailableOverall);
    void secondsAvailableSliceChanged(int secondsAvailableSlice);

public slots:
    void start();
    void stop();
    void pause();
    void resume();

private slots:
    void checkTime();
    bool checkTimeInitial();

private:
    void choosePeriod();

    const int m_normalInterval = 30000;
    const int m_mediumInterval = 10000;
    const int m_shortInterval = 1000;
    const int m_unlimited = -1;
    const int m_mediumThreshold = 75000;
    const int m_shortThreshold = 35000;
    int m_overallRemaining = -1;
    int m_sliceRemaining = -1;
    const int m_sliceLimit = -1;
    const int m_overallLimit = 14400000;
    QTimer m_countTimer;
    QElapsedTimer m_elapsed;
    // The initial report waits on the GUI thread until someone listens.
    QTimer m_initialTimer;
};
