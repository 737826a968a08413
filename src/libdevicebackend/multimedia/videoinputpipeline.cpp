/*
 * Builds a GStreamer pipeline that receives H.264 over RTP, decodes it, draws an overlay on it and
 * hands BGRx frames to an app sink and, when a screen item is set, to QML sinks. initialize()
 * parses the text from description(), hangs probes on the pads, then starts a periodic signal
 * watch and an overlay thread; cleanup() undoes this, and a later start() builds everything anew.
 * An input selector shows either the live picture on sink_0 or a black still on sink_1, depending
 * on when the decoder last gave a picture. Control calls move themselves to the object's thread,
 * while probes and draw callbacks run in streaming threads, so state shared between them sits
 * behind separate locks.
 */
#include "libdevicebackend/multimedia/videoinputpipeline.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/irtpprocessor.h"
#include "libdevicebackend/multimedia/udpsrcbin.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/wait.h"

#include <QHostAddress>
#include <QQuickItem>
#include <QRect>
#include <QThread>

#include <gst/app/gstappsrc.h>
#include <gst/video/video.h>

using Tavrin::Logging::CLogger;
using Velk::Backend::ElementProfile;

namespace Velk::Multimedia {

namespace {

constexpr gint64 DecoderSilence = 1000000; // µs without output before the decoder counts as stuck
constexpr GstClockTime DecoderLatencyExtra = 25 * GST_MSECOND;
constexpr GstClockTime TeeLatencyExtra = 30 * GST_MSECOND;
constexpr int OsdInterval = 500;
constexpr GstClockTime SignalWatchInterval = 100 * GST_MSECOND;
// One value for the whole process, read when description() builds its text, so a change shows at
// the next build and not in a running pipeline.
std::atomic<int> fallbackFrameRate{30};

// Moves the minimum and a set maximum of a LATENCY answer by shift(min) and reports it
// handled; other queries and the way up pass unchanged.
template<typename Shift>
GstPadProbeReturn adjustLatencyAnswer(GstPadProbeInfo *info, Shift shift)
{
    // A query probe fires once on the way up (PUSH) and once with the answer (PULL); only the
    // second has latency values to adjust.
    GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
    if (!(GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_PULL)
        || GST_QUERY_TYPE(query) != GST_QUERY_LATENCY)
        return GST_PAD_PROBE_OK;
    gboolean live = FALSE;
    GstClockTime min = 0;
    GstClockTime max = 0;
    gst_query_parse_latency(query, &live, &min, &max);
    if (!GST_CLOCK_TIME_IS_VALID(min))
        return GST_PAD_PROBE_OK;
    // Clock times are unsigned, so a reduction larger than the value would wrap to a huge latency.
    // Shifting 10 ms by -25 ms gives 0 here.
    auto moved = [delta = shift(min)](GstClockTime time) {
        return delta < 0 && GstClockTime(-delta) > time
                       ? GstClockTime(0)
                       : GstClockTime(GstClockTimeDiff(time) + delta);
    };
    // An invalid maximum means there is no upper limit and has to stay that way; adding to it
    // would turn it into a meaningless number.
    const GstClockTime newMax = GST_CLOCK_TIME_IS_VALID(max) ? moved(max) : max;
    gst_query_set_latency(query, live, moved(min), newMax);
    // For a query, HANDLED makes the asker see success, whereas DROP would make it fail.
    return GST_PAD_PROBE_HANDLED;
}

} // namespace

VideoInputPipeline::VideoInputPipeline(VideoOverlay::VideoOverlayPainter &painter, int topMargin,
                                       int bottomMargin, int leftMargin, int rightMargin,
                                       QObject *parent)
    : CAbstractPipeline(QStringLiteral("videoinput"), parent),
      m_painter(painter),
      m_sampleDistribution(new SampleDistributionSink),
      m_topMargin(topMargin),
      m_bottomMargin(bottomMargin),
      m_leftMargin(leftMargin),
      m_rightMargin(rightMargin)
{
    g_mutex_init(&m_decoderActivityLock);
    g_mutex_init(&m_compositionLock);
    // An unset or non-numeric variable reads as 0 and leaves the pipeline enabled. Any other
    // number makes initialize() return early, so nothing is ever built.
    m_enabled = qEnvironmentVariableIntValue("QJ2_DISABLE_VIDEOPIPELINE") == 0;
    registerStreamBins();
}

VideoInputPipeline::~VideoInputPipeline()
{
    // Nothing may call into the pipeline once it is gone: end the overlay thread first.
    m_osdRunning = false;
    waitForOsdThread();
    // The destructor has to run in the object's own thread: from another one cleanup() would
    // merely queue itself, and the queued call is discarded with the object.
    cleanup();
    g_mutex_clear(&m_decoderActivityLock);
    g_mutex_clear(&m_compositionLock);
    // Goes last, because cleanup() still detaches the app sink through it.
    delete m_sampleDistribution;
}

// Returns true when the caller may carry on. Otherwise the same operation is queued for the owner
// thread and the caller must return at once, without knowing the outcome.
bool VideoInputPipeline::onOwnerThread(void (VideoInputPipeline::*operation)())
{
    if (QThread::currentThread() == thread())
        return true;
    QMetaObject::invokeMethod(this, operation, Qt::QueuedConnection);
    return false;
}

QString VideoInputPipeline::description() const
{
    const ElementProfile profile = ElementProfile::current();
    // Zero switches off the byte and time limits of a queue, so that the count of ten buffers
    // alone decides when it is full.
    const QString queue10 =
            QStringLiteral("queue max-size-buffers=10 max-size-bytes=0 max-size-time=0");
    QString text =
            QStringLiteral("input-selector name=selector ! overlaycomposition name=c ! ")
            + profile.description(ElementProfile::Converter, QStringLiteral("conv2"))
            + QStringLiteral(" ! video/x-raw,format=BGRx,width=%2,height=%3 ! tee name=sinktee ");
    // This branch does not leak: a full queue makes the tee wait for the app sink. The screen
    // branch below is leaky and drops old frames instead, so a slow display does not hold up the
    // others.
    text += QStringLiteral("sinktee. ! ") + queue10 + QStringLiteral(" ! appsink name=app-sink ");
    if (m_videoItem) {
        text += QStringLiteral("sinktee. ! ") + queue10
                + QStringLiteral(" leaky=downstream ! glsinkbin sink=\"tee name=qml-tee  qml-tee. "
                                 "! queue max-size-buffers=2 max-size-time=0 max-size-bytes=0 ! "
                                 "qmlglsink name=qml-sink  qml-tee. ! queue max-size-buffers=2 "
                                 "max-size-time=0 max-size-bytes=0 ! error-ignore-sink-bin "
                                 "name=qml-hdmi-sink\" name=gl-sink ");
    } else {
        // Without a screen item the picture has nowhere to go but the app sink.
        text += QStringLiteral("sinktee. ! ") + queue10
                + QStringLiteral(" leaky=downstream ! fakesink name=gl-sink sync=false "
                                 "async=false ");
    }
    // udpsrc counts its timeout in nanoseconds, so this is one second. Datagrams carry no
    // description of themselves, so the caps tell the following elements that payload 96 is H.264
    // video.
    text += QStringLiteral("udpsrc-bin. ( udpsrc name=camera-src buffer-size=1000000 "
                           "timeout=1000000000 address=%5 port=%1 "
                           "caps=application/x-rtp,media=video,encoding-name=H264,payload=96 ) "
                           "! rtpjitterbuffer name=buffer latency=%4 ! rtph264depay ! ");
    // With alignment=au each buffer entering the parser is one whole picture, which
    // check_decoder_activity_sink() relies on when it tells key frames from delta frames by the
    // buffer flag.
    text += QStringLiteral("video/x-h264,stream-format=avc,alignment=au ! h264parse "
                           "disable-passthrough=true name=parse ! ")
            + profile.description(ElementProfile::Decoder, QStringLiteral("dec"))
            + QStringLiteral(" ! ");
    text += profile.description(ElementProfile::Converter, QStringLiteral("conv"))
            + QStringLiteral(" ! video/x-raw,format=BGRx ! ") + queue10
            + QStringLiteral(" leaky=downstream !  selector.sink_0 ");
    // imagefreeze repeats a single buffer at the fallback rate, so one black frame pushed in
    // initialize() is enough for as long as the pipeline lives.
    text += QStringLiteral("appsrc name=fallback-appsrc format=time ! imagefreeze is-live=true ! "
                           "video/x-raw,framerate=%6/1 ! queue max-size-bytes=0 max-size-time=0 "
                           "max-size-buffers=1 leaky=downstream ! selector.sink_1 ");
    // Only a parsed address goes into the description.
    QString address = profile.cameraAddress();
    const QHostAddress parsed(address);
    if (parsed.isNull()) {
        CLogger::logMessage(CLogger::Error, Backend::LogSourceBackend,
                            QStringLiteral("Camera stream address not valid, receiving on every "
                                           "interface: ")
                                    + address);
        address = QStringLiteral("0.0.0.0");
    } else {
        address = parsed.toString();
    }
    // Each arg() fills the lowest marker still left, so the calls follow the numbers and not the
    // places in the text: port %1, width %2, height %3, latency %4, address %5, rate %6. The
    // profile's descriptions must not contain such markers of their own.
    return text.arg(profile.cameraPort())
            .arg(FrameWidth)
            .arg(FrameHeight)
            .arg(m_jitterBufferLatency.load())
            .arg(address)
            .arg(fallbackFrameRate.load());
}

void VideoInputPipeline::setFallbackFrameRate(int framesPerSecond)
{
    // Keeps the value usable as a frame rate: 0 becomes 1 and 60 becomes 30.
    fallbackFrameRate = qBound(1, framesPerSecond, 30);
}

// Does nothing when already built, so start() can call it each time. On failure m_initialized
// stays false, and the next start() tries again.
void VideoInputPipeline::initialize()
{
    if (!m_enabled || m_initialized)
        return;
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description().toLatin1().constData(), &error);
    // The parser can report an error and still return a pipeline, so the pointer below decides
    // about success, not the error.
    if (error)
        g_error_free(error);
    if (!pipeline)
        return;
    // The parser returns a floating reference; sinking it makes this object the owner, with one
    // reference for cleanup() to drop.
    gst_object_ref_sink(pipeline);
    // Each lookup returns a new reference. Those for overlay, app sink and HDMI bin move into
    // members; the others are released before initialize() ends.
    auto child = [pipeline](const char *name) {
        return gst_bin_get_by_name(GST_BIN(pipeline), name);
    };

