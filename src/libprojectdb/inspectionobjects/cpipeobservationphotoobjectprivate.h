#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe observation photo object; its values live in the base.
class LIBPROJECTDB_EXPORT CPipeObservationPhotoObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeObservationPhotoObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project);
    ~CPipeObservationPhotoObjectPrivate() override;
};

} // namespace Tavrin::Database
