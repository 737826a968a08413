/*
 * Runs a VideoInputPipeline inside the test process and feeds it from separate senders that stream
 * to a local UDP port. init() obtains that port and creates the overlay backend, and
 * makePipeline() hands the backend's painter to a new pipeline, so both belong to the test that is
 * running. Finished pictures come back through a FrameCollector registered as a sample processor,
 * and the tests judge them by count, format, blackness or single pixels. State is read from the
 * pipeline's getters and signals and, where that is not enough, from its GStreamer elements
 * fetched by name. Much of the work happens on streaming threads or in queued calls, so results
 * are awaited with QTRY macros, which keep the event loop turning.
 */
#include "camerasender.h"
#include "framecollector.h"
#include "stallingdecoder.h"
#include "testprofile.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/cvideooverlaycapabilitiesbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>
#include <thread>

using Velk::Backend::ElementProfile;
using Velk::Multimedia::VideoInputPipeline;
using Velk::VideoOverlay::CVideoOverlayControlBackend;

// Qt Test calls init() and cleanup() around each test function, and for data-driven tests around
// each row, so every row gets its own port value and overlay backend.
class TestLivePipeline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void liveFramesReachProcessorsAtFullSize();
    void startWithoutCameraFallsBackAfterOneSecond();
    void pausedCameraShowsBlackAndReturns();
    void everyCameraRateShows_data();
    void everyCameraRateShows();
    void undecodableDatagramsGiveTheFallback_data();
    void undecodableDatagramsGiveTheFallback();
    void receivesOnlyOnTheGivenAddress();
    void overlayElementAtItsPixelPosition();
    void analogueCaptureSourceAndCrop();
    void nothingBeforeTheFirstKeyFrame();
    void stallingDecoderIsReplaced();
    void latencyAnswers();
    void disabledPipelineBuildsNothing();
    void busErrorStopsThePipeline();
    void stopFromAnotherThreadRunsOnTheOwner();
    void noOverlayThreadAfterStop();

private:
    std::unique_ptr<VideoInputPipeline> makePipeline();

    int m_port = 0;
    // Must outlive the pipeline of the running test, which is built on this object's painter. The
    // tests keep their pipeline in a local variable, so it is gone before cleanup() resets this.
    std::unique_ptr<CVideoOverlayControlBackend> m_overlay;
};

void TestLivePipeline::init()
{
    m_port = useSoftwareProfile();
    m_overlay = std::make_unique<CVideoOverlayControlBackend>();
}

void TestLivePipeline::cleanup()
{
    m_overlay.reset();
}

std::unique_ptr<VideoInputPipeline> TestLivePipeline::makePipeline()
{
    return std::make_unique<VideoInputPipeline>(*m_overlay->getVideoOverlayPainter(), 0, 0, 0, 0);
}

void TestLivePipeline::liveFramesReachProcessorsAtFullSize()
{
    CameraSender camera(m_port);
    FrameCollector frames;
    auto pipeline = makePipeline();
    // The collector is registered by plain pointer. It is declared before the pipeline, so the
    // pipeline is destroyed first even when a failing check returns early and the removal at the
    // end is skipped.
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 10000);
    QCOMPARE(frames.lastFormat(), QStringLiteral("BGRx 1920x1080"));
    const int first = frames.count();
    // Two seconds at 30 frames per second bring about 60 pictures, of which 40 must arrive. The
    // count starts after the first picture, so start-up time does not weigh on it.
    QTest::qWait(2000);
#if defined(__SANITIZE_THREAD__)
    const int least = 2; // instrumented, everything runs many times slower
#else
    const int least = 40; // 30 frames per second; a busy machine may thin them a little
#endif
    QVERIFY2(frames.count() - first >= least, qPrintable(QString::number(frames.count() - first)));
    QVERIFY(pipeline->isSignalAvailable());
    QVERIFY(!frames.lastIsBlack());
    pipeline->removeSampleProcessor(&frames);
    pipeline->stop();
    // Checked without an event loop turn in between: called on the owner's thread, stop() has torn
    // everything down by the time it returns.
    QVERIFY(!pipeline->isInitialized());
    QVERIFY(!pipeline->getAppSinkElement());
}

