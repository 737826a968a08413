/*
 * Plays a recorded video file through a GStreamer pipeline and turns that pipeline's states,
 * errors and times into those of the video player. The pipeline is built from a text description
 * on start() and torn down on stop, error, end of stream or a new URL. It begins as two unjoined
 * halves: onHaveType() adds a demuxer after the file type is known, and onPadAdded() joins its
 * H.264 pad to the parser. Behind the decoder a tee feeds the picture and an appsink whose last
 * frame serves photos. The backend's initialize() must run first, as its other calls have no
 * pipeline until then.
 */
#include "libdevicebackend/multimedia/videoplayerbackend.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videosurfacesink.h"
#include "libgstpipeline/cgsterrormapper.h"
#include "liblogging/clogger.h"

#include <QTimerEvent>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

namespace Velk::Multimedia {

using Backend::ElementProfile;
using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoPlayer;

namespace {

// Lets the converter hand over strided frames with video meta.
GstPadProbeReturn allocationProbe(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION)
        return GST_PAD_PROBE_OK;
    // Adding the video meta to the answer tells upstream that frames with their own strides and
    // plane offsets are accepted, so they need not be repacked first.
    gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    // HANDLED ends the query here and counts as a successful answer. With OK it would travel on to
    // the appsink, whose own answer would then decide.
    return GST_PAD_PROBE_HANDLED;
}

} // namespace

VideoPlayerPipeline::VideoPlayerPipeline(QObject *parent) : CAbstractOutputPipeline(parent)
{
    // GStreamer must be initialised before the first element is made. Repeated calls, one for each
    // further pipeline object, do nothing.
    gst_init(nullptr, nullptr);
}

VideoPlayerPipeline::~VideoPlayerPipeline()
{
    cleanup();
}

// Takes effect on the next start(): a pipeline playing the old file is torn down at once, and
// nothing starts by itself.
void VideoPlayerPipeline::setFileUrl(const QUrl &url)
{
    m_fileUrl = url;
    cleanup();
}

QString VideoPlayerPipeline::description() const
{
    // Decoder and converter come from the current profile, so the text around them must suit each
    // profile. There is deliberately no link between typefind and h264parse in the text: the
    // demuxer that belongs between them depends on the file and is added by onHaveType(). The
    // photo branch has a leaky queue and a dropping appsink, so that it discards old frames
    // instead of holding up the tee.
    const ElementProfile profile = ElementProfile::current();
    // Nobody pulls the photo branch's frames: its sink must not hold the end of the stream.
    QString text =
            QStringLiteral("filesrc name=filesrc ! typefind name=typefind "
                           "h264parse name=parser ! ")
            + profile.description(ElementProfile::Decoder)
            + QStringLiteral(" ! queue max-size-buffers=2 max-size-time=0 max-size-bytes=0 "
                             "! ")
            + profile.description(ElementProfile::Converter)
            + QStringLiteral(" ! queue ! video/x-raw,format=RGBx ! tee name=sinktee "
                             "sinktee. ! queue max-size-buffers=2 max-size-time=0 "
                             "max-size-bytes=0 leaky=downstream ! appsink name=appsink0 "
                             "max-buffers=1 drop=true enable-last-sample=true wait-on-eos=false "
                             "sinktee. ! queue max-size-buffers=2 max-size-time=0 "
                             "max-size-bytes=0 ! ");
    // The text ends in an open link, so exactly one sink has to follow. Both variants are called
    // qml-sink, and sync=true makes the fake sink consume frames at playing speed rather than as
    // fast as they decode.
    if (m_headless)
        text += QStringLiteral("fakesink name=qml-sink sync=true");
    else
        text += QStringLiteral("glsinkbin name=qml-sink sink=\"qmlglsink name=playersink\"");
    return text;
}

