#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>
#include <QStringList>

namespace Tavrin::Database {

// A folder tree that one command makes and removes again when it fails, such as a new project:
// copied without a sync per file and brought to the disk once, whole, when it is complete.
// Runs on the calling thread; the syncs go out together from a small pool of its own.
class LIBPROJECTDB_EXPORT CNewFolderTree
{
public:
    CNewFolderTree() = delete;

    // Copies a file or a folder with everything in it, hidden entries too, and starts writing
    // the copies back. Never overwrites a file; the first failure ends the copy, what was
    // copied stays.
    static bool copy(const QString &source, const QString &destination);
    // Every file of the tree and every folder of it that holds entries, then the folder that
    // holds the tree: what must reach the disk for the tree to survive a power cut.
    static QStringList pathsToSync(const QString &folder);
    // True once all of pathsToSync(folder) are on the disk.
    static bool sync(const QString &folder);
    // One file or folder, such as the folder that holds a name just changed.
    static bool syncPath(const QString &path);
};

} // namespace Tavrin::Database
