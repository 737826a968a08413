#include "libprojectdb/operations/csingledbruntimedataprovider.h"

namespace Tavrin::Database {

CSingleDBRuntimeDataProvider::CSingleDBRuntimeDataProvider()
    : m_runtimeData(QSharedPointer<CDBProjectRuntimeData>::create())
{ }

CSingleDBRuntimeDataProvider::~CSingleDBRuntimeDataProvider() = default;

CDBProjectRuntimeData &CSingleDBRuntimeDataProvider::runtimeData()
{
    return *m_runtimeData;
}

QSharedPointer<CDBProjectRuntimeData> CSingleDBRuntimeDataProvider::runtimeDataFromObject(
        const CDomainObject &object) const
{
    Q_UNUSED(object)
    return m_runtimeData;
}

} // namespace Tavrin::Database