// Builds the pipeline once per teardown: with m_initialized set, or without a URL, it returns
// silently. Each element that is looked up by name must exist in the text of description().
void VideoPlayerPipeline::initialize()
{
    if (m_initialized || m_fileUrl.isEmpty())
        return;
    m_pipeline = gst_parse_launch(description().toLatin1().constData(), nullptr);
    if (m_pipeline) {
        // gst_parse_launch() returns a floating reference. Sinking it makes this object the owner,
        // which the release in cleanup() relies on.
        gst_object_ref_sink(m_pipeline);
        m_fileSource = gst_bin_get_by_name(GST_BIN(m_pipeline), "filesrc");
        {
            // The lock covers just the pointer that lastSample() reads, possibly on a photo's
            // thread.
            QMutexLocker locker(&m_mutex);
            m_appSinkElement = gst_bin_get_by_name(GST_BIN(m_pipeline), "appsink0");
        }
        if (m_fileSource)
            g_object_set(m_fileSource, "location",
                         m_fileUrl.path(QUrl::FullyDecoded).toLocal8Bit().constData(), nullptr);
        if (!m_headless) {
            if (GstElement *glSink = gst_bin_get_by_name(GST_BIN(m_pipeline), "qml-sink")) {
                GstElement *inner = nullptr;
                // glsinkbin wraps the real sink. Reading the property returns a new reference,
                // which is why inner is released below.
                g_object_get(glSink, "sink", &inner, nullptr);
                if (inner) {
                    // The video item is handed over here and nowhere else, so an item set later is
                    // used from the next build on.
                    g_object_set(inner, "widget", m_videoItem.data(), nullptr);
                    gst_object_unref(inner);
                }
                gst_object_unref(glSink);
            }
        }
        if (m_appSinkElement) {
            GstPad *pad = gst_element_get_static_pad(m_appSinkElement, "sink");
            // Set on the appsink's own pad, the probe answers for the photo branch alone; the
            // picture branch negotiates its memory for itself.
            gst_pad_add_probe(
                    pad,
                    GstPadProbeType(GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM | GST_PAD_PROBE_TYPE_PUSH),
                    allocationProbe, nullptr, nullptr);
            gst_object_unref(pad);
        }
        if (GstElement *typefind = gst_bin_get_by_name(GST_BIN(m_pipeline), "typefind")) {
            // The callbacks get the pipeline element instead of this object. They run on a
            // streaming thread and so touch none of the members.
            g_signal_connect(typefind, "have-type", G_CALLBACK(onHaveType), m_pipeline);
            gst_object_unref(typefind);
        }
    }
    // One check for all the parts: a missing element, or a missing video item with a screen in
    // use, leads to the common failure path below. Registration comes last, so a half-built
    // pipeline is not registered.
    if (m_pipeline && m_fileSource && m_appSinkElement && (m_videoItem || m_headless)) {
        registerPipelineElement(m_pipeline);
        m_initialized = true;
        return;
    }
    // Releases whatever was built before the error is reported, so a receiver of the signal finds
    // a player that can be started again.
    cleanup();
    emit pipelineErrorOccurred(uint(-1), -2, QStringLiteral("Internal error."));
}

// Runs when typefind has recognised the file. AVI gets avidemux and MP4 gets qtdemux; for other
// types nothing is added and the parser stays unlinked.
void VideoPlayerPipeline::onHaveType(GstElement *typefind, guint, GstCaps *caps, gpointer self)
{
    auto *pipeline = static_cast<GstElement *>(self);
    const GstStructure *structure = gst_caps_get_structure(caps, 0);
    const char *factory = nullptr;
    if (gst_structure_has_name(structure, "video/x-msvideo"))
        factory = "avidemux";
    else if (gst_structure_has_name(structure, "video/quicktime"))
        factory = "qtdemux";
    if (!factory)
        return;
    GstElement *demuxer = gst_element_factory_make(factory, "demuxer");
    if (!demuxer)
        return;
    gst_bin_add(GST_BIN(pipeline), demuxer);
    // An element added to a running bin stays in its own state. Without this call the demuxer
    // would refuse the data that typefind sends it.
    gst_element_sync_state_with_parent(demuxer);
    gst_element_link(typefind, demuxer);
    // A demuxer creates its output pads only after reading the file's headers, so the second half
    // can't be linked here and waits for this signal.
    g_signal_connect(demuxer, "pad-added", G_CALLBACK(onPadAdded), pipeline);
}

// Called for each stream the demuxer finds. Pads that are not H.264, such as sound, are left
// unlinked.
void VideoPlayerPipeline::onPadAdded(GstElement *, GstPad *pad, gpointer self)
{
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps)
        return;
    const bool video = gst_structure_has_name(gst_caps_get_structure(caps, 0), "video/x-h264");
    gst_caps_unref(caps);
    if (!video)
        return;
    GstElement *parser = gst_bin_get_by_name(GST_BIN(self), "parser");
    if (!parser)
        return;
    GstPad *sink = gst_element_get_static_pad(parser, "sink");
    // With several H.264 streams in a file the first one keeps the parser; a pad takes only one
    // link.
    if (!gst_pad_is_linked(sink))
        gst_pad_link(pad, sink);
    gst_object_unref(sink);
    gst_object_unref(parser);
}

