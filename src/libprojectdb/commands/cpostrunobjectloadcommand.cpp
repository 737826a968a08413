#include "libprojectdb/cpostrunobjectloadcommand.h"

#include "libprojectdb/cdbprojectruntimedata.h"
#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cdomainoperation.h"

namespace Tavrin::Database {

CPostRunObjectLoadCommand::CPostRunObjectLoadCommand(CDomainOperation &operation,
                                                     CommandExecution execution,
                                                     const CDomainObjectPointer &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CPostRunObjectLoadCommand::~CPostRunObjectLoadCommand() = default;

int CPostRunObjectLoadCommand::execute()
{
    const DBTableType tableType =
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())
                    ->databaseTableType();
    operation().runtimeData().registerObject(tableType, m_object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
