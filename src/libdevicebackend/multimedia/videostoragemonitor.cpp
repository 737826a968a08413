/*
 * Estimates how many seconds of video fit on the recording's volume, and separately counts down
 * the time a recording may still run. The first monitor takes its volume from a path, then on a
 * timer or a bitrate change turns the free bytes into seconds and signals when the number differs.
 * The second holds two budgets in milliseconds, overall and per slice, and takes off the time
 * measured between steps. Both are driven by timers, so their thread needs a running event loop.
 */
#include "libdevicebackend/multimedia/videostoragemonitor.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder that holds the path, or the nearest existing folder above it.
QString nearestExistingFolder(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // With "/data/video/a.avi" where only "/data" exists, two steps up lead to "/data". A path
    // that exists is returned as it stands, even when it is a file.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root is its own parent, so a climb that finds nothing ends here instead of looping
        // forever.
        if (parent == info.absoluteFilePath())
            return QString();
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

VideoStorageMonitor::VideoStorageMonitor(QObject *parent) : QObject(parent)
{
    m_bytesAvailable = [](QStorageInfo &storage) {
        return storage.bytesAvailable();
    };
    // This first check comes without start(); the repeating ones run only after it.
    QTimer::singleShot(2000, this, &VideoStorageMonitor::checkDiskSpace);
    m_checkTimer.setInterval(int(m_interval * 1000));
    connect(&m_checkTimer, &QTimer::timeout, this, &VideoStorageMonitor::checkDiskSpace);
}

VideoStorageMonitor::~VideoStorageMonitor()
{
    m_checkTimer.stop();
    m_checkTimer.disconnect();
}

quint32 VideoStorageMonitor::secondsFor(quint64 bytesAvailable, quint64 reservedBytes,
                                        quint32 bitrate)
{
    if (bitrate == 0)
        return 0;
    // The bitrate is in kilobits per second. With 4000000000 bytes available, 1000000000 reserved
    // and a bitrate of 3000, 3000000 kilobytes are 24000000 kilobits, or 8000 seconds. The test
    // comes before the unsigned subtraction, which would otherwise wrap to a huge number on a
    // nearly full volume.
    const quint64 usable = bytesAvailable > reservedBytes ? bytesAvailable - reservedBytes : 0;
    return quint32(((usable / 1000) * 8) / bitrate);
}

void VideoStorageMonitor::setBitrate(uint bitrate)
{
    if (bitrate == m_bitrate)
        return;
    m_bitrate = bitrate;
    emit bitrateChanged(bitrate);
    checkDiskSpace();
}

void VideoStorageMonitor::setPath(QString path)
{
    // A recording file does not exist before it is written: its folder, or the nearest one
    // above that exists, is on the volume it will fill.
    QString folder = nearestExistingFolder(path);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.rootPath() == m_storage.rootPath())
        return;
    m_storage = storage;
    emit pathChanged(m_storage.rootPath());
}

void VideoStorageMonitor::setInterval(uint interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    emit intervalChanged(interval);
}

void VideoStorageMonitor::setReservedBytes(uint reservedBytes)
{
    if (reservedBytes == m_reservedBytes)
        return;
    m_reservedBytes = reservedBytes;
    emit reservedBytesChanged(reservedBytes);
}

void VideoStorageMonitor::checkDiskSpace()
{
    if (!m_storage.isValid() || !m_storage.isReady() || m_bitrate == 0)
        return;
    // QStorageInfo keeps the figures of its last reading, so without this the result would never
    // change.
    m_storage.refresh();
    const qint64 available = m_bytesAvailable(m_storage);
    // A failed reading gives -1, which as an unsigned number would look like an almost endless
    // volume; it counts as 0.
    setSecondsAvailable(
            secondsFor(quint64(qMax<qint64>(available, 0)), m_reservedBytes, m_bitrate));
}

void VideoStorageMonitor::setSecondsAvailable(uint secondsAvailable)
{
    if (secondsAvailable == m_secondsAvailable)
        return;
    m_secondsAvailable = secondsAvailable;
    emit secondsAvailableChanged(secondsAvailable);
}

