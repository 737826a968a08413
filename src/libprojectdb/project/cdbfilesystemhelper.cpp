#include "libprojectdb/project/cdbfilesystemhelper.h"

#include "libprojectdb/io/cfilesystemnames.h"

#include <QDir>
#include <QFileInfo>

namespace Tavrin::Database {

QString CDBFileSystemHelper::projectPathFromDatabaseFileName(const QString &databaseFileName)
{
    if (databaseFileName.isEmpty())
        return QString();
    QDir folder = QFileInfo(databaseFileName).absoluteDir();
    if (folder.dirName() + QLatin1Char('/') != CFileSystemNames::databasePathPart())
        return QString();
    if (!folder.cdUp())
        return QString();
    QString path = folder.absolutePath();
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path;
}

QString CDBFileSystemHelper::projectDatabasePathFromProjectPath(const QString &projectPath)
{
    if (projectPath.isEmpty())
        return QString();
    QString path = projectPath;
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path + CFileSystemNames::databasePathPart();
}

} // namespace Tavrin::Database
