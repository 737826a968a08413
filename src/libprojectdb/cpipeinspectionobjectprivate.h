#pragma once

#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe inspection of a section or lateral; its values live in the base.
class LIBPROJECTDB_EXPORT CPipeInspectionObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeInspectionObjectPrivate(const QString &id, const CParentRef &parentRef,
                                 IDomainDataProvider &dataProvider,
                                 IDomainNotificationProcessor &notificationProcessor,
                                 const QSharedPointer<CProjectObject> &project);
    ~CPipeInspectionObjectPrivate() override;
};

} // namespace Tavrin::Database
