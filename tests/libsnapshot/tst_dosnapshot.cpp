/*
 * Runs the program at DO_SNAPSHOT_PATH as a child process and judges it by its exit code, its
 * output and the PNG files it writes. initTestCase makes the sample videos once, and later tests
 * copy, link or pass them on the command line. Tests that expect PNG files give the program a
 * temporary working folder, since it writes them there. One test compares a picture with frames
 * taken by ffmpeg, and another stalls the program on a named pipe to interrupt it.
 */
#include "snapshotclips.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

class TestDoSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void snapshotsOfFilesAndFolders();
    void folderLinksAreEnteredOnce();
    void videoStartingLateMatchesFfmpeg();
    void interruptCancelsPendingJobs_data();
    void interruptCancelsPendingJobs();

private:
    QTemporaryDir m_dir;
    // Has no usable folder until initTestCase puts in one made from m_dir.
    SnapshotClips m_clips{QString()};
};

void TestDoSnapshot::initTestCase()
{
    m_clips = SnapshotClips(m_dir.path());
    const QString error = m_clips.makeAll();
    // A failure here makes Qt skip the tests, so none runs without its samples.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDoSnapshot::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no files") << QStringList{} << "Please provide one or more filenames\n\n";
    // 90 belongs to -h, so no file name is left.
    QTest::newRow("only options") << QStringList{"-s", "-h", "90"}
                                  << "Please provide one or more filenames\n\n";
    QTest::newRow("bad number") << QStringList{"--width=wide", "a.mp4"} << "Error initializing: ";
    QTest::newRow("unknown option") << QStringList{"--colour", "a.mp4"} << "Error initializing: ";
}

void TestDoSnapshot::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess program;
    program.start(DO_SNAPSHOT_PATH, arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).startsWith(message));
}

