/*
 * Exercises the streamer, merger and thumbnail fronts, first with no backend and then with
 * recording backends whose call lists show what each front passed on. Signals are tested the other
 * way round: the test makes the backend report something and spies count what the front emits.
 * Each front test then attaches a second backend and makes the first report again; counts that
 * stay put show that the old connections are gone. A separate table pins the numeric error codes
 * of the media classes.
 */
#include "recordingbackends.h"

#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libmultimedia/cvideostreamer.h"
#include "libmultimedia/cvideothumbnailcreator.h"
#include "libmultimedia/screenshooter.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::Multimedia;

class TestMediaFronts : public QObject
{
    Q_OBJECT

private slots:
    void errorCodes_data();
    void errorCodes();
    void streamerWithoutBackend();
    void streamerForwardsAndRewires();
    void mergerForwardsAndRewires();
    void thumbnailCreator();
};

// The expected codes are built from hexadecimal digits: 0x90306 holds module 9, class 3 and error
// 6. The error digits mean something only together with the class digit, since the image capture
// error ends in 06 for the streamer but in 03 for the screen shooter. Renumbering an enumerator
// breaks the matching row.
void TestMediaFronts::errorCodes_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<uint>("expected");
    QTest::newRow("player internal")
            << CVideoPlayer::createErrorCode(CVideoPlayer::ErrorInternal).errorCode() << 0x90101u;
    QTest::newRow("player none")
            << CVideoPlayer::createErrorCode(CVideoPlayer::ErrorNone).errorCode() << 0x90100u;
    QTest::newRow("recorder file access")
            << CVideoRecorder::createErrorCode(CVideoRecorder::ErrorFileAccess).errorCode()
            << 0x90202u;
    QTest::newRow("streamer capture internal")
            << CVideoStreamer::createErrorCode(CVideoStreamer::ErrorImageCaptureInternal)
                       .errorCode()
            << 0x90306u;
    QTest::newRow("merger internal")
            << CVideoMerger::createErrorCode(CVideoMerger::ErrorInternal).errorCode() << 0x90401u;
    QTest::newRow("screen shooter 3")
            << ScreenShooter::createErrorCode(ScreenShooter::ErrorImageCaptureInternal).errorCode()
            << 0x90503u;
}

void TestMediaFronts::errorCodes()
{
    QFETCH(uint, code);
    QFETCH(uint, expected);
    QCOMPARE(code, expected);
    // Rebuilding the object from the bare number shows that the module survives the trip: the
    // leading 9 of 0x90401 comes back as moduleId().
    const Tavrin::Base::CErrorCode error(code);
    QCOMPARE(error.moduleId(), 9);
}

void TestMediaFronts::streamerWithoutBackend()
{
    CVideoStreamer streamer;
    QSignalSpy captured(&streamer, &CMediaObject::imageCaptured);
    QSignalSpy failed(&streamer, &CMediaObject::errorOccurred);
    QCOMPARE(streamer.state(), CVideoStreamer::StateStopped);
    QCOMPARE(streamer.imageCodec(), QString());
    QCOMPARE(streamer.property("imageCodec").toString(), QString());
    QCOMPARE(streamer.videoSurfaceSink(), nullptr);
    streamer.start();
    streamer.pause();
    streamer.resume();
    streamer.stop();
    streamer.captureImage("/p/a.jpg");
    // A capture request without a backend is dropped silently: the caller gets neither a picture
    // nor an error, so it must not wait for one.
    QCOMPARE(captured.count() + failed.count(), 0);
}

void TestMediaFronts::streamerForwardsAndRewires()
{
    CVideoStreamer streamer;
    RecordingStreamerBackend first;
    RecordingStreamerBackend second;
    QObject sink;
    first.sink = &sink;

    // Both lambdas append to the same list, which makes the order between the two signals visible.
    // Two separate spies would count them but lose that order.
    QStringList order;
    connect(&streamer, &CVideoStreamer::videoSurfaceSinkChanged, [&] { order << "sink"; });
    connect(&streamer, &CVideoStreamer::imageCodecChanged, [&] { order << "codec"; });
    streamer.setBackend(&first);
    QCOMPARE(order, QStringList({"sink", "codec"}));
    QCOMPARE(streamer.videoSurfaceSink(), &sink);
    QCOMPARE(streamer.imageCodec(), QString("image/jpeg"));

    streamer.start();
    streamer.pause();
    streamer.resume();
    streamer.captureImage("/p/a.jpg");
    streamer.stop();
    QCOMPARE(first.calls,
             QStringList({"start", "pause", "resume", "captureImage /p/a.jpg", "stop"}));

    QSignalSpy state(&streamer, &CVideoStreamer::stateChanged);
    QSignalSpy captured(&streamer, &CMediaObject::imageCaptured);
    QSignalSpy failed(&streamer, &CMediaObject::errorOccurred);
    first.setState(CVideoStreamer::StateStreaming);
    // Repeating the current state must stay silent, which is why two calls lead to a count of one
    // below.
    first.setState(CVideoStreamer::StateStreaming);
    first.notifyImageCaptured("/p/a.jpg");
    first.notifyErrorOccurred(CMediaObject::ErrorConnection);
    first.notifyVideoSurfaceSinkChanged();
    QCOMPARE(state.count(), 1);
    QCOMPARE(streamer.state(), CVideoStreamer::StateStreaming);
    QCOMPARE(captured.count(), 1);
    QCOMPARE(failed.count(), 1);
    // One entry comes from attaching the backend and one from the notification just sent; the
    // earlier stop() added none.
    QCOMPARE(order.count("sink"), 2);

    order.clear();
    streamer.setBackend(&second);
    QCOMPARE(order, QStringList({"sink", "codec"}));
    // This state differs from the one the first backend holds, so the backend has a change to
    // report. The unchanged counts therefore show a cut connection and not a suppressed duplicate.
    first.setState(CVideoStreamer::StateStopping);
    first.notifyImageCaptured("/p/b.jpg");
    QCOMPARE(state.count(), 1);
    QCOMPARE(captured.count(), 1);
    order.clear();
    // Null is a valid argument. It detaches the backend and announces sink and codec in the same
    // order as attaching does, so listeners read both again.
    streamer.setBackend(nullptr);
    QCOMPARE(order, QStringList({"sink", "codec"}));
}

