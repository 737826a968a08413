/*
 * Tests the snapshot library in-process: jobs on sample videos, guards, reference counting,
 * cancelling, time-outs and the life of the runner thread. Callbacks, log lines and criticals may
 * come from other threads, so they are gathered under mutexes. Job callbacks fill a JobRecorder,
 * which a test waits on for the running call and then the final one; collectLog and
 * collectCritical fill two lists shared by the whole process. The log outlasts a test, so its
 * counts are compared with earlier ones. StalledFile holds the runner on one job while a test acts
 * on those behind it.
 */
#include "snapshotclips.h"

#include "libsnapshot/snapshot.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWaitCondition>

#include <gst/gst.h>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one job's done callback saw, filled on the runner thread.
class JobRecorder
{
public:
    // The library takes a plain function, so the recorder itself travels as the user data; it must
    // outlive the last callback of its job.
    static void callback(Snapshot *, SnapshotStatus status, void *data)
    {
        auto *self = static_cast<JobRecorder *>(data);
        QMutexLocker locker(&self->m_mutex);
        self->m_statuses << int(status);
        self->m_changed.wakeAll();
    }

    // Returns a copy made under the lock, so a test can look at it while the runner adds more.
    QList<int> statuses() const
    {
        QMutexLocker locker(&m_mutex);
        return m_statuses;
    }

    // A count of 2 waits for the running call and the final one. False means the time ran out
    // first; more calls than asked for also give true.
    bool waitFor(int count, int milliseconds = 60000)
    {
        QMutexLocker locker(&m_mutex);
        // One deadline for the whole wait, so wake-ups below the count do not start the time anew.
        QDeadlineTimer deadline(milliseconds);
        while (m_statuses.size() < count) {
            if (!m_changed.wait(&m_mutex, deadline))
                return false;
        }
        return true;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QList<int> m_statuses;
};

// The library's log lines of the category "snapshot", with the time each arrived. Never
// destroyed: the runner thread may still log while the process exits.
QBasicMutex logMutex;
QList<QPair<qint64, QString>> &logLines = *new QList<QPair<qint64, QString>>;
// Started once in initTestCase; log times and the tests' own readings of it can thus be compared.
QElapsedTimer logClock;

void collectLog(GstDebugCategory *category, GstDebugLevel, const gchar *, const gchar *, gint,
                GObject *, GstDebugMessage *message, gpointer)
{
    if (g_strcmp0(gst_debug_category_get_name(category), "snapshot") != 0)
        return;
    QMutexLocker locker(&logMutex);
    logLines.append({logClock.elapsed(), QString::fromUtf8(gst_debug_message_get(message))});
}

// Gives the times of the matching lines in order of arrival: size() tells how often a text was
// logged so far, last() when it came last.
QList<qint64> logTimes(const QString &text)
{
    QMutexLocker locker(&logMutex);
    QList<qint64> times;
    for (const auto &line : logLines) {
        if (line.second.contains(text))
            times << line.first;
    }
    return times;
}

// Criticals may come from the job runner's thread as well.
QStringList criticals;
// Guards criticals; it must not be held across a library call that may log a critical, because
// collectCritical takes it on the same thread.
QMutex criticalsMutex;

void collectCritical(const gchar *, GLogLevelFlags level, const gchar *message, gpointer)
{
    if (level & G_LOG_LEVEL_CRITICAL) {
        QMutexLocker lock(&criticalsMutex);
        criticals << QString::fromUtf8(message);
    }
}

// A named pipe that stalls its reader. In a read: a writer that has sent the given head (maybe
// nothing) and then nothing more. In the open: no writer at all, so opening it blocks.
class StalledFile
{
public:
    enum Stall { InRead, InOpen };

