#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/operationtypes.h"

namespace Tavrin::Database {

class CDomainOperation;

// One step of an operation. The constructor hands the command to the operation, which owns it
// from then on; commands run on the thread that executes their operation.
class LIBPROJECTDB_EXPORT CDomainCommand
{
public:
    CDomainCommand(CDomainOperation &operation, CommandExecution execution);
    virtual ~CDomainCommand();

    CDomainCommand(const CDomainCommand &) = delete;
    CDomainCommand &operator=(const CDomainCommand &) = delete;

    // An OperationResult: 0 for success.
    virtual int execute() = 0;
    virtual bool needsProjectDBTransaction() const = 0;
    virtual bool needsMetaDBTransaction() const = 0;

protected:
    CDomainOperation &operation() const;

private:
    CDomainOperation &m_operation;
};

} // namespace Tavrin::Database
