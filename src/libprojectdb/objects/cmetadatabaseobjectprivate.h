#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a meta database object; its values live in the base.
class LIBPROJECTDB_EXPORT CMetaDatabaseObjectPrivate : public CDomainObjectPrivate
{
public:
    CMetaDatabaseObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                               IDomainNotificationProcessor &notificationProcessor,
                               const QSharedPointer<CProjectObject> &project);
    ~CMetaDatabaseObjectPrivate() override;
};

} // namespace Tavrin::Database
