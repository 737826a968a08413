/*
 * Checks a request, fills in the video creation handler and then sets its recorder going. A
 * request first passes beginOperation, which turns it away while the handler is busy; the
 * inspection or project, the recorder and the file name are checked next, and the first failure
 * ends the request with an error signal. Only then does the handler get its recording state and
 * the created file name, and start() comes last. An inspection's first recording also moves the
 * inspection's start to now. A continued one goes to a clip of its own, which the merge
 * coordinator later joins to the inspection's video.
 */
#include "libapplogic/cvideorecordingcoordinator.h"

#include "libapplogic/cvideocreationhandler.h"
#include "libmultimedia/cvideomerger.h"
#include "libmultimedia/cvideorecorder.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projecttypedetection.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/clipinfohandler.h"
#include "libsharedbase/locale/clocalesupport.h"

#include <QDateTime>

namespace Tavrin::AppLogic {

using namespace Tavrin::Database;
using Multimedia::CVideoMerger;
using Multimedia::CVideoRecorder;
using Shared::CFileSystemHelper;

namespace {

const QString mp4 = QStringLiteral("mp4");

// Asked anew for each recording, so a changed setting counts from the next start.
bool indexingEnabled()
{
    return CApplicationSettings::instance()->videoIndexingEnabled();
}

// "Video/Sec/" for a pipe inspection, "Video/Nod/" for any other.
QString inspectionVideoFolder(const QSharedPointer<CProjectObject> &project,
                              const QSharedPointer<CInspectionObject> &inspection)
{
    // The parts are joined as they stand, with no separator added: the project path has to end
    // with one, and so does each folder part.
    return project->projectPath() + CFileSystemNames::videoPathPart()
           + (inspection->objectType() == ObjectTypePipeInspection
                      ? CFileSystemNames::sectionPathPart()
                      : CFileSystemNames::nodePathPart());
}

// An inspection starts with its first recording, not when its form was filled in: its start
// date and time become the recording's, and a key still naming the old start names the new one.
void startInspectionNow(const QSharedPointer<CInspectionObject> &inspection)
{
    const QString key = QStringLiteral("INS_Key");
    const QString startDate = QStringLiteral("INS_StartDate");
    const QString startTime = QStringLiteral("INS_StartTime");
    // Read before the updates below overwrite it, since the old start tells whether the key was
    // made from it. A key equal to the old start's localized text moves to the new start; a key
    // such as "A-12" stays, and without a valid old start the key stays too.
    const QDateTime before = inspection->readValue(startDate).toDateTime();
    // One reading of the clock serves key, date and time. With separate readings the key could
    // differ from the stored start and would no longer be recognized as made from it.
    const QDateTime now = QDateTime::currentDateTime();
    if (before.isValid()
        && inspection->readValue(key).toString()
                   == Shared::CLocaleSupport::variantToLocalizedString(before, QString()))
        inspection->updateValue(key,
                                Shared::CLocaleSupport::variantToLocalizedString(now, QString()));
    inspection->updateValue(startDate, now);
    inspection->updateValue(startTime, now);
    // The new values are set on the object first and go to the database together in one update.
    CDatabaseLibrary::dbAccessManager()->updateObject(inspection.staticCast<CDomainObject>(), -1);
}

} // namespace

CVideoRecordingCoordinator::CVideoRecordingCoordinator(CVideoCreationHandler &handler)
    : m_handler(handler)
{ }

bool CVideoRecordingCoordinator::beginOperation()
{
    // Comes before the idle check, so even a request that is then refused clears the last media
    // error.
    m_handler.resetMediaError();
    if (m_handler.isIdle())
        return true;
    m_handler.emitErrorSignal(CVideoCreationHandler::ErrorRecordingInProgress);
    return false;
}

bool CVideoRecordingCoordinator::beginInspectionOperation(
        const QSharedPointer<CInspectionObject> &inspection)
{
    // The refusal has been reported by beginOperation already; a second signal here would give one
    // request two errors.
    if (!beginOperation())
        return false;
    if (!inspection || !inspection->isValid()) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidObject);
        return false;
    }
    return true;
}

