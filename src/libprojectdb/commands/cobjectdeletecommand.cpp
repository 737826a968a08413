/*
 * Deletes one object by gathering everything that hangs on it first and writing second. execute()
 * drives the whole sequence: it collects displaced siblings, dependent rows and their files, then
 * lets the distance, time counter and video steps add column changes to one shared recorder. Those
 * changes are written before the object's own row is marked, after which history and the cascade
 * rows follow. The dependent rows live in parallel lists that must stay index-aligned, and a video
 * handed to another observation is taken out of them before the rows are marked. Changes to loaded
 * objects and the removal of files are left to post-run commands.
 */
#include "libprojectdb/commands/cobjectdeletecommand.h"

#include "libprojectdb/aftersave/cafternodeobservationphotodeletedcommand.h"
#include "libprojectdb/aftersave/cafternodeobservationvideodeletedcommand.h"
#include "libprojectdb/aftersave/cafternodeobservationvideosavedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationphotodeletedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationvideodeletedcommand.h"
#include "libprojectdb/aftersave/cafterpipeobservationvideosavedcommand.h"
#include "libprojectdb/commands/cdbdistancehelper.h"
#include "libprojectdb/commands/cdbexternalfilehelper.h"
#include "libprojectdb/commands/cdbobservationmediahelper.h"
#include "libprojectdb/commands/cdbsortorderhelper.h"
#include "libprojectdb/commands/cobjecthistorycreator.h"
#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/commands/cpostrunfiledeletecommand.h"
#include "libprojectdb/commands/cpostrunobjectdeletecommand.h"
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cparticipanthelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/project/cparticipantdeletionrecord.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/cdbquery.h"

#include "liblogging/clogger.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include <memory>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Gives an empty path when the runtime data has no project, so callers need no null check of their
// own.
QString deletionProjectPath(const CDomainOperation &operation)
{
    const QSharedPointer<CProjectObject> project = operation.runtimeData().project();
    return project ? project->projectPath() : QString();
}

// Between the video's removal from its old owner's lists and its entry into the new owner's: from
// here on the video stands under the observation that took it over, so that its lists, a later
// deletion of the video and the new owner's control word find that observation.
class VideoOwnerChangeCommand : public CDomainCommand
{
public:
    // Fixed to the post-run phase, so the new parent is set only once the main phase is over. The
    // video is held by shared pointer and therefore outlives the command that queued this one.
    VideoOwnerChangeCommand(CDomainOperation &operation, const CDomainObjectPointer &video,
                            const CParentRef &owner)
        : CDomainCommand(operation, CommandExecutionPostRun), m_video(video), m_owner(owner)
    { }
    int execute() override
    {
        // Changes the in-memory parent only. The matching OMM_Observation_FK value is recorded
        // separately in updateVideoFileOwnership(), which is why neither transaction is asked for
        // here.
        CDomainObjectPrivate::privateObjectFromDomainObject(m_video.data())->setParentRef(m_owner);
        return OperationResultSuccess;
    }
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_video;
    CParentRef m_owner;
};

} // namespace

// Only stores its arguments. A null or invalid object is accepted here and turned down later by
// validateParameters().
CObjectDeleteCommand::CObjectDeleteCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object, bool deleteFiles)
    : CDomainCommand(operation, execution), m_object(object), m_deleteFiles(deleteFiles)
{ }

CObjectDeleteCommand::~CObjectDeleteCommand() = default;

// A null object asks for no transaction here or in needsMetaDBTransaction(); execute() then ends
// with OperationResultInvalidData before it reaches a database.
bool CObjectDeleteCommand::needsProjectDBTransaction() const
{
    // A participant's job links live in the project database.
    return m_object
           && (CDatabaseHelper::isProjectDatabaseObject(m_object->objectType())
               || m_object->objectType() == ObjectTypeParticipant);
}

bool CObjectDeleteCommand::needsMetaDBTransaction() const
{
    return m_object && CDatabaseHelper::isMetaDatabaseObject(m_object->objectType());
}

