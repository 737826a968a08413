/*
 * Tests recording time derived from free disk space, the countdown of a recording budget, and the
 * probing of media files for duration and picture size. Each test builds its own monitor or
 * discoverer, so their state does not carry over from one test to the next. Signals are caught by
 * QSignalSpy objects, which record only what is emitted after they are connected, so their place
 * among the calls matters. The disk tests replace the free-space query with a lambda, while the
 * discoverer tests read clips that gst-launch-1.0 writes into a temporary folder.
 */
#include "libdevicebackend/multimedia/videodiscoverer.h"
#include "libdevicebackend/multimedia/videostoragemonitor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

using Tavrin::AppLogic::CVideoCreationHandler;
using Velk::Multimedia::VideoDiscoverer;

namespace {

// Splits the pipeline text at single blanks and starts the program without a shell, so a source
// cannot hold quoted arguments. The file path travels inside one argument and may contain blanks.
// A launch that fails or runs past 30 seconds gives false before the exit code is read.
bool makeClip(const QString &file, const QString &source)
{
    QProcess launch;
    QStringList args{QStringLiteral("-q")};
    args += source.split(QLatin1Char(' '));
    args << QStringLiteral("!") << QStringLiteral("filesink") << QStringLiteral("location=") + file;
    launch.start(QStringLiteral("gst-launch-1.0"), args);
    return launch.waitForFinished(30000) && launch.exitCode() == 0;
}

// 30 frames at 30 per second make a clip of about one second, the length that discovererNames()
// expects.
const char VideoClip[] = "videotestsrc num-buffers=30 ! video/x-raw,width=320,height=240,"
                         "framerate=30/1 ! x264enc ! mp4mux";

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without the ending then runs once per row.
class TestMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondsFromFreeSpace_data();
    void secondsFromFreeSpace();
    void zeroBitrateKeepsTheLastValue();
    void newFileWatchesItsNearestFolder();
    void initialBudgetsOnceSomeoneListens();
    void pauseCountsTheTimeSoFar();
    void overrunBudgetKeepsCounting();
    void discovererNames_data();
    void discovererNames();
    void discovererFailures();
};

void TestMonitors::initTestCase()
{
    // Registered so that the spies can store the enum as a signal argument and value<>() can read
    // it back.
    qRegisterMetaType<CVideoCreationHandler::Error>();
    gst_init(nullptr, nullptr);
    // Load the demuxer and decoder plug-ins once, so that the first discovery does not spend
    // its 3 seconds on that on a busy machine.
    for (const char *factory : {"qtdemux", "h264parse", "avdec_h264", "wavparse"}) {
        // A plug-in that is not installed gives null and is skipped. A new element has a floating
        // reference; sinking it first makes it an ordinary one, which the unref then releases.
        if (GstElement *element = gst_element_factory_make(factory, nullptr))
            gst_object_unref(gst_object_ref_sink(element));
    }
}

void TestMonitors::secondsFromFreeSpace_data()
{
    QTest::addColumn<qint64>("available");
    QTest::addColumn<uint>("bitrate");
    QTest::addColumn<uint>("seconds");
    // The rows imply a reserve of 1 GB and a bitrate in kbit/s: (4000000000 - 1000000000) bytes *
    // 8 / 3000000 bit/s = 8000 s. At 8000 the same space lasts 3000 s.
    QTest::newRow("4 GB at 3000") << qint64(4000000000) << 3000u << 8000u;
    QTest::newRow("raw mode") << qint64(4000000000) << 8000u << 3000u;
    QTest::newRow("below the reserve") << qint64(500000000) << 3000u << 0u;
}

void TestMonitors::secondsFromFreeSpace()
{
    QFETCH(qint64, available);
    QFETCH(uint, bitrate);
    QFETCH(uint, seconds);
    QTemporaryDir dir;
    VideoStorageMonitor monitor;
    // The lambda fixes the free space, so the result does not depend on the disk of the test
    // machine.
    monitor.setBytesAvailable([available](QStorageInfo &) { return available; });
    monitor.setPath(dir.path());
    QSignalSpy changed(&monitor, &VideoStorageMonitor::secondsAvailableChanged);
    monitor.setBitrate(bitrate);
    monitor.checkDiskSpace();
    QCOMPARE(monitor.getSecondsAvailable(), seconds);
}