    // The head matters only for InRead, where a writer exists to send it.
    explicit StalledFile(const QString &path, Stall stall = InRead,
                         const QByteArray &head = QByteArray())
        : m_path(path), m_stall(stall)
    {
        // mkfifo fails when the path exists, so each pipe needs a name of its own in the folder.
        m_made = mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
        if (m_made && stall == InRead) {
            // On Linux, read-write access opens the pipe without waiting for a reader, and keeps a
            // writer present so that a reader blocks instead of seeing the end. With O_NONBLOCK a
            // head too long for the buffer would not be written in full, but would not hang
            // either.
            m_writer = open(path.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
            // Well within the pipe's buffer.
            if (m_writer >= 0
                && write(m_writer, head.constData(), size_t(head.size())) != head.size())
                release();
        }
    }
    // Ends the stall if the test has not, so that a thread blocked on the pipe can go on.
    ~StalledFile() { release(); }
    // For InRead this is false after a failed write as well, since release() sets the writer to
    // -1.
    bool isOpen() const { return m_made && (m_stall == InOpen || m_writer >= 0); }
    // Ends the stall: the reader reads the end of the data.
    void release()
    {
        if (m_writer >= 0)
            close(m_writer);
        m_writer = -1;
        if (m_made && m_stall == InOpen) {
            // A reader waiting in its open meets a writer that leaves at once.
            const int writer =
                    open(m_path.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
            // Without a waiting reader this open fails at once because of O_NONBLOCK, and there is
            // nothing to close.
            if (writer >= 0)
                close(writer);
        }
    }
    // The bytes are a temporary: a pointer taken from them lasts only to the end of the calling
    // statement.
    QByteArray path() const { return m_path.toLocal8Bit(); }

private:
    QString m_path;
    Stall m_stall;
    bool m_made = false;
    int m_writer = -1;
};

} // namespace

class TestSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt runs the slots in this order. This one has to come before the tests that queue jobs,
    // because it checks that no runner thread was ever started.
    void nullArgumentsQueueNothing();
    void formats_data();
    void formats();
    void firstPictureAfterVideoRangeBlack();
    void accessorsGuardTheStatus();
    void referencesGuardTheCount();
    void cancelPendingAndRunning();
    void cancelAll();
    void stalledJobTimesOut();
    void stalledSourceThenValidFile_data();
    void stalledSourceThenValidFile();
    void runnerStopsWhenIdle();

private:
    QTemporaryDir m_dir;
    SnapshotClips m_clips{QString()};
};

void TestSnapshot::initTestCase()
{
    gst_init(nullptr, nullptr);
    // The clock has to run before collectLog is added, because each line is stamped with it.
    logClock.start();
    gst_debug_set_active(TRUE);
    // Takes out GStreamer's printing function, so the log goes to the list and not to the error
    // output.
    gst_debug_remove_log_function(gst_debug_log_default);
    gst_debug_add_log_function(collectLog, nullptr, nullptr);
    gst_debug_set_threshold_for_name("snapshot", GST_LEVEL_DEBUG);
    // Criticals are collected here instead of being printed, which lets the guard tests read their
    // text.
    g_log_set_default_handler(collectCritical, nullptr);

    QVERIFY(m_dir.isValid());
    m_clips = SnapshotClips(m_dir.path());
    const QString error = m_clips.makeAll();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSnapshot::nullArgumentsQueueNothing()
{
    criticals.clear();
    JobRecorder recorder;
    QCOMPARE(snapshot_new_async(nullptr, -1, -1, 500, JobRecorder::callback, &recorder, nullptr),
             nullptr);
    QCOMPARE(snapshot_new_async("/x.mp4", -1, -1, 500, nullptr, &recorder, nullptr), nullptr);
    QCOMPARE(criticals.size(), 2);
    QVERIFY(criticals.at(0).contains("filename != NULL"));
    QVERIFY(criticals.at(1).contains("done_cb != NULL"));
    // Leaves time for a runner thread to show itself, if one had been started.
    QTest::qWait(200);
    QVERIFY(logTimes("Entering job runner thread").isEmpty());
    QVERIFY(recorder.statuses().isEmpty());
}

void TestSnapshot::formats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("kind"); // SNAPSHOT_ERROR_NONE: success
    QTest::addColumn<QSize>("pngSize");
    QTest::addColumn<QString>("errorText");

    const int none = SNAPSHOT_ERROR_NONE;
    const int unsupported = SNAPSHOT_ERROR_UNSUPPORTED_FORMAT;
    const int nothing = SNAPSHOT_ERROR_NO_INTERESTING_IMAGE;
    QTest::newRow("H.264 in MP4") << "h264.mp4" << -1 << -1 << 500 << none << QSize(320, 240) << "";
    QTest::newRow("H.264 in MKV") << "h264.mkv" << -1 << -1 << 500 << none << QSize(320, 240) << "";
    QTest::newRow("H.264 in AVI") << "h264.avi" << -1 << -1 << 500 << none << QSize(320, 240) << "";
    QTest::newRow("MPEG-2 video") << "mpeg2.mkv" << -1 << -1 << 500 << none << QSize(320, 240)
                                  << "";
    // The side left at -1 follows the picture's shape: 320 * 180 / 240 = 240 here, and 240 * 100 /
    // 320 = 75 in the next row.
    QTest::newRow("height 180") << "h264.mp4" << -1 << 180 << 500 << none << QSize(240, 180) << "";
    QTest::newRow("width 100") << "h264.mkv" << 100 << -1 << 500 << none << QSize(100, 75) << "";
    // With both sides given the shape is not kept: 320 x 240 becomes a square.
    QTest::newRow("both set") << "h264.avi" << 64 << 64 << -1 << none << QSize(64, 64) << "";
    QTest::newRow("WebM") << "vp8.webm" << -1 << -1 << 500 << unsupported << QSize()
                          << "Unsupported container format: video/webm";
    QTest::newRow("MPEG-TS") << "h264.ts" << -1 << -1 << 500 << unsupported << QSize()
                             << "Unsupported container format: video/mpegts";
    // The container is accepted here; the tracks in it are not, which gives a different text from
    // the two rows above.
    QTest::newRow("AVI with MJPEG only") << "mjpeg.avi" << -1 << -1 << 500 << unsupported << QSize()
                                         << "No supported video track found in file.";
    QTest::newRow("missing file") << "missing.mp4" << -1 << -1 << 500 << nothing << QSize() << "";
    QTest::newRow("not a video") << "notes.txt" << -1 << -1 << 500 << int(SNAPSHOT_ERROR_OTHER)
                                 << QSize() << "";
    // The first bright frame comes at 2000 ms, beyond the 500 ms allowed.
    QTest::newRow("dark 2 s, probe 500") << "dark.mp4" << -1 << -1 << 500 << nothing << QSize()
                                         << "Exceeded maximum probe length of 500 milliseconds";
    // A probe of -1 selects the default, which the message shows to be 30 ms.
    QTest::newRow("dark 2 s, default probe of 30 ms")
            << "dark.mp4" << -1 << -1 << -1 << nothing << QSize()
            << "Exceeded maximum probe length of 30 milliseconds";
    QTest::newRow("dark 2 s, probe 30000")
            << "dark.mp4" << -1 << -1 << 30000 << none << QSize(320, 240) << "";
    // The clip lasts 25 frames, 1 s, so the file ends long before the probe length does.
    QTest::newRow("video-range black")
            << "allblack.mp4" << -1 << -1 << 30000 << nothing << QSize() << "";
    // The probe counts from the first frame, not from the start of the timeline.
    QTest::newRow("video from 1 s, probe 500")
            << "late.mp4" << -1 << -1 << 500 << none << QSize(320, 240) << "";
}

void TestSnapshot::formats()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, probe);
    QFETCH(int, kind);
    QFETCH(QSize, pngSize);
    QFETCH(QString, errorText);

    JobRecorder recorder;
    // Named, so the bytes stay alive for both the call and the comparison with the job's file
    // name.
    const QByteArray path = m_clips.path(file).toLocal8Bit();
    Snapshot *job = snapshot_new_async(path.constData(), width, height, probe,
                                       JobRecorder::callback, &recorder, nullptr);
    QVERIFY(job);
    QCOMPARE(QByteArray(snapshot_get_filename(job)), path);
    // The final status must be in before the result is read: the accessors refuse a job in another
    // state.
    QVERIFY(recorder.waitFor(2));
    QTest::qWait(50); // no third call may follow
    const int final = kind == SNAPSHOT_ERROR_NONE ? SNAPSHOT_STATUS_SUCCESS : SNAPSHOT_STATUS_ERROR;
    QCOMPARE(recorder.statuses(), QList<int>({SNAPSHOT_STATUS_RUNNING, final}));

    if (kind == SNAPSHOT_ERROR_NONE) {
        size_t size = 0;
        const guint8 *data = snapshot_get_image_data(job, &size);
        QVERIFY(data);
        QVERIFY(size > 4);
        // Byte 0 of the signature is not a letter; the letters PNG follow at bytes 1 to 3, hence
        // the size check before.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(data) + 1, 3), QByteArray("PNG"));
        const QByteArray png(reinterpret_cast<const char *>(data), int(size));
        QCOMPARE(QImage::fromData(png, "PNG").size(), pngSize);
        // Named after the row, so the rows do not overwrite each other's picture.
        const QString written =
                m_dir.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
        QFile out(written);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(png);
        out.close();
        QProcess pngcheck;
        pngcheck.start("pngcheck", {written});
        QVERIFY(pngcheck.waitForFinished(30000));
        QVERIFY2(pngcheck.exitCode() == 0, pngcheck.readAllStandardOutput().constData());
    } else {
        char *text = nullptr;
        QCOMPARE(int(snapshot_get_error(job, &text)), kind);
        const QString message = QString::fromUtf8(text);
        // The caller owns the text and frees it with free, not g_free.
        free(text);
        QVERIFY2(message.contains(errorText), qPrintable(message));
    }
    snapshot_unref(job);
}

