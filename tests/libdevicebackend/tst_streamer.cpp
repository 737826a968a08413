/*
 * Runs the video streamer backend through real pipelines and tests the still image capture on its
 * own. Before each test a fresh overlay and backend are built and state changes are recorded; most
 * backend tests then initialize, start and poll until the state is Streaming, as the pipeline gets
 * there later. The photo tests follow a picture from the live frame to the saved file and compare
 * size and pixels. The capture tests use a frame source that yields nothing, to count attempts and
 * check the order of report and end. Captures report from their own thread, so those tests use
 * atomics or queued delivery.
 */
#include "camerasender.h"
#include "framecollector.h"
#include "testprofile.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/stillimagecapture.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycapabilitiesbackend.h"
#include "libdevicebackend/videooverlay/cvideooverlaycontrolbackend.h"
#include "libmultimedia/cvideostreamer.h"
#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoStreamer;
using Velk::Backend::ElementProfile;
using Velk::Multimedia::StillImageCapture;
using Velk::Multimedia::VideoInputDevices;
using Velk::Multimedia::VideoInputPipeline;
using Velk::Multimedia::VideoStreamerBackend;

// Qt Test runs init and cleanup around each test function, and around each data row too, so
// neither a backend nor a recorded state passes from one test to the next.
class TestStreamer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsStreamsAndStops();
    void pipelineErrorReportsOnceAndComesBack();
    void reportsOutsideAStartLeaveTheState();
    void marginsRotationAndZoom();
    void photoWithTheOverlay();
    void photoKeepsTheCameraAspect();
    void photoRefusedUnlessStreaming();
    void photoWithoutFramesFailsAfterThreeAttempts();
    void nextPhotoTakenAsSoonAsOneIsReported();
    void captureEndsBeforeItsOwner();
    void photoNames_data();
    void photoNames();

private:
    QList<int> states(QSignalSpy &spy) const;
    QColor livePixel(QPoint at) const;
    void initializeBackend();

    // The port the software profile gave out; the camera test sends its stream there.
    int m_port = 0;
    // Declared before the backend, and so destroyed after it, because the backend is given a
    // reference to this object's painter.
    std::unique_ptr<Velk::VideoOverlay::CVideoOverlayControlBackend> m_overlay;
    std::unique_ptr<VideoStreamerBackend> m_backend;
    // States in the order they were reported since init or since a test last cleared the list.
    QList<int> m_seenStates;
};

void TestStreamer::initTestCase()
{
    // Lets the error type travel in a QVariant, which QSignalSpy needs to store it, and through
    // queued connections.
    qRegisterMetaType<CMediaObject::Error>();
}

void TestStreamer::init()
{
    m_port = useSoftwareProfile();
    m_overlay = std::make_unique<Velk::VideoOverlay::CVideoOverlayControlBackend>();
    m_backend = std::make_unique<VideoStreamerBackend>();
    m_seenStates.clear();
    // The state is read from the backend when the slot runs. Connecting before initialize and
    // start keeps the first change from being missed.
    connect(m_backend.get(), &VideoStreamerBackend::stateChanged, this,
            [this]() { m_seenStates.append(int(m_backend->state())); });
}

void TestStreamer::cleanup()
{
    // The backend goes first, since it works with the painter that belongs to the overlay.
    m_backend.reset();
    m_overlay.reset();
}

// One pixel of the newest frame at the live pipeline's sink; invalid while there is none.
QColor TestStreamer::livePixel(QPoint at) const
{
    GstSample *sample = m_backend->getVideoInputPipeline()->lastSample();
    // A null sample is passed on as it is, and comes back as an invalid colour, which a polling
    // test just sees as not yet equal.
    const QColor colour = bgrxPixel(sample, at);
    if (sample)
        gst_sample_unref(sample);
    return colour;
}

// Without a capability interface the camera start check lets the picture run at once.
void TestStreamer::initializeBackend()
{
    const VideoInputDevices devices = noDevices();
    m_backend->initialize(*m_overlay->getVideoOverlayPainter(), devices);
}

