/*
 * Copies the H.264 track of an MP4 clip into a new file without re-encoding, then reads that file
 * back. remux clears the target and calls copyAndCheck, which starts two pipelines through run:
 * one copies, one checks. In both, a pad probe on the element named "counted" fills a Tally with
 * the frame count and the latest end time, and the two counts must agree. A failure travels up as
 * a non-empty text, on which remux removes the target; an empty text means success.
 */
#include "libgstpipeline/ccliprepair.h"

#include <QFile>

#include <fcntl.h>
#include <gst/gst.h>
#include <unistd.h>

namespace Tavrin::GStreamer {

namespace {

// The names go in as element properties, never into the description.
const char CopyDescription[] = "filesrc name=source ! qtdemux name=demux demux.video_0 ! queue ! "
                               "h264parse name=counted ! mp4mux name=mux faststart=true ! "
                               "filesink name=sink";
// The copy read back as a player reads it, without decoding.
const char CheckDescription[] = "filesrc name=source ! qtdemux name=demux demux.video_0 ! "
                                "fakesink name=counted sync=false";

constexpr int PollMs = 100;

// What passed a pad: written by the streaming thread, read once the pipeline is stopped.
struct Tally
{
    std::atomic<quint64> frames{0};
    std::atomic<quint64> end{0};
};

// Buffers can arrive in decode order, so the end is kept as a maximum, not as the last value. With
// 40 ms frames, a PTS of 80 ms gives an end of 120 ms; a B-frame that follows at 40 ms gives 80 ms
// and leaves 120 ms in place. DTS stands in for a missing PTS; a buffer with neither still counts
// as a frame.
void countBuffer(Tally &tally, GstBuffer *buffer)
{
    ++tally.frames;
    GstClockTime time = GST_BUFFER_PTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(time))
        time = GST_BUFFER_DTS(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(time))
        return;
    if (GST_BUFFER_DURATION_IS_VALID(buffer))
        time += GST_BUFFER_DURATION(buffer);
    quint64 seen = tally.end.load();
    // A failed exchange reloads seen, so the loop ends once the stored end is at least time.
    while (time > seen && !tally.end.compare_exchange_weak(seen, time)) { }
}

GstPadProbeReturn onBuffer(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    Tally &tally = *static_cast<Tally *>(data);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        countBuffer(tally, GST_PAD_PROBE_INFO_BUFFER(info));
    } else if (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        // A list passes the pad in one probe call; counting it as one would make the tally depend
        // on how buffers were grouped.
        GstBufferList *list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
        for (guint i = 0; i < gst_buffer_list_length(list); ++i)
            countBuffer(tally, gst_buffer_list_get(list, i));
    }
    return GST_PAD_PROBE_OK;
}

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync flushes the file's data although another descriptor wrote it.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void setLocation(GstElement *pipeline, const char *name, const QString &path)
{
    GstElement *element = gst_bin_get_by_name(GST_BIN(pipeline), name);
    g_object_set(element, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(element);
}

// Counts what leaves the element named "counted": its source pad, or the sink pad of a sink.
void watchCounted(GstElement *pipeline, const char *padName, Tally &tally)
{
    GstElement *element = gst_bin_get_by_name(GST_BIN(pipeline), "counted");
    GstPad *pad = gst_element_get_static_pad(element, padName);
    // The probe keeps a bare pointer to tally, which therefore has to outlive the running
    // pipeline.
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      onBuffer, &tally, nullptr);
    gst_object_unref(pad);
    gst_object_unref(element);
}

// Returns an empty text at end of stream. Time is counted in polls, not read from a clock: with
// timeoutMs at 250, waits begin at 0, 100 and 200, and the check at 300 gives up. A cancel flag
// already set, or a timeout of 0, ends the run before the first wait.
QString runToEnd(GstElement *pipeline, int timeoutMs, const std::atomic_bool *cancel)
{
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        return QStringLiteral("the copy did not start");
    }
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = nullptr;
    QString error;
    for (int waited = 0; !message; waited += PollMs) {
        if (cancel && cancel->load()) {
            error = QStringLiteral("the copy was cancelled");
            break;
        }
        if (waited >= timeoutMs) {
            error = QStringLiteral("the copy took too long");
            break;
        }
        message = gst_bus_timed_pop_filtered(bus, GstClockTime(PollMs) * GST_MSECOND,
                                             GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    }
    gst_object_unref(bus);
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *gerror = nullptr;
        gst_message_parse_error(message, &gerror, nullptr);
        error = QString::fromUtf8(gerror ? gerror->message : "unknown error");
        g_clear_error(&gerror);
    }
    if (message)
        gst_message_unref(message);
    // Going to NULL stops the streaming threads, so the tally is final afterwards; a pipeline must
    // also be in NULL before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return error;
}

// Runs a description from source (to target, when it writes one); the buffers that passed
// "counted" land in tally.
QString run(const char *description, const char *countedPad, const QString &source,
            const QString &target, Tally &tally, int timeoutMs, const std::atomic_bool *cancel)
{
    GstElement *pipeline = gst_parse_launch(description, nullptr);
    if (!pipeline)
        return QStringLiteral("the elements of the copy are missing");
    setLocation(pipeline, "source", source);
    if (!target.isEmpty())
        setLocation(pipeline, "sink", target);
    watchCounted(pipeline, countedPad, tally);
    const QString error = runToEnd(pipeline, timeoutMs, cancel);
    gst_object_unref(pipeline);
    return error;
}

QString copyAndCheck(const QString &source, const QString &target, int timeoutMs,
                     const std::atomic_bool *cancel)
{
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return QStringLiteral("GStreamer did not start");
    Tally copied;
    QString error = run(CopyDescription, "src", source, target, copied, timeoutMs, cancel);
    if (!error.isEmpty())
        return error;
    if (QFile(target).size() <= 0)
        return QStringLiteral("the copy is empty");
    // A clip cut where its frames begin still makes a file: an index without a frame.
    if (copied.frames == 0)
        return QStringLiteral("the clip holds no frames");
    // Reading back can be served from the page cache, so the check below would not show that the
    // data reached the disk.
    if (!syncFile(target))
        return QStringLiteral("the copy did not reach the disk");
    Tally read;
    // The timeout starts anew for this run: at the default 600000 ms, copy and check together may
    // take 20 minutes. The empty target keeps run from looking for a "sink" element, which this
    // description lacks.
    error = run(CheckDescription, "sink", target, QString(), read, timeoutMs, cancel);
    if (!error.isEmpty())
        return QStringLiteral("the copy does not play: ") + error;
    if (read.frames != copied.frames)
        return QStringLiteral("the copy holds %1 of %2 frames")
                .arg(read.frames.load())
                .arg(copied.frames.load());
    if (read.end == 0)
        return QStringLiteral("the copy has no length");
    return QString();
}

} // namespace

bool CClipRepair::remux(const QString &source, const QString &target, QString *errorString,
                        int timeoutMs, const std::atomic_bool *cancel)
{
    // source and target must be different files, since the target is deleted before the source is
    // opened.
    QFile::remove(target);
    const QString error = copyAndCheck(source, target, timeoutMs, cancel);
    if (error.isEmpty())
        return true;
    QFile::remove(target);
    if (errorString)
        *errorString = error;
    return false;
}

} // namespace Tavrin::GStreamer
