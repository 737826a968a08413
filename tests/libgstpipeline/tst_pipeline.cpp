/*
 * Drives pipelines built from launch lines and checks which signals the base class emits for the
 * messages on their bus. Some tests play real streams, others post hand-made messages and follow
 * them with an end-of-stream, whose signal shows that the earlier ones have been handled. Delivery
 * goes through the event loop, so the tests wait on a signal spy or process events before they
 * count. The remaining tests cover refused state changes, releasing elements and the order of the
 * virtual functions.
 */
#include "testpipeline.h"

#include "libgstpipeline/cgstmultimedialibrary.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVector>

#include <cstring>
#include <thread>

using Tavrin::GStreamer::CAbstractPipeline;
using Tavrin::GStreamer::CGstMultimediaLibrary;

namespace {

// Under the Itanium C++ ABI (GCC and Clang on Linux) a pointer to a virtual member function
// holds 1 plus the byte offset of its slot in the virtual table.
template<typename F>
std::ptrdiff_t slotOffset(F function)
{
    // Such a pointer has two words, the function word and an adjustment of this; any other size
    // means the first word cannot be read this way.
    static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t), "not an Itanium member pointer");
    std::ptrdiff_t words[2];
    // The language has no cast from a member pointer to an integer, so its bytes are copied.
    std::memcpy(words, &function, sizeof words);
    return words[0];
}

// Deriving from the pipeline class allows pointers to its protected members as well as its public
// ones. No object is created.
struct SlotProbe : CAbstractPipeline
{
    static QVector<std::ptrdiff_t> offsets()
    {
        // The order of this list is the order that virtualOperationOrder demands of the table.
        return {slotOffset(&SlotProbe::asyncNotifyErrorOccurred),
                slotOffset(&SlotProbe::asyncNotifyStateChanged),
                slotOffset(&SlotProbe::asyncNotifyStreamStart),
                slotOffset(&SlotProbe::asyncNotifyEndOfStream),
                slotOffset(&SlotProbe::asyncNotifyStreamProgress),
                slotOffset(&SlotProbe::asyncNotifyStreamStatus),
                slotOffset(&SlotProbe::asyncNotifyAsyncDone),
                slotOffset(&SlotProbe::asyncNotifyLatency),
                slotOffset(&SlotProbe::prepareStateChange),
                slotOffset(&SlotProbe::finishStateChange),
                slotOffset(&SlotProbe::setState)};
    }
};

} // namespace

class TestPipelineBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initializeLoadsSinkPlugins();
    void playingToEndReportsTheStream();
    void missingFileReportsResourceError();
    void errorOfNamedElement();
    void progressMessages_data();
    void progressMessages();
    void progressReportElement();
    void sameStateTwiceGivesOneSignal();
    void notificationsAreQueuedOnObjectThread();
    void refusedPreparationLeavesElement();
    void freeAndNilOnNull();
    void virtualOperationOrder();
};

void TestPipelineBase::initTestCase()
{
    // Qt Test runs this before the other tests, which need GStreamer initialized to parse their
    // launch lines.
    CGstMultimediaLibrary::initialize();
}

void TestPipelineBase::initializeLoadsSinkPlugins()
{
    QVERIFY(gst_is_initialized());
    // The library must stay usable after being finalized and initialized again, as the later tests
    // run in the same process.
    CGstMultimediaLibrary::finalize();
    CGstMultimediaLibrary::initialize();
    QVERIFY(gst_is_initialized());
    // "qt" is not installed here; "qmlgl" is, and must be loaded already.
    GstPlugin *qmlgl = gst_registry_find_plugin(gst_registry_get(), "qmlgl");
    if (!qmlgl)
        QSKIP("the qmlgl plug-in is not installed");
    QVERIFY(gst_plugin_is_loaded(qmlgl));
    // The registry lookup returned a reference of its own, which is given back here.
    gst_object_unref(qmlgl);
}

