#pragma once

#include "libprojectdb/commands/cgenericunloadcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Compaction: unloads the loaded descendants of an object and keeps the object itself. The
// command holds the object: a queued compaction may run after a delete or an unload asked
// before it has let the object go, when the caller may hold it no longer.
class LIBPROJECTDB_EXPORT CObjectUnloadCommand : public CGenericUnloadCommand
{
public:
    CObjectUnloadCommand(CDomainOperation &operation, CommandExecution execution,
                         const CDomainObjectPointer &object);
    ~CObjectUnloadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
