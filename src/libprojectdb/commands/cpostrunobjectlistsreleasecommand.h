#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Drops the loaded child lists of an object whose children were unloaded, so that the next
// request loads them again instead of handing out invalid objects.
class LIBPROJECTDB_EXPORT CPostRunObjectListsReleaseCommand : public CDomainCommand
{
public:
    CPostRunObjectListsReleaseCommand(CDomainOperation &operation, CommandExecution execution,
                                      CDomainObject &object);
    ~CPostRunObjectListsReleaseCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObject &m_object;
};

} // namespace Tavrin::Database
