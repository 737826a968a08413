/*
 * Turns the project object handed over by QML into the root of the list, by way of that project's
 * meta database.
 */
#include "libdbmodels/metaobjectlistmodel.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::DatabaseModels {

MetaObjectListModel::MetaObjectListModel(
        Tavrin::Database::CAsyncNotificationMapper &notificationMapper, QObject *parent)
    : CObjectListModel(notificationMapper, parent)
{ }

MetaObjectListModel::~MetaObjectListModel() = default;

void MetaObjectListModel::setProjectObject(Tavrin::QmlWrapper::CQmlDomainObject project)
{
    using namespace Tavrin::Database;
    m_projectObject = std::move(project);
    // Reads the member, since the parameter has been moved from. A failed cast gives null, which
    // becomes a null root below.
    const QSharedPointer<CProjectObject> projectObject =
            CastObject<CProjectObject>(m_projectObject.object(), ObjectTypeProject);
    setDomainObject(projectObject ? projectObject->metaDatabaseObject() : CDomainObjectPointer());
}

} // namespace Tavrin::DatabaseModels
