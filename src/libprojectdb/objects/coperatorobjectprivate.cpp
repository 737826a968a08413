/*
 * Builds the data side of an operator, fixing its object type and giving it an empty parent
 * reference.
 */
#include "libprojectdb/objects/coperatorobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::Database {

COperatorObjectPrivate::COperatorObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                                               IDomainNotificationProcessor &notificationProcessor,
                                               const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeOperator, id, CParentRef(), dataProvider,
                           notificationProcessor)
{
    // The project is linked separately, as a weak reference, which by itself does not keep it
    // alive.
    setProject(project.toWeakRef());
}

COperatorObjectPrivate::~COperatorObjectPrivate() = default;

} // namespace Tavrin::Database
