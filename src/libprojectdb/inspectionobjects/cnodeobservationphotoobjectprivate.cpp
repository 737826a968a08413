/*
 * Sets up the companion of a node observation photo by passing its fixed object type to the base.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodeObservationPhotoObjectPrivate::CNodeObservationPhotoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodeObservationPhoto, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Passed as a weak reference, so this call does not make the photo an owner of the project.
    setProject(project.toWeakRef());
}

CNodeObservationPhotoObjectPrivate::~CNodeObservationPhotoObjectPrivate() = default;

} // namespace Tavrin::Database
