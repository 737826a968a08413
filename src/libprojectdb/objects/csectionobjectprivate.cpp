/*
 * Builds the data side of a section on top of the generic pipe companion, fixing the section type.
 * The project is handed to the base constructor as a shared pointer, so nothing is linked in the
 * body here.
 */
#include "libprojectdb/objects/csectionobjectprivate.h"

#include "libprojectdb/objects/cgenericpipeobjectprivate.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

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
