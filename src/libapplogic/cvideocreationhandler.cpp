/*
 * Carries a recorded clip from the recorder to its database row, or into the video an inspection
 * already has. When the recorder falls idle, the slot here decides between a document video, a
 * plain file and linkInspectionVideo, and the object creator or merge coordinator carries on from
 * there. Recovery enters the same path with a clip left by an earlier run. The context, file names
 * and flags kept here belong to one job, and reset ends it by clearing them. A recording ended by
 * a full storage is reported separately, after the job's own closing signal.
 */
#include "libapplogic/cvideocreationhandler.h"

#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideodbobjectcreator.h"
#include "libapplogic/cvideomergecoordinator.h"
#include "libapplogic/cvideorecordingcoordinator.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/inspectionobjects/cinspectionvideoadapter.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libsharedbase/files/cdurablefiles.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/clipinfohandler.h"

#include <QFile>
#include <QTimer>

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;
using Multimedia::CMediaObject;
using Multimedia::CVideoMerger;
using Multimedia::CVideoRecorder;
using Shared::CFileSystemHelper;

CVideoCreationHandler::CVideoCreationHandler(CProjectDBAccessManager &accessManager,
                                             QObject *parent)
    : QObject(parent), m_accessManager(accessManager)
{
    // Error has to be known to the meta-object system before it can travel through a queued signal
    // connection.
    qRegisterMetaType<CVideoCreationHandler::Error>();
    m_clipInfoHandler = new Shared::ClipInfoHandler(this);
    m_objectCreator = std::make_unique<CVideoDbObjectCreator>(*this);
    m_mergeCoordinator = std::make_unique<CVideoMergeCoordinator>(*this);
    m_recordingCoordinator = std::make_unique<CVideoRecordingCoordinator>(*this);
}

CVideoCreationHandler::~CVideoCreationHandler()
{
    // The helpers were built on a reference to this object, so they go first, in reverse order of
    // creation, while the handler's own members still exist.
    m_recordingCoordinator.reset();
    m_mergeCoordinator.reset();
    m_objectCreator.reset();
}

void CVideoCreationHandler::prepareVideo(const QSharedPointer<CPipeInspectionObject> &inspection,
                                         CVideoRecorder *recorder)
{
    m_recordingCoordinator->prepareVideo(inspection, recorder);
}

void CVideoCreationHandler::prepareVideo(const QSharedPointer<CNodeInspectionObject> &inspection,
                                         CVideoRecorder *recorder)
{
    m_recordingCoordinator->prepareVideo(inspection, recorder);
}

void CVideoCreationHandler::resetVideo(CVideoRecorder *recorder)
{
    m_recordingCoordinator->resetVideo(recorder);
}

void CVideoCreationHandler::createVideo(const QSharedPointer<CPipeInspectionObject> &inspection,
                                        CVideoRecorder *recorder)
{
    m_recordingCoordinator->createVideo(inspection, recorder);
}

void CVideoCreationHandler::createVideo(const QSharedPointer<CPipeInspectionObject> &inspection,
                                        CVideoRecorder *recorder, CVideoMerger *merger)
{
    m_recordingCoordinator->createVideo(inspection, recorder, merger);
}

void CVideoCreationHandler::createVideo(const QSharedPointer<CNodeInspectionObject> &inspection,
                                        CVideoRecorder *recorder)
{
    m_recordingCoordinator->createVideo(inspection, recorder);
}

void CVideoCreationHandler::createVideo(const QSharedPointer<CNodeInspectionObject> &inspection,
                                        CVideoRecorder *recorder, CVideoMerger *merger)
{
    m_recordingCoordinator->createVideo(inspection, recorder, merger);
}

void CVideoCreationHandler::createVideo(const QSharedPointer<CProjectObject> &project,
                                        const QString &fileName, CVideoRecorder *recorder)
{
    m_recordingCoordinator->createVideo(project, fileName, recorder);
}