void TestStreamer::startsStreamsAndStops()
{
    initializeBackend();
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStopped);
    // Stopping a stopped streamer must report nothing, not even a repeated Stopped.
    m_backend->stop();
    QVERIFY(m_seenStates.isEmpty());
    m_backend->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    // A second start while streaming is ignored; the state stays and no new start sequence begins.
    m_backend->start();
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStreaming);
    m_backend->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStopped, 10000);
    // Only the first two and the last two entries are compared. With four entries these are
    // indices 0 to 1 and 2 to 3, the whole list; anything further in between is left open.
    QCOMPARE(m_seenStates.mid(0, 2),
             (QList<int>{CVideoStreamer::StateStarting, CVideoStreamer::StateStreaming}));
    QCOMPARE(m_seenStates.mid(m_seenStates.size() - 2),
             (QList<int>{CVideoStreamer::StateStopping, CVideoStreamer::StateStopped}));
    QCOMPARE(m_backend->videoSurfaceSink(), nullptr);
}

void TestStreamer::pipelineErrorReportsOnceAndComesBack()
{
    initializeBackend();
    QSignalSpy errors(m_backend.get(), &VideoStreamerBackend::errorOccurred);
    m_backend->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    // Drops Starting and Streaming, so that index 0 below is the first state after the error.
    m_seenStates.clear();
    // Any element inside the pipeline will do to post from. The call returns a reference, released
    // below.
    GstElement *buffer = m_backend->getVideoInputPipeline()->element("buffer");
    GError *error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "broken");
    gst_element_post_message(buffer, gst_message_new_error(GST_OBJECT(buffer), error, nullptr));
    g_error_free(error);
    gst_object_unref(buffer);
    // The backend starts again by itself, so the stopped state has to last long enough for this
    // polling to catch it.
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStopped, 5000);
    QCOMPARE(errors.count(), 1);
    // A decode error from GStreamer has to arrive as corrupted stream data in the streamer's own
    // error type.
    QCOMPARE(errors.first().first().value<CMediaObject::Error>(),
             CMediaObject::ErrorCorruptedStreamData);
    QCOMPARE(m_seenStates.mid(0, 2),
             (QList<int>{CVideoStreamer::StateStopping, CVideoStreamer::StateStopped}));
    // Back by itself after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    QCOMPARE(errors.count(), 1);
    // Once streaming is back, the delay for another restart is the first one again.
    QCOMPARE(m_backend->nextRestartDelay(), VideoStreamerBackend::FirstRestartDelay);
}

// Pause and resume move the pipeline but not the streamer; only a start waits for PLAYING.
void TestStreamer::reportsOutsideAStartLeaveTheState()
{
    initializeBackend();
    QList<int> pipelineStates;
    connect(m_backend->getVideoInputPipeline(), &VideoInputPipeline::stateChanged, this,
            [&pipelineStates](int state) { pipelineStates.append(state); });
    m_backend->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    // The pipeline passes through PAUSED on its way to PLAYING. Without clearing, that earlier
    // report would satisfy the check below before the pause took effect.
    pipelineStates.clear();
    m_backend->pause();
    QTRY_VERIFY_WITH_TIMEOUT(pipelineStates.contains(GST_STATE_PAUSED), 5000);
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStreaming);
    m_backend->stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStopped, 10000);
    pipelineStates.clear();
    // Resuming after a stop brings the pipeline up to PLAYING, yet the streamer stays Stopped
    // because no start is pending.
    m_backend->resume();
    QTRY_VERIFY_WITH_TIMEOUT(pipelineStates.contains(GST_STATE_PLAYING), 10000);
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStopped);
    // The pipeline is running although the streamer counts as stopped; the call must leave the
    // state at Stopped.
    m_backend->stop();
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStopped);
}

