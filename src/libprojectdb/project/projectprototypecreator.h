#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// The prototype project "ProjectPrototype" in the application directory: the folder tree and
// empty project and meta databases that every new project is copied from. Rebuilt on the GUI
// thread at start-up, before any operation runs; copied later on the executor thread.
class LIBPROJECTDB_EXPORT ProjectPrototypeCreator
{
public:
    ProjectPrototypeCreator() = delete;

    // Computed on the first call, then fixed for the life of the process; ends with "/".
    static const QString &prototypePath();
    static QString prototypeUserDbName();
    static QString prototypeMetaDbName();

    static bool create();
    static bool createDirectoryStructure();
    static bool createPrototypeDatabases();
    // Rebuilds a missing prototype first.
    static bool copyPrototype(const QString &destination);
    // Never overwrites an existing file; the first failure ends the copy, what was copied stays.
    // Nothing is synced: the new project's folder is synced whole when it is complete.
    static bool copyRecursively(const QString &source, const QString &destination);
};

} // namespace Tavrin::Database
