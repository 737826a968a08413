/*
 * Takes one object out of use: it is marked invalid, stripped of its child lists, removed from the
 * runtime data and then recorded with the operation as unloaded, together with a notification.
 */
#include "libprojectdb/commands/cpostrunobjectunloadcommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectunloadednotification.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CPostRunObjectUnloadCommand::CPostRunObjectUnloadCommand(CDomainOperation &operation,
                                                         CommandExecution execution,
                                                         const CDomainObjectPointer &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CPostRunObjectUnloadCommand::~CPostRunObjectUnloadCommand() = default;

CDomainObjectPointer CPostRunObjectUnloadCommand::object() const
{
    return m_object;
}

int CPostRunObjectUnloadCommand::execute()
{
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data());
    d->notifyInvalid();
    // Its children are unloaded by their own commands; the lists would only keep them alive.
    d->clearObjectLists();
    // Table type and id are read from the object itself, which m_object still holds, so the two
    // calls below can pass it on after the map has let go of it.
    operation().runtimeData().unregisterObject(d->databaseTableType(), m_object->id());
    operation().addUnloadedObject(m_object);
    operation().addNotification(*new CObjectUnloadedNotification(m_object));
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