    GstElement *dec = child("dec");
    GstElement *parse = child("parse");
    GstElement *selector = child("selector");
    GstElement *overlay = child("c");
    GstElement *appSink = child("app-sink");
    GstElement *tee = child("sinktee");
    GstElement *fallback = child("fallback-appsrc");
    auto release = [](std::initializer_list<GstElement *> elements) {
        for (GstElement *element : elements)
            if (element)
                gst_object_unref(element);
    };
    if (!dec || !parse || !selector || !overlay || !appSink || !tee || !fallback) {
        release({dec, parse, selector, overlay, appSink, tee, fallback});
        gst_object_unref(pipeline);
        return;
    }

    // The activity probes go on the pads facing the decoder and the parser, not on their own pads.
    // replaceDecoder() swaps the decoder but keeps its downstream neighbour, so the output probe
    // survives the swap.
    GstPad *decSrc = gst_element_get_static_pad(dec, "src");
    GstPad *decSrcPeer = gst_pad_get_peer(decSrc);
    GstPad *parseSink = gst_element_get_static_pad(parse, "sink");
    GstPad *parseSinkPeer = gst_pad_get_peer(parseSink);
    gst_pad_add_probe(decSrcPeer, GST_PAD_PROBE_TYPE_BUFFER, check_decoder_activity_src, this,
                      nullptr);
    gst_pad_add_probe(parseSinkPeer, GST_PAD_PROBE_TYPE_BUFFER, check_decoder_activity_sink, this,
                      nullptr);
    gst_object_unref(decSrcPeer);
    gst_object_unref(parseSink);
    gst_object_unref(parseSinkPeer);
    // On the sink side of the jitter buffer the packets are seen as they arrive, before reordering
    // and before late ones are discarded.
    if (GstElement *jitterBuffer = child("buffer")) {
        GstPad *received = gst_element_get_static_pad(jitterBuffer, "sink");
        gst_pad_add_probe(
                received,
                GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                rtpProbe, this, nullptr);
        gst_object_unref(received);
        gst_object_unref(jitterBuffer);
    }

