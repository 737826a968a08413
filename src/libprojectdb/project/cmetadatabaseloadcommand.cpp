#include "libprojectdb/cmetadatabaseloadcommand.h"

#include "libprojectdb/cdbprojectruntimedata.h"
#include "libprojectdb/cdomainobjectfactory.h"
#include "libprojectdb/cdomainoperation.h"
#include "libprojectdb/cmetadatabaseobject.h"
#include "libprojectdb/cpostrunmetadatabasesetcommand.h"

namespace Tavrin::Database {

CMetaDatabaseLoadCommand::CMetaDatabaseLoadCommand(CDomainOperation &operation,
                                                   CommandExecution execution,
                                                   const QString &databaseFileName)
    : CAbstractDatabaseLoadCommand(operation, execution, databaseFileName)
{ }

CMetaDatabaseLoadCommand::~CMetaDatabaseLoadCommand() = default;

int CMetaDatabaseLoadCommand::execute()
{
    if (openAndCheck(true) != OperationResultSuccess)
        return m_result;
    CDomainOperation &op = operation();
    const CDomainObjectPointer metaDatabase = CDomainObjectFactory::createObject(
            ObjectTypeMetaDatabase, m_metaDatabaseId, CParentRef(), op.dataProvider(),
            op.notificationProcessor(), op.runtimeData().project());
    new CPostRunMetaDatabaseSetCommand(op, CommandExecutionPostRun, m_databaseFileName,
                                       metaDatabase.staticCast<CMetaDatabaseObject>());
    return m_result;
}

bool CMetaDatabaseLoadCommand::queryEssentialData(QSqlDatabase &database)
{
    return queryFirstValue(database,
                           QStringLiteral("SELECT VER_PK, VER_Version FROM METAVER LIMIT 1;"),
                           m_metaDatabaseId);
}

bool CMetaDatabaseLoadCommand::validateEssentialData()
{
    return !m_metaDatabaseId.isEmpty();
}

} // namespace Tavrin::Database
