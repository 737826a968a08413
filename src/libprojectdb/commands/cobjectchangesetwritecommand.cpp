/*
 * Writes the changed values of one object to the database and queues the work that follows from
 * them. The change set is checked and normalised, its values are collected in a recorder, the
 * records are written, and then come the history and the follow-up commands. An observation whose
 * distance or depth changed gets a new sort order on the way, which shifts its neighbours and
 * determines the sibling for its move in the loaded list. The recorder ties the steps together:
 * the write, the history and the decision about a move all read its records. A failing step
 * returns at once.
 */
#include "libprojectdb/commands/cobjectchangesetwritecommand.h"

#include "libprojectdb/accessors/changesetvalueshelper.h"
#include "libprojectdb/aftersave/cafternodeobservationsavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationcodetypechangedcommand.h"
#include "libprojectdb/aftersave/caftersectionnamechangedcommand.h"
#include "libprojectdb/commands/cdbdistancehelper.h"
#include "libprojectdb/commands/cdbobjectsiblinghelper.h"
#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/commands/cobjectcontentsloadcommand.h"
#include "libprojectdb/commands/cobjecthistorycreator.h"
#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/commands/crelatedobjectchangecommand.h"
#include "libprojectdb/commands/observationdistancestepprovider.h"
#include "libprojectdb/commands/sectionlateralsavehelper.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/project/cpostrunprojectfileupdatecommand.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// The type is taken here, as ObjectTypeInvalid for a null object, so that the transaction
// questions can be answered before validateParameters has refused the object.
CObjectChangeSetWriteCommand::CObjectChangeSetWriteCommand(CDomainOperation &operation,
                                                           CommandExecution execution,
                                                           const CDomainObjectPointer &object,
                                                           const CDomainObjectChangeSet &changeSet)
    : CDomainCommand(operation, execution),
      m_object(object),
      m_changeSet(changeSet),
      m_objectType(object ? object->objectType() : ObjectTypeInvalid)
{
    // A payload of its own: normalising it in place must not reach the caller's copy.
    CDomainObjectChangeSetPrivate::forceDeepCopy(m_changeSet);
}

CObjectChangeSetWriteCommand::~CObjectChangeSetWriteCommand() = default;

bool CObjectChangeSetWriteCommand::needsProjectDBTransaction() const
{
    return CDatabaseHelper::isProjectDatabaseObject(m_objectType);
}

bool CObjectChangeSetWriteCommand::needsMetaDBTransaction() const
{
    return CDatabaseHelper::isMetaDatabaseObject(m_objectType);
}

// Holds a result only after execute has determined a place; a save that leaves the place alone
// does not set it.
QString CObjectChangeSetWriteCommand::siblingId() const
{
    return m_siblingId;
}

int CObjectChangeSetWriteCommand::validateParameters() const
{
    if (refusesNonFiniteNumbers(m_changeSet))
        return OperationResultInvalidData;
    // The rest of execute uses m_object without testing it again and relies on this check.
    return m_object && m_object->isValid() ? OperationResultSuccess : OperationResultInvalidData;
}

// An object without a parent gives a default reference and not a failure, so objects at the top
// can be saved as well.
CParentRef CObjectChangeSetWriteCommand::getParentReference() const
{
    const CDomainObjectPointer parent = m_object->parentObject();
    if (!parent)
        return CParentRef();
    return CParentRef(CDatabaseHelper::tableTypeFromObjectType(parent->objectType()), parent->id());
}

