/*
 * Sets up the companion of an equipment row. It takes no parent: the base gets an empty parent
 * reference, and the project follows as a weak reference that does not keep it alive.
 */
#include "libprojectdb/objects/cequipmentobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CEquipmentObjectPrivate::CEquipmentObjectPrivate(
        const QString &id, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeEquipment, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    setProject(project.toWeakRef());
}

CEquipmentObjectPrivate::~CEquipmentObjectPrivate() = default;

} // namespace Tavrin::Database
