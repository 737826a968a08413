/*
 * Checks the way of video data out of a pipeline: a sample wrapped as a Qt video buffer, the
 * callbacks of an app sink, and the output pipeline that holds such a sink. The streams have fixed
 * formats and buffer counts, so the sizes and numbers of samples can be worked out exactly. The
 * counting sink is filled on the streaming thread and read by the test's thread.
 */
#include "testpipeline.h"

#include "libgstpipeline/cabstractappsink.h"
#include "libgstpipeline/cabstractoutputpipeline.h"
#include "libgstpipeline/cgstmultimedialibrary.h"
#include "libgstpipeline/cgstsamplebuffer.h"

#include <QTest>

#include <atomic>

using namespace Tavrin::GStreamer;

// Counts the callbacks, which arrive on the streaming thread, and pulls every sample.
class CountingAppSink : public CAbstractAppSink
{
public:
    void notifyEndOfStream() override { ends.fetch_add(1); }
    GstFlowReturn newPreroll() override
    {
        // The preroll buffer is not pulled here; it comes again as the first regular sample and is
        // counted there.
        prerolls.fetch_add(1);
        return GST_FLOW_OK;
    }
    GstFlowReturn newSample() override
    {
        // The pulled sample belongs to the caller and must be released; the result is null when
        // the stream has ended.
        GstSample *sample = gst_app_sink_pull_sample(appSinkElement());
        if (sample) {
            bytes.fetch_add(int(gst_buffer_get_size(gst_sample_get_buffer(sample))));
            gst_sample_unref(sample);
        }
        samples.fetch_add(1);
        return GST_FLOW_OK;
    }

    // Atomic because the streaming thread writes these counters while the test polls them.
    std::atomic<int> ends{0};
    std::atomic<int> prerolls{0};
    std::atomic<int> samples{0};
    std::atomic<int> bytes{0};
};

class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CGstMultimediaLibrary::initialize(); }
    void mapsRealSample();
    void appSinkCallbacks();
    void outputPipelineHoldsSink();
};

void TestSamples::mapsRealSample()
{
    TestPipeline pipeline("videotestsrc num-buffers=1 pattern=white"
                          " ! video/x-raw,format=RGBx,width=64,height=48"
                          " ! appsink name=sink");
    QVERIFY(pipeline.setState(GST_STATE_PLAYING));
    GstSample *sample =
            gst_app_sink_try_pull_sample(GST_APP_SINK(pipeline.child("sink")), 20 * GST_SECOND);
    QVERIFY(sample);

    // 256 is the line length in bytes: 64 pixels of 4 bytes each.
    CGstSampleBuffer buffer(sample, 256);
    QCOMPARE(buffer.mapMode(), QAbstractVideoBuffer::NotMapped);
    QCOMPARE(buffer.handleType(), QAbstractVideoBuffer::NoHandle);
    // Only reading is offered, and both output pointers may be null.
    QCOMPARE(buffer.map(QAbstractVideoBuffer::ReadWrite, nullptr, nullptr), nullptr);
    int size = 0;
    int bytesPerLine = 0;
    uchar *data = buffer.map(QAbstractVideoBuffer::ReadOnly, &size, &bytesPerLine);
    QVERIFY(data);
    QCOMPARE(size, 64 * 48 * 4);
    QCOMPARE(bytesPerLine, 256);
    QCOMPARE(int(data[0]), 255); // white
    QCOMPARE(buffer.mapMode(), QAbstractVideoBuffer::ReadOnly);
    // A buffer that is already mapped refuses a second mapping until it is unmapped.
    QCOMPARE(buffer.map(QAbstractVideoBuffer::ReadOnly, nullptr, nullptr), nullptr);
    buffer.unmap();
    QCOMPARE(buffer.mapMode(), QAbstractVideoBuffer::NotMapped);
    // Unmapping a buffer that is not mapped is allowed and leaves it ready to be mapped again.
    buffer.unmap();
    QVERIFY(buffer.map(QAbstractVideoBuffer::ReadOnly, nullptr, nullptr));
    QCOMPARE(buffer.map(QAbstractVideoBuffer::WriteOnly, nullptr, nullptr), nullptr);
}

void TestSamples::appSinkCallbacks()
{
    TestPipeline pipeline("videotestsrc num-buffers=5"
                          " ! video/x-raw,format=GRAY8,width=16,height=8 ! appsink name=sink");
    CountingAppSink sink;
    QCOMPARE(sink.appSinkElement(), nullptr);
    sink.setAppSinkElement(GST_APP_SINK(pipeline.child("sink")));
    QCOMPARE(sink.appSinkElement(), GST_APP_SINK(pipeline.child("sink")));
    QVERIFY(pipeline.setState(GST_STATE_PLAYING));
    // The end comes after the last sample, so the counters below are final.
    QTRY_COMPARE_WITH_TIMEOUT(sink.ends.load(), 1, 20000);
    QCOMPARE(sink.samples.load(), 5);
    // GRAY8 has one byte per pixel and 16 needs no line padding: 5 * 128 = 640 bytes.
    QCOMPARE(sink.bytes.load(), 5 * 16 * 8);
    QCOMPARE(sink.prerolls.load(), 1);
}

void TestSamples::outputPipelineHoldsSink()
{
    // The sinks are declared before the pipelines that point to them and so outlive them.
    CountingAppSink first;
    CountingAppSink second;
    CAbstractOutputPipeline without;
    QCOMPARE(without.appSink(), nullptr);
    QCOMPARE(without.name(), QString("pipeline"));
    CAbstractOutputPipeline output(&first);
    QCOMPARE(output.appSink(), &first);
    output.setAppSink(&second);
    QCOMPARE(output.appSink(), &second);
}

QTEST_GUILESS_MAIN(TestSamples)
#include "tst_samples.moc"
