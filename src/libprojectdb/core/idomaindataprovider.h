#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/schema/dbtabletype.h"

namespace Tavrin::Database {

// How a domain object loads its contents, child lists, parent and referenced rows. Loads run
// synchronously on the calling thread, with that thread's connections. The context object only
// names the project whose runtime data is meant.
class IDomainDataProvider
{
public:
    virtual ~IDomainDataProvider() = default;

    virtual bool loadObjectList(ObjectListType listType, CDomainObject &parent) = 0;
    // The list with the rows of its objects, in one pass where the provider can.
    virtual bool loadObjectListWithRows(ObjectListType listType, CDomainObject &parent)
    {
        return loadObjectList(listType, parent);
    }
    virtual bool loadObjectContents(CDomainObject &object) = 0;
    // The rows of several objects of one project; one at a time unless a provider reads them
    // together.
    virtual bool loadObjectsContents(const QList<CDomainObjectPointer> &objects)
    {
        bool loaded = true;
        for (const CDomainObjectPointer &object : objects)
            loaded = (object && loadObjectContents(*object)) && loaded;
        return loaded;
    }
    // The lists of one kind of several parents of one project; one at a time unless a provider
    // reads them together.
    virtual bool loadObjectLists(ObjectListType listType,
                                 const QList<CDomainObjectPointer> &parents)
    {
        bool loaded = true;
        for (const CDomainObjectPointer &parent : parents)
            loaded = (parent && loadObjectList(listType, *parent)) && loaded;
        return loaded;
    }
    // The first `count` objects of a list, set on the parent as its head (or as the list when
    // that is all of it); false when the provider cannot cut the list, which is then read whole.
    virtual bool loadObjectListHead(ObjectListType listType, CDomainObject &parent, int count)
    {
        Q_UNUSED(listType)
        Q_UNUSED(parent)
        Q_UNUSED(count)
        return false;
    }
    virtual CDomainObjectPointer getParentObject(const CDomainObject &object) = 0;
    virtual CDomainObjectPointer lookupObject(ObjectType type, const QString &id,
                                              const CDomainObject &context) = 0;
    virtual CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id,
                                              const CDomainObject &context) = 0;
    virtual CDomainObjectPointer lookupObject(const QString &id, const CDomainObject &context) = 0;
};

} // namespace Tavrin::Database
