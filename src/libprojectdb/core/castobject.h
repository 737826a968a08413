#pragma once

#include "libprojectdb/core/cdomainobject.h"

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

// The element at a position of an object's list as its typed class, by a plain static
// conversion; null outside the list. The list loads on first use.
template<typename T, typename Private>
QSharedPointer<T> typedListObject(Private *d, ObjectListType listType, int index)
{
    return d->object(listType, index).template staticCast<T>();
}

} // namespace Tavrin::Database
