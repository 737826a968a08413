/*
 * Runs generated GStreamer video through the display pipeline and the surface sink, then checks
 * what reaches a Qt video surface that records its calls. Samples take one of two routes: pulled
 * from a source pipeline and handed to processSample, or delivered by an appsink that is attached
 * directly to the sink. In both, the first frame is expected to start the surface with its format
 * and later ones to be presented. Results arrive asynchronously, so the tests poll with timeouts
 * that keep the event loop running before they compare the recorded lists.
 */
#include "libdevicebackend/multimedia/videodisplaypipeline.h"
#include "libdevicebackend/multimedia/videosurfacesink.h"

#include <QAbstractVideoSurface>
#include <QSignalSpy>
#include <QTest>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

using Velk::Multimedia::VideoDisplayPipeline;
using Velk::Multimedia::VideoSurfaceSink;

namespace {

// Records what the sink does to it; reads the first pixel of every presented frame.
class RecordingSurface : public QAbstractVideoSurface
{
public:
    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
            QAbstractVideoBuffer::HandleType type) const override
    {
        // Offering only plain memory frames lets present() map the pixels on the CPU and read
        // them.
        if (type != QAbstractVideoBuffer::NoHandle)
            return {};
        return {QVideoFrame::Format_RGB32};
    }
    bool start(const QVideoSurfaceFormat &format) override
    {
        // The base call marks the surface active, which the isActive() checks rely on; stop()
        // clears that again through its own base call.
        starts.append(format);
        return QAbstractVideoSurface::start(format);
    }
    void stop() override
    {
        ++stops;
        QAbstractVideoSurface::stop();
    }
    bool present(const QVideoFrame &frame) override
    {
        // map() is not const, so a second handle is needed. QVideoFrame shares its data, so this
        // copies no pixels.
        QVideoFrame copy(frame);
        startTimes.append(copy.startTime());
        if (copy.map(QAbstractVideoBuffer::ReadOnly)) {
            // The fourth byte of a BGRx pixel carries no colour and may hold anything, so it is
            // masked off: bytes 40 40 40 40 read as 0x40404040 and are stored as 0x404040.
            firstPixels.append(*reinterpret_cast<const quint32 *>(copy.bits()) & 0xffffffu);
            bytesPerLine.append(copy.bytesPerLine());
            copy.unmap();
        }
        return true;
    }

    QList<QVideoSurfaceFormat> starts;
    int stops = 0;
    // Gets one entry for each present() call, while the two lists below grow only when mapping
    // succeeds, so their lengths can differ.
    QList<qint64> startTimes;
    QList<quint32> firstPixels;
    QList<int> bytesPerLine;
};

// Frames of a given pattern and size, pulled one by one.
class FrameSource
{
public:
    FrameSource(const char *pattern, int width, int height, int count)
    {
        // Repeated calls to gst_init do nothing, so each helper can make its own without regard to
        // test order.
        gst_init(nullptr, nullptr);
        // With sync=false the appsink hands frames over as soon as they are made instead of
        // waiting for each timestamp on the clock.
        const QByteArray description =
                QStringLiteral("videotestsrc pattern=%1 num-buffers=%2 ! "
                               "video/x-raw,format=BGRx,width=%3,height=%4,framerate=30/1 ! "
                               "appsink name=out sync=false")
                        .arg(QLatin1String(pattern))
                        .arg(count)
                        .arg(width)
                        .arg(height)
                        .toLatin1();
        m_pipeline = gst_parse_launch(description.constData(), nullptr);
        // The lookup by name returns a new reference, which is why the destructor releases the
        // sink as well as the pipeline.
        m_sink = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(m_pipeline), "out"));
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    }
    ~FrameSource()
    {
        // An element must be in the NULL state before its last reference goes; this also ends the
        // streaming threads.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_sink);
        gst_object_unref(m_pipeline);
    }
    // The caller owns the returned sample. The result is null at end of stream or if nothing
    // arrives within 10 seconds.
    GstSample *next() { return gst_app_sink_try_pull_sample(m_sink, 10 * GST_SECOND); }

