/*
 * Sets up the companion of a document video with its own object type below the given parent. The
 * project is passed on as a weak reference, so holding it does not prolong the project's life.
 */
#include "libprojectdb/objects/cdocumentvideoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CDocumentVideoObjectPrivate::CDocumentVideoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeDocumentVideo, id, parentRef, dataProvider,
                           notificationProcessor)
{
    setProject(project.toWeakRef());
}

CDocumentVideoObjectPrivate::~CDocumentVideoObjectPrivate() = default;

} // namespace Tavrin::Database
