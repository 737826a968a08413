#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QString>
#include <QStringList>

namespace Tavrin::View3d {

// The plan loaders' rules for plan files: which files make which plan, how large they may be,
// and how a confirmed plan's file moves into the project's documents folder.
class LIBSCENE3D_EXPORT PlanFiles
{
public:
    enum Kind { NoPlan, Drawing, Image, Pdf };

    // The limit in bytes of an extension (lower-cased, without dot); 0 for no limit here.
    static qlonglong getPlanFileSizeLimit(const QString &extension);
    // False for a missing file or one over its type's limit.
    static bool validFile(const QString &path);
    // The whole path lower-cased tested for the endings, in the loaders' order.
    static Kind kindOf(const QString &path);
    static bool pathEndsWithExtention(const QString &path, const QStringList &endings);
    // DWG drawings have no reader here.
    static bool isDwg(const QString &path);

    struct SwapResult
    {
        bool moved = false; // the new plan's file is now in the documents folder
        QString newPlanPath; // the path the new plan takes
        QString replacedFile; // the old plan's file, to remove once plan.xml names the new one
    };
    // Moves a confirmed plan's file into projectPath + "Misc/Docu/" beside the old plan's file
    // (empty when there is none), under a free name when a file of its name is there. Nothing
    // is deleted or replaced here: the old file stays until plan.xml names the new plan.
    static SwapResult swapPlanFiles(const QString &projectPath, const QString &newPlanPath,
                                    const QString &oldPlanPath);
    // Deletes the replaced plan file, only when it lies in the project's documents folder.
    static bool removeReplaced(const QString &projectPath, const QString &path);
    // A plan file missing beside its ".bak" is put back from it; true when that happened.
    static bool restoreInterruptedSwap(const QString &planPath);
    // The path with "-1", "-2" ... before its suffix that neither exists nor has a ".bak".
    static QString freeNameBeside(const QString &path);
    // True when the file lies, by its canonical path, in the project's documents folder.
    static bool inDocuments(const QString &projectPath, const QString &path);
};

} // namespace Tavrin::View3d
