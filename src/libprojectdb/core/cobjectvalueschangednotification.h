/*
 * Reports several changed values of one object in a single notification.
 */
#pragma once

#include "libprojectdb/core/cdomainnotification.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// A change of several values of an object, named by their keys alone.
class LIBPROJECTDB_EXPORT CObjectValuesChangedNotification : public CDomainNotification
{
public:
    CObjectValuesChangedNotification(const CDomainObjectPointer &object,
                                     const QList<QString> &keys);
    ~CObjectValuesChangedNotification() override;

    QList<QString> keys() const;

private:
    QList<QString> m_keys;
};

} // namespace Tavrin::Database
