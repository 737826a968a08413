/*
 * Builds the data side of a version row, fixing its object type and giving it an empty parent
 * reference.
 */
#include "libprojectdb/objects/cuserversionobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CUserVersionObjectPrivate::CUserVersionObjectPrivate(
        const QString &id, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeUserVersion, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    // The project is linked as a weak reference, so this link does not itself keep the project
    // alive.
    setProject(project.toWeakRef());
}

CUserVersionObjectPrivate::~CUserVersionObjectPrivate() = default;

} // namespace Tavrin::Database
