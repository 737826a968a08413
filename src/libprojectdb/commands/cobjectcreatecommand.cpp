/*
 * Inserts one new object as a row and brings the rows and objects around it into line. execute()
 * fills defaults, checks the parent, finds the sort position and sibling, writes the row and the
 * shifted values of others, then builds the object in memory, writes its history and queues
 * follow-up commands. m_workingChangeSet receives the key, time stamp, position and parent and is
 * what gets written; m_recorder gathers the changes to other rows. m_newId is set in
 * prepareChangeSet(), so whatever needs the id must come after it. A failure up to
 * updateRelatedData() makes execute() return an error code.
 */
#include "libprojectdb/commands/cobjectcreatecommand.h"

#include "liblogging/clogger.h"
#include "libprojectdb/accessors/changesetvalueshelper.h"
#include "libprojectdb/aftersave/cafternodeobservationphotosavedcommand.h"
#include "libprojectdb/aftersave/cafternodeobservationsavedcommand.h"
#include "libprojectdb/aftersave/cafternodeobservationvideosavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationcodetypechangedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationphotosavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationvideosavedcommand.h"
#include "libprojectdb/commands/cdbdistancehelper.h"
#include "libprojectdb/commands/cdbobjectsiblinghelper.h"
#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/commands/cobjectcontentsloadcommand.h"
#include "libprojectdb/commands/cobjectdeletecommand.h"
#include "libprojectdb/commands/cobjecthistorycreator.h"
#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/commands/cpostrunobjectcreatecommand.h"
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/commands/crelatedobjectchangecommand.h"
#include "libprojectdb/commands/nodesavehelper.h"
#include "libprojectdb/commands/observationdistancestepprovider.h"
#include "libprojectdb/commands/sectionlateralsavehelper.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdbquery.h"

#include <QDateTime>
#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// True for a null value as well as for an empty text, since both convert to an empty string. A
// number 0 converts to "0" and counts as given.
bool textIsEmpty(const QVariant &value)
{
    return value.toString().isEmpty();
}

// The parent types a created type accepts; empty for types that cannot be created.
QList<ObjectType> acceptedParents(ObjectType type)
{
    // validateParameters() relies on this table alone to match child and parent. A new type must
    // be listed here before it can be created: the default branch returns an empty list, which is
    // refused.
    switch (type) {
    // Jobs and locations belong to the project: the access manager finds a request's project
    // through its parent.
    case ObjectTypeJob:
    case ObjectTypeLocation:
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypeNode:
    case ObjectTypeDocumentPhoto:
        return {ObjectTypeProject};
    case ObjectTypePipeInspection:
        return {ObjectTypeSection, ObjectTypeLateral};
    // A pipe observation under a node inspection has no pipe for its history row.
    case ObjectTypePipeObservation:
    case ObjectTypeInclinationMeasurement:
        return {ObjectTypePipeInspection};
    case ObjectTypeNodeInspection:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        return {ObjectTypeNode};
    case ObjectTypeParticipant:
    case ObjectTypeOperator:
    case ObjectTypeEquipment:
        return {ObjectTypeMetaDatabase};
    case ObjectTypeContact:
        return {ObjectTypeParticipant};
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
        return {ObjectTypePipeObservation};
    case ObjectTypePipeMeasurementPoint:
        return {ObjectTypeInclinationMeasurement};
    case ObjectTypeJobParticipantLink:
        return {ObjectTypeJob};
    // Document videos are the one type here with parents of three kinds, from the project down to
    // an inspection.
    case ObjectTypeDocumentVideo:
        return {ObjectTypeProject, ObjectTypePipeInspection, ObjectTypeNodeInspection};
    case ObjectTypeNodeObservation:
        return {ObjectTypeNodeInspection};
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo:
        return {ObjectTypeNodeObservation};
    default:
        return {};
    }
}

} // namespace