// Black at luma 16 is no picture: the image is the first frame after it, as ffmpeg decodes it.
void TestSnapshot::firstPictureAfterVideoRangeBlack()
{
    JobRecorder recorder;
    const QByteArray path = m_clips.path("videoblack.mp4").toLocal8Bit();
    // A probe of 3000 ms covers the 2000 ms of black with room to spare.
    Snapshot *job = snapshot_new_async(path.constData(), -1, -1, 3000, JobRecorder::callback,
                                       &recorder, nullptr);
    QVERIFY(job);
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));
    size_t size = 0;
    const guint8 *data = snapshot_get_image_data(job, &size);
    QVERIFY(data);
    // Decoded before the reference is dropped, as the bytes belong to the job.
    const QImage image =
            QImage::fromData(data, int(size), "PNG").convertToFormat(QImage::Format_RGB32);
    snapshot_unref(job);
    const QString expectedFile = m_dir.filePath("after-black.png");
    // n counts from 0: the black frames are 0 to 49, so 50 selects the first one with bars.
    QCOMPARE(SnapshotClips::run("ffmpeg",
                                {"-v", "error", "-y", "-i", m_clips.path("videoblack.mp4"), "-vf",
                                 "select=eq(n\\,50)", "-frames:v", "1", expectedFile}),
             QString());
    const QImage expected = QImage(expectedFile).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), expected.size());
    qint64 difference = 0;
    qint64 brightness = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference += qAbs(qGray(a) - qGray(b));
            brightness += qGray(a);
        }
    }
    const qint64 pixels = qint64(image.width()) * image.height();
    // Shows that the picture is not black, so the small difference below cannot come from two
    // black frames.
    QVERIFY2(brightness / pixels > 60, qPrintable(QString::number(brightness / pixels)));
    // Over 320 * 240 = 76800 pixels the sum must stay below 8 * 76800 = 614400.
    QVERIFY2(difference / pixels < 8, qPrintable(QString::number(difference / pixels)));
}