// The empty string doubles as the "cannot be deleted" answer that execute() and
// runObjectDeletionQuery() test for. The number of placeholders differs by type and must match the
// values bound in runObjectDeletionQuery(): one for a job-participant link, which is physically
// removed, and two for the other types, deletion time first and key second.
QString CObjectDeleteCommand::getQueryStringForObject(ObjectType type)
{
    switch (type) {
    case ObjectTypeInvalid:
    case ObjectTypeProject:
    case ObjectTypeMetaDatabase:
    case ObjectTypeUserVersion:
        return QString();
    case ObjectTypeJobParticipantLink:
        return QStringLiteral("DELETE FROM JOBPX WHERE (JPX_PK = ?);");
    default:
        break;
    }
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(type);
    const QString deleted = CDBQuery::deletionColumn(tableType);
    // A table without a deletion column has no way to mark a row, so its objects count as not
    // deletable.
    if (deleted.isEmpty())
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%3 = ?);")
            .arg(CTableDescriptors::tableNameFromTableType(tableType), deleted,
                 CTableDescriptors::primaryKeyFieldFromTable(tableType));
}

int CObjectDeleteCommand::validateParameters() const
{
    // Has to pass before anything else in execute(), since the steps after it dereference m_object
    // without checking.
    return m_object && m_object->isValid() ? OperationResultSuccess : OperationResultInvalidData;
}

const QStringList &CObjectDeleteCommand::dependingIds() const
{
    return m_dependingIds;
}

const ExternalFileEntryList &CObjectDeleteCommand::externalFiles() const
{
    return m_files;
}

// A relation whose rows cannot be read fails the search: its rows would stay live under a deleted
// owner, with their files, while the deletion reported success.
bool CObjectDeleteCommand::queryDependingDatabaseEntries(DBTableType tableType, const QString &id)
{
    // The array ends with a null entry and may itself be null, hence both tests in the loop
    // condition. The smart pointer frees only the array; the relation descriptors it points to are
    // kept in m_dependingRelations and used long after this function returns.
    std::unique_ptr<const DBTableRelation *[]> relations(
            CTableDescriptors::queryDependingTableRelations(tableType));
    const QString projectPath = deletionProjectPath(operation());
    for (int r = 0; relations && relations[r]; ++r) {
        const DBTableRelation *relation = relations[r];
        const DBTableType dependingType = relation->sourceTableType;
        // Looked up for each relation because the dependent table need not be in the same database
        // as the table it refers to.
        QSqlDatabase database = operation().runtimeData().databaseFromTableType(dependingType);
        QSqlQuery query(database);
        if (!CDBQuery::run(query,
                           QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ?);")
                                   .arg(CTableDescriptors::primaryKeyFieldFromTable(dependingType),
                                        relation->sourceTable, relation->sourceColumn),
                           {id}))
            return false;
        // The keys are copied out and the query finished before the loop below recurses, so no
        // result set stays open while further queries run on the same connection.
        QStringList rows;
        while (query.next())
            rows.append(query.value(0).toString());
        query.finish();
        for (const QString &row : qAsConst(rows)) {
            CDBExternalFileHelper::queryExternalFiles(database, dependingType, row, projectPath,
                                                      m_files);
            // These three appends belong together: index i in each list describes the same row. A
            // row reached through two relations is entered twice, once with each relation.
            m_dependingIds.append(row);
            m_dependingTableTypes.append(dependingType);
            m_dependingRelations.append(relation);
            // Only cascade relations are followed further. With A cascading to B, and B referred
            // to by C through another kind of relation, B and C are both listed but the rows
            // depending on C are not searched, as C itself is not going to be deleted.
            if (relation->relationKind == RelationCascadeDelete
                && !queryDependingDatabaseEntries(dependingType, row))
                return false;
        }
    }
    return true;
}

// Turns the collected ids into objects, keeping each object's relation at the same index. Ids that
// yield no object are skipped, so these two lists can be shorter than m_dependingIds and their
// indexes must not be mixed with it. Rows without an object are still marked, because
// markCascadeRows() works from the ids.
void CObjectDeleteCommand::resolveDependingObjects()
{
    m_dependingObjects.clear();
    m_dependingObjectRelations.clear();
    for (int i = 0; i < m_dependingIds.size(); ++i) {
        const CDomainObjectPointer loaded = operation().runtimeData().objectFromId(
                m_dependingTableTypes.at(i), m_dependingIds.at(i));
        if (!loaded)
            continue;
        m_dependingObjects.append(loaded);
        m_dependingObjectRelations.append(m_dependingRelations.at(i));
    }
}

