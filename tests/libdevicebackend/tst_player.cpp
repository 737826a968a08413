/*
 * Runs VideoPlayerBackend on two short clips and checks what it reports: states, position,
 * duration, errors and photos. initTestCase() writes the clips into one temporary directory that
 * the tests share, while each test builds its own backend, so no playback state passes between
 * them. The usual path is a source URL, start(), then waiting with the QTRY macros, which run the
 * event loop while the pipeline changes state. A plain QCOMPARE right after a call requires the
 * answer to have come within that call.
 */
#include "libdevicebackend/backend/elementprofile.h"
#include "testclips.h"

#include "libdevicebackend/multimedia/videoplayerbackend.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoPlayer;
using Velk::Multimedia::VideoPlayerBackend;

namespace {

// A backend ready to play, with a log of the states it went through. The lambda below holds the
// address of this object, so a Player has to stay where it was built.
struct Player
{
    VideoPlayerBackend backend;
    QList<int> states;
    Player(bool headless = true)
    {
        Velk::Backend::ElementProfile::setCurrent(Velk::Backend::ElementProfile::software());
        backend.initialize();
        backend.pipeline()->setHeadless(headless);
        QObject::connect(&backend, &VideoPlayerBackend::stateChanged, &backend,
                         [this] { states.append(int(backend.state())); });
    }
};

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gst_init(nullptr, nullptr);
        // QSignalSpy stores signal arguments as QVariant, which needs the error type registered
        // before a spy can record it.
        qRegisterMetaType<CMediaObject::Error>();
        QVERIFY(m_dir.isValid());
        QVERIFY(makeClip(mp4(), 320, 240, 4, 25, QStringLiteral("smpte"), true));
        QVERIFY(makeClip(avi(), 320, 240, 2, 25, QStringLiteral("ball"), true,
                         QStringLiteral("avimux")));
    }

    void playsToTheEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("length");
        QTest::newRow("mp4 with audio") << mp4() << qint64(4000);
        QTest::newRow("avi with audio") << avi() << qint64(2000);
    }
    void playsToTheEnd()
    {
        QFETCH(QString, file);
        QFETCH(qint64, length);
        Player player;
        QSignalSpy positions(&player.backend, &VideoPlayerBackend::positionChanged);
        QSignalSpy errors(&player.backend, &VideoPlayerBackend::errorOccurred);
        player.backend.setSourceUrl(QUrl::fromLocalFile(file));
        player.backend.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePlaying, 20000);
        // start() leads through the paused state, so that is the first entry although no pause was
        // asked for.
        QCOMPARE(player.states.first(), int(CVideoPlayer::StatePaused));
        QTRY_VERIFY_WITH_TIMEOUT(player.backend.duration() > 0, 10000);
        // 200 ms of tolerance, since a container's length need not be exact: 3801 passes for 4000,
        // 3800 does not.
        QVERIFY(qAbs(player.backend.duration() - length) < 200);
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StateStopped, 30000);
        QVERIFY(positions.count() >= 2);
        qint64 last = -1;
        // The last report is left out, because the position goes back to 0 at the end: of 0, 400,
        // 800, 0 only the first three must rise. Starting from -1 lets a first position of 0 pass.
        for (int i = 0; i + 1 < positions.count(); ++i) {
            const qint64 position = positions.at(i).first().toLongLong();
            QVERIFY(position > last);
            last = position;
        }
        QCOMPARE(player.backend.position(), qint64(0));
        QCOMPARE(player.backend.duration(), qint64(0));
        QCOMPARE(errors.count(), 0);
    }

    void pauseSeekAndPhoto()
    {
        Player player;
        player.backend.setSourceUrl(QUrl::fromLocalFile(mp4()));
        // Stopped: nothing is sought, the position is still reported.
        player.backend.seek(12000);
        QCOMPARE(player.backend.position(), qint64(12000));
        player.backend.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePlaying, 20000);
        player.backend.pause();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePaused, 10000);
        player.backend.seek(2500);
        QCOMPARE(player.backend.position(), qint64(2500));
        player.backend.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePlaying, 10000);
        // Key frames every second: playback resumes at the one before the request.
        QTRY_VERIFY_WITH_TIMEOUT(player.backend.position() != 2500, 10000);
        // For a request of 2500 the key frame before it is at 2000; 1900 leaves 100 ms of slack
        // below that. The upper bound is the clip's length, as playback runs on until the position
        // is read.
        QVERIFY2(player.backend.position() >= 1900 && player.backend.position() < 4000,
                 qPrintable(QString::number(player.backend.position())));

        player.backend.pause();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePaused, 10000);
        QSignalSpy captured(&player.backend, &VideoPlayerBackend::imageCaptured);
        const QString photo = m_dir.filePath(QStringLiteral("still.png"));
        player.backend.captureImage(photo);
        QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, 10000);
        QCOMPARE(captured.first().first().toString(), photo);
        // A missing or unreadable file gives a null image, whose size is not 320x240.
        const QImage image(photo);
        QCOMPARE(image.size(), QSize(320, 240));
        // The last decoded frame is the smpte pattern: white bar at the left.
        QVERIFY(qGray(image.pixel(10, 10)) > 150);

        // A second request while one runs is answered at once with the error; the first
        // still reports its own photo. On a busy machine the first may end before the second
        // is asked (both are then photos): the pair is asked again until the two overlap.
        bool overlapped = false;
        // The names carry the pair's number, so a second photo written by an earlier pair that did
        // not overlap cannot be taken for one of this pair.
        for (int pair = 0; pair < 20 && !overlapped; ++pair) {
            QSignalSpy errors(&player.backend, &VideoPlayerBackend::errorOccurred);
            const int before = captured.count();
            const QString first = m_dir.filePath(QStringLiteral("first%1.png").arg(pair));
            const QString second = m_dir.filePath(QStringLiteral("second%1.png").arg(pair));
            player.backend.captureImage(first);
            player.backend.captureImage(second);
            // Counted before the event loop runs again, so only an error raised inside the
            // captureImage() calls is seen.
            overlapped = errors.count() == 1;
            if (overlapped) {
                QCOMPARE(errors.first().first().value<CMediaObject::Error>(),
                         CMediaObject::ErrorImageCaptureInternal);
                QTRY_COMPARE_WITH_TIMEOUT(captured.count(), before + 1, 10000);
                QCOMPARE(captured.last().first().toString(), first);
                QVERIFY(!QFile::exists(second));
            } else {
                QCOMPARE(errors.count(), 0);
                // Both photos are awaited before the next pair, or one still running would refuse
                // that pair's first request.
                QTRY_COMPARE_WITH_TIMEOUT(captured.count(), before + 2, 10000);
            }
        }
        QVERIFY(overlapped);

        // A photo that cannot be written is a failed capture, told once after its attempts.
        {
            QSignalSpy errors(&player.backend, &VideoPlayerBackend::errorOccurred);
            const int before = captured.count();
            player.backend.captureImage(m_dir.filePath(QStringLiteral("missing/still.png")));
            QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
            QCOMPARE(errors.first().first().value<CMediaObject::Error>(),
                     CMediaObject::ErrorImageCaptureInternal);
            // Time for a repeated error or a late photo to arrive, which the two counts below
            // would show.
            QTest::qWait(200);
            QCOMPARE(errors.count(), 1);
            QCOMPARE(captured.count(), before);
        }

        player.backend.stop();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StateStopped, 10000);
    }

    void newSourceWhilePlayingTearsDown()
    {
        Player player;
        player.backend.setSourceUrl(QUrl::fromLocalFile(mp4()));
        player.backend.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePlaying, 20000);
        player.backend.setSourceUrl(QUrl::fromLocalFile(avi()));
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StateStopped, 10000);
        QVERIFY(!player.backend.pipeline()->isInitialized());
        player.backend.start();
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StatePlaying, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player.backend.duration() > 0, 10000);
        // 2000 is the length of the avi clip: a duration left over from the mp4 one, 4000, would
        // fail.
        QVERIFY(qAbs(player.backend.duration() - 2000) < 200);
        player.backend.stop();
    }

    // A recording cut off before its index was written cannot be played: the operator is told.
    void cutOffFileIsAnInternalError()
    {
        QFile whole(mp4());
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QString cut = m_dir.filePath(QStringLiteral("cut off.mp4"));
        QFile part(cut);
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(whole.read(whole.size() / 2));
        // Closing writes out what QFile still buffers, so the player opens the complete half.
        part.close();
        Player player;
        QSignalSpy errors(&player.backend, &VideoPlayerBackend::errorOccurred);
        player.backend.setSourceUrl(QUrl::fromLocalFile(cut));
        player.backend.start();
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 20000);
        // The number of errors is left open, one or more, but each has to be the internal one.
        for (const QList<QVariant> &error : qAsConst(errors))
            QCOMPARE(error.first().value<CMediaObject::Error>(), CMediaObject::ErrorInternal);
        QTRY_VERIFY_WITH_TIMEOUT(!player.backend.pipeline()->isInitialized(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(player.backend.state(), CVideoPlayer::StateStopped, 10000);
        QCOMPARE(player.backend.duration(), qint64(0));
    }

    void noVideoItemIsAnInternalError()
    {
        // Without a pipeline a photo is refused at once.
        VideoPlayerBackend bare;
        // This backend is never initialized, and the error is counted without running the event
        // loop: the refusal comes inside the call.
        QSignalSpy refused(&bare, &VideoPlayerBackend::errorOccurred);
        bare.captureImage(m_dir.filePath(QStringLiteral("never.png")));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().value<CMediaObject::Error>(),
                 CMediaObject::ErrorImageCaptureInternal);

        // Not headless and given no video item, so there is nowhere to show the picture.
        Player player(false);
        QSignalSpy errors(&player.backend, &VideoPlayerBackend::errorOccurred);
        player.backend.start(); // no source: nothing at all
        QCOMPARE(errors.count(), 0);
        player.backend.setSourceUrl(QUrl::fromLocalFile(mp4()));
        player.backend.start();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().value<CMediaObject::Error>(), CMediaObject::ErrorInternal);
        // Lets the event loop run, so a start that went on after the error would show as a state
        // other than stopped.
        QTest::qWait(300);
        QCOMPARE(player.backend.state(), CVideoPlayer::StateStopped);
    }

private:
    // The spaces in the name are escaped in a URL, so playing this clip also tests the way from
    // path to URL and back.
    QString mp4() const { return m_dir.filePath(QStringLiteral("clip with audio.mp4")); }
    QString avi() const { return m_dir.filePath(QStringLiteral("clip.avi")); }
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
