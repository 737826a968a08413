/*
 * Sets up the companion of a node observation video by passing its fixed object type to the base.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodeObservationVideoObjectPrivate::CNodeObservationVideoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodeObservationVideo, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Passed as a weak reference, so this call does not make the video an owner of the project.
    setProject(project.toWeakRef());
}

CNodeObservationVideoObjectPrivate::~CNodeObservationVideoObjectPrivate() = default;

} // namespace Tavrin::Database
