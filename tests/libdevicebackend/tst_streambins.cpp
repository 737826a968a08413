/*
 * Runs two GStreamer bins inside small live pipelines: one wraps a sink that may be absent,
 * swapped or failing without upsetting the pipeline, the other wraps udpsrc and moves an
 * input-selector to its second input when no datagram arrives in time. The sink tests share a
 * fixture that feeds frames by hand through an appsrc, so a test decides when the bin gets its
 * next buffer. The source tests launch a pipeline from text and follow the name of the selector's
 * active pad. The effects come from streaming threads, so most results are polled against a
 * deadline instead of being read once.
 */
#include "camerasender.h"

#include "libdevicebackend/multimedia/udpsrcbin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUdpSocket>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <unistd.h>

#include <atomic>

namespace {

// The pipeline must hold an element named selector. Both the selector and the pad come back as new
// references, which are given back here; without an active pad the result is an empty string.
QString activePad(GstElement *pipeline)
{
    GstElement *selector = gst_bin_get_by_name(GST_BIN(pipeline), "selector");
    GstPad *pad = nullptr;
    g_object_get(selector, "active-pad", &pad, nullptr);
    // The name is copied before the pad is released, because GST_PAD_NAME points into storage the
    // pad owns.
    const QString name = pad ? QString::fromLatin1(GST_PAD_NAME(pad)) : QString();
    if (pad)
        gst_object_unref(pad);
    gst_object_unref(selector);
    return name;
}

// Whether some thread of this process runs with nice -20.
bool threadWithNiceMinus20()
{
    const QStringList tasks =
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The command name may itself hold spaces and parentheses, so the split has to start after
        // the last closing one.
        const QByteArray line = stat.readAll();
        // Fields after the command's closing parenthesis; nice is the 19th field overall.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // The first field after the command is the third overall, at index 0, so the 19th is at 19
        // - 3 = 16. The size check covers a thread that ended during the read and left a short or
        // empty line.
        if (fields.size() > 16 && fields.at(16).toInt() == -20)
            return true;
    }
    return false;
}

// Owns one playing pipeline of an appsrc and the sink bin, plus a reference to each of the two.
// The pipeline starts without an inner sink; a test hands one over through the bin's pending sink.
struct SinkBinFixture
{
    GstElement *pipeline = nullptr;
    GstElement *source = nullptr;
    ErrorIgnoreSinkBin *bin = nullptr;

    SinkBinFixture()
    {
        // The parser finds the bin by its factory name, so registration comes first. It runs again
        // for each fixture and must therefore stand being repeated.
        Velk::Multimedia::registerStreamBins();
        pipeline = gst_parse_launch("appsrc name=src format=time is-live=true "
                                    "caps=video/x-raw,format=BGRx,width=8,height=8,framerate=30/1 "
                                    "! error-ignore-sink-bin name=bin",
                                    nullptr);
        source = gst_bin_get_by_name(GST_BIN(pipeline), "src");
        bin = reinterpret_cast<ErrorIgnoreSinkBin *>(gst_bin_get_by_name(GST_BIN(pipeline), "bin"));
        // The call may return before PLAYING is reached, so a test that needs the state asks for
        // it with a timeout.
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
    }
    ~SinkBinFixture()
    {
        // An element must be in NULL before its last reference goes. This also stops the streaming
        // threads while the bin and the source still exist.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(bin);
        gst_object_unref(source);
        gst_object_unref(pipeline);
    }
    void push()
    {
        // Shared by all fixtures, so the times keep rising from test to test by 33333333 ns a
        // buffer and a new pipeline usually doesn't begin at 0.
        static GstClockTime pts = 0;
        // One BGRx frame takes 8 * 8 * 4 = 256 bytes. The content is left unset, since no test
        // looks at the pixels.
        GstBuffer *buffer = gst_buffer_new_allocate(nullptr, 8 * 8 * 4, nullptr);
        GST_BUFFER_PTS(buffer) = pts;
        pts += GST_SECOND / 30;
        // The push takes over the buffer, so there is no unref. GST_FLOW_OK only says that the
        // source queued it, not that the bin has seen it. A failed comparison leaves this helper
        // but not the calling test.
        QCOMPARE(gst_app_src_push_buffer(GST_APP_SRC(source), buffer), GST_FLOW_OK);
    }
    // Returns a floating reference for the bin to take over. A test that looks at the sink later
    // adds a reference of its own first, or the pointer may die with the bin's.
    static GstElement *newInner(const char *name)
    {
        GstElement *sink = gst_element_factory_make("appsink", name);
        // Without sync a sample is available as soon as it arrives, whatever its timestamp.
        g_object_set(sink, "sync", FALSE, "max-buffers", 100, nullptr);
        return sink;
    }
    // Waits until the inner sink's parent is as wanted.
    static bool waitInside(GstElement *sink, bool inside)
    {
        // 200 rounds of 10 ms give about 2 s. The first check comes before any wait, so a
        // condition that already holds returns at once.
        for (int i = 0; i < 200; ++i) {
            GstObject *parent = gst_object_get_parent(GST_OBJECT(sink));
            if (parent)
                gst_object_unref(parent);
            if ((parent != nullptr) == inside)
                return true;
            QTest::qWait(10);
        }
        return false;
    }
    // Returns null when no error came in time, otherwise a message the caller owns. Other messages
    // met on the way are discarded; 0 ms looks at what is already queued and doesn't wait.
    GstMessage *errorOnBus(int milliseconds)
    {
        GstBus *bus = gst_element_get_bus(pipeline);
        GstMessage *message =
                gst_bus_timed_pop_filtered(bus, milliseconds * GST_MSECOND, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        return message;
    }
};

} // namespace

