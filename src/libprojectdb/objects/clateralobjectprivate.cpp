#include "libprojectdb/clateralobjectprivate.h"

#include "libprojectdb/cgenericpipeobjectprivate.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/tablecolumns.h"

namespace Tavrin::Database {

CLateralObjectPrivate::CLateralObjectPrivate(const QString &id, const CParentRef &parentRef,
                                             IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor,
                                             const QSharedPointer<CProjectObject> &project)
    : CGenericPipeObjectPrivate(ObjectTypeLateral, id, parentRef, dataProvider,
                                notificationProcessor, project)
{ }

CLateralObjectPrivate::~CLateralObjectPrivate() = default;

} // namespace Tavrin::Database
