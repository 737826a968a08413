#pragma once

#include "libprojectdb/cgenericpipeobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a lateral.
class LIBPROJECTDB_EXPORT CLateralObjectPrivate : public CGenericPipeObjectPrivate
{
public:
    CLateralObjectPrivate(const QString &id, const CParentRef &parentRef,
                          IDomainDataProvider &dataProvider,
                          IDomainNotificationProcessor &notificationProcessor,
                          const QSharedPointer<CProjectObject> &project);
    ~CLateralObjectPrivate() override;
};

} // namespace Tavrin::Database
