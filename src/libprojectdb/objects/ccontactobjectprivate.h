#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a contact object; its values live in the base.
class LIBPROJECTDB_EXPORT CContactObjectPrivate : public CDomainObjectPrivate
{
public:
    CContactObjectPrivate(const QString &id, const CParentRef &parentRef,
                          IDomainDataProvider &dataProvider,
                          IDomainNotificationProcessor &notificationProcessor,
                          const QSharedPointer<CProjectObject> &project);
    ~CContactObjectPrivate() override;
};

} // namespace Tavrin::Database
