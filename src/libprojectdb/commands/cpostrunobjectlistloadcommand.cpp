/*
 * Hands a list that was read to its parent object. Each entry of m_list is first exchanged for the
 * object that the runtime data returns for it, so the parent receives the registered instances.
 * The result is then stored either as a head or as the full list, and only the full list is
 * announced with a reset.
 */
#include "libprojectdb/commands/cpostrunobjectlistloadcommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CPostRunObjectListLoadCommand::CPostRunObjectListLoadCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &parent,
        ObjectListType listType, const CDomainObjectList &list, bool head)
    : CDomainCommand(operation, execution),
      m_parent(parent),
      m_listType(listType),
      m_list(list),
      m_head(head)
{ }

CPostRunObjectListLoadCommand::~CPostRunObjectListLoadCommand() = default;

int CPostRunObjectListLoadCommand::execute()
{
    // The table is derived from the list type alone, so an empty list needs no special handling.
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(
            CDomainObject::objectTypeFromListType(m_listType));
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    // A row that another thread's read registered since this list was read keeps that object.
    for (CDomainObjectPointer &object : m_list)
        object = runtimeData.registerLoadedObject(tableType, object);
    CDomainObjectPrivate *parent =
            CDomainObjectPrivate::privateObjectFromDomainObject(m_parent.data());
    // A head is kept apart from the loaded list and queues no notification; a later deletion or
    // move finds it there and drops it.
    if (m_head) {
        parent->setObjectListHead(m_listType, m_list);
        return OperationResultSuccess;
    }
    parent->setObjectList(m_listType, m_list);
    operation().addNotification(*new CObjectListChangedNotification(
            m_parent, m_listType, CDomainObjectPointer(),
            CObjectListChangedNotification::ChangeTypeListReset, -1));
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
