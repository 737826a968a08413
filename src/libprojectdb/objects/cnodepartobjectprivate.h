#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a part of a node (shaft, chamber, access); its values live in the base.
class LIBPROJECTDB_EXPORT CNodePartObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodePartObjectPrivate(const QString &id, const CParentRef &parentRef,
                           IDomainDataProvider &dataProvider,
                           IDomainNotificationProcessor &notificationProcessor,
                           const QSharedPointer<CProjectObject> &project);
    ~CNodePartObjectPrivate() override;
};

} // namespace Tavrin::Database
