/*
 * Registers a command with its operation on construction, in the list its execution phase selects,
 * and keeps a reference back to that operation.
 */
#include "libprojectdb/operations/cdomaincommand.h"

#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CDomainCommand::CDomainCommand(CDomainOperation &operation, CommandExecution execution)
    : m_operation(operation)
{
    operation.addCommand(*this, execution);
}

CDomainCommand::~CDomainCommand() = default;

CDomainOperation &CDomainCommand::operation() const
{
    return m_operation;
}

} // namespace Tavrin::Database
