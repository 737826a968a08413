#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a equipment object; its values live in the base.
class LIBPROJECTDB_EXPORT CEquipmentObjectPrivate : public CDomainObjectPrivate
{
public:
    CEquipmentObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                            IDomainNotificationProcessor &notificationProcessor,
                            const QSharedPointer<CProjectObject> &project);
    ~CEquipmentObjectPrivate() override;
};

} // namespace Tavrin::Database