void TestSnapshot::accessorsGuardTheStatus()
{
    JobRecorder good;
    JobRecorder bad;
    Snapshot *success = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1,
                                           -1, 500, JobRecorder::callback, &good, nullptr);
    Snapshot *failure = snapshot_new_async(m_clips.path("vp8.webm").toLocal8Bit().constData(), -1,
                                           -1, 500, JobRecorder::callback, &bad, nullptr);
    QVERIFY(good.waitFor(2));
    QVERIFY(bad.waitFor(2));
    // Both jobs have ended, so the three criticals counted below come from the three refused
    // calls.
    criticals.clear();
    // An arbitrary value that shows whether the refused call writes to its output; the pointer
    // below works the same way and is never followed.
    size_t size = 1234;
    QCOMPARE(snapshot_get_image_data(failure, &size), nullptr);
    QCOMPARE(size, size_t(1234));
    char *text = reinterpret_cast<char *>(0x1);
    QCOMPARE(int(snapshot_get_error(success, &text)), int(SNAPSHOT_ERROR_NONE));
    QVERIFY(text == reinterpret_cast<char *>(0x1)); // untouched
    QCOMPARE(snapshot_get_image_data(success, nullptr), nullptr);
    QCOMPARE(criticals.size(), 3);
    // Each names the function and the condition that failed.
    QVERIFY2(criticals.at(0).contains("snapshot_get_image_data")
                     && criticals.at(0).contains("'snapshot->status == SNAPSHOT_STATUS_SUCCESS'"),
             qPrintable(criticals.at(0)));
    QVERIFY2(criticals.at(1).contains("snapshot_get_error")
                     && criticals.at(1).contains("'snapshot->status == SNAPSHOT_STATUS_ERROR'"),
             qPrintable(criticals.at(1)));
    QVERIFY(criticals.at(2).contains("p_size != NULL"));
    // A reference taken and dropped leaves the job alive for its owner.
    QCOMPARE(snapshot_ref(success), success);
    snapshot_unref(success);
    QVERIFY(snapshot_get_image_data(success, &size));
    snapshot_unref(success);
    snapshot_unref(failure);
}

