/*
 * Keeps only the keys of the changed values, without old or new values, and passes -1 as the
 * source id.
 */
#include "libprojectdb/core/cobjectvalueschangednotification.h"

namespace Tavrin::Database {

CObjectValuesChangedNotification::CObjectValuesChangedNotification(
        const CDomainObjectPointer &object, const QList<QString> &keys)
    : CDomainNotification(object, NotificationTypeObjectValuesChanged, -1), m_keys(keys)
{ }

CObjectValuesChangedNotification::~CObjectValuesChangedNotification() = default;

QList<QString> CObjectValuesChangedNotification::keys() const
{
    return m_keys;
}

} // namespace Tavrin::Database
