#include "libsharedbase/tasks/cworkerthread.h"

namespace Tavrin::Shared {

CWorkerThread::CWorkerThread(QObject *parent) : QThread(parent)
{
    connect(this, &QThread::started, this, &CWorkerThread::onThreadStarted, Qt::DirectConnection);
}

bool CWorkerThread::blockingStart()
{
    start(QThread::InheritPriority);
    // A thread that could not be created (no resources, a refused stack size) is neither
    // running nor finished and never will be: waiting for it would hang the caller.
    if (!isRunning() && !isFinished())
        return false;
    // Only the short moment until the new thread handles its started signal.
    while (isRunning() && isThreadStartPending()) { }
    return !isThreadStartPending();
}

bool CWorkerThread::isThreadStartPending() const
{
    QMutexLocker locker(&m_mutex);
    return m_startPending;
}

void CWorkerThread::onThreadStarted()
{
    QMutexLocker locker(&m_mutex);
    m_startPending = false;
}

} // namespace Tavrin::Shared
