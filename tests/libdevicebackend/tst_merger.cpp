/*
 * Checks the video merger and the thumbnail creator on short clips generated into temporary
 * folders. The backends work asynchronously: a test asks for a job, lets the event loop run and
 * gathers the answers from signals. The results are then judged from outside, by the files left in
 * the folder, the properties of the streams and the checksums of decoded frames. The merger tests
 * use one backend for several merges in a row, because one merge must not disturb the next.
 */
#include "mediaprobe.h"
#include "testclips.h"

#include "libdevicebackend/multimedia/videomergerbackend.h"
#include "libdevicebackend/multimedia/videothumbnailcreatorbackend.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using Tavrin::Multimedia::CMediaObject;
using Tavrin::Multimedia::CVideoMerger;
using Velk::Multimedia::VideoMergerBackend;
using Velk::Multimedia::VideoThumbnailCreatorBackend;
using namespace MediaProbe;

namespace {

// The frame checksums of the first `count` frames of a file's video.
QStringList frameSums(const QString &file, int count)
{
    QProcess ffmpeg;
    // The arguments go to ffmpeg as a list without a shell, so blanks and a '#' in file names need
    // no quoting. The framemd5 output decodes the video and writes one line per picture.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
                  QStringLiteral("-map"), QStringLiteral("0:v:0"), QStringLiteral("-frames:v"),
                  QString::number(count), QStringLiteral("-f"), QStringLiteral("framemd5"),
                  QStringLiteral("-")});
    ffmpeg.waitForFinished(120000);
    QStringList sums;
    for (const QByteArray &line : ffmpeg.readAllStandardOutput().split('\n')) {
        // Header lines begin with '#'. In the others the checksum is the last of the
        // comma-separated fields, after numbers such as the time stamps and the size; leaving
        // those out lets frames be compared across files.
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        sums.append(QString::fromLatin1(line.split(',').last().trimmed()));
    }
    // If ffmpeg cannot read the file the list is short or empty, and two empty lists would compare
    // equal. A caller that depends on the sums has to check their number too.
    return sums;
}

QStringList entries(const QString &folder)
{
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The members are initialised in the order written: the folder, then the paths in it, then `made`,
// which encodes the clips. `made` has to stay last. The folder and the clips in it are deleted
// with the object.
struct Clips
{
    QTemporaryDir dir;
    QString first = dir.filePath(QStringLiteral("first.mp4"));
    QString second = dir.filePath(QStringLiteral("second.mp4"));
    // The merger copies the coded pictures without decoding them: a small picture shows what a
    // full HD one does, for a tenth of the encoding and of the checksums' decoding.
    bool made = makeClip(first, 640, 360, 10, 10, QStringLiteral("smpte"))
                && makeClip(second, 640, 360, 20, 10, QStringLiteral("ball"));
};

} // namespace

