/*
 * Builds the companion of a lateral by fixing its object type and leaving all other work to the
 * generic pipe companion.
 */
#include "libprojectdb/objects/clateralobjectprivate.h"

#include "libprojectdb/objects/cgenericpipeobjectprivate.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// The project goes straight to the base constructor, so unlike the location and node companions
// this one makes no setProject call.
CLateralObjectPrivate::CLateralObjectPrivate(const QString &id, const CParentRef &parentRef,
                                             IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor,
                                             const QSharedPointer<CProjectObject> &project)
    : CGenericPipeObjectPrivate(ObjectTypeLateral, id, parentRef, dataProvider,
                                notificationProcessor, project)
{ }

CLateralObjectPrivate::~CLateralObjectPrivate() = default;

} // namespace Tavrin::Database