// Takes a row out of the deletion completely: out of the id lists, the object lists and the
// collected files. It has to run after resolveDependingObjects(), which would otherwise rebuild
// the object lists from the ids, and before markCascadeRows().
void CObjectDeleteCommand::forgetDependingRow(const QString &id)
{
    // Runs backwards and does not stop at the first hit, since an id can be listed more than once.
    // Forgetting a in [a, b, a] removes index 2, passes index 1 and removes index 0, leaving [b];
    // going forwards, each removal would shift the next entry under the index just handled.
    for (int i = m_dependingIds.size() - 1; i >= 0; --i) {
        if (m_dependingIds.at(i) != id)
            continue;
        m_dependingIds.removeAt(i);
        m_dependingTableTypes.removeAt(i);
        m_dependingRelations.removeAt(i);
    }
    for (int i = m_dependingObjects.size() - 1; i >= 0; --i) {
        if (m_dependingObjects.at(i)->id() == id) {
            m_dependingObjects.removeAt(i);
            m_dependingObjectRelations.removeAt(i);
        }
    }
    m_files.erase(
            std::remove_if(m_files.begin(), m_files.end(),
                           [&id](const ExternalFileEntry &entry) { return entry.objectId == id; }),
            m_files.end());
}

// The static casts rely on the object type selecting the matching class. Resulting changes go into
// m_recorder, so this must come before writeModifiedObjectsDataToDatabase(). Types without
// distances succeed with nothing to do.
bool CObjectDeleteCommand::updateDistances()
{
    switch (m_object->objectType()) {
    case ObjectTypePipeInspection:
        return CDBDistanceHelper::updateSectionLengthUponInspectionDeletion(
                m_object.staticCast<CPipeInspectionObject>(), m_recorder);
    case ObjectTypePipeObservation:
        return CDBDistanceHelper::updateDistancesUponObservationDeletion(
                m_object.staticCast<CPipeObservationObject>(), m_recorder);
    default:
        return true;
    }
}

// When a video is deleted, the time counters of the observations found in it point into nothing,
// so each is recorded as a null value. Nothing is written here; the changes wait in m_recorder.
bool CObjectDeleteCommand::updateVideoTimeCounters(QSqlDatabase &database)
{
    QStringList observations;
    ObjectType observationType = ObjectTypeInvalid;
    bool result = true;
    switch (m_object->objectType()) {
    case ObjectTypePipeObservationVideo:
        observationType = ObjectTypePipeObservation;
        result = CDBObservationMediaHelper::determineObservationsInVideo(
                database, m_object.staticCast<CPipeObservationVideoObject>(), observations);
        break;
    case ObjectTypeNodeObservationVideo:
        observationType = ObjectTypeNodeObservation;
        result = CDBObservationMediaHelper::determineObservationsInVideo(
                database, m_object.staticCast<CNodeObservationVideoObject>(), observations);
        break;
    default:
        return true;
    }
    // The QVariant has a type but no value, which makes it null and not an empty string. Entries
    // found before a failed lookup are recorded too, but the false result stops execute() before
    // they are written.
    for (const QString &id : qAsConst(observations))
        m_recorder.addObjectValueChange(observationType, id, QStringLiteral("OBS_TimeCtr"),
                                        QVariant(QVariant::String));
    return result;
}