CObjectCreateCommand::CObjectCreateCommand(CDomainOperation &operation, CommandExecution execution,
                                           ObjectType type, const CDomainObjectPointer &parent,
                                           const CDomainObjectChangeSet &changeSet)
    : CDomainCommand(operation, execution),
      m_parent(parent),
      m_changeSet(changeSet),
      m_objectType(type)
{
    // Values of its own: the defaults, rounding and date limits written into them on the
    // executor thread must not reach the caller's copy, which the caller may read meanwhile.
    CDomainObjectChangeSetPrivate::forceDeepCopy(m_changeSet);
    // Copied after the deep copy, so the working set does not lead back to the caller's values
    // either.
    m_workingChangeSet = m_changeSet;
}

CObjectCreateCommand::~CObjectCreateCommand() = default;

// A participant is linked to the project's first job in the project database: a failed link
// rolls both back. Both databases commit as one (the meta file attached to the project file's
// connection), so a kill cannot leave a link without its participant.
bool CObjectCreateCommand::needsProjectDBTransaction() const
{
    // A participant without a job to link to does not ask for the project transaction on the
    // link's account.
    return CDatabaseHelper::isProjectDatabaseObject(m_objectType)
           || (m_objectType == ObjectTypeParticipant && linkedJob());
}

// Finds the job a new participant is linked to: the first job of the open project. It is null for
// other types, without an open project, or when the project has no first job. It is asked when the
// transactions are chosen and again in updateRelatedData(); both calls must agree, or the link
// would be written without the project transaction having been requested.
QSharedPointer<CJobObject> CObjectCreateCommand::linkedJob() const
{
    if (m_objectType != ObjectTypeParticipant)
        return {};
    const QSharedPointer<CProjectObject> project = operation().runtimeData().project();
    return project ? project->job(0) : QSharedPointer<CJobObject>();
}

bool CObjectCreateCommand::needsMetaDBTransaction() const
{
    return CDatabaseHelper::isMetaDatabaseObject(m_objectType);
}

QString CObjectCreateCommand::newId() const
{
    return m_newId;
}

QString CObjectCreateCommand::siblingId() const
{
    return m_siblingId;
}

// Set near the end of execute(), after the last step that can make the creation fail, so a failed
// run does not publish an object here.
CDomainObjectPointer CObjectCreateCommand::createdObject() const
{
    return m_createdObject;
}

// Fills columns that a new row needs but the caller left null or empty; values already given are
// kept. It writes into m_changeSet, so execute() must call it before taking the working copy from
// there.
void CObjectCreateCommand::defaultRequiredValuesIfEmpty()
{
    const auto defaultValue = [this](const QString &column, const QVariant &value) {
        if (textIsEmpty(m_changeSet.readValue(m_objectType, column)))
            m_changeSet.writeValue(m_objectType, column, value);
    };
    switch (m_objectType) {
    case ObjectTypeOperator: {
        // Read before the key gets its default, so the placeholder key is not copied into the
        // name. A given key "AB" without a name yields the name "AB"; with neither given, the key
        // becomes "New Operator" and the name stays empty.
        QString key = m_changeSet.readValue(m_objectType, OPERATOR_KEY_COLUMN).toString();
        // An empty text, not null: the name column refuses null.
        if (key.isNull())
            key = QStringLiteral("");
        defaultValue(OPERATOR_TYPE_COLUMN, QStringLiteral("UKN"));
        defaultValue(OPERATOR_KEY_COLUMN, QStringLiteral("New Operator"));
        defaultValue(OPERATOR_NAME1_COLUMN, key);
        break;
    }
    case ObjectTypeEquipment:
        defaultValue(EQUIPMENT_TYPE_COLUMN, QStringLiteral("UKN"));
        defaultValue(EQUIPMENT_KEY_COLUMN, QStringLiteral("New Equipment"));
        break;
    case ObjectTypeParticipant:
        defaultValue(PARTICIPANT_TYPE_COLUMN, QStringLiteral("UKN"));
        defaultValue(PARTICIPANT_NAME1_COLUMN, QStringLiteral("New Participant"));
        break;
    // A location typed into a reference column brings only its key; the type column refuses
    // null.
    case ObjectTypeLocation:
        defaultValue(LOCATION_TYPE_COLUMN, QStringLiteral("UKN"));
        break;
    default:
        break;
    }
}

