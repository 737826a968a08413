#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a participant object; its values live in the base.
class LIBPROJECTDB_EXPORT CParticipantObjectPrivate : public CDomainObjectPrivate
{
public:
    CParticipantObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                              IDomainNotificationProcessor &notificationProcessor,
                              const QSharedPointer<CProjectObject> &project);
    ~CParticipantObjectPrivate() override;
};

} // namespace Tavrin::Database