void CVideoCreationHandler::createTorvikVideo(const QSharedPointer<CProjectObject> &project,
                                              const QString &fileName, CVideoRecorder *recorder)
{
    m_recordingCoordinator->createTorvikVideo(project, fileName, recorder);
}

// Shared start of both recoveries. False means the error signal has been sent and the caller must
// stop; true means the inspection context and m_notedClip are set. The idle test comes first so
// that a refused call leaves the context of a running job untouched.
bool CVideoCreationHandler::beginRecovery(const QSharedPointer<CInspectionObject> &inspection,
                                          const QString &clipPath)
{
    if (!isIdle()) {
        emit errorOccurred(ErrorRecordingInProgress);
        return false;
    }
    if (!inspection || !inspection->isValid()) {
        emit errorOccurred(ErrorInvalidObject);
        return false;
    }
    resetMediaError();
    setInspectionContext(inspection);
    // The note stays beside the clip's old place until the row exists.
    m_notedClip = clipPath;
    return true;
}

void CVideoCreationHandler::recoverVideo(const QSharedPointer<CInspectionObject> &inspection,
                                         const QString &clipPath, CVideoMerger *merger)
{
    if (!beginRecovery(inspection, clipPath))
        return;
    // Linked before a crash cut off the note's removal: done.
    if (inspectionVideoFileName() == clipPath) {
        // Marked before reset, which deletes the note only for a linked clip and clears both the
        // path and the mark.
        markClipLinked();
        reset();
        emit objectCreated();
        return;
    }
    setCreatedFileName(clipPath);
    if (merger)
        connectToVideoMerger(merger);
    setState(StateRecordingVideo);
    // A merge that a crash cut off after its output was whole is finished, not joined again.
    if (m_mergeCoordinator->finishInterruptedMerge())
        return;
    // From here on the clip is treated like one whose recorder has just become idle, although no
    // recorder takes part.
    linkInspectionVideo();
}

void CVideoCreationHandler::recoverDocumentVideo(
        const QSharedPointer<CInspectionObject> &inspection, const QString &clipPath,
        const QString &documentFile)
{
    if (!beginRecovery(inspection, clipPath))
        return;
    // The created file is the one in the documents, not clipPath; the old place lives on in
    // m_notedClip, through which reset finds the note.
    setCreatedFileName(documentFile);
    createDocumentVideo();
}

QString CVideoCreationHandler::generateSimpleVideoFileName(
        const QSharedPointer<CProjectObject> &project, CVideoRecorder *recorder)
{
    return CVideoRecordingCoordinator::generateSimpleVideoFileName(project, recorder);
}

QString CVideoCreationHandler::generateTorvikVideoFileName(
        const QSharedPointer<CProjectObject> &project, CVideoRecorder *recorder)
{
    return CVideoRecordingCoordinator::generateTorvikVideoFileName(project, recorder);
}

Base::CErrorCode CVideoCreationHandler::createErrorCode(Error error)
{
    // The low byte carries the error and the rest is fixed: error 3 gives 0x10203. The mask keeps
    // a larger number from spilling into the fixed part, so 0x105 would give 0x10205.
    return Base::CErrorCode(0x10200u | (unsigned(error) & 0xFFu));
}

bool CVideoCreationHandler::readVideoDuration(double &seconds) const
{
    // Without a running recording, seconds is left as the caller had it, so the result must be
    // tested first. A duration of 2500 ms gives 2.5.
    if (!m_recorder || m_recorder->state() != CVideoRecorder::StateRecording)
        return false;
    seconds = double(m_recorder->duration()) / 1000.0;
    return true;
}

void CVideoCreationHandler::setProject(const QSharedPointer<CProjectObject> &project)
{
    m_project = project;
}

QSharedPointer<CPipeInspectionObject> CVideoCreationHandler::pipeInspection() const
{
    return m_pipeInspection;
}

void CVideoCreationHandler::setPipeInspection(
        const QSharedPointer<CPipeInspectionObject> &inspection)
{
    m_pipeInspection = inspection;
}