void TestDoSnapshot::snapshotsOfFilesAndFolders()
{
    QDir root(m_dir.path());
    QVERIFY(root.mkpath("videos/deeper"));
    QVERIFY(QFile::copy(m_clips.path("h264.mp4"), root.filePath("videos/deeper/clip.mp4")));
    QVERIFY(QFile::copy(m_clips.path("vp8.webm"), root.filePath("videos/clip.webm")));
    QTemporaryDir work;
    QProcess program;
    // The PNG files land in the working folder, so an empty one shows exactly what was written.
    program.setWorkingDirectory(work.path());
    // Five jobs: two found below the videos folder, one of them a level deeper, and three named
    // directly, of which one file does not exist.
    program.start(DO_SNAPSHOT_PATH, {"-s", root.filePath("videos"), m_clips.path("mpeg2.mkv"),
                                     m_clips.path("missing.mp4"), m_clips.path("notes.txt")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Three of the five jobs fail, yet the program ends with 0: a failed snapshot does not change
    // the exit code.
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    const QString out = QString::fromUtf8(program.readAllStandardOutput());

    QCOMPARE(out.count("Queued: "), 5);
    // The jobs run as soon as they are queued: one may end before the count is first printed.
    // Each count printed is a change, down from the five queued.
    QList<int> pending;
    QRegularExpressionMatchIterator lines = QRegularExpression("^(\\d+) snapshot jobs pending\\.$",
                                                               QRegularExpression::MultilineOption)
                                                    .globalMatch(out);
    while (lines.hasNext())
        pending << lines.next().captured(1).toInt();
    QVERIFY2(!pending.isEmpty() && pending.first() <= 5 && pending.last() >= 1, qPrintable(out));
    // Strictly falling: 5, 3, 1 passes, while a repeated 3, 3 fails.
    for (int i = 1; i < pending.size(); ++i)
        QVERIFY2(pending[i] < pending[i - 1], qPrintable(out));
    QVERIFY(out.contains("RUNNING\t" + root.filePath("videos/deeper/clip.mp4") + "\n"));
    QVERIFY(out.contains(QRegularExpression(
            "OK \\(\\d+ bytes of PNG data\\)\t"
            + QRegularExpression::escape(root.filePath("videos/deeper/clip.mp4")))));
    QVERIFY(out.contains("ERROR\t" + root.filePath("videos/clip.webm")
                         + " (Unsupported format)\n"));
    QVERIFY(out.contains("ERROR\t" + m_clips.path("missing.mp4")
                         + " (No interesting image found)\n"));
    // The line ends right after the path: for this kind of error no reason follows.
    QVERIFY(out.contains("ERROR\t" + m_clips.path("notes.txt") + "\n"));
    QVERIFY(out.contains("Wrote PNG file clip.mp4.png\n"));
    QVERIFY(out.contains("Wrote PNG file mpeg2.mkv.png\n"));

    for (const QString &png : {QString("clip.mp4.png"), QString("mpeg2.mkv.png")}) {
        const QString path = QDir(work.path()).filePath(png);
        QCOMPARE(QImage(path).size(), QSize(240, 180)); // height 180 by default, width follows
        QProcess pngcheck;
        pngcheck.start("pngcheck", {path});
        QVERIFY(pngcheck.waitForFinished(30000));
        QCOMPARE(pngcheck.exitCode(), 0);
    }
    QCOMPARE(QDir(work.path()).entryList(QDir::Files).size(), 2);
}

namespace {

QString runDoSnapshot(const QStringList &arguments, const QString &workingDirectory = QString(),
                      int timeoutMs = 120000)
{
    QProcess program;
    program.setWorkingDirectory(workingDirectory);
    program.start(DO_SNAPSHOT_PATH, arguments);
    // On a time-out the returned text lacks the expected output, so a hanging program fails the
    // caller's checks on what was printed.
    if (!program.waitForFinished(timeoutMs)) {
        program.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        program.waitForFinished();
        return QStringLiteral("(did not end)");
    }
    return QString::fromUtf8(program.readAllStandardOutput());
}

// Mean difference of the colour channels of two pictures of one size, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    // One 32-bit value per pixel in both, so the rows can be read as QRgb arrays whatever the
    // source format.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            sum += qAbs(qRed(p[column]) - qRed(q[column]))
                   + qAbs(qGreen(p[column]) - qGreen(q[column]))
                   + qAbs(qBlue(p[column]) - qBlue(q[column]));
        }
    }
    // Three channels per pixel: if each channel is off by 2, the mean is 2. Both pictures must
    // have the same size, not zero, as x alone sets the bounds.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

void TestDoSnapshot::folderLinksAreEnteredOnce()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath("tree/sub"));
    QVERIFY(QFile::copy(m_clips.path("h264.mp4"), root.filePath("tree/sub/clip.mp4")));
    // Two links back up the tree: followed, they never end.
    QVERIFY(QFile::link(root.filePath("tree"), root.filePath("tree/sub/up")));
    QVERIFY(QFile::link(root.filePath("tree/sub"), root.filePath("tree/sub/self")));
    // A link to a folder outside the tree is entered like a folder.
    QVERIFY(root.mkpath("elsewhere"));
    QVERIFY(QFile::copy(m_clips.path("h264.mkv"), root.filePath("elsewhere/other.mkv")));
    QVERIFY(QFile::link(root.filePath("elsewhere"), root.filePath("tree/outside")));
    // The same folder named twice on the command line is entered once.
    const QString out = runDoSnapshot(
            {root.filePath("tree"), root.filePath("tree/sub/self"), "-h", "60"}, QString(), 60000);
    // Only clip.mp4 and other.mkv are queued; the second argument is a link to tree/sub, which
    // also lies in tree.
    QCOMPARE(out.count("Queued: "), 2);
    QCOMPARE(out.count("OK ("), 2);
    QVERIFY(out.contains("Queued: " + root.filePath("tree/sub/clip.mp4") + " "));
    // Named by the path through the link, not by the folder it points to.
    QVERIFY(out.contains("Queued: " + root.filePath("tree/outside/other.mkv") + " "));
}