void TestPipelineBase::playingToEndReportsTheStream()
{
    TestPipeline pipeline("videotestsrc num-buffers=5 ! fakesink");
    // The spies are attached before the state change, so that they record its signals from the
    // start.
    QSignalSpy state(&pipeline, &CAbstractPipeline::stateChanged);
    QSignalSpy started(&pipeline, &CAbstractPipeline::streamStarted);
    QSignalSpy ended(&pipeline, &CAbstractPipeline::streamEnded);
    QSignalSpy status(&pipeline, &CAbstractPipeline::streamStatus);
    QSignalSpy asyncDone(&pipeline, &CAbstractPipeline::streamAsyncDone);
    QSignalSpy errors(&pipeline, &CAbstractPipeline::pipelineErrorOccurred);

    QVERIFY(pipeline.setState(GST_STATE_PLAYING));
    // 4 is GST_STATE_PLAYING; the preparation step must come before the finishing step.
    QCOMPARE(pipeline.calls, QStringList({"prepare 4", "finish 4"}));
    QVERIFY(ended.wait(20000));
    QCOMPARE(errors.count(), 0);
    QVERIFY(started.count() >= 1);
    QVERIFY(asyncDone.count() >= 1);
    QVERIFY(status.count() >= 1); // the source's streaming thread
    QVERIFY(!state.isEmpty());
    bool reachedPlaying = false;
    // Intermediate states are reported too, so the loop searches all signals instead of expecting
    // PLAYING at a fixed position.
    for (const QList<QVariant> &arguments : state)
        reachedPlaying = reachedPlaying || arguments.at(0).toInt() == GST_STATE_PLAYING;
    QVERIFY(reachedPlaying);
    // The end of the stream does not change the state: the pipeline stays in PLAYING until it is
    // told otherwise.
    QCOMPARE(pipeline.state(), int(GST_STATE_PLAYING));
    GstState current = GST_STATE_VOID_PENDING;
    QVERIFY(pipeline.queryState(current));
    QCOMPARE(current, GST_STATE_PLAYING);
}

void TestPipelineBase::missingFileReportsResourceError()
{
    TestPipeline pipeline("filesrc name=src location=/nonexistent/corvane.mp4 ! fakesink");
    QSignalSpy errors(&pipeline, &CAbstractPipeline::pipelineErrorOccurred);
    QVERIFY(!pipeline.setState(GST_STATE_PAUSED)); // the source cannot open
    // The state change has already failed, but its error still arrives as a message through the
    // event loop.
    QVERIFY(errors.wait(20000));
    QCOMPARE(errors.at(0).at(0).toUInt(), uint(GST_RESOURCE_ERROR));
    QCOMPARE(errors.at(0).at(1).toInt(), int(GST_RESOURCE_ERROR_NOT_FOUND));
    // Only the element's name in front is compared, because GStreamer's own text can be
    // translated.
    QVERIFY2(errors.at(0).at(2).toString().startsWith("[src]:"),
             qPrintable(errors.at(0).at(2).toString()));
}

void TestPipelineBase::errorOfNamedElement()
{
    TestPipeline pipeline("fakesrc ! identity name=decoder ! fakesink");
    QSignalSpy errors(&pipeline, &CAbstractPipeline::pipelineErrorOccurred);
    GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "x");
    // Posting hands the message over to the bus. The message holds its own copy of the error, so
    // the local one is freed afterwards.
    gst_element_post_message(
            pipeline.child("decoder"),
            gst_message_new_error(GST_OBJECT(pipeline.child("decoder")), error, "debug text"));
    g_error_free(error);
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toUInt(), uint(GST_STREAM_ERROR));
    QCOMPARE(errors.at(0).at(1).toInt(), int(GST_STREAM_ERROR_DECODE));
    // The text is the element's name in brackets and the error's message; the debug text is not
    // part of it.
    QCOMPARE(errors.at(0).at(2).toString(), QString("[decoder]:x"));
}

void TestPipelineBase::progressMessages_data()
{
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("progress 40") << "progress, percent=(int)40" << QList<int>{40};
    QTest::newRow("without percent") << "progress, done=(boolean)true" << QList<int>{};
    QTest::newRow("other name") << "level, percent=(int)40" << QList<int>{};
    // The value is 40 here too, but a percentage that is not stored as an int gives no signal.
    QTest::newRow("percent as double") << "progress, percent=(double)40" << QList<int>{};
}

void TestPipelineBase::progressMessages()
{
    QFETCH(QString, structure);
    QFETCH(QList<int>, expected);
    TestPipeline pipeline("fakesrc name=src ! fakesink");
    QSignalSpy progress(&pipeline, &CAbstractPipeline::streamProgress);
    QSignalSpy ended(&pipeline, &CAbstractPipeline::streamEnded);
    GstElement *source = pipeline.child("src");
    // The message takes ownership of the structure, so nothing is freed here.
    pipeline.post(gst_message_new_element(
            GST_OBJECT(source),
            gst_structure_from_string(structure.toUtf8().constData(), nullptr)));
    // An end-of-stream afterwards marks that everything before it has been delivered.
    pipeline.post(gst_message_new_eos(GST_OBJECT(source)));
    QVERIFY(ended.wait(10000));
    QList<int> seen;
    for (const QList<QVariant> &arguments : progress)
        seen << arguments.at(0).toInt();
    QCOMPARE(seen, expected);
}

void TestPipelineBase::progressReportElement()
{
    // The silent option stops only the printing to standard output; the element still posts its
    // progress messages.
    TestPipeline pipeline("videotestsrc num-buffers=30 ! progressreport silent=true ! fakesink");
    QSignalSpy progress(&pipeline, &CAbstractPipeline::streamProgress);
    QSignalSpy ended(&pipeline, &CAbstractPipeline::streamEnded);
    QVERIFY(pipeline.setState(GST_STATE_PLAYING));
    QVERIFY(ended.wait(20000));
    // Without at least one report the range check below would pass without testing anything.
    QVERIFY(!progress.isEmpty());
    for (const QList<QVariant> &arguments : progress) {
        const int percent = arguments.at(0).toInt();
        QVERIFY2(percent >= 0 && percent <= 100, qPrintable(QString::number(percent)));
    }
}