// Makes sure the handler holds a recorder for discovery. It emits no error of its own, so the
// caller has to report a false result. The recorder passed in must be idle even when the handler
// holds one already.
bool CVideoRecordingCoordinator::ensurePrepareRecorder(CVideoRecorder *recorder)
{
    if (!recorder || recorder->state() != CVideoRecorder::StateIdle)
        return false;
    // A held recorder is kept and not connected again; a second connection would deliver each
    // discovery failure twice.
    if (m_handler.videoRecorderPtr())
        return true;
    m_handler.setVideoRecorderPtr(recorder);
    QObject::connect(recorder, &CVideoRecorder::discovererFailure, &m_handler,
                     &CVideoCreationHandler::errorOccurred);
    return true;
}

void CVideoRecordingCoordinator::prepareInspectionVideo(
        const QSharedPointer<CInspectionObject> &inspection, CVideoRecorder *recorder)
{
    if (!beginInspectionOperation(inspection))
        return;
    m_handler.setInspectionContext(inspection);
    // inspectionVideoFileName() is given no inspection, so the context has to be set before it is
    // asked.
    m_handler.setInspectionFileName(m_handler.inspectionVideoFileName());
    if (!ensurePrepareRecorder(recorder)) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidMediaSource);
        return;
    }
    // Callers go on with the handler's recorder, not the argument, because ensurePrepareRecorder
    // may have kept one from before. The file name must be set before discover() looks at it.
    m_handler.videoRecorderPtr()->setDiscoverFileName(m_handler.inspectionFileName());
    m_handler.videoRecorderPtr()->discover();
}

// The shared pointer converts to one of the base class here, which needs the full definition of
// the derived class and so its header.
void CVideoRecordingCoordinator::prepareVideo(
        const QSharedPointer<CPipeInspectionObject> &inspection, CVideoRecorder *recorder)
{
    prepareInspectionVideo(inspection, recorder);
}

void CVideoRecordingCoordinator::prepareVideo(
        const QSharedPointer<CNodeInspectionObject> &inspection, CVideoRecorder *recorder)
{
    prepareInspectionVideo(inspection, recorder);
}

void CVideoRecordingCoordinator::resetVideo(CVideoRecorder *recorder)
{
    if (!beginOperation())
        return;
    if (!m_handler.connectToVideoRecorder(recorder)) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidMediaSource);
        return;
    }
    m_handler.videoRecorderPtr()->reset();
}