void CVideoCreationHandler::clearPipeInspection()
{
    m_pipeInspection.reset();
}

QSharedPointer<CNodeInspectionObject> CVideoCreationHandler::nodeInspection() const
{
    return m_nodeInspection;
}

void CVideoCreationHandler::setNodeInspection(
        const QSharedPointer<CNodeInspectionObject> &inspection)
{
    m_nodeInspection = inspection;
}

void CVideoCreationHandler::clearNodeInspection()
{
    m_nodeInspection.reset();
}

// Keeps at most one of the two inspections set, which the choice between pipe and node further on
// relies on. Both are cleared first, so a null inspection, or one of another type, leaves no
// context at all. The object type is tested before each static cast because the cast itself checks
// nothing.
void CVideoCreationHandler::setInspectionContext(
        const QSharedPointer<CInspectionObject> &inspection)
{
    clearPipeInspection();
    clearNodeInspection();
    if (!inspection)
        return;
    if (inspection->objectType() == ObjectTypePipeInspection)
        m_pipeInspection = inspection.staticCast<CPipeInspectionObject>();
    else if (inspection->objectType() == ObjectTypeNodeInspection)
        m_nodeInspection = inspection.staticCast<CNodeInspectionObject>();
}

QSharedPointer<CInspectionObject> CVideoCreationHandler::inspectionObject() const
{
    // With neither inspection set this ends in a null pointer, which the helpers below test for.
    if (m_pipeInspection)
        return m_pipeInspection;
    return m_nodeInspection;
}

QSharedPointer<CProjectObject> CVideoCreationHandler::inspectionProject() const
{
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    return inspection ? CDomainObject::projectFromObject(inspection.staticCast<CDomainObject>())
                      : QSharedPointer<CProjectObject>();
}

QString CVideoCreationHandler::inspectionNamePrefix() const
{
    // An empty prefix covers three cases: no inspection, no parent, or a parent that is neither
    // section nor lateral. The type test also guards the static cast to the pipe class.
    if (m_pipeInspection) {
        const auto parent = m_pipeInspection->parentObject();
        if (parent
            && (parent->objectType() == ObjectTypeSection
                || parent->objectType() == ObjectTypeLateral))
            return parent.staticCast<CGenericPipeObject>()->name();
        return QString();
    }
    if (m_nodeInspection) {
        const auto node = m_nodeInspection->parentNode();
        return node ? node->name() : QString();
    }
    return QString();
}

bool CVideoCreationHandler::inspectionUsesGlenmarNaming() const
{
    return isGlenmarProject(inspectionProject());
}

QString CVideoCreationHandler::inspectionVideoFileName() const
{
    // Index 0 is the inspection's first video, the one a further recording is joined to; without
    // an inspection the name is empty and so matches no real clip path in recoverVideo.
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    return inspection ? CInspectionVideoAdapter::videoFullFileName(inspection, 0) : QString();
}

QSharedPointer<CObservationVideoObject> CVideoCreationHandler::inspectionObservationVideoObject()
        const
{
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    // Both counts are tested before index 0 is used; an inspection without observations, or a
    // first observation without a video, gives a null pointer.
    if (!inspection || inspection->observationCount() < 1)
        return {};
    const QSharedPointer<CObservationObject> observation = inspection->observationObject(0);
    if (!observation || observation->videoCount() < 1)
        return {};
    return observation->videoObject(0);
}

QString CVideoCreationHandler::createObservationDocumentationVideoFileName() const
{
    const QSharedPointer<CProjectObject> project = inspectionProject();
    if (!project || !project->isValid())
        return QString();
    return CFileSystemHelper::createUniqueMediaFileName(
            project->projectPath() + CFileSystemNames::documentationPathPart(),
            inspectionNamePrefix(), QStringLiteral("mp4"), inspectionUsesGlenmarNaming(), true);
}

