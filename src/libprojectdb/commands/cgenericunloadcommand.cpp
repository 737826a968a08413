/*
 * Walks an object and its child lists by mutual recursion of its two methods and queues the unload
 * commands with the operation.
 */
#include "libprojectdb/commands/cgenericunloadcommand.h"

#include "libprojectdb/commands/cpostrunobjectunloadcommand.h"
#include "libprojectdb/core/cdomainobjectprivate.h"

namespace Tavrin::Database {

CGenericUnloadCommand::~CGenericUnloadCommand() = default;

void CGenericUnloadCommand::unloadObject(const CDomainObjectPointer &object)
{
    if (!object || m_unloading.contains(object.data()))
        return;
    // Entered before the descent, so that a list leading back to this object stops at the check
    // above instead of recursing without end.
    m_unloading.insert(object.data());
    new CPostRunObjectUnloadCommand(operation(), CommandExecutionPostRun, object);
    unloadObjectListHash(
            CDomainObjectPrivate::privateObjectFromDomainObject(object.data())->objectLists());
}

void CGenericUnloadCommand::unloadObjectListHash(
        const QHash<ObjectListType, CDomainObjectListPointer> &lists)
{
    for (const CDomainObjectListPointer &list : lists) {
        if (!list)
            continue;
        for (const CDomainObjectPointer &child : *list)
            unloadObject(child);
    }
}

} // namespace Tavrin::Database