void TestStreamer::marginsRotationAndZoom()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    initializeBackend();
    // The margins come as a QRect whose corners carry left and top, then right and bottom. It
    // isn't an area: corners (3, 7) and (0, 0) give a width of 0 - 3 + 1 = -2.
    VideoInputPipeline *pipeline = m_backend->getVideoInputPipeline();
    // With no margin keys stored the defaults are used and stored.
    QCOMPARE(pipeline->overlayMargins(), QRect(QPoint(3, 7), QPoint(0, 0)));
    // The fallback of -1 comes back when a key is absent, so 7 proves that the default was written
    // to the settings and not just used.
    QCOMPARE(settings->getCustomSetting(QStringLiteral("OSD_TOP_MARGIN"), -1), 7);
    QCOMPARE(settings->getCustomSetting(QStringLiteral("OSD_LEFT_MARGIN"), -1), 3);
    QCOMPARE(settings->getCustomSetting(QStringLiteral("OSD_LEFT_MARGIN_DEFAULT"), -1), 3);
    // Neither an odd angle such as 45 nor a quarter turn such as 270 changes the rotation the
    // pipeline reports.
    m_backend->setRotation(45);
    m_backend->setRotation(270);
    QCOMPARE(pipeline->getRotation(), VideoInputPipeline::Rotation0);
    m_backend->setZoomPos(QPoint(10, 20));
    m_backend->setZoomFactor(2.5);
    QCOMPARE(m_backend->getZoomPosition(), QPoint(10, 20));
    QCOMPARE(m_backend->getZoomFactor(), 2.5);
    m_backend->resetZoom();
    QCOMPARE(m_backend->getZoomPosition(), QPoint(0, 0));
    QCOMPARE(m_backend->getZoomFactor(), 1.0);
}

