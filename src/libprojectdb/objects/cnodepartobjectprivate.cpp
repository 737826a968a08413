/*
 * Builds the data side of a node part: the base class receives the node part type, the id and the
 * parent reference, and the body then links the project.
 */
#include "libprojectdb/objects/cnodepartobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodePartObjectPrivate::CNodePartObjectPrivate(const QString &id, const CParentRef &parentRef,
                                               IDomainDataProvider &dataProvider,
                                               IDomainNotificationProcessor &notificationProcessor,
                                               const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodePart, id, parentRef, dataProvider, notificationProcessor)
{
    // The project goes in as a weak reference, which by itself does not keep it alive.
    setProject(project.toWeakRef());
}

CNodePartObjectPrivate::~CNodePartObjectPrivate() = default;

} // namespace Tavrin::Database
