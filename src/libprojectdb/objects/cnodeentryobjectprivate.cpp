/*
 * Builds the companion of a node entry, passing the caller's parent reference on to the base and
 * fixing the object type.
 */
#include "libprojectdb/objects/cnodeentryobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodeEntryObjectPrivate::CNodeEntryObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodeEntry, id, parentRef, dataProvider, notificationProcessor)
{
    // Set in the body because the base constructor called here takes no project.
    setProject(project.toWeakRef());
}

CNodeEntryObjectPrivate::~CNodeEntryObjectPrivate() = default;

} // namespace Tavrin::Database
