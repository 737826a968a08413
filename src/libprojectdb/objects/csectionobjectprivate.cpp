#include "libprojectdb/csectionobjectprivate.h"

#include "libprojectdb/cgenericpipeobjectprivate.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/tablecolumns.h"

namespace Tavrin::Database {

CSectionObjectPrivate::CSectionObjectPrivate(const QString &id, const CParentRef &parentRef,
                                             IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor,
                                             const QSharedPointer<CProjectObject> &project)
    : CGenericPipeObjectPrivate(ObjectTypeSection, id, parentRef, dataProvider,
                                notificationProcessor, project)
{ }

CSectionObjectPrivate::~CSectionObjectPrivate() = default;

} // namespace Tavrin::Database
