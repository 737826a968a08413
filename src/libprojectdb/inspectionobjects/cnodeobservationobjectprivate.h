#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a node observation; its values live in the base and it answers no virtual column.
class LIBPROJECTDB_EXPORT CNodeObservationObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeObservationObjectPrivate(const QString &id, const CParentRef &parentRef,
                                  IDomainDataProvider &dataProvider,
                                  IDomainNotificationProcessor &notificationProcessor,
                                  const QSharedPointer<CProjectObject> &project);
    ~CNodeObservationObjectPrivate() override;
};

} // namespace Tavrin::Database
