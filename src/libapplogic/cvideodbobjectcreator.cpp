/*
 * Writes the database rows that link a finished recording to its inspection or project. The create
 * methods put the handler into StateCreatingDatabaseObject, connect to the access manager's
 * objectCreated signal and then start an asynchronous createObject, keeping its operation id. The
 * matching result resets the handler and ends in one of its signals, success or error. An
 * inspection without an observation takes two rounds: a placeholder observation first, then the
 * video row below it. Both rounds share the one pending id, so only one creation may run at a
 * time.
 */
#include "libapplogic/cvideodbobjectcreator.h"

#include "libapplogic/cvideocreationhandler.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsharedbase/files/cfilesystemhelper.h"

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;

namespace {

// Goes into the type column of pipe observation, node observation and document video rows alike,
// so a change here affects all three.
const QString clipType = QStringLiteral("CLI");

} // namespace

CVideoDbObjectCreator::CVideoDbObjectCreator(CVideoCreationHandler &handler)
    : m_handler(handler) { }

// Null when the handler has no inspection or the inspection has no observations; otherwise the
// observation at index 0, which becomes the parent of the video row.
QSharedPointer<CObservationObject> CVideoDbObjectCreator::firstObservationObject() const
{
    const QSharedPointer<CInspectionObject> inspection = m_handler.inspectionObject();
    if (!inspection || inspection->observationCount() < 1)
        return {};
    return inspection->observationObject(0);
}

void CVideoDbObjectCreator::createObservationVideo(ObjectType type,
                                                   const CDomainObjectPointer &parent)
{
    m_handler.setState(CVideoCreationHandler::StateCreatingDatabaseObject);
    CProjectDBAccessManager &manager = m_handler.dbAccessManager();
    // With the handler as context object, the lambda runs in the handler's thread, and the
    // connection can be found and cut by naming the handler as receiver.
    QObject::connect(&manager, &CProjectDBAccessManager::objectCreated, &m_handler,
                     [this](OperationId id, Database::Error error, CDomainObjectPointer object) {
                         onObjectCreated(id, error, object);
                     });
    const QString fileName =
            Shared::CFileSystemHelper::extractFileName(m_handler.createdFileName());
    CDomainObjectChangeSet changeSet;
    // Every type other than the node one is written with the SECOBSMM columns, so a further video
    // type needs its own branch.
    if (type == ObjectTypeNodeObservationVideo) {
        changeSet.writeValue(type, NODOBSMM_TYPE_COLUMN, clipType);
        changeSet.writeValue(type, NODOBSMM_FILENAME_COLUMN, fileName);
    } else {
        changeSet.writeValue(type, SECOBSMM_TYPE_COLUMN, clipType);
        changeSet.writeValue(type, SECOBSMM_FILENAME_COLUMN, fileName);
    }
    // The result handlers recognise their operation by this id alone, so it has to be stored
    // before the result is delivered.
    m_pendingOperationId = manager.createObject(type, parent, changeSet);
}

void CVideoDbObjectCreator::createPipeObservationVideo()
{
    createObservationVideo(ObjectTypePipeObservationVideo, firstObservationObject());
}

void CVideoDbObjectCreator::createNodeObservationVideo()
{
    createObservationVideo(ObjectTypeNodeObservationVideo, firstObservationObject());
}

void CVideoDbObjectCreator::createDocumentVideo()
{
    CDomainObjectPointer parent;
    // The order decides the owner: a simple video belongs to the project even if an inspection is
    // set. Otherwise a pipe inspection comes before a node inspection, and with neither the
    // project is the parent, the inspection's project being the last resort.
    if (m_handler.isRecordingSimpleVideo())
        parent = m_handler.project();
    else if (m_handler.hasPipeInspection())
        parent = m_handler.pipeInspection();
    else if (m_handler.hasNodeInspection())
        parent = m_handler.nodeInspection();
    else
        parent = m_handler.project() ? m_handler.project() : m_handler.inspectionProject();

    m_handler.setState(CVideoCreationHandler::StateCreatingDatabaseObject);
    CProjectDBAccessManager &manager = m_handler.dbAccessManager();
    QObject::connect(&manager, &CProjectDBAccessManager::objectCreated, &m_handler,
                     [this](OperationId id, Database::Error error, CDomainObjectPointer object) {
                         onObjectCreated(id, error, object);
                     });
    CDomainObjectChangeSet changeSet;
    changeSet.writeValue(ObjectTypeDocumentVideo, DOCU_TYPE_COLUMN, clipType);
    changeSet.writeValue(ObjectTypeDocumentVideo, DOCU_FILENAME_COLUMN,
                         Shared::CFileSystemHelper::extractFileName(m_handler.createdFileName()));
    m_pendingOperationId = manager.createObject(ObjectTypeDocumentVideo, parent, changeSet);
}

