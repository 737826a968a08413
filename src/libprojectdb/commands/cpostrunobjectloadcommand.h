#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Enters a loaded object into its table's identity map, replacing an entry of the same id.
class LIBPROJECTDB_EXPORT CPostRunObjectLoadCommand : public CDomainCommand
{
public:
    CPostRunObjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                              const CDomainObjectPointer &object);
    ~CPostRunObjectLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