    // Fixes the clock; left alone, the pipeline could choose one offered by its elements.
    GstClock *clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(pipeline), clock);
    gst_object_unref(clock);

    m_pipeline = pipeline;
    m_allocator = nullptr; // the default allocator; the unit's ion memory is its own profile's
    GstCaps *fallbackCaps = gst_caps_new_simple(
            "video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, FrameWidth,
            "height", G_TYPE_INT, FrameHeight, "framerate", GST_TYPE_FRACTION, 2, 1, nullptr);
    g_object_set(fallback, "caps", fallbackCaps, nullptr);
    gst_caps_unref(fallbackCaps);
    // Four bytes for each BGRx pixel.
    const gsize frameSize = gsize(FrameWidth) * FrameHeight * 4;
    GstBuffer *black = gst_buffer_new_allocate(m_allocator, frameSize, nullptr);
    gst_buffer_add_video_meta(black, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_BGRx, FrameWidth,
                              FrameHeight);
    GstMapInfo map;
    if (gst_buffer_map(black, &map, GST_MAP_WRITE)) {
        // The bytes are blue, green, red and filler. With the filler at 255, a reader that takes
        // it for alpha sees opaque black. The bound i + 3 keeps the last write inside the mapped
        // memory.
        for (gsize i = 0; i + 3 < map.size; i += 4) {
            map.data[i] = 0;
            map.data[i + 1] = 0;
            map.data[i + 2] = 0;
            map.data[i + 3] = 255;
        }
        gst_buffer_unmap(black, &map);
    }
    // The app source takes over the buffer's reference, so it is not released here.
    gst_app_src_push_buffer(GST_APP_SRC(fallback), black);

    // The selector starts on the live pad although no picture has come yet; the signal watch moves
    // it to the fallback if none arrives in time.
    GstPad *live = gst_element_get_static_pad(selector, "sink_0");
    if (live) {
        g_object_set(selector, "active-pad", live, nullptr);
        gst_object_unref(live);
    }
    // The picture, not the datagram, decides between camera and fallback: garbage or a
    // stream of another payload keeps the socket busy but gives no picture.
    if (GstElement *source = child("camera-src")) {
        if (GstObject *bin = gst_object_get_parent(GST_OBJECT(source))) {
            // The cast reaches into the bin's own struct, so the type has to be checked first: the
            // source's parent need not be such a bin.
            if (G_TYPE_CHECK_INSTANCE_TYPE(bin, udpsrc_bin_get_type()))
                g_atomic_int_set(&reinterpret_cast<UdpSrcBin *>(bin)->switchesSelector, 0);
            gst_object_unref(bin);
        }
        gst_object_unref(source);
    }
    g_signal_connect(overlay, "draw", G_CALLBACK(on_draw), this);

    // Any frame rate: cameras send 25, 30 or 60 pictures a second, and the fallback 30.
    GstCaps *appCaps =
            gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT,
                                FrameWidth, "height", G_TYPE_INT, FrameHeight, nullptr);
    // enable-last-sample keeps the frame that lastSample() hands out. With one buffer allowed and
    // drop off, the branch waits until the held sample has been taken. sync off passes frames on
    // without waiting for their clock time.
    g_object_set(appSink, "caps", appCaps, "enable-last-sample", TRUE, "emit-signals", TRUE,
                 "max-buffers", 1, "drop", FALSE, "sync", FALSE, "max-lateness", gint64(50000000),
                 "qos", TRUE, nullptr);
    gst_caps_unref(appCaps);

    // This probe sits on the decoder's own pad and disappears with it, which is why
    // replaceDecoder() attaches it again.
    gst_pad_add_probe(decSrc, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, decoderLatencyProbe, this,
                      nullptr);
    gst_object_unref(decSrc);
    GstPad *appSinkPad = gst_element_get_static_pad(appSink, "sink");
    gst_pad_add_probe(appSinkPad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, allocationProbe, this,
                      nullptr);
    gst_object_unref(appSinkPad);
    GstPad *teeSink = gst_element_get_static_pad(tee, "sink");
    gst_pad_add_probe(teeSink, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, teeLatencyProbe, this, nullptr);
    gst_object_unref(teeSink);

    GstElement *hdmi = nullptr;
    // Without a screen item gl-sink is a plain fakesink, which has no inner sink to ask for.
    if (m_videoItem) {
        GstElement *glSink = child("gl-sink");
        GstElement *inner = nullptr;
        g_object_get(glSink, "sink", &inner, nullptr);
        if (inner) {
            GstElement *qmlSink = gst_bin_get_by_name(GST_BIN(inner), "qml-sink");
            if (qmlSink) {
                g_object_set(qmlSink, "widget", m_videoItem.data(), nullptr);
                gst_object_unref(qmlSink);
            }
            hdmi = gst_bin_get_by_name(GST_BIN(inner), "qml-hdmi-sink");
            gst_object_unref(inner);
        }
        gst_object_unref(glSink);
    }
    {
        // element(), lastSample() and installHdmiSink() read the members under this lock, possibly
        // from other threads. The three references stored here are dropped in cleanup().
        QMutexLocker locker(&m_elementsLock);
        m_overlayElement = overlay;
        m_appSink = GST_APP_SINK(appSink);
        m_hdmiSinkBin = hdmi;
    }
    // Covers an HDMI item set before the build; setVideoItemHdmi() covers one set afterwards.
    // installHdmiSink() takes the elements lock itself, so the call stands outside the block
    // above.
    if (m_videoItemHdmi)
        installHdmiSink();
    release({dec, parse, selector, tee, fallback});

    g_mutex_lock(&m_decoderActivityLock);
    // -1 stands for "not seen yet". As long as the key frame mark is negative, the input probe
    // lets nothing but a key frame through.
    m_keyFrameMark = m_lastInputMark = m_lastOutputMark = -1;
    g_mutex_unlock(&m_decoderActivityLock);
    // Must precede startSignalWatch(): counting from now gives the camera the full SignalTimeout
    // before the fallback appears, instead of measuring from an earlier run.
    m_lastPictureMark = g_get_monotonic_time();
    m_signalLost = false;
    m_initialized = true;
    registerPipelineElement(m_pipeline);
    m_sampleDistribution->setAppSinkElement(m_appSink);
    startSignalWatch();
    startOsd();
}

