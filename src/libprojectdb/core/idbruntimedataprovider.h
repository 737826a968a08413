#pragma once

#include <QSharedPointer>

namespace Tavrin::Database {

class CDBProjectRuntimeData;
class CDomainObject;

// Finds the runtime data of an object's project.
class IDBRuntimeDataProvider
{
public:
    // Null when the object belongs to no loaded project. Held by the caller for as long as it
    // works on it: a project unloaded meanwhile in another thread does not take it away.
    virtual QSharedPointer<CDBProjectRuntimeData> runtimeDataFromObject(
            const CDomainObject &object) const = 0;

    virtual ~IDBRuntimeDataProvider() = default;
};

} // namespace Tavrin::Database
