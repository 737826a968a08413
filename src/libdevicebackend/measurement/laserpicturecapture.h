#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QElapsedTimer>
#include <QString>

namespace Tavrin::Multimedia {
class CAbstractVideoStreamerBackend;
}

namespace Velk::Measurement {

// A step machine's wait for the camera with a time-out: 200 ms a tick as the steps count, and
// no sooner than that much real time, so that a shortened tick does not shorten it.
class LIBDEVICEBACKEND_EXPORT StepTimeout
{
public:
    static constexpr int TickMs = 200;

    void start();
    // One tick of the wait; true once the time-out has passed.
    bool over(int timeoutMs);

private:
    int m_countedMs = 0;
    QElapsedTimer m_clock;
};

// One laser picture at a time through the streamer: an old file of the name removed, the capture
// asked for, and the wait for the streamer's report. Used on the GUI thread, where the report
// arrives.
class LIBDEVICEBACKEND_EXPORT LaserPictureCapture
{
public:
    static constexpr int TimeoutMs = 3000;

    explicit LaserPictureCapture(Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer);

    // The picture to analyse after a capture of `requested`: the streamer writes under its own
    // codec's suffix, so a reported file that differs only in the suffix is the one written.
    static QString capturedPicture(const QString &requested, const QString &reported);

    void setTimeout(int ms) { m_timeoutMs = ms; }
    void start(const QString &fileName);
    // One tick; true once the picture was reported or the time-out has passed.
    bool waitOver();
    // The streamer's report: for a pending picture `fileName` becomes the file written.
    void reported(const QString &reportedName, QString &fileName);
    bool pending() const { return m_pending; }

private:
    Tavrin::Multimedia::CAbstractVideoStreamerBackend &m_streamer;
    bool m_pending = false;
    int m_timeoutMs = TimeoutMs;
    StepTimeout m_wait;
};

} // namespace Velk::Measurement
