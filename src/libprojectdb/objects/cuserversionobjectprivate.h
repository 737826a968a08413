#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a user version object; its values live in the base.
class LIBPROJECTDB_EXPORT CUserVersionObjectPrivate : public CDomainObjectPrivate
{
public:
    CUserVersionObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                              IDomainNotificationProcessor &notificationProcessor,
                              const QSharedPointer<CProjectObject> &project);
    ~CUserVersionObjectPrivate() override;
};

} // namespace Tavrin::Database
