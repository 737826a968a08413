/*
 * Tests how Async runs Task objects on other threads and hands each result to a receiver's method.
 * The helper tasks write what they do into a shared Journal, and a semaphore holds them inside
 * executeNow() until the test lets them go, so most orderings are forced instead of hoped for.
 * Results arrive through the event loop of the receiver's thread, so a finished task doesn't mean
 * a delivered result: the tests call waitDone() for the first and use the QTRY macros for the
 * second.
 */
#include "libsharedbase/tasks/async.h"
#include "libsharedbase/tasks/task.h"

#include <QAtomicInt>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>
#include <mutex>

using Tavrin::Shared::Async;
using Tavrin::Shared::Task;

namespace {

// What the tasks of one test did, in the order they did it.
struct Journal
{
    // Guards events only; the two counters are atomic and are used without it.
    std::mutex mutex;
    QStringList events;
    QAtomicInt concurrent;
    QAtomicInt maxConcurrent;

    void add(const QString &event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events << event;
    }
    // Returns a copy, so the test can search the list while tasks go on adding to it.
    QStringList snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
};

// A task whose stay in executeNow() the test controls. It shares ownership of the journal because
// its destructor still writes to it, possibly after the test has dropped its own pointer. The gate
// is a plain pointer and must outlive the task.
class RecordingTask : public Task<bool>
{
public:
    RecordingTask(const QString &name, std::shared_ptr<Journal> journal, QSemaphore *gate = nullptr,
                  bool value = true)
        : m_name(name), m_journal(std::move(journal)), m_gate(gate), m_value(value)
    { }
    ~RecordingTask() override { m_journal->add(m_name + " deleted"); }

    void executeNow() override
    {
        // fetchAndAddOrdered() returns the count before the addition, hence the + 1: the first
        // task inside gets 1, a second one beside it gets 2.
        const int now = m_journal->concurrent.fetchAndAddOrdered(1) + 1;
        int seen = m_journal->maxConcurrent.loadAcquire();
        // Raises the maximum without a lock. If another task changed it in between, the exchange
        // fails and the new value is compared again: with now = 2, a maximum that just went from 0
        // to 1 leads to another try, while one that is already 2 ends the loop.
        while (now > seen && !m_journal->maxConcurrent.testAndSetOrdered(seen, now))
            seen = m_journal->maxConcurrent.loadAcquire();
        m_journal->add(m_name + " start");
        if (m_gate)
            m_gate->acquire();
        else
            QThread::msleep(5);
        m_journal->add(m_name + " end");
        // Counted down while still inside executeNow(), so a queued task that starts after this
        // one returns finds the count at 0 and the maximum stays at 1.
        m_journal->concurrent.fetchAndSubOrdered(1);
        m_result = m_value;
    }

private:
    QString m_name;
    std::shared_ptr<Journal> m_journal;
    QSemaphore *m_gate;
    bool m_value;
};

// The runner a task saw, written in the pool thread and read in the test's.
struct SeenRunner
{
    std::mutex mutex;
    // Turns null by itself when the runner is deleted. It is also null before a task has stored
    // anything, so a test has to know that the task ran before it reads meaning into isNull().
    QPointer<Async> runner;
    bool isNull()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return runner.isNull();
    }
};

// Returns ten times its number, so a result can be traced back to its task: 7 gives 70. With a
// SeenRunner it also notes which runner it was working for.
class NumberTask : public Task<int>
{
public:
    explicit NumberTask(int value, SeenRunner *seenRunner = nullptr)
        : m_value(value), m_seenRunner(seenRunner)
    { }
    void executeNow() override
    {
        if (m_seenRunner) {
            std::lock_guard<std::mutex> lock(m_seenRunner->mutex);
            m_seenRunner->runner = runner();
        }
        m_result = m_value * 10;
    }

private:
    int m_value;
    SeenRunner *m_seenRunner;
};

// Keeps each value together with the thread it arrived in. There is no lock, because the slots are
// meant to run in the receiver's own thread; a test that reads from another thread has to go
// through that thread's event loop.
class Receiver : public QObject
{
    Q_OBJECT
public:
    void onBool(const bool &value)
    {
        m_bools << value;
        m_threads << QThread::currentThread();
    }
    void onInt(const int &value)
    {
        m_ints << value;
        m_threads << QThread::currentThread();
    }

    QList<bool> m_bools;
    QList<int> m_ints;
    QList<QThread *> m_threads;
};

} // namespace

