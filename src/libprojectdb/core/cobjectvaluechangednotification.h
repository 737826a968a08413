/*
 * Pairs a changed key with its previous value, both fixed at construction and returned by value.
 */
#pragma once

#include "libprojectdb/core/cdomainnotification.h"

#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// A change of one value of an object, together with the source id of the operation.
class LIBPROJECTDB_EXPORT CObjectValueChangedNotification : public CDomainNotification
{
public:
    CObjectValueChangedNotification(const CDomainObjectPointer &object, const QString &key,
                                    const QVariant &previousValue, OperationSourceId sourceId);
    ~CObjectValueChangedNotification() override;

    QString key() const;
    QVariant previousValue() const;

private:
    QString m_key;
    QVariant m_previousValue;
};

} // namespace Tavrin::Database
