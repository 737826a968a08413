/*
 * Takes one photo at a time from a media source and enters it in the project database. createPhoto
 * checks the request and returns at once; the work then moves on by signals through the states of
 * deleting an old photo, capturing and creating the record, and back to idle. The slots check the
 * state, and where there is one the operation id or file name, so that late or foreign signals
 * change nothing. The request's data lives in members that reset clears, and both photoCreated and
 * errorOccurred are emitted after the handler is idle again, so a receiver may ask for the next
 * photo at once.
 */
#include "libapplogic/cphotocreationhandler.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsharedbase/files/cfilesystemhelper.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;
using Multimedia::CMediaObject;
using Shared::CFileSystemHelper;

namespace {

// The name of the observation's section, lateral or node; empty when it has none.
QString observationBaseName(const QSharedPointer<CObservationObject> &observation)
{
    // Climbs two levels: the observation's parent is the inspection, and the inspection's parent
    // is the inspected object.
    const CDomainObjectPointer inspection = observation->parentObject();
    const CDomainObjectPointer owner =
            inspection ? inspection->parentObject() : CDomainObjectPointer();
    if (!owner)
        return QString();
    if (owner->objectType() == ObjectTypeNode)
        return owner.staticCast<CNodeObject>()->name();
    if (owner->objectType() == ObjectTypeSection || owner->objectType() == ObjectTypeLateral)
        return owner.staticCast<CGenericPipeObject>()->name();
    return QString();
}

// Media objects write the requested name with their codec's suffix; a picture under another
// name was taken for someone else (the screen shooter also reports a loaded file so).
bool isAnswerTo(const QString &requested, const QString &reported)
{
    const QFileInfo asked(requested);
    const QFileInfo answer(reported);
    // Compares folder and name without the last suffix: a request for "/p/A_1.png" is answered by
    // "/p/A_1.jpg" but not by "/p/A_2.png".
    return !requested.isEmpty() && asked.absolutePath() == answer.absolutePath()
           && asked.completeBaseName() == answer.completeBaseName();
}

} // namespace

CPhotoCreationHandler::CPhotoCreationHandler(CProjectDBAccessManager &accessManager,
                                             QObject *parent)
    : QObject(parent), m_accessManager(accessManager)
{
    // Registered so that the enum can be carried by queued signal connections.
    qRegisterMetaType<CPhotoCreationHandler::Error>();
    // Single shot, because each capture starts the timer anew and gets at most one timeout.
    m_captureTimer.setSingleShot(true);
    m_captureTimer.setInterval(CaptureTimeoutMs);
    connect(&m_captureTimer, &QTimer::timeout, this, &CPhotoCreationHandler::onCaptureTimedOut);
}

CPhotoCreationHandler::~CPhotoCreationHandler() = default;

Base::CErrorCode CPhotoCreationHandler::createErrorCode(Error error)
{
    // The error fills the lowest byte below a fixed prefix: error 3 gives 0x10103. Values above
    // 255 would lose their upper bits.
    return Base::CErrorCode(0x10100u | (unsigned(error) & 0xFFu));
}

CPhotoCreationHandler::Error CPhotoCreationHandler::createPhoto(
        const QSharedPointer<CPipeObservationObject> &observation, int slot,
        CMediaObject *mediaSource)
{
    // The cast to the common base class selects the general overload; a null pointer stays null
    // and is refused there.
    return createPhoto(observation.staticCast<CObservationObject>(), slot, mediaSource);
}

CPhotoCreationHandler::Error CPhotoCreationHandler::createPhoto(
        const QSharedPointer<CNodeObservationObject> &observation, int slot,
        CMediaObject *mediaSource)
{
    return createPhoto(observation.staticCast<CObservationObject>(), slot, mediaSource);
}

