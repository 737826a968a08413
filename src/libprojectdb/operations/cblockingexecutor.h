#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cabstractexecutor.h"

namespace Tavrin::Database {

class CExecutionWorker;

// Runs the queued operations in the event loop of its own thread, one per posted event.
class LIBPROJECTDB_EXPORT CBlockingExecutor : public CAbstractExecutor
{
    Q_OBJECT

public:
    explicit CBlockingExecutor(QObject *parent = nullptr);
    ~CBlockingExecutor() override;

    void enqueueOperation(const CDomainOperationPointer &operation) override;

private:
    CExecutionWorker *m_worker;
};

} // namespace Tavrin::Database
