#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe observation video object; its values live in the base.
class LIBPROJECTDB_EXPORT CPipeObservationVideoObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeObservationVideoObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project);
    ~CPipeObservationVideoObjectPrivate() override;
};

} // namespace Tavrin::Database