namespace {

// A caller's data whose release function touches the job as it is freed.
struct ReleasingCaller
{
    JobRecorder recorder;
    // Set by the test thread once the job is queued; release can rely on it because the test keeps
    // its own reference until after that.
    Snapshot *job = nullptr;
    // Starts as a non-null value, so a null read later proves that snapshot_ref ran and refused.
    std::atomic<Snapshot *> refDuringFree{reinterpret_cast<Snapshot *>(0x1)};
    std::atomic<bool> released{false};

    static void callback(Snapshot *snapshot, SnapshotStatus status, void *data)
    {
        JobRecorder::callback(snapshot, status, &static_cast<ReleasingCaller *>(data)->recorder);
    }
    static void release(gpointer data)
    {
        auto *self = static_cast<ReleasingCaller *>(data);
        // Runs while the job is being freed, with the count at 0: the reference is refused with
        // null, and the drop after it changes nothing.
        self->refDuringFree = snapshot_ref(self->job);
        snapshot_unref(self->job);
        // Set last: once the test sees it, refDuringFree holds its final value and both criticals
        // have been logged.
        self->released = true;
    }
};

} // namespace

// Once the count has reached 0, a reference is neither taken nor dropped again: both report
// the condition and leave the job to its free.
void TestSnapshot::referencesGuardTheCount()
{
    ReleasingCaller caller;
    // Earlier tests may have logged this line too, so only a rise above this count tells of the
    // present job.
    const int checksBefore = logTimes("Checking for more jobs..").size();
    caller.job =
            snapshot_new_async(m_clips.path("missing.mp4").toLocal8Bit().constData(), -1, -1, 500,
                               ReleasingCaller::callback, &caller, ReleasingCaller::release);
    QVERIFY(caller.job);
    QVERIFY(caller.recorder.waitFor(2));
    // The runner lets go of the job about when it looks for more; whichever reference is the
    // last, the free runs once and refuses the reference taken and dropped during it.
    QTRY_VERIFY_WITH_TIMEOUT(logTimes("Checking for more jobs..").size() > checksBefore, 60000);
    {
        // Held for this block only: the unref below may free the job on this thread, and the
        // criticals logged then take the same mutex.
        QMutexLocker lock(&criticalsMutex);
        criticals.clear();
    }
    snapshot_unref(caller.job);
    QTRY_VERIFY_WITH_TIMEOUT(caller.released.load(), 60000);
    QCOMPARE(caller.refDuringFree.load(), nullptr);
    QMutexLocker lock(&criticalsMutex);
    // One from the ref and one from the unref in release, in that order.
    QCOMPARE(criticals.size(), 2);
    QVERIFY2(criticals.at(0).contains("snapshot_ref")
                     && criticals.at(0).contains("'snapshot->refcount > 0'"),
             qPrintable(criticals.at(0)));
    QVERIFY2(criticals.at(1).contains("snapshot_unref")
                     && criticals.at(1).contains("'snapshot->refcount > 0'"),
             qPrintable(criticals.at(1)));
}

