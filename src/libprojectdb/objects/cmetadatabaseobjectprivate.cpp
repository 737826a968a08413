/*
 * Builds the companion of the meta database row with a fixed object type and a default parent
 * reference, as this object is the root of its lists.
 */
#include "libprojectdb/objects/cmetadatabaseobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CMetaDatabaseObjectPrivate::CMetaDatabaseObjectPrivate(
        const QString &id, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeMetaDatabase, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    // The weak reference adds no owner to the project.
    setProject(project.toWeakRef());
}

CMetaDatabaseObjectPrivate::~CMetaDatabaseObjectPrivate() = default;

} // namespace Tavrin::Database
