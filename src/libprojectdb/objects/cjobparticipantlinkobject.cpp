/*
 * Turns the type text of a link row into a role and finds the participant behind the link. A job's
 * search by role uses both, the type first.
 */
#include "libprojectdb/objects/cjobparticipantlinkobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CJobParticipantLinkObject::CJobParticipantLinkObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CJobParticipantLinkObject::~CJobParticipantLinkObject() = default;

CJobParticipantLinkObject::LinkType CJobParticipantLinkObject::linkType()
{
    const QString type = readValue(JOBPX_TYPE_COLUMN).toString();
    if (type == QLatin1String("CLI"))
        return LinkTypeClient;
    if (type == QLatin1String("MAN"))
        return LinkTypeProjectManager;
    if (type == QLatin1String("CON"))
        return LinkTypeContractor;
    // An unknown, empty or differently written text such as "cli" ends here and matches none of
    // the three roles.
    return LinkTypeInvalid;
}

QSharedPointer<CParticipantObject> CJobParticipantLinkObject::participant()
{
    const CDomainObjectListPointer list = requestObjectList(ObjectListTypeParticipants);
    // Exactly one hit counts: no participant or two of them give null.
    if (!list || list->size() != 1)
        return {};
    return CastObject<CParticipantObject>(list->first(), ObjectTypeParticipant);
}

} // namespace Tavrin::Database
