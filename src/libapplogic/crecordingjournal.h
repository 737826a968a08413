#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>
#include <QVector>

namespace Tavrin::AppLogic {

// A note beside a clip while its recording runs, naming the inspection it belongs to: a clip
// whose note is still there when the project opens again was cut off by a crash. The note is
// hidden (".<clip>.recording") and replaced whole.
class LIBAPPLOGIC_EXPORT CRecordingJournal
{
public:
    struct Entry
    {
        QString clipPath;
        QString inspectionId;
        // The size of the joined video once the clip's merge output was whole; -1 before.
        qint64 mergedBytes = -1;
        // The clip lies in the node video folder and belongs to a node inspection; otherwise to
        // a section inspection.
        bool nodeClip = false;
        // The bare name the clip takes in the project's documentation folder when it becomes a
        // document video; noted before the move, so that the next opening finds the moved clip.
        QString documentFile;
        // The bare name the joined video takes after the merge, noted before its file and its
        // row are renamed: a crash between the two is undone from it.
        QString renamedTo;
    };

    CRecordingJournal() = delete;

    static QString notePath(const QString &clipPath);
    static bool write(const QString &clipPath, const QString &inspectionId);
    // Notes that the clip's merge output is whole and synced, with its size, before it takes the
    // place of the inspection's video: the next opening finishes that merge instead of joining
    // the clip again.
    static bool writeMerged(const QString &clipPath, const QString &inspectionId,
                            qint64 mergedBytes, const QString &renamedTo = QString());
    // Notes, before the clip is moved there, the name it takes in the documentation folder.
    static bool writeDocument(const QString &clipPath, const QString &inspectionId,
                              const QString &documentFile);
    static Entry read(const QString &clipPath);
    static void remove(const QString &clipPath);
    // The notes in the project's video folders; a note that cannot be read is listed with an
    // empty inspection id. A folder that leads out of the project (a link) is not read.
    static QVector<Entry> find(const QString &projectPath);
};

} // namespace Tavrin::AppLogic