// Hands the videos of a deleted observation to the following observation in the same video, if
// there is one. For example, when observation A owns video V and B follows in it, V's
// OMM_Observation_FK is recorded as B, V leaves the list of rows to delete, and the in-memory
// lists are adjusted post-run.
bool CObjectDeleteCommand::updateVideoFileOwnership(QSqlDatabase &database)
{
    const ObjectType type = m_object->objectType();
    const bool pipe = type == ObjectTypePipeObservation;
    if (!pipe && type != ObjectTypeNodeObservation)
        return true;
    QString followingId;
    const bool found =
            pipe ? CDBObservationMediaHelper::determineFollowingObservationInVideo(
                    database, m_object.staticCast<CPipeObservationObject>(), followingId)
                 : CDBObservationMediaHelper::determineFollowingObservationInVideo(
                         database, m_object.staticCast<CNodeObservationObject>(), followingId);
    // Covers two outcomes with one return: a failed lookup gives false and aborts the deletion,
    // while a successful lookup without a follower gives true and leaves the videos among the
    // dependent rows.
    if (!found || followingId.isEmpty())
        return found;
    const CDomainObjectListPointer videos = m_object->requestObjectList(
            pipe ? ObjectListTypePipeObservationVideos : ObjectListTypeNodeObservationVideos);
    if (!videos)
        return false;
    const ObjectType videoType =
            pipe ? ObjectTypePipeObservationVideo : ObjectTypeNodeObservationVideo;
    for (const CDomainObjectPointer &video : *videos) {
        // Goes through the recorder like the other column changes, so the new owner is written to
        // the database before the row of the old one is marked deleted.
        m_recorder.addObjectValueChange(videoType, video->id(),
                                        QStringLiteral("OMM_Observation_FK"), followingId);
        // The video lives on with its new owner: neither its row nor its file goes.
        forgetDependingRow(video->id());
        // The order of these three commands matters. The first takes the video from the lists of
        // its present parent, the second changes the parent, and the third enters it under the new
        // one. Changing the parent earlier would make the removal look at the new owner's lists.
        new CPostRunObjectListChangeProcessCommand(
                operation(), CommandExecutionPostRun, video, QString(),
                CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectDeleted);
        new VideoOwnerChangeCommand(
                operation(), video,
                CParentRef(CDatabaseHelper::tableTypeFromObjectType(type), followingId));
        new CPostRunObjectListChangeProcessCommand(
                operation(), CommandExecutionPostRun, video, QString(),
                CPostRunObjectListChangeProcessCommand::ListChangeTypeObjectCreated);
    }
    // The new owner's control word says it has a video now.
    const CDomainObjectPointer owner =
            operation().dataProvider().lookupObject(type, followingId, *m_object);
    // The first video stands for all of them here, and an observation without videos leaves the
    // follower untouched. An owner that cannot be looked up is not an error: the foreign keys have
    // been recorded already.
    if (owner && !videos->isEmpty()) {
        if (pipe)
            new CAfterPipeObservationVideoSavedCommand(operation(), CommandExecutionMain,
                                                       videos->first(), owner);
        else
            new CAfterNodeObservationVideoSavedCommand(operation(), CommandExecutionMain,
                                                       videos->first(), owner);
    }
    return true;
}

// Adds to the same m_files that the search for dependent rows fills. execute() calls it for the
// deleted object's own row, which that search does not list.
bool CObjectDeleteCommand::queryExternalFiles(QSqlDatabase &database, DBTableType tableType,
                                              const QString &id)
{
    return CDBExternalFileHelper::queryExternalFiles(database, tableType, id,
                                                     deletionProjectPath(operation()), m_files);
}

// Writes everything recorded so far, so each step that adds to m_recorder has to come before it. A
// change recorded later would miss this write.
bool CObjectDeleteCommand::writeModifiedObjectsDataToDatabase()
{
    return CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
            m_recorder.objectValueChangeRecordList(), operation());
}

bool CObjectDeleteCommand::runObjectDeletionQuery(QSqlDatabase &database)
{
    const QString statement = getQueryStringForObject(m_object->objectType());
    if (statement.isEmpty())
        return false;
    QVariantList values;
    // The link's DELETE statement has a single placeholder for the key, so a time value in front
    // would be bound in its place. A link binds [id], the other types bind [now, id].
    if (m_object->objectType() != ObjectTypeJobParticipantLink)
        values.append(QDateTime::currentDateTime());
    values.append(m_object->id());
    QSqlQuery query(database);
    return CDBQuery::run(query, statement, values);
}

