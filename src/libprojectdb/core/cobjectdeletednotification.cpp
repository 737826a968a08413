/*
 * Passes the deleted type to the base, with -1 where a value change passes its source id.
 */
#include "libprojectdb/core/cobjectdeletednotification.h"

namespace Tavrin::Database {

CObjectDeletedNotification::CObjectDeletedNotification(const CDomainObjectPointer &object)
    : CDomainNotification(object, NotificationTypeObjectDeleted, -1)
{ }

CObjectDeletedNotification::~CObjectDeletedNotification() = default;

} // namespace Tavrin::Database
