// The external-object part of CDatabaseIO: it queues object commands, so it lives apart from the
// row reader and writer.
#include "libprojectdb/io/cdatabaseio.h"

#include "libprojectdb/commands/cobjectchangesetwritecommand.h"
#include "libprojectdb/commands/cobjectcreatecommand.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include "liblogging/clogger.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

// Walks the external value sets once: new ones become create commands, the others become updates
// of the row their reference field names. The answer reflects updates only and stays false once
// one could not be queued. The loop still goes on, so with three updates of which the second
// fails, the first and third are queued and the caller gets false.
bool CDatabaseIO::saveExternalObjectsChanges(QSqlDatabase &database,
                                             CDomainObjectChangeSetPrivate &changeSet,
                                             const QSharedPointer<CDomainObject> &object,
                                             CDomainOperation &operation)
{
    bool result = true;
    const QList<CDomainObjectChangeSetPrivate::ExternalObjectValueSet *> valueSets =
            changeSet.externalObjectValueSets();
    for (const CDomainObjectChangeSetPrivate::ExternalObjectValueSet *valueSet : valueSets) {
        if (valueSet->isNew) {
            createExternalObject(*valueSet, object, operation, database);
            continue;
        }
        // The object as it now stands: a reference written in this change set counts, even
        // before the object in memory takes the committed row.
        const DBTableType objectTable =
                CDatabaseHelper::tableTypeFromObjectType(object->objectType());
        // Precedence decides which row is updated: if the object in memory refers to A and the
        // change set moves the field to B, the values go to B. A field cleared in the change set
        // gives an empty reference; it does not fall back to A, and the set is skipped without
        // counting as a failure.
        const QString reference =
                changeSet.containsValue(objectTable, valueSet->referenceField)
                        ? changeSet.readValue(objectTable, valueSet->referenceField).toString()
                        : object->readValue(valueSet->referenceField).toString();
        // Any update that cannot be queued fails the save, not only the last one.
        if (!reference.isEmpty() && !updateExternalObject(*valueSet, reference, object, operation))
            result = false;
    }
    return result;
}

bool CDatabaseIO::createExternalObject(
        const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet,
        const QSharedPointer<CDomainObject> &object, CDomainOperation &operation, QSqlDatabase &)
{
    // The type comes first because both the values in the new change set and the choice of parent
    // depend on it.
    const ObjectType type = getExternalObjectType(valueSet);
    CDomainObjectChangeSet changes;
    changes.writeValues(type, valueSet.values);
    // Constructing the command is what queues it on the operation, so the pointer is not kept and
    // no further call follows. The row does not exist yet when this method returns true.
    new CObjectCreateCommand(operation, CommandExecutionMain, type,
                             getParentForExternalObject(object, type, operation), changes);
    return true;
}

bool CDatabaseIO::updateExternalObject(
        const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet,
        const QString &reference, const QSharedPointer<CDomainObject> &object,
        CDomainOperation &operation)
{
    const CDomainObjectPointer found =
            operation.dataProvider().lookupObject(valueSet.tableType, reference, *object);
    // A reference to an object that the provider cannot find leaves nothing queued; the false
    // makes the whole save answer false.
    if (!found) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("DatabaseIO"),
                            QStringLiteral("updateExternalObject - Domain object not found %1 %2")
                                    .arg(int(valueSet.tableType))
                                    .arg(reference));
        return false;
    }
    CDomainObjectChangeSet changes;
    // The values are filed under the type of the object found, not one derived from the value set,
    // so an update need not carry the type column.
    changes.writeValues(found->objectType(), valueSet.values);
    new CObjectChangeSetWriteCommand(operation, CommandExecutionMain, found, changes);
    return true;
}

// The table alone does not settle the type, so the value of the table's type column is passed
// along with it. A set without that column passes an empty string, which leaves the choice to the
// helper's mapping.
ObjectType CDatabaseIO::getExternalObjectType(
        const CDomainObjectChangeSetPrivate::ExternalObjectValueSet &valueSet)
{
    const QString typeColumn = CTableDescriptors::typeFieldFromTable(valueSet.tableType);
    const QVariant value = valueSet.values.contains(typeColumn)
                                   ? QVariant(valueSet.values.value(typeColumn).toString())
                                   : QVariant(QString());
    return CDatabaseHelper::objectTypeFromTypeFieldValue(valueSet.tableType, value);
}

QSharedPointer<CDomainObject> CDatabaseIO::getParentForExternalObject(
        const QSharedPointer<CDomainObject> &object, ObjectType type, CDomainOperation &operation)
{
    // Can be null when no project is set. Objects outside the project database then get a null
    // parent instead of a call through the null pointer, and the project-level types below get the
    // null project itself.
    const QSharedPointer<CProjectObject> project = operation.runtimeData().project();
    if (!CDatabaseHelper::isProjectDatabaseObject(type))
        return project ? project->metaDatabaseObject().staticCast<CDomainObject>()
                       : QSharedPointer<CDomainObject>();
    // A location is a row of the project like a node, not a child of the row that names it:
    // the create command takes no other parent for it.
    if (type == ObjectTypeNode || type == ObjectTypeLateral || type == ObjectTypeLocation)
        return project;
    // Any other type in the project database hangs below the object whose change set named it.
    return object;
}

} // namespace Tavrin::Database
