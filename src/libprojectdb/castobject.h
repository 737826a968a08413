#pragma once

#include "libprojectdb/cdomainobject.h"

namespace Tavrin::Database {

// The object as its typed class when it is of the given object type, else null; shares the
// object's reference count.
template<typename T>
QSharedPointer<T> CastObject(const CDomainObjectPointer &object, ObjectType type)
{
    if (!object || object->objectType() != type)
        return {};
    return object.template staticCast<T>();
}

} // namespace Tavrin::Database
