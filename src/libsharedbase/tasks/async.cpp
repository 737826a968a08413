#include "libsharedbase/tasks/async.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QThread>
#include <QThreadPool>

namespace Tavrin::Shared {

namespace {
constexpr int MaxPoolThreads = 8;
Q_GLOBAL_STATIC(QThreadPool, s_sharedPool)
} // namespace

namespace {
const QEvent::Type MailboxEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

AsyncMailbox::AsyncMailbox() : m_state(std::make_shared<State>())
{
    m_state->box = this;
}

AsyncMailbox::~AsyncMailbox()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->box = nullptr;
    m_state->pending.clear();
}

std::shared_ptr<AsyncMailbox::State> AsyncMailbox::forThread(QThread *thread)
{
    static std::mutex mutex;
    static QHash<QThread *, std::shared_ptr<State>> mailboxes;
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<State> &state = mailboxes[thread];
    if (state)
        return state;
    auto *box = new AsyncMailbox;
    box->moveToThread(thread);
    state = box->m_state;
    // finished comes from the ending thread itself, so the box is deleted in its thread.
    QObject::connect(
            thread, &QThread::finished, box,
            [box, thread] {
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    mailboxes.remove(thread);
                }
                delete box;
            },
            Qt::DirectConnection);
    return state;
}

void AsyncMailbox::post(const std::shared_ptr<State> &state, std::function<void()> delivery)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    if (!state->box)
        return;
    state->pending.push_back(std::move(delivery));
    if (!state->posted) {
        state->posted = true;
        QCoreApplication::postEvent(state->box, new QEvent(MailboxEvent));
    }
}

bool AsyncMailbox::event(QEvent *event)
{
    std::vector<std::function<void()>> deliveries;
    {
        // Taken first: the event was made under this lock in the posting thread.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (event->type() != MailboxEvent)
            return QObject::event(event);
        deliveries.swap(m_state->pending);
        m_state->posted = false;
    }
    for (const auto &delivery : deliveries)
        delivery();
    return true;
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
