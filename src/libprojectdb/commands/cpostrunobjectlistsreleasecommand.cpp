/*
 * Clears the child lists of one object through its private part and reports success.
 */
#include "libprojectdb/commands/cpostrunobjectlistsreleasecommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"

namespace Tavrin::Database {

// The object is held by reference, so whoever queues the command must keep it alive until
// execute() has run.
CPostRunObjectListsReleaseCommand::CPostRunObjectListsReleaseCommand(CDomainOperation &operation,
                                                                     CommandExecution execution,
                                                                     CDomainObject &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CPostRunObjectListsReleaseCommand::~CPostRunObjectListsReleaseCommand() = default;

int CPostRunObjectListsReleaseCommand::execute()
{
    CDomainObjectPrivate::privateObjectFromDomainObject(&m_object)->clearObjectLists();
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