// Records into a new file that stays as the inspection's video file. The recorder is connected
// early, so the later failures have to disconnect it before they report.
void CVideoRecordingCoordinator::createInspectionVideoWithoutMerge(
        const QSharedPointer<CInspectionObject> &inspection, CVideoRecorder *recorder)
{
    if (!beginInspectionOperation(inspection))
        return;
    if (!m_handler.connectToVideoRecorder(recorder)) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidMediaSource);
        return;
    }
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(inspection.staticCast<CDomainObject>());
    if (!project || !project->isValid()) {
        m_handler.disconnectVideoRecorder();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    // The context gives the name prefix of the inspection's section, lateral or node.
    m_handler.setInspectionContext(inspection);
    const QString fileName = CFileSystemHelper::createUniqueMediaFileName(
            inspectionVideoFolder(project, inspection), m_handler.inspectionNamePrefix(), mp4,
            isGlenmarProject(project), true);
    if (fileName.isEmpty()) {
        m_handler.disconnectVideoRecorder();
        // The context was set just for the name prefix and must not outlast a recording that never
        // began.
        m_handler.setInspectionContext({});
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    // Set after the last check that can fail, so the returns above leave the state alone. From
    // here on beginOperation answers further requests with ErrorRecordingInProgress.
    m_handler.setState(CVideoCreationHandler::StateRecordingVideo);
    m_handler.setCreatedFileName(fileName);

    CVideoRecorder *held = m_handler.videoRecorderPtr();
    held->setFileName(fileName);
    // Clears the name that an earlier prepareInspectionVideo may have left in this recorder; this
    // recording continues no existing video.
    held->setDiscoverFileName(QString());
    held->setRecordingQuality(held->getRecordingQuality(), false);
    if (indexingEnabled())
        m_handler.clipInfoHandlerPtr()->initRecordedVideoIndexing(fileName);
    // Gets the same name as setCreatedFileName: the merge coordinator compares the noted clip with
    // the created file before it writes to the journal.
    m_handler.noteInspectionRecording(fileName);
    // Only the first recording moves the start: with one video already there, videoCount() is 1
    // and the inspection keeps its date, time and key.
    if (inspection->videoCount() == 0)
        startInspectionNow(inspection);
    held->start();
}

// Records the continuation of an inspection video as a separate clip. The inspection's file name
// is kept in the handler beside the clip's, as the merge needs both as its inputs.
void CVideoRecordingCoordinator::createInspectionVideoWithMerge(
        const QSharedPointer<CInspectionObject> &inspection, CVideoRecorder *recorder,
        CVideoMerger *merger)
{
    if (!beginInspectionOperation(inspection))
        return;
    m_handler.setInspectionContext(inspection);
    m_handler.setInspectionFileName(m_handler.inspectionVideoFileName());
    if (!m_handler.connectToVideoRecorder(recorder) || !m_handler.connectToVideoMerger(merger)) {
        // Both are let go whichever failed. If the recorder did, the merger was never tried, so
        // disconnectVideoMerger also runs without a connection.
        m_handler.disconnectVideoRecorder();
        m_handler.disconnectVideoMerger();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidMediaSource);
        return;
    }
    const QSharedPointer<CProjectObject> project =
            CDomainObject::projectFromObject(inspection.staticCast<CDomainObject>());
    if (!project || !project->isValid()) {
        m_handler.disconnectVideoRecorder();
        m_handler.disconnectVideoMerger();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    // No name prefix is needed here: the clip is removed once it is joined, or moved to the
    // documentation under another name when it cannot be.
    const QString fileName = CFileSystemHelper::createUniqueFileName(
            inspectionVideoFolder(project, inspection), mp4, true);
    if (fileName.isEmpty()) {
        m_handler.disconnectVideoRecorder();
        m_handler.disconnectVideoMerger();
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInternal);
        return;
    }
    m_handler.setState(CVideoCreationHandler::StateRecordingVideo);
    m_handler.setInspectionContext(inspection);
    m_handler.setCreatedFileName(fileName);

    CVideoRecorder *held = m_handler.videoRecorderPtr();
    // The discover file name is left as it is, unlike in a recording without merge, so one set by
    // prepareInspectionVideo stays in the recorder.
    held->setFileName(fileName);
    held->setRecordingQuality(held->getRecordingQuality(), false);
    // Indexed against the inspection video, whose place the merged video takes.
    if (indexingEnabled())
        m_handler.clipInfoHandlerPtr()->initRecordedVideoIndexing(m_handler.inspectionFileName());
    m_handler.noteInspectionRecording(fileName);
    held->start();
}

void CVideoRecordingCoordinator::createInspectionVideo(
        const QSharedPointer<CInspectionObject> &inspection, CVideoRecorder *recorder,
        CVideoMerger *merger)
{
    // The merger alone decides: a null one means a file of its own, even if the inspection has a
    // video already.
    if (merger)
        createInspectionVideoWithMerge(inspection, recorder, merger);
    else
        createInspectionVideoWithoutMerge(inspection, recorder);
}

