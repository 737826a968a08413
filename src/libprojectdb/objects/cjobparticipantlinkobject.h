#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <cstdint>

namespace Tavrin::Database {

class CParticipantObject;

// One row of JOBPX: the role in which a participant of the meta database takes part in a job.
class LIBPROJECTDB_EXPORT CJobParticipantLinkObject : public CDomainObject
{
public:
    enum LinkType : int32_t {
        LinkTypeInvalid = 0,
        LinkTypeClient = 1,
        LinkTypeProjectManager = 2,
        LinkTypeContractor = 3
    };

    explicit CJobParticipantLinkObject(CDomainObjectPrivate *d);
    ~CJobParticipantLinkObject() override;

    // From "JPX_Type", compared case-sensitively and whole.
    LinkType linkType();
    // The one undeleted participant the link names, else null.
    QSharedPointer<CParticipantObject> participant();
};

} // namespace Tavrin::Database
