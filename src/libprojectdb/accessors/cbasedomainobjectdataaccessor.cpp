#include "libprojectdb/accessors/cbasedomainobjectdataaccessor.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessorprivate.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CBaseDomainObjectDataAccessor::CBaseDomainObjectDataAccessor(
        CBaseDomainObjectDataAccessorPrivate *d, QObject *parent)
    : ObjectDataAccessor(parent), d_ptr(d)
{ }

CBaseDomainObjectDataAccessor::~CBaseDomainObjectDataAccessor()
{
    delete d_ptr;
}

ObjectType CBaseDomainObjectDataAccessor::objectType() const
{
    return d_ptr->objectType();
}

QVariant CBaseDomainObjectDataAccessor::readValue(const QString &columnName, bool raw)
{
    return d_ptr->readValue(columnName, raw);
}

void CBaseDomainObjectDataAccessor::writeValue(const QString &columnName, const QVariant &value)
{
    d_ptr->writeValue(columnName, value);
}

void CBaseDomainObjectDataAccessor::setReferenceToNewObject(const QString &columnName,
                                                            const QVariant &keyValue)
{
    d_ptr->setReferenceToNewObject(columnName, keyValue);
}

QSharedPointer<CProjectObject> CBaseDomainObjectDataAccessor::projectObject() const
{
    return d_ptr->projectObject();
}

bool CBaseDomainObjectDataAccessor::overrideExternalRef(const QString &id,
                                                        const QString &columnName)
{
    return d_ptr->overrideExternalRef(id, columnName);
}

void CBaseDomainObjectDataAccessor::setProjectObject(const QSharedPointer<CProjectObject> &project)
{
    d_ptr->setProjectObject(project);
}

void CBaseDomainObjectDataAccessor::clearChanges()
{
    d_ptr->clearChanges();
}

CDomainObjectChangeSet CBaseDomainObjectDataAccessor::getChangeSet() const
{
    return d_ptr->getChangeSet();
}

QList<QPair<QString, QString>> CBaseDomainObjectDataAccessor::getEmptyRef()
{
    return d_ptr->getEmptyRef();
}

} // namespace Tavrin::Database