VideoDurationMonitor::VideoDurationMonitor(QObject *parent) : QObject(parent)
{
    m_countTimer.setInterval(m_normalInterval);
    connect(&m_countTimer, &QTimer::timeout, this, &VideoDurationMonitor::checkTime);
    m_initialTimer.setInterval(m_shortInterval);
    connect(&m_initialTimer, &QTimer::timeout, this, [this]() {
        if (checkTimeInitial())
            m_initialTimer.stop();
    });
    m_initialTimer.start();
    QTimer::singleShot(0, this, [this]() {
        if (m_initialTimer.isActive() && checkTimeInitial())
            m_initialTimer.stop();
    });
}

VideoDurationMonitor::~VideoDurationMonitor()
{
    m_countTimer.stop();
    m_countTimer.disconnect();
}

int VideoDurationMonitor::getSecondsAvailableOverall() const
{
    return m_overallRemaining == m_unlimited ? -1 : m_overallRemaining / 1000;
}

int VideoDurationMonitor::getSecondsAvailableSlice() const
{
    return m_sliceRemaining == m_unlimited ? -1 : m_sliceRemaining / 1000;
}

void VideoDurationMonitor::start()
{
    // The initial report would reset the budgets of a count that has begun.
    m_initialTimer.stop();
    m_overallRemaining = m_overallLimit;
    m_sliceRemaining = m_sliceLimit;
    if (m_overallLimit == m_unlimited && m_sliceLimit == m_unlimited)
        return;
    m_elapsed.restart();
    // The last count may have left a shorter period, and choosePeriod() only ever shortens it.
    m_countTimer.setInterval(m_normalInterval);
    m_countTimer.start();
}

void VideoDurationMonitor::stop()
{
    m_countTimer.stop();
}

void VideoDurationMonitor::pause()
{
    if (!m_countTimer.isActive())
        return;
    m_countTimer.stop();
    // Charges the part of a period that ran since the last step; resume() restarts the clock, so
    // the pause itself is not charged.
    checkTime();
}

void VideoDurationMonitor::resume()
{
    if (m_countTimer.isActive())
        return;
    if (m_overallRemaining == m_unlimited && m_sliceRemaining == m_unlimited)
        return;
    m_elapsed.restart();
    m_countTimer.start();
}

void VideoDurationMonitor::choosePeriod()
{
    // Steps of 30 s from 90000 reach 60000, which switches to 10 s; 50000, 40000 and 30000 follow,
    // and the last switches to 1 s.
    if (m_overallRemaining < m_shortThreshold)
        m_countTimer.setInterval(m_shortInterval);
    else if (m_overallRemaining < m_mediumThreshold)
        m_countTimer.setInterval(m_mediumInterval);
}

void VideoDurationMonitor::checkTime()
{
    countDown(int(m_elapsed.restart()));
}

void VideoDurationMonitor::countDown(int elapsed)
{
    if (m_overallRemaining != m_unlimited) {
        m_overallRemaining -= elapsed;
        // Overrun by exactly a millisecond the budget would read as unlimited: the count would
        // stop and the recording run on past its limit.
        if (m_overallRemaining == m_unlimited)
            --m_overallRemaining;
        emit secondsAvailableOverallChanged(getSecondsAvailableOverall());
        // A listener may have stopped the count during the signal; setting the period does not
        // start a stopped timer again.
        choosePeriod();
    }
    if (m_sliceRemaining != m_unlimited) {
        m_sliceRemaining -= elapsed;
        if (m_sliceRemaining == m_unlimited)
            --m_sliceRemaining;
        emit secondsAvailableSliceChanged(getSecondsAvailableSlice());
        choosePeriod();
    }
}

bool VideoDurationMonitor::checkTimeInitial()
{
    m_overallRemaining = m_overallLimit;
    m_sliceRemaining = m_sliceLimit;
    // Both signals need a listener before anything is reported; until then the initial timer tries
    // again each second.
    if (receivers(SIGNAL(secondsAvailableOverallChanged(int))) == 0
        || receivers(SIGNAL(secondsAvailableSliceChanged(int))) == 0)
        return false;
    emit secondsAvailableOverallChanged(getSecondsAvailableOverall());
    emit secondsAvailableSliceChanged(getSecondsAvailableSlice());
    return true;
}
