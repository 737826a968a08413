/*
 * Builds the companion of a location with a fixed object type and a default, empty parent
 * reference, since callers have no parent to give.
 */
#include "libprojectdb/objects/clocationobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CLocationObjectPrivate::CLocationObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                                               IDomainNotificationProcessor &notificationProcessor,
                                               const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeLocation, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    // Handed over as a weak reference, which by itself does not keep the project alive.
    setProject(project.toWeakRef());
}

CLocationObjectPrivate::~CLocationObjectPrivate() = default;

} // namespace Tavrin::Database
