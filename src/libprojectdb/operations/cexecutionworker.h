#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomainoperation.h"

#include <QList>
#include <QMutex>
#include <QObject>

namespace Tavrin::Database {

// Holds the queue of an executor and runs its operations in the thread it lives in, one per
// posted event. enqueueOperation may be called from any thread; the mutex guards the queue only
// and is never held while an operation runs.
class LIBPROJECTDB_EXPORT CExecutionWorker : public QObject
{
    Q_OBJECT

public:
    explicit CExecutionWorker(QObject *parent = nullptr);
    ~CExecutionWorker() override;

    void enqueueOperation(const CDomainOperationPointer &operation);
    OperationId newOperationId();
    // Runs, in the calling thread, every operation still queued, reporting each as usual.
    void drainQueue();

signals:
    void operationFinished(CDomainOperationPointer operation);

protected:
    void customEvent(QEvent *event) override;

private:
    bool runNextOperation();

    QList<CDomainOperationPointer> m_queue;
    QMutex m_mutex;
    OperationId m_operationId = 0;
};

} // namespace Tavrin::Database
