/*
 * Registers a loaded object under its table type in the operation's runtime data, which answers
 * with the object that stands for the row. If that is another object, the command and the
 * operation's list of instantiated objects both switch to it.
 */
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
    const CDomainObjectPointer registered =
            operation().runtimeData().registerLoadedObject(tableType, m_object);
    // A lookup of the row on another thread registered it meanwhile: that object is the row's.
    if (registered != m_object) {
        QList<CDomainObjectPointer> &instantiated = operation().instantiatedObjects();
        // The loop variable is a reference, so the assignment edits the operation's own list: with
        // [A, B] and C registered for B's row, it becomes [A, C], same order and length.
        for (CDomainObjectPointer &object : instantiated) {
            if (object == m_object)
                object = registered;
        }
        m_object = registered;
    }
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
