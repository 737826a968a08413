/*
 * Passes the unloaded type to the base, with -1 where a value change passes its source id.
 */
#include "libprojectdb/core/cobjectunloadednotification.h"

namespace Tavrin::Database {

CObjectUnloadedNotification::CObjectUnloadedNotification(const CDomainObjectPointer &object)
    : CDomainNotification(object, NotificationTypeObjectUnloaded, -1)
{ }

CObjectUnloadedNotification::~CObjectUnloadedNotification() = default;

} // namespace Tavrin::Database
