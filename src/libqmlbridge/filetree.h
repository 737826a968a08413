#pragma once

#include <QString>

namespace Tavrin::QmlWrapper::FileTree {

// Walks of a folder tree for the project checks: regular files only, hidden ones included,
// symbolic links neither counted nor followed (a copy does not take them). One system call per
// entry, as "du" makes, so a check of a large project costs about what its copy's first look
// does. A path that is not a folder holds nothing. Any thread.
qint64 totalBytes(const QString &folder);
bool holdsFileLargerThan(const QString &folder, quint64 maximum);

// How a file system lays a copy out: every file takes whole blocks (clusters on FAT), every
// folder its entries, rounded up to whole blocks as well. FAT folders hold 32 bytes per entry
// and one more for each 13 characters of a long name; others the ext4 layout (8 bytes and the
// name rounded up to 4).
struct Layout
{
    qint64 blockSize = 4096;
    bool fat = false;
};

// The bytes a copy of the folder, the folder itself included, takes on a file system of the
// layout.
qint64 spaceNeeded(const QString &folder, const Layout &layout);

// The first entry below the folder that FAT (and exFAT) cannot store, as a path relative to the
// folder: a name with a character FAT refuses (control characters and "*/:<>?\|" and the double
// quote), one ending in a dot or a blank (FAT drops them), or one that differs from another of
// its folder only in case. Empty when there is none.
QString firstNameFatCannotStore(const QString &folder);
// False for one name FAT cannot store by the same rules (case clashes aside).
bool fatCanStore(const QString &name);

} // namespace Tavrin::QmlWrapper::FileTree