void TestLivePipeline::startWithoutCameraFallsBackAfterOneSecond()
{
    FrameCollector frames;
    auto pipeline = makePipeline();
    pipeline->addSampleProcessor(&frames);
    QVERIFY(!pipeline->isSignalAvailable());
    pipeline->start();
    // start() reports a signal before any picture has arrived. Without a camera the time-out then
    // withdraws it, so the value goes false, true, false in this test.
    QVERIFY(pipeline->isSignalAvailable());
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline->isSignalAvailable(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0, 5000);
    QVERIFY(frames.lastIsBlack());
    QCOMPARE(frames.lastFormat(), QStringLiteral("BGRx 1920x1080"));
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::pausedCameraShowsBlackAndReturns()
{
    CameraSender camera(m_port);
    FrameCollector frames;
    auto pipeline = makePipeline();
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    // Asking for several frames and a last one that is not black makes sure the camera's own
    // picture is running; otherwise the black picture awaited below could be left over from the
    // start.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 5 && !frames.lastIsBlack(), 10000);
    camera.pause();
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline->isSignalAvailable(), 5000);
    // element() hands out a reference that the caller releases, and g_object_get() adds one for
    // the pad, hence the two unrefs below.
    GstElement *selector = pipeline->element("selector");
    GstPad *active = nullptr;
    g_object_get(selector, "active-pad", &active, nullptr);
    // sink_1 is the selector input that carries the fallback picture; the switch to it is what
    // turns the output black.
    QCOMPARE(QString::fromLatin1(GST_PAD_NAME(active)), QStringLiteral("sink_1"));
    gst_object_unref(active);
    gst_object_unref(selector);
    // The signal state can change before the first fallback picture has travelled to the
    // collector, so blackness is awaited separately, here and again after the return.
    QTRY_VERIFY_WITH_TIMEOUT(frames.lastIsBlack(), 5000);
    camera.resume();
    QTRY_VERIFY_WITH_TIMEOUT(pipeline->isSignalAvailable(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.lastIsBlack(), 5000);
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::everyCameraRateShows_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("25 fps") << 25;
    QTest::newRow("30 fps") << 30;
    QTest::newRow("60 fps") << 60;
}

void TestLivePipeline::everyCameraRateShows()
{
    QFETCH(int, rate);
    CameraOptions options;
    options.framerate = rate;
    CameraSender camera(m_port, options);
    FrameCollector frames;
    auto pipeline = makePipeline();
    QSignalSpy errors(pipeline.get(), &VideoInputPipeline::pipelineErrorOccurred);
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 && !frames.lastIsBlack(), 10000);
    QCOMPARE(frames.lastFormat(), QStringLiteral("BGRx 1920x1080"));
    // The output keeps the camera's rate instead of converting to a fixed one: the 25 fps row must
    // give "25/1", the 60 fps row "60/1".
    QCOMPARE(frames.lastFramerate(), QStringLiteral("%1/1").arg(rate));
    const int first = frames.count();
    QTest::qWait(1500);
#if defined(__SANITIZE_THREAD__)
    const int least = 2;
#else
    const int least = rate; // two thirds of the pictures of a second and a half
#endif
    QVERIFY2(frames.count() - first >= least, qPrintable(QString::number(frames.count() - first)));
    QVERIFY(pipeline->isSignalAvailable());
    QVERIFY(pipeline->isInitialized());
    // A change of rate must not cost a pipeline error on the way, even one after which pictures
    // would still arrive.
    QCOMPARE(errors.count(), 0);
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::undecodableDatagramsGiveTheFallback_data()
{
    // A null string selects the random datagrams made in the test itself. Any other value is a
    // GStreamer launch description, to which the test appends the udpsink with the port.
    QTest::addColumn<QString>("sender");
    QTest::newRow("garbage") << QString();
    QTest::newRow("JPEG payload 26")
            << QStringLiteral("videotestsrc is-live=true ! video/x-raw,width=320,height=240,"
                              "framerate=30/1 ! jpegenc ! rtpjpegpay pt=26");
    QTest::newRow("raw video payload 97")
            << QStringLiteral("videotestsrc is-live=true ! video/x-raw,format=I420,width=64,"
                              "height=48,framerate=30/1 ! rtpvrawpay pt=97");
    // This row carries well-formed H.264, yet the fallback is expected as for the others:
    // decodable content under payload number 97 must not count as the camera.
    QTest::newRow("H.264 at payload 97")
            << QStringLiteral("videotestsrc is-live=true ! video/x-raw,format=I420,width=320,"
                              "height=240,framerate=30/1 ! x264enc tune=zerolatency "
                              "speed-preset=ultrafast ! rtph264pay pt=97 config-interval=1");
}

void TestLivePipeline::undecodableDatagramsGiveTheFallback()
{
    QFETCH(QString, sender);
    // Held by pointer so that the sender can be ended in mid-test and a new one started later on
    // the same port.
    auto camera = std::make_unique<CameraSender>(m_port);
    FrameCollector frames;
    auto pipeline = makePipeline();
    QSignalSpy signal(pipeline.get(), &VideoInputPipeline::signalAvailableChanged);
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 5 && !frames.lastIsBlack(), 10000);
    QVERIFY(pipeline->isSignalAvailable());
    // A loaded machine may have paused the first pictures past the time-out: count from here.
    signal.clear();
    camera.reset();

    // The socket keeps receiving, but nothing that decodes.
    CameraProcess other;
    QUdpSocket socket;
    QTimer garbage;
    if (sender.isEmpty()) {
        // The timer fires only while an event loop runs, which the QTRY waits below provide. At 10
        // ms it sends about a hundred datagrams a second, so the socket never falls silent for
        // long.
        QObject::connect(&garbage, &QTimer::timeout, [&socket, this]() {
            QByteArray datagram(1200, Qt::Uninitialized);
            for (char &byte : datagram)
                byte = char(QRandomGenerator::global()->bounded(256));
            socket.writeDatagram(datagram, QHostAddress::LocalHost, quint16(m_port));
        });
        garbage.start(10);
    } else {
        CameraSender::launch(
                other, sender + QStringLiteral(" ! udpsink host=127.0.0.1 port=%1").arg(m_port));
    }
    // The clock starts once the camera is gone and its replacement has been set off, so the time
    // measured is that of noticing the loss.
    QElapsedTimer lost;
    lost.start();
    // Waits far longer than the limit checked below, so a late loss fails there with the measured
    // milliseconds instead of as a bare time-out.
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline->isSignalAvailable(), 10000);
#if defined(__SANITIZE_THREAD__)
    const qint64 within = 8000; // the decoder works off what it holds many times slower
