#include "libprojectdb/operations/cthreadedexecutor.h"

#include "libprojectdb/operations/cexecutionworker.h"

#include <QCoreApplication>
#include <QThread>

namespace Tavrin::Database {

CThreadedExecutor::CThreadedExecutor(QObject *parent)
    : CAbstractExecutor(parent), m_worker(new CExecutionWorker), m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("ProjectDatabaseExecutor"));
    m_worker->moveToThread(m_thread);
    connect(m_worker, &CExecutionWorker::operationFinished, this,
            &CAbstractExecutor::operationFinished);
    m_thread->start(QThread::InheritPriority);
}

CThreadedExecutor::~CThreadedExecutor()
{
    shutDown();
    delete m_worker;
    delete m_thread;
}

void CThreadedExecutor::enqueueOperation(const CDomainOperationPointer &operation)
{
    m_worker->enqueueOperation(operation);
    if (!m_thread->isRunning())
        m_worker->drainQueue();
}

void CThreadedExecutor::shutDown()
{
    if (!m_thread->isRunning())
        return;
    QThread *home = thread();
    QMetaObject::invokeMethod(
            m_worker,
            [this, home] {
                m_worker->drainQueue();
                // Later requests run where they are made.
                m_worker->moveToThread(home);
            },
            Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // The drained operations' reports are queued calls to this object: deliver them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

} // namespace Tavrin::Database
