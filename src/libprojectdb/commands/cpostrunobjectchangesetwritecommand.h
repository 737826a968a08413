#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// The post-run companion of a change-set write: holds the written object and does nothing. The
// write itself refreshes the loaded objects through its value-update and contents-load commands.
class LIBPROJECTDB_EXPORT CPostRunObjectChangeSetWriteCommand : public CDomainCommand
{
public:
    CPostRunObjectChangeSetWriteCommand(CDomainOperation &operation, CommandExecution execution,
                                        const CDomainObjectPointer &object);
    ~CPostRunObjectChangeSetWriteCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
