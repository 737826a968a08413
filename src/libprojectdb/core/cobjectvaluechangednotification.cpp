/*
 * Keeps the key of one changed value and what it held before. The new value is not carried, so a
 * receiver that needs it has to read it from the object.
 */
#include "libprojectdb/core/cobjectvaluechangednotification.h"

namespace Tavrin::Database {

// The caller's source id goes on to the base, where the notification for several values passes -1.
CObjectValueChangedNotification::CObjectValueChangedNotification(const CDomainObjectPointer &object,
                                                                 const QString &key,
                                                                 const QVariant &previousValue,
                                                                 OperationSourceId sourceId)
    : CDomainNotification(object, NotificationTypeObjectValueChanged, sourceId),
      m_key(key),
      m_previousValue(previousValue)
{ }

CObjectValueChangedNotification::~CObjectValueChangedNotification() = default;

QString CObjectValueChangedNotification::key() const
{
    return m_key;
}

QVariant CObjectValueChangedNotification::previousValue() const
{
    return m_previousValue;
}

} // namespace Tavrin::Database
