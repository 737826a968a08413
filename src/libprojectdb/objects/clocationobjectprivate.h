#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a location object; its values live in the base.
class LIBPROJECTDB_EXPORT CLocationObjectPrivate : public CDomainObjectPrivate
{
public:
    CLocationObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                           IDomainNotificationProcessor &notificationProcessor,
                           const QSharedPointer<CProjectObject> &project);
    ~CLocationObjectPrivate() override;
};

} // namespace Tavrin::Database