// Checks what can be decided without a query, so that a bad request ends before anything is
// written. A contact under a project, for example, is refused, because acceptedParents() lists
// only the participant for contacts.
int CObjectCreateCommand::validateParameters() const
{
    if (refusesNonFiniteNumbers(m_changeSet))
        return OperationResultInvalidData;
    const QList<ObjectType> parents = acceptedParents(m_objectType);
    if (parents.isEmpty() || !m_parent || !m_parent->isValid()
        || !parents.contains(m_parent->objectType()))
        return OperationResultInvalidData;
    // An observation holds at most one video, so a second one is refused here. The cast also
    // refuses a parent that is not an observation object.
    if (m_objectType == ObjectTypePipeObservationVideo
        || m_objectType == ObjectTypeNodeObservationVideo) {
        auto *observation = dynamic_cast<CObservationObject *>(m_parent.data());
        if (!observation || observation->hasVideo())
            return OperationResultInvalidData;
    }
    return OperationResultSuccess;
}

// Pairs the parent's table with its id. Both are needed later: the id for the parent column, the
// table for rows whose parent may come from different tables.
CParentRef CObjectCreateCommand::getParentReference() const
{
    if (!m_parent)
        return CParentRef();
    return CParentRef(CDatabaseHelper::tableTypeFromObjectType(m_parent->objectType()),
                      m_parent->id());
}

// The database depends on the type being created, not on the parent: project and meta objects live
// in different ones.
QSqlDatabase CObjectCreateCommand::getDatabase() const
{
    return operation().runtimeData().databaseFromTableType(
            CDatabaseHelper::tableTypeFromObjectType(m_objectType));
}