class TestAsync : public QObject
{
    Q_OBJECT

private slots:
    void queuedRunsInOrder();
    void newestOnlyDropsWaitingTask();
    void newestOnlyDeliversToOwnReceiver();
    void parallelRunsTogether();
    void runOnceDeliversOnceAndDeletesRunner();
    void executeWithoutRunner();
    void destructorWaitsForTaskTail();
    void destroyedReceiverGetsNothing();
    void taskDoneSignalCarriesResult();
    void receiverInOtherThread();
    void manyTasksEachReachTheirReceiver_data();
    void manyTasksEachReachTheirReceiver();
    void unknownModeStartsNothing();
};

void TestAsync::queuedRunsInOrder()
{
    auto journal = std::make_shared<Journal>();
    QSemaphore gate;
    Async runner(Async::Queued);
    Receiver receiver;
    // The gate starts at zero, so A stops inside executeNow() while B and C are handed over.
    runner.run<bool>(new RecordingTask("A", journal, &gate), &receiver, &Receiver::onBool);
    runner.run<bool>(new RecordingTask("B", journal, &gate), &receiver, &Receiver::onBool);
    runner.run<bool>(new RecordingTask("C", journal, &gate), &receiver, &Receiver::onBool);
    QVERIFY(runner.isRunning());
    // Two permits let A and B finish and leave C waiting. The runner must still count as running
    // then, although two of its three tasks have ended.
    gate.release(2);
    QTRY_COMPARE(journal->snapshot().filter(QRegularExpression(" end$")).size(), 2);
    QVERIFY(runner.isRunning());
    gate.release(1);
    runner.waitDone();
    QVERIFY(!runner.isRunning());
    QStringList order = journal->snapshot();
    // Deletions are left out because their place among the starts and ends isn't part of what is
    // promised here.
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](const QString &e) { return e.endsWith(" deleted"); }),
                order.end());
    QCOMPARE(order, QStringList({"A start", "A end", "B start", "B end", "C start", "C end"}));
    QCOMPARE(journal->maxConcurrent.loadAcquire(), 1);
    QTRY_COMPARE(receiver.m_bools.size(), 3);
}

void TestAsync::newestOnlyDropsWaitingTask()
{
    auto journal = std::make_shared<Journal>();
    QSemaphore gate;
    Async runner(Async::QueuedNewestOnly);
    Receiver receiver;
    runner.run<bool>(new RecordingTask("A", journal, &gate), &receiver, &Receiver::onBool);
    // A has to be running before B is handed over. A task still waiting could itself be replaced
    // by a newer one, and then A would be the one to go.
    QTRY_VERIFY(journal->snapshot().contains("A start"));
    runner.run<bool>(new RecordingTask("B", journal, &gate), &receiver, &Receiver::onBool);
    runner.run<bool>(new RecordingTask("C", journal, &gate), &receiver, &Receiver::onBool);
    // Checked without waiting: B must already be deleted when the call that brought C returns. As
    // B never reaches the gate, two permits are enough for A and C.
    QVERIFY(journal->snapshot().contains("B deleted"));
    gate.release(2);
    runner.waitDone();
    const QStringList events = journal->snapshot();
    QVERIFY(!events.contains("B start"));
    QVERIFY(events.indexOf("A end") < events.indexOf("C start"));
    QVERIFY(events.contains("C end"));
}

void TestAsync::newestOnlyDeliversToOwnReceiver()
{
    auto journal = std::make_shared<Journal>();
    QSemaphore gate;
    Async runner(Async::QueuedNewestOnly);
    Receiver first, dropped, newest;
    runner.run<bool>(new RecordingTask("A", journal, &gate, true), &first, &Receiver::onBool);
    QTRY_VERIFY(journal->snapshot().contains("A start"));
    runner.run<bool>(new RecordingTask("B", journal, &gate, true), &dropped, &Receiver::onBool);
    // C alone returns false, so a result that came from the wrong task would be noticed by its
    // value.
    runner.run<bool>(new RecordingTask("C", journal, &gate, false), &newest, &Receiver::onBool);
    gate.release(2);
    runner.waitDone();
    QTRY_COMPARE(newest.m_bools.size(), 1);
    QTRY_COMPARE(first.m_bools.size(), 1);
    // Gives a stray delivery the chance to arrive before the dropped receiver is checked for being
    // empty.
    QCoreApplication::processEvents();
    QCOMPARE(first.m_bools, QList<bool>({true}));
    QCOMPARE(newest.m_bools, QList<bool>({false}));
    QVERIFY(dropped.m_bools.isEmpty());
}