class TestMerger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gst_init(nullptr, nullptr);
        // QSignalSpy needs the type registered to record this argument, and the tests read it back
        // with value().
        qRegisterMetaType<CMediaObject::Error>();
    }

    void twoClipsBecomeOne()
    {
        Clips clips;
        QVERIFY(clips.made);
        VideoMergerBackend merger;
        merger.initialize();
        QSignalSpy started(&merger, &VideoMergerBackend::mergeStarted);
        QSignalSpy progress(&merger, &VideoMergerBackend::mergeProgress);
        QSignalSpy finished(&merger, &VideoMergerBackend::mergeFinished);
        QSignalSpy errors(&merger, &VideoMergerBackend::errorOccurred);
        // The blank and the '#' are there on purpose: a path wrongly treated as URL text would be
        // cut off at the '#'.
        const QString output = clips.dir.filePath(QStringLiteral("merged video #1.mp4"));
        merger.merge(QUrl::fromLocalFile(clips.first), QUrl::fromLocalFile(clips.second),
                     QUrl::fromLocalFile(output));
        // True as soon as merge() returns, before any event loop turn. That is why the second call
        // below can be refused at once, with its error counted on the next line.
        QVERIFY(merger.isMerging());
        // A second merge meanwhile is refused and leaves the running one alone.
        const QString other = clips.dir.filePath(QStringLiteral("other.mp4"));
        merger.merge(QUrl::fromLocalFile(clips.second), QUrl::fromLocalFile(clips.first),
                     QUrl::fromLocalFile(other));
        QCOMPARE(errors.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(started.count(), 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(merger.state(), CVideoMerger::StateStopped);
        QVERIFY(!QFile::exists(other));
        // No temporary file stays beside the output.
        QCOMPARE(entries(clips.dir.path()).size(), 3);
        for (const QList<QVariant> &percent : qAsConst(progress))
            QVERIFY(percent.first().toInt() >= 0 && percent.first().toInt() <= 100);

        // The clips last 10 s and 20 s, so the whole must come to 30 s; a lost clip or a gap at
        // the join would show here.
        QVERIFY(qAbs(duration(output) - 30.0) <= 0.1);
        const QJsonArray tracks = streams(output);
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks.first().toObject().value(QStringLiteral("codec_name")).toString(),
                 QStringLiteral("h264"));
        QCOMPARE(tracks.first().toObject().value(QStringLiteral("width")).toInt(), 640);
        const QStringList firstSums = frameSums(clips.first, 100);
        // Guards the comparison that follows: empty lists from a failed ffmpeg run would otherwise
        // pass as equal.
        QCOMPARE(firstSums.size(), 100);
        QCOMPARE(frameSums(output, 100), firstSums);
        // Decodes the output, so damage at the join between the clips is found as well, beyond the
        // 100 frames compared above.
        QVERIFY(decodeErrors(output).isEmpty());

        // The next merge builds afresh and uses its own files, also one asked for from the
        // report of the one before: the end of that one's pipeline does not end it.
        const QString again = clips.dir.filePath(QStringLiteral("again.mp4"));
        const QString third = clips.dir.filePath(QStringLiteral("third.mp4"));
        merger.merge(QUrl::fromLocalFile(clips.first), QUrl::fromLocalFile(clips.first),
                     QUrl::fromLocalFile(third));
        bool askedAgain = false;
        connect(&merger, &VideoMergerBackend::mergeFinished, this, [&] {
            // exchange() returns the old value, so only the first report asks for another merge.
            // Without it each finished merge would start the next one and the count would never
            // settle at three.
            if (!std::exchange(askedAgain, true))
                merger.merge(QUrl::fromLocalFile(clips.second), QUrl::fromLocalFile(clips.first),
                             QUrl::fromLocalFile(again));
        });
        // Asked from its start report, a merge more is refused.
        QList<bool> mergingAtStart;
        // Connected after the merge into third.mp4 was requested, and still in time for its start
        // report, which comes later from the event loop.
        connect(&merger, &VideoMergerBackend::mergeStarted, this, [&] {
            mergingAtStart.append(merger.isMerging());
            merger.merge(QUrl::fromLocalFile(clips.first), QUrl::fromLocalFile(clips.second),
                         QUrl::fromLocalFile(other));
        });
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 60000);
        QCOMPARE(started.count(), 3);
        QCOMPARE(mergingAtStart, QList<bool>({true, true}));
        // One refusal from the beginning of the test and one from each of the two start reports
        // since then.
        QCOMPARE(errors.count(), 3);
        QVERIFY(!QFile::exists(other));
        QVERIFY(QFile::exists(third));
        // This merge was given the clips in reverse, so its first pictures must be those of the
        // second clip.
        QCOMPARE(frameSums(again, 5), frameSums(clips.second, 5));
    }

    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<bool>("missingInput");
        QTest::addColumn<int>("error");
        // The output path runs through a regular file as if it were a folder. That fails for every
        // user, while a folder without write permission would not stop root.
        QTest::newRow("output below a regular file") << false << int(CMediaObject::ErrorFileAccess);
        QTest::newRow("missing first input") << true << int(CMediaObject::ErrorInternal);
    }
    void failuresLeaveNoFile()
    {
        QFETCH(bool, missingInput);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(makeClip(clip, 320, 240, 2, 10));
        QFile blocker(dir.filePath(QStringLiteral("plain")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString output = missingInput ? dir.filePath(QStringLiteral("out.mp4"))
                                            : dir.filePath(QStringLiteral("plain/out.mp4"));
        const QString first = missingInput ? dir.filePath(QStringLiteral("gone.mp4")) : clip;
        VideoMergerBackend merger;
        merger.initialize();
        QSignalSpy finished(&merger, &VideoMergerBackend::mergeFinished);
        QSignalSpy errors(&merger, &VideoMergerBackend::errorOccurred);
        merger.merge(QUrl::fromLocalFile(first), QUrl::fromLocalFile(clip),
                     QUrl::fromLocalFile(output));
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
        QCOMPARE(errors.first().first().value<CMediaObject::Error>(), CMediaObject::Error(error));
        // Gives a second error or a late finish report time to appear before the counts are
        // checked.
        QTest::qWait(200);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(merger.state(), CVideoMerger::StateStopped);
        QVERIFY(!merger.isMerging());
        // Both rows create the same two files, so one listing serves for both. A partial output or
        // a temporary file would be a further entry.
        QCOMPARE(entries(dir.path()),
                 QStringList({QStringLiteral("clip.mp4"), QStringLiteral("plain")}));

        // An empty output is refused before anything starts.
        QTest::ignoreMessage(QtCriticalMsg,
                             "bool Velk::Multimedia::VideoMergerPipeline::prepare() Output merge "
                             "file empty.");
        QTest::ignoreMessage(QtCriticalMsg,
                             "virtual bool Velk::Multimedia::VideoMergerPipeline::"
                             "prepareStateChange(GstState) Unable to configure pipe, not started.");
        QTest::ignoreMessage(QtCriticalMsg,
                             "void Velk::Multimedia::VideoMergerPipeline::start() Unable to change "
                             "state to PLAYING.");
        merger.merge(QUrl::fromLocalFile(clip), QUrl::fromLocalFile(clip), QUrl());
        QVERIFY(!merger.isMerging());
        QTest::qWait(200);
        // Still the one error from before: the refusal of an empty output goes to the log and is
        // not reported by errorOccurred.
        QCOMPARE(errors.count(), 1);
    }

    void thumbnailsNameTheirVideos()
    {
        QTemporaryDir dir;
        const QString big = dir.filePath(QStringLiteral("big clip.mp4"));
        const QString small = dir.filePath(QStringLiteral("small#1.mp4"));
        QVERIFY(makeClip(big, 640, 360, 2, 10));
        QVERIFY(makeClip(small, 320, 240, 2, 10));
        VideoThumbnailCreatorBackend backend;
        // The answers come on the job thread; they are taken here, as the front object does.
        QList<QPair<QUrl, QSize>> ready;
        QList<QUrl> failed;
        connect(
                &backend, &VideoThumbnailCreatorBackend::thumbnailReady, this,
                [&ready](const QUrl &url, const QImage &image) {
                    ready.append({url, image.size()});
                },
                Qt::QueuedConnection);
        connect(
                &backend, &VideoThumbnailCreatorBackend::thumbnailCreationFailed, this,
                [&failed](const QUrl &url) { failed.append(url); }, Qt::QueuedConnection);
        backend.requestThumbnailImage(QUrl::fromLocalFile(big));
        backend.requestThumbnailImage(QUrl::fromLocalFile(small));
        backend.requestThumbnailImage(
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.mp4"))));
        // The sum is awaited, since the answers may come in any order and the missing file counts
        // as one.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count() + failed.count(), 3, 60000);
        QCOMPARE(ready.count(), 2);
        // Sorted by file name, so the check does not depend on which job ended first. The lookup
        // also shows that the blank and the '#' survive the way through the URL.
        QHash<QString, QSize> sizes;
        for (const auto &answer : qAsConst(ready))
            sizes.insert(answer.first.toLocalFile(), answer.second);
        QCOMPARE(sizes.value(big), QSize(640, 360));
        QCOMPARE(sizes.value(small), QSize(320, 240));
        QCOMPARE(failed.first().fileName(), QStringLiteral("none.mp4"));
        QCOMPARE(backend.outstandingRequests(), 0);

        // Cancelled before its job ends: no answer at all.
        backend.requestThumbnailImage(QUrl::fromLocalFile(big));
        backend.cancelThumbnailImageRequests();
        // The cancelled request stops counting at once, even if its job is still at work.
        QCOMPARE(backend.outstandingRequests(), 0);
        // Long enough for the job to run to its end, so an answer that slipped past the cancelling
        // would raise one of the counts left from above.
        QTest::qWait(3000);
        QCOMPARE(ready.count(), 2);
        QCOMPARE(failed.count(), 1);
    }
};

// Nothing here opens a window and QImage works without a GUI application, so the test runs without
// a display.
QTEST_GUILESS_MAIN(TestMerger)
#include "tst_merger.moc"
