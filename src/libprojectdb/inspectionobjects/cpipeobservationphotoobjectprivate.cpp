/*
 * Builds the companion of an observation photo by fixing its object type and passing everything
 * but the project to the base constructor.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CPipeObservationPhotoObjectPrivate::CPipeObservationPhotoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypePipeObservationPhoto, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Handed over as a weak reference, so this call does not make the photo an owner of the
    // project.
    setProject(project.toWeakRef());
}

CPipeObservationPhotoObjectPrivate::~CPipeObservationPhotoObjectPrivate() = default;

} // namespace Tavrin::Database
