#include "libdevicebackend/multimedia/videorecordingpipeline.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/nalpassthrough.h"
#include "libdevicebackend/multimedia/recordingfile.h"
#include "liblogging/clogger.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

#include <gst/app/gstappsrc.h>
#include <gst/video/video.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

using Tavrin::Logging::CLogger;
using Velk::Backend::ElementProfile;

namespace Velk::Multimedia {

namespace {

constexpr guint FileBufferSize = 5242880;
constexpr guint EncoderQueueFrames = 8;
const char MuxCaps[] =
        "video/x-h264, multiview-mode=(string)mono, "
        "multiview-flags=(GstVideoMultiviewFlagsSet)0:ffffffff:/right-view-first/left-flipped/"
        "left-flopped/right-flipped/right-flopped/half-aspect/mixed-mono";

} // namespace

VideoRecordingPipeline::VideoRecordingPipeline(QObject *parent)
    : CAbstractPipeline(QStringLiteral("pipeline"), parent)
{
    registerNalPassThrough();
}

VideoRecordingPipeline::~VideoRecordingPipeline()
{
    if (m_pipeline) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        cleanup(m_initialized);
    }
}

void VideoRecordingPipeline::start(const QString &fileName, unsigned int bitrate,
                                   unsigned int width, unsigned int height)
{
    ++m_starts;
    m_fileName = fileName;
    m_recordedFile = fileName;
    m_repeatedFrames = 0;
    m_writtenFrames = 0;
    m_countsNoted = false;
    m_bitrate = bitrate;
    m_width = width;
    m_height = height;
    m_paused = false;
    m_baseTimestamp = -1;
    m_lastTimestamp = 0;
    m_writtenTimestamp = 0;
    m_capsPinned = false;
    m_muxedBytes = 0;
    m_muxPosition = 0;
    m_storageFull = false;
    setState(GST_STATE_PLAYING);
}

bool VideoRecordingPipeline::prepareStateChange(GstState state)
{
    if (state != GST_STATE_NULL && this->state() == GST_STATE_NULL)
        initialize();
    return m_initialized;
}

void VideoRecordingPipeline::initialize()
{
    if (!m_initialized) {
        const ElementProfile profile = ElementProfile::current();
        m_pipeline = gst_pipeline_new("pipeline");
        m_elements[AppSource] = gst_element_factory_make("appsrc", "appsource");
        m_elements[Rate] = gst_element_factory_make("videorate", "rate");
        m_elements[Convert] =
                profile.create(ElementProfile::Scaler, QStringLiteral("videoconvert"));
        m_elements[InputFilter] = gst_element_factory_make("capsfilter", "inputfilter");
        m_elements[EncoderQueue] = gst_element_factory_make("queue", "encoderqueue");
        m_elements[Encoder] = profile.create(ElementProfile::Encoder, QStringLiteral("encoder"));
        m_elements[OutFilter] = gst_element_factory_make("capsfilter", "outfilter");
        m_elements[NalModifier] =
                profile.create(ElementProfile::NalModifier, QStringLiteral("h264nalmodifier"));
        m_elements[Parser] = gst_element_factory_make("h264parse", "parser");
        m_elements[MuxFilter] = gst_element_factory_make("capsfilter", "muxfilter");
        m_elements[Muxer] = gst_element_factory_make("mp4mux", "muxer");
        m_elements[Queue] = gst_element_factory_make("queue", "queue");
        m_elements[FileSink] = gst_element_factory_make("filesink", "filesink");
        bool complete = m_pipeline != nullptr;
        if (m_pipeline)
            gst_object_ref_sink(m_pipeline);
        for (GstElement *&element : m_elements) {
            if (element)
                gst_object_ref_sink(element);
            else
                complete = false;
        }
        if (!complete) {
            cleanup(false);
            emit pipelineErrorOccurred(0xffffffffu, -2, QStringLiteral("Internal error."));
            return;
        }
        g_object_set(m_elements[AppSource], "format", GST_FORMAT_TIME, "block", TRUE, "max-buffers",
                     guint64(1), "max-bytes", guint64(0), nullptr);
        g_object_set(m_elements[Rate], "skip-to-first", TRUE, nullptr);
        // The encoder gets a thread of its own, so that converting the next frame overlaps
        // encoding this one, and a stretch of slow encoding (a quarter of a second) does not
        // hold up the distribution of the live frames. Full, the queue blocks: no frame is lost.
        g_object_set(m_elements[EncoderQueue], "max-size-buffers", EncoderQueueFrames,
                     "max-size-bytes", 0u, "max-size-time", guint64(0), nullptr);
        g_object_set(m_elements[NalModifier], "update-par", TRUE, "par-n", 1, "par-d", 1, nullptr);
        g_object_set(m_elements[Parser], "config-interval", -1, nullptr);
        g_object_set(m_elements[Muxer], "faststart", FALSE, "reserved-max-duration",
                     RecordingFile::ReservedMaxDuration, "reserved-moov-update-period",
                     RecordingFile::MoovUpdatePeriod, nullptr);
        bool linked = true;
        for (GstElement *element : m_elements)
            gst_bin_add(GST_BIN(m_pipeline), element);
        for (int i = 0; i + 1 < ElementCount && linked; ++i)
            linked = gst_element_link(m_elements[i], m_elements[i + 1]);
        if (!linked) {
            cleanup(true);
            emit pipelineErrorOccurred(0xffffffffu, -1, QStringLiteral("Internal error."));
            return;
        }
        GstPad *muxed = gst_element_get_static_pad(m_elements[Muxer], "src");
        gst_pad_add_probe(
                muxed,
                GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                watchStorage, this, nullptr);
        gst_object_unref(muxed);
        GstPad *rated = gst_element_get_static_pad(m_elements[Rate], "src");
        gst_pad_add_probe(rated, GST_PAD_PROBE_TYPE_BUFFER, noteWritten, this, nullptr);
        gst_object_unref(rated);
        GstPad *filtered = gst_element_get_static_pad(m_elements[InputFilter], "src");
        gst_pad_add_probe(filtered, GST_PAD_PROBE_TYPE_BUFFER, pinCaps, this, nullptr);
        gst_object_unref(filtered);
        registerPipelineElement(m_pipeline);
        m_initialized = true;
    }
    configure();
}

