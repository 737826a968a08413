#pragma once

#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>
#include <QMultiHash>

#include <mutex>

class QObject;

namespace Tavrin::Database {

class CDomainObject;
class CDomainObjectProxy;
class IDomainNotificationManager;

// Turns every notification into posted events (type 3020), one per listener, each with its own
// copy, so proxies and global receivers hear of changes in their own thread, in reporting order.
// Listeners register on any thread while notifications fan out on the reporting thread: the
// tables are guarded by a lock and the fan-out posts to copies of them. Owns no listener.
class LIBPROJECTDB_EXPORT CAsyncNotificationMapper : public IDomainNotificationSubscriber
{
public:
    explicit CAsyncNotificationMapper(IDomainNotificationManager &manager);
    ~CAsyncNotificationMapper() override;

    void notify(const CDomainNotification &notification) override;

    // Called by the proxy's constructor and destructor only.
    void addObjectProxy(CDomainObjectProxy &proxy);
    void removeObjectProxy(CDomainObjectProxy &proxy);

    void addGlobalNotificationReceiver(QObject &receiver);
    void removeGlobalNotificationReceiver(QObject &receiver);

private:
    IDomainNotificationManager &m_manager;
    mutable std::mutex m_mutex;
    QMultiHash<CDomainObject *, CDomainObjectProxy *> m_proxies;
    QList<QObject *> m_globalReceivers;
};

} // namespace Tavrin::Database