// Works from the row ids and not from objects, so rows that were never loaded are marked as well.
// Dependents found through other kinds of relation are left as they are. The first failing
// statement ends the loop; rows marked up to then are undone only by rolling back the transaction.
bool CObjectDeleteCommand::markCascadeRows()
{
    // Both times are taken once, so rows deleted together carry the same mark however long the
    // loop runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QString timeStamp = CDatabaseHelper::createTimeStamp();
    QHash<DBTableType, QSharedPointer<QSqlQuery>> statements;
    for (int i = 0; i < m_dependingIds.size(); ++i) {
        if (m_dependingRelations.at(i)->relationKind != RelationCascadeDelete)
            continue;
        const DBTableType tableType = m_dependingTableTypes.at(i);
        const QString key = CTableDescriptors::primaryKeyFieldFromTable(tableType);
        const QString deleted = CDBQuery::deletionColumn(tableType);
        QVariantList values;
        QString statement;
        // Links are removed physically, and this branch adds no time values, so the key appended
        // below is the only one bound.
        if (tableType == DBTableTypeJobPx) {
            statement = QStringLiteral("DELETE FROM JOBPX WHERE (%1 = ?);").arg(key);
        } else if (!deleted.isEmpty()) {
            // Rows deleted earlier keep their own mark.
            statement =
                    QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE (%4 = ? AND %2 IS NULL);")
                            .arg(CTableDescriptors::tableNameFromTableType(tableType), deleted,
                                 CTableDescriptors::timeStampFieldFromTable(tableType), key);
            values << now << timeStamp;
        } else {
            // The table has neither a deletion column nor a special case, so its row is passed
            // over without an error.
            continue;
        }
        values.append(m_dependingIds.at(i));
        // One prepared statement is kept for each table, which works because the text depends on
        // the table type alone. Forty rows spread over two tables cost two prepares and forty
        // executions. The reference lets the reset below store the new query in the hash directly.
        QSharedPointer<QSqlQuery> &query = statements[tableType];
        if (!query) {
            query.reset(new QSqlQuery(operation().runtimeData().databaseFromTableType(tableType)));
            if (!query->prepare(statement)) {
                CDatabaseLogger::logQueryPreparationFailure(*query);
                return false;
            }
        }
        for (int v = 0; v < values.size(); ++v)
            query->bindValue(v, values.at(v));
        if (!query->exec()) {
            CDatabaseLogger::logQueryExecutionFailure(*query);
            return false;
        }
    }
    return true;
}

// Queues main-phase follow-up work when the deleted object is itself a photo or a video; other
// types need none. Media that go along with a deleted observation do not pass through here, as the
// switch looks at m_object only.
void CObjectDeleteCommand::updateRelatedData()
{
    switch (m_object->objectType()) {
    case ObjectTypePipeObservationPhoto:
        new CAfterPipeObservationPhotoDeletedCommand(operation(), CommandExecutionMain, m_object);
        break;
    case ObjectTypeNodeObservationPhoto:
        new CAfterNodeObservationPhotoDeletedCommand(operation(), CommandExecutionMain, m_object);
        break;
    case ObjectTypePipeObservationVideo:
        new CAfterPipeObservationVideoDeletedCommand(operation(), CommandExecutionMain, m_object);
        break;
    case ObjectTypeNodeObservationVideo:
        new CAfterNodeObservationVideoDeletedCommand(operation(), CommandExecutionMain, m_object);
        break;
    default:
        break;
    }
}

// A deleted client or contractor is blanked in the project file after the commit; the record of
// that is on the disk before it, so that a process ended in between leaves what the next load
// completes or drops.
bool CObjectDeleteCommand::noteProjectFileChange()
{
    if (m_object->objectType() != ObjectTypeParticipant)
        return true;
    const QString key = CParticipantHelper::getVRefStringForParticipantTypeString(
            m_object->readValue(PARTICIPANT_TYPE_COLUMN).toString());
    // Participants whose type has no entry in the project file need no record, and without a
    // project there is no file to keep one beside. Both count as success.
    const QSharedPointer<CProjectObject> project = operation().runtimeData().project();
    if (!CParticipantDeletionRecord::namesProjectFileEntry(key) || !project)
        return true;
    if (!CParticipantDeletionRecord::add(project->projectPath(), {m_object->id(), key})) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("ObjectDeleteCommand"),
                            QStringLiteral("The deletion of a participant cannot be noted beside "
                                           "the project file: ")
                                    + project->projectPath());
        return false;
    }
    // Registered only after the record was stored, so a failed add() leaves nothing to take back.
    CParticipantDeletionRecord::removeOnFailure(operation(), project->projectPath(),
                                                m_object->id());
    return true;
}

