/*
 * Builds the data side of a participant, fixing its object type and giving it an empty parent
 * reference.
 */
#include "libprojectdb/objects/cparticipantobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CParticipantObjectPrivate::CParticipantObjectPrivate(
        const QString &id, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeParticipant, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    // The project is linked after the base is built, as a weak reference that does not itself keep
    // it alive.
    setProject(project.toWeakRef());
}

CParticipantObjectPrivate::~CParticipantObjectPrivate() = default;

} // namespace Tavrin::Database
