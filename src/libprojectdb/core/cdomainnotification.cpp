/*
 * Holds what the notification classes share: a type number, the source of the change and a shared
 * pointer to the object, all set at construction. Copying starts from a base reference, so clone
 * uses the type number to choose the derived class and copyAs checks that choice before copying.
 */
#include "libprojectdb/core/cdomainnotification.h"

#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/core/cobjectdeletednotification.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/cobjectunloadednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/cobjectvalueschangednotification.h"
#include "libprojectdb/core/ctransactioncompletednotification.h"

namespace Tavrin::Database {

namespace {

// A type number that does not match the class copies nothing.
template<typename T>
CDomainNotification *copyAs(const CDomainNotification *notification)
{
    // The number alone is not trusted: a notification numbered 2 that is not a
    // CObjectValueChangedNotification gives null here, where a static cast would read fields that
    // do not exist.
    const auto *typed = dynamic_cast<const T *>(notification);
    return typed ? new T(*typed) : nullptr;
}

} // namespace

CDomainNotification::CDomainNotification(const CDomainObjectPointer &object, NotificationType type,
                                         OperationSourceId sourceId)
    : m_notificationType(type), m_sourceId(sourceId), m_object(object)
{ }

CDomainNotification::~CDomainNotification() = default;

CDomainObjectPointer CDomainNotification::object() const
{
    return m_object;
}

CDomainNotification::NotificationType CDomainNotification::notificationType() const
{
    return m_notificationType;
}

OperationSourceId CDomainNotification::sourceId() const
{
    return m_sourceId;
}

// The caller owns the result. As this is not virtual, a new notification class needs its own
// number and its own case here; without them clone returns null and an event built from it carries
// no notification.
CDomainNotification *CDomainNotification::clone() const
{
    switch (m_notificationType) {
    case NotificationTypeObjectListChanged:
        return copyAs<CObjectListChangedNotification>(this);
    case NotificationTypeObjectValueChanged:
        return copyAs<CObjectValueChangedNotification>(this);
    case NotificationTypeObjectValuesChanged:
        return copyAs<CObjectValuesChangedNotification>(this);
    case NotificationTypeObjectCreated:
        return copyAs<CObjectCreatedNotification>(this);
    case NotificationTypeObjectDeleted:
        return copyAs<CObjectDeletedNotification>(this);
    case NotificationTypeObjectUnloaded:
        return copyAs<CObjectUnloadedNotification>(this);
    case NotificationTypeTransactionCompleted:
        return copyAs<CTransactionCompletedNotification>(this);
    }
    return nullptr;
}

} // namespace Tavrin::Database
