/*
 * Sets up the companion of a node inspection with its fixed object type and finds its dummy
 * observation.
 */
#include "libprojectdb/inspectionobjects/cnodeinspectionobjectprivate.h"

#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

CNodeInspectionObjectPrivate::CNodeInspectionObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNodeInspection, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // The project is handed over as a weak reference, so users such as parentNode must take a
    // strong one and test it.
    setProject(project.toWeakRef());
}

CNodeInspectionObjectPrivate::~CNodeInspectionObjectPrivate() = default;

CDomainObjectPointer CNodeInspectionObjectPrivate::dummyObservation()
{
    // A missing or empty observation list gives a null pointer.
    return CInspectionObject::dummyOf(requestObjectList(ObjectListTypeNodeObservations));
}

} // namespace Tavrin::Database
