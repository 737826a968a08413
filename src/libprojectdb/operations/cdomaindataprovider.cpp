/*
 * Serves domain objects on demand. Id lookups try the run-time data first; what is missing there,
 * and every list or contents request, goes through a load. A load works on the run-time data found
 * through an object the caller passes: it builds a CDomainOperation on the stack, attaches one
 * load command and executes it before returning. The operation's result is reduced to true or
 * false, or to an object or null.
 */
#include "libprojectdb/operations/cdomaindataprovider.h"

#include "libprojectdb/commands/cobjectcontentsloadcommand.h"
#include "libprojectdb/commands/cobjectlistloadcommand.h"
#include "libprojectdb/commands/cobjectloadcommand.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/idbruntimedataprovider.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CDomainDataProvider::CDomainDataProvider(IDBRuntimeDataProvider &runtimeDataProvider,
                                         IDomainNotificationProcessor &notificationProcessor)
    : m_runtimeDataProvider(runtimeDataProvider), m_notificationProcessor(notificationProcessor)
{ }

CDomainDataProvider::~CDomainDataProvider() = default;

bool CDomainDataProvider::loadObjectList(ObjectListType listType, CDomainObject &parent)
{
    return loadList(listType, parent, 0, false);
}

bool CDomainDataProvider::loadObjectListWithRows(ObjectListType listType, CDomainObject &parent)
{
    return loadList(listType, parent, 0, true);
}

bool CDomainDataProvider::loadObjectListHead(ObjectListType listType, CDomainObject &parent,
                                             int count)
{
    // A count of zero or less fails here because loadList reads a head count of 0 as a load
    // without a limit: count 0 would otherwise fetch the full list, not an empty one.
    return count > 0 && loadList(listType, parent, count, false);
}

bool CDomainDataProvider::loadList(ObjectListType listType, CDomainObject &parent, int headCount,
                                   bool withRows)
{
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(parent);
    // The operation's constructor dereferences this pointer, so null has to be turned away first.
    if (!runtimeData)
        return false;
    CDomainOperation operation(*this, m_notificationProcessor, runtimeData, 0, OperationTypeNone,
                               -1);
    // The command is not leaked: its constructor registers it with the operation, whose destructor
    // deletes it. It must therefore come from new and must not be deleted here.
    auto *command =
            new CObjectListLoadCommand(operation, CommandExecutionMain,
                                       runtimeData->sharedPointerFromObject(parent), listType);
    command->setHeadCount(headCount);
    command->setWithRows(withRows);
    operation.execute();
    return operation.operationResult() == OperationResultSuccess;
}

bool CDomainDataProvider::loadObjectContents(CDomainObject &object)
{
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(object);
    if (!runtimeData)
        return false;
    CDomainOperation operation(*this, m_notificationProcessor, runtimeData, 0, OperationTypeNone,
                               -1);
    new CObjectContentsLoadCommand(operation, CommandExecutionMain, object);
    operation.execute();
    return operation.operationResult() == OperationResultSuccess;
}

bool CDomainDataProvider::loadObjectsContents(const QList<CDomainObjectPointer> &objects)
{
    // An empty batch counts as success with nothing to do, while a null first entry fails. The
    // run-time data of the first object serves the whole batch, so the objects must share it.
    if (objects.isEmpty() || !objects.first())
        return objects.isEmpty();
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(*objects.first());
    if (!runtimeData)
        return false;
    CDomainOperation operation(*this, m_notificationProcessor, runtimeData, 0, OperationTypeNone,
                               -1);
    new CObjectContentsLoadCommand(operation, CommandExecutionMain, objects);
    operation.execute();
    return operation.operationResult() == OperationResultSuccess;
}

bool CDomainDataProvider::loadObjectLists(ObjectListType listType,
                                          const QList<CDomainObjectPointer> &parents)
{
    // The same rule as for a batch of contents: no parents gives true, a null first parent gives
    // false, and the first parent's run-time data is used for the whole list of parents.
    if (parents.isEmpty() || !parents.first())
        return parents.isEmpty();
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(*parents.first());
    if (!runtimeData)
        return false;
    CDomainOperation operation(*this, m_notificationProcessor, runtimeData, 0, OperationTypeNone,
                               -1);
    new CObjectListLoadCommand(operation, CommandExecutionMain, listType, parents);
    operation.execute();
    return operation.operationResult() == OperationResultSuccess;
}

// Takes the run-time data by reference, so the operation does not share ownership of it. The
// caller must hold its shared pointer during the call, as both callers do.
CDomainObjectPointer CDomainDataProvider::loadObject(CDBProjectRuntimeData &runtimeData,
                                                     DBTableType tableType, const QString &id)
{
    CDomainOperation operation(*this, m_notificationProcessor, runtimeData, 0, OperationTypeNone,
                               -1);
    new CObjectLoadCommand(operation, CommandExecutionMain, tableType, id);
    operation.execute();
    // Success alone does not prove that an object was found, and first() on an empty list is
    // invalid, so both are checked.
    if (operation.operationResult() != OperationResultSuccess
        || operation.instantiatedObjects().isEmpty())
        return {};
    return operation.instantiatedObjects().first();
}

CDomainObjectPointer CDomainDataProvider::getParentObject(const CDomainObject &object)
{
    const CParentRef parentRef =
            CDomainObjectPrivate::privateObjectFromDomainObject(&object)->parentRef();
    if (!parentRef.isResolvable())
        return {};
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(object);
    if (!runtimeData)
        return {};
    if (CDomainObjectPointer parent =
                runtimeData->objectFromId(parentRef.tableType(), parentRef.id()))
        return parent;
    return loadObject(*runtimeData, parentRef.tableType(), parentRef.id());
}

CDomainObjectPointer CDomainDataProvider::lookupObject(ObjectType type, const QString &id,
                                                       const CDomainObject &context)
{
    CDomainObjectPointer object =
            lookupObject(CDatabaseHelper::tableTypeFromObjectType(type), id, context);
    // The lookup by table type does not compare object types, so an object of another type under
    // the same id ends as null here.
    return object && object->objectType() == type ? object : CDomainObjectPointer();
}

CDomainObjectPointer CDomainDataProvider::lookupObject(DBTableType tableType, const QString &id,
                                                       const CDomainObject &context)
{
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(context);
    if (!runtimeData)
        return {};
    if (CDomainObjectPointer object = runtimeData->objectFromId(tableType, id))
        return object;
    return loadObject(*runtimeData, tableType, id);
}

// Without a type there is no table to load from, so this overload answers from memory only, and
// null can mean that the object is simply not loaded.
CDomainObjectPointer CDomainDataProvider::lookupObject(const QString &id,
                                                       const CDomainObject &context)
{
    const QSharedPointer<CDBProjectRuntimeData> runtimeData =
            m_runtimeDataProvider.runtimeDataFromObject(context);
    return runtimeData ? runtimeData->objectFromId(id) : CDomainObjectPointer();
}

} // namespace Tavrin::Database
