/*
 * Sets up the data companion of a document photo row by passing a fixed object type to the base.
 */
#include "libprojectdb/objects/documentphotoobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

DocumentPhotoObjectPrivate::DocumentPhotoObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeDocumentPhoto, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Passed on as a weak reference, which by itself does not keep the project alive.
    setProject(project.toWeakRef());
}

DocumentPhotoObjectPrivate::~DocumentPhotoObjectPrivate() = default;

} // namespace Tavrin::Database
