// The ThreadSanitizer hooks (tests/testsupport/tsan): each hand-over through Qt, GLib,
// GStreamer and OpenCV's parallel loops is seen, and a real race still is. Every scenario runs in a
// child process of its own, whose exit code says whether the sanitizer reported (66).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>
#include <functional>

#include <gst/gst.h>
#include <opencv2/core/utility.hpp>

namespace {

constexpr int Reported = 66;
// A scenario that needs two threads of OpenCV's and got one.
constexpr int NoSecondThread = 3;

// Plain memory, written in one thread and read in another.
int shared = 0;

// Flags that order nothing for the sanitizer: they only pace the threads.
std::atomic<bool> written{false};
std::atomic<bool> read{false};

void spinUntil(const std::atomic<bool> &flag)
{
    while (!flag.load(std::memory_order_relaxed))
        QThread::yieldCurrentThread();
}

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void ready();
};

class Writer : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void write() { shared = 6; }
};

// Counts the calls it gets, in whichever thread it lives.
class Counter : public QObject
{
    Q_OBJECT
public:
    std::atomic<int> calls{0};
public slots:
    void count() { calls.fetch_add(1, std::memory_order_relaxed); }
};

// Writes when it is deleted.
class WritesWhenDeleted : public QObject
{
    Q_OBJECT
public:
    ~WritesWhenDeleted() override
    {
        shared = 8;
        written.store(true, std::memory_order_relaxed);
    }

    // Orders the reader after the write in time only, which the sanitizer does not count: a
    // read at the same instant as the write can slip past the check of the shadow memory.
    static inline std::atomic<bool> written{false};
};

// A worker that writes and then stays alive until the reader is done, so that its end orders
// nothing.
QThread *startWriter(const std::function<void()> &write)
{
    QThread *thread = QThread::create([write] {
        write();
        written.store(true, std::memory_order_relaxed);
        spinUntil(read);
    });
    thread->start();
    return thread;
}

// Reads before the writer may end: its end would order the write before the read.
int finish(QThread *thread, int expected)
{
    const int seen = shared;
    read.store(true, std::memory_order_relaxed);
    thread->wait();
    delete thread;
    return seen == expected ? 0 : 1;
}

// An OpenCV parallel loop of two stripes that run at once on two threads: each waits (paced
// only, up to ten seconds) until the other has started, so neither thread runs both. False when
// OpenCV gave the loop no second thread (one processor).
bool twoThreadLoop(const std::function<void(int)> &stripe)
{
    cv::setNumThreads(2);
    std::atomic<int> started{0};
    std::atomic<bool> alone{false};
    cv::parallel_for_(
            cv::Range(0, 2),
            [&](const cv::Range &range) {
                started.fetch_add(1, std::memory_order_relaxed);
                QDeadlineTimer deadline(10000);
                while (started.load(std::memory_order_relaxed) < 2) {
                    if (deadline.hasExpired()) {
                        alone.store(true, std::memory_order_relaxed);
                        break;
                    }
                    QThread::yieldCurrentThread();
                }
                stripe(range.start);
            },
            2);
    return !alone.load(std::memory_order_relaxed);
}

