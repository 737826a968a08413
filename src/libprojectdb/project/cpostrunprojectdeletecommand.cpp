/*
 * Deletes a project folder recursively when its operation runs it, and logs the path if something
 * could not be removed.
 */
#include "libprojectdb/project/cpostrunprojectdeletecommand.h"

#include "liblogging/clogger.h"

#include <QDir>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

CPostRunProjectDeleteCommand::CPostRunProjectDeleteCommand(CDomainOperation &operation,
                                                           CommandExecution execution,
                                                           const QString &projectPath)
    : CDomainCommand(operation, execution), m_projectPath(projectPath)
{ }

CPostRunProjectDeleteCommand::~CPostRunProjectDeleteCommand() = default;

int CPostRunProjectDeleteCommand::execute()
{
    // The test for an empty path must come first: QDir takes an empty path as the current
    // directory, which would then be removed. A folder that does not exist counts as success.
    if (m_projectPath.isEmpty() || QDir(m_projectPath).removeRecursively())
        return OperationResultSuccess;
    CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Database::ProjectDeleteCommand"),
                        QStringLiteral("Could not remove the project folder ") + m_projectPath);
    return OperationResultFailed;
}

} // namespace Tavrin::Database
