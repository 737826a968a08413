/*
 * Checks the video player front against a recording backend: commands must arrive as recorded
 * calls, and backend changes must come out as the player's signals. The player is also used with
 * no backend, where it answers with defaults but keeps its source URL for a backend attached
 * later. Replacing or removing a backend must cut the old one off. The last test uses the backend
 * alone, since the player's signal counts depend on its setters staying silent when nothing
 * changes.
 */
#include "recordingbackends.h"

#include "libmultimedia/cvideoplayer.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::Multimedia;

class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutBackend();
    void forwardsToBackend();
    void sourceUrlReachesBackendOnce();
    void replacedBackendIsCutOff();
    void backendSettersEmitOnlyOnChange();
};

void TestVideoPlayer::answersWithoutBackend()
{
    CVideoPlayer player;
    QSignalSpy sinkChanged(&player, &CVideoPlayer::videoSurfaceSinkChanged);
    QSignalSpy captured(&player, &CMediaObject::imageCaptured);
    QSignalSpy failed(&player, &CMediaObject::errorOccurred);
    QSignalSpy urlChanged(&player, &CVideoPlayer::sourceUrlChanged);

    QCOMPARE(player.state(), CVideoPlayer::StateStopped);
    QCOMPARE(player.position(), 0);
    QCOMPARE(player.duration(), 0);
    QCOMPARE(player.imageCodec(), QString());
    QCOMPARE(player.videoSurfaceSink(), nullptr);
    player.start();
    player.pause();
    player.seek(100);
    player.setVideoItemGallery(nullptr);
    player.captureImage("/tmp/x.jpg");
    QCOMPARE(sinkChanged.count(), 0);
    player.stop();
    // stop() announces a sink change even without a backend, while none of the calls before it
    // does.
    QCOMPARE(sinkChanged.count(), 1);
    QCOMPARE(captured.count() + failed.count(), 0);

    // The URL is held by the player itself, so it can be set and read back before a backend
    // exists.
    player.setSourceUrl(QUrl::fromLocalFile("/videos/a.mp4"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(player.sourceUrl(), QUrl::fromLocalFile("/videos/a.mp4"));
}

void TestVideoPlayer::forwardsToBackend()
{
    CVideoPlayer player;
    RecordingPlayerBackend backend;
    QObject sink;
    backend.sink = &sink;
    player.setBackend(&backend);
    // Drops whatever attaching recorded, so the list compared below holds just the calls made by
    // this test. The spies are created after attaching for the same reason.
    backend.calls.clear();

    QSignalSpy state(&player, &CVideoPlayer::stateChanged);
    QSignalSpy position(&player, &CVideoPlayer::positionChanged);
    QSignalSpy duration(&player, &CVideoPlayer::durationChanged);
    QSignalSpy captured(&player, &CMediaObject::imageCaptured);
    QSignalSpy failed(&player, &CMediaObject::errorOccurred);
    QSignalSpy sinkChanged(&player, &CVideoPlayer::videoSurfaceSinkChanged);

    player.start();
    player.pause();
    player.seek(1500);
    player.captureImage("/p/shot.jpg");
    player.setVideoItemGallery(nullptr);
    player.stop();
    QCOMPARE(backend.calls, QStringList({"start", "pause", "seek 1500", "captureImage /p/shot.jpg",
                                         "setVideoItemGallery null", "stop"}));
    QCOMPARE(sinkChanged.count(), 1); // from stop()
    QCOMPARE(player.imageCodec(), QString("image/jpeg"));
    QCOMPARE(player.videoSurfaceSink(), &sink);

    backend.setState(CVideoPlayer::StatePlaying);
    backend.setDuration(10000);
    backend.setPosition(2500);
    backend.notifyImageCaptured("/p/shot.jpg");
    backend.notifyErrorOccurred(CMediaObject::ErrorFileAccess);
    backend.notifyVideoSurfaceSinkChanged();
    QCOMPARE(player.state(), CVideoPlayer::StatePlaying);
    QCOMPARE(player.duration(), 10000);
    QCOMPARE(player.position(), 2500);
    // A single change, caused by setState() on the backend: the commands sent earlier were
    // recorded but did not move the state.
    QCOMPARE(state.count(), 1);
    QCOMPARE(duration.count(), 1);
    QCOMPARE(position.takeFirst().at(0).toLongLong(), 2500);
    QCOMPARE(captured.takeFirst().at(0).toString(), QString("/p/shot.jpg"));
    QCOMPARE(failed.takeFirst().at(0).value<CMediaObject::Error>(), CMediaObject::ErrorFileAccess);
    // The second announcement comes from the backend's own notification, on top of the one from
    // stop().
    QCOMPARE(sinkChanged.count(), 2);
}

void TestVideoPlayer::sourceUrlReachesBackendOnce()
{
    CVideoPlayer player;
    player.setSourceUrl(QUrl("file:///v/early.mp4"));
    RecordingPlayerBackend backend;
    QSignalSpy sinkChanged(&player, &CVideoPlayer::videoSurfaceSinkChanged);
    QSignalSpy state(&player, &CVideoPlayer::stateChanged);
    player.setBackend(&backend);
    // The URL set before attaching is handed over during setBackend(), once and as the sole call.
    QCOMPARE(backend.calls, QStringList{"setSourceUrl file:///v/early.mp4"});
    QCOMPARE(sinkChanged.count(), 1);
    // The player was stopped before and is stopped after attaching, so there is no change to
    // announce.
    QCOMPARE(state.count(), 0);

    QSignalSpy urlChanged(&player, &CVideoPlayer::sourceUrlChanged);
    player.setSourceUrl(QUrl("file:///v/b.mp4"));
    // The repeated URL ends at the player: no second signal and no second call, so a running
    // backend is not given the same source again.
    player.setSourceUrl(QUrl("file:///v/b.mp4"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(backend.calls.count("setSourceUrl file:///v/b.mp4"), 1);
}

void TestVideoPlayer::replacedBackendIsCutOff()
{
    CVideoPlayer player;
    RecordingPlayerBackend first;
    RecordingPlayerBackend second;
    player.setBackend(&first);
    // The swap is made directly, without a detour through null, so setBackend() has to disconnect
    // the previous backend itself.
    player.setBackend(&second);
    QSignalSpy state(&player, &CVideoPlayer::stateChanged);
    QSignalSpy failed(&player, &CMediaObject::errorOccurred);
    first.setState(CVideoPlayer::StatePlaying);
    first.notifyErrorOccurred(CMediaObject::ErrorInternal);
    QCOMPARE(state.count(), 0);
    QCOMPARE(failed.count(), 0);
    // Shows that the new backend is wired up, and that the zero counts above do not come from a
    // spy that hears nothing.
    second.setState(CVideoPlayer::StatePaused);
    QCOMPARE(state.count(), 1);

    QSignalSpy sinkChanged(&player, &CVideoPlayer::videoSurfaceSinkChanged);
    player.setBackend(nullptr);
    QCOMPARE(sinkChanged.count(), 1);
    second.setState(CVideoPlayer::StatePlaying);
    QCOMPARE(state.count(), 1);
    // The state fell from StatePaused to StateStopped when the backend went away, but the count
    // stayed at one. Code that needs the state after detaching has to ask for it.
    QCOMPARE(player.state(), CVideoPlayer::StateStopped);
}

void TestVideoPlayer::backendSettersEmitOnlyOnChange()
{
    RecordingPlayerBackend backend;
    QSignalSpy state(&backend, &CAbstractVideoPlayerBackend::stateChanged);
    QSignalSpy position(&backend, &CAbstractVideoPlayerBackend::positionChanged);
    QSignalSpy duration(&backend, &CAbstractVideoPlayerBackend::durationChanged);
    // A fresh backend starts stopped with position and duration at 0, so writing these same values
    // counts as no change.
    backend.setState(CVideoPlayer::StateStopped);
    backend.setPosition(0);
    backend.setDuration(0);
    QCOMPARE(state.count() + position.count() + duration.count(), 0);
    backend.setPosition(40);
    // Writing 40 twice gives one signal: the comparison is with the last value written, not just
    // with the initial one.
    backend.setPosition(40);
    QCOMPARE(position.count(), 1);
}

QTEST_GUILESS_MAIN(TestVideoPlayer)
#include "tst_player.moc"