void CVideoRecordingCoordinator::createVideo(
        const QSharedPointer<CPipeInspectionObject> &inspection, CVideoRecorder *recorder,
        CVideoMerger *merger)
{
    createInspectionVideo(inspection, recorder, merger);
}

void CVideoRecordingCoordinator::createVideo(
        const QSharedPointer<CNodeInspectionObject> &inspection, CVideoRecorder *recorder,
        CVideoMerger *merger)
{
    createInspectionVideo(inspection, recorder, merger);
}

void CVideoRecordingCoordinator::createVideo(const QSharedPointer<CProjectObject> &project,
                                             const QString &fileName, CVideoRecorder *recorder)
{
    startProjectRecording(project, fileName, recorder, false);
}

void CVideoRecordingCoordinator::createTorvikVideo(const QSharedPointer<CProjectObject> &project,
                                                   const QString &fileName,
                                                   CVideoRecorder *recorder)
{
    startProjectRecording(project, fileName, recorder, true);
}

// Shared path of both project recordings. The recorder is connected after all other checks, so no
// failure has to disconnect it. No inspection is involved, hence no journal note and no change of
// a start date.
void CVideoRecordingCoordinator::startProjectRecording(
        const QSharedPointer<CProjectObject> &project, const QString &fileName,
        CVideoRecorder *recorder, bool torvik)
{
    if (!beginOperation())
        return;
    if (!project || !project->isValid()) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidObject);
        return;
    }
    if (fileName.isEmpty()) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidFileName);
        return;
    }
    if (!m_handler.connectToVideoRecorder(recorder)) {
        m_handler.emitErrorSignal(CVideoCreationHandler::ErrorInvalidMediaSource);
        return;
    }
    m_handler.setState(CVideoCreationHandler::StateRecordingVideo);
    m_handler.setProject(project);
    // Tells the handler which of the two kinds is running; one call raises just one of the flags.
    if (torvik)
        m_handler.setRecordingTorvikVideo(true);
    else
        m_handler.setRecordingSimpleVideo(true);
    m_handler.setCreatedFileName(fileName);

    CVideoRecorder *held = m_handler.videoRecorderPtr();
    held->setFileName(fileName);
    if (torvik) {
        // The recorded file also stands as the inspection file, so both names in the handler are
        // the same for this kind.
        m_handler.setInspectionFileName(fileName);
        held->setDiscoverFileName(QString());
        if (indexingEnabled())
            m_handler.clipInfoHandlerPtr()->initRecordedVideoIndexing(fileName);
        // Forces the raw stream whatever quality the recorder had; the other branch passes its
        // current quality back. Only this branch starts an index, so simple videos have none even
        // with indexing enabled.
        held->setRecordingQuality(CVideoRecorder::QualityRawStream, false);
    } else {
        held->setRecordingQuality(held->getRecordingQuality(), false);
        held->setDiscoverFileName(QString());
    }
    held->start();
}

QString CVideoRecordingCoordinator::generateSimpleVideoFileName(
        const QSharedPointer<CProjectObject> &project, CVideoRecorder *recorder)
{
    // The empty name is no error yet: startProjectRecording refuses it with ErrorInvalidFileName.
    if (!project || !recorder)
        return QString();
    return CFileSystemHelper::createUniqueFileName(
            project->projectPath() + CFileSystemNames::documentationPathPart(), mp4, true);
}

QString CVideoRecordingCoordinator::generateTorvikVideoFileName(
        const QSharedPointer<CProjectObject> &project, CVideoRecorder *recorder)
{
    if (!project || !recorder)
        return QString();
    // Goes to a subfolder of the laser folder, apart from the simple videos in the documentation
    // folder.
    return CFileSystemHelper::createUniqueFileName(project->projectPath()
                                                           + CFileSystemNames::laserPathPart()
                                                           + CFileSystemNames::torvikPathPart(),
                                                   mp4, true);
}

} // namespace Tavrin::AppLogic
