/*
 * Loads the meta database by its file name: execute() opens it, takes the id that
 * queryEssentialData() fetched into m_metaDatabaseId and builds the domain object from it. The
 * object goes to a second command, CPostRunMetaDatabaseSetCommand, which alone touches the runtime
 * data and the project.
 */
#include "libprojectdb/project/cmetadatabaseloadcommand.h"

#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/project/cpostrunmetadatabasesetcommand.h"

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
    // Queued for the post-run stage, so a load that fails before it leaves the project as it was.
    // The static cast is unchecked and relies on the object type asked for above.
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
    // An empty id would otherwise end up in createObject().
    return !m_metaDatabaseId.isEmpty();
}

} // namespace Tavrin::Database