void TestAsync::parallelRunsTogether()
{
    auto journal = std::make_shared<Journal>();
    QSemaphore gate;
    Async runner(Async::Parallel);
    Receiver receiver;
    runner.run<bool>(new RecordingTask("A", journal, &gate), &receiver, &Receiver::onBool);
    runner.run<bool>(new RecordingTask("B", journal, &gate), &receiver, &Receiver::onBool);
    // Both must be inside executeNow at once before either is let go.
    QTRY_COMPARE(journal->concurrent.loadAcquire(), 2);
    QVERIFY(runner.isRunning());
    gate.release(2);
    runner.waitDone();
    QVERIFY(!runner.isRunning());
    QCOMPARE(journal->maxConcurrent.loadAcquire(), 2);
    QTRY_COMPARE(receiver.m_bools.size(), 2);
}

void TestAsync::runOnceDeliversOnceAndDeletesRunner()
{
    Receiver receiver;
    SeenRunner seenRunner;
    Async::runOnce<int>(new NumberTask(7, &seenRunner), &receiver, &Receiver::onInt);
    // Waits for the result first. Only then is it certain that the task ran, and the check for a
    // deleted runner below means something.
    QTRY_COMPARE(receiver.m_ints, QList<int>({70}));
    QCOMPARE(receiver.m_threads, QList<QThread *>({QThread::currentThread()}));
    QTRY_VERIFY(seenRunner.isNull());
    // Leaves time for a second delivery, which the next line would catch.
    QTest::qWait(20);
    QCOMPARE(receiver.m_ints.size(), 1);
}

void TestAsync::executeWithoutRunner()
{
    SeenRunner seenRunner;
    NumberTask task(4, &seenRunner);
    // The result is there as soon as execute() returns, with no event loop involved. The task
    // lives on the stack, since no runner takes it over.
    task.execute();
    QCOMPARE(task.result(), 40);
    QVERIFY(seenRunner.isNull());
    QVERIFY(!task.runner());
}

void TestAsync::destructorWaitsForTaskTail()
{
    // Repeated because the outcome depends on timing: the runner is deleted right after the start,
    // at a different moment of the task's life each time.
    for (int i = 0; i < 50; ++i) {
        Receiver receiver;
        auto *runner = new Async(Async::Parallel);
        runner->run<int>(new NumberTask(i), &receiver, &Receiver::onInt);
        delete runner; // must block until the task has made its last call on it
        // The result still arrives although the runner is already gone, so the delivery must not
        // depend on it.
        QTRY_COMPARE(receiver.m_ints, QList<int>({i * 10}));
    }
}

void TestAsync::destroyedReceiverGetsNothing()
{
    QSemaphore gate;
    auto journal = std::make_shared<Journal>();
    Async runner(Async::Parallel);
    auto *receiver = new Receiver;
    runner.run<bool>(new RecordingTask("A", journal, &gate), receiver, &Receiver::onBool);
    // The gate keeps the task from finishing, so the receiver is certainly gone before there is a
    // result to deliver.
    delete receiver;
    gate.release();
    runner.waitDone();
    QTest::qWait(20); // a delivery to the deleted receiver would crash here
    QVERIFY(journal->snapshot().contains("A end"));
}

void TestAsync::taskDoneSignalCarriesResult()
{
    auto journal = std::make_shared<Journal>();
    Async runner(Async::Queued);
    Receiver receiver;
    QList<bool> emitted;
    std::mutex mutex;
    // A direct connection runs the lambda in whichever thread emits the signal, which is why the
    // list has a mutex. qOverload picks the bool variant of the signal.
    connect(
            &runner, qOverload<const bool &>(&Async::taskDone), &runner,
            [&](const bool &value) {
                std::lock_guard<std::mutex> lock(mutex);
                emitted << value;
            },
            Qt::DirectConnection);
    runner.run<bool>(new RecordingTask("A", journal, nullptr, false), &receiver, &Receiver::onBool);
    runner.waitDone();
    QTRY_COMPARE(receiver.m_bools.size(), 1);
    std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(emitted, QList<bool>({false}));
}

