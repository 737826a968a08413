#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/multimedia/sampledistributionsink.h"
#include "libgstpipeline/cabstractpipeline.h"

#include <QMutex>
#include <QPoint>
#include <QPointer>
#include <QWaitCondition>

#include <atomic>

#include <gst/app/gstappsink.h>
#include <gst/video/video-overlay-composition.h>

class QQuickItem;

namespace Velk::VideoOverlay {
class VideoOverlayPainter;
}

namespace Velk::Multimedia {

class IRtpProcessor;
class ISampleProcessor;

// The live picture: the camera's RTP/H.264 stream is received, decoded, overlaid, scaled to
// 1920x1080 BGRx and handed to the screens and the app sink. Black frames replace a stopped
// stream, and a decoder that stops producing pictures is replaced. Built, started and torn
// down on the owner's thread; calls from other threads are queued there.
class LIBDEVICEBACKEND_EXPORT VideoInputPipeline : public Tavrin::GStreamer::CAbstractPipeline
{
    Q_OBJECT
    Q_PROPERTY(PictureRotation rotation READ getRotation WRITE setRotation NOTIFY rotationChanged)

public:
    enum PictureRotation { Rotation0 = 0, Rotation90 = 1, Rotation180 = 2, Rotation270 = 3 };
    Q_ENUM(PictureRotation)

    static constexpr int FrameWidth = 1920;
    static constexpr int FrameHeight = 1080;
    // Without a decoded camera picture for this long the black fallback frame is shown.
    static constexpr gint64 SignalTimeout = 1000000; // µs
    // The fallback frame's rate, 30 a second; program tests that do not look at the moving
    // picture lower it, as a software renderer draws the whole window for each frame. Set before
    // a pipeline is built.
    static void setFallbackFrameRate(int framesPerSecond);

    VideoInputPipeline(VideoOverlay::VideoOverlayPainter &painter, int topMargin, int bottomMargin,
                       int leftMargin, int rightMargin, QObject *parent = nullptr);
    ~VideoInputPipeline() override;

    void initialize();
    void start();
    void pause();
    void stop();
    void cleanup();
    bool isInitialized() const { return m_initialized; }
    bool isEnabled() const { return m_enabled; }

    bool prepareStateChange(GstState state) override;

    // Blocks the calling thread while the camera settles after a switch.
    void resync();
    static constexpr int ResyncMilliseconds = 2000;
    void setJitterBufferLatency(int milliseconds);
    int jitterBufferLatency() const { return m_jitterBufferLatency; }
    bool isSignalAvailable() const;

    void setVideoItem(QQuickItem *item);
    void setVideoItemHdmi(QQuickItem *item);
    // Borrowed; valid until the next stop on the owner's thread.
    GstElement *getAppSinkElement() const { return GST_ELEMENT(m_appSink); }
    // A new reference to the app sink's last frame, or null; callable from any thread.
    GstSample *lastSample() const;
    // A new reference to the named element of the built pipeline, or null.
    GstElement *element(const char *name) const;

    void addSampleProcessor(ISampleProcessor *processor);
    void removeSampleProcessor(ISampleProcessor *processor);
    // Receivers of the camera's RTP packets as they arrive; a removal waits for a running call.
    void addRtpProcessor(IRtpProcessor *processor);
    void removeRtpProcessor(IRtpProcessor *processor);

    VideoOverlay::VideoOverlayPainter &painter() const { return m_painter; }

    // Also read by the crop probe on a streaming thread.
    void setZoomPosition(const QPoint &position);
    QPoint getZoomPosition() const;
    void setZoomFactor(double factor);
    double getZoomFactor() const;

