#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a node observation photo object; its values live in the base.
class LIBPROJECTDB_EXPORT CNodeObservationPhotoObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeObservationPhotoObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project);
    ~CNodeObservationPhotoObjectPrivate() override;
};

} // namespace Tavrin::Database