CPhotoCreationHandler::Error CPhotoCreationHandler::createPhoto(
        const QSharedPointer<CObservationObject> &observation, int slot, CMediaObject *mediaSource)
{
    // Tested before anything else, because connecting a media source would overwrite the one the
    // running request depends on.
    if (m_state != StateIdle)
        return refuse(ErrorCreationInProgress);
    if (!observation || !observation->isValid())
        return refuse(ErrorInvalidObject);
    if (slot != 1 && slot != 2)
        return refuse(ErrorInvalidObservationSlot);
    if (!connectToMediaObject(mediaSource))
        return refuse(ErrorInvalidMediaSource);
    // From here on the media source is connected, so a refusal has to release it again; a plain
    // refuse would leave the idle handler attached to it.
    auto refuseConnected = [this](Error error) {
        disconnectMediaSource();
        return refuse(error);
    };
    if (observation->photoObjectType() == ObjectType(0))
        return refuseConnected(ErrorInvalidObject);
    const QString codec = queryImageCodec();
    if (codec.isEmpty())
        return refuseConnected(ErrorInvalidMediaCodec);
    const QMimeType type = QMimeDatabase().mimeTypeForName(codec);
    const QString suffix = CFileSystemHelper::getPreferredSuffixFromMIMEType(codec);
    // The codec has to be a MIME name that Qt knows and that leads to a file suffix; the default
    // type is what Qt uses for unknown data, so it does not count as an image type.
    if (!type.isValid() || type.isDefault() || suffix.isEmpty())
        return refuseConnected(ErrorInvalidMediaCodec);
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(observation.staticCast<CDomainObject>());
    if (!project || !project->isValid())
        return refuseConnected(ErrorInternal);
    const QString fileName = observationPhotoFileName(observation, suffix);
    if (fileName.isEmpty())
        return refuseConnected(ErrorInternal);

    // Nothing of the request is stored before all checks have passed, apart from the media source.
    takeRequestOptions();
    m_observation = observation;
    m_slot = slot;
    // An occupied slot is emptied first. The new file name waits in m_pendingFileName until
    // onObjectDeleted starts the capture with it.
    if (observation->hasPhotoInSlot(slot)) {
        setState(StateDeletingPhoto);
        m_pendingFileName = fileName;
        deleteExistingPhoto();
    } else {
        // The state comes first: a source that answers from within captureImage would otherwise
        // find the wrong state and its picture would be ignored.
        setState(StateCapturing);
        startImageCapture(fileName);
    }
    // Only says that the request was started. Later failures, even a missing old photo noticed
    // during this call, are reported by errorOccurred.
    return ErrorNone;
}

// Document photo of a project: the caller supplies the complete file name, so no codec is looked
// up and no slot is involved.
CPhotoCreationHandler::Error CPhotoCreationHandler::createPhoto(
        const QSharedPointer<CProjectObject> &project, const QString &fileName,
        CMediaObject *mediaSource)
{
    if (m_state != StateIdle)
        return refuse(ErrorCreationInProgress);
    if (!project || !project->isValid())
        return refuse(ErrorInvalidObject);
    if (fileName.isEmpty())
        return refuse(ErrorInvalidFileName);
    if (!connectToMediaObject(mediaSource))
        return refuse(ErrorInvalidMediaSource);
    takeRequestOptions();
    setState(StateCapturing);
    // Makes onImageCaptured create a document record below the project instead of one below an
    // observation.
    m_documentPhoto = true;
    m_project = project;
    startImageCapture(fileName);
    return ErrorNone;
}

QString CPhotoCreationHandler::observationPhotoFileName(
        const QSharedPointer<CObservationObject> &observation, const QString &suffix) const
{
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(observation.staticCast<CDomainObject>());
    if (!project)
        return QString();
    // Node observations have a picture folder of their own; the other observations share the
    // section folder.
    const QString folder = project->projectPath() + CFileSystemNames::picturePathPart()
                           + (observation->objectType() == ObjectTypeNodeObservation
                                      ? CFileSystemNames::nodePathPart()
                                      : CFileSystemNames::sectionPathPart());
    return CFileSystemHelper::createUniqueMediaFileName(folder, observationBaseName(observation),
                                                        suffix, isGlenmarProject(project), true);
}

QString CPhotoCreationHandler::generateSimplePhotoFileName(
        const QSharedPointer<CProjectObject> &project, CMediaObject *mediaSource) const
{
    if (!project)
        return QString();
    // Read by property name, so a source without this property gives an empty text and falls back
    // to PNG like a missing source.
    QString codec = mediaSource ? mediaSource->property("imageCodec").toString() : QString();
    if (codec.isEmpty())
        codec = QStringLiteral("image/png");
    QString suffix = QMimeDatabase().mimeTypeForName(codec).preferredSuffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    return CFileSystemHelper::createUniqueFileName(
            project->projectPath() + CFileSystemNames::documentationPathPart(), suffix, true);
}

QString CPhotoCreationHandler::generate3DPhotoFileName(
        const QSharedPointer<CProjectObject> &project, CMediaObject *) const
{
    if (!project)
        return QString();
    return CFileSystemHelper::createUniqueFileName(
            project->projectPath() + CFileSystemNames::documentation3DPhotosPart(), QString(),
            true);
}

QString CPhotoCreationHandler::generate3DPhotoFileName(
        const QSharedPointer<CProjectObject> &project, const QString &prefix, CMediaObject *) const
{
    if (!project)
        return QString();
    return CFileSystemHelper::createUniqueFileNameWithPrefix(
            project->projectPath() + CFileSystemNames::documentation3DPhotosPart(), prefix,
            QString(), true);
}

QString CPhotoCreationHandler::generate3DPhotoFileNameFromIndex(
        const QSharedPointer<CProjectObject> &project, int index) const
{
    if (!project)
        return QString();
    const QStringList photos = project->photos3D();
    // An index outside the list, negative ones included, gives an empty text.
    return index >= 0 && index < photos.size() ? photos.at(index) : QString();
}