// Completes the working set with the columns the caller does not have to supply. It needs the sort
// order found by the displacement query, and must run before writeChangeSet() and before anything
// that uses m_newId.
void CObjectCreateCommand::prepareChangeSet(DBTableType tableType, const CParentRef &parent,
                                            int sortOrder)
{
    const QString keyColumn = CTableDescriptors::primaryKeyFieldFromTable(tableType);
    const QString givenId = m_changeSet.readValue(m_objectType, keyColumn).toString();
    // An id supplied by the caller is kept, which lets the caller know the key in advance;
    // otherwise a new GUID becomes the key.
    if (!givenId.isEmpty()) {
        m_newId = givenId;
    } else {
        m_newId = CGuidHelper::createGuid();
        m_workingChangeSet.writeValue(m_objectType, keyColumn, m_newId);
    }
    m_workingChangeSet.writeValue(m_objectType,
                                  CTableDescriptors::timeStampFieldFromTable(tableType),
                                  CDatabaseHelper::createTimeStamp());
    const QString sortColumn = CTableDescriptors::sortOrderFieldFromTable(tableType);
    const QVariant givenSortOrder = m_changeSet.readValue(m_objectType, sortColumn);
    // A position given by the caller wins over the calculated one. An empty text counts as not
    // given, while 0 counts as given: with a calculated 4, an empty value becomes 4 and a given 0
    // stays 0. Tables without a sort column are skipped.
    if (!sortColumn.isEmpty() && (givenSortOrder.isNull() || textIsEmpty(givenSortOrder)))
        m_workingChangeSet.writeValue(m_objectType, sortColumn, sortOrder);
    // Unlike the id and the sort order, the parent key is overwritten even if the change set
    // brought one, so the row cannot point to a parent other than the one validated.
    const QString parentColumn = CTableDescriptors::parentKeyFieldFromTable(tableType);
    if (!parentColumn.isEmpty())
        m_workingChangeSet.writeValue(m_objectType, parentColumn, parent.id());
    // An inspection without a key is named after the current local time, for example "2024-03-05
    // 14:07:09". The test is for presence, so a key that is in the set stays as it is.
    if ((tableType == DBTableTypeSecInsp || tableType == DBTableTypeNodInsp)
        && !m_workingChangeSet.containsValue(m_objectType, SECINSP_KEY_COLUMN))
        m_workingChangeSet.writeValue(
                m_objectType, SECINSP_KEY_COLUMN,
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The parent id alone does not tell which table it belongs to, so the row also stores the
    // directory key of the parent's table.
    if (tableType == DBTableTypeDocu)
        m_workingChangeSet.writeValue(
                m_objectType, DOCU_TABLEDIR_REF_COLUMN,
                CTableDescriptors::tableDirKeyFromTableType(parent.tableType()));
}

// Last completion of the values before the insert, for the types whose values depend on key
// formats or on other rows. A refused key leaves its own result code in m_refusal, which execute()
// returns in place of the general failure.
bool CObjectCreateCommand::finalizeChanges(CDBChangeRecorder &, ObjectType type,
                                           CDomainObjectChangeSetPrivate &changeSet,
                                           QSqlDatabase &database)
{
    switch (type) {
    case ObjectTypeSection:
    case ObjectTypeLateral:
        // The defaults of a section or lateral are worked out against the node table, so that
        // table's database is passed instead of the one given.
        m_refusal = SectionLateralSaveHelper::defaultValues(
                operation().keyFormats(), type, changeSet,
                operation().runtimeData().databaseFromTableType(DBTableTypeNode));
        return m_refusal == OperationResultSuccess;
    case ObjectTypeNode: {
        // The hash is a copy, so the completed values must be put back with insert() or the row
        // would be written without them.
        NodeSaveHelper::Values values = changeSet.data().value(DBTableTypeNode);
        const QSharedPointer<CProjectObject> project = operation().runtimeData().project();
        const bool completed =
                NodeSaveHelper::defaultNodeValues(operation().keyFormats(), values, database,
                                                  project ? project->id() : QString(), false);
        changeSet.data().insert(DBTableTypeNode, values);
        // A composed node key is bounded like a typed one; an empty one stays allowed.
        m_refusal = SectionLateralSaveHelper::keyResult(values.value(NODE_KEY_COLUMN).toString(),
                                                        false);
        return completed && m_refusal == OperationResultSuccess;
    }
    default:
        return true;
    }
}

// Turns the working set into the new row. The payload belongs to m_workingChangeSet, so what
// finalizeChanges() adds is also seen by the later steps of execute() that read the same set.
bool CObjectCreateCommand::writeChangeSet(QSqlDatabase &database)
{
    CDomainObjectChangeSetPrivate *payload =
            CDomainObjectChangeSetPrivate::fromChangeSet(m_workingChangeSet);
    if (!finalizeChanges(m_recorder, m_objectType, *payload, database))
        return false;
    // Fetched only after finalizeChanges(), which may replace the table's hash and so invalidate
    // an earlier pointer. It is null when the set holds nothing for the table, and then the write
    // counts as failed.
    const QHash<QString, QVariant> *values =
            payload->dataForTable(CDatabaseHelper::tableTypeFromObjectType(m_objectType));
    return values
           && CDatabaseIO::writeNewObjectToDatabase(
                   CDatabaseHelper::tableTypeFromObjectType(m_objectType), *values, database);
}

// Writes what m_recorder has gathered so far. It must therefore follow every step that records
// shifts or lengths for this creation.
bool CObjectCreateCommand::writeModifiedObjectsDataToDatabase() const
{
    return CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
            m_recorder.objectValueChangeRecordList(), operation());
}

bool CObjectCreateCommand::insertAndRecord(QSqlDatabase &database)
{
    // Both always run, as the recorded shifts belong to the row being inserted; a refused name
    // writes nothing.
    const bool inserted = writeChangeSet(database);
    if (m_refusal != OperationResultSuccess)
        return false;
    const bool recorded = writeModifiedObjectsDataToDatabase();
    return inserted && recorded;
}

