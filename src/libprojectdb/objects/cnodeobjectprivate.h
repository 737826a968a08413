#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a node: answers the flag columns of "OBJ_Control" as virtual columns.
class LIBPROJECTDB_EXPORT CNodeObjectPrivate : public CDomainObjectPrivate
{
public:
    CNodeObjectPrivate(const QString &id, const CParentRef &parentRef,
                       IDomainDataProvider &dataProvider,
                       IDomainNotificationProcessor &notificationProcessor,
                       const QSharedPointer<CProjectObject> &project);
    ~CNodeObjectPrivate() override;

    static int controlFlagFromKey(const QString &key);
    int controlFlags();
    QVariant readVirtualValue(const QString &name) override;
};

} // namespace Tavrin::Database
