#pragma once

#include <QString>

namespace Tavrin::QmlWrapper::FileTree {

// Walks of a folder tree for the project checks: regular files only, hidden ones included,
// symbolic links neither counted nor followed (a copy does not take them). One system call per
// entry, as "du" makes, so a check of a large project costs about what its copy's first look
// does. A path that is not a folder holds nothing. Any thread.
qint64 totalBytes(const QString &folder);
bool holdsFileLargerThan(const QString &folder, quint64 maximum);

} // namespace Tavrin::QmlWrapper::FileTree
