/*
 * Feeds a live GStreamer test source into an appsink and checks how SampleDistributionSink hands
 * its samples to the registered processors. Each test registers processors, starts the pipeline
 * and polls atomic counters, because samples are handled on another thread than the one running
 * the test. A processor has to stay alive until it is removed or the pipeline has stopped, which
 * decides the order of the locals and the removals at the end of the tests.
 */
#include "framecollector.h"

#include "libdevicebackend/multimedia/sampledistributionsink.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>

using Velk::Multimedia::SampleDistributionSink;

namespace {

// An app sink fed at 50 frames per second.
struct AppSinkFixture
{
    GstElement *pipeline = nullptr;
    GstAppSink *sink = nullptr;
    SampleDistributionSink distribution;

    AppSinkFixture()
    {
        gst_init(nullptr, nullptr);
        // A live source produces in real time, so 50/1 means one frame every 20 ms. With
        // max-buffers=1 and no dropping, a sample nobody pulls holds up the source.
        pipeline = gst_parse_launch("videotestsrc is-live=true ! "
                                    "video/x-raw,format=BGRx,width=16,height=16,framerate=50/1 ! "
                                    "appsink name=sink sync=false max-buffers=1",
                                    nullptr);
        // Returns a new reference, which the destructor gives back.
        sink = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(pipeline), "sink"));
        distribution.setAppSinkElement(sink);
    }
    void start() { gst_element_set_state(pipeline, GST_STATE_PLAYING); }
    ~AppSinkFixture()
    {
        // Stops the streaming before the references go; the distribution member is destroyed after
        // this body, when no more samples come.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(sink);
        gst_object_unref(pipeline);
    }
};

// Records whether a call is under way when it is removed.
class WatchedProcessor : public Velk::Multimedia::ISampleProcessor
{
public:
    void processSample(GstSample *sample) override
    {
        inside = true;
        ++calls;
        // Lasts more than seven frame periods, so the polling test can catch the call while it
        // runs.
        QThread::msleep(150);
        inside = false;
        gst_sample_unref(sample);
    }
    std::atomic_bool inside{false};
    std::atomic_int calls{0};
};

// Takes itself off the list from inside its own call.
class OneShotProcessor : public Velk::Multimedia::ISampleProcessor
{
public:
    explicit OneShotProcessor(SampleDistributionSink &sink) : m_sink(sink) { }
    void processSample(GstSample *sample) override
    {
        ++calls;
        // A removal from another thread waits for the running call; here that call is the caller
        // itself, so waiting would never end.
        m_sink.removeSampleProcessor(this);
        gst_sample_unref(sample);
    }
    std::atomic_int calls{0};

private:
    SampleDistributionSink &m_sink;
};

} // namespace

class TestSampleDistribution : public QObject
{
    Q_OBJECT

private slots:
    void withoutProcessorsTheSinkKeepsFlowing();
    void everyProcessorSeesTheSameFrames();
    void slowProcessorThinsFramesForAll();
    void removalWaitsForTheRunningCall();
    void processorMayRemoveItself();
};

void TestSampleDistribution::withoutProcessorsTheSinkKeepsFlowing()
{
    AppSinkFixture fixture;
    fixture.start();
    // The sink pulls every sample, so its one-buffer queue never blocks the source.
    GstPad *pad = gst_element_get_static_pad(GST_ELEMENT(fixture.sink), "sink");
    std::atomic_int buffers{0};
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the
    // counter as user data.
    gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad *, GstPadProbeInfo *, gpointer count) {
                ++*static_cast<std::atomic_int *>(count);
                return GST_PAD_PROBE_OK;
            },
            &buffers, nullptr);
    gst_object_unref(pad);
    // With a one-buffer queue, more than 20 buffers arrive only if the samples are being pulled.
    QTRY_VERIFY_WITH_TIMEOUT(buffers > 20, 5000);
}

