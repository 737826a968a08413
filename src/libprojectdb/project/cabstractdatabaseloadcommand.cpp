#include "libprojectdb/project/cabstractdatabaseloadcommand.h"

#include "libprojectdb/project/cpostrundatabaseunloadcommand.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"

#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

CAbstractDatabaseLoadCommand::CAbstractDatabaseLoadCommand(CDomainOperation &operation,
                                                           CommandExecution execution,
                                                           const QString &databaseFileName)
    : CDomainCommand(operation, execution), m_databaseFileName(databaseFileName)
{ }

CAbstractDatabaseLoadCommand::~CAbstractDatabaseLoadCommand() = default;

int CAbstractDatabaseLoadCommand::openAndCheck(bool meta)
{
    try {
        if (meta)
            ConnectionManager::instance()->setMetaDbName(m_databaseFileName);
        else
            ConnectionManager::instance()->setDbName(m_databaseFileName);
    } catch (const ConnectionManager::ConnectionManagerException &exception) {
        CLogger::logMessage(CLogger::Warning, QStringLiteral("DatabaseLoadCommand"),
                            exception.getMessage());
    }
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_databaseFileName);
    QSqlDatabase database = ConnectionManager::instance()->connection(m_databaseFileName);
    if (!database.isOpen())
        m_result = OperationResultFileAccessFailed;
    else if (!queryEssentialData(database) || !validateEssentialData())
        m_result = OperationResultInvalidData;
    else
        m_result = OperationResultSuccess;
    return m_result;
}

bool CAbstractDatabaseLoadCommand::queryFirstValue(QSqlDatabase &database, const QString &statement,
                                                   QString &value)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    if (!query.next())
        return false;
    value = query.value(0).toString();
    return true;
}

} // namespace Tavrin::Database
