/*
 * Builds two short MP4 clips with GStreamer, asks the thumbnail backend for both, and checks which
 * signal answers each. The clip that turns from black to a picture must give an image of that
 * picture in the clip's own size, while the clip that is black throughout must end in the failure
 * signal. Both answers are collected in local lists, and the checks start once two answers have
 * come in.
 */
#include "testclips.h"

#include "libdevicebackend/multimedia/videothumbnailcreatorbackend.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using Velk::Multimedia::VideoThumbnailCreatorBackend;

// Recordings that begin on the black fallback frame: black as encoders give it (luma 16).
class TestThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void firstPictureAfterABlackStart()
    {
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("blackstart.mp4"));
        const QString black = dir.filePath(QStringLiteral("black.mp4"));
        // Two seconds of black, then the test picture.
        QProcess launch;
        launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // At 25 frames a second the 50 black buffers last 2 s, and the 25 picture buffers after
        // them 1 s. concat plays its inputs in turn, so the black part comes first. The path is
        // filled in before the split at spaces, so it must contain none itself.
        launch.start(QStringLiteral("gst-launch-1.0"),
                     QStringList{QStringLiteral("-q")}
                             + QStringLiteral("concat name=c ! x264enc speed-preset=ultrafast ! "
                                              "h264parse ! mp4mux ! filesink location=%1 "
                                              "videotestsrc pattern=black num-buffers=50 ! "
                                              "video/x-raw,format=I420,width=320,height=240,"
                                              "framerate=25/1 ! c. videotestsrc num-buffers=25 ! "
                                              "video/x-raw,format=I420,width=320,height=240,"
                                              "framerate=25/1 ! c.")
                                       .arg(clip)
                                       .split(QLatin1Char(' ')));
        QVERIFY(launch.waitForFinished(60000) && launch.exitCode() == 0);
        QVERIFY(makeClip(black, 320, 240, 2, 25, QStringLiteral("black")));

        VideoThumbnailCreatorBackend backend;
        QList<QPair<QUrl, QImage>> ready;
        QList<QUrl> failed;
        // Queued with this as context, the lambdas run in the test's thread, from the event loop
        // that the wait below spins. The lists therefore need no lock.
        connect(
                &backend, &VideoThumbnailCreatorBackend::thumbnailReady, this,
                [&ready](const QUrl &url, const QImage &image) {
                    ready.append({url, image});
                },
                Qt::QueuedConnection);
        connect(
                &backend, &VideoThumbnailCreatorBackend::thumbnailCreationFailed, this,
                [&failed](const QUrl &url) { failed.append(url); }, Qt::QueuedConnection);
        backend.requestThumbnailImage(QUrl::fromLocalFile(clip));
        backend.requestThumbnailImage(QUrl::fromLocalFile(black));
        QTRY_COMPARE_WITH_TIMEOUT(ready.count() + failed.count(), 2, 60000);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first.toLocalFile(), clip);
        const QImage image = ready.first().second;
        QCOMPARE(image.size(), QSize(320, 240));
        // The bars: the white one at the left, not black.
        QVERIFY2(qGray(image.pixel(10, 10)) > 150,
                 qPrintable(QString::number(qGray(image.pixel(10, 10)))));
        // A clip that stays black has no thumbnail.
        QCOMPARE(failed, QList<QUrl>{QUrl::fromLocalFile(black)});
    }
};

QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
