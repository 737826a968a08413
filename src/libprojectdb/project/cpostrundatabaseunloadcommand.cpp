/*
 * Closes the connections of one database file through the connection manager and reports success
 * in every case.
 */
#include "libprojectdb/project/cpostrundatabaseunloadcommand.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

CPostRunDatabaseUnloadCommand::CPostRunDatabaseUnloadCommand(CDomainOperation &operation,
                                                             CommandExecution execution,
                                                             const QString &databaseFileName)
    : CDomainCommand(operation, execution), m_databaseFileName(databaseFileName)
{ }

CPostRunDatabaseUnloadCommand::~CPostRunDatabaseUnloadCommand() = default;

int CPostRunDatabaseUnloadCommand::execute()
{
    // The manager is given the file name with a fixed suffix: for a.db it is a.db_conid_, not the
    // bare name.
    ConnectionManager::instance()->closeAllByName(m_databaseFileName + QStringLiteral("_conid_"));
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
