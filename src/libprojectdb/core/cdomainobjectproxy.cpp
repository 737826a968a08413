/*
 * Turns the domain notifications sent to one object's proxy into Qt signals. The constructor
 * registers the proxy with the mapper; from then on an event reaching customEvent is unpacked, and
 * processNotification picks the signal by the notification's type. The destructor takes the proxy
 * out of the mapper again, so the mapper must outlive it.
 */
#include "libprojectdb/core/cdomainobjectproxy.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/cobjectvalueschangednotification.h"

namespace Tavrin::Database {

CDomainObjectProxy::CDomainObjectProxy(CAsyncNotificationMapper &mapper,
                                       const CDomainObjectPointer &object, QObject *parent)
    : QObject(parent), m_mapper(mapper), m_object(object)
{
    m_mapper.addObjectProxy(*this);
}

CDomainObjectProxy::~CDomainObjectProxy()
{
    m_mapper.removeObjectProxy(*this);
}

CDomainObjectPointer CDomainObjectProxy::domainObject() const
{
    return m_object;
}

void CDomainObjectProxy::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType)
        return;
    const auto *notificationEvent = static_cast<CDomainNotificationEvent *>(event);
    // An event without a notification is still accepted, but no signal follows.
    if (const CDomainNotification *notification = notificationEvent->notification())
        processNotification(*notification);
    event->accept();
}

void CDomainObjectProxy::processNotification(const CDomainNotification &notification)
{
    switch (notification.notificationType()) {
    case CDomainNotification::NotificationTypeObjectListChanged:
        // Only the list's type is passed on: the element, the kind of change and the index stay
        // behind in the notification.
        emit objectListChanged(
                static_cast<const CObjectListChangedNotification &>(notification).listType());
        break;
    // The braces end the reference's scope here, because later case labels may not jump past its
    // initialisation.
    case CDomainNotification::NotificationTypeObjectValueChanged: {
        const auto &changed = static_cast<const CObjectValueChangedNotification &>(notification);
        emit objectValueChanged(changed.key(), changed.previousValue(), changed.sourceId());
        break;
    }
    case CDomainNotification::NotificationTypeObjectValuesChanged:
        emit objectValuesChanged(
                static_cast<const CObjectValuesChangedNotification &>(notification).keys());
        break;
    case CDomainNotification::NotificationTypeObjectDeleted:
        emit objectDeleted();
        break;
    case CDomainNotification::NotificationTypeObjectUnloaded:
        emit objectUnloaded();
        break;
    // These types have no signal on the proxy and are dropped on purpose.
    case CDomainNotification::NotificationTypeObjectCreated:
    case CDomainNotification::NotificationTypeTransactionCompleted:
        break;
    }
}

} // namespace Tavrin::Database
