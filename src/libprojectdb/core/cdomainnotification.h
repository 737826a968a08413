#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/libprojectdb_export.h"

#include <cstdint>

namespace Tavrin::Database {

// A change of domain objects, as a small value that can copy itself. A notification keeps its
// object alive.
class LIBPROJECTDB_EXPORT CDomainNotification
{
public:
    enum NotificationType : int32_t {
        NotificationTypeObjectListChanged = 1,
        NotificationTypeObjectValueChanged = 2,
        NotificationTypeObjectValuesChanged = 3,
        NotificationTypeObjectCreated = 4,
        NotificationTypeObjectDeleted = 5,
        NotificationTypeObjectUnloaded = 6,
        NotificationTypeTransactionCompleted = 7
    };

    CDomainNotification(const CDomainObjectPointer &object, NotificationType type,
                        OperationSourceId sourceId);
    virtual ~CDomainNotification();

    CDomainObjectPointer object() const;
    NotificationType notificationType() const;
    OperationSourceId sourceId() const;

    // A heap copy of the notification as its true class; null for an unknown type.
    CDomainNotification *clone() const;

private:
    NotificationType m_notificationType;
    OperationSourceId m_sourceId;
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
