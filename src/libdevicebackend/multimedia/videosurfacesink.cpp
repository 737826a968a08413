/*
 * Takes decoded frames from a GStreamer app sink and shows them on a Qt video surface. Each sample
 * gets a number on arrival and goes to a thread pool, where it is wrapped as a video frame; the
 * frame is then queued to this object's thread, which alone presents it. The first usable sample
 * of a stream only sets the format, shared between the threads under a lock. A count of running
 * tasks lets the destructor and the end of the stream wait for work in progress.
 */
#include "libdevicebackend/multimedia/videosurfacesink.h"

#include "libgstpipeline/cgstsamplebuffer.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <gst/video/video.h>

namespace Velk::Multimedia {

namespace {

void registerTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<QAbstractVideoSurface *>();
        qRegisterMetaType<QVideoFrame>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

VideoSurfaceSink::VideoSurfaceSink(QObject *parent) : CAbstractAppSink(parent)
{
    registerTypes();
}

VideoSurfaceSink::~VideoSurfaceSink()
{
    // The element may outlive this object; it must not call into it any more.
    if (GstAppSink *sink = appSinkElement()) {
        GstAppSinkCallbacks none = {};
        // Removing the callbacks comes before the wait below; the other way round, a new sample
        // could start a task on a dying object.
        gst_app_sink_set_callbacks(sink, &none, nullptr, nullptr);
    }
    while (m_tasksRunning.load() > 0)
        QThread::msleep(1);
}

QAbstractVideoSurface *VideoSurfaceSink::videoSurface() const
{
    return m_videoSurface.data();
}

void VideoSurfaceSink::setVideoSurface(QAbstractVideoSurface *surface)
{
    if (m_videoSurface && m_videoSurface != surface && m_videoSurface->isActive())
        m_videoSurface->stop();
    m_videoSurface = surface;
    // A format already known starts the new surface at once. Otherwise the first sample does it
    // later, from handleSample().
    const QVideoSurfaceFormat format = surfaceFormat();
    if (m_videoSurface && format.isValid())
        m_videoSurface->start(format);
}

void VideoSurfaceSink::setSyncToClock(bool sync)
{
    // Only stored here: it takes effect at the next setAppSinkElement().
    m_syncToClock = sync;
}

void VideoSurfaceSink::clearFormat()
{
    // The next sample then counts as the first of a stream again, and its size is read anew.
    QMutexLocker locker(&m_formatLock);
    m_surfaceFormat = QVideoSurfaceFormat();
}

QVideoSurfaceFormat VideoSurfaceSink::surfaceFormat() const
{
    QMutexLocker locker(&m_formatLock);
    return m_surfaceFormat;
}

void VideoSurfaceSink::setAppSinkElement(GstAppSink *appSink)
{
    CAbstractAppSink::setAppSinkElement(appSink);
    if (!appSink)
        return;
    gst_base_sink_set_sync(GST_BASE_SINK(appSink), m_syncToClock);
    // At most two frames wait; when more arrive the oldest is dropped, so a slow consumer does not
    // hold up the pipeline.
    g_object_set(appSink, "enable-last-sample", TRUE, "max-buffers", 2u, "drop", TRUE, nullptr);
}

GstFlowReturn VideoSurfaceSink::newPreroll()
{
    return GST_FLOW_OK;
}

GstFlowReturn VideoSurfaceSink::newSample()
{
    GstAppSink *sink = appSinkElement();
    GstSample *sample = sink ? gst_app_sink_try_pull_sample(sink, 0) : nullptr;
    if (sample) {
        // Numbered in order of arrival, since pool threads may finish in another order.
        const quint64 sequence = ++m_nextSequence;
        // Raised before the task is handed over, so a waiting destructor cannot miss it, and
        // lowered as the task's last use of this object.
        ++m_tasksRunning;
        QtConcurrent::run(QThreadPool::globalInstance(), [this, sample, sequence] {
            handleSample(sample, sequence);
            --m_tasksRunning;
        });
    }
    return GST_FLOW_OK;
}

void VideoSurfaceSink::notifyEndOfStream()
{
    // Frames still on their way are queued first, so the stop comes after them.
    for (int waited = 0; m_tasksRunning.load() > 0 && waited < 2000; ++waited)
        QThread::msleep(1);
    QMetaObject::invokeMethod(this, "asyncNotifyEndOfStream", Qt::QueuedConnection);
}

void VideoSurfaceSink::asyncNotifyEndOfStream()
{
    if (m_videoSurface && m_videoSurface->isActive())
        m_videoSurface->stop();
}

void VideoSurfaceSink::asyncNewSample(GstSample *sample)
{
    handleSample(sample, ++m_nextSequence);
}

void VideoSurfaceSink::handleSample(GstSample *sample, quint64 sequence)
{
    // Held until the format is set, so of several tasks at the start of a stream only one sets it.
    QMutexLocker locker(&m_formatLock);
    if (m_surfaceFormat.isValid()) {
        const QSize size = m_surfaceFormat.frameSize();
        locker.unlock();
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        GstVideoMeta *meta = buffer ? gst_buffer_get_video_meta(buffer) : nullptr;
        // Rows may be padded, which the buffer's metadata tells. Without it they are taken as
        // packed at 4 bytes a pixel: 7680 bytes for a width of 1920.
        const int bytesPerLine = meta ? meta->stride[0] : size.width() * 4;
        const GstClockTime pts = buffer ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
        // The frame owns the sample from here on.
        QVideoFrame frame(new Tavrin::GStreamer::CGstSampleBuffer(sample, bytesPerLine), size,
                          QVideoFrame::Format_RGB32);
        // GStreamer counts in nanoseconds and Qt in microseconds: 40000000 becomes 40000.
        if (GST_CLOCK_TIME_IS_VALID(pts))
            frame.setStartTime(qint64(pts / GST_USECOND));
        QMetaObject::invokeMethod(
                this, [this, frame, sequence] { presentInOrder(frame, sequence); },
                Qt::QueuedConnection);
        return;
    }

    // The first frame of a stream: it gives the format and is not shown.
    int width = 0;
    int height = 0;
    GstCaps *caps = gst_sample_get_caps(sample);
    const GstStructure *structure =
            caps && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    const bool sized = structure && gst_structure_get_int(structure, "width", &width)
                       && gst_structure_get_int(structure, "height", &height) && width > 0
                       && height > 0;
    // Without a fixed, positive size the format stays invalid and the next sample is tried.
    if (sized) {
        m_surfaceFormat = QVideoSurfaceFormat(QSize(width, height), QVideoFrame::Format_RGB32);
        const QVideoSurfaceFormat format = m_surfaceFormat;
        locker.unlock();
        QMetaObject::invokeMethod(
                this,
                [this, format] {
                    if (m_videoSurface && format.isValid())
                        m_videoSurface->start(format);
                },
                Qt::QueuedConnection);
    }
    gst_sample_unref(sample);
}

void VideoSurfaceSink::presentInOrder(const QVideoFrame &frame, quint64 sequence)
{
    // Late frames are dropped, not sorted in: if 8 is finished before 7, 8 is shown and 7 never
    // is.
    if (sequence <= m_lastPresented)
        return;
    m_lastPresented = sequence;
    asyncNewSampleToSurface(frame);
}

void VideoSurfaceSink::asyncNewSampleToSurface(QVideoFrame videoFrame)
{
    if (m_videoSurface)
        m_videoSurface->present(videoFrame);
}

} // namespace Velk::Multimedia