private:
    GstElement *m_pipeline = nullptr;
    GstAppSink *m_sink = nullptr;
};

// A pipeline that ends in the sink's element and reaches end of stream on its own.
struct SinkPipeline
{
    // Keeps a reference to the sink, so the sink must be declared before this object and outlive
    // it.
    explicit SinkPipeline(VideoSurfaceSink &sink, int frames) : m_sink(sink)
    {
        gst_init(nullptr, nullptr);
        const QByteArray description =
                QStringLiteral("videotestsrc pattern=blue num-buffers=%1 ! "
                               "video/x-raw,format=BGRx,width=50,height=30,framerate=30/1 ! "
                               "appsink name=out")
                        .arg(frames)
                        .toLatin1();
        pipeline = gst_parse_launch(description.constData(), nullptr);
        element = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(pipeline), "out"));
        // Attached before PLAYING, so that no sample or end of stream can pass before the sink is
        // connected.
        sink.setAppSinkElement(element);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
    }
    ~SinkPipeline()
    {
        // Streaming is stopped first, so no thread is still delivering samples when the sink lets
        // go of the element.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        m_sink.setAppSinkElement(nullptr);
        gst_object_unref(element);
        gst_object_unref(pipeline);
    }
    VideoSurfaceSink &m_sink;
    GstElement *pipeline = nullptr;
    GstAppSink *element = nullptr;
};

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameStartsTheSurfaceAndLaterOnesShowInOrder()
    {
        // The display gets raw pointers to the sink and the surface. Declaring it last means it is
        // destroyed first, while both still exist.
        VideoSurfaceSink sink;
        RecordingSurface surface;
        sink.setVideoSurface(&surface);
        VideoDisplayPipeline display;
        display.setAppSink(&sink);
        QVERIFY(display.start());

        FrameSource source("red", 64, 48, 12);
        QList<qint64> pushed;
        for (int i = 0; i < 12; ++i) {
            GstSample *sample = source.next();
            QVERIFY(sample);
            // Read before processSample, which takes over the sample; the test does not release it
            // or touch it afterwards. Nanoseconds become microseconds, the unit of
            // QVideoFrame::startTime: at 30 frames a second the second frame's 33333333 becomes
            // 33333.
            pushed.append(qint64(GST_BUFFER_PTS(gst_sample_get_buffer(sample)) / GST_USECOND));
            display.processSample(sample);
            // Give the first frame's format time to land, as a live source would.
            if (i == 0)
                QTRY_COMPARE_WITH_TIMEOUT(surface.starts.size(), 1, 10000);
        }
        // The last frame's timestamp marks the end of the run. The emptiness test comes first
        // because last() is not allowed on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(
                !surface.startTimes.isEmpty() && surface.startTimes.last() == pushed.last(), 10000);

        QCOMPARE(surface.starts.size(), 1);
        QCOMPARE(surface.starts.first().frameSize(), QSize(64, 48));
        QCOMPARE(surface.starts.first().pixelFormat(), QVideoFrame::Format_RGB32);
        QCOMPARE(surface.starts.first().handleType(), QAbstractVideoBuffer::NoHandle);
        // The first frame only gave the format.
        QVERIFY(!surface.startTimes.contains(pushed.first()));
        // Strictly rising times rule out repeats as well as swaps. Gaps are accepted, since the
        // number of frames shown is not compared with the number pushed.
        for (int i = 1; i < surface.startTimes.size(); ++i)
            QVERIFY2(surface.startTimes.at(i) > surface.startTimes.at(i - 1), "out of order");
        for (const qint64 time : qAsConst(surface.startTimes))
            QVERIFY(pushed.contains(time));
        // The frame's bytes are the decoded picture itself: red in RGB32.
        for (const quint32 pixel : qAsConst(surface.firstPixels))
            QCOMPARE(pixel, 0xff0000u);
        QVERIFY(display.stop());
    }

    void surfacesAttachedLaterAndReplaced()
    {
        VideoSurfaceSink sink;
        {
            // The inner scope tears the pipeline down before a surface exists, so the start below
            // can come only from the format the sink has kept.
            SinkPipeline pipeline(sink, 3);
            QTRY_VERIFY_WITH_TIMEOUT(sink.surfaceFormat().isValid(), 10000);
        }
        RecordingSurface first;
        sink.setVideoSurface(&first);
        QCOMPARE(first.starts.size(), 1);
        QCOMPARE(first.starts.first().frameSize(), QSize(50, 30));
        QVERIFY(first.isActive());

        RecordingSurface second;
        // Replacing a surface must stop the old one and start the new one at once from the kept
        // format, with no further frame.
        sink.setVideoSurface(&second);
        QCOMPARE(first.stops, 1);
        QVERIFY(!first.isActive());
        QCOMPARE(second.starts.size(), 1);

        // A new stream gives a new format.
        sink.clearFormat();
        QVERIFY(!sink.surfaceFormat().isValid());
        sink.setVideoSurface(nullptr);
        // The count covers both calls above: clearing the format and then detaching must together
        // stop the surface exactly once.
        QCOMPARE(second.stops, 1);
    }

    void endOfStreamStopsTheSurface()
    {
        VideoSurfaceSink sink;
        RecordingSurface surface;
        sink.setVideoSurface(&surface);
        // Declared after the sink and the surface, so it is shut down before either is destroyed.
        SinkPipeline pipeline(sink, 5);
        QTRY_COMPARE_WITH_TIMEOUT(surface.stops, 1, 10000);
        QVERIFY(!surface.isActive());
        QCOMPARE(surface.starts.size(), 1);
        // Without video meta the rows are four bytes per pixel.
        for (const int bytes : qAsConst(surface.bytesPerLine))
            QCOMPARE(bytes, 50 * 4);
        // The blue test pattern is 0x0000ff in RGB32; swapped red and blue channels would show up
        // here as 0xff0000.
        for (const quint32 pixel : qAsConst(surface.firstPixels))
            QCOMPARE(pixel, 0x0000ffu);

        // No surface: the end of the stream finds nothing to stop.
        VideoSurfaceSink bare;
        SinkPipeline second(bare, 2);
        QTRY_VERIFY_WITH_TIMEOUT(bare.surfaceFormat().isValid(), 10000);
        // Waits on the bus, discarding other messages, until the pipeline reports end of stream.
        // The popped message belongs to the test and is released below.
        GstMessage *eos = gst_bus_timed_pop_filtered(GST_ELEMENT_BUS(second.pipeline),
                                                     10 * GST_SECOND, GST_MESSAGE_EOS);
        QVERIFY(eos);
        gst_message_unref(eos);
        // Runs whatever the sink may have queued for this thread at end of stream, so that
        // handling without a surface is exercised before the check.
        QCoreApplication::processEvents();
        QVERIFY(!bare.videoSurface());
    }

    // A frame with video meta has its rows at the meta's stride, wider than the picture.
    void framesWithVideoMetaKeepTheirStride()
    {
        VideoSurfaceSink sink;
        RecordingSurface surface;
        sink.setVideoSurface(&surface);
        VideoDisplayPipeline display;
        display.setAppSink(&sink);
        QVERIFY(display.start());
        const int width = 40;
        const int height = 6;
        // 40 pixels take 160 bytes, and 96 bytes of padding make each row 256, so a stride worked
        // out from the width alone would fail the check below.
        const int stride = width * 4 + 96;
        GstCaps *caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width",
                                            G_TYPE_INT, width, "height", G_TYPE_INT, height,
                                            "framerate", GST_TYPE_FRACTION, 30, 1, nullptr);
        for (int i = 0; i < 2; ++i) {
            GstBuffer *buffer = gst_buffer_new_allocate(nullptr, gsize(stride * height), nullptr);
            // Picture and padding get the same value, so the pixel check proves that data arrived
            // and the separate stride check proves the row layout.
            gst_buffer_memset(buffer, 0, 0x40, gsize(stride * height));
            gsize offsets[GST_VIDEO_MAX_PLANES] = {0};
            gint strides[GST_VIDEO_MAX_PLANES] = {stride};
            gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_BGRx,
                                           width, height, 1, offsets, strides);
            GST_BUFFER_PTS(buffer) = GstClockTime(i) * GST_SECOND / 30;
            GstSample *sample = gst_sample_new(buffer, caps, nullptr, nullptr);
            // The sample holds its own reference to the buffer, so the local one can go; the caps
            // are kept for both rounds and released after the loop.
            gst_buffer_unref(buffer);
            display.processSample(sample);
            if (i == 0)
                QTRY_COMPARE_WITH_TIMEOUT(surface.starts.size(), 1, 10000);
        }
        gst_caps_unref(caps);
        // Two frames went in but one is expected, because the first only supplies the format.
        QTRY_COMPARE_WITH_TIMEOUT(surface.bytesPerLine.size(), 1, 10000);
        QCOMPARE(surface.starts.first().frameSize(), QSize(width, height));
        QCOMPARE(surface.bytesPerLine.first(), stride);
        QCOMPARE(surface.firstPixels.first(), 0x404040u);
        QVERIFY(display.stop());
    }

    void startWithoutAppSinkBuildsNothing()
    {
        VideoDisplayPipeline display;
        QSignalSpy errors(&display, &VideoDisplayPipeline::pipelineErrorOccurred);
        // A missing sink is reported through the return value alone: no error signal is emitted
        // and the pipeline stays uninitialized.
        QVERIFY(!display.start());
        QVERIFY(!display.isInitialized());
        QCOMPARE(errors.count(), 0);
        // Frames that arrive meanwhile are released, not queued.
        FrameSource source("black", 16, 16, 1);
        display.processSample(source.next());
    }

    void builtPipelineSurvivesStopAndStart()
    {
        VideoSurfaceSink sink;
        RecordingSurface surface;
        sink.setVideoSurface(&surface);
        VideoDisplayPipeline display;
        display.setAppSink(&sink);
        // Looks the interface up by its name at run time, which gives null unless the class
        // declares it to Qt's meta-object system.
        QVERIFY(qobject_cast<QObject *>(&display)->qt_metacast("ISampleProcessor"));
        QVERIFY(display.start());
        FrameSource source("white", 32, 16, 6);
        // It reaches PLAYING once frames flow; a stop and a start keep the built pipeline.
        display.processSample(source.next());
        QTRY_COMPARE_WITH_TIMEOUT(display.state(), int(GST_STATE_PLAYING), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(surface.starts.size(), 1, 10000);
        QVERIFY(display.stop());
        QTRY_COMPARE_WITH_TIMEOUT(display.state(), int(GST_STATE_NULL), 10000);
        QVERIFY(display.isInitialized());
        // Drops the format kept from the first run, so the next frame has to supply it again and
        // start the surface once more, counted from the value saved below.
        sink.clearFormat();
        const int starts = surface.starts.size();
        QVERIFY(display.start());
        display.processSample(source.next());
        QTRY_COMPARE_WITH_TIMEOUT(display.state(), int(GST_STATE_PLAYING), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(surface.starts.size(), starts + 1, 10000);
        // One at a time: frames that overtake each other on the pool are dropped.
        for (int shown = 1; shown <= 2; ++shown) {
            display.processSample(source.next());
            QTRY_COMPARE_WITH_TIMEOUT(surface.firstPixels.size(), shown, 10000);
        }
        QCOMPARE(surface.firstPixels.last(), 0xffffffu);
        QVERIFY(display.stop());
    }
};

// Creates a QCoreApplication, which supplies the event loop the polling needs without requiring a
// window system.
QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