#else
    const qint64 within = 2500; // the time-out and the pictures still in the jitter buffer
#endif
    QVERIFY2(lost.elapsed() < within, qPrintable(QString::number(lost.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(frames.lastIsBlack(), 3000);
    // Exactly one change is expected. If stray datagrams were taken for a picture now and then,
    // the state would flicker and the count would run past one.
    QTRY_COMPARE(signal.count(), 1);
    QCOMPARE(signal.last().at(0).toBool(), false);
    QVERIFY(pipeline->isInitialized());
    signal.clear();

    // The camera comes back: so does its picture.
    camera = std::make_unique<CameraSender>(m_port);
    // The garbage or the foreign stream is still being sent at this point and ends only further
    // down, so the camera has to be recognised in the middle of it.
    QTRY_VERIFY_WITH_TIMEOUT(pipeline->isSignalAvailable(), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.lastIsBlack(), 3000);
    QTRY_COMPARE(signal.count(), 1);
    QCOMPARE(signal.last().at(0).toBool(), true);
    garbage.stop();
    other.kill();
    other.waitForFinished();
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::receivesOnlyOnTheGivenAddress()
{
    // The current profile is static state shared by the whole process. It is changed before
    // makePipeline(), so that the pipeline is built and started with the new address.
    ElementProfile profile = ElementProfile::current();
    profile.setCameraAddress(QStringLiteral("127.0.0.1"));
    ElementProfile::setCurrent(profile);
    CameraOptions elsewhere;
    // This is a second loopback address with the same port number. A socket bound to every address
    // would receive the stream, and the test would then see a signal that it must not see.
    elsewhere.host = QStringLiteral("127.0.0.2");
    auto camera = std::make_unique<CameraSender>(m_port, elsewhere);
    FrameCollector frames;
    auto pipeline = makePipeline();
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    GstElement *source = pipeline->element("camera-src");
    QVERIFY(source);
    gchar *address = nullptr;
    // g_object_get() returns a copy of the string, which the caller frees.
    g_object_get(source, "address", &address, nullptr);
    QCOMPARE(QString::fromUtf8(address), QStringLiteral("127.0.0.1"));
    g_free(address);
    gst_object_unref(source);
    QTRY_VERIFY_WITH_TIMEOUT(!pipeline->isSignalAvailable(), 10000);
    // Looks again after another second: the loss must last while the other stream goes on, not
    // just be caught between two pictures.
    QTest::qWait(1000);
    QVERIFY(!pipeline->isSignalAvailable());
    QVERIFY(frames.lastIsBlack());

    // The same stream to the address given is shown.
    camera = std::make_unique<CameraSender>(m_port);
    QTRY_VERIFY_WITH_TIMEOUT(pipeline->isSignalAvailable(), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.lastIsBlack(), 3000);
    pipeline->removeSampleProcessor(&frames);
}

// The capture device's source with the test picture standing in for the device, as the unit
// would link it: its picture reaches a sink with the zoomed crop on every frame.
void TestLivePipeline::analogueCaptureSourceAndCrop()
{
    auto pipeline = makePipeline();
    // The bin is built on its own, without starting the pipeline. The pipeline object serves here
    // as the factory and as the holder of the zoom values.
    GstElement *bin = pipeline->create_v4l2src();
    QVERIFY(bin);
    QCOMPARE(QString::fromLatin1(GST_OBJECT_NAME(bin)), QStringLiteral("v4l2src"));
    // With its state locked, the bin is passed over when a parent changes state. It is already
    // playing when it is added to the outer pipeline below and simply goes on.
    QVERIFY(gst_element_is_locked_state(bin));
    // Running time is clock time minus base time, so a base time of zero makes the two equal,
    // whichever pipeline the bin is put into later.
    QCOMPARE(gst_element_get_base_time(bin), GstClockTime(0));
    GstState state = GST_STATE_NULL;
    QCOMPARE(gst_element_get_state(bin, &state, nullptr, 5 * GST_SECOND), GST_STATE_CHANGE_SUCCESS);
    QCOMPARE(state, GST_STATE_PLAYING);
    // The source inside carries the same name as the bin around it; the factory check tells that
    // the inner element is the one the profile names for capture.
    GstElement *source = gst_bin_get_by_name(GST_BIN(bin), "v4l2src");
    QVERIFY(source);
    QCOMPARE(QString::fromLatin1(GST_OBJECT_NAME(gst_element_get_factory(source))),
             ElementProfile::current().element(ElementProfile::CaptureSource).factory);
    gst_object_unref(source);
    GstElement *ignore = gst_bin_get_by_name(GST_BIN(bin), "errorignore");
    QVERIFY(ignore);
    // The bin plays before anything is linked to its output, so a not-linked result must be
    // absorbed here and not travel back to end the source's streaming.
    gboolean notLinked = FALSE;
    g_object_get(ignore, "ignore-notlinked", &notLinked, nullptr);
    QVERIFY(notLinked);
    gst_object_unref(ignore);

    GstPad *out = gst_element_get_static_pad(bin, "src");
    // The probe gets the raw pipeline pointer and runs on the streaming thread for each buffer.
    // The pipeline therefore has to outlive the streaming, which the state change to NULL at the
    // end takes care of.
    gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, VideoInputPipeline::add_crop_meta,
                      pipeline.get(), nullptr);
    gst_object_unref(out);
    pipeline->setZoomPosition(QPoint(10, 20));
    pipeline->setZoomFactor(2.0);
    // The source already runs: the sink must take buffers before it is linked, as a frame
    // refused by a sink still flushing stops the source for good.
    GstElement *outer = gst_pipeline_new("capture-test");
    GstElement *sink = gst_element_factory_make("appsink", nullptr);
    // One buffer with drop keeps the newest frame and throws away the older one, so the source is
    // never held up. Without sync the sink does not wait for the clock.
    g_object_set(sink, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
    gst_bin_add_many(GST_BIN(outer), bin, sink, nullptr);
    gst_element_set_state(outer, GST_STATE_PLAYING);
    QVERIFY(gst_element_link(bin, sink));
    auto crop = [sink]() {
        GstSample *sample = nullptr;
        // The time-out travels through a variable argument list and must be 64 bits wide, which
        // the GST_SECOND product is. If no frame comes in five seconds the sample stays null and
        // the empty text fails the comparison.
        g_signal_emit_by_name(sink, "try-pull-sample", 5 * GST_SECOND, &sample);
        if (!sample)
            return QString();
        // The meta belongs to the buffer and the structure to the caps, both held by the sample,
        // so the text is put together before the sample is released.
        GstVideoCropMeta *meta = gst_buffer_get_video_crop_meta(gst_sample_get_buffer(sample));
        const GstStructure *caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        const QString text =
                meta ? QStringLiteral("%1 %2,%3 %4x%5")
                                .arg(QString::fromLatin1(gst_structure_get_string(caps, "format")))
                                .arg(meta->x)
                                .arg(meta->y)
                                .arg(meta->width)
                                .arg(meta->height)
                     : QStringLiteral("no crop");
        gst_sample_unref(sample);
        return text;
    };
    // The unzoomed crop is 700x564 at 8,5. Zoom 2 halves the size to 350x282, and the position
    // 10,20 is added to the corner: 8+10=18 and 5+20=25.
    QCOMPARE(crop(), QStringLiteral("UYVY 18,25 350x282"));
    // Zoomed off the picture: the whole of it, and the zoom is reset.
    pipeline->setZoomPosition(QPoint(700, 0));
    crop(); // the frame waiting in the sink
    QCOMPARE(crop(), QStringLiteral("UYVY 8,5 700x564"));
    QCOMPARE(pipeline->getZoomFactor(), 1.0);
    // Unlocked first, or the change to NULL would pass over the bin and leave its source running
    // while the outer pipeline is released.
    gst_element_set_locked_state(bin, FALSE);
    gst_element_set_state(outer, GST_STATE_NULL);
    gst_object_unref(outer);
}

void TestLivePipeline::overlayElementAtItsPixelPosition()
{
    Tavrin::VideoOverlay::CVideoOverlayCapabilities capabilities;
    Velk::VideoOverlay::CVideoOverlayCapabilitiesBackend capabilitiesBackend;
    capabilities.setBackend(&capabilitiesBackend);
    Tavrin::VideoOverlay::CVideoOverlayControl control;
    control.setBackend(m_overlay.get());
    Tavrin::VideoOverlay::CVideoOverlayManager manager(control, capabilities);
    Tavrin::VideoOverlay::CVideoOverlayImage *image = manager.createImage();
    image->setType(Tavrin::VideoOverlay::CVideoOverlayElement::FreePicture);
    QImage red(200, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image->setImage(red);
    image->setColumn(7);
    image->setRow(3);
    image->setBaseVisible(true);
    image->setEnabled(true);
    QVERIFY(image->visible());
    // Column and row are grid positions; x() and y() give the pixels they come to. Both must be
    // above zero, because the checks below also look one pixel to the left and one above.
    const QPoint at(int(image->x()), int(image->y()));
    QVERIFY(at.x() > 0 && at.y() > 0);

    // Without a camera the frame at the overlay is the 1920x1080 fallback, unscaled.
    FrameCollector frames;
    auto pipeline = makePipeline();
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    // The 200x40 picture covers offsets 0 to 199 across and 0 to 39 down. 1,1 and 198,38 lie one
    // pixel inside opposite corners; -1, 200 and 40 are the first offsets outside. A shift or
    // scaling by a few pixels therefore turns one of the checks.
    QTRY_VERIFY_WITH_TIMEOUT(frames.pixel(at + QPoint(1, 1)) == QColor(Qt::red), 8000);
    QCOMPARE(frames.pixel(at + QPoint(198, 38)), QColor(Qt::red));
    QCOMPARE(frames.pixel(at + QPoint(-1, 20)), QColor(Qt::black));
    QCOMPARE(frames.pixel(at + QPoint(100, -1)), QColor(Qt::black));
    QCOMPARE(frames.pixel(at + QPoint(200, 20)), QColor(Qt::black));
    QCOMPARE(frames.pixel(at + QPoint(100, 40)), QColor(Qt::black));
    pipeline->removeSampleProcessor(&frames);
    pipeline->stop();
    // Detached only after the pipeline has stopped, so the painter does not lose its source of
    // elements while frames are still being drawn.
    control.setBackend(nullptr);
}

void TestLivePipeline::nothingBeforeTheFirstKeyFrame()
{
    CameraOptions options;
    // At 30 frames per second 300 pictures are ten seconds between key frames. Joining after 1.5 s
    // and watching for another 1.5 s stays well inside the first group, and the 15 s wait further
    // down reaches the next key frame.
    options.keyIntMax = 300;
    CameraSender camera(m_port, options);
    // Join the group of pictures well after its key frame.
    QTest::qWait(1500);
    auto pipeline = makePipeline();
    pipeline->start();
    GstElement *dec = pipeline->element("dec");
    QVERIFY(dec);
    GstPad *decSink = gst_element_get_static_pad(dec, "sink");
    struct Seen
    {
        // Atomic because the probe writes on the streaming thread while the test reads on its own.
        std::atomic_int buffers{0};
        std::atomic_bool firstIsKey{false};
    } seen;
    gst_pad_add_probe(
            decSink, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad *, GstPadProbeInfo *info, gpointer data) {
                auto *seen = static_cast<Seen *>(data);
                // The increment returns the old value, so the flag is looked at for the first
                // buffer alone. A buffer without the delta-unit flag can be decoded by itself,
                // which makes it a key frame.
                if (seen->buffers++ == 0)
                    seen->firstIsKey = !GST_BUFFER_FLAG_IS_SET(GST_PAD_PROBE_INFO_BUFFER(info),
                                                               GST_BUFFER_FLAG_DELTA_UNIT);
                return GST_PAD_PROBE_OK;
            },
            &seen, nullptr);
    QTest::qWait(1500);
    QCOMPARE(seen.buffers.load(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(seen.buffers > 0, 15000);
    // Set before the count moved on from its first value.
    QTRY_VERIFY(seen.firstIsKey);
    // Streaming ends before the pad and element are released and before `seen`, which the probe
    // writes to, goes out of scope.
    pipeline->stop();
    gst_object_unref(decSink);
    gst_object_unref(dec);
}

void TestLivePipeline::stallingDecoderIsReplaced()
{
    // The factory name used in the profile below has to be registered before a pipeline tries to
    // create the element from it.
    StallingDecoder::registerOnce();
    ElementProfile profile = ElementProfile::current();
    profile.setElement(ElementProfile::Decoder, {QStringLiteral("stalling-dec"), {}});
    ElementProfile::setCurrent(profile);
    CameraSender camera(m_port);
    FrameCollector frames;
    auto pipeline = makePipeline();
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    QTRY_VERIFY_WITH_TIMEOUT(pipeline->decoderResets() == 1, 10000);
    GstElement *dec = pipeline->element("dec");
    QVERIFY(dec);
    // The replacement is found under the same name "dec" and is of the type set in the profile, so
    // the pipeline does not switch to some other decoder.
    QCOMPARE(QString::fromLatin1(G_OBJECT_TYPE_NAME(dec)), QStringLiteral("StallingDecoder"));
    gst_object_unref(dec);
    // The new decoder's pictures reach the processors again.
    const int before = frames.count();
    // Thirty more pictures are about a second of video: enough to show that the new decoder keeps
    // delivering, and the count of resets must still be one afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > before + 30 && !frames.lastIsBlack(), 10000);
    QCOMPARE(pipeline->decoderResets(), 1);
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::latencyAnswers()
{
    CameraSender camera(m_port);
    auto pipeline = makePipeline();
    pipeline->setJitterBufferLatency(100);
    FrameCollector frames;
    pipeline->addSampleProcessor(&frames);
    pipeline->start();
    GstElement *buffer = pipeline->element("buffer");
    guint latency = 0;
    g_object_get(buffer, "latency", &latency, nullptr);
    gst_object_unref(buffer);
    QCOMPARE(latency, 100u);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 0 && !frames.lastIsBlack(), 10000);

    auto query = [&](const char *element) {
        GstElement *e = pipeline->element(element);
        GstPad *pad = gst_element_get_static_pad(e, "sink");
        GstQuery *q = gst_query_new_latency();
        GstClockTime min = 0;
        GstClockTime max = 0;
        gboolean live = FALSE;
        // Querying the peer of a sink pad asks the element before it, so the answer sums up
        // everything upstream of the named element. If the query fails, the zeros stay and the
        // comparisons fail.
        if (gst_pad_peer_query(pad, q))
            gst_query_parse_latency(q, &live, &min, &max);
        gst_query_unref(q);
        gst_object_unref(pad);
        gst_object_unref(e);
        return qMakePair(live, min);
    };
    // Through the decoder: the jitter buffer's latency and 25 ms.
    const auto atDecoder = query("conv");
    QVERIFY(atDecoder.first);
    // 100 ms set on the jitter buffer plus 25 ms make 125; with the 30 ms after the tee the sink
    // below sees 155.
    QCOMPARE(atDecoder.second, 125 * GST_MSECOND);
    // The sinks see another 30 ms from the tee.
    const auto atAppSink = query("app-sink");
    QCOMPARE(atAppSink.second, 155 * GST_MSECOND);

    // Changed while playing: the next query must already answer 250+25=275 ms, without a restart.
    pipeline->setJitterBufferLatency(250);
    QCOMPARE(query("conv").second, 275 * GST_MSECOND);
    pipeline->removeSampleProcessor(&frames);
}

void TestLivePipeline::disabledPipelineBuildsNothing()
{
    // The variable is set only around the construction. The pipeline must stay disabled when
    // start() is called after it is unset, and later tests in this process are not affected.
    qputenv("QJ2_DISABLE_VIDEOPIPELINE", "1");
    auto pipeline = makePipeline();
    qunsetenv("QJ2_DISABLE_VIDEOPIPELINE");
    pipeline->start();
    QVERIFY(!pipeline->isInitialized());
    QVERIFY(!pipeline->isSignalAvailable());
    QVERIFY(!pipeline->getAppSinkElement());
}

void TestLivePipeline::busErrorStopsThePipeline()
{
    auto pipeline = makePipeline();
    QSignalSpy errors(pipeline.get(), &VideoInputPipeline::pipelineErrorOccurred);
    pipeline->start();
    QVERIFY(pipeline->isInitialized());
    GstElement *buffer = pipeline->element("buffer");
    // gst_message_new_error() keeps its own copy of the error, so this one is freed here. Posting
    // hands the message itself over to the bus.
    GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "broken");
    gst_element_post_message(buffer, gst_message_new_error(GST_OBJECT(buffer), error, nullptr));
    g_error_free(error);
    gst_object_unref(buffer);
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(errors.first().at(2).toString().contains(QStringLiteral("broken")));
    QVERIFY(!pipeline->isInitialized());
}

void TestLivePipeline::stopFromAnotherThreadRunsOnTheOwner()
{
    auto pipeline = makePipeline();
    pipeline->start();
    QVERIFY(pipeline->isInitialized());
    std::thread other([&pipeline]() { pipeline->stop(); });
    // join() blocks the owner's thread without running its event loop, so the queued stop cannot
    // have been carried out yet. The QTRY wait below is what lets it through; the start further
    // down goes the same way.
    other.join();
    // Queued to the owner's thread, not torn down under its feet.
    QVERIFY(pipeline->isInitialized());
    QTRY_VERIFY(!pipeline->isInitialized());
    std::thread again([&pipeline]() { pipeline->start(); });
    again.join();
    QTRY_VERIFY(pipeline->isInitialized());
}

void TestLivePipeline::noOverlayThreadAfterStop()
{
    Velk::VideoOverlay::VideoOverlayPainter *painter = m_overlay->getVideoOverlayPainter();
    auto pipeline = makePipeline();
    pipeline->start();
    // The flag clearing by itself shows that something repaints the overlay while the pipeline
    // runs. Without this step the check at the end would prove nothing.
    QTRY_VERIFY(!painter->needRepaint());
    pipeline->stop();
    pipeline.reset();
    painter->forceRepaint();
    QTest::qWait(1200);
    // Still set 1.2 s after it was forced: nobody is left to repaint, so no overlay thread has
    // survived the pipeline.
    QVERIFY(painter->needRepaint());
}

// The class with Q_OBJECT is defined in a source file, so its generated .moc has to be included
// after it.
QTEST_MAIN(TestLivePipeline)
#include "tst_livepipeline.moc"