void TestSampleDistribution::everyProcessorSeesTheSameFrames()
{
    FrameCollector twice;
    FrameCollector once;
    AppSinkFixture fixture;
    fixture.distribution.addSampleProcessor(&twice);
    // A second registration must not bring a second call per frame: after 10 frames the count is
    // 10, not 20.
    fixture.distribution.addSampleProcessor(&twice);
    fixture.distribution.addSampleProcessor(&once);
    fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(once.count() >= 10, 5000);
    fixture.distribution.removeSampleProcessor(&twice);
    // After the removal nothing more reaches it; the other one goes on.
    const int seen = twice.count();
    // One more frame may reach the other processor between the removal and this comparison, hence
    // the allowed difference of one.
    QVERIFY(seen == once.count() || seen == once.count() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(once.count() >= seen + 10, 5000);
    QCOMPARE(twice.count(), seen);
    // Removing what is not there changes nothing.
    fixture.distribution.removeSampleProcessor(&twice);
    fixture.distribution.removeSampleProcessor(&once);
}

void TestSampleDistribution::slowProcessorThinsFramesForAll()
{
    FrameCollector slow;
    FrameCollector fast;
    // Five frame periods, so frames arrive while the slow call is still running.
    slow.setDelay(100);
    AppSinkFixture fixture;
    GstPad *pad = gst_element_get_static_pad(GST_ELEMENT(fixture.sink), "sink");
    std::atomic_int arrived{0};
    gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad *, GstPadProbeInfo *, gpointer count) {
                ++*static_cast<std::atomic_int *>(count);
                return GST_PAD_PROBE_OK;
            },
            &arrived, nullptr);
    gst_object_unref(pad);
    fixture.distribution.addSampleProcessor(&fast);
    fixture.distribution.addSampleProcessor(&slow);
    fixture.start();
    // Distribution goes on after each slow call.
    QTRY_VERIFY_WITH_TIMEOUT(slow.count() >= 5, 10000);
    // No frames any more; the distribution under way ends with both processors.
    gst_element_set_state(fixture.pipeline, GST_STATE_NULL);
    QTRY_COMPARE(fast.count(), slow.count());
    // A frame every 20 ms, a distribution every 100 ms: those meanwhile were skipped for all.
    QVERIFY2(arrived >= 2 * slow.count(),
             qPrintable(QStringLiteral("%1 of %2").arg(slow.count()).arg(arrived.load())));
    fixture.distribution.removeSampleProcessor(&slow);
    fixture.distribution.removeSampleProcessor(&fast);
}

void TestSampleDistribution::removalWaitsForTheRunningCall()
{
    WatchedProcessor watched;
    AppSinkFixture fixture;
    fixture.distribution.addSampleProcessor(&watched);
    fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.inside, 5000);
    fixture.distribution.removeSampleProcessor(&watched);
    // Holds because the removal started in mid-call and returned after that call had ended.
    QVERIFY(!watched.inside);
    const int calls = watched.calls;
    // Long enough for 15 more frames, or two more calls of 150 ms.
    QTest::qWait(300);
    QCOMPARE(watched.calls.load(), calls);
}

void TestSampleDistribution::processorMayRemoveItself()
{
    AppSinkFixture fixture;
    // Needs the fixture's distribution and is therefore declared after it and destroyed before it,
    // with the pipeline still running. It has left the list by then.
    OneShotProcessor oneShot(fixture.distribution);
    FrameCollector other;
    fixture.distribution.addSampleProcessor(&oneShot);
    fixture.distribution.addSampleProcessor(&other);
    fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(other.count() >= 5, 5000);
    QCOMPARE(oneShot.calls.load(), 1);
    // Destroyed before the fixture too, so it must come off the list while it still exists.
    fixture.distribution.removeSampleProcessor(&other);
}

QTEST_GUILESS_MAIN(TestSampleDistribution)
#include "tst_distribution.moc"