void VideoInputPipeline::start()
{
    if (!onOwnerThread(&VideoInputPipeline::start))
        return;
    initialize();
    // If initialize() built nothing, prepareStateChange() answers false for this request.
    setState(GST_STATE_PLAYING);
}

void VideoInputPipeline::pause()
{
    if (!onOwnerThread(&VideoInputPipeline::pause))
        return;
    setState(GST_STATE_PAUSED);
}

void VideoInputPipeline::stop()
{
    // Cleared before the thread check, so the overlay thread begins to end even while the rest of
    // the stop is still queued for the owner thread.
    m_osdRunning = false;
    if (!onOwnerThread(&VideoInputPipeline::stop))
        return;
    // The overlay thread must not outlive the pipeline it draws for.
    waitForOsdThread();
    cleanup();
}

void VideoInputPipeline::cleanup()
{
    if (!onOwnerThread(&VideoInputPipeline::cleanup))
        return;
    const bool wasBuilt = m_initialized;
    // The order matters: first the watch, so that it no longer switches the selector, then NULL,
    // which ends the streaming threads and with them the probes, and only then are the elements
    // released.
    stopSignalWatch();
    setState(GST_STATE_NULL);
    m_sampleDistribution->setAppSinkElement(nullptr);
    if (m_pipeline)
        unregisterPipelineElement(m_pipeline);
    {
        // Under the lock, element() and lastSample() see either a complete pipeline or none. What
        // they returned earlier stays valid through the caller's own reference.
        QMutexLocker locker(&m_elementsLock);
        freeAndNil(m_hdmiSinkBin);
        // m_appSink has another pointer type than freeAndNil() is given for the other elements, so
        // it goes through a local variable and is cleared by hand.
        GstElement *appSink = GST_ELEMENT(m_appSink);
        freeAndNil(appSink);
        m_appSink = nullptr;
        freeAndNil(m_overlayElement);
        freeAndNil(m_pipeline);
    }
    if (m_allocator) {
        gst_object_unref(m_allocator);
        m_allocator = nullptr;
    }
    // A frame being drawn right now is not affected, since on_draw() returns a reference of its
    // own.
    g_mutex_lock(&m_compositionLock);
    if (m_composition)
        gst_video_overlay_composition_unref(m_composition);
    m_composition = nullptr;
    g_mutex_unlock(&m_compositionLock);
    // Falls only after the change to NULL above, because prepareStateChange() reports this flag.
    m_initialized = false;
    // The bus is flushing by the time the pipeline reaches NULL, so that report never comes.
    if (wasBuilt)
        QMetaObject::invokeMethod(this, "asyncNotifyStateChanged", Qt::QueuedConnection,
                                  Q_ARG(int, GST_STATE_NULL));
}

bool VideoInputPipeline::prepareStateChange(GstState)
{
    return m_initialized;
}

// An error ends in a full teardown rather than a pause, so the next start() begins with fresh
// elements. End of stream is treated the same way.
void VideoInputPipeline::asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                  const QString &errorMessage)
{
    CAbstractPipeline::asyncNotifyErrorOccurred(errorDomain, errorCode, errorMessage);
    stop();
}

void VideoInputPipeline::asyncNotifyEndOfStream()
{
    CAbstractPipeline::asyncNotifyEndOfStream();
    stop();
}

// Blocks the calling thread for the whole time and touches no element.
void VideoInputPipeline::resync()
{
    QThread::msleep(ResyncMilliseconds);
}

void VideoInputPipeline::setJitterBufferLatency(int milliseconds)
{
    // Stored before the thread check, so decoderLatencyProbe() and the next description() use the
    // new value at once; the running jitter buffer follows when the owner thread gets to it.
    // Without a pipeline, storing is all that happens.
    m_jitterBufferLatency = milliseconds;
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
                this, [this, milliseconds]() { setJitterBufferLatency(milliseconds); },
                Qt::QueuedConnection);
        return;
    }
    if (GstElement *buffer = element("buffer")) {
        g_object_set(buffer, "latency", guint(milliseconds), nullptr);
        gst_object_unref(buffer);
    }
}

