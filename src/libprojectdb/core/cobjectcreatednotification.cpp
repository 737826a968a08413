/*
 * Passes the created type to the base, with -1 where a value change passes its source id.
 */
#include "libprojectdb/core/cobjectcreatednotification.h"

namespace Tavrin::Database {

CObjectCreatedNotification::CObjectCreatedNotification(const CDomainObjectPointer &object)
    : CDomainNotification(object, NotificationTypeObjectCreated, -1)
{ }

CObjectCreatedNotification::~CObjectCreatedNotification() = default;

} // namespace Tavrin::Database
