#pragma once

#include "libapplogic/cvideocreationhandler.h"
#include "libmultimedia/cmediaobject.h"

#include <QString>

namespace Tavrin::AppLogic {

// Merges a continued recording into the inspection's video and puts the result in its place,
// or keeps a recording that cannot be merged as a document video. GUI thread.
class LIBAPPLOGIC_EXPORT CVideoMergeCoordinator
{
public:
    using FreeSpaceFunction = qint64 (*)(const QString &path);
    using RenameFunction = bool (*)(const QString &from, const QString &to, bool replace);

    explicit CVideoMergeCoordinator(CVideoCreationHandler &handler);

    void resetState() { m_mergedFileName.clear(); }
    void createMergeObservationVideo();
    bool moveCreatedVideoToDocumentation(CVideoCreationHandler::Error error);
    void onVideoMergerStarted();
    void onVideoMergerProgress(int percent);
    void onVideoMergerFinished();
    void onVideoMergerErrorOccurred(Tavrin::Multimedia::CMediaObject::Error error);
    // The end of a merge that a crash cut off after its output was whole, from what is on disk:
    // the output takes the inspection video's place unless it already did, and the clip goes.
    // False when the clip's note names no such merge: the clip is still to be joined.
    bool finishInterruptedMerge();

    // The merge output of a clip: hidden beside the inspection's video, named after the clip,
    // so that the next opening finds what a crash left of it.
    static QString mergeOutputFileName(const QString &inspectionFile, const QString &clipFile);

    // The free space of a disk and the file moves; a test puts its own in (null: the system's).
    static void setFreeSpaceFunction(FreeSpaceFunction function);
    static void setRenameFunction(RenameFunction function);

private:
    void finishMerge();
    void discardMergeOutput(const QString &output);
    // Puts back the joined video and its clip information file when a crash cut off their
    // rename to the name noted for them before their row took it.
    void undoCutOffRename(const QString &inspectionFile, const QString &renamedTo,
                          qint64 mergedBytes);

    CVideoCreationHandler &m_handler;
    QString m_mergedFileName;
};

} // namespace Tavrin::AppLogic