// m_notedClip is set only once the note is written, so a set path means there is a note for reset
// to remove or leave. A failed write is not passed on to the caller.
void CVideoCreationHandler::noteInspectionRecording(const QString &clipPath)
{
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    if (inspection && CRecordingJournal::write(clipPath, inspection->id()))
        m_notedClip = clipPath;
}

// Gives the joined video a newly made name in its own folder, for projects with Glenmar naming;
// for others there is nothing to do and the result is true. m_inspectionFileName must still be
// set, as the folder comes from it, and the first observation must have its video. False means the
// video did not get its new name.
bool CVideoCreationHandler::finalizeMergedObservationVideoFileName()
{
    if (!inspectionUsesGlenmarNaming())
        return true;
    const QString newName = CFileSystemHelper::createUniqueMediaFileName(
            CFileSystemHelper::extractPath(m_inspectionFileName), inspectionNamePrefix(),
            QStringLiteral("mp4"), true, false);
    if (newName.isEmpty())
        return false;
    const QSharedPointer<CObservationVideoObject> video = inspectionObservationVideoObject();
    if (!video)
        return false;
    const QString oldName = video->fileName();
    if (oldName == newName)
        return true;
    // Without a noted clip the empty entry stands in: its mergedBytes of -1 skips the noting
    // below, and its empty renamedTo cannot match.
    const CRecordingJournal::Entry note = m_notedClip.isEmpty()
                                                  ? CRecordingJournal::Entry()
                                                  : CRecordingJournal::read(m_notedClip);
    // Renamed whole before a crash cut off the end of the merge.
    if (!note.renamedTo.isEmpty() && note.renamedTo == oldName)
        return true;
    // The new name is noted first: a crash between the renames of the clip information file,
    // the video and its row is undone at the next opening.
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    // The size is passed again because the note is replaced whole; leaving it out would lose the
    // sign that the merge output is complete. If the note cannot be written, nothing has been
    // renamed yet and the old names still agree.
    if (inspection && note.mergedBytes > 0
        && !CRecordingJournal::writeMerged(m_notedClip, inspection->id(), note.mergedBytes,
                                           newName))
        return false;
    // The clip information file goes first and follows its video back when the rename fails.
    const QString folder = CFileSystemHelper::extractPath(m_inspectionFileName);
    const QString oldInfo = Shared::ClipInfoHandler::videoPathToFilePath(folder + oldName);
    const QString newInfo = Shared::ClipInfoHandler::videoPathToFilePath(folder + newName);
    // A failed move does not stop the rename of the video. The result is kept only so that a move
    // that did happen can be taken back.
    const bool infoMoved = Shared::CDurableFiles::move(oldInfo, newInfo, false);
    if (!video->renameFile(newName)) {
        if (infoMoved)
            Shared::CDurableFiles::move(newInfo, oldInfo, false);
        return false;
    }
    return true;
}

CVideoRecorder *CVideoCreationHandler::videoRecorderPtr() const
{
    return m_recorder;
}

void CVideoCreationHandler::setVideoRecorderPtr(CVideoRecorder *recorder)
{
    m_recorder = recorder;
}

CVideoMerger *CVideoCreationHandler::videoMergerPtr() const
{
    return m_merger;
}

bool CVideoCreationHandler::connectToVideoRecorder(CVideoRecorder *recorder)
{
    if (!recorder || recorder->state() != CVideoRecorder::StateIdle)
        return false;
    // A recorder set earlier stays in place, and the connections are made to that one. They are
    // unique connections, so connecting again after setVideoRecorderPtr or an earlier call does
    // not make a slot run twice per signal.
    if (!m_recorder)
        m_recorder = recorder;
    connect(m_recorder, &CVideoRecorder::stateChanged, this,
            &CVideoCreationHandler::onVideoRecorderStateChanged, Qt::UniqueConnection);
    connect(m_recorder, &CMediaObject::errorOccurred, this,
            &CVideoCreationHandler::onVideoRecorderErrorOccurred, Qt::UniqueConnection);
    connect(m_recorder, &CVideoRecorder::storageFull, this,
            &CVideoCreationHandler::onVideoRecorderStorageFull, Qt::UniqueConnection);
    m_clipInfoHandler->connectToVideoRecorder(m_recorder);
    return true;
}

