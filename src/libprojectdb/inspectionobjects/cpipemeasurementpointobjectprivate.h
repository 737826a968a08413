#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of an inclination measurement point; its values live in the base.
class LIBPROJECTDB_EXPORT CPipeMeasurementPointObjectPrivate : public CDomainObjectPrivate
{
public:
    CPipeMeasurementPointObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project);
    ~CPipeMeasurementPointObjectPrivate() override;
};

} // namespace Tavrin::Database