// Undoes initialize(), whether it finished or stopped halfway, and may run repeatedly because each
// pointer is checked or cleared. The lock is held throughout, so lastSample() gets either a
// working appsink or none.
void VideoPlayerPipeline::cleanup()
{
    QMutexLocker locker(&m_mutex);
    // The state change comes first: GStreamer elements have to be in NULL before their last
    // reference goes, and this also ends the streaming threads.
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
    // The surface sink must let go of the element before freeAndNil() below gives up the reference
    // to it.
    if (m_appSink && m_appSink->appSinkElement())
        m_appSink->setAppSinkElement(nullptr);
    if (m_pipeline) {
        unregisterPipelineElement(m_pipeline);
        // The demuxer is there only if onHaveType() has added it. The lookup returns a reference
        // of its own, released after the removal.
        if (GstElement *demuxer = gst_bin_get_by_name(GST_BIN(m_pipeline), "demuxer")) {
            gst_bin_remove(GST_BIN(m_pipeline), demuxer);
            gst_object_unref(demuxer);
        }
    }
    freeAndNil(m_appSinkElement);
    freeAndNil(m_fileSource);
    freeAndNil(m_pipeline);
    m_initialized = false;
}

// Also resumes: after pause() the pipeline is still initialised, so initialize() returns at once
// and just the state changes. After stop() everything is built anew and the file plays from its
// beginning.
void VideoPlayerPipeline::start()
{
    initialize();
    if (m_initialized)
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
}

void VideoPlayerPipeline::pause()
{
    if (m_initialized)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void VideoPlayerPipeline::stop()
{
    cleanup();
}

// Ignored unless the pipeline is paused or playing.
void VideoPlayerPipeline::seek(qint64 ms)
{
    if (!m_pipeline || (state() != GST_STATE_PAUSED && state() != GST_STATE_PLAYING))
        return;
    // Flushing drops the frames already queued, so the jump shows at once. KEY_UNIT lands on a key
    // frame, so the picture can differ from the position asked for. The unit changes to
    // nanoseconds: 2500 ms becomes 2500000000.
    gst_element_seek(m_pipeline, 1.0, GST_FORMAT_TIME,
                     GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), GST_SEEK_TYPE_SET,
                     ms * GST_MSECOND, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
}

GstSample *VideoPlayerPipeline::lastSample()
{
    QMutexLocker locker(&m_mutex);
    if (!m_appSinkElement)
        return nullptr;
    GstSample *sample = nullptr;
    // Reading the property hands out a new reference: the caller has to unref the sample, and it
    // stays valid after cleanup(). Before the first frame the result is null.
    g_object_get(m_appSinkElement, "last-sample", &sample, nullptr);
    return sample;
}

// Leaves ms untouched on failure. Nanoseconds are cut to whole milliseconds: 1999999 gives 1.
bool VideoPlayerPipeline::queryPosition(qint64 &ms)
{
    gint64 ns = 0;
    if (!m_pipeline || !gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &ns))
        return false;
    ms = ns / 1000000;
    return true;
}

bool VideoPlayerPipeline::queryDuration(qint64 &ms)
{
    gint64 ns = 0;
    if (!m_pipeline || !gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &ns))
        return false;
    ms = ns / 1000000;
    return true;
}

void VideoPlayerPipeline::asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                   const QString &errorMessage)
{
    CAbstractPipeline::asyncNotifyErrorOccurred(errorDomain, errorCode, errorMessage);
    // The base class reports first, then the pipeline goes. The URL stays, so start() can try the
    // same file again.
    stop();
}

void VideoPlayerPipeline::asyncNotifyEndOfStream()
{
    CAbstractPipeline::asyncNotifyEndOfStream();
    stop();
}

// The capture object gets a function, not a pipeline: m_pipeline is still null here and is read
// anew for each photo.
VideoPlayerBackend::VideoPlayerBackend(QObject *parent)
    : CAbstractVideoPlayerBackend(parent),
      m_capture(QStringLiteral("Playback image capture"),
                [this]() -> GstSample * { return m_pipeline ? m_pipeline->lastSample() : nullptr; })
{ }

VideoPlayerBackend::~VideoPlayerBackend()
{
    // A photo's thread reads the pipeline and reports to us.
    m_capture.waitForEnd();
    // The pipeline goes before the surface sink, because its cleanup() still calls into that sink.
    delete m_pipeline;
    delete m_surfaceSink;
}

// Creates the parts once; a second call returns early. The sink is attached before the change is
// announced, so whoever reacts gets a connected one.
void VideoPlayerBackend::initialize()
{
    if (m_pipeline)
        return;
    m_surfaceSink = new VideoSurfaceSink(this);
    m_surfaceSink->setSyncToClock(true);
    m_pipeline = new VideoPlayerPipeline(this);
    m_pipeline->setAppSink(m_surfaceSink);
    notifyVideoSurfaceSinkChanged();
    connect(m_pipeline, &VideoPlayerPipeline::stateChanged, this,
            &VideoPlayerBackend::onPipelineStateChanged);
    connect(m_pipeline, &VideoPlayerPipeline::pipelineErrorOccurred, this,
            &VideoPlayerBackend::onPipelineErrorOccurred);
}

