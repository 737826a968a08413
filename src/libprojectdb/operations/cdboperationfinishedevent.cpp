/*
 * Stores the outcome of a request in an event: the id and type of the operation, its error and,
 * where there is one, the object concerned. The values are set at construction and then only read.
 */
#include "libprojectdb/operations/cdboperationfinishedevent.h"

namespace Tavrin::Database {

// For requests that yield no object: delegates with a null pointer, so object() then returns null.
CDBOperationFinishedEvent::CDBOperationFinishedEvent(OperationId operationId,
                                                     OperationType operationType, Error error)
    : CDBOperationFinishedEvent(CDomainObjectPointer(), operationId, operationType, error)
{ }

CDBOperationFinishedEvent::CDBOperationFinishedEvent(const CDomainObjectPointer &object,
                                                     OperationId operationId,
                                                     OperationType operationType, Error error)
    : QEvent(EventType),
      m_object(object),
      m_operationId(operationId),
      m_operationType(operationType),
      m_error(error)
{ }

CDBOperationFinishedEvent::~CDBOperationFinishedEvent() = default;

CDomainObjectPointer CDBOperationFinishedEvent::object() const
{
    // Returned as a strong pointer, so a receiver can keep the object after the event is gone.
    return m_object;
}

OperationId CDBOperationFinishedEvent::operationId() const
{
    return m_operationId;
}

OperationType CDBOperationFinishedEvent::operationType() const
{
    return m_operationType;
}

Error CDBOperationFinishedEvent::error() const
{
    return m_error;
}

} // namespace Tavrin::Database
