#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// Names of the files of a project folder. Stateless.
class LIBPROJECTDB_EXPORT CDBFileSystemUtils
{
public:
    CDBFileSystemUtils() = delete;

    // The folder, with "/" appended when missing, followed by "project.zd".
    static QString projectXMLFileNameFromProjectPath(const QString &projectPath);
};

} // namespace Tavrin::Database
