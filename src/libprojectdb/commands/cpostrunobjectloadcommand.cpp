#include "libprojectdb/commands/cpostrunobjectloadcommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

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
