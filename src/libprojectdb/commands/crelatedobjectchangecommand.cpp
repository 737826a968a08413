/*
 * Works through a change set's related object changes as a chain of commands, one per change. The
 * steps share one Chain, which holds the changes, the object used as lookup context and the create
 * commands queued so far. A step queues the command that does the writing and then its successor,
 * so control returns to the operation between changes. An error result ends the chain, because the
 * successor is queued last.
 */
#include "libprojectdb/commands/crelatedobjectchangecommand.h"

#include "liblogging/clogger.h"
#include "libprojectdb/commands/cnumberednodekey.h"
#include "libprojectdb/commands/cobjectchangesetwritecommand.h"
#include "libprojectdb/commands/cobjectcreatecommand.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/tablecolumns.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

void CRelatedObjectChangeCommand::queue(CDomainOperation &operation,
                                        const CDomainObjectChangeSetPrivate &changeSet,
                                        const CDomainObjectPointer &object)
{
    // An empty list must stop here, since the first step reads index 0 without a check.
    if (changeSet.relatedObjectChanges().isEmpty() || !object)
        return;
    auto chain = std::make_shared<Chain>();
    chain->changes = changeSet.relatedObjectChanges();
    chain->context = object;
    // The pointer is not kept: constructing the command with the operation is what queues it.
    new CRelatedObjectChangeCommand(operation, std::move(chain), 0);
}

CRelatedObjectChangeCommand::CRelatedObjectChangeCommand(CDomainOperation &operation,
                                                         std::shared_ptr<Chain> chain, int index)
    : CDomainCommand(operation, CommandExecutionMain), m_chain(std::move(chain)), m_index(index)
{ }

bool CRelatedObjectChangeCommand::needsProjectDBTransaction() const
{
    return true;
}

bool CRelatedObjectChangeCommand::needsMetaDBTransaction() const
{
    return false;
}

CDomainObjectPointer CRelatedObjectChangeCommand::findParent(
        const CDomainObjectChangeSetPrivate::RelatedObjectChange &change)
{
    // The project is taken from the runtime data, so parentId plays no part for it.
    if (change.parentType == ObjectTypeProject)
        return operation().runtimeData().project();
    // value() gives a null pointer for an id that no earlier step created, and the search then
    // goes on to the data provider.
    if (CObjectCreateCommand *creator = m_chain->created.value(change.parentId))
        return creator->createdObject();
    return operation().dataProvider().lookupObject(change.parentType, change.parentId,
                                                   *m_chain->context);
}

int CRelatedObjectChangeCommand::execute()
{
    const CDomainObjectChangeSetPrivate::RelatedObjectChange &change = m_chain->changes.at(m_index);
    CDomainObjectChangeSet values;
    CDomainObjectChangeSetPrivate::fromChangeSet(values)->data() = change.values;
    if (change.isNew && !change.numberedKeyPrefix.isEmpty()) {
        QString key;
        // The key is requested when the step runs, not when the chain is queued, so nodes created
        // by earlier steps are already written and count towards the next number.
        if (!CNumberedNodeKey::next(
                    operation().runtimeData().databaseFromTableType(DBTableTypeNode),
                    change.numberedKeyPrefix, key))
            return OperationResultFailed;
        values.writeValue(ObjectTypeNode, NODE_KEY_COLUMN, key);
    }
    if (change.isNew) {
        const CDomainObjectPointer parent = findParent(change);
        if (!parent) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("RelatedObjectChangeCommand"),
                                QStringLiteral("No parent %1 for the new object %2")
                                        .arg(change.parentId, change.id));
            return OperationResultFailed;
        }
        // Filed under the id the change set uses, which later changes name as parentId. If A is
        // new and B is new under A, step 0 queues A's create command and step 1, and step 1 then
        // takes A's object from its creator.
        m_chain->created.insert(change.id,
                                new CObjectCreateCommand(operation(), CommandExecutionMain,
                                                         change.type, parent, values));
    } else {
        // A change to an existing object needs no parent; the object is looked up by its own type
        // and id.
        const CDomainObjectPointer object =
                operation().dataProvider().lookupObject(change.type, change.id, *m_chain->context);
        if (!object) {
            CLogger::logMessage(CLogger::Error, QStringLiteral("RelatedObjectChangeCommand"),
                                QStringLiteral("No object %1 to write").arg(change.id));
            return OperationResultFailed;
        }
        new CObjectChangeSetWriteCommand(operation(), CommandExecutionMain, object, values);
    }
    if (m_index + 1 < m_chain->changes.size())
        new CRelatedObjectChangeCommand(operation(), m_chain, m_index + 1);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
