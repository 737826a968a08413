#pragma once

namespace Tavrin::Database {

class CDBProjectRuntimeData;
class CDomainObject;

// Finds the runtime data of an object's project.
class IDBRuntimeDataProvider
{
public:
    virtual ~IDBRuntimeDataProvider() = default;

    // Null when the object belongs to no loaded project.
    virtual CDBProjectRuntimeData *runtimeDataFromObject(const CDomainObject &object) const = 0;
};

} // namespace Tavrin::Database