class TestStreamBins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sinkBinWithoutSinkDropsBuffers();
    void pendingSinkTakesTheNextBuffer();
    void secondPendingSinkReplacesTheFirst();
    void innerErrorNeverReachesTheBus();
    void refusingSinkIsDroppedQuietly();
    void receiveTimeoutSwitchesToFallbackAndBack();
    void binTornDownDuringTheFallbackIsFreed();
    void metadata();
};

void TestStreamBins::initTestCase()
{
    // Has to come before any element, bus or factory is touched, which is why it sits in the slot
    // that Qt Test runs first.
    gst_init(nullptr, nullptr);
}

void TestStreamBins::sinkBinWithoutSinkDropsBuffers()
{
    SinkBinFixture fixture;
    for (int i = 0; i < 5; ++i)
        fixture.push();
    // Gives the streaming thread time to carry the queued buffers to the bin, so that an error
    // would be on the bus by now.
    QTest::qWait(100);
    QVERIFY(!fixture.errorOnBus(0));
    GstState state = GST_STATE_NULL;
    gst_element_get_state(fixture.pipeline, &state, nullptr, GST_SECOND);
    QCOMPARE(state, GST_STATE_PLAYING);
}

void TestStreamBins::pendingSinkTakesTheNextBuffer()
{
    SinkBinFixture fixture;
    GstElement *inner = GST_ELEMENT(gst_object_ref(SinkBinFixture::newInner("inner")));
    error_ignore_sink_bin_set_pending_sink(fixture.bin, inner);
    // The sink has no parent yet: handing it over only stores it, and the next buffer brings it
    // in.
    QVERIFY(SinkBinFixture::waitInside(inner, false));
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(inner, true));
    GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(inner), 2 * GST_SECOND);
    QVERIFY(sample);
    gst_sample_unref(sample);
    fixture.push();
    sample = gst_app_sink_try_pull_sample(GST_APP_SINK(inner), 2 * GST_SECOND);
    QVERIFY(sample);
    gst_sample_unref(sample);
    gst_object_unref(inner);
}

void TestStreamBins::secondPendingSinkReplacesTheFirst()
{
    SinkBinFixture fixture;
    // No extra reference is taken here, so the bin is the only owner and replacing the sink must
    // free it.
    GstElement *first = SinkBinFixture::newInner("first");
    bool firstFreed = false;
    g_object_weak_ref(
            G_OBJECT(first), [](gpointer freed, GObject *) { *static_cast<bool *>(freed) = true; },
            &firstFreed);
    GstElement *second = GST_ELEMENT(gst_object_ref(SinkBinFixture::newInner("second")));
    error_ignore_sink_bin_set_pending_sink(fixture.bin, first);
    error_ignore_sink_bin_set_pending_sink(fixture.bin, second);
    // Checked without waiting: the replaced sink has to be freed within the second call itself.
    QVERIFY(firstFreed);
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(second, true));
    GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(second), 2 * GST_SECOND);
    QVERIFY(sample);
    gst_sample_unref(sample);
    gst_object_unref(second);
}

