#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cabstractexecutor.h"

class QThread;

namespace Tavrin::Database {

class CExecutionWorker;

// Runs the queued operations on a thread of its own; operationFinished comes on the thread the
// executor lives in. Its destruction runs what is still queued and reports it before the
// thread ends, so no queued request is lost.
class LIBPROJECTDB_EXPORT CThreadedExecutor : public CAbstractExecutor
{
    Q_OBJECT

public:
    explicit CThreadedExecutor(QObject *parent = nullptr);
    ~CThreadedExecutor() override;

    void enqueueOperation(const CDomainOperationPointer &operation) override;
    // Runs the remaining queue on the executor thread, delivers every operationFinished and
    // stops the thread; later operations run on the calling thread. Called by the destructor.
    void shutDown();

private:
    CExecutionWorker *m_worker;
    QThread *m_thread;
};

} // namespace Tavrin::Database