void TestMonitors::zeroBitrateKeepsTheLastValue()
{
    QTemporaryDir dir;
    VideoStorageMonitor monitor;
    monitor.setBytesAvailable([](QStorageInfo &) { return qint64(4000000000); });
    monitor.setPath(dir.path());
    monitor.checkDiskSpace();
    // No bitrate was set, so 8000 s also pins the default of 3000.
    QCOMPARE(monitor.getSecondsAvailable(), 8000u);
    monitor.setBytesAvailable([](QStorageInfo &) { return qint64(2000000000); });
    // At the default rate, 2 GB would give 2666 s. With a bitrate of 0 there is nothing to divide
    // by, and the earlier 8000 has to stay.
    monitor.setBitrate(0);
    monitor.checkDiskSpace();
    QCOMPARE(monitor.getSecondsAvailable(), 8000u);
}

void TestMonitors::newFileWatchesItsNearestFolder()
{
    // A folder on another volume than the home folder, so that the two can be told apart.
    const QString shm = QStringLiteral("/dev/shm");
    if (!QDir(shm).exists()
        || QStorageInfo(shm).rootPath() == QStorageInfo(QDir::homePath()).rootPath())
        QSKIP("no second volume beside the home folder");
    QTemporaryDir dir(shm + QStringLiteral("/monitor-XXXXXX"));
    VideoStorageMonitor monitor;
    QSignalSpy path(&monitor, &VideoStorageMonitor::pathChanged);
    // Neither the file nor its three parent folders exist, so the monitor has to climb to an
    // existing folder before it can name the volume.
    monitor.setPath(dir.filePath(QStringLiteral("not/yet/there/new.mp4")));
    QCOMPARE(path.count(), 1);
    QCOMPARE(monitor.getPath(), QStorageInfo(shm).rootPath());
    // The same volume again changes nothing.
    monitor.setPath(dir.filePath(QStringLiteral("other.mp4")));
    QCOMPARE(path.count(), 1);
}

void TestMonitors::initialBudgetsOnceSomeoneListens()
{
    VideoDurationMonitor monitor;
    // The event loop runs before any spy is connected. Initial values sent during this time would
    // be lost, and the count below would stay at 0.
    QTest::qWait(100);
    QSignalSpy overall(&monitor, &VideoDurationMonitor::secondsAvailableOverallChanged);
    QSignalSpy slice(&monitor, &VideoDurationMonitor::secondsAvailableSliceChanged);
    QTRY_COMPARE_WITH_TIMEOUT(overall.count(), 1, 3000);
    QCOMPARE(overall.first().first().toInt(), 14400);
    QCOMPARE(slice.count(), 1);
    QCOMPARE(slice.first().first().toInt(), -1);
    // Waits on to show that the initial values are not sent a second time.
    QTest::qWait(1200);
    QCOMPARE(overall.count(), 1);
}

void TestMonitors::pauseCountsTheTimeSoFar()
{
    VideoDurationMonitor monitor;
    QElapsedTimer clock;
    // Started before the monitor and read after pause(), so the clock covers at least the time
    // that the monitor counted.
    clock.start();
    monitor.start();
    QCOMPARE(monitor.timerPeriod(), 30000);
    QTest::qWait(1100);
    QSignalSpy overall(&monitor, &VideoDurationMonitor::secondsAvailableOverallChanged);
    monitor.pause();
    // At least the 1.1 s waited, at most what the clock saw, however slow the machine.
    const int counted = overall.isEmpty() ? 0 : overall.first().first().toInt();
    // Lower bound in whole seconds: if the clock saw 1250 ms, (14400000 - 1250) / 1000 gives
    // 14398. The upper bound of 14398 follows from the 1100 ms waited, as 14398.9 is cut down.
    const int atLeast = int((14400000 - clock.elapsed()) / 1000);
    QCOMPARE(overall.count(), 1);
    QVERIFY2(counted >= atLeast && counted <= 14398, qPrintable(QString::number(counted)));
    QVERIFY(!monitor.counting());
    QTest::qWait(1100);
    monitor.resume();
    monitor.pause();
    // The paused second is not counted.
    QCOMPARE(overall.last().first().toInt(), counted);
    QCOMPARE(monitor.getSecondsAvailableSlice(), -1);
}

