/*
 * Builds the companion of a measurement point by fixing its object type and passing everything but
 * the project to the base constructor.
 */
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CPipeMeasurementPointObjectPrivate::CPipeMeasurementPointObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypePipeMeasurementPoint, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Handed over as a weak reference, so this call does not make the point an owner of the
    // project.
    setProject(project.toWeakRef());
}

CPipeMeasurementPointObjectPrivate::~CPipeMeasurementPointObjectPrivate() = default;

} // namespace Tavrin::Database
