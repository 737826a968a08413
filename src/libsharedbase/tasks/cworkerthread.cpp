#include "libsharedbase/tasks/cworkerthread.h"

namespace Tavrin::Shared {

CWorkerThread::CWorkerThread(QObject *parent) : QThread(parent)
{
    connect(this, &QThread::started, this, &CWorkerThread::onThreadStarted, Qt::DirectConnection);
}

bool CWorkerThread::blockingStart()
{
    start(QThread::InheritPriority);
    // Only the short moment until the new thread handles its started signal.
    while (!isRunning() && !isFinished()) { }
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
