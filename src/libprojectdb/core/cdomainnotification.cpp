#include "libprojectdb/cdomainnotification.h"

#include "libprojectdb/cobjectcreatednotification.h"
#include "libprojectdb/cobjectdeletednotification.h"
#include "libprojectdb/cobjectlistchangednotification.h"
#include "libprojectdb/cobjectunloadednotification.h"
#include "libprojectdb/cobjectvaluechangednotification.h"
#include "libprojectdb/cobjectvalueschangednotification.h"
#include "libprojectdb/ctransactioncompletednotification.h"

namespace Tavrin::Database {

namespace {

// A type number that does not match the class copies nothing.
template<typename T>
CDomainNotification *copyAs(const CDomainNotification *notification)
{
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
