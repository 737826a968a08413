/*
 * Stores the details of a list change once, in the constructor, and hands them out through const
 * getters. The owner of the list goes to the base class as the notification's object, while the
 * element concerned is kept here.
 */
#include "libprojectdb/core/cobjectlistchangednotification.h"

namespace Tavrin::Database {

// The index and the change type are stored as given, without a check against the list.
CObjectListChangedNotification::CObjectListChangedNotification(
        const CDomainObjectPointer &owner, ObjectListType listType,
        const CDomainObjectPointer &listObject, ChangeType changeType, int32_t listIndex)
    : CDomainNotification(owner, NotificationTypeObjectListChanged, -1),
      m_listObject(listObject),
      m_listType(listType),
      m_changeType(changeType),
      m_listIndex(listIndex)
{ }

CObjectListChangedNotification::~CObjectListChangedNotification() = default;

CDomainObjectPointer CObjectListChangedNotification::listObject() const
{
    return m_listObject;
}

ObjectListType CObjectListChangedNotification::listType() const
{
    return m_listType;
}

CObjectListChangedNotification::ChangeType CObjectListChangedNotification::changeType() const
{
    return m_changeType;
}

int32_t CObjectListChangedNotification::listIndex() const
{
    return m_listIndex;
}

} // namespace Tavrin::Database