void TestMonitors::overrunBudgetKeepsCounting()
{
    VideoDurationMonitor monitor;
    monitor.start();
    QSignalSpy overall(&monitor, &VideoDurationMonitor::secondsAvailableOverallChanged);
    // A millisecond past the four hours: the budget is used up, not switched off.
    monitor.countDown(14400001);
    QCOMPARE(overall.count(), 1);
    // The remaining -1 ms is cut toward zero and reported as 0. The next 2000 ms make it -2001 ms,
    // which is reported as -2.
    QCOMPARE(overall.last().first().toInt(), 0);
    QCOMPARE(monitor.getSecondsAvailableOverall(), 0);
    QCOMPARE(monitor.timerPeriod(), 1000);
    monitor.countDown(2000);
    QCOMPARE(overall.count(), 2);
    QCOMPARE(overall.last().first().toInt(), -2);
    QCOMPARE(monitor.getSecondsAvailableSlice(), -1);
}

void TestMonitors::discovererNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "clip.mp4";
    QTest::newRow("blanks") << "my clip 1.mp4";
    // In a URI, '#' would start a fragment and "%20" would decode to a blank. These names are
    // found only if the path is escaped on its way to a URI.
    QTest::newRow("hash") << "clip#2.mp4";
    QTest::newRow("percent") << "clip%20x.mp4";
}

void TestMonitors::discovererNames()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    QVERIFY(makeClip(file, QString::fromLatin1(VideoClip)));
    VideoDiscoverer discoverer;
    QCOMPARE(discoverer.timeout(), 3 * GST_SECOND);
    // A busy test machine, not the file, must not decide the result.
    discoverer.setTimeout(60 * GST_SECOND);
    QSignalSpy success(&discoverer, &VideoDiscoverer::discovererSuccess);
    QSignalSpy other(&discoverer, &VideoDiscoverer::discovererDifferentResolution);
    QSignalSpy failure(&discoverer, &VideoDiscoverer::discovererFailure);
    // The clip is 320x240, so asking for 1920x1080 reports a different resolution. That is not a
    // failure, and the duration is still returned.
    const quint64 duration = discoverer.discover(file, 1920, 1080);
    QVERIFY2(duration > 900 * GST_MSECOND && duration < 1100 * GST_MSECOND,
             qPrintable(QString::number(duration)));
    QCOMPARE(failure.count(), 0);
    QCOMPARE(other.count(), 1);
    QCOMPARE(other.first().first().toSize(), QSize(320, 240));
    // A wanted size of 0 x 0 accepts the clip whatever its resolution.
    QCOMPARE(discoverer.discover(file, 0, 0), duration);
    QCOMPARE(success.count(), 1);
    QCOMPARE(discoverer.discover(file, 320, 240), duration);
    QCOMPARE(success.count(), 2);
}

void TestMonitors::discovererFailures()
{
    QTemporaryDir dir;
    VideoDiscoverer discoverer;
    discoverer.setTimeout(60 * GST_SECOND);
    QSignalSpy failure(&discoverer, &VideoDiscoverer::discovererFailure);
    QCOMPARE(discoverer.discover(QString(), 0, 0), 0ULL);
    QCOMPARE(failure.last().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorDiscovererInvalidUri);
    QCOMPARE(discoverer.discover(dir.filePath("missing.mp4"), 0, 0), 0ULL);
    // Either error is accepted, so the test does not fix the stage at which a missing file is
    // noticed.
    const auto missing = failure.last().first().value<CVideoCreationHandler::Error>();
    QVERIFY(missing == CVideoCreationHandler::ErrorDiscovererInvalidUri
            || missing == CVideoCreationHandler::ErrorDiscovererOperation);
    const QString audio = dir.filePath("audio.wav");
    // 43 buffers of 1024 samples, the element's default, last about one second at 44100 Hz.
    QVERIFY(makeClip(audio, QStringLiteral("audiotestsrc num-buffers=43 ! wavenc")));
    // A file without video fails as an invalid format, yet its duration is still returned. The
    // count of 3 shows one failure signal for each of the three calls.
    const quint64 duration = discoverer.discover(audio, 0, 0);
    QCOMPARE(failure.count(), 3);
    QCOMPARE(failure.last().first().value<CVideoCreationHandler::Error>(),
             CVideoCreationHandler::ErrorDiscovererInvalidFormat);
    QVERIFY2(duration > 900 * GST_MSECOND, qPrintable(QString::number(duration)));
}

QTEST_MAIN(TestMonitors)
#include "tst_monitors.moc"
