/*
 * Makes the library's own types known to Qt's meta type system, so that queued connections can
 * copy them as signal arguments.
 */
#include "libprojectdb/operations/cdbmetatyperegistration.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libprojectdb/sql/sqlresult.h"

#include <mutex>

namespace Tavrin::Database {

void CDBMetaTypeRegistration::initialize()
{
    static std::once_flag once;
    // A second call does nothing, and a concurrent one waits until the first has finished
    // registering.
    std::call_once(once, [] {
        // The text has to match the spelling in the signal's declaration:
        // CAbstractExecutor::operationFinished names its argument without the namespace, so the
        // alias is registered without it.
        qRegisterMetaType<CDomainOperationPointer>("CDomainOperationPointer");
        qRegisterMetaType<OperationId>("OperationId");
        qRegisterMetaType<Error>("Tavrin::Database::Error");
        qRegisterMetaType<QSharedPointer<CProjectObject>>(
                "QSharedPointer<Tavrin::Database::CProjectObject>");
        qRegisterMetaType<ProjectType>("Tavrin::Database::ProjectType");
        qRegisterMetaType<QSharedPointer<CPipeInspectionObject>>(
                "QSharedPointer<Tavrin::Database::CPipeInspectionObject>");
        // By name: the task runner's taskDone and connections made by name queue it too.
        qRegisterMetaType<SqlResult>("Tavrin::Database::SqlResult");
    });
}

} // namespace Tavrin::Database
