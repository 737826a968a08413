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
    virtual CDomainObjectPointer getParentObject(const CDomainObject &object) = 0;
    virtual CDomainObjectPointer lookupObject(ObjectType type, const QString &id,
                                              const CDomainObject &context) = 0;
    virtual CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id,
                                              const CDomainObject &context) = 0;
    virtual CDomainObjectPointer lookupObject(const QString &id, const CDomainObject &context) = 0;
};

} // namespace Tavrin::Database
