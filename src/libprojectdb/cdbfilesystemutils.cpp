/*
 * Builds the path of a project's XML file; "/p" and "/p/" give the same result, without a doubled
 * slash.
 */
#include "libprojectdb/cdbfilesystemutils.h"

#include "libprojectdb/cfilesystemnames.h"

namespace Tavrin::Database {

QString CDBFileSystemUtils::projectXMLFileNameFromProjectPath(const QString &projectPath)
{
    QString path = projectPath;
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path + CFileSystemNames::projectXMLFileName();
}

} // namespace Tavrin::Database
