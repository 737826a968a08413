#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

class QLockFile;

namespace Tavrin::Database {

class CDomainObjectChangeSetPrivate;
class CProjectXMLData;

// Writes the project file "project.zd". A write replaces the file whole and atomically: a
// failure leaves the old file as it was. Rewrites after a change read, change and write the
// file under one lock file, so concurrent rewrites do not lose each other's changes.
class LIBPROJECTDB_EXPORT CProjectXMLWriter
{
public:
    CProjectXMLWriter();
    ~CProjectXMLWriter();

    bool writeFile(const QString &fileName, const CProjectXMLData &data);
    // Writes a file that does not exist yet in place, without a sync: for a new folder that its
    // maker syncs whole and removes again on failure.
    bool writeNewFile(const QString &fileName, const CProjectXMLData &data);
    // Carries a written project change set's description, client and contractor into the file;
    // true when nothing needed rewriting.
    static bool updateProjectZDFile(DBTableType tableType,
                                    const CDomainObjectChangeSetPrivate &changeSet,
                                    const QString &projectPath);
    // Takes the lock file of a project file, lockFileName being the name lock was made with.
    static bool lockProjectFile(QLockFile &lock, const QString &lockFileName);
    // How old an empty lock file must be to count as left by a killed process.
    static constexpr qint64 EmptyLockStaleMs = 2000;
};

} // namespace Tavrin::Database
