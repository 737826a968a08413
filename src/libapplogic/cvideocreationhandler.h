#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libmultimedia/cmediaobject.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/schema/objecttype.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <memory>

namespace Tavrin::Database {
class CInspectionObject;
class CNodeInspectionObject;
class CObservationObject;
class CObservationVideoObject;
class CPipeInspectionObject;
class CProjectDBAccessManager;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Multimedia {
class CVideoMerger;
class CVideoRecorder;
} // namespace Tavrin::Multimedia

namespace Tavrin::Shared {
class ClipInfoHandler;
} // namespace Tavrin::Shared

namespace Tavrin::AppLogic {

class CVideoDbObjectCreator;
class CVideoMergeCoordinator;
class CVideoRecordingCoordinator;

// Records the videos of inspections and projects and turns them into project data: one recording
// at a time. The recording coordinator starts recordings; the merge coordinator and the object
// creator finish them once the recorder is idle again. Every failure is reported once through
// errorOccurred. Lives on the GUI thread and takes no locks; the recorder's, merger's and access
// manager's signals reach it queued when they come from other threads.
class LIBAPPLOGIC_EXPORT CVideoCreationHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State {
        StateIdle = 0,
        StateRecordingVideo = 1,
        StateMergingVideo = 2,
        StateCreatingDatabaseObject = 3,
    };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorRecordingInProgress = 2,
        ErrorInvalidMediaSource = 3,
        ErrorInvalidObject = 4,
        ErrorInvalidMediaCodec = 5,
        ErrorFileAccess = 6,
        ErrorMediaObjectRecordInternal = 7,
        ErrorDatabaseInternal = 8,
        ErrorFileMove = 9,
        ErrorInvalidFileName = 10,
        ErrorMergingOperation = 11,
        ErrorMergingRename = 12,
        ErrorDiscovererAllocation = 13,
        ErrorDiscovererInvalidUri = 14,
        ErrorDiscovererOperation = 15,
        ErrorDiscovererInvalidFormat = 16,
        ErrorDiscovererResolution = 17,
    };
    Q_ENUM(Error)

    // Where a recording that a full storage ended went.
    enum StorageFullOutcome {
        StorageFullKeptAsInspectionVideo = 0,
        StorageFullJoinedToInspectionVideo = 1,
        StorageFullKeptAsDocumentVideo = 2,
        // Not linked: the file lies where it was written or moved; errorOccurred said why.
        StorageFullKeptUnlinked = 3,
    };
    Q_ENUM(StorageFullOutcome)

    explicit CVideoCreationHandler(Tavrin::Database::CProjectDBAccessManager &accessManager,
                                   QObject *parent = nullptr);
    ~CVideoCreationHandler() override;

    // Operations of the user interface; failures come as errorOccurred.
    void prepareVideo(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                      Tavrin::Multimedia::CVideoRecorder *recorder);
    void prepareVideo(const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection,
                      Tavrin::Multimedia::CVideoRecorder *recorder);
    void resetVideo(Tavrin::Multimedia::CVideoRecorder *recorder);
    void createVideo(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder);
    void createVideo(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder,
                     Tavrin::Multimedia::CVideoMerger *merger);
    void createVideo(const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder);
    void createVideo(const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder,
                     Tavrin::Multimedia::CVideoMerger *merger);
    void createVideo(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                     const QString &fileName, Tavrin::Multimedia::CVideoRecorder *recorder);
    void createTorvikVideo(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                           const QString &fileName, Tavrin::Multimedia::CVideoRecorder *recorder);
    // Links the clip of an inspection recording that a crash cut off (its index made whole
    // before) as the recording would have been linked at its end; the merger is for a clip that
    // continues the inspection's video. The outcome comes as objectCreated or errorOccurred.
    void recoverVideo(const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
                      const QString &clipPath, Tavrin::Multimedia::CVideoMerger *merger);
    // Links, as a document video of the inspection, the clip that a crash cut off after it was
    // moved to the documentation folder and before its row was written. The outcome comes as
    // objectCreated or errorOccurred.
    void recoverDocumentVideo(const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
                              const QString &clipPath, const QString &documentFile);
    static QString generateSimpleVideoFileName(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project,
            Tavrin::Multimedia::CVideoRecorder *recorder);
    static QString generateTorvikVideoFileName(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project,
            Tavrin::Multimedia::CVideoRecorder *recorder);
    static Tavrin::Base::CErrorCode createErrorCode(
            Tavrin::AppLogic::CVideoCreationHandler::Error error);

