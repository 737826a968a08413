#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QHash>
#include <QSet>

namespace Tavrin::Database {

// Base of the commands that take objects out of memory: queues one post-run unload per object,
// depth first, parents before children. An object held by several loaded lists (a photo in its
// observation's list and in its section's) is unloaded once.
class LIBPROJECTDB_EXPORT CGenericUnloadCommand : public CDomainCommand
{
public:
    using CDomainCommand::CDomainCommand;
    ~CGenericUnloadCommand() override;

    void unloadObject(const CDomainObjectPointer &object);
    void unloadObjectListHash(const QHash<ObjectListType, CDomainObjectListPointer> &lists);

private:
    QSet<const CDomainObject *> m_unloading;
};

} // namespace Tavrin::Database
