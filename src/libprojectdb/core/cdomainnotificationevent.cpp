/*
 * Clones the notification while the event is built, so the event stays readable after the
 * reporter's notification has gone.
 */
#include "libprojectdb/core/cdomainnotificationevent.h"

#include "libprojectdb/core/cdomainnotification.h"

namespace Tavrin::Database {

CDomainNotificationEvent::CDomainNotificationEvent(const CDomainNotification &notification)
    : QEvent(EventType), m_notification(notification.clone())
{ }

// Defined here because the unique_ptr needs the complete CDomainNotification to delete it.
CDomainNotificationEvent::~CDomainNotificationEvent() = default;

const CDomainNotification *CDomainNotificationEvent::notification() const
{
    return m_notification.get();
}

} // namespace Tavrin::Database
