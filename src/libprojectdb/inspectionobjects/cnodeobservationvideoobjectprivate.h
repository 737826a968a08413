#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a node observation video object; its values live in the base.
class LIBPROJECTDB_EXPORT CNodeObservationVideoObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeObservationVideoObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project);
    ~CNodeObservationVideoObjectPrivate() override;
};

} // namespace Tavrin::Database
