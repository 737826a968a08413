/*
 * Takes a deleted object out of memory after its rows were marked. For a participant, execute()
 * first rewrites the project file and stops if that fails; then the object itself and the objects
 * depending on it are handled. Each object that goes is invalidated, unregistered and recorded as
 * deleted, and a list-change command is constructed to take it out of its owners' lists. Objects
 * and relations are parallel lists, paired by index.
 */
#include "libprojectdb/commands/cpostrunobjectdeletecommand.h"

#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectdeletednotification.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/project/cparticipantdeletionrecord.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPostRunObjectDeleteCommand::CPostRunObjectDeleteCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object,
        const CDomainObjectList &dependingObjects, const QList<const DBTableRelation *> &relations)
    : CDomainCommand(operation, execution),
      m_object(object),
      m_dependingObjects(dependingObjects),
      m_relations(relations)
{ }

CPostRunObjectDeleteCommand::~CPostRunObjectDeleteCommand() = default;

QVariantMap CPostRunObjectDeleteCommand::emptyParticipantRecord()
{
    // The template supplies the table's column names; the two inserts after it set or overwrite
    // single entries.
    QVariantMap record =
            newRecordTemplate(CTableDescriptors::columnNamesFromTable(DBTableTypeParticipant));
    record.insert(QStringLiteral(":p_type"), QStringLiteral("CLI"));
    record.insert(QStringLiteral("__metaType"), 0);
    return record;
}

bool CPostRunObjectDeleteCommand::updateProjectFileForParticipant()
{
    CDomainObjectChangeSet changes = m_object->getChanges();
    // The key is built from the participant's type string, not from its id.
    const QString key = CParticipantHelper::getVRefStringForParticipantTypeString(
            m_object->readValue(PARTICIPANT_TYPE_COLUMN).toString());
    changes.writeValue(ObjectTypeParticipant, key, emptyParticipantRecord());
    const QSharedPointer<CProjectObject> project = operation().runtimeData().project();
    // The project is tested before its path is used, so an operation without a project returns
    // false here and the deletion record stays in place.
    if (!project
        || !CProjectXMLWriter::updateProjectZDFile(
                DBTableTypeProject, *CDomainObjectChangeSetPrivate::fromChangeSet(changes),
                project->projectPath()))
        return false;
    // Done: the note for the next load goes. Kept when it cannot, it only blanks the name again.
    CParticipantDeletionRecord::remove(project->projectPath(), m_object->id());
    return true;
}

void CPostRunObjectDeleteCommand::processDeletedObject(const CDomainObjectPointer &object)
{
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(object.data());
    d->notifyInvalid();
    operation().runtimeData().unregisterObject(d->databaseTableType(), object->id());
    operation().addDeletedObject(object);
    // Only constructed here. By the time its execute() runs the object is already unregistered,
    // which is why the list command also searches the operation's deleted objects for parents. The
    // anchor id is empty because a removal finds its index from the object itself.
    new CPostRunObjectListChangeProcessCommand(
            operation(), CommandExecutionPostRun, object, QString(),
            CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectDeleted);
    operation().addNotification(*new CObjectDeletedNotification(object));
}

void CPostRunObjectDeleteCommand::processDeletionDependingObjects()
{
    // Relation i says how object i depends on the deleted one. The double bound stops at the
    // shorter list: three objects with two relations handle indexes 0 and 1 only.
    for (int i = 0; i < m_dependingObjects.size() && i < m_relations.size(); ++i) {
        const CDomainObjectPointer &object = m_dependingObjects.at(i);
        switch (m_relations.at(i)->relationKind) {
        case RelationClearOnDelete:
            // Only in memory: the row keeps its reference.
            if (object->isLoaded())
                CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
                        ->setDBValue(m_relations.at(i)->sourceColumn, QVariant(QString()),
                                     QVariant(), -1);
            break;
        case RelationCascadeDelete:
            processDeletedObject(object);
            break;
        // Other relation kinds leave the depending object as it is.
        default:
            break;
        }
    }
}

int CPostRunObjectDeleteCommand::execute()
{
    // The file comes first: when it cannot be written, the early return leaves the registry, the
    // lists and the notifications untouched.
    if (m_object->objectType() == ObjectTypeParticipant && !updateProjectFileForParticipant())
        return OperationResultFileAccessFailed;
    processDeletedObject(m_object);
    processDeletionDependingObjects();
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
