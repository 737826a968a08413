/*
 * Answers the base class's reads from the bound object, or with an invalid QVariant when none is
 * bound. A read through a reference first asks the change set whether the reference was edited,
 * and only an unedited one is resolved by the object itself. Values read this way are the stored
 * ones of the object reached.
 */
#include "libprojectdb/accessors/cdomainobjectdataaccessorprivate.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"

namespace Tavrin::Database {

CDomainObjectDataAccessorPrivate::CDomainObjectDataAccessorPrivate(
        CDomainObjectDataAccessor *accessor)
    : CBaseDomainObjectDataAccessorPrivate(accessor)
{ }

CDomainObjectDataAccessorPrivate::~CDomainObjectDataAccessorPrivate() = default;

QVariant CDomainObjectDataAccessorPrivate::readObjectValue(const QString &columnName)
{
    return m_domainObject ? m_domainObject->readValue(columnName) : QVariant();
}

QVariant CDomainObjectDataAccessorPrivate::readFromReference(const QString &referenceColumn,
                                                             const QString &columnName)
{
    if (!m_domainObject)
        return QVariant();
    const ObjectType type = m_domainObject->objectType();
    CDomainObjectPointer referenced;
    // Presence in the change set decides, not the value: a reference cleared in this edit has an
    // empty id and ends in an invalid QVariant below, instead of falling back to the object still
    // stored.
    if (changeSet().containsValue(type, referenceColumn)) {
        // The reference was re-pointed in this edit: follow the pending id, not the stored one.
        const QSharedPointer<CProjectObject> project =
                CDomainObject::projectFromObject(m_domainObject);
        if (!project)
            return QVariant();
        const QString id = changeSet().readValue(type, referenceColumn).toString();
        // The id alone does not say which table it belongs to; that follows from the bound
        // object's own table and the name of the reference column.
        const DBTableType tableType = CTableDescriptors::queryExternalTableTypeFromRefName(
                CDatabaseHelper::tableTypeFromObjectType(type), referenceColumn);
        if (id.isEmpty() || tableType == DBTableTypeNone)
            return QVariant();
        referenced = lookupEditedReference(project, tableType, id);
    } else {
        referenced = m_domainObject->resolveExternalObject(referenceColumn);
    }
    // Either path can leave this null, for instance when the edited id names no row, and the
    // caller then gets an invalid QVariant.
    return referenced ? referenced->readValue(columnName) : QVariant();
}

ObjectType CDomainObjectDataAccessorPrivate::objectType() const
{
    return m_domainObject ? m_domainObject->objectType() : ObjectTypeInvalid;
}

} // namespace Tavrin::Database