void VideoRecordingPipeline::configure()
{
    if (!m_fileName.isEmpty())
        g_object_set(m_elements[FileSink], "location", m_fileName.toUtf8().constData(), nullptr);
    g_object_set(m_elements[Encoder], "bitrate", m_bitrate, nullptr);
    // Square pixels: the live frames keep the camera's shape in their pixel aspect (a 4:3
    // picture in 1920x1080 has pixels 3:4 wide), which players and the nal modifier's 1:1 do not
    // honour. The scaler puts the picture's shape into the recording size with black borders.
    GstCaps *input = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, int(m_width), "height",
                                         G_TYPE_INT, int(m_height), "pixel-aspect-ratio",
                                         GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(m_elements[InputFilter], "caps", input, nullptr);
    gst_caps_unref(input);
    g_object_set(m_elements[Queue], "max-size-bytes", m_queueBytes, "max-size-buffers",
                 m_queueBuffers, "max-size-time", m_queueTime, nullptr);
    g_object_set(m_elements[FileSink], "buffer-mode", 0, "buffer-size", FileBufferSize, nullptr);
    GstCaps *output =
            gst_caps_new_simple("video/x-h264", "profile", G_TYPE_STRING, "high", nullptr);
    g_object_set(m_elements[OutFilter], "caps", output, nullptr);
    gst_caps_unref(output);
    GstCaps *mux = gst_caps_from_string(MuxCaps);
    g_object_set(m_elements[MuxFilter], "caps", mux, nullptr);
    gst_caps_unref(mux);
}

void VideoRecordingPipeline::cleanup(bool pipelineOwnsElements)
{
    for (GstElement *&element : m_elements) {
        // Each element carries a reference of ours besides the pipeline's.
        if (element)
            gst_object_unref(element);
        element = nullptr;
    }
    Q_UNUSED(pipelineOwnsElements)
    if (m_pipeline) {
        unregisterPipelineElement(m_pipeline);
        freeAndNil(m_pipeline);
    }
    m_initialized = false;
}

void VideoRecordingPipeline::pause()
{
    m_paused = true;
    m_baseTimestamp = -1;
    setState(GST_STATE_PAUSED);
}

void VideoRecordingPipeline::resume()
{
    m_paused = false;
    setState(GST_STATE_PLAYING);
}

void VideoRecordingPipeline::releaseBlockedFrame()
{
    // The PAUSED report may still be on its way; the request is what counts.
    if (m_initialized && m_paused)
        setState(GST_STATE_PLAYING);
}

