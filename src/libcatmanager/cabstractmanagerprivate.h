#pragma once

#include "libcatmanager/catmanagementerror.h"
#include "libcatmanager/cfilereaderrunnable.h"

#include <QCache>
#include <QMutex>
#include <QQueue>
#include <QSharedPointer>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>

namespace Tavrin::CATManagement {

// The loading engine: one read at a time on the pool, a queue of waiting ids and a cache of
// the two most recently used items. Every member is guarded by the mutex; results leave only
// through the notify operations, which must not call back into the engine.
template<typename Item>
class CAbstractManagerPrivate : public IRunnableResultHandler
{
public:
    CAbstractManagerPrivate(QThreadPool &threadPool, const QString &itemDirectory)
        : m_threadPool(threadPool), m_itemDirectory(itemDirectory), m_cache(2)
    {
        if (!m_itemDirectory.isEmpty() && !m_itemDirectory.endsWith(QLatin1Char('/')))
            m_itemDirectory += QLatin1Char('/');
    }

    void onRunnableFinished() override
    {
        QMutexLocker locker(&m_mutex);
        const QSharedPointer<Item> item = m_runningTask->result();
        if (item.isNull()) {
            notifyErrorOccurred(m_runningId, ErrorReadFailed);
        } else {
            m_cache.insert(m_runningId, new QSharedPointer<Item>(item));
            notifyItemReady(m_runningId, item);
        }
        m_runningId.clear();
        delete m_runningTask;
        m_runningTask = nullptr;
        while (!m_queue.isEmpty() && !m_runningTask)
            loadItem(m_queue.dequeue());
        m_idle.wakeAll();
    }

    virtual QString findFileNameById(const QString &id) const = 0;
    virtual CFileReaderRunnable<Item> *createRunnable(const QString &path) = 0;
    virtual void notifyErrorOccurred(const QString &id, Error error) = 0;
    virtual void notifyItemReady(const QString &id, const QSharedPointer<Item> &item) = 0;

    virtual ~CAbstractManagerPrivate() = default;

    void loadItemAsync(const QString &id)
    {
        QMutexLocker locker(&m_mutex);
        loadItem(id);
    }

    QSharedPointer<Item> cachedItem(const QString &id)
    {
        QMutexLocker locker(&m_mutex);
        const QSharedPointer<Item> *cached = m_cache.object(id);
        return cached ? *cached : QSharedPointer<Item>();
    }

    // Keeps what the cache already holds for the id: another thread may have been first.
    QSharedPointer<Item> cacheItem(const QString &id, const QSharedPointer<Item> &item)
    {
        QMutexLocker locker(&m_mutex);
        if (!m_cache.contains(id))
            m_cache.insert(id, new QSharedPointer<Item>(item));
        const QSharedPointer<Item> *cached = m_cache.object(id);
        return cached ? *cached : item;
    }

    // Drops the waiting ids and waits until the running read has called back. Called by the
    // derived class's destructor, while the notify operations still exist.
    void waitForRunningRead()
    {
        QMutexLocker locker(&m_mutex);
        m_queue.clear();
        while (m_runningTask)
            m_idle.wait(&m_mutex);
    }

protected:
    // Runs with the mutex held.
    void loadItem(const QString &id)
    {
        if (const QSharedPointer<Item> *cached = m_cache.object(id)) {
            if (!cached->isNull()) {
                notifyItemReady(id, *cached);
                return;
            }
        }
        const QString fileName = findFileNameById(id);
        if (fileName.isEmpty()) {
            notifyErrorOccurred(id, ErrorUnknownTemplate);
            return;
        }
        if (m_runningTask) {
            m_queue.enqueue(id);
            return;
        }
        m_runningId = id;
        m_runningTask = createRunnable(m_itemDirectory + fileName);
        m_threadPool.start(m_runningTask, 0);
    }

    QThreadPool &m_threadPool;
    QMutex m_mutex;
    QString m_itemDirectory;
    QString m_runningId;
    QQueue<QString> m_queue;
    QCache<QString, QSharedPointer<Item>> m_cache;
    CFileReaderRunnable<Item> *m_runningTask = nullptr;
    QWaitCondition m_idle;
};

} // namespace Tavrin::CATManagement
