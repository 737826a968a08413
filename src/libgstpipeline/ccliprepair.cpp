#include "libgstpipeline/ccliprepair.h"

#include <QFile>

#include <fcntl.h>
#include <gst/gst.h>
#include <unistd.h>

namespace Tavrin::GStreamer {

namespace {

// The names go in as element properties, never into the description.
const char Description[] = "filesrc name=source ! qtdemux name=demux demux.video_0 ! queue ! "
                           "h264parse ! mp4mux name=mux faststart=true ! filesink name=sink";

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QString runToEnd(GstElement *pipeline, int timeoutMs)
{
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return QStringLiteral("the copy did not start");
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message =
            gst_bus_timed_pop_filtered(bus, GstClockTime(timeoutMs) * GST_MSECOND,
                                       GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    QString error;
    if (!message) {
        error = QStringLiteral("the copy took too long");
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *gerror = nullptr;
        gst_message_parse_error(message, &gerror, nullptr);
        error = QString::fromUtf8(gerror ? gerror->message : "unknown error");
        g_clear_error(&gerror);
    }
    if (message)
        gst_message_unref(message);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return error;
}

} // namespace

bool CClipRepair::remux(const QString &source, const QString &target, QString *errorString,
                        int timeoutMs)
{
    QString error;
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        error = QStringLiteral("GStreamer did not start");
    QFile::remove(target);
    GstElement *pipeline = error.isEmpty() ? gst_parse_launch(Description, nullptr) : nullptr;
    if (error.isEmpty() && !pipeline)
        error = QStringLiteral("the elements of the copy are missing");
    if (pipeline) {
        GstElement *sourceElement = gst_bin_get_by_name(GST_BIN(pipeline), "source");
        GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
        g_object_set(sourceElement, "location", QFile::encodeName(source).constData(), nullptr);
        g_object_set(sink, "location", QFile::encodeName(target).constData(), nullptr);
        gst_object_unref(sourceElement);
        gst_object_unref(sink);
        error = runToEnd(pipeline, timeoutMs);
        gst_object_unref(pipeline);
    }
    if (error.isEmpty() && QFile(target).size() <= 0)
        error = QStringLiteral("the copy is empty");
    if (error.isEmpty() && !syncFile(target))
        error = QStringLiteral("the copy did not reach the disk");
    if (error.isEmpty())
        return true;
    QFile::remove(target);
    if (errorString)
        *errorString = error;
    return false;
}

} // namespace Tavrin::GStreamer
