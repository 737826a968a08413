#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QQueue>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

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

// Carries one task's result to its receiver; one per task handed to Async::run, so a
// result can only ever reach the receiver of the task that computed it.
class LIBSHAREDBASE_EXPORT AsyncCourier : public QObject
{
    Q_OBJECT
public:
    explicit AsyncCourier(QThread *thread);
    ~AsyncCourier() override;

    // Called in the pool thread; the courier is deleted later in its own thread.
    void deliver();

signals:
    void ready();

private:
    std::mutex m_mutex;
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

#include "libsharedbase/task.h"

namespace Tavrin::Shared {

template<typename T, typename C>
void Async::run(Task<T> *task, const C *receiver, void (C::*slot)(const T &))
{
    // The courier lives as long as the task: a task thrown away unrun takes its delivery
    // with it, and a receiver destroyed meanwhile drops the connection itself. It is
    // deleted in the receiver's thread, where its connection is used.
    struct Delivered
    {
        std::mutex mutex;
        T value{};
    };
    auto *target = const_cast<C *>(receiver);
    std::shared_ptr<AsyncCourier> courier(new AsyncCourier(target->thread()),
                                          [](AsyncCourier *c) { c->deleteLater(); });
    auto delivered = std::make_shared<Delivered>();
    QObject::connect(
            courier.get(), &AsyncCourier::ready, target,
            [target, slot, delivered]() {
                T value;
                {
                    std::lock_guard<std::mutex> lock(delivered->mutex);
                    value = delivered->value;
                }
                (target->*slot)(value);
            },
            Qt::QueuedConnection);
    task->setDelivery([courier, delivered](const T &result) {
        std::lock_guard<std::mutex> lock(delivered->mutex);
        delivered->value = result;
        courier->deliver();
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
