#include "libsharedbase/async.h"

#include <QThreadPool>

namespace Tavrin::Shared {

namespace {
constexpr int MaxPoolThreads = 8;
Q_GLOBAL_STATIC(QThreadPool, s_sharedPool)
} // namespace

AsyncCourier::AsyncCourier(QThread *thread)
{
    moveToThread(thread);
}

AsyncCourier::~AsyncCourier()
{
    // Orders the deletion after a delivery made in another thread.
    std::lock_guard<std::mutex> lock(m_mutex);
}

void AsyncCourier::deliver()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    emit ready();
}

Async::Async(Mode mode) : QObject(nullptr), m_mode(mode) { }

Async::~Async()
{
    waitDone();
    std::unique_lock<std::mutex> lock(m_mutex);
    // A task may still be between its result and its last call on this runner.
    m_doneCondition.wait(lock, [this] { return m_unreleasedCount == 0; });
    clearQueue();
}

QThreadPool *Async::sharedPool()
{
    return s_sharedPool();
}

void Async::startTask(QRunnable *task)
{
    switch (m_mode) {
    case Parallel:
        runInThread(task);
        return;
    case QueuedNewestOnly:
        clearQueue();
        addToQueue(task);
        return;
    case Queued:
        addToQueue(task);
        return;
    }
    // An unknown mode starts nothing; the task would otherwise leak.
    delete task;
}

void Async::addToQueue(QRunnable *task)
{
    m_queue.enqueue(task);
    if (m_runningCount == 0)
        startFromQueue();
}

void Async::runInThread(QRunnable *task)
{
    ++m_runningCount;
    ++m_unreleasedCount;
    QThreadPool *pool = sharedPool();
    pool->setMaxThreadCount(MaxPoolThreads);
    pool->start(task, 0);
}

void Async::startFromQueue()
{
    if (m_queue.isEmpty())
        return;
    runInThread(m_queue.dequeue());
}

void Async::startNext()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_runningCount;
    if (isQueueMode(m_mode))
        startFromQueue();
    m_doneCondition.notify_all();
}

void Async::acquireTask()
{
    // Pairs with the lock under which the task was started, so everything its user did
    // before is seen by the pool thread.
    std::lock_guard<std::mutex> lock(m_mutex);
}

void Async::releaseTask()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_unreleasedCount;
    m_doneCondition.notify_all();
}

void Async::waitDone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_doneCondition.wait(lock, [this] { return m_runningCount <= 0; });
}

bool Async::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_runningCount > 0;
}

void Async::setDeleteLater(bool deleteLater)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deleteLater = deleteLater;
}

void Async::asyncDeleteLater()
{
    if (m_deleteLater)
        deleteLater();
}

void Async::clearQueue()
{
    qDeleteAll(m_queue);
    m_queue.clear();
}

bool Async::isQueueMode(Mode mode)
{
    return mode == Queued || mode == QueuedNewestOnly;
}

} // namespace Tavrin::Shared
