#include "libqmlbridge/cmvprojectpropertylistmodel.h"

#include "libqmlbridge/validationresultlist.h"

#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectvalidationcontext.h"
#include "libapplogic/cvalidator.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::QmlWrapper {

namespace {

// Without the core application (a form made before it exists) no folder is known and no
// name is a duplicate.
QString projectsFolder()
{
    const AppLogic::CoreApplication *core = AppLogic::CoreApplication::instance();
    return core ? core->projectsRootPath() : QString();
}

template<typename Object>
QSharedPointer<Object> objectOfType(const CQmlDomainObject &handle, Database::ObjectType type)
{
    const QSharedPointer<Database::CDomainObject> object = handle.object();
    if (!object || object->objectType() != type)
        return {};
    return object.template staticCast<Object>();
}

} // namespace

CMVProjectPropertyListModel::CMVProjectPropertyListModel(QObject *parent)
    : CProjectPropertyListModel(parent)
{
    installValidationContext(QString());
}

CMVProjectPropertyListModel::~CMVProjectPropertyListModel() = default;

void CMVProjectPropertyListModel::displayProjectAndJobData(const CQmlDomainObject &project,
                                                           const CQmlDomainObject &job)
{
    const auto projectObject =
            objectOfType<Database::CProjectObject>(project, Database::ObjectTypeProject);
    const auto jobObject = objectOfType<Database::CJobObject>(job, Database::ObjectTypeJob);
    const QString projectName = projectObject ? projectObject->projectName() : QString();
    setProjectAndJobData(projectObject, jobObject);
    updateValidationContextWithGlenmar(projectsFolder(), projectName);
}

QList<int> CMVProjectPropertyListModel::queryValidationResults() const
{
    return validationResultList(validationResults());
}

void CMVProjectPropertyListModel::getLastProjectSettings()
{
    getLastProjectSetting();
    installValidationContext(QString());
}

void CMVProjectPropertyListModel::setLastProjectSettings() const
{
    setLastProjectSetting();
}

bool CMVProjectPropertyListModel::isZDProject() const
{
    return CProjectPropertyListModel::isZDProject();
}

void CMVProjectPropertyListModel::enable3DInspection(bool enable)
{
    CProjectPropertyListModel::enable3DInspection(enable);
}

bool CMVProjectPropertyListModel::is3dproject() const
{
    return CProjectPropertyListModel::is3dproject();
}

void CMVProjectPropertyListModel::installValidationContext(const QString &projectName)
{
    validator()->setContext(AppLogic::CProjectValidationContext(projectsFolder(), projectName));
}

} // namespace Tavrin::QmlWrapper