void TestPipelineBase::sameStateTwiceGivesOneSignal()
{
    TestPipeline pipeline("fakesrc name=src ! fakesink");
    QSignalSpy state(&pipeline, &CAbstractPipeline::stateChanged);
    QSignalSpy ended(&pipeline, &CAbstractPipeline::streamEnded);
    GstElement *source = pipeline.child("src");
    // Both messages announce the same change from READY to PAUSED. The second brings no new state
    // and must not give a second signal.
    for (int i = 0; i < 2; ++i)
        pipeline.post(gst_message_new_state_changed(GST_OBJECT(source), GST_STATE_READY,
                                                    GST_STATE_PAUSED, GST_STATE_VOID_PENDING));
    pipeline.post(gst_message_new_eos(GST_OBJECT(source)));
    QVERIFY(ended.wait(10000));
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toInt(), int(GST_STATE_PAUSED));
}

void TestPipelineBase::notificationsAreQueuedOnObjectThread()
{
    TestPipeline pipeline("fakesrc name=src ! fakesink");
    GstElement *source = pipeline.child("src");
    QThread *receiving = nullptr;
    int ends = 0;
    connect(&pipeline, &CAbstractPipeline::streamEnded, this, [&] {
        receiving = QThread::currentThread();
        ++ends;
    });
    // Posted on this thread: nothing arrives before the event loop runs.
    pipeline.post(gst_message_new_eos(GST_OBJECT(source)));
    // Posting has returned, yet the slot has not run: delivery is queued, not a direct call.
    QCOMPARE(ends, 0);
    QCoreApplication::processEvents();
    QCOMPARE(ends, 1);
    // Posted on another thread: it arrives here.
    std::thread poster(
            [&pipeline, source] { pipeline.post(gst_message_new_eos(GST_OBJECT(source))); });
    poster.join();
    // Runs the event loop until the second signal is in, since joining the thread only proves that
    // the message was posted.
    QTRY_COMPARE_WITH_TIMEOUT(ends, 2, 10000);
    QCOMPARE(receiving, QThread::currentThread());
}

void TestPipelineBase::refusedPreparationLeavesElement()
{
    TestPipeline pipeline("videotestsrc ! fakesink");
    pipeline.allowChange = false;
    QVERIFY(!pipeline.setState(GST_STATE_PLAYING));
    // The refusal ends the change at once: no finishing step follows, and the element stays in the
    // NULL state it was created in.
    QCOMPARE(pipeline.calls, QStringList{"prepare 4"});
    GstState current = GST_STATE_VOID_PENDING;
    QVERIFY(pipeline.queryState(current));
    QCOMPARE(current, GST_STATE_NULL);
    QCOMPARE(pipeline.state(), int(GST_STATE_NULL));
}

void TestPipelineBase::freeAndNilOnNull()
{
    GstElement *element = nullptr;
    TestPipeline::freeAndNil(element);
    QCOMPARE(element, nullptr);
    element = gst_element_factory_make("fakesink", nullptr);
    // A new element has a floating reference; sinking it makes it an ordinary one owned by this
    // test.
    gst_object_ref_sink(element);
    // The second reference raises the count to 2, so the element survives the release below and
    // its count can be read: 2 - 1 = 1.
    GstElement *kept = GST_ELEMENT(gst_object_ref(element));
    TestPipeline::freeAndNil(element);
    QCOMPARE(element, nullptr);
    QCOMPARE(GST_OBJECT_REFCOUNT_VALUE(kept), 1);
    gst_object_unref(kept);
}

// No window is needed, but the application object is, for the event loop that delivers the queued
// signals.
QTEST_GUILESS_MAIN(TestPipelineBase)
void TestPipelineBase::virtualOperationOrder()
{
    // The notifications come first, then the state change steps, each one slot after the other.
    const QVector<std::ptrdiff_t> offsets = SlotProbe::offsets();
    for (int i = 0; i < offsets.size(); ++i) {
        // A virtual function gives an odd word, 1 plus a multiple of the pointer size, while a
        // non-virtual one gives its even address.
        QVERIFY2(offsets[i] & 1, qPrintable(QStringLiteral("operation %1 is not virtual").arg(i)));
        // Only the distance between neighbours counts, not where the group starts. With 8-byte
        // pointers, words 17 and 25 differ by 8 and are adjacent slots.
        if (i > 0)
            QCOMPARE(offsets[i] - offsets[i - 1], std::ptrdiff_t(sizeof(void *)));
    }
}

#include "tst_pipeline.moc"
