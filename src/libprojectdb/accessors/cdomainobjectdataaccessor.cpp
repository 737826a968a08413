/*
 * Binds one stored object to an accessor, over which the base class lays the pending edits. The
 * object is held by the private part, which both accessors here reach through objectPrivate, while
 * writes go through d_ptr into the change set. setDomainObject is the point where everything
 * switches at once: object, edits, project and, when it differs, the type.
 */
#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessorprivate.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

namespace {

// The cast holds because the constructor below puts a CDomainObjectDataAccessorPrivate into d_ptr;
// pass no other accessor's private part.
CDomainObjectDataAccessorPrivate *objectPrivate(CBaseDomainObjectDataAccessorPrivate *d)
{
    return static_cast<CDomainObjectDataAccessorPrivate *>(d);
}

} // namespace

CDomainObjectDataAccessor::CDomainObjectDataAccessor(QObject *parent)
    : CBaseDomainObjectDataAccessor(new CDomainObjectDataAccessorPrivate(this), parent)
{ }

CDomainObjectDataAccessor::~CDomainObjectDataAccessor() = default;

CDomainObjectPointer CDomainObjectDataAccessor::domainObject() const
{
    return objectPrivate(d_ptr)->m_domainObject;
}

void CDomainObjectDataAccessor::setDomainObject(const CDomainObjectPointer &object)
{
    CDomainObjectDataAccessorPrivate *d = objectPrivate(d_ptr);
    // Taken before the assignment, since objectType() reads the bound object and would give the
    // new type afterwards.
    const ObjectType previousType = d->objectType();
    d->m_domainObject = object;
    d->clearChanges();
    if (d->objectType() != previousType)
        d->notifyObjectTypeChanged();
    d->setProjectObject(CDomainObject::projectFromObject(object));
    // Emitted last, so a slot reading the accessor finds the new object, an empty change set and
    // the new project. It is emitted even when the same object is bound again.
    emit domainObjectChanged();
}

QVariant CDomainObjectDataAccessor::readReferenceId(const QString &columnName)
{
    const CDomainObjectPointer &object = objectPrivate(d_ptr)->m_domainObject;
    return object ? object->readValue(columnName) : QVariant();
}

void CDomainObjectDataAccessor::overrideValues(const QVariantMap &values)
{
    d_ptr->writeValues(qVariantMapToHash(values));
}

QHash<QString, QVariant> qVariantMapToHash(const QVariantMap &map)
{
    QHash<QString, QVariant> hash;
    hash.reserve(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        hash.insert(it.key(), it.value());
    return hash;
}

} // namespace Tavrin::Database