void TestSnapshot::cancelPendingAndRunning()
{
    StalledFile stalled(m_dir.filePath("stalled-1"));
    QVERIFY(stalled.isOpen());
    JobRecorder head;
    JobRecorder first;
    JobRecorder second;
    Snapshot *running = snapshot_new_async(stalled.path().constData(), -1, -1, 500,
                                           JobRecorder::callback, &head, nullptr);
    // The first job is now being worked on and is held by the pipe, so the two queued next stay
    // pending.
    QVERIFY(head.waitFor(1));
    Snapshot *pendingA = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1,
                                            -1, 500, JobRecorder::callback, &first, nullptr);
    Snapshot *pendingB = snapshot_new_async(m_clips.path("h264.mkv").toLocal8Bit().constData(), -1,
                                            -1, 500, JobRecorder::callback, &second, nullptr);

    snapshot_cancel(pendingA);
    snapshot_cancel(pendingA); // already cancelled: nothing more
    // Cancelling the running job takes away its final callback, which the check on head shows.
    snapshot_cancel(running);
    stalled.release(); // lets the reader of the pipe finish its teardown
    // The job that was not cancelled still runs, so the cancels did not stop the queue.
    QVERIFY(second.waitFor(2));
    QCOMPARE(second.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));
    QCOMPARE(head.statuses(), QList<int>{SNAPSHOT_STATUS_RUNNING});
    QVERIFY(first.statuses().isEmpty());

    snapshot_cancel(pendingB); // finished: left as is
    size_t size = 0;
    QVERIFY(snapshot_get_image_data(pendingB, &size));
    QVERIFY(size > 0);
    snapshot_unref(running);
    snapshot_unref(pendingA);
    snapshot_unref(pendingB);
}

void TestSnapshot::cancelAll()
{
    StalledFile stalled(m_dir.filePath("stalled-2"));
    JobRecorder recorders[3];
    Snapshot *jobs[3];
    jobs[0] = snapshot_new_async(stalled.path().constData(), -1, -1, 500, JobRecorder::callback,
                                 &recorders[0], nullptr);
    QVERIFY(recorders[0].waitFor(1));
    for (int i = 1; i < 3; ++i)
        jobs[i] = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1, -1,
                                     500, JobRecorder::callback, &recorders[i], nullptr);
    snapshot_cancel_all();
    stalled.release();

    JobRecorder marker;
    // Queued after the cancel, so it is not affected; by the time it has ended, a stray callback
    // of the cancelled jobs has had time to show.
    Snapshot *after = snapshot_new_async(m_clips.path("h264.avi").toLocal8Bit().constData(), -1, -1,
                                         500, JobRecorder::callback, &marker, nullptr);
    QVERIFY(marker.waitFor(2));
    QCOMPARE(marker.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));
    QCOMPARE(recorders[0].statuses(), QList<int>{SNAPSHOT_STATUS_RUNNING});
    QVERIFY(recorders[1].statuses().isEmpty());
    QVERIFY(recorders[2].statuses().isEmpty());
    // A cancel does not drop the caller's reference, so each job is still released here.
    for (Snapshot *job : jobs)
        snapshot_unref(job);
    snapshot_unref(after);
}

