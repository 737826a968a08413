/*
 * Queues operations under a mutex and runs them oldest first, driven by events the worker posts to
 * itself. Each append is followed by one event, whose handler executes one operation and reports
 * it through operationFinished. Draining repeats the same step until the queue is empty.
 */
#include "libprojectdb/operations/cexecutionworker.h"

#include "libprojectdb/operations/cdomainoperation.h"

#include <QCoreApplication>
#include <QEvent>

namespace Tavrin::Database {

namespace {

// Asks the worker to run the next queued operation; one per queued operation.
class CProcessNextOperationEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(3021);
    CProcessNextOperationEvent() : QEvent(EventType) { }
};

} // namespace

CExecutionWorker::CExecutionWorker(QObject *parent) : QObject(parent) { }

CExecutionWorker::~CExecutionWorker() = default;

void CExecutionWorker::enqueueOperation(const CDomainOperationPointer &operation)
{
    {
        QMutexLocker lock(&m_mutex);
        m_queue.append(operation);
    }
    QCoreApplication::postEvent(this, new CProcessNextOperationEvent, Qt::NormalEventPriority);
}

// Counts up before returning, so the first id is 1 and 0 stays free to mean no operation.
OperationId CExecutionWorker::newOperationId()
{
    return ++m_operationId;
}

void CExecutionWorker::customEvent(QEvent *event)
{
    if (event->type() != CProcessNextOperationEvent::EventType)
        return;
    event->accept();
    // The queue can be empty here, since drainQueue leaves behind the events of the operations it
    // ran; the call then does nothing.
    runNextOperation();
}

void CExecutionWorker::drainQueue()
{
    while (runNextOperation()) { }
}

bool CExecutionWorker::runNextOperation()
{
    CDomainOperationPointer operation;
    {
        QMutexLocker lock(&m_mutex);
        if (m_queue.isEmpty())
            return false;
        operation = m_queue.takeFirst();
    }
    operation->execute();
    emit operationFinished(operation);
    return true;
}

} // namespace Tavrin::Database