void TestMediaFronts::mergerForwardsAndRewires()
{
    CVideoMerger merger;
    QSignalSpy state(&merger, &CVideoMerger::stateChanged);
    QSignalSpy started(&merger, &CVideoMerger::mergeStarted);
    QSignalSpy finished(&merger, &CVideoMerger::mergeFinished);
    QSignalSpy progress(&merger, &CVideoMerger::mergeProgress);
    QSignalSpy failed(&merger, &CMediaObject::errorOccurred);

    // Without a backend the request goes nowhere. The single error counted at the end comes from
    // the backend's own notification, so this call raises none.
    merger.merge(QUrl("file:///a.mp4"), QUrl("file:///b.mp4"), QUrl("file:///c.mp4"));
    QCOMPARE(merger.state(), CVideoMerger::StateStopped);

    RecordingMergerBackend first;
    RecordingMergerBackend second;
    merger.setBackend(&first);
    QCOMPARE(state.count(), 0);
    merger.merge(QUrl("file:///a.mp4"), QUrl("file:///b.mp4"), QUrl("file:///c.mp4"));
    // The recorded text keeps the argument order, so swapped input or output URLs would show up
    // here.
    QCOMPARE(first.calls, QStringList{"merge a.mp4 b.mp4 c.mp4"});
    first.notifyMergeStarted();
    first.setState(CVideoMerger::StateMergeing);
    first.notifyMergeProgress(40);
    first.setState(CVideoMerger::StateFinished);
    first.notifyMergeFinished();
    first.notifyErrorOccurred(CMediaObject::ErrorInternal);
    QCOMPARE(merger.state(), CVideoMerger::StateFinished);
    // The two changes are to StateMergeing and to StateFinished. The started, progress and
    // finished notifications are signals of their own and do not move the state.
    QCOMPARE(state.count(), 2);
    QCOMPARE(started.count(), 1);
    QCOMPARE(progress.takeFirst().at(0).toInt(), 40);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 1);

    merger.setBackend(&second);
    first.notifyMergeStarted();
    first.setState(CVideoMerger::StateStopped);
    QCOMPARE(started.count(), 1);
    // The front went from StateFinished to StateStopped across the swap, yet the count is still
    // two: replacing a backend does not announce the new state.
    QCOMPARE(state.count(), 2);
    QCOMPARE(merger.state(), CVideoMerger::StateStopped);
}

void TestMediaFronts::thumbnailCreator()
{
    CVideoThumbnailCreator creator;
    QSignalSpy ready(&creator, &CVideoThumbnailCreator::thumbnailReady);
    QSignalSpy failedSpy(&creator, &CVideoThumbnailCreator::thumbnailCreationFailed);
    creator.cancelThumbnailImageRequests();
    creator.requestThumbnailImage(QUrl("file:///v/a.mp4"));
    QCOMPARE(failedSpy.count(), 1); // synchronously, without a backend
    // Taking the entry out empties the spy, so the later count of zero covers just the requests
    // made with a backend.
    QCOMPARE(failedSpy.takeFirst().at(0).toUrl(), QUrl("file:///v/a.mp4"));

    RecordingThumbnailBackend first;
    RecordingThumbnailBackend second;
    creator.setBackend(&first);
    creator.requestThumbnailImage(QUrl("file:///v/b.mp4"));
    creator.cancelThumbnailImageRequests();
    QCOMPARE(first.calls, QStringList({"request b.mp4", "cancel"}));
    QCOMPARE(failedSpy.count(), 0);
    QImage image(4, 3, QImage::Format_RGB32);
    first.notifyThumbnailReady(QUrl("file:///v/b.mp4"), image);
    // No request was made for c.mp4, yet the failure gets through: the front relays replies
    // without matching them to requests.
    first.notifyThumbnailCreationFailed(QUrl("file:///v/c.mp4"));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(1).value<QImage>().size(), QSize(4, 3));
    QCOMPARE(failedSpy.count(), 1);

    creator.setBackend(&second);
    first.notifyThumbnailReady(QUrl("file:///v/b.mp4"), image);
    QCOMPARE(ready.count(), 1);
    creator.requestThumbnailImage(QUrl("file:///v/d.mp4"));
    // The exact list shows that the earlier request for b.mp4 is not repeated on the new backend.
    QCOMPARE(second.calls, QStringList{"request d.mp4"});
}

// A QCoreApplication is enough here, as QImage needs no GUI application. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMediaFronts)
#include "tst_fronts.moc"
