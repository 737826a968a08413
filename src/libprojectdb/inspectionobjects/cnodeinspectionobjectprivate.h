/*
 * Declares the data companion that CNodeInspectionObject reaches through its d_ptr.
 */
#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a node inspection; it answers no virtual column.
class LIBPROJECTDB_EXPORT CNodeInspectionObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeInspectionObjectPrivate(const QString &id, const CParentRef &parentRef,
                                 IDomainDataProvider &dataProvider,
                                 IDomainNotificationProcessor &notificationProcessor,
                                 const QSharedPointer<CProjectObject> &project);
    ~CNodeInspectionObjectPrivate() override;

    // Returned as the general object pointer; CNodeInspectionObject casts it to the node
    // observation type. Null when the first observation is not a dummy.
    CDomainObjectPointer dummyObservation();
};

} // namespace Tavrin::Database