bool CPhotoCreationHandler::connectToMediaObject(CMediaObject *mediaSource)
{
    if (!mediaSource)
        return false;
    m_mediaObject = mediaSource;
    connect(mediaSource, &CMediaObject::imageCaptured, this,
            &CPhotoCreationHandler::onImageCaptured);
    connect(mediaSource, &CMediaObject::errorOccurred, this,
            &CPhotoCreationHandler::onMediaObjectErrorOccured);
    return true;
}

void CPhotoCreationHandler::disconnectMediaSource()
{
    // Cuts all signals from the source to this handler, whichever were connected.
    if (m_mediaObject)
        disconnect(m_mediaObject, nullptr, this, nullptr);
    m_mediaObject = nullptr;
}

QString CPhotoCreationHandler::queryImageCodec() const
{
    return m_mediaObject ? m_mediaObject->imageCodec() : QString();
}

void CPhotoCreationHandler::startImageCapture(const QString &fileName)
{
    m_pendingFileName = fileName;
    // Has to be noted before the capture, since afterwards an older file and the new picture look
    // the same; onCaptureTimedOut relies on it.
    m_requestedFileExisted = QFileInfo::exists(fileName);
    // Started ahead of the capture so that an immediate answer can stop it. In the reverse order
    // the timer would keep running after the request had ended and could cut short the next one.
    // If the media source is gone, the timeout is what ends the request.
    m_captureTimer.start();
    if (m_mediaObject)
        m_mediaObject->captureImage(fileName);
}

void CPhotoCreationHandler::deleteExistingPhoto()
{
    const auto photo = m_observation->photoObjectBySlot(m_slot);
    if (!photo) {
        fail(ErrorInternal);
        return;
    }
    connect(&m_accessManager, &CProjectDBAccessManager::objectDeleted, this,
            &CPhotoCreationHandler::onObjectDeleted, Qt::UniqueConnection);
    // The access manager's signal also reports deletions by others; this id tells the handler's
    // own one apart.
    m_deleteOperationId = m_accessManager.deleteObject(photo);
}

void CPhotoCreationHandler::onObjectDeleted(OperationId operationId, Database::Error error)
{
    if (m_state != StateDeletingPhoto || operationId != m_deleteOperationId)
        return;
    disconnect(&m_accessManager, &CProjectDBAccessManager::objectDeleted, this,
               &CPhotoCreationHandler::onObjectDeleted);
    // When the old photo could not be deleted, no new one is taken, so the slot does not get a
    // second record.
    if (error != 0) {
        fail(ErrorUnableToDeleteExistingPhoto);
        return;
    }
    setState(StateCapturing);
    startImageCapture(m_pendingFileName);
}

void CPhotoCreationHandler::onImageCaptured(QString fileName)
{
    if (m_state != StateCapturing || !isAnswerTo(m_pendingFileName, fileName))
        return;
    m_captureTimer.stop();
    // With update only, the picture file is the whole result and no record is written. reset is
    // used because, unlike cleanUp, it leaves the captured file alone.
    if (m_requestUpdateOnly) {
        reset();
        emit photoCreated(fileName);
        return;
    }
    setState(StateCreatingRecord);
    // From now until the record exists, a failure deletes the picture: cleanUp removes the file
    // named here, so no picture stays behind without a record.
    m_capturedFileName = fileName;
    connect(&m_accessManager, &CProjectDBAccessManager::objectCreated, this,
            &CPhotoCreationHandler::onObjectCreated, Qt::UniqueConnection);
    // The record holds the name without its folder.
    const QString bareName = CFileSystemHelper::extractFileName(fileName);
    CDomainObjectChangeSet changeSet;
    ObjectType type;
    CDomainObjectPointer parent;
    if (m_documentPhoto) {
        type = ObjectTypeDocumentPhoto;
        parent = m_project;
        changeSet.writeValue(type, DOCU_TYPE_COLUMN, QStringLiteral("PIC"));
        changeSet.writeValue(type, DOCU_FILENAME_COLUMN, bareName);
        // For a picture in the 3D photo folder the relative folder is stored too, which tells it
        // from one in the ordinary documentation folder.
        if (fileName.contains(CFileSystemNames::documentation3DPhotosPart()))
            changeSet.writeValue(type, DOCU_FILEPATH_COLUMN,
                                 CFileSystemNames::documentation3DPhotosPart());
        if (!m_requestMetaData.isEmpty())
            changeSet.writeValue(type, DOCU_METADATA_COLUMN, m_requestMetaData);
    } else {
        type = m_observation->photoObjectType();
        if (type == ObjectType(0)) {
            fail(ErrorInvalidObject);
            return;
        }
        parent = m_observation;
        // Slot 1 is written as "PI1" and slot 2 as "PI2"; createPhoto has let no other slot
        // through.
        const QString kind = m_slot == 1 ? QStringLiteral("PI1") : QStringLiteral("PI2");
        if (type == ObjectTypeNodeObservationPhoto) {
            changeSet.writeValue(type, NODOBSMM_TYPE_COLUMN, kind);
            changeSet.writeValue(type, NODOBSMM_FILENAME_COLUMN, bareName);
        } else {
            changeSet.writeValue(type, SECOBSMM_TYPE_COLUMN, kind);
            changeSet.writeValue(type, SECOBSMM_FILENAME_COLUMN, bareName);
        }
    }
    m_createOperationId = m_accessManager.createObject(type, parent, changeSet);
    // An id of 0 is taken as an operation that did not start, so the request ends here instead of
    // waiting for objectCreated.
    if (m_createOperationId == 0)
        fail(ErrorDatabaseInternal);
}

