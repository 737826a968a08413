#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// The longest names, in bytes of UTF-8 (the file system's encoding), that leave room for every
// file or folder a project makes from them. Checked wherever a name is typed or composed, before
// anything is created.
class LIBPROJECTDB_EXPORT CNameBounds
{
public:
    CNameBounds() = delete;

    // Within the file systems' 255 bytes a file name: a project name for
    // ".Sildra_<name>.partial.old" of the viewer export, a section, lateral or node name for the
    // recording note ".<name>_yyyy-MM-dd_HH-mm_0001.mp4.recording" of a clip.
    static constexpr int MaximumProjectFileNameBytes = 255 - 20;
    static constexpr int MaximumObjectNameBytes = 255 - 37;
    // SQLite opens no database whose path, with "-journal" added, is longer than 512 bytes.
    static constexpr int MaximumDatabasePathBytes = 512 - 8;

    static bool fitsBytes(const QString &name, int maximumBytes);
    // The longest project name for the projects folder: the meta database
    // "<folder>/<name>/DB/<name>_Meta.db3" holds the name twice, the build folder of a new
    // project holds it once. 0 when the folder itself is too long.
    static int maximumProjectNameBytes(const QString &projectsRootPath);
    static bool projectNameFits(const QString &projectsRootPath, const QString &name);
};

} // namespace Tavrin::Database