// Any result other than success is returned at once, with the remaining steps not run. The order
// is fixed by shared state: the dependent rows must be known before videos can be taken out of
// them, and the recorder must be complete before it is written.
int CObjectDeleteCommand::execute()
{
    const int valid = validateParameters();
    if (valid != OperationResultSuccess)
        return valid;
    const ObjectType type = m_object->objectType();
    // Turned down before any query runs, so an undeletable type leaves no recorded changes or
    // queued commands.
    if (getQueryStringForObject(type).isEmpty())
        return OperationResultFailed;
    // A plain pointer into the object, valid here because m_object holds the object for the life
    // of the command.
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data());
    const DBTableType tableType = d->databaseTableType();
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(tableType);

    // Loaded media take part in the in-memory deletion.
    if (type == ObjectTypeSection || type == ObjectTypeLateral
        || type == ObjectTypePipeInspection) {
        // The returned lists are not needed; the call is made for its loading effect and has to
        // precede resolveDependingObjects(), which skips ids that yield no object.
        m_object->requestObjectList(ObjectListTypePipeObservationVideos);
        m_object->requestObjectList(ObjectListTypePipeObservationPhotos);
    } else if (type == ObjectTypeNode || type == ObjectTypeNodeInspection) {
        m_object->requestObjectList(ObjectListTypeNodeObservationVideos);
        m_object->requestObjectList(ObjectListTypeNodeObservationPhotos);
    }

    // Tables without a sort order column give an empty field name and skip the step. For the
    // others, the siblings displaced by the gap are put in m_recorder and written with the other
    // changes.
    if (!CTableDescriptors::sortOrderFieldFromTable(tableType).isEmpty()
        && !CDBSortOrderHelper::queryDisplacedObjectsByDeletion(
                database, type,
                m_object->readValue(CTableDescriptors::sortOrderFieldFromTable(tableType)).toInt(),
                d->parentRef(), m_recorder))
        return OperationResultFailed;

    if (!queryDependingDatabaseEntries(tableType, m_object->id()))
        return OperationResultFailed;
    // Must follow the search and precede updateVideoFileOwnership(), whose call to
    // forgetDependingRow() removes a handed-over video from the resolved objects too.
    resolveDependingObjects();

    // The chain stops at the first failure, so the order is part of the logic: the first three
    // calls fill m_recorder, the fifth writes it, and the object's own row is marked last.
    if (!updateDistances() || !updateVideoTimeCounters(database)
        || !updateVideoFileOwnership(database)
        || !queryExternalFiles(database, tableType, m_object->id())
        || !writeModifiedObjectsDataToDatabase() || !runObjectDeletionQuery(database))
        return OperationResultFailed;

    // History gets only the objects that are deleted along with this one. Objects linked through
    // other relations live on and are passed to the post-run command instead, together with their
    // relation.
    CDomainObjectList cascaded;
    for (int i = 0; i < m_dependingObjects.size(); ++i) {
        if (m_dependingObjectRelations.at(i)->relationKind == RelationCascadeDelete)
            cascaded.append(m_dependingObjects.at(i));
    }
    // History first: the rows below are still readable as live rows.
    if (!CObjectHistoryCreator(m_object, CObjectHistoryCreator::HistoryOperationDeleted)
                 .createObjectHistory(database, &cascaded)
        || !markCascadeRows())
        return OperationResultFailed;

    updateRelatedData();
    // The last step whose failure is reported. It comes after the database work, so the note
    // beside the project file is not made for a deletion that has already failed.
    if (!noteProjectFileChange())
        return OperationResultFileAccessFailed;
    new CPostRunObjectDeleteCommand(operation(), CommandExecutionPostRun, m_object,
                                    m_dependingObjects, m_dependingObjectRelations);
    // Files are collected whether or not they are to be deleted; the flag is looked at only here.
    // Files of handed-over videos have left m_files by now and are not passed on.
    if (m_deleteFiles && !m_files.isEmpty())
        new CPostRunFileDeleteCommand(operation(), CommandExecutionPostRun, m_files, m_dependingIds,
                                      database);
    // Uses the same records that were written to the database above, so loaded objects receive the
    // values their rows already have.
    CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
            m_recorder.objectValueChangeRecordList(), operation());
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
