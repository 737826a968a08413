/*
 * Declares the state and overrides behind an accessor whose object exists only as pending values,
 * with one stored type that steers its lookups.
 */
#pragma once

#include "libprojectdb/accessors/cbasedomainobjectdataaccessorprivate.h"

#include <QSharedPointer>

namespace Tavrin::Database {

class CJobObject;
class CVirtualDomainObjectDataAccessor;

class CVirtualDomainObjectDataAccessorPrivate : public CBaseDomainObjectDataAccessorPrivate
{
public:
    explicit CVirtualDomainObjectDataAccessorPrivate(CVirtualDomainObjectDataAccessor *accessor);
    ~CVirtualDomainObjectDataAccessorPrivate() override;

    QVariant readObjectValue(const QString &columnName) override;
    QVariant readFromReference(const QString &referenceColumn, const QString &columnName) override;
    ObjectType objectType() const override;

    // Starts over: stores the type, drops every edit and announces the type.
    void setVirtualObjectType(ObjectType type);
    // Starts over through setVirtualObjectType, so edits made before the call are lost; a null job
    // is allowed and leaves out the job columns, key and start time.
    void initializeInspection(ObjectType type, const QHash<QString, QVariant> &defaults,
                              bool selectsDefaults, const QString &catalogId,
                              const QString &templateId, const QSharedPointer<CJobObject> &job);

    // Stays invalid until setVirtualObjectType runs.
    ObjectType m_virtualObjectType = ObjectTypeInvalid;
};

} // namespace Tavrin::Database
