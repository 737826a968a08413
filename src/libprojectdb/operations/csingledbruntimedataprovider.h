#pragma once

#include "libprojectdb/core/idbruntimedataprovider.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"

namespace Tavrin::Database {

// Stands in for the access manager for work on a single database: the one runtime data it holds
// answers for every object.
class LIBPROJECTDB_EXPORT CSingleDBRuntimeDataProvider : public IDBRuntimeDataProvider
{
public:
    CSingleDBRuntimeDataProvider();
    ~CSingleDBRuntimeDataProvider() override;

    CDBProjectRuntimeData &runtimeData();
    QSharedPointer<CDBProjectRuntimeData> runtimeDataFromObject(
            const CDomainObject &object) const override;

private:
    const QSharedPointer<CDBProjectRuntimeData> m_runtimeData;
};

} // namespace Tavrin::Database