// First of two rounds: creates an observation at distance or depth 0 and time 00:00:00, so that
// the video row has a parent. onDummyObservationCreated starts the second round.
void CVideoDbObjectCreator::createDummyObservationVideo()
{
    m_handler.setState(CVideoCreationHandler::StateCreatingDatabaseObject);
    CProjectDBAccessManager &manager = m_handler.dbAccessManager();
    QObject::connect(&manager, &CProjectDBAccessManager::objectCreated, &m_handler,
                     [this](OperationId id, Database::Error error, CDomainObjectPointer object) {
                         onDummyObservationCreated(id, error, object);
                     });
    CDomainObjectChangeSet changeSet;
    const QString timeCounter = QStringLiteral("00:00:00");
    CDomainObjectPointer parent;
    ObjectType type;
    if (m_handler.hasNodeInspection()) {
        type = ObjectTypeNodeObservation;
        parent = m_handler.nodeInspection();
        changeSet.writeValue(type, NODOBS_DEPTH_COLUMN, 0);
        changeSet.writeValue(type, NODOBS_TIMECTR_COLUMN, timeCounter);
        changeSet.writeValue(type, NODOBS_CONTROL_COLUMN, 32768);
    } else {
        type = ObjectTypePipeObservation;
        parent = m_handler.pipeInspection();
        changeSet.writeValue(type, SECOBS_DISTANCE_COLUMN, 0);
        changeSet.writeValue(type, SECOBS_TIMECTR_COLUMN, timeCounter);
        changeSet.writeValue(type, SECOBS_CONTROL_COLUMN, 32768);
    }
    m_pendingOperationId = manager.createObject(type, parent, changeSet);
}

void CVideoDbObjectCreator::onObjectCreated(OperationId operationId, Database::Error error,
                                            const CDomainObjectPointer &)
{
    // The signal is not limited to this object's own requests; results of other creations are
    // dropped here.
    if (operationId != m_pendingOperationId)
        return;
    // Must come before reset(), which removes the recording's note only for a linked clip. After a
    // failed creation the flag stays unset and the note remains for a later recovery.
    if (error == 0)
        m_handler.markClipLinked();
    // The reset precedes either signal, so a receiver finds the handler already done with this
    // recording and a pending storage-full report can follow the signal.
    m_handler.reset();
    if (error != 0)
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorDatabaseInternal);
    else
        m_handler.emitObjectCreatedSignal();
}

void CVideoDbObjectCreator::onDummyObservationCreated(OperationId operationId,
                                                      Database::Error error,
                                                      const CDomainObjectPointer &)
{
    if (operationId != m_pendingOperationId)
        return;
    // Ends the first round's connection before the second opens its own. If it stayed, the video
    // row's result would also match here, since both lambdas compare with the same pending id, and
    // would start yet another video row.
    QObject::disconnect(&m_handler.dbAccessManager(), &CProjectDBAccessManager::objectCreated,
                        &m_handler, nullptr);
    if (error != 0) {
        m_handler.reset();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorDatabaseInternal);
        return;
    }
    // Has to choose by the same test as createDummyObservationVideo, so that the video type fits
    // the observation just created. The parent is looked up afresh, which relies on the inspection
    // already listing that observation.
    if (m_handler.hasNodeInspection())
        createNodeObservationVideo();
    else
        createPipeObservationVideo();
}

} // namespace Tavrin::AppLogic
