/*
 * Succeeds unconditionally, so queuing it after a write can never turn that write into a failed
 * operation; no transaction is requested because execute() reads and writes nothing.
 */
#include "libprojectdb/commands/cpostrunobjectchangesetwritecommand.h"

namespace Tavrin::Database {

CPostRunObjectChangeSetWriteCommand::CPostRunObjectChangeSetWriteCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CPostRunObjectChangeSetWriteCommand::~CPostRunObjectChangeSetWriteCommand() = default;

int CPostRunObjectChangeSetWriteCommand::execute()
{
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
