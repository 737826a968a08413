#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a job participant link object; its values live in the base.
class LIBPROJECTDB_EXPORT CJobParticipantLinkObjectPrivate : public CDomainObjectPrivate
{
public:
    CJobParticipantLinkObjectPrivate(const QString &id, const CParentRef &parentRef,
                                     IDomainDataProvider &dataProvider,
                                     IDomainNotificationProcessor &notificationProcessor,
                                     const QSharedPointer<CProjectObject> &project);
    ~CJobParticipantLinkObjectPrivate() override;
};

} // namespace Tavrin::Database