bool CVideoCreationHandler::connectToVideoMerger(CVideoMerger *merger)
{
    if (!merger || merger->state() != CVideoMerger::StateStopped)
        return false;
    // Unlike the recorder's, these connections are not unique ones; this early return is what
    // keeps a second call from doubling them.
    if (m_merger)
        return true;
    m_merger = merger;
    connect(m_merger, &CVideoMerger::mergeStarted, this,
            &CVideoCreationHandler::onVideoMergerStarted);
    connect(m_merger, &CVideoMerger::mergeFinished, this,
            &CVideoCreationHandler::onVideoMergerFinished);
    connect(m_merger, &CVideoMerger::mergeProgress, this,
            &CVideoCreationHandler::onVideoMergerProgress);
    connect(m_merger, &CMediaObject::errorOccurred, this,
            &CVideoCreationHandler::onVideoMergerErrorOccurred);
    return true;
}

void CVideoCreationHandler::disconnectVideoRecorder()
{
    if (!m_recorder)
        return;
    // Indexing ends while the recorder is still attached. The recorder itself is only let go, not
    // deleted.
    m_clipInfoHandler->endVideoIndexing();
    disconnect(m_recorder, nullptr, this, nullptr);
    m_recorder = nullptr;
}

void CVideoCreationHandler::disconnectVideoMerger()
{
    if (!m_merger)
        return;
    disconnect(m_merger, nullptr, this, nullptr);
    m_merger = nullptr;
}

void CVideoCreationHandler::setState(State state)
{
    if (state == m_state)
        return;
    // Set before the signal, so that a slot reading the state sees the new one. Setting the same
    // state again sends nothing.
    m_state = state;
    emit stateChanged();
}

// Ends a job, however it went, and the order matters. The storage-full report takes its file name
// before m_createdFileName is cleared, and the note is dealt with before m_notedClip and
// m_clipLinked are. The sources are disconnected ahead of the clearing so that their later signals
// do not meet a half-cleared job. The idle state comes last, so a slot on stateChanged finds
// everything empty and can begin the next job.
void CVideoCreationHandler::reset()
{
    // A joined recording is in the inspection's video; any other is where it was written or
    // moved to.
    if (m_storageFullMs >= 0 && !m_storageFullReportDue
        && m_storageFullOutcome != StorageFullJoinedToInspectionVideo)
        m_storageFullFile = m_createdFileName;
    disconnectVideoRecorder();
    disconnectVideoMerger();
    disconnect(&m_accessManager, nullptr, this, nullptr);
    m_objectCreator->resetState();
    m_mergeCoordinator->resetState();
    m_project.reset();
    clearPipeInspection();
    clearNodeInspection();
    m_createdFileName.clear();
    m_inspectionFileName.clear();
    // An unlinked clip keeps its note: the next opening links it.
    if (!m_notedClip.isEmpty() && m_clipLinked)
        CRecordingJournal::remove(m_notedClip);
    m_notedClip.clear();
    m_clipLinked = false;
    m_recordingSimpleVideo = false;
    m_recordingTorvikVideo = false;
    // The due flag makes this happen once per recording: a second reset before the timer fires
    // neither starts another report nor changes the file name taken by the first.
    if (m_storageFullMs >= 0 && !m_storageFullReportDue) {
        // After the end's own signal, whichever it is: the operator learns both at once.
        m_storageFullReportDue = true;
        QTimer::singleShot(0, this, &CVideoCreationHandler::reportStorageFull);
    }
    setState(StateIdle);
}

