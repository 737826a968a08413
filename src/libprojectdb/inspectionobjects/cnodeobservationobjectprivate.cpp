/*
 * Sets up the companion of a node observation by passing its fixed object type to the base.
 */
#include "libprojectdb/inspectionobjects/cnodeobservationobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodeObservationObjectPrivate::CNodeObservationObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodeObservation, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Passed as a weak reference, so this call does not make the observation an owner of the
    // project.
    setProject(project.toWeakRef());
}

CNodeObservationObjectPrivate::~CNodeObservationObjectPrivate() = default;

} // namespace Tavrin::Database