void VideoRecordingPipeline::shutdown()
{
    m_fileName.clear();
    m_paused = false;
    m_lastTimestamp = 0;
    if (!m_initialized)
        return;
    // The element's own state: the reports of a pipeline just started may still be queued,
    // and ending it without the end of stream would leave the file unfinished.
    GstState current = GST_STATE_NULL;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_element_get_state(m_pipeline, &current, &pending, 0);
    const GstState target = pending != GST_STATE_VOID_PENDING ? pending : current;
    if (target <= GST_STATE_READY) {
        setState(GST_STATE_NULL);
        return;
    }
    if (target == GST_STATE_PAUSED)
        setState(GST_STATE_PLAYING);
    gst_app_src_end_of_stream(GST_APP_SRC(m_elements[AppSource]));
}

void VideoRecordingPipeline::processSample(GstSample *sample)
{
    GstElement *source = m_elements[AppSource];
    if (m_paused || !source || m_storageFull) {
        gst_sample_unref(sample);
        return;
    }
    GstBuffer *copy = gst_buffer_copy(gst_sample_get_buffer(sample));
    GstCaps *caps = gst_caps_ref(gst_sample_get_caps(sample));
    gst_sample_unref(sample);
    const qint64 pts = qint64(GST_BUFFER_PTS(copy));
    qint64 base = m_baseTimestamp;
    if (base == -1) {
        base = pts - m_lastTimestamp - FrameDuration;
        m_baseTimestamp = base;
    }
    const qint64 retimed = pts - base;
    GST_BUFFER_PTS(copy) = GstClockTime(retimed);
    GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
    GstSample *retimedSample = gst_sample_new(copy, caps, nullptr, nullptr);
    gst_buffer_unref(copy);
    gst_caps_unref(caps);
    // A push waiting for room is refused when the end of the stream comes first (stop, full
    // storage): only a frame the source took is in the file and counts as recorded.
    if (gst_app_src_push_sample(GST_APP_SRC(source), retimedSample) == GST_FLOW_OK)
        m_lastTimestamp = retimed;
    gst_sample_unref(retimedSample);
}

// A recording keeps the caps of its first frame at the encoder: the live picture switches
// between the camera's caps and the fallback's (rate, aspect, colours), and the muxer takes no
// change of caps. The converter and the rate element turn every later frame into them.
GstPadProbeReturn VideoRecordingPipeline::pinCaps(GstPad *pad, GstPadProbeInfo *, gpointer self)
{
    auto *pipeline = static_cast<VideoRecordingPipeline *>(self);
    if (pipeline->m_capsPinned.exchange(true))
        return GST_PAD_PROBE_OK;
    GstCaps *negotiated = gst_pad_get_current_caps(pad);
    if (!negotiated)
        return GST_PAD_PROBE_OK;
    // Every field spelt out: the fallback's caps leave aspect and colours to their defaults,
    // the camera's name them.
    GstVideoInfo info;
    if (gst_video_info_from_caps(&info, negotiated)) {
        GstCaps *pinned = gst_video_info_to_caps(&info);
        g_object_set(pipeline->m_elements[InputFilter], "caps", pinned, nullptr);
        gst_caps_unref(pinned);
    }
    gst_caps_unref(negotiated);
    return GST_PAD_PROBE_OK;
}

// Every frame out of the rate element goes into the file, in slots of the recording's rate.
GstPadProbeReturn VideoRecordingPipeline::noteWritten(GstPad *, GstPadProbeInfo *info,
                                                      gpointer self)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS_IS_VALID(buffer)) {
        const GstClockTime duration =
                GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
        static_cast<VideoRecordingPipeline *>(self)->m_writtenTimestamp =
                qint64(GST_BUFFER_PTS(buffer) + duration);
    }
    return GST_PAD_PROBE_OK;
}

// Bytes the file may still grow by: the free space of its file system and the process's file
// size limit, less what the muxer gave out that is not on the disk yet (queues, file buffer).
// The muxer's extent is the file's length once everything it gave out is written.
qint64 VideoRecordingPipeline::storageRoom(qint64 muxedBytes) const
{
    const QByteArray path = QFile::encodeName(m_recordedFile);
    struct stat file
    { };
    const qint64 onDisk = ::stat(path.constData(), &file) == 0 ? qint64(file.st_size) : 0;
    qint64 room = std::numeric_limits<qint64>::max();
    struct statvfs volume
    { };
    if (::statvfs(QFile::encodeName(QFileInfo(m_recordedFile).absolutePath()).constData(), &volume)
        == 0)
        room = qint64(volume.f_bavail) * qint64(volume.f_frsize)
               - qMax<qint64>(0, muxedBytes - onDisk);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = qMin(room, qint64(limit.rlim_cur) - muxedBytes);
    return room;
}