    State state() const { return m_state; }
    // The running recording's time in seconds; false unless the held recorder records.
    bool readVideoDuration(double &seconds) const;
    Tavrin::Database::CProjectDBAccessManager &dbAccessManager() const { return m_accessManager; }

    // What the coordinators use.
    QSharedPointer<Tavrin::Database::CProjectObject> project() const { return m_project; }
    void setProject(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    QSharedPointer<Tavrin::Database::CPipeInspectionObject> pipeInspection() const;
    void setPipeInspection(
            const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void clearPipeInspection();
    bool hasPipeInspection() const { return bool(m_pipeInspection); }
    QSharedPointer<Tavrin::Database::CNodeInspectionObject> nodeInspection() const;
    void setNodeInspection(
            const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection);
    void clearNodeInspection();
    bool hasNodeInspection() const { return bool(m_nodeInspection); }
    void setInspectionContext(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection);
    QSharedPointer<Tavrin::Database::CInspectionObject> inspectionObject() const;
    QSharedPointer<Tavrin::Database::CProjectObject> inspectionProject() const;
    QString inspectionNamePrefix() const;
    bool inspectionUsesGlenmarNaming() const;
    QString inspectionVideoFileName() const;
    QSharedPointer<Tavrin::Database::CObservationVideoObject> inspectionObservationVideoObject()
            const;

    QString createdFileName() const { return m_createdFileName; }
    void setCreatedFileName(const QString &fileName) { m_createdFileName = fileName; }
    QString inspectionFileName() const { return m_inspectionFileName; }
    void setInspectionFileName(const QString &fileName) { m_inspectionFileName = fileName; }
    QString createObservationDocumentationVideoFileName() const;
    bool finalizeMergedObservationVideoFileName();

    // The inspection recording's note beside its clip (CRecordingJournal). reset() removes it
    // only once the clip is linked: a clip whose linking failed stays noted for the next opening.
    void noteInspectionRecording(const QString &clipPath);
    QString notedClip() const { return m_notedClip; }
    void markClipLinked() { m_clipLinked = true; }

    bool isRecordingSimpleVideo() const { return m_recordingSimpleVideo; }
    void setRecordingSimpleVideo(bool recording) { m_recordingSimpleVideo = recording; }
    bool isRecordingTorvikVideo() const { return m_recordingTorvikVideo; }
    void setRecordingTorvikVideo(bool recording) { m_recordingTorvikVideo = recording; }

    Tavrin::Multimedia::CVideoRecorder *videoRecorderPtr() const;
    void setVideoRecorderPtr(Tavrin::Multimedia::CVideoRecorder *recorder);
    Tavrin::Multimedia::CVideoMerger *videoMergerPtr() const;
    Tavrin::Shared::ClipInfoHandler *clipInfoHandlerPtr() const { return m_clipInfoHandler; }
    bool connectToVideoRecorder(Tavrin::Multimedia::CVideoRecorder *recorder);
    bool connectToVideoMerger(Tavrin::Multimedia::CVideoMerger *merger);
    void disconnectVideoRecorder();
    void disconnectVideoMerger();

    void setState(State state);
    bool isIdle() const { return m_state == StateIdle; }
    void reset();
    void resetMediaError() { m_mergeError = Tavrin::Multimedia::CMediaObject::ErrorNone; }
    bool trySetMergeError(Tavrin::Multimedia::CMediaObject::Error error);

    void emitErrorSignal(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    void emitVideoCreatedSignal() { emit videoCreated(); }
    void emitObjectCreatedSignal() { emit objectCreated(); }
    void emitTorvikVideoCreatedSignal() { emit torvikVideoCreated(); }
    void emitVideoMergeStartedSignal() { emit videoMergeStarted(); }
    void emitVideoMergeAbortedSignal();
    void emitVideoMergeFinishedSignal();
    void emitVideoMergeProgressSignal(int percent) { emit videoMergeProgress(percent); }

    void createPipeObservationVideo();
    void createNodeObservationVideo();
    void createDocumentVideo();
    void createDummyObservationVideo();
    void createMergeObservationVideo();
    void handleObservationVideo(
            const QSharedPointer<Tavrin::Database::CObservationObject> &observation,
            Tavrin::Database::ObjectType videoType, bool hasVideo);

signals:
    void stateChanged();
    void videoCreated();
    void objectCreated();
    void torvikVideoCreated();
    void videoMergeStarted();
    void videoMergeAborted();
    void videoMergeFinished();
    void videoMergeProgress(int percent);
    void errorOccurred(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    // A recording that the storage filling up ended (its file finished, holding `milliseconds`)
    // went through to its end like a stopped one; after objectCreated or errorOccurred, this
    // tells where it went. `fileName` is the full path of the file that holds it.
    void storageFullRecordingEnded(
            qint64 milliseconds,
            Tavrin::AppLogic::CVideoCreationHandler::StorageFullOutcome outcome,
            const QString &fileName);

private slots:
    void onVideoRecorderStateChanged();
    void onVideoRecorderErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    void onVideoRecorderStorageFull(qint64 milliseconds);
    void onVideoMergerStarted();
    void onVideoMergerFinished();
    void onVideoMergerProgress(int percent);
    void onVideoMergerErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    void onObjectCreated(Tavrin::Database::OperationId operationId, Tavrin::Database::Error error,
                         Tavrin::Database::CDomainObjectPointer object);
    void onDummyObservationCreated(Tavrin::Database::OperationId operationId,
                                   Tavrin::Database::Error error,
                                   Tavrin::Database::CDomainObjectPointer object);

private:
    void linkInspectionVideo();
    void reportStorageFull();
    // The checks and the context a recovery of that clip starts with; false after reporting why
    // it cannot run.
    bool beginRecovery(const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
                       const QString &clipPath);

    Tavrin::Database::CProjectDBAccessManager &m_accessManager;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QSharedPointer<Tavrin::Database::CPipeInspectionObject> m_pipeInspection;
    QSharedPointer<Tavrin::Database::CNodeInspectionObject> m_nodeInspection;
    // A QObject child of the handler; deleted with it.
    Tavrin::Shared::ClipInfoHandler *m_clipInfoHandler = nullptr;
    QString m_createdFileName;
    QString m_inspectionFileName;
    QString m_notedClip;
    bool m_clipLinked = false;
    QPointer<Tavrin::Multimedia::CVideoRecorder> m_recorder;
    QPointer<Tavrin::Multimedia::CVideoMerger> m_merger;
    State m_state = StateIdle;
    Tavrin::Multimedia::CMediaObject::Error m_mergeError =
            Tavrin::Multimedia::CMediaObject::ErrorNone;
    bool m_recordingSimpleVideo = false;
    bool m_recordingTorvikVideo = false;
    // The running recording ended for a full storage at this length; -1 otherwise.
    qint64 m_storageFullMs = -1;
    StorageFullOutcome m_storageFullOutcome = StorageFullKeptAsInspectionVideo;
    QString m_storageFullFile;
    // Its end is through (reset() ran); the report goes with the next objectCreated or error.
    bool m_storageFullReportDue = false;
    std::unique_ptr<CVideoDbObjectCreator> m_objectCreator;
    std::unique_ptr<CVideoMergeCoordinator> m_mergeCoordinator;
    std::unique_ptr<CVideoRecordingCoordinator> m_recordingCoordinator;
};

} // namespace Tavrin::AppLogic
