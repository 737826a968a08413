/*
 * Keeps its two arguments until execute() runs and only then stores them in the operation's
 * runtime data; the constructor itself writes nothing there.
 */
#include "libprojectdb/project/cpostrunprojectsetcommand.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CPostRunProjectSetCommand::CPostRunProjectSetCommand(CDomainOperation &operation,
                                                     CommandExecution execution,
                                                     const QString &connectionName,
                                                     const QSharedPointer<CProjectObject> &project)
    : CDomainCommand(operation, execution), m_connectionName(connectionName), m_project(project)
{ }

CPostRunProjectSetCommand::~CPostRunProjectSetCommand() = default;

int CPostRunProjectSetCommand::execute()
{
    // Taken by reference, so both setters reach the operation's own data and not a copy.
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    runtimeData.setConnectionName(m_connectionName);
    runtimeData.setProject(m_project);
    // No check is made here: a null project is passed on as it is, with the same result.
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
