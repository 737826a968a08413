#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QHash>

namespace Tavrin::Database {

// Base of the commands that take objects out of memory: queues one post-run unload per object,
// depth first, parents before children.
class LIBPROJECTDB_EXPORT CGenericUnloadCommand : public CDomainCommand
{
public:
    using CDomainCommand::CDomainCommand;
    ~CGenericUnloadCommand() override;

    void unloadObject(const CDomainObjectPointer &object);
    void unloadObjectListHash(const QHash<ObjectListType, CDomainObjectListPointer> &lists);
};

} // namespace Tavrin::Database
