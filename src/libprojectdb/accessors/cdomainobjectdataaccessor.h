#pragma once

#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QVariantMap>

namespace Tavrin::Database {

// The data accessor of an object that exists in the project or meta database. Binding an object
// drops the edits made for the one bound before. The accessor does not follow later changes of
// the object; a deleted object stays bound. GUI thread only.
class LIBPROJECTDB_EXPORT CDomainObjectDataAccessor : public CBaseDomainObjectDataAccessor
{
    Q_OBJECT

public:
    explicit CDomainObjectDataAccessor(QObject *parent = nullptr);
    ~CDomainObjectDataAccessor() override;

    CDomainObjectPointer domainObject() const;
    void setDomainObject(const CDomainObjectPointer &object);

    // The object's own value, pending edits left aside.
    QVariant readReferenceId(const QString &columnName) override;

    // Writes every pair as an edit, in no defined order.
    Q_INVOKABLE void overrideValues(const QVariantMap &values);

signals:
    void domainObjectChanged();
};

LIBPROJECTDB_EXPORT QHash<QString, QVariant> qVariantMapToHash(const QVariantMap &map);

} // namespace Tavrin::Database