int runScenario(const QByteArray &name)
{
    int argc = 1;
    char program[] = "scenario";
    char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    if (name == "mutex") {
        QMutex mutex;
        auto count = [&mutex] {
            for (int i = 0; i < 1000; ++i) {
                QMutexLocker locker(&mutex);
                ++shared;
            }
        };
        QThread *thread = startWriter(count);
        count();
        spinUntil(written);
        QMutexLocker locker(&mutex);
        locker.unlock();
        return finish(thread, 2000);
    }
    if (name == "queued signal") {
        Emitter emitter;
        QObject::connect(
                &emitter, &Emitter::ready, &app, [&app] { app.quit(); }, Qt::QueuedConnection);
        QThread *thread = startWriter([&emitter] {
            shared = 42;
            emit emitter.ready();
        });
        app.exec();
        return finish(thread, 42);
    }
    if (name == "queued signal of a deleted sender") {
        // The call is delivered after the sender has gone and still takes over what came
        // before the signal.
        QThread thread;
        QObject receiver;
        receiver.moveToThread(&thread);
        thread.start();
        // The receiver's thread stays busy until the sender is gone.
        QMetaObject::invokeMethod(
                &receiver,
                [] {
                    written.store(true, std::memory_order_relaxed);
                    spinUntil(read);
                },
                Qt::QueuedConnection);
        spinUntil(written);
        int seen = 0;
        std::atomic<bool> delivered{false};
        auto *emitter = new Emitter;
        QObject::connect(
                emitter, &Emitter::ready, &receiver,
                [&] {
                    seen = shared;
                    delivered.store(true, std::memory_order_relaxed);
                },
                Qt::QueuedConnection);
        shared = 12;
        emit emitter->ready();
        delete emitter;
        read.store(true, std::memory_order_relaxed);
        // Quitting first would end the loop before the call.
        spinUntil(delivered);
        thread.quit();
        thread.wait();
        return seen == 12 ? 0 : 1;
    }
    if (name == "queued calls of deleted senders") {
        // Qt still delivers a queued call whose sender is gone, while the sender's memory
        // already serves the next senders, which emit as the calls are delivered.
        // Threads that have come and gone make the sanitizer's record of each hand-over long.
        for (int i = 0; i < 40; ++i) {
            QThread *brief = QThread::create([] {});
            brief->start();
            brief->wait();
            delete brief;
        }
        QThread thread;
        Counter receiver;
        receiver.moveToThread(&thread);
        thread.start();
        constexpr int Calls = 50000;
        int emitted = 0;
        QDeadlineTimer deadline(60000);
        while (receiver.calls.load(std::memory_order_relaxed) < Calls && !deadline.hasExpired()) {
            auto *emitter = new Emitter;
            // By name: a functor's slot object may be freed at the sender's end after the call,
            // under Qt's reference count, which the sanitizer does not see.
            if (emitted < Calls) {
                QObject::connect(emitter, SIGNAL(ready()), &receiver, SLOT(count()),
                                 Qt::QueuedConnection);
                ++emitted;
            }
            emit emitter->ready();
            delete emitter;
        }
        thread.quit();
        thread.wait();
        return receiver.calls.load(std::memory_order_relaxed) == Calls ? 0 : 1;
    }
    if (name == "future result") {
        QFuture<int> future = QtConcurrent::run([] {
            shared = 7;
            return 1;
        });
        return future.result() == 1 && shared == 7 ? 0 : 1;
    }
    if (name == "watcher") {
        QFutureWatcher<void> watcher;
        int seen = 0;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &app, [&] {
            seen = shared;
            app.quit();
        });
        watcher.setFuture(QtConcurrent::run([] { shared = 9; }));
        app.exec();
        return seen == 9 ? 0 : 1;
    }
    if (name == "blocking call") {
        QThread thread;
        QObject context;
        context.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
                &context, [] { shared = 5; }, Qt::BlockingQueuedConnection);
        const int seen = shared;
        thread.quit();
        thread.wait();
        return seen == 5 ? 0 : 1;
    }
    if (name == "blocking call by name") {
        QThread thread;
        Writer writer;
        writer.moveToThread(&thread);
        thread.start();
        const bool invoked =
                QMetaObject::invokeMethod(&writer, "write", Qt::BlockingQueuedConnection);
        const int seen = shared;
        thread.quit();
        thread.wait();
        return invoked && seen == 6 ? 0 : 1;
    }
    if (name == "deleted as the thread ends") {
        // Qt deletes it after the finished signal, before it wakes the waiter.
        QThread thread;
        auto *object = new WritesWhenDeleted;
        object->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, object, &QObject::deleteLater);
        thread.start();
        thread.quit();
        thread.wait();
        return shared == 8 ? 0 : 1;
    }
    if (name == "race with a deletion as the thread ends") {
        // A queued finished signal does not wait for what the thread deletes after it.
        QThread thread;
        auto *object = new WritesWhenDeleted;
        object->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, object, &QObject::deleteLater);
        int seen = 0;
        QObject::connect(
                &thread, &QThread::finished, &app,
                [&] {
                    QDeadlineTimer deadline(10000);
                    while (!WritesWhenDeleted::written.load(std::memory_order_relaxed)
                           && !deadline.hasExpired())
                        QThread::yieldCurrentThread();
                    seen = shared;
                    app.quit();
                },
                Qt::QueuedConnection);
        thread.start();
        thread.quit();
        app.exec();
        thread.wait();
        return seen == 0 || seen == 8 ? 0 : 1;
    }
    if (name == "pool function") {
        // The second function goes to the thread the first one started, which its creation
        // does not order.
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        pool.start([] {});
        pool.start([] { shared = 4; });
        pool.waitForDone();
        return shared == 4 ? 0 : 1;
    }
    if (name == "GMutex") {
        static GMutex mutex;
        auto count = [] {
            for (int i = 0; i < 1000; ++i) {
                g_mutex_lock(&mutex);
                ++shared;
                g_mutex_unlock(&mutex);
            }
        };
        QThread *thread = startWriter(count);
        count();
        spinUntil(written);
        g_mutex_lock(&mutex);
        g_mutex_unlock(&mutex);
        return finish(thread, 2000);
    }
    if (name == "bus message") {
        gst_init(nullptr, nullptr);
        GstBus *bus = gst_bus_new();
        QThread *thread = startWriter([bus] {
            shared = 11;
            gst_bus_post(bus, gst_message_new_application(nullptr, gst_structure_new_empty("x")));
        });
        GstMessage *message = gst_bus_timed_pop(bus, 10 * GST_SECOND);
        if (!message)
            return 1;
        gst_message_unref(message);
        const int result = finish(thread, 11);
        gst_object_unref(bus);
        return result;
    }
    if (name == "race after a GMutex unlock") {
        // The unlock hands over what came before it, not the write after it.
        static GMutex mutex;
        QThread *thread = startWriter([] {
            g_mutex_lock(&mutex);
            g_mutex_unlock(&mutex);
            shared = 4;
        });
        spinUntil(written);
        g_mutex_lock(&mutex);
        g_mutex_unlock(&mutex);
        return finish(thread, 4);
    }
    if (name == "OpenCV parallel loop") {
        // Each stripe reads what the caller wrote before the loop; the caller reads what they
        // wrote after it. The first loop starts the workers, whose start would order the rest.
        if (!twoThreadLoop([](int) {}))
            return NoSecondThread;
        int before[2] = {3, 4};
        int after[2] = {0, 0};
        if (!twoThreadLoop([&](int index) { after[index] = before[index] * 2; }))
            return NoSecondThread;
        return after[0] == 6 && after[1] == 8 ? 0 : 1;
    }
    if (name == "race in an OpenCV parallel loop") {
        // Two stripes write the same variable, the second after the first: a relaxed flag
        // orders them in time only, which the sanitizer does not count. Two writes at the same
        // instant can slip past each other's check of the shadow memory.
        static std::atomic<bool> firstWrote{false};
        if (!twoThreadLoop([](int index) {
                if (index == 1) {
                    QDeadlineTimer deadline(10000);
                    while (!firstWrote.load(std::memory_order_relaxed) && !deadline.hasExpired())
                        QThread::yieldCurrentThread();
                }
                shared += index + 1;
                if (index == 0)
                    firstWrote.store(true, std::memory_order_relaxed);
            }))
            return NoSecondThread;
        return shared > 0 ? 0 : 1;
    }
    if (name == "race after a queued signal") {
        // The signal hands over what came before it, not the write after it.
        Emitter emitter;
        bool delivered = false;
        QObject::connect(
                &emitter, &Emitter::ready, &app, [&delivered] { delivered = true; },
                Qt::QueuedConnection);
        QThread *thread = startWriter([&emitter] {
            emit emitter.ready();
            shared = 3;
        });
        if (!QTest::qWaitFor([&delivered] { return delivered; }, 10000))
            return 1;
        spinUntil(written);
        return finish(thread, 3);
    }
    return 2;
}

} // namespace

