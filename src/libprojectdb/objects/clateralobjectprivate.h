/*
 * Declares a thin layer over the generic pipe companion, adding only construction and destruction.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cgenericpipeobjectprivate.h"

namespace Tavrin::Database {

// Companion of a lateral.
class LIBPROJECTDB_EXPORT CLateralObjectPrivate : public CGenericPipeObjectPrivate
{
public:
    // Takes no object type: the definition supplies ObjectTypeLateral, so callers cannot choose
    // another one.
    CLateralObjectPrivate(const QString &id, const CParentRef &parentRef,
                          IDomainDataProvider &dataProvider,
                          IDomainNotificationProcessor &notificationProcessor,
                          const QSharedPointer<CProjectObject> &project);
    ~CLateralObjectPrivate() override;
};

} // namespace Tavrin::Database