// A file that never delivers data must not hold up the jobs behind it.
void TestSnapshot::stalledJobTimesOut()
{
    const int previous = snapshot_get_job_timeout();
    // Also runs when a check fails and leaves the test early, so later tests keep the normal
    // time-out.
    const auto restore = qScopeGuard([previous] { snapshot_set_job_timeout(previous); });
    snapshot_set_job_timeout(1500);
    snapshot_set_job_timeout(0); // ignored
    QCOMPARE(snapshot_get_job_timeout(), 1500);
    StalledFile stalled(m_dir.filePath("stalled-3"));
    JobRecorder stuck;
    JobRecorder behind;
    const int timeoutsBefore = logTimes("timed out after 1500 ms").size();
    Snapshot *job = snapshot_new_async(stalled.path().constData(), -1, -1, 500,
                                       JobRecorder::callback, &stuck, nullptr);
    // The short time-out is the stalled job's only: a job takes it when it starts.
    QVERIFY(stuck.waitFor(1));
    snapshot_set_job_timeout(previous);
    Snapshot *next = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1, -1,
                                        500, JobRecorder::callback, &behind, nullptr);
    // The pipe is released only once the time-out is in the log; sooner, the job could end because
    // its data ended.
    QTRY_VERIFY_WITH_TIMEOUT(logTimes("timed out after 1500 ms").size() > timeoutsBefore, 60000);
    stalled.release();
    QVERIFY(stuck.waitFor(2));
    QCOMPARE(stuck.statuses(), QList<int>({SNAPSHOT_STATUS_RUNNING, SNAPSHOT_STATUS_ERROR}));
    char *text = nullptr;
    QCOMPARE(int(snapshot_get_error(job, &text)), int(SNAPSHOT_ERROR_OTHER));
    QCOMPARE(QString::fromUtf8(text), QString("Snapshot job timed out after 1500 ms"));
    free(text);
    QVERIFY(behind.waitFor(2));
    QCOMPARE(behind.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));
    snapshot_unref(job);
    snapshot_unref(next);
}

void TestSnapshot::stalledSourceThenValidFile_data()
{
    QTest::addColumn<int>("stall");
    QTest::newRow("stalled in the open") << int(StalledFile::InOpen);
    QTest::newRow("stalled in a read") << int(StalledFile::InRead);
}

