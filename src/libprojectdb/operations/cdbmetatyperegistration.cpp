#include "libprojectdb/cdbmetatyperegistration.h"

#include "libprojectdb/cdomainoperation.h"
#include "libprojectdb/cpipeinspectionobject.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/databaseerror.h"
#include "libprojectdb/objecttype.h"
#include "libprojectdb/operationtypes.h"

#include <mutex>

namespace Tavrin::Database {

void CDBMetaTypeRegistration::initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<CDomainOperationPointer>("CDomainOperationPointer");
        qRegisterMetaType<OperationId>("OperationId");
        qRegisterMetaType<Error>("Tavrin::Database::Error");
        qRegisterMetaType<QSharedPointer<CProjectObject>>(
                "QSharedPointer<Tavrin::Database::CProjectObject>");
        qRegisterMetaType<ProjectType>("Tavrin::Database::ProjectType");
        qRegisterMetaType<QSharedPointer<CPipeInspectionObject>>(
                "QSharedPointer<Tavrin::Database::CPipeInspectionObject>");
    });
}

} // namespace Tavrin::Database
