/*
 * Specialises the generic pipe companion for sections without adding state: callers supply the id,
 * parent, data provider, notification processor and project, while the object type is fixed by the
 * constructor.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cgenericpipeobjectprivate.h"

namespace Tavrin::Database {

// Companion of a section.
class LIBPROJECTDB_EXPORT CSectionObjectPrivate : public CGenericPipeObjectPrivate
{
public:
    CSectionObjectPrivate(const QString &id, const CParentRef &parentRef,
                          IDomainDataProvider &dataProvider,
                          IDomainNotificationProcessor &notificationProcessor,
                          const QSharedPointer<CProjectObject> &project);
    ~CSectionObjectPrivate() override;
};

} // namespace Tavrin::Database
