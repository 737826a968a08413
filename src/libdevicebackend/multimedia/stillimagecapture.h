#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <functional>

#include <gst/gst.h>

namespace Velk::Multimedia {

// A photo of a running video: on a thread of its own, up to three attempts 25 ms apart to take
// the last frame, convert it to the image codec and write the file in one piece. One capture
// per owner at a time.
class LIBDEVICEBACKEND_EXPORT StillImageCapture
{
public:
    // A new reference to the newest frame, or null.
    using FrameSource = std::function<GstSample *()>;
    // Called once per capture on the capture thread: the path written, or failure.
    using Finished = std::function<void(bool success, const QString &fileName)>;

    StillImageCapture(QString threadName, FrameSource source);
    // Waits for a capture in progress: its thread calls the frame source and the owner.
    ~StillImageCapture();
    StillImageCapture(const StillImageCapture &) = delete;
    StillImageCapture &operator=(const StillImageCapture &) = delete;

    // The name's folder and complete base name with the codec's suffix.
    static QString targetPath(const QString &fileName, const QString &imageCodec);

    // False when a capture is in progress (nothing started); owner deletes the thread object.
    // With square pixels a frame of other pixels is written at its display aspect, never
    // larger than the frame; without, at the frame's own size.
    bool capture(QObject *owner, const QString &fileName, const QString &imageCodec,
                 Finished finished, bool squarePixels = false);
    bool inProgress() const;
    // The attempts of the capture in progress; 0 once it has ended.
    int attempts() const { return m_attemptCounter; }
    // Returns once no capture thread calls the frame source or the owner any more. The owner
    // calls it first thing in its destructor.
    void waitForEnd();

    bool imageCaptureHandler(const QString &fileName, const QString &imageCodec,
                             bool squarePixels = false);
    // The size of a frame with square pixels: one side kept, the other shrunk.
    static QSize squarePixelSize(int width, int height, int parNumerator, int parDenominator);

    const int m_captureInterval = 25;
    const int m_captureAttempts = 3;

private:
    void imageCaptureFinishHandler(bool success, const QString &fileName, const Finished &finished,
                                   quint64 generation);

    QString m_threadName;
    FrameSource m_source;
    std::atomic_int m_attemptCounter{0};
    mutable QMutex m_pendingLock;
    QString m_pendingFileName;
    // Guarded by the lock above: captures whose threads still call out, and which capture
    // was accepted last.
    int m_running = 0;
    quint64 m_generation = 0;
    QWaitCondition m_ended;
};

} // namespace Velk::Multimedia
