#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a operator object; its values live in the base.
class LIBPROJECTDB_EXPORT COperatorObjectPrivate : public CDomainObjectPrivate
{
public:
    COperatorObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                           IDomainNotificationProcessor &notificationProcessor,
                           const QSharedPointer<CProjectObject> &project);
    ~COperatorObjectPrivate() override;
};

} // namespace Tavrin::Database
