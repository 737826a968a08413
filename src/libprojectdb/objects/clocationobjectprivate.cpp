#include "libprojectdb/clocationobjectprivate.h"

#include "libprojectdb/cprojectobject.h"

namespace Tavrin::Database {

CLocationObjectPrivate::CLocationObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                                               IDomainNotificationProcessor &notificationProcessor,
                                               const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeLocation, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    setProject(project.toWeakRef());
}

CLocationObjectPrivate::~CLocationObjectPrivate() = default;

} // namespace Tavrin::Database
