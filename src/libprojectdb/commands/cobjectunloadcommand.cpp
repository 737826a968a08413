/*
 * Passes one object's child lists to the inherited unloadObjectListHash and queues a post-run
 * command for releasing them, which runs after the main phase.
 */
#include "libprojectdb/commands/cobjectunloadcommand.h"

#include "libprojectdb/commands/cpostrunobjectlistsreleasecommand.h"
#include "libprojectdb/core/cdomainobjectprivate.h"

namespace Tavrin::Database {

CObjectUnloadCommand::CObjectUnloadCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object)
    : CGenericUnloadCommand(operation, execution), m_object(object)
{ }

CObjectUnloadCommand::~CObjectUnloadCommand() = default;

int CObjectUnloadCommand::execute()
{
    // Checked first because the object is dereferenced below; a null pointer fails the command and
    // queues nothing.
    if (!m_object)
        return OperationResultFailed;
    unloadObjectListHash(
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())->objectLists());
    new CPostRunObjectListsReleaseCommand(operation(), CommandExecutionPostRun, *m_object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
