#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

class CDomainObject;

// Reads the whole row of an object in memory and marks it loaded.
class LIBPROJECTDB_EXPORT CObjectContentsLoadCommand : public CDomainCommand
{
public:
    CObjectContentsLoadCommand(CDomainOperation &operation, CommandExecution execution,
                               CDomainObject &object);
    ~CObjectContentsLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObject &m_object;
};

} // namespace Tavrin::Database
