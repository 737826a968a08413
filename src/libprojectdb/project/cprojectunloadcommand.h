#pragma once

#include "libprojectdb/commands/cgenericunloadcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Takes a loaded project out of memory: unloads the project object and its loaded descendants
// and closes the project's database connections.
class LIBPROJECTDB_EXPORT CProjectUnloadCommand : public CGenericUnloadCommand
{
public:
    CProjectUnloadCommand(CDomainOperation &operation, CommandExecution execution);
    ~CProjectUnloadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }
};

} // namespace Tavrin::Database