void TestStreamBins::innerErrorNeverReachesTheBus()
{
    SinkBinFixture fixture;
    GstElement *inner = GST_ELEMENT(gst_object_ref(SinkBinFixture::newInner("inner")));
    error_ignore_sink_bin_set_pending_sink(fixture.bin, inner);
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(inner, true));
    GError *error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_FAILED, "gone");
    // The message holds a copy of the error, so the original is freed here, while posting takes
    // over the message.
    gst_element_post_message(inner, gst_message_new_error(GST_OBJECT(inner), error, nullptr));
    g_error_free(error);
    QVERIFY(!fixture.errorOnBus(200));
    // The next buffer takes the failed sink out; later ones are dropped quietly.
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(inner, false));
    // Starts at PLAYING so that NULL can only come from the query. The sink must have been shut
    // down by the time it has no parent.
    GstState state = GST_STATE_PLAYING;
    gst_element_get_state(inner, &state, nullptr, 0);
    QCOMPARE(state, GST_STATE_NULL);
    fixture.push();
    fixture.push();
    QVERIFY(!fixture.errorOnBus(100));
    gst_object_unref(inner);
}

void TestStreamBins::refusingSinkIsDroppedQuietly()
{
    SinkBinFixture fixture;
    // Takes two buffers, then answers every further one with end of stream.
    GstElement *inner = gst_element_factory_make("fakesink", "inner");
    g_object_set(inner, "sync", FALSE, "num-buffers", 2, nullptr);
    gst_object_ref(inner);
    // Atomic because the last reference may be dropped on a streaming thread.
    std::atomic_bool freed{false};
    g_object_weak_ref(
            G_OBJECT(inner),
            [](gpointer gone, GObject *) { *static_cast<std::atomic_bool *>(gone) = true; },
            &freed);
    error_ignore_sink_bin_set_pending_sink(fixture.bin, inner);
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(inner, true));
    // The refusal goes no further upstream, and the sink leaves the bin.
    fixture.push();
    // The sink took its first buffer above and takes the second just before; this third one is
    // answered with end of stream.
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(inner, false));
    fixture.push();
    fixture.push();
    QVERIFY(!fixture.errorOnBus(100));
    GstState state = GST_STATE_NULL;
    gst_element_get_state(fixture.pipeline, &state, nullptr, GST_SECOND);
    QCOMPARE(state, GST_STATE_PLAYING);
    gst_object_unref(inner);
    QTRY_VERIFY(freed);
    // The branch still flows: the next sink gets the next buffer.
    GstElement *next = GST_ELEMENT(gst_object_ref(SinkBinFixture::newInner("next")));
    error_ignore_sink_bin_set_pending_sink(fixture.bin, next);
    fixture.push();
    QVERIFY(SinkBinFixture::waitInside(next, true));
    // An appsink not started yet answers at once, without a sample: ask again.
    const auto received = [&fixture, next]() {
        // Each attempt pushes a fresh buffer and waits up to 100 ms for a sample, so one early
        // empty answer doesn't fail the test.
        fixture.push();
        GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(next), 100 * GST_MSECOND);
        if (sample)
            gst_sample_unref(sample);
        return sample != nullptr;
    };
    QTRY_VERIFY(received());
    gst_object_unref(next);
}