// Finds the place of the new row, inserts it and updates the rows it displaces. The order is
// fixed: the displacement query yields the sort order, the sibling lookup and prepareChangeSet()
// use it, and the insert comes after both. A false result leaves it to execute() to choose the
// error code.
bool CObjectCreateCommand::performDatabaseQueries(const CParentRef &parent, QSqlDatabase &database)
{
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(m_objectType);
    int sortOrder = -1;
    switch (m_objectType) {
    case ObjectTypeNodeObservation:
    case ObjectTypePipeObservation: {
        const bool pipe = m_objectType == ObjectTypePipeObservation;
        // Taken from the working set, so a pipe distance is the normalised one. A missing value
        // reads as 0.0 and places the observation as if it lay at the start.
        const double distance = m_workingChangeSet
                                        .readValue(m_objectType, pipe ? SECOBS_DISTANCE_COLUMN
                                                                      : NODOBS_DEPTH_COLUMN)
                                        .toDouble();
        if (!CDBSortOrderHelper::queryDisplacedObjectsByAddition(database, m_objectType, distance,
                                                                 m_parent, sortOrder, m_recorder)
            || !CDBObjectSiblingHelper::determineSibling(m_objectType, database, sortOrder, parent,
                                                         m_siblingId))
            return false;
        // The lengths are measured against the observations as they stood before this one:
        // the list must be loaded before the row is written.
        m_parent->requestObjectList(pipe ? ObjectListTypePipeObservations
                                         : ObjectListTypeNodeObservations);
        prepareChangeSet(tableType, parent, sortOrder);
        if (!pipe) {
            // The depth update runs after the insert and adds to the recorder that already holds
            // the displaced positions. The final write then stores both kinds of change together;
            // any failure stops the chain.
            return writeChangeSet(database)
                   && CDBDistanceHelper::updateDepthsAfterObservationAddition(
                           m_newId, distance,
                           CastObject<CNodeInspectionObject>(m_parent, ObjectTypeNodeInspection),
                           m_recorder)
                   && writeModifiedObjectsDataToDatabase();
        }
        const auto inspection =
                CastObject<CPipeInspectionObject>(m_parent, ObjectTypePipeInspection);
        // Without a pipe inspection object there are no distances to adjust, so only the row and
        // the recorded shifts are written.
        if (!inspection)
            return insertAndRecord(database);
        return writeChangeSet(database)
               && CDBDistanceHelper::updateDistancesAfterObservationAddition(m_newId, distance,
                                                                             inspection, m_recorder)
               && writeModifiedObjectsDataToDatabase();
    }
    // These types are containers or markers and have no row to insert here.
    case ObjectTypeInvalid:
    case ObjectTypeProject:
    case ObjectTypeMetaDatabase:
    case ObjectTypeUserVersion:
        return false;
    default:
        // Other types have no distance, so an empty value is passed and the position does not
        // depend on a measurement.
        if (!CDBSortOrderHelper::queryDisplacedObjectsByAddition(database, m_objectType, QVariant(),
                                                                 m_parent, sortOrder, m_recorder)
            || !CDBObjectSiblingHelper::determineSibling(m_objectType, database, sortOrder, parent,
                                                         m_siblingId))
            return false;
        prepareChangeSet(tableType, parent, sortOrder);
        return insertAndRecord(database);
    }
}