// Judges by the selector's active pad, not by packets. It is therefore true right after a build,
// before the first picture, until the watch switches to the fallback. Without a pipeline it is
// false.
bool VideoInputPipeline::isSignalAvailable() const
{
    GstElement *selector = element("selector");
    if (!selector)
        return false;
    GstPad *active = nullptr;
    g_object_get(selector, "active-pad", &active, nullptr);
    bool available = false;
    if (active) {
        gchar *name = gst_pad_get_name(active);
        available = g_strcmp0(name, "sink_0") == 0;
        g_free(name);
        gst_object_unref(active);
    }
    gst_object_unref(selector);
    return available;
}

// The caller owns the returned reference and has to release it. Null means there is no pipeline or
// no element of that name.
GstElement *VideoInputPipeline::element(const char *name) const
{
    QMutexLocker locker(&m_elementsLock);
    if (!m_pipeline)
        return nullptr;
    return gst_bin_get_by_name(GST_BIN(m_pipeline), name);
}

// The caller owns the sample and must unref it; it is null without a pipeline or before the first
// frame.
GstSample *VideoInputPipeline::lastSample() const
{
    QMutexLocker locker(&m_elementsLock);
    if (!m_appSink)
        return nullptr;
    GstSample *sample = nullptr;
    g_object_get(m_appSink, "last-sample", &sample, nullptr);
    return sample;
}

void VideoInputPipeline::setVideoItem(QQuickItem *item)
{
    // Read only while a pipeline is being built: it decides between the QML sinks and the
    // fakesink. An item set later takes effect after the next stop and start.
    m_videoItem = item;
}

void VideoInputPipeline::setVideoItemHdmi(QQuickItem *item)
{
    if (item == m_videoItemHdmi)
        return;
    // A null item is remembered for the next build but leaves a sink that is already installed in
    // place.
    m_videoItemHdmi = item;
    if (m_initialized && item)
        installHdmiSink();
}

void VideoInputPipeline::installHdmiSink()
{
    // Keeps cleanup() from releasing the bin while the new sink is handed to it.
    QMutexLocker locker(&m_elementsLock);
    if (!m_hdmiSinkBin || !m_videoItemHdmi)
        return;
    GstElement *sink = gst_element_factory_make("qmlglsink", "qml-hdmi-sink");
    if (!sink)
        return;
    g_object_set(sink, "widget", m_videoItemHdmi.data(), nullptr);
    error_ignore_sink_bin_set_pending_sink(reinterpret_cast<ErrorIgnoreSinkBin *>(m_hdmiSinkBin),
                                           sink);
}

void VideoInputPipeline::addSampleProcessor(ISampleProcessor *processor)
{
    m_sampleDistribution->addSampleProcessor(processor);
}

void VideoInputPipeline::removeSampleProcessor(ISampleProcessor *processor)
{
    m_sampleDistribution->removeSampleProcessor(processor);
}

// Null and a processor already in the list are ignored, so adding twice does not deliver packets
// twice and one removal is enough.
void VideoInputPipeline::addRtpProcessor(IRtpProcessor *processor)
{
    QMutexLocker locker(&m_rtpProcessorsLock);
    if (processor && !m_rtpProcessors.contains(processor))
        m_rtpProcessors.append(processor);
}

void VideoInputPipeline::removeRtpProcessor(IRtpProcessor *processor)
{
    // The probe holds this lock while it calls processors, so once this returns the processor is
    // no longer in use and may be destroyed.
    QMutexLocker locker(&m_rtpProcessorsLock);
    m_rtpProcessors.removeAll(processor);
}

GstPadProbeReturn VideoInputPipeline::rtpProbe(GstPad *, GstPadProbeInfo *info, gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    // Held through all processRtp() calls, so a slow processor delays the incoming packets as well
    // as adding and removing.
    QMutexLocker locker(&pipeline->m_rtpProcessorsLock);
    if (pipeline->m_rtpProcessors.isEmpty())
        return GST_PAD_PROBE_OK;
    auto hand = [pipeline](GstBuffer *buffer) {
        for (IRtpProcessor *processor : qAsConst(pipeline->m_rtpProcessors))
            processor->processRtp(buffer);
    };
    // Packets come singly or as a list; a list is handed out one by one in its order, so
    // processors deal with single buffers alone.
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        hand(GST_PAD_PROBE_INFO_BUFFER(info));
    } else if (GstBufferList *list = GST_PAD_PROBE_INFO_BUFFER_LIST(info)) {
        for (guint i = 0; i < gst_buffer_list_length(list); ++i)
            hand(gst_buffer_list_get(list, i));
    }
    return GST_PAD_PROBE_OK;
}

void VideoInputPipeline::setZoomPosition(const QPoint &position)
{
    // The crop probe reads position and factor in a streaming thread. They are set by separate
    // calls, so a frame in between can combine the new position with the old factor.
    QMutexLocker locker(&m_zoomLock);
    m_zoomPosition = position;
}

QPoint VideoInputPipeline::getZoomPosition() const
{
    QMutexLocker locker(&m_zoomLock);
    return m_zoomPosition;
}

void VideoInputPipeline::setZoomFactor(double factor)
{
    QMutexLocker locker(&m_zoomLock);
    m_zoomFactor = factor;
}

double VideoInputPipeline::getZoomFactor() const
{
    QMutexLocker locker(&m_zoomLock);
    return m_zoomFactor;
}

