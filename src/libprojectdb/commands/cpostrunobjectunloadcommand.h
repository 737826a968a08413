#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Invalidates an object, takes it out of its identity map and reports it unloaded.
class LIBPROJECTDB_EXPORT CPostRunObjectUnloadCommand : public CDomainCommand
{
public:
    CPostRunObjectUnloadCommand(CDomainOperation &operation, CommandExecution execution,
                                const CDomainObjectPointer &object);
    ~CPostRunObjectUnloadCommand() override;

    CDomainObjectPointer object() const;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