class TestTsanHooks : public QObject
{
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
};

void TestTsanHooks::verdicts_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("mutex") << 0;
    QTest::newRow("queued signal") << 0;
    QTest::newRow("queued signal of a deleted sender") << 0;
    QTest::newRow("queued calls of deleted senders") << 0;
    QTest::newRow("future result") << 0;
    QTest::newRow("watcher") << 0;
    QTest::newRow("blocking call") << 0;
    QTest::newRow("blocking call by name") << 0;
    QTest::newRow("deleted as the thread ends") << 0;
    QTest::newRow("pool function") << 0;
    QTest::newRow("race after a queued signal") << Reported;
    QTest::newRow("race with a deletion as the thread ends") << Reported;
    QTest::newRow("GMutex") << 0;
    QTest::newRow("bus message") << 0;
    QTest::newRow("race after a GMutex unlock") << Reported;
    QTest::newRow("OpenCV parallel loop") << 0;
    QTest::newRow("race in an OpenCV parallel loop") << Reported;
}

void TestTsanHooks::verdicts()
{
    QFETCH(int, exitCode);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TSAN_OPTIONS",
                       QStringLiteral("halt_on_error=1 exitcode=%1 report_signal_unsafe=0 "
                                      "suppressions=%2/cmake/tsan.supp")
                               .arg(Reported)
                               .arg(CORVANE_SOURCE_DIR));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--scenario"), QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray errors = child.readAllStandardError();
    if (child.exitCode() == NoSecondThread)
        QSKIP("OpenCV runs its loops on one thread here (one processor)");
    if (child.exitCode() != exitCode)
        qWarning().noquote() << errors;
    QCOMPARE(child.exitCode(), exitCode);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--scenario") == 0)
        return runScenario(argv[2]);
    QCoreApplication app(argc, argv);
    TestTsanHooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tsanhooks.moc"
