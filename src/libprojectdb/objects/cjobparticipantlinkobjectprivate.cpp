/*
 * Sets up the companion of a participant link below the parent it is given. The base gets the
 * link's object type, and the project is passed as a weak reference that does not keep it alive.
 */
#include "libprojectdb/objects/cjobparticipantlinkobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CJobParticipantLinkObjectPrivate::CJobParticipantLinkObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeJobParticipantLink, id, parentRef, dataProvider,
                           notificationProcessor)
{
    setProject(project.toWeakRef());
}

CJobParticipantLinkObjectPrivate::~CJobParticipantLinkObjectPrivate() = default;

} // namespace Tavrin::Database
