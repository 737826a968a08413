#include "libprojectdb/project/cabstractdatabaseloadcommand.h"

#include "libprojectdb/project/cpostrundatabaseunloadcommand.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "liblogging/clogger.h"

#include <QSqlQuery>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Names the loaded file as the current project or meta database of the SQL tasks. Post-run: only
// a project that loaded whole (and, after a creation, one that is in place) is named; a failed
// load or creation leaves the names as they were.
class RoleDatabaseSetCommand : public CDomainCommand
{
public:
    RoleDatabaseSetCommand(CDomainOperation &operation, const QString &databaseFileName, bool meta)
        : CDomainCommand(operation, CommandExecutionPostRun),
          m_databaseFileName(databaseFileName),
          m_meta(meta)
    { }

    int execute() override
    {
        try {
            if (m_meta)
                ConnectionManager::instance()->setMetaDbName(m_databaseFileName);
            else
                ConnectionManager::instance()->setDbName(m_databaseFileName);
        } catch (const ConnectionManager::ConnectionManagerException &exception) {
            CLogger::logMessage(CLogger::Warning, QStringLiteral("DatabaseLoadCommand"),
                                exception.getMessage());
        }
        return OperationResultSuccess;
    }
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QString m_databaseFileName;
    bool m_meta;
};

} // namespace

CAbstractDatabaseLoadCommand::CAbstractDatabaseLoadCommand(CDomainOperation &operation,
                                                           CommandExecution execution,
                                                           const QString &databaseFileName)
    : CDomainCommand(operation, execution), m_databaseFileName(databaseFileName)
{ }

CAbstractDatabaseLoadCommand::~CAbstractDatabaseLoadCommand() = default;

int CAbstractDatabaseLoadCommand::openAndCheck(bool meta)
{
    new CPostRunDatabaseUnloadCommand(operation(), CommandExecutionFailure, m_databaseFileName);
    QSqlDatabase database = ConnectionManager::instance()->connection(m_databaseFileName);
    if (!database.isOpen())
        m_result = OperationResultFileAccessFailed;
    else if (!queryEssentialData(database) || !validateEssentialData())
        m_result = OperationResultInvalidData;
    else
        m_result = OperationResultSuccess;
    if (m_result == OperationResultSuccess)
        new RoleDatabaseSetCommand(operation(), m_databaseFileName, meta);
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
