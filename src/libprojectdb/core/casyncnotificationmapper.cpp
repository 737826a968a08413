/*
 * Turns a notification reported on one thread into posted events, which each listener handles in
 * its own thread. The constructor subscribes the mapper to the manager, whose calls arrive in
 * notify; that collects the proxies registered for the notification's object and the global
 * receivers, and posts to both groups. One mutex guards both tables, and listeners are held as
 * bare pointers, so each must be removed before it is destroyed.
 */
#include "libprojectdb/core/casyncnotificationmapper.h"

#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/core/idomainnotificationmanager.h"

#include <QCoreApplication>

namespace Tavrin::Database {

CAsyncNotificationMapper::CAsyncNotificationMapper(IDomainNotificationManager &manager)
    : m_manager(manager)
{
    // The mutex and tables are constructed by now, so a notification from another thread may
    // arrive during this call.
    m_manager.registerSubscriber(*this);
}

CAsyncNotificationMapper::~CAsyncNotificationMapper()
{
    m_manager.unregisterSubscriber(*this);
}

void CAsyncNotificationMapper::notify(const CDomainNotification &notification)
{
    // Posting under the lock: a listener that unregisters in its destructor cannot be posted to
    // once it has gone, and its destruction discards what was already posted.
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<CDomainObjectProxy *> proxies;
    // A notification without an object still reaches the global receivers.
    if (const CDomainObjectPointer object = notification.object())
        proxies = m_proxies.values(object.data());
    const QList<QObject *> receivers = m_globalReceivers;
    for (CDomainObjectProxy *proxy : qAsConst(proxies))
        QCoreApplication::postEvent(proxy, new CDomainNotificationEvent(notification),
                                    Qt::NormalEventPriority);
    for (QObject *receiver : receivers)
        QCoreApplication::postEvent(receiver, new CDomainNotificationEvent(notification),
                                    Qt::NormalEventPriority);
}

void CAsyncNotificationMapper::addObjectProxy(CDomainObjectProxy &proxy)
{
    const CDomainObjectPointer object = proxy.domainObject();
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_proxies.insert(object.data(), &proxy);
}

// Removes only this proxy: other proxies of the same object keep listening.
void CAsyncNotificationMapper::removeObjectProxy(CDomainObjectProxy &proxy)
{
    // The key is worked out again from the proxy, so the entry is found only if the proxy still
    // returns the object it was added under.
    const CDomainObjectPointer object = proxy.domainObject();
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_proxies.remove(object.data(), &proxy);
}

void CAsyncNotificationMapper::addGlobalNotificationReceiver(QObject &receiver)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A repeated registration adds nothing, so a receiver gets one event per notification and one
    // removal is enough.
    if (!m_globalReceivers.contains(&receiver))
        m_globalReceivers.append(&receiver);
}

void CAsyncNotificationMapper::removeGlobalNotificationReceiver(QObject &receiver)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_globalReceivers.removeOne(&receiver);
}

} // namespace Tavrin::Database
