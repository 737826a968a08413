/*
 * Declares a custom Qt event whose fixed type lets a receiver recognise it before casting and
 * reading the answer.
 */
#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"

#include <QEvent>

namespace Tavrin::Database {

// Carries the answer of one request to the access manager's thread.
class LIBPROJECTDB_EXPORT CDBOperationFinishedEvent : public QEvent
{
public:
    // Lies in the range Qt leaves to applications, QEvent::User (1000) to QEvent::MaxUser (65535).
    // No other custom event in the process may use the same number, or a receiver would cast the
    // wrong class.
    static constexpr QEvent::Type EventType = QEvent::Type(3021);

    CDBOperationFinishedEvent(OperationId operationId, OperationType operationType, Error error);
    CDBOperationFinishedEvent(const CDomainObjectPointer &object, OperationId operationId,
                              OperationType operationType, Error error);
    ~CDBOperationFinishedEvent() override;

    CDomainObjectPointer object() const;
    OperationId operationId() const;
    OperationType operationType() const;
    Error error() const;

private:
    // Null when the event was built without an object.
    CDomainObjectPointer m_object;
    OperationId m_operationId;
    OperationType m_operationType;
    Error m_error;
};

} // namespace Tavrin::Database
