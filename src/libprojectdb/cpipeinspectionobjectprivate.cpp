/*
 * Fixes the object type for the base class and links the new companion to its project.
 */
#include "libprojectdb/cpipeinspectionobjectprivate.h"

#include "libprojectdb/cprojectobject.h"

namespace Tavrin::Database {

CPipeInspectionObjectPrivate::CPipeInspectionObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypePipeInspection, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Handed over as a weak reference, so the inspection does not keep its project alive through
    // it.
    setProject(project.toWeakRef());
}

CPipeInspectionObjectPrivate::~CPipeInspectionObjectPrivate() = default;

} // namespace Tavrin::Database