// Returns a bin that is already playing, with a reference the caller owns, or null after releasing
// whatever had been made.
GstElement *VideoInputPipeline::create_v4l2src()
{
    GstElement *source = ElementProfile::current().create(ElementProfile::CaptureSource,
                                                          QStringLiteral("v4l2src"));
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement *ignore = gst_element_factory_make("errorignore", "errorignore");
    if (!source || !filter || !ignore) {
        // New elements have a floating reference; sinking it first gives a real one whose release
        // destroys the element.
        for (GstElement *element : {source, filter, ignore})
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        return nullptr;
    }
    GstCaps *uyvy = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "UYVY", nullptr);
    g_object_set(filter, "caps", uyvy, nullptr);
    gst_caps_unref(uyvy);
    // A not-linked result from downstream is turned into 0, GST_FLOW_OK, so capture goes on while
    // the bin's pad is connected to nothing.
    g_object_set(ignore, "ignore-notlinked", TRUE, "convert-to", 0, nullptr);
    GstElement *bin = gst_bin_new("v4l2src");
    gst_object_ref_sink(bin);
    // The bin takes over the three elements, so from here on releasing the bin releases them too.
    gst_bin_add_many(GST_BIN(bin), source, filter, ignore, nullptr);
    GstPad *out = gst_element_get_static_pad(ignore, "src");
    const bool built = gst_element_link_many(source, filter, ignore, nullptr)
                       && gst_element_add_pad(bin, gst_ghost_pad_new("src", out));
    gst_object_unref(out);
    if (!built) {
        gst_object_unref(bin);
        return nullptr;
    }
    // With its state locked, the bin does not follow the state changes of a parent it is put into
    // and keeps capturing.
    gst_element_set_locked_state(bin, TRUE);
    // No pipeline supplies a clock or a base time at this point, so the bin gets both here; with
    // base time 0 its running time equals the clock's absolute time.
    GstClock *clock = gst_system_clock_obtain();
    gst_element_set_clock(bin, clock);
    gst_object_unref(clock);
    gst_element_set_start_time(bin, GST_CLOCK_TIME_NONE);
    gst_element_set_base_time(bin, 0);
    if (gst_element_set_state(bin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // An element must be in NULL before its last reference goes, even after a failed start.
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_object_unref(bin);
        return nullptr;
    }
    return bin;
}

GstPadProbeReturn VideoInputPipeline::add_crop_meta(GstPad *, GstPadProbeInfo *info, gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer)
        return GST_PAD_PROBE_OK;
    // Making the buffer writable may replace it with a copy and uses up the old reference, so the
    // probe info must be given the new pointer.
    buffer = gst_buffer_make_writable(buffer);
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    guint x = 8;
    guint y = 5;
    guint width = 700;
    guint height = 564;
    {
        QMutexLocker locker(&pipeline->m_zoomLock);
        // The position counts from the corner (8, 5) of the visible picture. The cast turns a
        // negative sum into a huge number, so the check below also catches positions too far left
        // or up: x = -20 gives -12 and is rejected, x = -4 gives 4 and passes.
        const guint zoomedX = guint(pipeline->m_zoomPosition.x() + 8);
        const guint zoomedY = guint(pipeline->m_zoomPosition.y() + 5);
        // The negated comparison rejects zero, negative and NaN factors before they are used as
        // divisors. The factor is also reset in the member, so getZoomFactor() then reports 1.
        if (zoomedX > 691 || zoomedY > 558 || !(pipeline->m_zoomFactor > 0)) {
            // Off the picture: the whole of it, unzoomed.
            pipeline->m_zoomFactor = 1.0;
        } else {
            x = zoomedX;
            y = zoomedY;
            // Position (100, 50) with factor 2 gives a crop at (108, 55) of 350 x 282.
            width = guint(700 / pipeline->m_zoomFactor);
            height = guint(564 / pipeline->m_zoomFactor);
        }
    }
    GstVideoCropMeta *crop = gst_buffer_add_video_crop_meta(buffer);
    crop->x = x;
    crop->y = y;
    crop->width = width;
    crop->height = height;
    return GST_PAD_PROBE_OK;
}

QRect VideoInputPipeline::overlayMargins() const
{
    // The rectangle just carries four margins: read left(), top(), right() and bottom(). With
    // margins 10 and 20, left() is 10 and right() is 20, but width() is 11 and means nothing.
    return QRect(QPoint(m_leftMargin, m_topMargin), QPoint(m_rightMargin, m_bottomMargin));
}

void VideoInputPipeline::lockOsd()
{
    // While this is held, callOsd() skips its turns, so the painter can be changed without a
    // drawing in progress. Each call needs its unlockOsd().
    m_osdLock.lock();
}

void VideoInputPipeline::unlockOsd()
{
    m_osdLock.unlock();
}

void VideoInputPipeline::drawOsd()
{
    g_mutex_lock(&m_compositionLock);
    if (m_composition)
        gst_video_overlay_composition_unref(m_composition);
    // The painter's result is kept with its reference until the next drawing or cleanup(); a null
    // result means no overlay.
    m_composition = m_painter.draw();
    g_mutex_unlock(&m_compositionLock);
}

bool VideoInputPipeline::callOsd()
{
    // True ends the periodic calls, false asks for another turn.
    if (!m_osdRunning)
        return true;
    // Does not wait for the lock: a missed turn is made up at the next one, and a holder of
    // lockOsd() cannot stall the thread that stop() waits for.
    if (!m_osdLock.tryLock())
        return false;
    if (m_painter.needRepaint())
        drawOsd();
    m_osdLock.unlock();
    return false;
}

void VideoInputPipeline::startOsd()
{
    // Set before looking for an old thread, so that one which has not yet noticed a stop carries
    // on.
    m_osdRunning = true;
    {
        QMutexLocker locker(&m_osdThreadLock);
        // A thread still running from before keeps going; only one draws.
        if (m_osdThreadActive)
            return;
        // Set before the thread starts, so a waitForOsdThread() right after this already knows
        // there is something to wait for.
        m_osdThreadActive = true;
    }
    Tavrin::Shared::Wait::startWait(
            QStringLiteral("Osd handler"), OsdInterval, 0, 0, this, [this]() { return callOsd(); },
            [this](bool) {
                QMutexLocker locker(&m_osdThreadLock);
                m_osdThreadActive = false;
                m_osdThreadEnded.wakeAll();
            });
}