void TestStreamer::photoWithTheOverlay()
{
    Tavrin::VideoOverlay::CVideoOverlayCapabilities capabilities;
    Velk::VideoOverlay::CVideoOverlayCapabilitiesBackend capabilitiesBackend;
    capabilities.setBackend(&capabilitiesBackend);
    Tavrin::VideoOverlay::CVideoOverlayControl control;
    // The control must use the same overlay object whose painter the backend gets, or the element
    // would never reach the frames.
    control.setBackend(m_overlay.get());
    Tavrin::VideoOverlay::CVideoOverlayManager manager(control, capabilities);
    auto *image = manager.createImage();
    image->setType(Tavrin::VideoOverlay::CVideoOverlayElement::FreePicture);
    QImage red(200, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image->setImage(red);
    image->setColumn(10);
    image->setRow(5);
    image->setBaseVisible(true);
    image->setEnabled(true);
    // Top left corner of the picture in frame pixels, worked out by the element from its column
    // and row. The picture is 200x40, so an offset of (100, 20) is its centre and (-2, 20) lies
    // two pixels left of it.
    const QPoint at(int(image->x()), int(image->y()));

    // No camera: the 1920x1080 fallback frame carries the overlay at its own pixels.
    initializeBackend();
    // Reported from the capture thread: collected through queued delivery.
    QStringList captured;
    int errors = 0;
    connect(m_backend.get(), &VideoStreamerBackend::imageCaptured, this,
            [&captured](const QString &file) { captured.append(file); });
    connect(m_backend.get(), &VideoStreamerBackend::errorOccurred, this, [&errors]() { ++errors; });
    m_backend->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    // Waits until the pipeline knows it has no camera, so that the photo is surely taken from the
    // fallback frame.
    QTRY_VERIFY_WITH_TIMEOUT(!m_backend->getVideoInputPipeline()->isSignalAvailable(), 5000);
    // The overlay thread composes on its own time: wait until a live frame carries the element.
    QTRY_COMPARE_WITH_TIMEOUT(livePixel(at + QPoint(100, 20)), QColor(Qt::red), 20000);
    QTemporaryDir dir;
    // A file already standing at the target path must be replaced by the new photo, not block it.
    QFile old(dir.filePath("p.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The request names a jpg, but the photo is stored as PNG and the suffix follows the format,
    // so p.png is reported and p.jpg must not appear.
    m_backend->captureImage(dir.filePath("p.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, 10000);
    QCOMPARE(errors, 0);
    QCOMPARE(captured.first(), dir.filePath("p.png"));
    QVERIFY(!QFile::exists(dir.filePath("p.jpg")));
    QImageReader reader(dir.filePath("p.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage photo = reader.read();
    QCOMPARE(photo.size(), QSize(1920, 1080));
    QCOMPARE(QColor(photo.pixel(at + QPoint(100, 20))), QColor(Qt::red));
    QCOMPARE(QColor(photo.pixel(at + QPoint(-2, 20))), QColor(Qt::black));
    m_backend->stop();
    // The control is a local object while the overlay lives on until cleanup, so the two are
    // parted before the control goes.
    control.setBackend(nullptr);
}

// The box of the picture's bright pixels; empty when there are none.
static QRect brightBox(const QImage &picture)
{
    // Starts as a null rectangle, which adds nothing to a union. Bright pixels at (10, 5) and (12,
    // 9), for example, give a box at (10, 5) that is 3 wide and 5 high.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A 4:3 camera (768x576) of a white ball on black, without a time text. The live picture is
// 1920x1080; a photo shows the ball round, while the picture taken for a measurement keeps the
// live frame's size and pixels, as the laser spot search expects.
void TestStreamer::photoKeepsTheCameraAspect()
{
    CameraProcess camera;
    // A key frame comes at least every 10 frames, a third of a second at 30 per second, and the
    // stream's parameters are repeated, so a receiver that joins late can soon decode. The fine
    // quantizer keeps the ball's edge sharp enough to measure.
    CameraSender::launch(camera,
                         QStringLiteral("videotestsrc is-live=true pattern=ball ! "
                                        "video/x-raw,format=I420,width=768,height=576,"
                                        "framerate=30/1 ! x264enc tune=zerolatency "
                                        "speed-preset=ultrafast key-int-max=10 pass=quant "
                                        "quantizer=10 ! rtph264pay pt=96 config-interval=1 ! "
                                        "udpsink host=127.0.0.1 port=%1")
                                 .arg(m_port));
    QVERIFY(camera.state() == QProcess::Running);
    initializeBackend();
    // The front sits on the same backend, but a photo asked for through it is corrected to the
    // camera's aspect, while one asked for at the backend directly isn't.
    CVideoStreamer front;
    front.setBackend(m_backend.get());
    QStringList captured;
    connect(&front, &CVideoStreamer::imageCaptured, this,
            [&captured](const QString &file) { captured.append(file); });
    QSignalSpy errors(&front, &CVideoStreamer::errorOccurred);
    m_backend->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->state(), CVideoStreamer::StateStreaming, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_backend->getVideoInputPipeline()->isSignalAvailable(), 20000);
    // The camera's picture, not the black fallback, is on the live frame.
    auto ballShown = [this]() {
        GstSample *sample = m_backend->getVideoInputPipeline()->lastSample();
        bool bright = false;
        // Looking at every eighth pixel both ways is at most 135 * 240 = 32400 reads instead of
        // two million. It would miss only something smaller than 8 pixels; without a sample every
        // colour is invalid and the answer is false.
        for (int y = 0; y < 1080 && !bright; y += 8)
            for (int x = 0; x < 1920 && !bright; x += 8) {
                const QColor colour = bgrxPixel(sample, QPoint(x, y));
                bright = colour.isValid() && colour.lightness() > 200;
            }
        if (sample)
            gst_sample_unref(sample);
        return bright;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ballShown(), 20000);

    QTemporaryDir dir;
    // The operator's photo, through the front as the photo creation takes it.
    front.captureImage(dir.filePath("photo.png"));
    // The first photo has to be finished before the second is requested, since the capture takes
    // one at a time.
    QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, 10000);
    // The measurement's picture, through the backend as the laser measurements take it.
    m_backend->captureImage(dir.filePath("laser.png"));
    // The front passes on the backend's report as well, so both photos are counted in the same
    // list.
    QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 2, 10000);
    QCOMPARE(errors.count(), 0);
    m_backend->stop();

    const QImage photo(dir.filePath("photo.png"));
    // 768x576 is 4:3, so at the live frame's height of 1080 the width is 1080 * 4 / 3 = 1440.
    QCOMPARE(photo.size(), QSize(1440, 1080));
    const QRect ball = brightBox(photo);
    QVERIFY(!ball.isEmpty());
    // Round: as wide as high, give or take the encoder's edge.
    QVERIFY2(qAbs(ball.width() - ball.height()) <= 4,
             qPrintable(QStringLiteral("%1x%2").arg(ball.width()).arg(ball.height())));

    const QImage laser(dir.filePath("laser.png"));
    QCOMPARE(laser.size(), QSize(1920, 1080));
    const QRect stretched = brightBox(laser);
    QVERIFY(!stretched.isEmpty());
    // The same ball, as high, widened with the frame's pixels.
    QVERIFY(qAbs(stretched.height() - ball.height()) <= 4);
    // The live frame is wider than the photo by 1920 / 1440 = 4 / 3. A round ball 90 high would be
    // about 120 wide there, 30 more than its height, well past the 15 asked for.
    QVERIFY2(stretched.width() > stretched.height() + 15,
             qPrintable(QStringLiteral("%1x%2").arg(stretched.width()).arg(stretched.height())));
}

void TestStreamer::photoRefusedUnlessStreaming()
{
    initializeBackend();
    QSignalSpy captured(m_backend.get(), &VideoStreamerBackend::imageCaptured);
    QSignalSpy errors(m_backend.get(), &VideoStreamerBackend::errorOccurred);
    QTemporaryDir dir;
    // Asked for while Stopped, and again below while Starting. Both requests are dropped without a
    // report, so a caller can't count on hearing back unless the streamer is Streaming.
    m_backend->captureImage(dir.filePath("refused.png"));
    m_backend->start();
    QCOMPARE(m_backend->state(), CVideoStreamer::StateStarting);
    m_backend->captureImage(dir.filePath("refused.png"));
    // Leaves time for a late report or file to turn up, as a capture would run on its own thread.
    QTest::qWait(300);
    QCOMPARE(captured.count() + errors.count(), 0);
    QVERIFY(!QFile::exists(dir.filePath("refused.png")));
}

void TestStreamer::photoWithoutFramesFailsAfterThreeAttempts()
{
    QObject owner;
    // The source never has a frame, so each attempt fails and the capture runs through all its
    // tries.
    StillImageCapture capture(QStringLiteral("Image capture"), []() { return nullptr; });
    QTemporaryDir dir;
    std::atomic_int reports{0};
    std::atomic_int attemptsAtReport{0};
    // Starts as true so that the false checked below can only come from the report.
    std::atomic_bool lastSuccess{true};
    auto finished = [&](bool success, const QString &) {
        lastSuccess = success;
        attemptsAtReport = capture.attempts();
        // Counted last: once the test sees the new count, the result and the number of attempts
        // are already stored.
        ++reports;
    };
    QVERIFY(capture.capture(&owner, dir.filePath("a.png"), "image/png", finished));
    // One capture at a time.
    QVERIFY(!capture.capture(&owner, dir.filePath("b.png"), "image/png", finished));
    QTRY_COMPARE(reports.load(), 1);
    QCOMPARE(attemptsAtReport.load(), 3);
    QVERIFY(!lastSuccess);
    // The report goes out before the capture has fully ended, so the end is waited for separately.
    QTRY_VERIFY(!capture.inProgress());
    // Time for a second report of the same capture, which must not come.
    QTest::qWait(200);
    QCOMPARE(reports.load(), 1);
    // The next request is taken again.
    QVERIFY(capture.capture(&owner, dir.filePath("c.png"), "image/png", finished));
    QTRY_COMPARE(reports.load(), 2);
    QTRY_VERIFY(!capture.inProgress());
    // An ended capture leaves its counter at 0.
    QTRY_COMPARE(capture.attempts(), 0);
}

// The capture's thread calls the frame source and the owner: both must outlive it, so the
// capture's end is waited for where they go.
void TestStreamer::captureEndsBeforeItsOwner()
{
    QObject owner;
    QTemporaryDir dir;
    std::atomic_int calls{0};
    std::atomic_bool gone{false};
    std::atomic_bool calledAfterEnd{false};
    auto capture = std::make_unique<StillImageCapture>(QStringLiteral("Image capture"),
                                                       [&]() -> GstSample * {
                                                           // Records a call made after the capture object is
                                                           // gone; the flag stays set once raised.
                                                           calledAfterEnd = calledAfterEnd || gone;
                                                           ++calls;
                                                           // Makes three attempts last at least 300 ms, so the
                                                           // reset below falls into a capture that is still
                                                           // running.
                                                           QThread::msleep(100);
                                                           return nullptr;
                                                       });
    std::atomic_int reports{0};
    QVERIFY(capture->capture(&owner, dir.filePath("a.png"), "image/png",
                             [&](bool, const QString &) {
                                 calledAfterEnd = calledAfterEnd || gone;
                                 ++reports;
                             }));
    QTRY_VERIFY(calls > 0);
    // Destroying the object has to wait for the running capture. The flag is raised only
    // afterwards, so any later call to the source or the report gives itself away.
    capture.reset();
    gone = true;
    // The capture wasn't cut short: all three attempts and the one report were done before the
    // reset returned.
    QCOMPARE(reports.load(), 1);
    QCOMPARE(calls.load(), 3);
    // Longer than one attempt of 100 ms, so a thread left running would call the source again in
    // this time.
    QTest::qWait(200);
    QVERIFY(!calledAfterEnd);
}

// The report of a finished photo is the receiver's cue for the next one: a request made from
// the report itself must be taken, not refused in silence.
void TestStreamer::nextPhotoTakenAsSoonAsOneIsReported()
{
    QObject owner;
    StillImageCapture capture(QStringLiteral("Image capture"), []() { return nullptr; });
    QTemporaryDir dir;
    std::atomic_int reports{0};
    std::atomic_bool takenFromReport{false};
    std::atomic_int attemptsOfSecond{0};
    // Built before the first callback, which refers to it when it makes the second request.
    StillImageCapture::Finished second = [&](bool, const QString &) {
        attemptsOfSecond = capture.attempts();
        ++reports;
    };
    StillImageCapture::Finished first = [&](bool, const QString &) {
        ++reports;
        // Runs inside the first capture's report. The capture must already count as free at this
        // point, or the request would return false and the second report would never come.
        takenFromReport = capture.capture(&owner, dir.filePath("b.png"), "image/png", second);
    };
    QVERIFY(capture.capture(&owner, dir.filePath("a.png"), "image/png", first));
    QTRY_COMPARE(reports.load(), 2);
    QVERIFY(takenFromReport);
    // The second capture counts its own attempts.
    QCOMPARE(attemptsOfSecond.load(), 3);
    QTRY_VERIFY(!capture.inProgress());
}

// The part after the last dot is replaced by the codec's own suffix; dots before it belong to the
// name, so a.b.png becomes a.b.jpg. A codec without a known suffix leaves the bare dot.
void TestStreamer::photoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("path");
    QTest::newRow("png for jpg") << "/media/pictures/photo.jpg"
                                 << "image/png"
                                 << "/media/pictures/photo.png";
    QTest::newRow("last suffix") << "/tmp/a.b.png"
                                 << "image/jpeg"
                                 << "/tmp/a.b.jpg";
    QTest::newRow("unknown codec") << "/tmp/x.png"
                                   << "image/nothing"
                                   << "/tmp/x.";
}

void TestStreamer::photoNames()
{
    QFETCH(QString, name);
    QFETCH(QString, codec);
    QFETCH(QString, path);
    QCOMPARE(StillImageCapture::targetPath(name, codec), path);
}

// Sets up a GUI application instead of a core one, so a Qt platform plugin must be available when
// the tests run.
QTEST_MAIN(TestStreamer)
#include "tst_streamer.moc"