// Queues the follow-up work that depends on the created type, and for a participant writes the job
// link at once. Only that link can make it return false. The new object is passed along, so it has
// to exist before this call.
bool CObjectCreateCommand::updateRelatedData(const CDomainObjectPointer &object)
{
    switch (m_objectType) {
    case ObjectTypePipeObservation:
        new CAfterPipeObservationCodeTypeChangedCommand(operation(), CommandExecutionMain, object);
        break;
    case ObjectTypeNodeObservation:
        new CAfterNodeObservationSavedCommand(operation(), CommandExecutionMain, object);
        break;
    case ObjectTypePipeObservationPhoto:
        new CAfterPipeObservationPhotoSavedCommand(operation(), CommandExecutionMain, object);
        break;
    case ObjectTypeNodeObservationPhoto:
        new CAfterNodeObservationPhotoSavedCommand(operation(), CommandExecutionMain, object);
        break;
    case ObjectTypePipeObservationVideo:
        // Video commands also receive the parent, as the observation that now owns the video is
        // affected too.
        new CAfterPipeObservationVideoSavedCommand(operation(), CommandExecutionMain, object,
                                                   m_parent);
        break;
    case ObjectTypeNodeObservationVideo:
        new CAfterNodeObservationVideoSavedCommand(operation(), CommandExecutionMain, object,
                                                   m_parent);
        break;
    case ObjectTypeParticipant: {
        // The link to the first job: a participant whose link cannot be written is not created,
        // the operation's rollback takes its row back.
        const QSharedPointer<CJobObject> job = linkedJob();
        if (!job)
            break;
        // The link needs the keys of both sides. They go into a separate copy, so the job's key
        // does not end up among the values of the participant itself.
        CDomainObjectChangeSetPrivate copy(
                *CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet));
        copy.writeValue(ObjectTypeJob, JOB_PK_COLUMN, job->id());
        copy.writeValue(ObjectTypeParticipant, PARTICIPANT_PK_COLUMN, m_newId);
        QSqlDatabase database = operation().runtimeData().databaseFromTableType(DBTableTypeJobPx);
        if (!CParticipantHelper::writeJobParticipantLinkData(
                    copy, copy.readValue(ObjectTypeParticipant, PARTICIPANT_TYPE_COLUMN).toString(),
                    database)) {
            Logging::CLogger::logMessage(
                    Logging::CLogger::Error, QStringLiteral("ObjectCreateCommand"),
                    QStringLiteral("The participant's job link could not be written; "
                                   "the participant is not created"));
            return false;
        }
        // The job object in memory knows nothing of the row written directly to the database, so
        // its links have to be read again.
        job->refreshParticipantLinks();
        break;
    }
    default:
        break;
    }
    return true;
}

// Hands a video from the inspection's placeholder observation to the first real observation
// created, then has the placeholder deleted. It does nothing for other types, for a new
// placeholder, or when the placeholder is missing or has no video. It returns no result: a failed
// handover is logged and leaves the creation itself valid.
void CObjectCreateCommand::rewriteDummyObservation(const CDomainObjectPointer &object)
{
    const bool pipe = m_objectType == ObjectTypePipeObservation;
    if (!pipe && m_objectType != ObjectTypeNodeObservation)
        return;
    auto *observation = dynamic_cast<CObservationObject *>(object.data());
    if (!observation || observation->isDummy())
        return;
    auto *inspection = dynamic_cast<CInspectionObject *>(m_parent.data());
    const QSharedPointer<CObservationObject> dummy = inspection
                                                             ? inspection->dummyObservationObject()
                                                             : QSharedPointer<CObservationObject>();
    const QSharedPointer<CObservationVideoObject> video =
            dummy ? dummy->videoObject(0) : QSharedPointer<CObservationVideoObject>();
    if (!video)
        return;
    // The video's new owner and the owner's video bit are written as one, in the creation's
    // transaction: an observation never owns a video that its word denies, which would let a
    // second video in.
    constexpr int videoBit = 4;
    // The control word is read from the new row, already inserted in this transaction, so that its
    // other bits survive. With the video bit 4, a stored 3 becomes 7, a 5 stays 5, and null counts
    // as 0 and becomes 4.
    QSqlDatabase database = getDatabase();
    QSqlQuery query(database);
    QVariant word;
    const bool read = CDBQuery::firstValue(
            query,
            QStringLiteral("SELECT OBS_Control FROM %1 WHERE (OBS_PK = ?);")
                    .arg(CTableDescriptors::tableNameFromTableType(
                            CDatabaseHelper::tableTypeFromObjectType(m_objectType))),
            {m_newId}, word);
    // A recorder of its own: the changes in m_recorder were already written and turned into update
    // commands, and a failed handover must not mix with them.
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(pipe ? ObjectTypePipeObservationVideo
                                       : ObjectTypeNodeObservationVideo,
                                  video->id(), QStringLiteral("OMM_Observation_FK"), m_newId);
    recorder.addObjectValueChange(m_objectType, m_newId, QStringLiteral("OBS_Control"),
                                  word.toInt() | videoBit);
    // A video still owned by the placeholder would go with its deletion, file and all: the
    // placeholder stays, and the next observation takes the video over.
    const auto keepPlaceholder = [] {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("ObjectCreateCommand"),
                QStringLiteral("The placeholder observation's video could not be handed on; "
                               "the placeholder keeps it"));
    };
    // The savepoint limits a failure to the two handover changes. Without it, undoing a
    // half-written handover would mean rolling back the whole creation.
    QSqlQuery savepoint(database);
    if (!read || !savepoint.exec(QStringLiteral("SAVEPOINT video_handover;"))) {
        keepPlaceholder();
        return;
    }
    if (!CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
                recorder.objectValueChangeRecordList(), operation())) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it still has to be
        // released.
        savepoint.exec(QStringLiteral("ROLLBACK TO video_handover;"));
        savepoint.exec(QStringLiteral("RELEASE video_handover;"));
        keepPlaceholder();
        return;
    }
    savepoint.exec(QStringLiteral("RELEASE video_handover;"));
    // Objects in memory are updated only for changes that were really written, hence after the
    // release.
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
            recorder.objectValueChangeRecordList(), operation());
    if (pipe)
        new CAfterPipeObservationVideoSavedCommand(operation(), CommandExecutionPostRun, video,
                                                   object);
    else
        new CAfterNodeObservationVideoSavedCommand(operation(), CommandExecutionPostRun, video,
                                                   object);
    // Reached only once the video has its new owner; every earlier exit leaves the placeholder in
    // place.
    new CObjectDeleteCommand(operation(), CommandExecutionMain, dummy, true);
}

