/*
 * Lets code that takes an IDomainNotificationProcessor by reference, such as CDomainObjectPrivate,
 * run where nobody listens: a reference cannot be null, so an object that does nothing stands in.
 * It adds no data members of its own, so calls leave nothing behind in it.
 */
#pragma once

#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Drops every notification: for work on one database outside the access manager.
class LIBPROJECTDB_EXPORT CDummyNotificationProcessor : public IDomainNotificationProcessor
{
public:
    CDummyNotificationProcessor();
    ~CDummyNotificationProcessor() override;

    void notifyValueChanged(const CDomainObject &object, const QString &key,
                            const QVariant &previousValue, OperationSourceId sourceId) override;
    void notifyValuesChanged(const CDomainObject &object, const QList<QString> &keys) override;
    void notifyObjectCreated(const CDomainObjectPointer &object) override;
    void notifyObjectDeleted(const CDomainObjectPointer &object) override;
    void notify(const CDomainNotification &notification) override;
};

} // namespace Tavrin::Database
