/*
 * Publishes a meta database object in two places: first the operation's runtime data, then the
 * private part of the project object. Both get the same shared object and the same file name.
 */
#include "libprojectdb/project/cpostrunmetadatabasesetcommand.h"

#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CPostRunMetaDatabaseSetCommand::CPostRunMetaDatabaseSetCommand(
        CDomainOperation &operation, CommandExecution execution, const QString &databaseFileName,
        const QSharedPointer<CMetaDatabaseObject> &metaDatabase)
    : CDomainCommand(operation, execution),
      m_databaseFileName(databaseFileName),
      m_metaDatabase(metaDatabase)
{ }

CPostRunMetaDatabaseSetCommand::~CPostRunMetaDatabaseSetCommand() = default;

int CPostRunMetaDatabaseSetCommand::execute()
{
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    // The file name serves as the connection name as well.
    runtimeData.setMetaDBConnectionName(m_databaseFileName);
    runtimeData.setMetaDatabase(m_metaDatabase);
    const QSharedPointer<CProjectObject> project = runtimeData.project();
    // Without a project there is nothing to attach to and the command reports invalid data; the
    // runtime data set above keeps its values.
    if (!project)
        return OperationResultInvalidData;
    auto *d = static_cast<CProjectObjectPrivate *>(
            CDomainObjectPrivate::privateObjectFromDomainObject(project.data()));
    d->setMetaDatabaseObject(m_metaDatabase);
    d->setMetaDatabaseFileName(m_databaseFileName);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
