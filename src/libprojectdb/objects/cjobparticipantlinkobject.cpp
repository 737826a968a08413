#include "libprojectdb/cjobparticipantlinkobject.h"

#include "libprojectdb/castobject.h"
#include "libprojectdb/cparticipantobject.h"
#include "libprojectdb/tablecolumns.h"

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
    return LinkTypeInvalid;
}

QSharedPointer<CParticipantObject> CJobParticipantLinkObject::participant()
{
    const CDomainObjectListPointer list = requestObjectList(ObjectListTypeParticipants);
    if (!list || list->size() != 1)
        return {};
    return CastObject<CParticipantObject>(list->first(), ObjectTypeParticipant);
}

} // namespace Tavrin::Database
