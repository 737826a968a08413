#include "libsharedbase/async.h"

#include <QThreadPool>

namespace Tavrin::Shared {

namespace {
constexpr int MaxPoolThreads = 8;
Q_GLOBAL_STATIC(QThreadPool, s_sharedPool)
} // namespace

AsyncCourier::AsyncCourier()
{
    // Emitted from a pool thread and deleted there with its task; it handles no events.
    moveToThread(nullptr);
}

Async::Async(Mode mode) : QObject(nullptr), m_mode(mode) { }

Async::~Async()
{
    waitDone();
    QMutexLocker locker(&m_mutex);
    // A task may still be between its result and its last call on this runner.
    while (m_unreleasedCount > 0)
        m_doneCondition.wait(&m_mutex);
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
    QMutexLocker locker(&m_mutex);
    --m_runningCount;
    if (isQueueMode(m_mode))
        startFromQueue();
    m_doneCondition.wakeAll();
}

void Async::releaseTask()
{
    QMutexLocker locker(&m_mutex);
    --m_unreleasedCount;
    m_doneCondition.wakeAll();
}

void Async::waitDone()
{
    QMutexLocker locker(&m_mutex);
    while (m_runningCount > 0)
        m_doneCondition.wait(&m_mutex);
}

bool Async::isRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_runningCount > 0;
}

void Async::setDeleteLater(bool deleteLater)
{
    QMutexLocker locker(&m_mutex);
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