    // The analogue capture device's source: a bin "v4l2src" with the capture source, UYVY caps
    // and an "errorignore", playing on the system clock, state locked; owned by the caller.
    // Null when an element is missing or the bin does not start. The network pipeline does not
    // use it.
    GstElement *create_v4l2src();
    // Buffer probe (user data: the pipeline): crops the captured picture to the zoomed part.
    static GstPadProbeReturn add_crop_meta(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    PictureRotation getRotation() const { return m_rotation; }
    QRect overlayMargins() const;

    void lockOsd();
    void unlockOsd();
    void drawOsd();
    bool callOsd();
    void startOsd();

    // The number of decoder replacements since construction.
    int decoderResets() const { return m_decoderResets; }

signals:
    // The camera picture was lost (false) or is back (true); emitted on the owner's thread.
    void signalAvailableChanged(bool available);
    void rotationChanged(Velk::Multimedia::VideoInputPipeline::PictureRotation rotation);
    void zoomRotationChanged(double zoomRotation);

public slots:
    // The picture is never rotated here.
    void setRotation(Velk::Multimedia::VideoInputPipeline::PictureRotation) { }

protected:
    void asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                  const QString &errorMessage) override;
    void asyncNotifyEndOfStream() override;

private:
    static GstVideoOverlayComposition *on_draw(GstElement *overlay, GstSample *sample,
                                               gpointer self);
    static GstPadProbeReturn check_decoder_activity_src(GstPad *pad, GstPadProbeInfo *info,
                                                        gpointer self);
    static GstPadProbeReturn check_decoder_activity_sink(GstPad *pad, GstPadProbeInfo *info,
                                                         gpointer self);
    static GstPadProbeReturn decoderLatencyProbe(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn teeLatencyProbe(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn allocationProbe(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn rtpProbe(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static gboolean signalWatch(GstClock *clock, GstClockTime time, GstClockID id, gpointer state);

    bool onOwnerThread(void (VideoInputPipeline::*operation)());
    QString description() const;
    bool pushFallbackFrame();
    void installHdmiSink();
    void replaceDecoder();
    void waitForOsdThread();
    void startSignalWatch();
    void stopSignalWatch();
    // Shows the camera (true) or the fallback frame; nothing when it shows already.
    void switchPicture(bool live);

    VideoOverlay::VideoOverlayPainter &m_painter;

    GMutex m_decoderActivityLock;
    gint64 m_keyFrameMark = -1;
    gint64 m_lastInputMark = -1;
    gint64 m_lastOutputMark = -1;

    GMutex m_compositionLock;
    GstVideoOverlayComposition *m_composition = nullptr;

    SampleDistributionSink *m_sampleDistribution;

    // Guards the element references below for readers on other threads.
    mutable QMutex m_elementsLock;
    GstAppSink *m_appSink = nullptr;
    GstElement *m_overlayElement = nullptr;
    GstElement *m_hdmiSinkBin = nullptr;

    QPointer<QQuickItem> m_videoItem;
    QPointer<QQuickItem> m_videoItemHdmi;

    bool m_enabled = true;
    std::atomic_bool m_initialized{false};
    PictureRotation m_rotation = Rotation0;
    int m_topMargin;
    int m_bottomMargin;
    int m_leftMargin;
    int m_rightMargin;
    std::atomic_bool m_osdRunning{false};
    QMutex m_osdLock;
    GstAllocator *m_allocator = nullptr;
    mutable QMutex m_zoomLock;
    QPoint m_zoomPosition;
    double m_zoomFactor = 1.0;
    std::atomic_int m_jitterBufferLatency{250};
    std::atomic_int m_decoderResets{0};

    // The time of the last decoded camera picture (monotonic µs), and whether the fallback
    // shows for want of one. The watch runs on the clock's thread while a pipeline is built.
    std::atomic<gint64> m_lastPictureMark{-1};
    std::atomic_bool m_signalLost{false};
    QMutex m_pictureSwitchLock;
    // Shared with the clock's callbacks, which may still run after the pipeline is gone: they
    // find no pipeline in it then. Freed with the clock's entry.
    struct SignalWatch
    {
        QMutex lock;
        VideoInputPipeline *pipeline = nullptr;
    };
    SignalWatch *m_signalWatchState = nullptr;
    GstClockID m_signalWatch = nullptr;

    QMutex m_rtpProcessorsLock;
    QList<IRtpProcessor *> m_rtpProcessors;

    // The overlay thread's end, for stop to wait on.
    QMutex m_osdThreadLock;
    QWaitCondition m_osdThreadEnded;
    bool m_osdThreadActive = false;
};

} // namespace Velk::Multimedia
