#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libgstpipeline/cabstractappsink.h"

#include <QAbstractVideoSurface>
#include <QMutex>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSurfaceFormat>

#include <atomic>

namespace Velk::Multimedia {

// Presents the frames of an app sink element on the Qt video surface that QML attaches. The
// first frame of a stream only sets the surface format; later ones are wrapped without copying
// and presented in the order they arrived (a frame overtaken by a newer one is dropped).
class LIBDEVICEBACKEND_EXPORT VideoSurfaceSink : public Tavrin::GStreamer::CAbstractAppSink
{
    Q_OBJECT
    Q_PROPERTY(QAbstractVideoSurface *videoSurface READ videoSurface WRITE setVideoSurface)

public:
    explicit VideoSurfaceSink(QObject *parent = nullptr);
    ~VideoSurfaceSink() override;

    QAbstractVideoSurface *videoSurface() const;
    void setVideoSurface(QAbstractVideoSurface *surface);
    void setSyncToClock(bool sync);
    void clearFormat();
    QVideoSurfaceFormat surfaceFormat() const;

    void notifyEndOfStream() override;
    GstFlowReturn newPreroll() override;
    GstFlowReturn newSample() override;
    void setAppSinkElement(GstAppSink *appSink) override;

private:
    Q_INVOKABLE void asyncNotifyEndOfStream();
    Q_INVOKABLE void asyncNewSample(GstSample *sample);
    Q_INVOKABLE void asyncNewSampleToSurface(QVideoFrame videoFrame);
    void handleSample(GstSample *sample, quint64 sequence);
    void presentInOrder(const QVideoFrame &frame, quint64 sequence);

    mutable QMutex m_formatLock;
    QVideoSurfaceFormat m_surfaceFormat;
    QPointer<QAbstractVideoSurface> m_videoSurface;
    bool m_syncToClock = false;
    // Numbered on the streaming thread, so arrival order survives the pool.
    std::atomic<quint64> m_nextSequence{0};
    std::atomic_int m_tasksRunning{0};
    quint64 m_lastPresented = 0;
};

} // namespace Velk::Multimedia