void CPhotoCreationHandler::onObjectCreated(OperationId operationId, Database::Error error,
                                            CDomainObjectPointer)
{
    if (m_state != StateCreatingRecord || operationId != m_createOperationId)
        return;
    disconnect(&m_accessManager, &CProjectDBAccessManager::objectCreated, this,
               &CPhotoCreationHandler::onObjectCreated);
    if (error != 0) {
        fail(ErrorDatabaseInternal);
        return;
    }
    // Copied because reset clears the member before the signal is sent.
    const QString fileName = m_capturedFileName;
    reset();
    emit photoCreated(fileName);
}

void CPhotoCreationHandler::onMediaObjectErrorOccured(CMediaObject::Error error)
{
    // Errors the source reports outside a capture are not about this request.
    if (m_state != StateCapturing)
        return;
    m_captureTimer.stop();
    cleanUp();
    setState(StateIdle);
    if (error == CMediaObject::ErrorImageCaptureFileAccess)
        emit errorOccurred(ErrorFileAccess);
    else if (error == CMediaObject::ErrorImageCaptureInternal)
        emit errorOccurred(ErrorMediaObjectCaptureInternal);
}

// Without an answer the handler would refuse every later photo; a late picture is not kept,
// but a picture that was there before (a re-take) is no late one.
void CPhotoCreationHandler::onCaptureTimedOut()
{
    if (m_state != StateCapturing)
        return;
    // Copied first, as fail resets both members.
    const QString requested = m_pendingFileName;
    const bool existed = m_requestedFileExisted;
    fail(ErrorMediaObjectCaptureInternal);
    // cleanUp has not removed this file: it deletes only a picture that was already reported, and
    // during a capture there is none.
    if (!requested.isEmpty() && !existed)
        QFile::remove(requested);
}

// Ends a running request: deletes a captured picture that has no record, returns to idle and only
// then reports the error.
void CPhotoCreationHandler::fail(Error error)
{
    cleanUp();
    setState(StateIdle);
    emit errorOccurred(error);
}

CPhotoCreationHandler::Error CPhotoCreationHandler::refuse(Error error)
{
    // The options were the refused request's own.
    m_updateOnly = false;
    m_metaData.clear();
    // The busy case is only returned, not signalled: a listener would take the signal for the end
    // of the photo still in progress.
    if (error != ErrorCreationInProgress)
        emit errorOccurred(error);
    return error;
}

// Options count for one request. They are moved into the request's own copies, so options set
// while a photo is running belong to the next request.
void CPhotoCreationHandler::takeRequestOptions()
{
    m_requestUpdateOnly = m_updateOnly;
    m_requestMetaData = m_metaData;
    m_updateOnly = false;
    m_metaData.clear();
}

// The ending for failures: removes the captured file and then resets. After a success reset has to
// be called directly, or the new photo would be deleted.
void CPhotoCreationHandler::cleanUp()
{
    m_captureTimer.stop();
    if (!m_capturedFileName.isEmpty()) {
        QFile::remove(m_capturedFileName);
        m_capturedFileName.clear();
    }
    reset();
}

void CPhotoCreationHandler::reset()
{
    m_captureTimer.stop();
    m_requestMetaData.clear();
    disconnectMediaSource();
    // Covers both the deletion and the creation signal, whichever the request was waiting for.
    disconnect(&m_accessManager, nullptr, this, nullptr);
    m_pendingFileName.clear();
    m_capturedFileName.clear();
    m_project.reset();
    m_observation.reset();
    m_createOperationId = 0;
    m_deleteOperationId = 0;
    m_slot = 0;
    m_documentPhoto = false;
    m_requestUpdateOnly = false;
    m_requestedFileExisted = false;
    // Comes last, when nothing of the old request is left in the members.
    setState(StateIdle);
}

} // namespace Tavrin::AppLogic