void TestStreamBins::receiveTimeoutSwitchesToFallbackAndBack()
{
    Velk::Multimedia::registerStreamBins();
    const int port = CameraSender::freePort();
    // The timeout is in nanoseconds, here 0.3 s. The camera branch is sink_0 and the test picture,
    // which always has frames, is sink_1.
    const QString description =
            QStringLiteral("udpsrc-bin. ( udpsrc port=%1 timeout=300000000 ) ! selector.sink_0 "
                           "videotestsrc is-live=true ! video/x-raw,width=8,height=8 ! "
                           "selector.sink_1 input-selector name=selector ! fakesink sync=false")
                    .arg(port);
    GstElement *pipeline = gst_parse_launch(description.toLatin1().constData(), nullptr);
    QVERIFY(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    QTRY_COMPARE_WITH_TIMEOUT(activePad(pipeline), QStringLiteral("sink_1"), 3000);
    // Further time-outs leave it there.
    QTest::qWait(700);
    // The 700 ms cover at least two more time-outs of 300 ms, so a bin that toggled at each one
    // would show here.
    QCOMPARE(activePad(pipeline), QStringLiteral("sink_1"));
    QUdpSocket socket;
    socket.writeDatagram(QByteArray(16, 'x'), QHostAddress(QHostAddress::LocalHost), quint16(port));
    QTRY_COMPARE_WITH_TIMEOUT(activePad(pipeline), QStringLiteral("sink_0"), 3000);
    // The probe went with the switch back: a later manual switch stays.
    GstElement *selector = gst_bin_get_by_name(GST_BIN(pipeline), "selector");
    GstPad *fallback = gst_element_get_static_pad(selector, "sink_1");
    g_object_set(selector, "active-pad", fallback, nullptr);
    socket.writeDatagram(QByteArray(16, 'y'), QHostAddress(QHostAddress::LocalHost), quint16(port));
    // Shorter than the 300 ms time-out, so sink_1 is still the manual choice and not a new
    // fallback.
    QTest::qWait(100);
    QCOMPARE(activePad(pipeline), QStringLiteral("sink_1"));
    gst_object_unref(fallback);
    gst_object_unref(selector);
    // The receiving thread runs at the highest priority the normal policy allows.
    if (geteuid() == 0)
        QVERIFY(threadWithNiceMinus20());
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

void TestStreamBins::binTornDownDuringTheFallbackIsFreed()
{
    Velk::Multimedia::registerStreamBins();
    const int port = CameraSender::freePort();
    const QString description =
            QStringLiteral("udpsrc-bin.( name=bin udpsrc port=%1 timeout=100000000 ) ! "
                           "selector.sink_0 videotestsrc is-live=true ! "
                           "video/x-raw,width=8,height=8 ! selector.sink_1 "
                           "input-selector name=selector ! fakesink sync=false")
                    .arg(port);
    GstElement *pipeline = gst_parse_launch(description.toLatin1().constData(), nullptr);
    QVERIFY(pipeline);
    GstElement *bin = gst_bin_get_by_name(GST_BIN(pipeline), "bin");
    QVERIFY(bin);
    // Tells whether the bin still exists without keeping it alive, even while another thread drops
    // the last reference.
    GWeakRef binAlive;
    g_weak_ref_init(&binAlive, bin);
    // From here the pipeline's reference is the one that should keep the bin; holding on to this
    // one would make the test fail.
    gst_object_unref(bin);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // The time-out armed the probe that waits for the first datagram; none comes.
    QTRY_COMPARE_WITH_TIMEOUT(activePad(pipeline), QStringLiteral("sink_1"), 3000);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    // A streaming thread may still hold the pipeline for a moment.
    const auto binLeft = [&binAlive]() {
        // A successful get returns a strong reference, which must go back at once or the poll
        // itself would keep the bin alive.
        GObject *left = G_OBJECT(g_weak_ref_get(&binAlive));
        if (left)
            g_object_unref(left);
        return left != nullptr;
    };
    QTRY_VERIFY(!binLeft());
    g_weak_ref_clear(&binAlive);
}

void TestStreamBins::metadata()
{
    Velk::Multimedia::registerStreamBins();
    for (const auto &[factory, longName] :
         {std::pair{"udpsrc-bin", "udpsrc wrapperbin"},
          std::pair{"error-ignore-sink-bin", "Error ignore sink bin"}}) {
        GstElementFactory *found = gst_element_factory_find(factory);
        QVERIFY(found);
        QCOMPARE(QString::fromUtf8(
                         gst_element_factory_get_metadata(found, GST_ELEMENT_METADATA_LONGNAME)),
                 QString::fromLatin1(longName));
        gst_object_unref(found);
    }
    // The registered type names are compared as exact strings, so renaming a type shows up here.
    QCOMPARE(QString::fromLatin1(g_type_name(udpsrc_bin_get_type())), QStringLiteral("UdpSrcBin"));
    QCOMPARE(QString::fromLatin1(g_type_name(error_ignore_sink_bin_get_type())),
             QStringLiteral("ErrorIgnoreSinkBin"));
}

// qWait and the polling macros need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestStreamBins)
#include "tst_streambins.moc"
