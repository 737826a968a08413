#pragma once

#include "libprojectdb/commands/cgenericunloadcommand.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Compaction: unloads the loaded descendants of an object and keeps the object itself.
class LIBPROJECTDB_EXPORT CObjectUnloadCommand : public CGenericUnloadCommand
{
public:
    CObjectUnloadCommand(CDomainOperation &operation, CommandExecution execution,
                         CDomainObject &object);
    ~CObjectUnloadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObject &m_object;
};

} // namespace Tavrin::Database