void TestDoSnapshot::videoStartingLateMatchesFfmpeg()
{
    QTemporaryDir work;
    // 240 is the clip's own height, so no scaling blurs the comparison with ffmpeg's frames.
    const QString out = runDoSnapshot({"-s", "-h", "240", m_clips.path("late.mp4")}, work.path());
    QVERIFY2(out.contains("Wrote PNG file late.mp4.png\n"), qPrintable(out));
    const QImage ours(QDir(work.path()).filePath("late.mp4.png"));
    QCOMPARE(ours.size(), QSize(320, 240));

    // ffmpeg's first frame, and one from later in the clip for scale.
    const QString first = QDir(work.path()).filePath("first.png");
    const QString later = QDir(work.path()).filePath("later.png");
    QCOMPARE(SnapshotClips::run("ffmpeg", {"-v", "error", "-i", m_clips.path("late.mp4"),
                                           "-frames:v", "1", first}),
             QString());
    // Frames are numbered from 0, so this is the 21st of 25; the backslash keeps ffmpeg from
    // reading the comma as the end of the filter.
    QCOMPARE(SnapshotClips::run("ffmpeg", {"-v", "error", "-i", m_clips.path("late.mp4"), "-vf",
                                           "select=eq(n\\,20)", "-frames:v", "1", later}),
             QString());
    // Both limits below must hold: a distance of 1.5 to the first frame passes only if the later
    // one is more than 4.5 away.
    const double toFirst = meanDifference(ours, QImage(first));
    const double toLater = meanDifference(ours, QImage(later));
    // The colour conversions differ by a level or so; another frame differs far more.
    QVERIFY2(toFirst < 2.0 && toFirst * 3 < toLater,
             qPrintable(QStringLiteral("%1 / %2").arg(toFirst).arg(toLater)));
}

void TestDoSnapshot::interruptCancelsPendingJobs_data()
{
    QTest::addColumn<bool>("withWriter");
    QTest::newRow("stalled in a read") << true;
    QTest::newRow("stalled in the open") << false;
}

void TestDoSnapshot::interruptCancelsPendingJobs()
{
    QFETCH(bool, withWriter);
    const QString fifo = m_dir.filePath(withWriter ? "stalled-read" : "stalled-open");
    QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // On Linux, opening a pipe for reading and writing does not wait for a peer, and the open end
    // keeps the pipe from reporting its end, so the program blocks in its read. With no writer it
    // blocks in its open.
    const int writer = withWriter ? open(fifo.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC) : -1;
    QVERIFY(!withWriter || writer >= 0);

    QProcess program;
    // The pipe comes first, so the valid video waits behind it and both are still pending at the
    // interrupt.
    program.start(DO_SNAPSHOT_PATH, {fifo, m_clips.path("h264.mp4")});
    QVERIFY(program.waitForStarted());
    QByteArray out;
    // Each try takes the new output and adds it, since a read empties the buffer; the checks below
    // need the whole text.
    QTRY_VERIFY_WITH_TIMEOUT((out += program.readAllStandardOutput()).contains("RUNNING\t"), 60000);
    QVERIFY(out.contains("2 snapshot jobs pending.\n"));
    QCOMPARE(::kill(program.processId(), SIGINT), 0);
    QVERIFY(program.waitForFinished(60000));
    if (writer >= 0)
        close(writer);
    out += program.readAllStandardOutput();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(out.contains("\nInterrupted.\n"));
    QVERIFY(out.contains("Cancelling snapshot " + fifo.toLocal8Bit() + ".\n"));
    QVERIFY(out.contains("Cancelling snapshot " + m_clips.path("h264.mp4").toLocal8Bit() + ".\n"));
    QVERIFY(!out.contains("OK ("));
}

QTEST_GUILESS_MAIN(TestDoSnapshot)
#include "tst_dosnapshot.moc"
