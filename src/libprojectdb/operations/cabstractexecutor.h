#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomainoperation.h"

#include <QObject>

#include <atomic>

namespace Tavrin::Database {

// Runs queued operations one at a time, first in first out, and reports each once with
// operationFinished on the thread the executor lives in. Ids may be taken from any thread.
class LIBPROJECTDB_EXPORT CAbstractExecutor : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractExecutor(QObject *parent = nullptr);
    ~CAbstractExecutor() override;

    // The first id is 1.
    OperationId newOperationId();
    virtual void enqueueOperation(const CDomainOperationPointer &operation) = 0;

signals:
    void operationFinished(CDomainOperationPointer operation);

private:
    std::atomic<OperationId> m_operationId{0};
};

} // namespace Tavrin::Database
