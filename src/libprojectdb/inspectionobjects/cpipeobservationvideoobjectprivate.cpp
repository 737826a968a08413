/*
 * Builds the companion of an observation video by fixing its object type and passing everything
 * but the project to the base constructor.
 */
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CPipeObservationVideoObjectPrivate::CPipeObservationVideoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypePipeObservationVideo, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Handed over as a weak reference, so this call does not make the video an owner of the
    // project.
    setProject(project.toWeakRef());
}

CPipeObservationVideoObjectPrivate::~CPipeObservationVideoObjectPrivate() = default;

} // namespace Tavrin::Database
