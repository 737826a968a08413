#include "libprojectdb/cpostrunobjectcreatecommand.h"

#include "libprojectdb/cdbprojectruntimedata.h"
#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cdomainoperation.h"
#include "libprojectdb/cobjectcreatednotification.h"

namespace Tavrin::Database {

CPostRunObjectCreateCommand::CPostRunObjectCreateCommand(CDomainOperation &operation,
                                                         CommandExecution execution,
                                                         const CDomainObjectPointer &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CPostRunObjectCreateCommand::~CPostRunObjectCreateCommand() = default;

int CPostRunObjectCreateCommand::execute()
{
    operation().runtimeData().registerObject(
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())
                    ->databaseTableType(),
            m_object);
    operation().addInstantiatedObject(m_object);
    operation().addNotification(*new CObjectCreatedNotification(m_object));
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
