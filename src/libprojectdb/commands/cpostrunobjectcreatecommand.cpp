/*
 * Publishes a created object: it enters the runtime data under its own table type, then the
 * operation's instantiated objects, and last a notification about it is queued. All three steps
 * take the same pointer, so later lookups and the operation's result refer to one instance.
 */
#include "libprojectdb/commands/cpostrunobjectcreatecommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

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
    // Queued after the registration, so the object can already be found by its id when the
    // notification is added.
    operation().addNotification(*new CObjectCreatedNotification(m_object));
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
