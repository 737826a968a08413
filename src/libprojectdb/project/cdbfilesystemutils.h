#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>
#include <QStringList>

namespace Tavrin::Database {

// Names of the files of a project folder and its folder tree. Stateless.
class LIBPROJECTDB_EXPORT CDBFileSystemUtils
{
public:
    CDBFileSystemUtils() = delete;

    // The folder, with "/" appended when missing, followed by "project.zd".
    static QString projectXMLFileNameFromProjectPath(const QString &projectPath);
    // The folders of a project, relative and in the order of creation.
    static QStringList projectStructureFolders();
    // The path must end with "/": the folders are appended to it as they stand. Stops at the
    // first folder that cannot be made; existing folders count as made.
    static bool createProjectStructure(const QString &projectPath);
    // A project name becomes a folder and file names: only a single, visible path component
    // (no separator, not "." or "..", no control character, no leading or trailing blank).
    static bool isValidProjectFolderName(const QString &name);
    // A name a project may be given (created, renamed, imported or downloaded): a valid folder
    // name that does not begin with ".".
    static bool isValidNewProjectName(const QString &name);
    // The entries of the folder, hidden ones too, whose names are the given name in one Unicode
    // normalisation form or another: names the operator cannot tell apart.
    static QStringList entriesNamedAlike(const QString &folder, const QString &name);
    // The project folders of the projects root that a projects list shows: every visible
    // sub-folder whose project file can be read. A new project is built in a hidden folder, so
    // what an interrupted creation left is never among them.
    static QStringList projectFolders(const QString &projectsRootPath);
};

} // namespace Tavrin::Database