void TestAsync::receiverInOtherThread()
{
    QThread thread;
    thread.start();
    auto *receiver = new Receiver;
    // From here on the receiver belongs to the other thread, and its slots must run there. It has
    // no parent, which moveToThread() requires.
    receiver->moveToThread(&thread);
    {
        // The runner's scope ends before the results are looked at, so both deliveries have to
        // outlive it.
        Async runner(Async::Queued);
        runner.run<int>(new NumberTask(3), receiver, &Receiver::onInt);
        runner.run<int>(new NumberTask(4), receiver, &Receiver::onInt);
        runner.waitDone();
    }
    QList<int> values;
    QList<QThread *> threads;
    // Reads the lists inside the receiver's thread, where the slots write them, so they need no
    // lock. The macro repeats the call until both values are there.
    QTRY_VERIFY(QMetaObject::invokeMethod(
                        receiver,
                        [&] {
                            values = receiver->m_ints;
                            threads = receiver->m_threads;
                        },
                        Qt::BlockingQueuedConnection)
                && values.size() == 2);
    std::sort(values.begin(), values.end()); // the second may finish before the first reports
    QCOMPARE(values, QList<int>({30, 40}));
    QCOMPARE(threads, QList<QThread *>({&thread, &thread}));
    // The receiver is deleted in its own thread, and this must come before quit(), because the
    // call needs that thread's event loop to be running.
    QMetaObject::invokeMethod(
            receiver, [receiver] { delete receiver; }, Qt::BlockingQueuedConnection);
    thread.quit();
    QVERIFY(thread.wait(5000));
}

void TestAsync::manyTasksEachReachTheirReceiver_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("queued") << int(Async::Queued);
    QTest::newRow("parallel") << int(Async::Parallel);
    QTest::newRow("newest only") << int(Async::QueuedNewestOnly);
    // -1 is no mode of Async; the test takes it as the sign to call runOnce() for each task,
    // without a runner of its own.
    QTest::newRow("run once") << -1;
}

void TestAsync::manyTasksEachReachTheirReceiver()
{
    QFETCH(int, mode);
    constexpr int Count = 400;
    // Declared before the runner, so the receivers are still alive when it is destroyed, even if a
    // check fails and leaves the function early.
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < Count; ++i)
        receivers.push_back(std::make_unique<Receiver>());
    std::unique_ptr<Async> runner;
    if (mode >= 0)
        runner = std::make_unique<Async>(static_cast<Async::Mode>(mode));
    for (int i = 0; i < Count; ++i) {
        if (runner)
            runner->run<int>(new NumberTask(i), receivers[i].get(), &Receiver::onInt);
        else
            Async::runOnce<int>(new NumberTask(i), receivers[i].get(), &Receiver::onInt);
    }
    // With 400 tasks, only receiver 399 is sure to get a result in this mode, so the wait covers
    // that one alone. In the other modes it covers all of them.
    const bool newestOnly = mode == Async::QueuedNewestOnly;
    // In newest-only mode a task may be thrown away; the newest always runs.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(receivers.begin() + (newestOnly ? Count - 1 : 0),
                                         receivers.end(),
                                         [](const auto &r) { return !r->m_ints.isEmpty(); }),
                             20000);
    // Destroying the runner waits for its tasks, and processEvents() then delivers what is still
    // queued for this thread, so extra or misdirected results are in before the check.
    runner.reset();
    QCoreApplication::processEvents();
    for (int i = 0; i < Count; ++i) {
        if (newestOnly && i < Count - 1 && receivers[i]->m_ints.isEmpty())
            continue;
        // Exactly one value, and the right one: receiver 399 must hold 3990 and nothing else. In
        // newest-only mode an empty list is accepted for the earlier ones, but a wrong value
        // isn't.
        QCOMPARE(receivers[i]->m_ints, QList<int>({i * 10}));
    }
}

void TestAsync::unknownModeStartsNothing()
{
    auto journal = std::make_shared<Journal>();
    Receiver receiver;
    {
        // 7 stands for a value outside the modes. isRunning() must stay false, and waitDone() must
        // return even though the task was never started.
        Async runner(static_cast<Async::Mode>(7));
        runner.run<bool>(new RecordingTask("A", journal), &receiver, &Receiver::onBool);
        QVERIFY(!runner.isRunning());
        runner.waitDone();
    }
    // Not run, and not left behind either.
    QCOMPARE(journal->snapshot(), QStringList({"A deleted"}));
    // Lets any queued delivery arrive before the receiver is checked for being empty.
    QCoreApplication::processEvents();
    QVERIFY(receiver.m_bools.isEmpty());
}

QTEST_GUILESS_MAIN(TestAsync)
#include "tst_async.moc"
