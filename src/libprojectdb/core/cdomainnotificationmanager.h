#pragma once

#include "libprojectdb/core/idomainnotificationmanager.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Tavrin::Database {

class IDBRuntimeDataProvider;
class IDomainNotificationSubscriber;

// Hands every notification synchronously, on the reporting thread, to each subscriber in
// registration order. Subscribers register on any thread; the fan-out works on a copy of the
// list taken under a lock, so a registration takes effect from the next notification. An
// unregistration waits for the fan-outs running on other threads, so the subscriber may be
// deleted as soon as it returns.
class LIBPROJECTDB_EXPORT CDomainNotificationManager : public IDomainNotificationManager,
                                                       public IDomainNotificationProcessor
{
public:
    explicit CDomainNotificationManager(IDBRuntimeDataProvider &runtimeDataProvider);
    ~CDomainNotificationManager() override;

    void registerSubscriber(IDomainNotificationSubscriber &subscriber) override;
    void unregisterSubscriber(IDomainNotificationSubscriber &subscriber) override;

    void notifyValueChanged(const CDomainObject &object, const QString &key,
                            const QVariant &previousValue, OperationSourceId sourceId) override;
    void notifyValuesChanged(const CDomainObject &object, const QList<QString> &keys) override;
    void notifyObjectCreated(const CDomainObjectPointer &object) override;
    void notifyObjectDeleted(const CDomainObjectPointer &object) override;
    void notify(const CDomainNotification &notification) override;

    void notifySubscribers(const CDomainNotification &notification) const;

private:
    CDomainObjectPointer registeredPointer(const CDomainObject &object) const;

    IDBRuntimeDataProvider &m_runtimeDataProvider;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_fanOutEnded;
    // One entry per fan-out in progress, the thread it runs on.
    mutable QList<std::thread::id> m_fanOutThreads;
    QList<IDomainNotificationSubscriber *> m_subscribers;
};

} // namespace Tavrin::Database
