/*
 * Unpacks database notification events delivered to a QObject and emits the signal that matches
 * the notification's type; types without a signal are passed over. The event handler checks the
 * event and hands its content to a public method, which can also be called directly with a
 * notification. A separate process-wide proxy holds a section distance and signals its changes.
 */
#include "libscene3d/data/notificationsreceiver.h"

#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"

using namespace Tavrin::Database;

namespace Tavrin::View3d {

NotificationsReceiver::NotificationsReceiver(QObject *parent) : QObject(parent) { }

NotificationsReceiver::~NotificationsReceiver() = default;

void NotificationsReceiver::customEvent(QEvent *event)
{
    // This check is what makes the static_cast below valid, as other custom event types can arrive
    // here too.
    if (event->type() != CDomainNotificationEvent::EventType)
        return;
    const auto *notificationEvent = static_cast<CDomainNotificationEvent *>(event);
    if (const CDomainNotification *notification = notificationEvent->notification())
        processNotification(*notification);
    event->accept();
}

void NotificationsReceiver::processNotification(const CDomainNotification &notification)
{
    switch (notification.notificationType()) {
    case CDomainNotification::NotificationTypeObjectListChanged:
        // The type number alone is not relied on: if the object is not of the matching class, the
        // cast gives null and nothing is emitted. The value change below works the same way.
        if (auto *list = dynamic_cast<const CObjectListChangedNotification *>(&notification))
            emit objectListChanged(*list);
        break;
    case CDomainNotification::NotificationTypeObjectValueChanged:
        if (auto *value = dynamic_cast<const CObjectValueChangedNotification *>(&notification))
            emit objectValueChanged(value->object(), value->key(), value->sourceId(),
                                    value->previousValue());
        break;
    case CDomainNotification::NotificationTypeObjectCreated:
        emit objectCreated(notification.object());
        break;
    case CDomainNotification::NotificationTypeObjectDeleted:
        emit objectDeleted(notification.object());
        break;
    case CDomainNotification::NotificationTypeObjectUnloaded:
        emit objectUnloaded(notification.object());
        break;
    case CDomainNotification::NotificationTypeTransactionCompleted:
        emit transactionCompleted();
        break;
    default:
        break;
    }
}

SystemControlProxy::SystemControlProxy() : QObject(nullptr) { }

SystemControlProxy::~SystemControlProxy() = default;

SystemControlProxy *SystemControlProxy::instance()
{
    // Built on the first call and owned by this function, so callers must not delete it.
    static SystemControlProxy proxy;
    return &proxy;
}

void SystemControlProxy::setSectionDistanceCounter(float value)
{
    // An exact comparison, so even a tiny change is signalled, while setting 0 on a fresh proxy is
    // not. The value is stored before the signal, so slots that read it back get the new one.
    if (value == m_sectionDistanceCounter)
        return;
    m_sectionDistanceCounter = value;
    emit sectionDistanceCounterChanged();
}

} // namespace Tavrin::View3d
