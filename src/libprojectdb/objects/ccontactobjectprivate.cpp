/*
 * Sets up the companion of a contact: the base gets the contact type, the id and the parent, then
 * the project as a weak reference, which does not by itself keep the project alive.
 */
#include "libprojectdb/objects/ccontactobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CContactObjectPrivate::CContactObjectPrivate(const QString &id, const CParentRef &parentRef,
                                             IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor,
                                             const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeContact, id, parentRef, dataProvider, notificationProcessor)
{
    setProject(project.toWeakRef());
}

CContactObjectPrivate::~CContactObjectPrivate() = default;

} // namespace Tavrin::Database
