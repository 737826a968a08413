#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Makes a created object known once the operation succeeded: identity map, the request's result
// and the created notification.
class LIBPROJECTDB_EXPORT CPostRunObjectCreateCommand : public CDomainCommand
{
public:
    CPostRunObjectCreateCommand(CDomainOperation &operation, CommandExecution execution,
                                const CDomainObjectPointer &object);
    ~CPostRunObjectCreateCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_object;
};

} // namespace Tavrin::Database
