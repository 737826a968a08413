/*
 * Declares the companion that links a virtual column name to a bit and answers the column from the
 * control value.
 */
#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a section or lateral: answers the flag columns of "OBJ_Control".
class LIBPROJECTDB_EXPORT CGenericPipeObjectPrivate : public CDomainObjectPrivate
{
public:
    CGenericPipeObjectPrivate(ObjectType type, const QString &id, const CParentRef &parentRef,
                              IDomainDataProvider &dataProvider,
                              IDomainNotificationProcessor &notificationProcessor,
                              const QSharedPointer<CProjectObject> &project);
    ~CGenericPipeObjectPrivate() override;

    // The bit for a virtual column name, or 0 for a name outside the table; no listed name has 0
    // as its bit.
    static int controlFlagFromKey(const QString &key);
    int controlFlags();
    QVariant readVirtualValue(const QString &name) override;
};

} // namespace Tavrin::Database
