/*
 * Writes the received RTP packets of the camera into an MP4 file. The input's receiving thread
 * hands packets to processRtp(), which pushes copies into an appsrc; from there they are
 * reordered, unpacked, parsed, stamped and muxed. m_flowing and m_source decide whether a packet
 * is taken, the latter under its lock. Ending needs a fixed order: no more packets, end of stream,
 * wait until it reaches the file, then teardown. A new start() is possible after shutdown().
 */
#include "libdevicebackend/multimedia/videorawrecordingpipeline.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/multimedia/recordingfile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "liblogging/clogger.h"

#include <QDeadlineTimer>

#include <gst/app/gstappsrc.h>

using Tavrin::Logging::CLogger;

namespace Velk::Multimedia {

namespace {

// A guint64 because g_object_set() reads its values untyped and max-bytes is a 64-bit property; a
// plain int would be read wrongly.
constexpr guint64 SourceQueueBytes = 4000000;

void log(CLogger::LogLevel level, const char *text)
{
    CLogger::logMessage(level, Backend::LogSourceRawRecording, QString::fromLatin1(text));
}

} // namespace

VideoRawRecordingPipeline::VideoRawRecordingPipeline(VideoInputPipeline *input, QObject *parent)
    : CAbstractPipeline(QStringLiteral("pipeline"), parent), m_input(input)
{ }

// Finishes a file still being written, which can take up to EndOfStreamWait. The input passed to
// the constructor must still exist then.
VideoRawRecordingPipeline::~VideoRawRecordingPipeline()
{
    if (m_pipeline)
        shutdown();
}

bool VideoRawRecordingPipeline::isRunning() const
{
    return m_pipeline != nullptr;
}

// Reports failure through isRunning(): each failing path clears m_pipeline, while a second call
// during a recording leaves the running one alone.
void VideoRawRecordingPipeline::start(const QString &fileName)
{
    if (m_pipeline) {
        log(CLogger::Error, "raw recording pipelin already initialized");
        return;
    }
    m_pipeline = gst_pipeline_new("pipeline");
    gst_object_ref_sink(m_pipeline);
    // The packets arrive from the live receiver instead of a socket of our own.
    const char *factories[] = {"appsrc",    "capsfilter",      "rtpjitterbuffer", "rtph264depay",
                               "h264parse", "h264timestamper", "mp4mux",          "filesink"};
    GstElement *elements[8] = {};
    bool complete = true;
    for (int i = 0; i < 8; ++i) {
        elements[i] = gst_element_factory_make(factories[i], factories[i]);
        complete = complete && elements[i];
    }
    // A pipeline that cannot record is not kept: nothing would be written while the recorder
    // showed a recording.
    if (!complete) {
        // Elements outside a bin still have a floating reference. Sinking it first and then
        // releasing it frees them properly.
        for (GstElement *element : elements)
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        log(CLogger::Error, "raw recording pipeline failed to create element");
        freeAndNil(m_pipeline);
        return;
    }
    GstCaps *rtp = gst_caps_from_string("application/x-rtp,media=video,encoding-name=H264,"
                                        "payload=96,clock-rate=90000");
    // With do-timestamp each packet is stamped on arrival by this pipeline's clock. As block is
    // off, a push doesn't wait for room and the receiving thread is not held up.
    g_object_set(elements[0], "caps", rtp, "format", GST_FORMAT_TIME, "is-live", TRUE,
                 "do-timestamp", TRUE, "block", FALSE, "max-bytes", SourceQueueBytes, nullptr);
    gst_caps_unref(rtp);
    GstCaps *filter = gst_caps_new_simple("application/x-rtp", "encoding-name", G_TYPE_STRING,
                                          "H264", nullptr);
    g_object_set(elements[1], "caps", filter, nullptr);
    gst_caps_unref(filter);
    // Milliseconds: a late or swapped packet has one second to arrive before it is given up.
    g_object_set(elements[2], "latency", 1000u, nullptr);
    g_object_set(elements[6], "faststart", FALSE, "reserved-max-duration",
                 RecordingFile::ReservedMaxDuration, "reserved-moov-update-period",
                 RecordingFile::MoovUpdatePeriod, nullptr);
    g_object_set(elements[7], "location", fileName.toUtf8().constData(), nullptr);
    bool linked = true;
    // The bin takes over the elements here. From now on releasing the pipeline frees them too, so
    // the failure path below has no loop.
    for (GstElement *element : elements)
        gst_bin_add(GST_BIN(m_pipeline), element);
    for (int i = 0; i < 7 && linked; ++i)
        linked = gst_element_link(elements[i], elements[i + 1]);
    if (!linked) {
        log(CLogger::Error, "raw recording pipeline failed to link element");
        freeAndNil(m_pipeline);
        return;
    }
    // Watching the last pad matters: an end of stream seen there has passed the muxer, so the
    // index has been sent on.
    GstPad *filePad = gst_element_get_static_pad(elements[7], "sink");
    gst_pad_add_probe(filePad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onFileEvent, this, nullptr);
    gst_object_unref(filePad);
    {
        // Left over from an earlier recording, the flag would end the next shutdown's wait at once
        // and cut off the file.
        QMutexLocker locker(&m_endLock);
        m_endReached = false;
    }
    // Errors of the recording reach the recorder through the bus like any pipeline's.
    registerPipelineElement(m_pipeline);
    {
        // An extra reference, so the source outlives the bin's hold on it until shutdown() gives
        // it back.
        QMutexLocker locker(&m_sourceLock);
        m_source = GST_ELEMENT(gst_object_ref(elements[0]));
    }
    log(CLogger::Debug, "setting raw video recording pipeline to playing");
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    m_frozenTimestamp = 0;
    m_flowing = true;
    // Joining the input comes last, when the source is set and the pipeline has been started.
    if (m_input)
        m_input->addRtpProcessor(this);
}

// Runs on the receiving thread. The atomic flag turns packets away cheaply during a pause; the
// lock then keeps shutdown() from taking the source in the middle of a push.
void VideoRawRecordingPipeline::processRtp(GstBuffer *buffer)
{
    if (!m_flowing)
        return;
    QMutexLocker locker(&m_sourceLock);
    if (!m_source)
        return;
    // A new header over the same memory, without the live pipeline's time stamps.
    GstBuffer *copy = gst_buffer_copy(buffer);
    // The live stamps belong to another pipeline's clock. Cleared, they are replaced by the
    // source's own.
    GST_BUFFER_PTS(copy) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DTS(copy) = GST_CLOCK_TIME_NONE;
    // The source takes ownership of the copy, so it is not released here.
    gst_app_src_push_buffer(GST_APP_SRC(m_source), copy);
}

// The time is read before anything stops. The clock runs on during a pause, so getLastTimestamp()
// has to return this stored value.
void VideoRawRecordingPipeline::pause()
{
    log(CLogger::Debug, "pausing raw video recording pipeline");
    m_frozenTimestamp = getLastTimestamp();
    m_flowing = false;
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
}

void VideoRawRecordingPipeline::resume()
{
    log(CLogger::Debug, "resuming raw video recording pipeline");
    if (m_pipeline)
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    // Zero means not frozen. GStreamer shifts the base time on the way back to PLAYING, so a
    // recording paused at 4000 ms for ten seconds goes on from about 4000, not 14000.
    m_frozenTimestamp = 0;
    m_flowing = true;
}

// Blocks its caller for up to EndOfStreamWait. Without a pipeline it only leaves the input.
void VideoRawRecordingPipeline::shutdown()
{
    log(CLogger::Debug, "shutting down raw video recording pipeline");
    if (m_input)
        m_input->removeRtpProcessor(this);
    m_flowing = false;
    if (!m_pipeline)
        return;
    GstState current = GST_STATE_NULL;
    // A timeout of zero asks for the present state without waiting for a pending change.
    gst_element_get_state(m_pipeline, &current, nullptr, 0);
    GstElement *source = nullptr;
    {
        // After this block processRtp() finds no source, so no packet can follow the end of the
        // stream. The reference moves to the local variable.
        QMutexLocker locker(&m_sourceLock);
        source = m_source;
        m_source = nullptr;
    }
    if (source && current >= GST_STATE_PAUSED) {
        // A paused pipeline would hold the end of the stream back, and the wait below would run to
        // its limit.
        if (current == GST_STATE_PAUSED)
            gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        // The muxer writes its index on the end of the stream: wait for it to reach the file.
        gst_app_src_end_of_stream(GST_APP_SRC(source));
        QMutexLocker locker(&m_endLock);
        QDeadlineTimer deadline(EndOfStreamWait);
        // The flag covers an end that came before the wait began, and the loop covers a wake-up
        // without cause. After the deadline the teardown goes on regardless.
        while (!m_endReached && !deadline.hasExpired())
            m_ended.wait(&m_endLock, deadline);
    }
    if (source)
        gst_object_unref(source);
    release();
}

void VideoRawRecordingPipeline::release()
{
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    unregisterPipelineElement(m_pipeline);
    freeAndNil(m_pipeline);
    m_frozenTimestamp = 0;
    // The element is no longer registered at this point, so the final state is announced by hand.
    asyncNotifyStateChanged(GST_STATE_NULL);
}

qint64 VideoRawRecordingPipeline::getLastTimestamp() const
{
    if (m_frozenTimestamp != 0)
        return m_frozenTimestamp;
    if (!m_pipeline)
        return 0;
    GstClock *clock = gst_element_get_clock(m_pipeline);
    if (!clock)
        return 0;
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(m_pipeline);
    // Running time in milliseconds: a clock at 12.5 s and a base of 10 s give 2500. The comparison
    // keeps the unsigned difference from wrapping when the clock is not past the base.
    return now > base ? qint64((now - base) / GST_MSECOND) : 0;
}

// Runs on a streaming thread, hence the lock. The event is let through, as the file sink needs it
// as well.
GstPadProbeReturn VideoRawRecordingPipeline::onFileEvent(GstPad *, GstPadProbeInfo *info,
                                                         gpointer self)
{
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS) {
        auto *pipeline = static_cast<VideoRawRecordingPipeline *>(self);
        QMutexLocker locker(&pipeline->m_endLock);
        pipeline->m_endReached = true;
        pipeline->m_ended.wakeAll();
    }
    return GST_PAD_PROBE_OK;
}

} // namespace Velk::Multimedia
