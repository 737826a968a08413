/*
 * Passes reported changes on to the registered subscribers. Reports that name an object by
 * reference first look up its shared pointer in the runtime data, while the others bring their
 * pointer or notification along; all of them end in notifySubscribers. That method copies the
 * subscriber list and records its thread in m_fanOutThreads, and unregisterSubscriber waits on
 * those records through m_fanOutEnded.
 */
#include "libprojectdb/core/cdomainnotificationmanager.h"

#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/core/cobjectdeletednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/cobjectvalueschangednotification.h"
#include "libprojectdb/core/idbruntimedataprovider.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"

#include <algorithm>

namespace Tavrin::Database {

CDomainNotificationManager::CDomainNotificationManager(IDBRuntimeDataProvider &runtimeDataProvider)
    : m_runtimeDataProvider(runtimeDataProvider)
{ }

CDomainNotificationManager::~CDomainNotificationManager() = default;

void CDomainNotificationManager::registerSubscriber(IDomainNotificationSubscriber &subscriber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A subscriber listed twice would be called twice, and one removal would leave the second
    // entry behind.
    if (m_subscribers.contains(&subscriber))
        return;
    // A fan-out may still hold a copy: replace the list rather than change it in place.
    QList<IDomainNotificationSubscriber *> subscribers = m_subscribers;
    subscribers.append(&subscriber);
    m_subscribers = subscribers;
}

void CDomainNotificationManager::unregisterSubscriber(IDomainNotificationSubscriber &subscriber)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    QList<IDomainNotificationSubscriber *> subscribers = m_subscribers;
    subscribers.removeOne(&subscriber);
    m_subscribers = subscribers;
    // A fan-out on another thread may still call the subscriber from its copy of the list. One
    // on this thread is the caller's own (a subscriber leaving from its notify) and goes on.
    const std::thread::id self = std::this_thread::get_id();
    // The wait releases the mutex, so running fan-outs can remove their entries. With entries for
    // threads A, A and B, a call on A waits only until B has gone; waiting for its own entries
    // would never end.
    m_fanOutEnded.wait(lock, [this, self] {
        return std::all_of(m_fanOutThreads.cbegin(), m_fanOutThreads.cend(),
                           [self](std::thread::id thread) { return thread == self; });
    });
}

// Notifications keep their object alive, so a bare reference must first become the shared pointer
// registered for it. The result is null when the object has no runtime data, and the callers then
// report nothing.
CDomainObjectPointer CDomainNotificationManager::registeredPointer(
        const CDomainObject &object) const
{
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(object);
    return runtimeData ? runtimeData->sharedPointerFromObject(object) : CDomainObjectPointer();
}

void CDomainNotificationManager::notifyValueChanged(const CDomainObject &object, const QString &key,
                                                    const QVariant &previousValue,
                                                    OperationSourceId sourceId)
{
    if (const CDomainObjectPointer pointer = registeredPointer(object))
        notifySubscribers(CObjectValueChangedNotification(pointer, key, previousValue, sourceId));
}

void CDomainNotificationManager::notifyValuesChanged(const CDomainObject &object,
                                                     const QList<QString> &keys)
{
    if (const CDomainObjectPointer pointer = registeredPointer(object))
        notifySubscribers(CObjectValuesChangedNotification(pointer, keys));
}

void CDomainNotificationManager::notifyObjectCreated(const CDomainObjectPointer &object)
{
    // No lookup here: the caller's pointer is used as it is, so the object need not be found in
    // the runtime data.
    notifySubscribers(CObjectCreatedNotification(object));
}

void CDomainNotificationManager::notifyObjectDeleted(const CDomainObjectPointer &object)
{
    notifySubscribers(CObjectDeletedNotification(object));
}

void CDomainNotificationManager::notify(const CDomainNotification &notification)
{
    notifySubscribers(notification);
}

void CDomainNotificationManager::notifySubscribers(const CDomainNotification &notification) const
{
    const std::thread::id self = std::this_thread::get_id();
    QList<IDomainNotificationSubscriber *> subscribers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        subscribers = m_subscribers;
        // Recorded under the same lock as the copy. Otherwise an unregistration could slip in
        // between, see no fan-out and return while the copy still holds the subscriber.
        m_fanOutThreads.append(self);
    }
    // Ends the fan-out also when a subscriber throws.
    struct FanOutEnd
    {
        const CDomainNotificationManager &manager;
        std::thread::id thread;
        ~FanOutEnd()
        {
            {
                std::lock_guard<std::mutex> lock(manager.m_mutex);
                // Removes a single entry, because a subscriber that reports from its own notify
                // adds a second one for the same thread.
                manager.m_fanOutThreads.removeOne(thread);
            }
            manager.m_fanOutEnded.notify_all();
        }
    } end{*this, self};
    // The mutex is not held during the calls, so a subscriber may register, unregister or report
    // again from its notify without deadlock.
    for (IDomainNotificationSubscriber *subscriber : qAsConst(subscribers))
        subscriber->notify(notification);
}

} // namespace Tavrin::Database
