#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a pipe inspection: date aliases and the flags of "INS_Control" as virtual
// columns, and the dummy observation.
class LIBPROJECTDB_EXPORT CPipeInspectionObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeInspectionObjectPrivate(const QString &id, const CParentRef &parentRef,
                                 IDomainDataProvider &dataProvider,
                                 IDomainNotificationProcessor &notificationProcessor,
                                 const QSharedPointer<CProjectObject> &project);
    ~CPipeInspectionObjectPrivate() override;

    static int controlFlagFromKey(const QString &key);
    int controlFlags();
    QVariant readVirtualValue(const QString &name) override;
    CDomainObjectPointer dummyObservation();
};

} // namespace Tavrin::Database
