#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/irtpprocessor.h"
#include "libgstpipeline/cabstractpipeline.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>

namespace Velk::Multimedia {

class VideoInputPipeline;

// Stores the camera's own H.264 stream in an MP4 file without decoding it. The packets come
// from the live pipeline's receiver: a second socket on the camera port would take datagrams
// away from the live picture.
class LIBDEVICEBACKEND_EXPORT VideoRawRecordingPipeline
    : public Tavrin::GStreamer::CAbstractPipeline,
      public IRtpProcessor
{
    Q_OBJECT

public:
    // How long shutdown waits for the end of the stream to reach the file.
    static constexpr int EndOfStreamWait = 5000;

    explicit VideoRawRecordingPipeline(VideoInputPipeline *input, QObject *parent = nullptr);
    ~VideoRawRecordingPipeline() override;

    void start(const QString &fileName);
    void shutdown();
    void pause();
    void resume();
    qint64 getLastTimestamp() const;
    bool isRunning() const;

    void processRtp(GstBuffer *buffer) override;

private:
    static GstPadProbeReturn onFileEvent(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    void release();

    VideoInputPipeline *m_input;
    qint64 m_frozenTimestamp = 0;
    GstElement *m_source = nullptr;
    std::atomic_bool m_flowing{false};
    // Guards m_source for the receiving thread.
    mutable QMutex m_sourceLock;
    QMutex m_endLock;
    QWaitCondition m_ended;
    bool m_endReached = false;
};

} // namespace Velk::Multimedia
