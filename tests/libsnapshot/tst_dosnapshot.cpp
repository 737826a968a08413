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
    void interruptCancelsPendingJobs();

private:
    QTemporaryDir m_dir;
    SnapshotClips m_clips{QString()};
};

void TestDoSnapshot::initTestCase()
{
    m_clips = SnapshotClips(m_dir.path());
    const QString error = m_clips.makeAll();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDoSnapshot::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no files") << QStringList{} << "Please provide one or more filenames\n\n";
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
    program.setWorkingDirectory(work.path());
    program.start(DO_SNAPSHOT_PATH, {"-s", root.filePath("videos"), m_clips.path("mpeg2.mkv"),
                                     m_clips.path("missing.mp4"), m_clips.path("notes.txt")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    const QString out = QString::fromUtf8(program.readAllStandardOutput());

    QCOMPARE(out.count("Queued: "), 5);
    QVERIFY(out.contains("5 snapshot jobs pending.\n"));
    QVERIFY(out.contains("RUNNING\t" + root.filePath("videos/deeper/clip.mp4") + "\n"));
    QVERIFY(out.contains(QRegularExpression(
            "OK \\(\\d+ bytes of PNG data\\)\t"
            + QRegularExpression::escape(root.filePath("videos/deeper/clip.mp4")))));
    QVERIFY(out.contains("ERROR\t" + root.filePath("videos/clip.webm")
                         + " (Unsupported format)\n"));
    QVERIFY(out.contains("ERROR\t" + m_clips.path("missing.mp4")
                         + " (No interesting image found)\n"));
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

void TestDoSnapshot::interruptCancelsPendingJobs()
{
    const QString fifo = m_dir.filePath("stalled");
    QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int writer = open(fifo.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);

    QProcess program;
    program.start(DO_SNAPSHOT_PATH, {fifo, m_clips.path("h264.mp4")});
    QVERIFY(program.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += program.readAllStandardOutput()).contains("RUNNING\t"), 60000);
    QVERIFY(out.contains("2 snapshot jobs pending.\n"));
    QCOMPARE(::kill(program.processId(), SIGINT), 0);
    QVERIFY(program.waitForFinished(60000));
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
