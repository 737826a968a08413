#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// File steps that a power cut cannot undo once they have returned: the data of a file and the
// entries of its folder reach the disk before the call reports success. Links are not followed.
class LIBSHAREDBASE_EXPORT CDurableFiles
{
public:
    CDurableFiles() = delete;

    static bool syncFile(const QString &path);
    static bool syncFolder(const QString &path);
    // The file, synced, takes the new name in one step; with `replace` over a file of that name.
    // Both folders are synced afterwards. False: the file still has its old name and no second
    // name. A file replaced cannot come back: a folder that fails its sync after that step
    // leaves the new name in place, and the move reports true.
    static bool move(const QString &from, const QString &to, bool replace);
    // True when the file is gone and its folder synced.
    static bool remove(const QString &path);
};

} // namespace Tavrin::Shared