void CVideoCreationHandler::reportStorageFull()
{
    if (!m_storageFullReportDue)
        return;
    // Copied and cleared before the signal, so that a slot which starts a new recording finds -1,
    // no full storage, and its own values are not wiped afterwards.
    const qint64 milliseconds = m_storageFullMs;
    const StorageFullOutcome outcome = m_storageFullOutcome;
    const QString fileName = m_storageFullFile;
    m_storageFullReportDue = false;
    m_storageFullMs = -1;
    m_storageFullOutcome = StorageFullKeptAsInspectionVideo;
    m_storageFullFile.clear();
    emit storageFullRecordingEnded(milliseconds, outcome, fileName);
}

void CVideoCreationHandler::emitErrorSignal(Error error)
{
    // The report is read from these fields only when the timer fires, so an error sent right after
    // reset can still change its outcome. Before reset, errors other than the merging one leave
    // the outcome as it is.
    if (m_storageFullMs >= 0) {
        // A merger error sends the recording to the documents; any error after the end's reset
        // leaves it unlinked.
        if (m_storageFullReportDue)
            m_storageFullOutcome = StorageFullKeptUnlinked;
        else if (error == ErrorMergingOperation)
            m_storageFullOutcome = StorageFullKeptAsDocumentVideo;
    }
    emit errorOccurred(error);
}

void CVideoCreationHandler::emitVideoMergeAbortedSignal()
{
    if (m_storageFullMs >= 0)
        m_storageFullOutcome = StorageFullKeptAsDocumentVideo;
    emit videoMergeAborted();
}

void CVideoCreationHandler::emitVideoMergeFinishedSignal()
{
    // Must run before reset, which clears m_inspectionFileName. The joined outcome set here also
    // tells reset not to put the clip's own name in place of the inspection video's.
    if (m_storageFullMs >= 0 && !m_storageFullReportDue) {
        m_storageFullOutcome = StorageFullJoinedToInspectionVideo;
        m_storageFullFile = m_inspectionFileName;
    }
    emit videoMergeFinished();
}

bool CVideoCreationHandler::trySetMergeError(CMediaObject::Error error)
{
    // The first error wins: false tells the caller that one is already held, and the later one is
    // dropped.
    if (m_mergeError != CMediaObject::ErrorNone)
        return false;
    m_mergeError = error;
    return true;
}

void CVideoCreationHandler::createPipeObservationVideo()
{
    m_objectCreator->createPipeObservationVideo();
}

void CVideoCreationHandler::createNodeObservationVideo()
{
    m_objectCreator->createNodeObservationVideo();
}

void CVideoCreationHandler::createDocumentVideo()
{
    m_objectCreator->createDocumentVideo();
}

void CVideoCreationHandler::createDummyObservationVideo()
{
    m_objectCreator->createDummyObservationVideo();
}

void CVideoCreationHandler::createMergeObservationVideo()
{
    m_mergeCoordinator->createMergeObservationVideo();
}

// Chooses how the clip gets its row. Without an observation a dummy one is created first; an
// observation that already has a video means joining, for pipes and nodes alike; only an
// observation without a video makes the type matter. The null test has to come first, since
// hasVideo says nothing without an observation.
void CVideoCreationHandler::handleObservationVideo(
        const QSharedPointer<CObservationObject> &observation, ObjectType videoType, bool hasVideo)
{
    if (!observation)
        createDummyObservationVideo();
    else if (hasVideo)
        createMergeObservationVideo();
    else if (videoType == ObjectTypeNodeObservationVideo)
        createNodeObservationVideo();
    else
        createPipeObservationVideo();
}

// Acts only on the recorder turning idle while this handler is recording. The same signal for the
// start of a recording, or after reset has ended the job, changes nothing.
void CVideoCreationHandler::onVideoRecorderStateChanged()
{
    if (m_state != StateRecordingVideo || !m_recorder
        || m_recorder->state() != CVideoRecorder::StateIdle)
        return;
    emit videoCreated();
    // The outcome otherwise stands at its default, the inspection video, which would be wrong for
    // a recording that goes to the documents.
    if (m_storageFullMs >= 0 && m_recordingSimpleVideo)
        m_storageFullOutcome = StorageFullKeptAsDocumentVideo;
    if (m_recordingSimpleVideo) {
        createDocumentVideo();
        return;
    }
    // This kind gets no row here: its signal goes out while the file name is still held, and the
    // job ends at once.
    if (m_recordingTorvikVideo) {
        emit torvikVideoCreated();
        reset();
        return;
    }
    linkInspectionVideo();
}

