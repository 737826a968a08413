#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe entering or leaving a node; its values live in the base.
class LIBPROJECTDB_EXPORT CNodeEntryObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeEntryObjectPrivate(const QString &id, const CParentRef &parentRef,
                            IDomainDataProvider &dataProvider,
                            IDomainNotificationProcessor &notificationProcessor,
                            const QSharedPointer<CProjectObject> &project);
    ~CNodeEntryObjectPrivate() override;
};

} // namespace Tavrin::Database