// Gives an observation its place from its new distance or depth. The shifted rows, the adjusted
// distances and the new sort order are only recorded here; execute writes them together with the
// object's own values.
bool CObjectChangeSetWriteCommand::placeObservation(const CParentRef &parent,
                                                    QSqlDatabase &database,
                                                    CDBChangeRecorder &recorder,
                                                    const QString &column)
{
    const QVariant distance = m_changeSet.readValue(m_objectType, column);
    // A change set without the column says nothing about the place, so this is a success without
    // records.
    if (!distance.isValid())
        return true;
    // Every change set carries the stored distance: an unchanged one keeps the observation's
    // place among those at the same distance.
    const QVariant stored = m_object->readOriginalValue(column);
    // A null stored distance counts as changed even against 0, because it would also convert to 0.
    if (!stored.isNull() && stored.toDouble() == distance.toDouble())
        return true;
    const CDomainObjectPointer inspection = m_object->parentObject();
    int sortOrder = -1;
    // The observation's own row still has its old sort order and can be among the shifted ones.
    // Moving the one at 3 to place 2 records 2 to 3 for its neighbour and 3 to 4 for itself; the
    // record added at the end then sets it to 2.
    if (!CDBSortOrderHelper::queryDisplacedObjectsByAddition(database, m_objectType, distance,
                                                             inspection, sortOrder, recorder)
        || !CDBObjectSiblingHelper::determineSibling(m_objectType, database, sortOrder, parent,
                                                     m_siblingId))
        return false;
    // Stays true if the parent is not a pipe inspection; then no other distances are adjusted.
    bool placed = true;
    if (m_objectType == ObjectTypePipeObservation) {
        if (const auto pipeInspection =
                    CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection))
            placed = CDBDistanceHelper::updateDistancesAfterObservationAddition(
                    m_object->id(), distance.toDouble(), pipeInspection, recorder);
    } else {
        placed = CDBDistanceHelper::updateDepthsAfterObservationAddition(
                m_object->id(), distance.toDouble(),
                CastObject<CNodeInspectionObject>(inspection, ObjectTypeNodeInspection), recorder);
    }
    // A later record of the same column wins over the shift record.
    recorder.addObjectValueChange(m_objectType, m_object->id(), QStringLiteral("OBS_SortOrder"),
                                  sortOrder);
    // If the distances could not be updated, the records made so far do no harm: execute returns
    // before it writes them.
    return placed;
}

bool CObjectChangeSetWriteCommand::calculateSortOrder(const CParentRef &parent,
                                                      QSqlDatabase &database,
                                                      CDBChangeRecorder &recorder)
{
    switch (m_objectType) {
    case ObjectTypePipeObservation:
        return placeObservation(parent, database, recorder, SECOBS_DISTANCE_COLUMN);
    case ObjectTypeNodeObservation:
        return placeObservation(parent, database, recorder, NODOBS_DEPTH_COLUMN);
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry: {
        const QString column = m_objectType == ObjectTypeNodePart ? NODPART_SORTORDER_COLUMN
                                                                  : NODENTRY_SORTORDER_COLUMN;
        // Parts and entries bring their sort order along in the change set, so only the sibling is
        // looked up and no other row is shifted.
        const QVariant sortOrder = m_changeSet.readValue(m_objectType, column);
        if (!sortOrder.isValid())
            return true;
        return CDBObjectSiblingHelper::determineSibling(m_objectType, database, sortOrder.toInt(),
                                                        parent, m_siblingId);
    }
    default:
        return true;
    }
}

// Searches the records and not the change set, because a sort order derived from a distance exists
// only in the recorder. Records of shifted neighbours count too, so the type is taken from each
// record.
bool CObjectChangeSetWriteCommand::sortOrderChanged(const CDBChangeRecorder &recorder) const
{
    for (const CObjectValueChangeRecord &record : recorder.objectValueChangeRecordList()) {
        const ObjectType type = record.objectType();
        const QString key = record.objectKey();
        if (((type == ObjectTypePipeObservation || type == ObjectTypeNodeObservation)
             && key == QLatin1String("OBS_SortOrder"))
            || (type == ObjectTypeNodePart && key == QLatin1String("NOP_SortOrder"))
            || (type == ObjectTypeNodeEntry && key == QLatin1String("NOE_SortOrder")))
            return true;
    }
    return false;
}

