#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QRunnable;
class QThread;
class QThreadPool;
class LoadObservationDataResult;
class RemoveObservationDataResult;

namespace Tavrin::Database {
class SqlResult;
}

namespace Tavrin::Shared {

template<typename T>
class Task;

// Hands results to receivers of one thread in batches: a pool thread queues a delivery
// and posts one event for however many are waiting. Lives in its thread until that ends.
class LIBSHAREDBASE_EXPORT AsyncMailbox : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        std::mutex mutex;
        AsyncMailbox *box = nullptr; // null once the thread's mailbox is gone
        std::vector<std::function<void()>> pending;
        bool posted = false;
    };

    // The mailbox of a thread, created on first use and deleted as that thread finishes.
    static std::shared_ptr<State> forThread(QThread *thread);
    // Callable from any thread; the delivery runs in the mailbox's thread.
    static void post(const std::shared_ptr<State> &state, std::function<void()> delivery);

protected:
    bool event(QEvent *event) override;

private:
    AsyncMailbox();
    ~AsyncMailbox() override;

    std::shared_ptr<State> m_state;
};

// Runs tasks on the process-wide pool and hands their results back.
// Owned by and destroyed in the thread that creates it; the task steps (startNext,
// taskDone, asyncDeleteLater) run on pool threads.
class LIBSHAREDBASE_EXPORT Async : public QObject
{
    Q_OBJECT
public:
    enum Mode { Queued = 0, Parallel = 1, QueuedNewestOnly = 2 };
    Q_ENUM(Mode)

    explicit Async(Mode mode);
    ~Async() override;

    // Delivers the task's own result exactly once to the slot, in the receiver's thread.
    template<typename T, typename C>
    void run(Task<T> *task, const C *receiver, void (C::*slot)(const T &));

    template<typename T, typename C>
    static void runOnce(Task<T> *task, const C *receiver, void (C::*slot)(const T &));

    // The caller holds mutex() (std::lock_guard<std::mutex> lock(runner->mutex())).
    void startTask(QRunnable *task);
    void startNext();
    void waitDone();
    bool isRunning() const;
    void setDeleteLater(bool deleteLater);
    void asyncDeleteLater();
    void clearQueue();
    static bool isQueueMode(Mode mode);

    Mode mode() const { return m_mode; }
    // Standard mutex rather than QMutex: its hand-over is visible to ThreadSanitizer.
    std::mutex &mutex() const { return m_mutex; }

    // First and last step of a task's run on its runner: after releaseTask the task no
    // longer touches the runner.
    void acquireTask();
    void releaseTask();

    template<typename T>
    void emitTaskDone(const T &)
    { }
    void emitTaskDone(const bool &result) { emit taskDone(result); }
    void emitTaskDone(const Tavrin::Database::SqlResult &result) { emit taskDone(result); }
    void emitTaskDone(const LoadObservationDataResult &result) { emit taskDone(result); }
    void emitTaskDone(const RemoveObservationDataResult &result) { emit taskDone(result); }

    static QThreadPool *sharedPool();

signals:
    void taskDone();
    void taskDone(const bool &result);
    void taskDone(const Tavrin::Database::SqlResult &result);
    void taskDone(const LoadObservationDataResult &result);
    void taskDone(const RemoveObservationDataResult &result);

private:
    void runInThread(QRunnable *task);
    void addToQueue(QRunnable *task);
    void startFromQueue();

    int m_runningCount = 0;
    Mode m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_doneCondition;
    bool m_deleteLater = false;
    QQueue<QRunnable *> m_queue;
    // Tasks handed to the pool that have not yet made their last call on the runner.
    int m_unreleasedCount = 0;
};

} // namespace Tavrin::Shared

#include "libsharedbase/tasks/task.h"

namespace Tavrin::Shared {

template<typename T, typename C>
void Async::run(Task<T> *task, const C *receiver, void (C::*slot)(const T &))
{
    // Each result goes to the receiver of its own task, through the mailbox of the
    // receiver's thread. (One connection per call would hand the first result to every
    // receiver then waiting and drop the results after it.) The guard is read only there, where the
    // receiver is deleted; a task thrown away unrun takes its delivery with it.
    auto *target = const_cast<C *>(receiver);
    auto guard = std::make_shared<QPointer<C>>(target);
    auto mailbox = AsyncMailbox::forThread(target->thread());
    task->setDelivery([mailbox, guard, target, slot](const T &result) {
        AsyncMailbox::post(mailbox, [guard, target, slot, result]() {
            if (!guard->isNull())
                (target->*slot)(result);
        });
    });
    task->setRunner(this);
    std::lock_guard<std::mutex> lock(m_mutex);
    startTask(task);
}

template<typename T, typename C>
void Async::runOnce(Task<T> *task, const C *receiver, void (C::*slot)(const T &))
{
    auto *runner = new Async(Parallel);
    runner->setDeleteLater(true);
    runner->run(task, receiver, slot);
}

} // namespace Tavrin::Shared
