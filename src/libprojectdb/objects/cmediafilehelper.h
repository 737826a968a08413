#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

namespace Tavrin::Database {

class CDomainObject;
class CProjectObject;

// The files of media and document rows. Projects arrive from USB drives and the cloud, so names
// and folders read from rows are confined to the project folder, and a new name must be a bare
// file name. Stateless; runs on the calling thread with its own connection.
class LIBPROJECTDB_EXPORT CMediaFileHelper
{
public:
    CMediaFileHelper() = delete;

    // Not empty, no separator, no NUL or control character, not "." or "..".
    static bool isBareFileName(const QString &name);
    // A folder below the project folder: relative, without "." or ".." segments.
    static bool isProjectSubFolder(const QString &folder);
    // True when the folder holding the file, with every link resolved, lies within the project
    // folder: an imported folder may be a link that leads elsewhere. A missing folder holds no
    // file to touch and passes.
    static bool isInsideProjectFolder(const QString &projectPath, const QString &filePath);
    // The project folder, the folder and the name; empty when the object has no project or the
    // name or folder would leave the project folder (logged).
    static QString fullFileName(const CDomainObject &object, const QString &folder,
                                const QString &fileName);
    // Renames the file within its folder, never over an existing file, and writes the new name
    // into the object's row; a row that is not updated renames the file back. A file that
    // another row of the table names keeps its old name as well.
    static bool renameFile(CDomainObject &object, const QString &fileNameColumn,
                           const QString &fileName, const QString &fullPath,
                           const QString &newName);
    // True when a row of the table names the file in that column; false also when the database
    // cannot be read (logged).
    static bool isFileNamedInTable(const CProjectObject &project, DBTableType table,
                                   const QString &fileNameColumn, const QString &fileName);
};

} // namespace Tavrin::Database
