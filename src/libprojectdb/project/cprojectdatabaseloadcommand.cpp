#include "libprojectdb/project/cprojectdatabaseloadcommand.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/project/cdbfilesystemhelper.h"

namespace Tavrin::Database {

CProjectDatabaseLoadCommand::CProjectDatabaseLoadCommand(CDomainOperation &operation,
                                                         CommandExecution execution,
                                                         const QString &databaseFileName)
    : CAbstractDatabaseLoadCommand(operation, execution, databaseFileName)
{ }

CProjectDatabaseLoadCommand::~CProjectDatabaseLoadCommand() = default;

int CProjectDatabaseLoadCommand::execute()
{
    if (openAndCheck(false) != OperationResultSuccess)
        return m_result;

    CDomainOperation &op = operation();
    const CDomainObjectPointer project =
            CDomainObjectFactory::createObject(ObjectTypeProject, m_projectId, CParentRef(),
                                               op.dataProvider(), op.notificationProcessor(), {});
    const QSharedPointer<CProjectObject> projectObject = project.staticCast<CProjectObject>();
    const CDomainObjectPointer userVersion = CDomainObjectFactory::createObject(
            ObjectTypeUserVersion, m_userVersionId, CParentRef(), op.dataProvider(),
            op.notificationProcessor(), projectObject);
    op.addInstantiatedObject(project);
    op.addInstantiatedObject(userVersion);
    op.runtimeData().setConnectionName(m_databaseFileName);
    op.runtimeData().setProject(projectObject);
    auto *d = static_cast<CProjectObjectPrivate *>(
            CDomainObjectPrivate::privateObjectFromDomainObject(project.data()));
    d->setProjectPath(CDBFileSystemHelper::projectPathFromDatabaseFileName(m_databaseFileName));
    d->setUserVersionObject(userVersion);
    d->setDatabaseFileName(m_databaseFileName);
    return m_result;
}

bool CProjectDatabaseLoadCommand::queryEssentialData(QSqlDatabase &database)
{
    return queryEssentialUsrData(database) && queryEssentialProjectData(database);
}

bool CProjectDatabaseLoadCommand::validateEssentialData()
{
    return validateEssentialUsrData() && validateEssentialProjectData();
}

bool CProjectDatabaseLoadCommand::queryEssentialProjectData(QSqlDatabase &database)
{
    return queryFirstValue(database, QStringLiteral("SELECT PRJ_PK FROM PROJECT LIMIT 1;"),
                           m_projectId);
}

bool CProjectDatabaseLoadCommand::validateEssentialProjectData()
{
    return !m_projectId.isEmpty();
}

bool CProjectDatabaseLoadCommand::queryEssentialUsrData(QSqlDatabase &database)
{
    return queryFirstValue(database, QStringLiteral("SELECT VER_PK FROM USRVER LIMIT 1;"),
                           m_userVersionId);
}

bool CProjectDatabaseLoadCommand::validateEssentialUsrData()
{
    return !m_userVersionId.isEmpty();
}

} // namespace Tavrin::Database
