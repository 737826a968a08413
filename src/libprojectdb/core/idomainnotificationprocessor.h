#pragma once

#include "libprojectdb/core/cdomainobject.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Tavrin::Database {

class CDomainNotification;

// Names the originator of an operation; -1 means none.
using OperationSourceId = int32_t;

// Where objects and operations report changes. Called on the reporting thread, value changes
// with the changed object's lock held.
class IDomainNotificationProcessor
{
public:
    virtual ~IDomainNotificationProcessor() = default;

    virtual void notifyValueChanged(const CDomainObject &object, const QString &key,
                                    const QVariant &previousValue, OperationSourceId sourceId) = 0;
    virtual void notifyValuesChanged(const CDomainObject &object, const QList<QString> &keys) = 0;
    virtual void notifyObjectCreated(const CDomainObjectPointer &object) = 0;
    virtual void notifyObjectDeleted(const CDomainObjectPointer &object) = 0;
    virtual void notify(const CDomainNotification &notification) = 0;
};

} // namespace Tavrin::Database
