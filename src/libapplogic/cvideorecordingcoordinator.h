/*
 * Offers the calls that prepare, reset and start recordings on behalf of a video creation handler.
 * Preparing points the recorder at an inspection's existing video and discovers it; creating
 * starts a recording, and a merger passed along makes it a continuation of that video. Most calls
 * return nothing: a refused request shows only as an error signal of the handler. The two name
 * generators are static and can be used before a recording, to get the file name that the project
 * calls expect.
 */
#pragma once

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
// Declarations are enough here, since the signatures use these classes only through pointers.
class CInspectionObject;
class CNodeInspectionObject;
class CPipeInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Multimedia {
class CVideoMerger;
class CVideoRecorder;
} // namespace Tavrin::Multimedia

namespace Tavrin::AppLogic {

class CVideoCreationHandler;

// Starts what the video creation handler records: discovery of an existing inspection video,
// first and continued inspection recordings, project videos and pipe-geometry recordings. All
// state lives in the handler; GUI thread.
class CVideoRecordingCoordinator
{
public:
    explicit CVideoRecordingCoordinator(CVideoCreationHandler &handler);

    // The one public call with a direct result: true once the handler holds a recorder for
    // discovery.
    bool ensurePrepareRecorder(Tavrin::Multimedia::CVideoRecorder *recorder);
    void prepareInspectionVideo(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
            Tavrin::Multimedia::CVideoRecorder *recorder);
    void prepareVideo(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                      Tavrin::Multimedia::CVideoRecorder *recorder);
    void prepareVideo(const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection,
                      Tavrin::Multimedia::CVideoRecorder *recorder);
    // Needs an idle handler like a new recording does, so it cannot be used to break off a running
    // one.
    void resetVideo(Tavrin::Multimedia::CVideoRecorder *recorder);
    void createInspectionVideoWithoutMerge(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
            Tavrin::Multimedia::CVideoRecorder *recorder);
    void createInspectionVideoWithMerge(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
            Tavrin::Multimedia::CVideoRecorder *recorder, Tavrin::Multimedia::CVideoMerger *merger);
    void createInspectionVideo(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection,
            Tavrin::Multimedia::CVideoRecorder *recorder, Tavrin::Multimedia::CVideoMerger *merger);
    // Without a merger the recording becomes a file of its own.
    void createVideo(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder,
                     Tavrin::Multimedia::CVideoMerger *merger = nullptr);
    void createVideo(const QSharedPointer<Tavrin::Database::CNodeInspectionObject> &inspection,
                     Tavrin::Multimedia::CVideoRecorder *recorder,
                     Tavrin::Multimedia::CVideoMerger *merger = nullptr);
    // The file name is taken as given: it must not be empty, and whether it is unique is left to
    // the caller.
    void createVideo(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                     const QString &fileName, Tavrin::Multimedia::CVideoRecorder *recorder);
    void createTorvikVideo(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                           const QString &fileName, Tavrin::Multimedia::CVideoRecorder *recorder);
    // Returns an empty string when the project or the recorder is null.
    static QString generateSimpleVideoFileName(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project,
            Tavrin::Multimedia::CVideoRecorder *recorder);
    static QString generateTorvikVideoFileName(
            const QSharedPointer<Tavrin::Database::CProjectObject> &project,
            Tavrin::Multimedia::CVideoRecorder *recorder);

private:
    // False (and the error emitted) unless the handler is idle.
    bool beginOperation();
    // beginOperation for a valid inspection; an invalid one is reported.
    bool beginInspectionOperation(
            const QSharedPointer<Tavrin::Database::CInspectionObject> &inspection);
    // The last parameter picks the kind of recording, and with it the quality, the index and the
    // flag set in the handler.
    void startProjectRecording(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                               const QString &fileName,
                               Tavrin::Multimedia::CVideoRecorder *recorder, bool torvik);

    // Held by reference and not owned, so the handler must outlive this object.
    CVideoCreationHandler &m_handler;
};

} // namespace Tavrin::AppLogic