void CVideoCreationHandler::linkInspectionVideo()
{
    const QSharedPointer<CInspectionObject> inspection = inspectionObject();
    if (!inspection) {
        // Reset first, so that the handler is idle again when the error is heard.
        reset();
        emit errorOccurred(ErrorInternal);
        return;
    }
    const ObjectType videoType =
            m_pipeInspection ? ObjectTypePipeObservationVideo : ObjectTypeNodeObservationVideo;
    // Only the first observation counts, because the inspection's video hangs on it. With a count
    // of zero the pointer stays null and leads to the dummy observation.
    const QSharedPointer<CObservationObject> observation =
            inspection->observationCount() > 0 ? inspection->observationObject(0)
                                               : QSharedPointer<CObservationObject>();
    handleObservationVideo(observation, videoType, observation && observation->hasVideo());
}

void CVideoCreationHandler::onVideoRecorderErrorOccurred(CMediaObject::Error error)
{
    if (m_state != StateRecordingVideo)
        return;
    // The file of a recording ended for a full storage is finished: it ends as a stopped one
    // once the recorder is idle.
    if (m_storageFullMs >= 0) {
        // Returning without reset keeps the state at recording, which onVideoRecorderStateChanged
        // needs in order to link the finished file. Any other error falls through, and the file is
        // reported as kept but unlinked.
        if (error == CMediaObject::ErrorFileAccess)
            return;
        m_storageFullOutcome = StorageFullKeptUnlinked;
    }
    if (error == CMediaObject::ErrorInternal)
        emit errorOccurred(ErrorMediaObjectRecordInternal);
    else if (error == CMediaObject::ErrorFileAccess)
        emit errorOccurred(ErrorFileAccess);
    // The clip has no row at this point, so reset leaves its note beside it and the next opening
    // can pick it up.
    reset();
}

// Only marks the recording; the job goes on until the recorder is idle. The mark has to be set
// before that idle state or a file error arrives, since both slots look at it. A report still
// waiting for its timer is not overwritten.
void CVideoCreationHandler::onVideoRecorderStorageFull(qint64 milliseconds)
{
    if (m_state != StateRecordingVideo || m_storageFullReportDue)
        return;
    // Negative times become 0 because -1 stands for no full storage: -5 is kept as 0 and still
    // counts as one.
    m_storageFullMs = qMax<qint64>(0, milliseconds);
}

// This slot and the three after it are connected with this object as receiver, so
// disconnectVideoMerger cuts off all four together; the coordinator holds the logic.
void CVideoCreationHandler::onVideoMergerStarted()
{
    m_mergeCoordinator->onVideoMergerStarted();
}

void CVideoCreationHandler::onVideoMergerFinished()
{
    m_mergeCoordinator->onVideoMergerFinished();
}

void CVideoCreationHandler::onVideoMergerProgress(int percent)
{
    m_mergeCoordinator->onVideoMergerProgress(percent);
}

void CVideoCreationHandler::onVideoMergerErrorOccurred(CMediaObject::Error error)
{
    m_mergeCoordinator->onVideoMergerErrorOccurred(error);
}

// Neither the id nor the error is looked at here: both go on as they came, and a failed operation
// reaches the creator the same way as a successful one.
void CVideoCreationHandler::onObjectCreated(OperationId operationId, Database::Error error,
                                            CDomainObjectPointer object)
{
    m_objectCreator->onObjectCreated(operationId, error, object);
}

void CVideoCreationHandler::onDummyObservationCreated(OperationId operationId,
                                                      Database::Error error,
                                                      CDomainObjectPointer object)
{
    m_objectCreator->onDummyObservationCreated(operationId, error, object);
}

} // namespace Tavrin::AppLogic