// Runs the creation from defaults to queued follow-ups. Steps that can fail come first and return
// at once, each with a code that tells the stage. The commands that refresh objects and lists are
// created only after them, so they are not queued for an object that could not be written.
int CObjectCreateCommand::execute()
{
    defaultRequiredValuesIfEmpty();
    // Taken again here, so that the working set includes the defaults just written.
    m_workingChangeSet = m_changeSet;
    ChangesetValuesHelper::updateChangesetFields(
            CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet));
    // The distance must be normalised before performDatabaseQueries(), which uses it both to find
    // the position and to adjust the neighbouring lengths.
    if (m_objectType == ObjectTypePipeObservation)
        ObservationDistanceStepProvider::normalizePipeObservationDistance(m_workingChangeSet,
                                                                          m_parent);
    const int valid = validateParameters();
    if (valid != OperationResultSuccess)
        return valid;
    const CParentRef parent = getParentReference();
    QSqlDatabase database = getDatabase();
    // A refusal of the key keeps its specific code, so the caller can tell a bad name from a
    // failed query.
    if (!performDatabaseQueries(parent, database))
        return m_refusal != OperationResultSuccess ? m_refusal : int(OperationResultFailed);
    // Built after the insert, because m_newId is not known before prepareChangeSet() has run.
    const CDomainObjectPointer object = CDomainObjectFactory::createObject(
            m_objectType, m_newId, parent, operation().dataProvider(),
            operation().notificationProcessor(), operation().runtimeData().project());
    if (!object)
        return OperationResultFailed;
    if (!CObjectHistoryCreator(object, CObjectHistoryCreator::HistoryOperationCreated)
                 .createObjectHistory(database))
        return OperationResultHistoryFailed;
    if (!CDatabaseIO::saveExternalObjectsChanges(
                database, *CDomainObjectChangeSetPrivate::fromChangeSet(m_workingChangeSet), object,
                operation()))
        return OperationResultExternalObjectsNotSaved;
    if (!updateRelatedData(object))
        return OperationResultFailed;
    m_createdObject = object;
    CRelatedObjectChangeCommand::queue(
            operation(), *CDomainObjectChangeSetPrivate::fromChangeSet(m_workingChangeSet), object);
    // The new object was created from its type, id and parent alone; this command fills it with
    // the row as stored, including the generated columns.
    new CObjectContentsLoadCommand(operation(), CommandExecutionMain, *object);
    new CPostRunObjectCreateCommand(operation(), CommandExecutionPostRun, object);
    new CPostRunObjectListChangeProcessCommand(
            operation(), CommandExecutionPostRun, object, m_siblingId,
            CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectCreated);
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
            m_recorder.objectValueChangeRecordList(), operation());
    // Comes last because it needs the inserted row and the finished object, and because its
    // outcome does not change the result.
    rewriteDummyObservation(object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
