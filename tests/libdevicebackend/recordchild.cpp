// Records the live picture into a file until it is killed: the process a test kills with -9.
// usage: recordchild FILE PORT
// Prints "written MS" whenever the stream time of the frames reaching the file sink has grown. The
// muxer's index rewrites reach the sink ahead of the frames that follow them, so a test can tell
// how much the file holds however slowly a loaded machine records.

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videorecordingpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

// The recording pipeline with its elements in reach.
class WatchedRecording : public Velk::Multimedia::VideoRecordingPipeline
{
public:
    GstPad *fileSinkPad() const
    {
        if (!m_pipeline)
            return nullptr;
        GstElement *sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "filesink");
        if (!sink)
            return nullptr;
        GstPad *pad = gst_element_get_static_pad(sink, "sink");
        gst_object_unref(sink);
        return pad;
    }
};

std::atomic<qint64> written{-1}; // ns

GstPadProbeReturn onBuffer(GstPad *, GstPadProbeInfo *info, gpointer)
{
    const GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS_IS_VALID(buffer) && qint64(GST_BUFFER_PTS(buffer)) > written)
        written = qint64(GST_BUFFER_PTS(buffer));
    return GST_PAD_PROBE_OK;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::software();
    profile.setCameraPort(QByteArray(argv[2]).toInt());
    Velk::Backend::ElementProfile::setCurrent(profile);
    Velk::VideoOverlay::VideoOverlayPainter painter;
    Velk::Multimedia::VideoInputPipeline input(painter, 0, 0, 0, 0);
    WatchedRecording recording;
    input.start();
    recording.start(QFile::decodeName(argv[1]), 3000, 1280, 720);
    GstPad *pad = recording.fileSinkPad();
    if (!pad)
        return 3;
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, onBuffer, nullptr, nullptr);
    gst_object_unref(pad);
    input.addSampleProcessor(&recording);
    qint64 reported = -1;
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&reported] {
        const qint64 now = written >= 0 ? written / 1000000 : -1;
        if (now > reported) {
            reported = now;
            std::printf("written %lld\n", static_cast<long long>(now));
            std::fflush(stdout);
        }
    });
    report.start(50);
    return app.exec();
}