void VideoInputPipeline::waitForOsdThread()
{
    QMutexLocker locker(&m_osdThreadLock);
    // The wait gives up the lock meanwhile, so the ending thread can take it and clear the flag. A
    // thread that is meant to run again is not waited for.
    while (m_osdThreadActive && !m_osdRunning)
        m_osdThreadEnded.wait(&m_osdThreadLock);
}

void VideoInputPipeline::startSignalWatch()
{
    if (m_signalWatch)
        return;
    GstClock *clock = gst_system_clock_obtain();
    // Separate from the pipeline object, because the clock may still call in after the pipeline is
    // gone; the call then finds a null pointer under the state's lock.
    m_signalWatchState = new SignalWatch;
    m_signalWatchState->pipeline = this;
    m_signalWatch = gst_clock_new_periodic_id(
            clock, gst_clock_get_time(clock) + SignalWatchInterval, SignalWatchInterval);
    gst_clock_id_wait_async(m_signalWatch, signalWatch, m_signalWatchState,
                            [](gpointer state) { delete static_cast<SignalWatch *>(state); });
    gst_object_unref(clock);
}

void VideoInputPipeline::stopSignalWatch()
{
    if (!m_signalWatch)
        return;
    {
        // Waits for a watch call in progress; later ones find no pipeline.
        QMutexLocker locker(&m_signalWatchState->lock);
        m_signalWatchState->pipeline = nullptr;
    }
    m_signalWatchState = nullptr; // the clock's entry owns it
    // Unscheduling ends future calls; the state is deleted once the last reference to the clock
    // entry is gone.
    gst_clock_id_unschedule(m_signalWatch);
    gst_clock_id_unref(m_signalWatch);
    m_signalWatch = nullptr;
}

// Notices only the loss of the picture. Its return is noticed by check_decoder_activity_src() with
// the first new frame, without waiting for the next tick.
gboolean VideoInputPipeline::signalWatch(GstClock *, GstClockTime, GstClockID, gpointer state)
{
    auto *watch = static_cast<SignalWatch *>(state);
    QMutexLocker locker(&watch->lock);
    VideoInputPipeline *pipeline = watch->pipeline;
    if (!pipeline || pipeline->m_signalLost)
        return TRUE;
    if (g_get_monotonic_time() - pipeline->m_lastPictureMark > SignalTimeout)
        pipeline->switchPicture(false);
    return TRUE;
}

void VideoInputPipeline::switchPicture(bool live)
{
    // The clock's thread and the decoder's streaming thread can both get here; the lock makes
    // check and switch one step.
    QMutexLocker locker(&m_pictureSwitchLock);
    // Equal values mean a change is due: live false with m_signalLost false is a fresh loss, live
    // true with m_signalLost true a return. Unequal values mean the wanted picture is already
    // showing.
    if (m_signalLost != live)
        return;
    // A picture may have come since the watch looked.
    if (!live && g_get_monotonic_time() - m_lastPictureMark <= SignalTimeout)
        return;
    GstElement *selector = element("selector");
    // m_signalLost stays as it was, so the next tick or frame tries again.
    if (!selector)
        return;
    GstPad *pad = gst_element_get_static_pad(selector, live ? "sink_0" : "sink_1");
    if (pad) {
        g_object_set(selector, "active-pad", pad, nullptr);
        gst_object_unref(pad);
    }
    gst_object_unref(selector);
    m_signalLost = !live;
    // Queued, since signalWatch() calls here with the watch's lock held. A slot that called stop()
    // directly would wait in stopSignalWatch() for that same lock.
    QMetaObject::invokeMethod(
            this,
            [this, live]() {
                CLogger::logMessage(live ? CLogger::Info : CLogger::Warning,
                                    Backend::LogSourceBackend,
                                    live ? QStringLiteral("Live video signal is back")
                                         : QStringLiteral("Live video signal lost"));
                emit signalAvailableChanged(live);
            },
            Qt::QueuedConnection);
}

GstVideoOverlayComposition *VideoInputPipeline::on_draw(GstElement *, GstSample *, gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    // The reference is taken under the lock, because drawOsd() may otherwise release the
    // composition between reading and using it. The overlay element receives that reference; null
    // draws nothing.
    g_mutex_lock(&pipeline->m_compositionLock);
    GstVideoOverlayComposition *composition =
            pipeline->m_composition ? gst_video_overlay_composition_ref(pipeline->m_composition)
                                    : nullptr;
    g_mutex_unlock(&pipeline->m_compositionLock);
    return composition;
}

