#include "libprojectdb/project/cprojectunloadcommand.h"

#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

CProjectUnloadCommand::CProjectUnloadCommand(CDomainOperation &operation,
                                             CommandExecution execution)
    : CGenericUnloadCommand(operation, execution)
{ }

CProjectUnloadCommand::~CProjectUnloadCommand() = default;

int CProjectUnloadCommand::execute()
{
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    const QSharedPointer<CProjectObject> project = runtimeData.project();
    if (!project || !project->isValid())
        return OperationResultInvalidData;
    unloadObject(project);
    // Only this project's connections: another loaded project keeps its own.
    const QString projectDatabase = runtimeData.connectionName();
    const QString metaDatabase = runtimeData.metaDBConnectionName();
    for (const QString &database : {metaDatabase, projectDatabase}) {
        if (!database.isEmpty())
            ConnectionManager::instance()->closeAllByName(database + QStringLiteral("_conid_"));
    }
    runtimeData.setConnectionName(QString());
    runtimeData.setMetaDBConnectionName(QString());
    runtimeData.setProject({});
    runtimeData.setMetaDatabase({});
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
