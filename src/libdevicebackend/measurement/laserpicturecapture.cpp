/*
 * Captures one picture at a time: start() requests it, waitOver() is polled once per tick, and
 * reported() ends the wait.
 */
#include "libdevicebackend/measurement/laserpicturecapture.h"

#include "libmultimedia/cabstractvideostreamerbackend.h"

#include <QFile>
#include <QFileInfo>

namespace Velk::Measurement {

void StepTimeout::start()
{
    m_countedMs = 0;
    m_clock.start();
}

// Both limits must pass: at 3000 ms the count is exceeded on the 16th call (3200), and the clock
// must have expired too.
bool StepTimeout::over(int timeoutMs)
{
    m_countedMs += TickMs;
    return m_countedMs > timeoutMs && m_clock.hasExpired(timeoutMs);
}

LaserPictureCapture::LaserPictureCapture(
        Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer)
    : m_streamer(streamer)
{ }

QString LaserPictureCapture::capturedPicture(const QString &requested, const QString &reported)
{
    const QFileInfo want(requested);
    const QFileInfo got(reported);
    if (reported.isEmpty() || got.absolutePath() != want.absolutePath()
        || got.completeBaseName() != want.completeBaseName())
        return requested;
    return got.absoluteFilePath();
}

void LaserPictureCapture::start(const QString &fileName)
{
    // Set before the request, so a report arriving during captureImage() still counts.
    m_pending = true;
    // Without this, a failed capture would leave an old picture to be analysed as new.
    if (QFile::exists(fileName))
        QFile::remove(fileName);
    m_streamer.captureImage(fileName);
    m_wait.start();
}

bool LaserPictureCapture::waitOver()
{
    const bool late = m_wait.over(m_timeoutMs);
    return !m_pending || late;
}

void LaserPictureCapture::reported(const QString &reportedName, QString &fileName)
{
    if (m_pending)
        fileName = capturedPicture(fileName, reportedName);
    m_pending = false;
}

} // namespace Velk::Measurement