GstPadProbeReturn VideoInputPipeline::check_decoder_activity_src(GstPad *, GstPadProbeInfo *,
                                                                 gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    const gint64 now = g_get_monotonic_time();
    g_mutex_lock(&pipeline->m_decoderActivityLock);
    pipeline->m_lastOutputMark = now;
    g_mutex_unlock(&pipeline->m_decoderActivityLock);
    // Updated before the switch, so a watch call at the same moment sees the recent picture and
    // does not go back to the fallback.
    pipeline->m_lastPictureMark = now;
    if (pipeline->m_signalLost)
        pipeline->switchPicture(true);
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn VideoInputPipeline::check_decoder_activity_sink(GstPad *, GstPadProbeInfo *info,
                                                                  gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    const bool keyFrame = buffer && !GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT);
    const gint64 now = g_get_monotonic_time();
    g_mutex_lock(&pipeline->m_decoderActivityLock);
    if (pipeline->m_keyFrameMark < 0) {
        // A decoder cannot begin with a delta frame, whose reference pictures it never received,
        // so these are dropped until a key frame comes.
        if (!keyFrame) {
            g_mutex_unlock(&pipeline->m_decoderActivityLock);
            return GST_PAD_PROBE_DROP;
        }
        pipeline->m_keyFrameMark = now;
        pipeline->m_lastInputMark = now;
        g_mutex_unlock(&pipeline->m_decoderActivityLock);
        return GST_PAD_PROBE_OK;
    }
    const bool alive =
            pipeline->m_lastOutputMark >= 0 && now - pipeline->m_lastOutputMark <= DecoderSilence;
    // Missing output counts against the decoder only if the key frame mark is a second old or more
    // and input has kept coming. With the mark at 0 s, the last output at 0.3 s and a frame every
    // 40 ms, the frame at 1.32 s triggers the replacement. m_lastInputMark still holds the
    // previous frame's time here, so it must be updated afterwards.
    const bool healthy = alive || now - pipeline->m_keyFrameMark < DecoderSilence
                         || now - pipeline->m_lastInputMark >= DecoderSilence;
    pipeline->m_lastInputMark = now;
    // Moves only when over a second old, so frequent key frames cannot extend the grace period
    // forever: with one every 0.5 s, those at 0.5 s and 1.0 s leave the mark at 0.
    if (keyFrame && now - pipeline->m_keyFrameMark > DecoderSilence)
        pipeline->m_keyFrameMark = now;
    // Released before the replacement, because stopping the decoder waits for its output thread,
    // and that thread may be waiting for this lock in check_decoder_activity_src().
    g_mutex_unlock(&pipeline->m_decoderActivityLock);
    if (!healthy) {
        pipeline->replaceDecoder();
        g_mutex_lock(&pipeline->m_decoderActivityLock);
        // The new decoder starts as after a build: later delta frames are held back until a key
        // frame arrives.
        pipeline->m_keyFrameMark = pipeline->m_lastInputMark = pipeline->m_lastOutputMark = -1;
        g_mutex_unlock(&pipeline->m_decoderActivityLock);
    }
    return GST_PAD_PROBE_OK;
}

// Runs in the streaming thread in front of the parser, so nothing else is inside the decoder.
void VideoInputPipeline::replaceDecoder()
{
    GstBin *bin = GST_BIN(m_pipeline);
    GstElement *old = gst_bin_get_by_name(bin, "dec");
    if (!old)
        return;
    GstPad *oldSrc = gst_element_get_static_pad(old, "src");
    GstPad *oldSink = gst_element_get_static_pad(old, "sink");
    // The neighbours must be looked up first, since removing the decoder from the bin unlinks its
    // pads.
    GstPad *downstream = gst_pad_get_peer(oldSrc);
    GstPad *upstream = gst_pad_get_peer(oldSink);
    gst_object_unref(oldSrc);
    gst_object_unref(oldSink);
    gst_element_set_state(old, GST_STATE_NULL);
    gst_bin_remove(bin, old);
    gst_object_unref(old);

    // Takes the same name again, so the next replacement finds it.
    GstElement *replacement =
            ElementProfile::current().create(ElementProfile::Decoder, QStringLiteral("dec"));
    if (replacement && gst_bin_add(bin, replacement)) {
        gst_element_set_state(replacement, GST_STATE_PLAYING);
        GstPad *newSrc = gst_element_get_static_pad(replacement, "src");
        GstPad *newSink = gst_element_get_static_pad(replacement, "sink");
        if (downstream)
            gst_pad_link(newSrc, downstream);
        if (upstream)
            gst_pad_link(upstream, newSink);
        gst_pad_add_probe(newSrc, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, decoderLatencyProbe, this,
                          nullptr);
        gst_object_unref(newSrc);
        gst_object_unref(newSink);
    }
    if (downstream)
        gst_object_unref(downstream);
    if (upstream)
        gst_object_unref(upstream);
    if (GstElement *parse = gst_bin_get_by_name(bin, "parse")) {
        // Going through NULL clears what the parser remembers of the stream, so it starts afresh
        // together with the new decoder.
        gst_element_set_state(parse, GST_STATE_NULL);
        gst_element_set_state(parse, GST_STATE_PLAYING);
        gst_object_unref(parse);
    }
    ++m_decoderResets;
}

GstPadProbeReturn VideoInputPipeline::decoderLatencyProbe(GstPad *, GstPadProbeInfo *info,
                                                          gpointer self)
{
    auto *pipeline = static_cast<VideoInputPipeline *>(self);
    return adjustLatencyAnswer(info, [pipeline](GstClockTime min) {
        // The sinks see the jitter buffer's latency and a fixed decoder share, whatever the
        // decoder reports.
        const GstClockTime wanted =
                GstClockTime(pipeline->m_jitterBufferLatency.load()) * GST_MSECOND
                + DecoderLatencyExtra;
        // With a 100 ms jitter buffer the target is 125 ms. If the decoder's answer is 180 ms, the
        // shift is -55 ms, and a maximum of 300 ms becomes 245 ms.
        return GstClockTimeDiff(wanted) - GstClockTimeDiff(min);
    });
}

GstPadProbeReturn VideoInputPipeline::teeLatencyProbe(GstPad *, GstPadProbeInfo *info, gpointer)
{
    // Comes on top of the decoder's adjusted answer: 125 ms becomes 155 ms for the sinks behind
    // the tee.
    return adjustLatencyAnswer(info,
                               [](GstClockTime) { return GstClockTimeDiff(TeeLatencyExtra); });
}

GstPadProbeReturn VideoInputPipeline::allocationProbe(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
    // Here the question on its way down is caught, unlike the latency probes, which wait for the
    // answer.
    if (!(GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_PUSH)
        || GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION)
        return GST_PAD_PROBE_OK;
    // Tells upstream that frames may carry video metadata, so their strides can differ from the
    // default layout and readers of the samples have to follow that metadata. The query is
    // answered here and does not reach the app sink.
    gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    return GST_PAD_PROBE_HANDLED;
}

} // namespace Velk::Multimedia