// Before the storage is full the recording ends as if stopped: the muxer writes its index
// into the room it reserved at the start, over everything it wrote. A file cut off by a
// failed write would have an index reaching past its end.
GstPadProbeReturn VideoRecordingPipeline::watchStorage(GstPad *, GstPadProbeInfo *info,
                                                       gpointer self)
{
    auto *pipeline = static_cast<VideoRecordingPipeline *>(self);
    // The muxer seeks: past the room it reserves for the index, and back into it.
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
            const GstSegment *segment = nullptr;
            gst_event_parse_segment(event, &segment);
            if (segment->format == GST_FORMAT_BYTES)
                pipeline->m_muxPosition = qint64(segment->start);
        }
        return GST_PAD_PROBE_OK;
    }
    pipeline->m_muxPosition += qint64(gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info)));
    pipeline->m_muxedBytes = qMax(pipeline->m_muxedBytes, pipeline->m_muxPosition);
    if (pipeline->m_storageFull
        || pipeline->storageRoom(pipeline->m_muxedBytes) >= StorageReserveBytes)
        return GST_PAD_PROBE_OK;
    pipeline->m_storageFull = true;
    gst_app_src_end_of_stream(GST_APP_SRC(pipeline->m_elements[AppSource]));
    return GST_PAD_PROBE_OK;
}

quint64 VideoRecordingPipeline::rateCount(const char *property, quint64 noted) const
{
    if (!m_elements[Rate] || m_countsNoted)
        return noted;
    guint64 count = 0;
    g_object_get(m_elements[Rate], property, &count, nullptr);
    return count;
}

quint64 VideoRecordingPipeline::repeatedFrames() const
{
    return rateCount("duplicate", m_repeatedFrames);
}

quint64 VideoRecordingPipeline::writtenFrames() const
{
    return rateCount("out", m_writtenFrames);
}

void VideoRecordingPipeline::noteRepeats()
{
    if (m_countsNoted)
        return;
    m_repeatedFrames = repeatedFrames();
    m_writtenFrames = writtenFrames();
    m_countsNoted = true;
    if (m_repeatedFrames > 0)
        CLogger::logMessage(
                CLogger::Warning, Backend::LogSourceGstMultimedia,
                QStringLiteral("Recording %1: %2 of %3 frames repeat the one before, the encoder "
                               "fell behind")
                        .arg(m_recordedFile)
                        .arg(m_repeatedFrames)
                        .arg(m_writtenFrames));
}

void VideoRecordingPipeline::asyncNotifyErrorOccurred(unsigned int errorDomain, int errorCode,
                                                      const QString &errorMessage)
{
    noteRepeats();
    // A write that failed on its own, past the storage watch: what the file really holds.
    if (!m_recordedFile.isEmpty() && QFileInfo::exists(m_recordedFile))
        CLogger::logMessage(CLogger::Error, Backend::LogSourceGstMultimedia,
                            QStringLiteral("Recording %1 failed after %2 ms with %3 bytes in the "
                                           "file")
                                    .arg(m_recordedFile)
                                    .arg(m_lastTimestamp / 1000000)
                                    .arg(QFileInfo(m_recordedFile).size()));
    CAbstractPipeline::asyncNotifyErrorOccurred(errorDomain, errorCode, errorMessage);
    setState(GST_STATE_NULL);
    // The bus flushes on the way to NULL; the recorder waits for this report, and a handler
    // of it may start the next recording at once.
    dropQueuedStateReports();
    asyncNotifyStateChanged(GST_STATE_NULL);
}

void VideoRecordingPipeline::asyncNotifyEndOfStream()
{
    noteRepeats();
    // Every frame taken is in the file now, the last one included: the file ends where the
    // last of them does.
    if (m_storageFull)
        emit storageFull(m_writtenTimestamp / 1000000);
    setState(GST_STATE_NULL);
    dropQueuedStateReports();
    // The recorder takes the pipeline off the live frames on this report, so the elements go
    // only after it; a handler of it may also have started the next recording on them.
    const quint64 starts = m_starts;
    asyncNotifyStateChanged(GST_STATE_NULL);
    CAbstractPipeline::asyncNotifyEndOfStream();
    if (m_starts == starts)
        cleanup(true);
}

} // namespace Velk::Multimedia
