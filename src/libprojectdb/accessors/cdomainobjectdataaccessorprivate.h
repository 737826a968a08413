/*
 * Supplies the base class with the stored side of an edit: values, references and type of the
 * bound object.
 */
#pragma once

#include "libprojectdb/accessors/cbasedomainobjectdataaccessorprivate.h"
#include "libprojectdb/core/cdomainobject.h"

namespace Tavrin::Database {

class CDomainObjectDataAccessor;

class CDomainObjectDataAccessorPrivate : public CBaseDomainObjectDataAccessorPrivate
{
public:
    explicit CDomainObjectDataAccessorPrivate(CDomainObjectDataAccessor *accessor);
    ~CDomainObjectDataAccessorPrivate() override;

    QVariant readObjectValue(const QString &columnName) override;
    QVariant readFromReference(const QString &referenceColumn, const QString &columnName) override;
    ObjectType objectType() const override;

    // Null while nothing is bound; objectType() is then ObjectTypeInvalid. Replace it through
    // setDomainObject, which also drops the old edits.
    CDomainObjectPointer m_domainObject;
};

} // namespace Tavrin::Database
