#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a document photo object; its values live in the base.
class LIBPROJECTDB_EXPORT DocumentPhotoObjectPrivate : public CDomainObjectPrivate
{
public:
    DocumentPhotoObjectPrivate(const QString &id, const CParentRef &parentRef,
                               IDomainDataProvider &dataProvider,
                               IDomainNotificationProcessor &notificationProcessor,
                               const QSharedPointer<CProjectObject> &project);
    ~DocumentPhotoObjectPrivate() override;
};

} // namespace Tavrin::Database