// However the source stalls, the job ends on time, the jobs behind run, and a cancel returns at
// once: nothing waits on the stalled source.
void TestSnapshot::stalledSourceThenValidFile()
{
    QFETCH(int, stall);
    const auto kind = StalledFile::Stall(stall);
    const QString tag = kind == StalledFile::InOpen ? "open" : "read";
    QFile video(m_clips.path("h264.mkv"));
    QVERIFY(video.open(QIODevice::ReadOnly));
    // Real bytes from the start of a video, so for InRead the reader gets going on them before the
    // data stops.
    const QByteArray head = video.read(4096);
    const int previous = snapshot_get_job_timeout();
    const auto restore = qScopeGuard([previous] { snapshot_set_job_timeout(previous); });
    snapshot_set_job_timeout(1500);

    StalledFile timedOut(m_dir.filePath("timeout-" + tag), kind, head);
    QVERIFY(timedOut.isOpen());
    JobRecorder stuck;
    JobRecorder behind;
    Snapshot *job = snapshot_new_async(timedOut.path().constData(), -1, -1, 500,
                                       JobRecorder::callback, &stuck, nullptr);
    // Only the stalled job runs with the short time-out (a job takes it when it starts): the
    // valid one must not time out on a slow machine.
    QVERIFY(stuck.waitFor(1));
    snapshot_set_job_timeout(previous);
    Snapshot *next = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1, -1,
                                        500, JobRecorder::callback, &behind, nullptr);
    // The pipe is not released beforehand: the job has to end by its time-out while the source is
    // still stalled.
    QVERIFY(stuck.waitFor(2, 30000));
    QCOMPARE(stuck.statuses(), QList<int>({SNAPSHOT_STATUS_RUNNING, SNAPSHOT_STATUS_ERROR}));
    char *text = nullptr;
    QCOMPARE(int(snapshot_get_error(job, &text)), int(SNAPSHOT_ERROR_OTHER));
    QCOMPARE(QString::fromUtf8(text), QString("Snapshot job timed out after 1500 ms"));
    free(text);
    QVERIFY(behind.waitFor(2, 30000));
    QCOMPARE(behind.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));

    StalledFile cancelled(m_dir.filePath("cancel-" + tag), kind, head);
    QVERIFY(cancelled.isOpen());
    JobRecorder running;
    JobRecorder waiting;
    JobRecorder after;
    Snapshot *stalledJob = snapshot_new_async(cancelled.path().constData(), -1, -1, 500,
                                              JobRecorder::callback, &running, nullptr);
    // Queued while the first job stalls, so it has to be cancelled without a single callback.
    Snapshot *waitingJob =
            snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1, -1, 500,
                               JobRecorder::callback, &waiting, nullptr);
    QVERIFY(running.waitFor(1));
    QTest::qWait(300); // the source reaches its stall
    QElapsedTimer timer;
    timer.start();
    snapshot_cancel_all();
    const qint64 cancelTime = timer.elapsed();
    // The pipe is not released until the function ends, so a cancel that waited for the source
    // would not return in time.
    QVERIFY2(cancelTime < 1000, qPrintable(QString::number(cancelTime)));
    Snapshot *afterJob = snapshot_new_async(m_clips.path("h264.avi").toLocal8Bit().constData(), -1,
                                            -1, 500, JobRecorder::callback, &after, nullptr);
    QVERIFY(after.waitFor(2, 30000));
    QCOMPARE(after.statuses().last(), int(SNAPSHOT_STATUS_SUCCESS));
    QCOMPARE(running.statuses(), QList<int>{SNAPSHOT_STATUS_RUNNING});
    QVERIFY(waiting.statuses().isEmpty());

    for (Snapshot *each : {job, next, stalledJob, waitingJob, afterJob})
        snapshot_unref(each);
}

void TestSnapshot::runnerStopsWhenIdle()
{
    JobRecorder recorder;
    Snapshot *job = snapshot_new_async(m_clips.path("h264.mp4").toLocal8Bit().constData(), -1, -1,
                                       500, JobRecorder::callback, &recorder, nullptr);
    QVERIFY(recorder.waitFor(2));
    // Read just after the final callback, as the start of the idle time.
    const qint64 finished = logClock.elapsed();
    const int stopsBefore = logTimes("No more jobs, stopping runner thread.").size();
    QTRY_VERIFY_WITH_TIMEOUT(logTimes("No more jobs, stopping runner thread.").size() > stopsBefore,
                             60000);
    const qint64 stopped = logTimes("No more jobs, stopping runner thread.").last();
    // The runner has to stay without work for at least 4.9 s before it stops, so that jobs queued
    // shortly after one another can share a thread.
    QVERIFY2(stopped - finished >= 4900, qPrintable(QString::number(stopped - finished)));
    // The runner logs its leaving just after the stop; under load that can come a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(logTimes("Leaving job runner thread").size(),
                              logTimes("No more jobs, stopping runner thread.").size(), 60000);

    const int startsBefore = logTimes("Entering job runner thread").size();
    JobRecorder again;
    Snapshot *second = snapshot_new_async(m_clips.path("h264.mkv").toLocal8Bit().constData(), -1,
                                          -1, 500, JobRecorder::callback, &again, nullptr);
    QVERIFY(again.waitFor(2));
    // Exactly one more start: the old thread was gone, so the new job had to bring up another.
    QCOMPARE(logTimes("Entering job runner thread").size(), startsBefore + 1);
    snapshot_unref(job);
    snapshot_unref(second);
}

QTEST_GUILESS_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