int CObjectChangeSetWriteCommand::execute()
{
    const int valid = validateParameters();
    if (valid != OperationResultSuccess)
        return valid;
    // Has to come before calculateSortOrder, which reads the distance from the same change set;
    // the place must follow from the normalised value.
    if (m_objectType == ObjectTypePipeObservation)
        ObservationDistanceStepProvider::normalizePipeObservationDistance(m_changeSet,
                                                                          m_object->parentObject());
    CDomainObjectChangeSetPrivate *payload =
            CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet);
    ChangesetValuesHelper::updateChangesetFields(payload);

    const DBTableType tableType =
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())
                    ->databaseTableType();
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(tableType);
    CDBChangeRecorder recorder;

    // The project file follows after the commit; it must be writable before anything is written.
    const bool mirrored =
            CPostRunProjectFileUpdateCommand::mirrorsIntoProjectFile(tableType, m_changeSet);
    // A missing project is treated like a file that cannot be written. The use of the project path
    // further down relies on this check.
    if (mirrored
        && (!project
            || !CPostRunProjectFileUpdateCommand::canUpdateProjectFile(project->projectPath())))
        return OperationResultFileAccessFailed;

    const CParentRef parent = getParentReference();
    // Comes before the object's own values, so that a value the change set gives for the same
    // column is recorded later and wins over the calculated one.
    if (!calculateSortOrder(parent, database, recorder))
        return OperationResultFailed;
    // Without values for the object's own table nothing is recorded here, but the save goes on,
    // since the change set may concern external or related objects.
    if (const QHash<QString, QVariant> *values = payload->dataForTable(tableType)) {
        for (auto value = values->cbegin(); value != values->cend(); ++value)
            recorder.addObjectValueChange(m_objectType, m_object->id(), value.key(), value.value(),
                                          m_object->readOriginalValue(value.key()));
    }
    const bool pipe = m_objectType == ObjectTypeSection || m_objectType == ObjectTypeLateral;
    // Read before the write, because the command for a changed name needs the key from before this
    // save.
    const QString previousKey =
            pipe ? m_object->readOriginalValue(SECTION_KEY_COLUMN).toString() : QString();
    if (pipe) {
        // Runs before the write, so that whatever it adds to the recorder is stored with the rest.
        // Its result code is passed on unchanged, which keeps the reason for a refusal visible to
        // the caller.
        const int named = SectionLateralSaveHelper::defaultValues(
                operation().keyFormats(), m_object, m_objectType, recorder, *payload,
                operation().runtimeData().databaseFromTableType(DBTableTypeNode));
        if (named != OperationResultSuccess)
            return named;
    } else if (m_objectType == ObjectTypeNode
               && m_changeSet.containsValue(m_objectType, NODE_KEY_COLUMN)) {
        // A node's key is checked only if the change set carries one; a save of other values is
        // not held up by the stored key.
        const int named = SectionLateralSaveHelper::keyResult(
                m_changeSet.readValue(m_objectType, NODE_KEY_COLUMN).toString(), false);
        if (named != OperationResultSuccess)
            return named;
    }
    // The records are written in one go, only after the place and the key have been settled.
    if (!CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
                recorder.objectValueChangeRecordList(), operation()))
        return OperationResultFailed;
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
            recorder.objectValueChangeRecordList(), operation());
    CObjectHistoryCreator history(m_object, CObjectHistoryCreator::HistoryOperationModified);
    // Records of shifted neighbours have other ids and stay out of this object's history. A later
    // record replaces an earlier one for the same column: if the observation was recorded with 4
    // and then with 2, the history gets 2.
    QHash<QString, QVariant> stored;
    for (const CObjectValueChangeRecord &record : recorder.objectValueChangeRecordList()) {
        if (!record.isObjectDelete() && record.objectId() == m_object->id())
            stored.insert(record.objectKey(), record.objectValue());
    }
    history.setStoredValues(stored);
    if (!history.createObjectHistory(database))
        return OperationResultFailed;
    if (mirrored)
        new CPostRunProjectFileUpdateCommand(operation(), CommandExecutionPostRun, tableType,
                                             m_changeSet, project->projectPath());
    // Memory takes the stored row only once it is committed.
    new CObjectContentsLoadCommand(operation(), CommandExecutionPostRun, *m_object);

    // A sibling equal to the object itself means that it already stands where it belongs, so the
    // list needs no move.
    const bool moved = sortOrderChanged(recorder) && m_siblingId != m_object->id();
    // This command and the one for node observations run in the main phase, unlike the post-run
    // commands around them. The null test covers both a change set without the flags and one that
    // sets them to null.
    if (m_objectType == ObjectTypePipeObservation
        && !m_changeSet.readValue(m_objectType, SECOBS_CODETYPEFLAGS_COLUMN).isNull())
        new CAfterPipeObservationCodeTypeChangedCommand(operation(), CommandExecutionMain,
                                                        m_object);
    if (m_objectType == ObjectTypeNodeObservation)
        new CAfterNodeObservationSavedCommand(operation(), CommandExecutionMain, m_object);
    if (moved)
        new CPostRunObjectListChangeProcessCommand(
                operation(), CommandExecutionPostRun, m_object, m_siblingId,
                CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectMoved);
    // The test is whether the change set carries the key, not whether the key differs. The static
    // cast is good because pipe is true only for sections and laterals.
    if (pipe && m_changeSet.containsValue(m_objectType, SECTION_KEY_COLUMN))
        new CAfterSectionNameChangedCommand(operation(), CommandExecutionPostRun,
                                            m_object.staticCast<CGenericPipeObject>(), previousKey);
    // Changes to objects kept outside this row are saved on the same connection. A failure here
    // fails the whole command, although follow-up commands have already been queued.
    if (!CDatabaseIO::saveExternalObjectsChanges(database, *payload, m_object, operation()))
        return OperationResultFailed;
    CRelatedObjectChangeCommand::queue(operation(), *payload, m_object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
