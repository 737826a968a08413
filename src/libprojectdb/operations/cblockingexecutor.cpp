/*
 * Passes queued operations to a worker object and relays the worker's finished signal as its own.
 */
#include "libprojectdb/operations/cblockingexecutor.h"

#include "libprojectdb/operations/cexecutionworker.h"

namespace Tavrin::Database {

CBlockingExecutor::CBlockingExecutor(QObject *parent)
    : CAbstractExecutor(parent), m_worker(new CExecutionWorker(this))
{
    // Signal to signal: listeners connect to the executor and need not know the worker.
    connect(m_worker, &CExecutionWorker::operationFinished, this,
            &CAbstractExecutor::operationFinished);
}

CBlockingExecutor::~CBlockingExecutor() = default;

void CBlockingExecutor::enqueueOperation(const CDomainOperationPointer &operation)
{
    m_worker->enqueueOperation(operation);
}

} // namespace Tavrin::Database