QObject *VideoPlayerBackend::videoSurfaceSink() const
{
    return m_surfaceSink;
}

void VideoPlayerBackend::start()
{
    if (!m_pipeline)
        return;
    m_surfaceSink->clearFormat();
    m_pipeline->start();
}

void VideoPlayerBackend::stop()
{
    if (m_pipeline)
        m_pipeline->stop();
}

void VideoPlayerBackend::pause()
{
    if (m_pipeline)
        m_pipeline->pause();
}

void VideoPlayerBackend::seek(long long position)
{
    if (!m_pipeline)
        return;
    m_pipeline->seek(position);
    // The new position is shown without waiting for the next timer tick, which may be half a
    // second away.
    setPosition(position);
}

void VideoPlayerBackend::captureImage(const QString &fileName)
{
    // Every request is answered: a refused one at once.
    const bool accepted =
            m_pipeline
            && m_capture.capture(
                    this, fileName, m_imageCodec, [this](bool success, const QString &path) {
                        // The queued call moves the answer to this object's thread, since the
                        // capture finishes on a thread of its own.
                        QMetaObject::invokeMethod(
                                this,
                                [this, success, path] {
                                    if (success)
                                        notifyImageCaptured(path);
                                    else
                                        notifyErrorOccurred(
                                                CMediaObject::ErrorImageCaptureInternal);
                                },
                                Qt::QueuedConnection);
                    });
    if (!accepted)
        notifyErrorOccurred(CMediaObject::ErrorImageCaptureInternal);
}

void VideoPlayerBackend::setSourceUrl(const QUrl &url)
{
    if (!m_pipeline || !m_surfaceSink || !url.isValid())
        return;
    m_surfaceSink->clearFormat();
    m_pipeline->setFileUrl(url);
}

void VideoPlayerBackend::setVideoItemGallery(QQuickItem *videoItem)
{
    if (m_pipeline)
        m_pipeline->setVideoItemGallery(videoItem);
}

void VideoPlayerBackend::timerEvent(QTimerEvent *event)
{
    // Other timers of the base class arrive here too and are passed on.
    if (event->timerId() != m_positionTimerId) {
        CAbstractVideoPlayerBackend::timerEvent(event);
        return;
    }
    qint64 position = 0;
    qint64 duration = 0;
    // m_pipeline needs no check, because the timer is started by a state report of that pipeline.
    // Both queries must succeed, or the old pair of values stays.
    if (state() == CVideoPlayer::StatePlaying && m_pipeline->queryPosition(position)
        && m_pipeline->queryDuration(duration)) {
        setDuration(duration);
        setPosition(position);
    }
}

void VideoPlayerBackend::onPipelineStateChanged(int pipelineState)
{
    switch (pipelineState) {
    case GST_STATE_PAUSED:
        setState(CVideoPlayer::StatePaused);
        break;
    case GST_STATE_PLAYING:
        // PLAYING is reported again after each pause, while the timer keeps running through the
        // pause. The check prevents a second timer whose id would overwrite the first.
        if (m_positionTimerId == 0)
            m_positionTimerId = startTimer(PositionIntervalMs, Qt::CoarseTimer);
        setState(CVideoPlayer::StatePlaying);
        break;
    case GST_STATE_NULL:
        if (m_positionTimerId != 0) {
            killTimer(m_positionTimerId);
            m_positionTimerId = 0;
        }
        // The times return to zero before the state changes, so a listener for Stopped doesn't
        // read the old position.
        setPosition(0);
        setDuration(0);
        setState(CVideoPlayer::StateStopped);
        break;
    default:
        break;
    }
}

void VideoPlayerBackend::onPipelineErrorOccurred(uint errorDomain, int errorCode,
                                                 QString errorMessage)
{
    const QVariant values[3] = {errorDomain, errorCode, errorMessage};
    Tavrin::Logging::CLogger::logMessage(
            Tavrin::Logging::CLogger::Error, Backend::LogSourceGstMultimedia,
            QStringLiteral("VideoPlayerBackend::onPipelineError"), values, 3);
    notifyErrorOccurred(
            Tavrin::GStreamer::CGstErrorMapper::mapToVideoPlayerError(errorDomain, errorCode));
}

} // namespace Velk::Multimedia
