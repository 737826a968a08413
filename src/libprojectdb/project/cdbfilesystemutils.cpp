#include "libprojectdb/project/cdbfilesystemutils.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"

#include <QDir>

namespace Tavrin::Database {

QString CDBFileSystemUtils::projectXMLFileNameFromProjectPath(const QString &projectPath)
{
    if (projectPath.isEmpty())
        return QString();
    QString path = projectPath;
    if (!path.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('/'));
    return path + CFileSystemNames::projectXMLFileName();
}

QStringList CDBFileSystemUtils::projectStructureFolders()
{
    using N = CFileSystemNames;
    return {N::databasePathPart(),
            N::picturePathPart() + N::nodePathPart(),
            N::picturePathPart() + N::sectionPathPart(),
            N::videoPathPart() + N::nodePathPart(),
            N::videoPathPart() + N::sectionPathPart(),
            N::documentationPathPart(),
            N::backupPathPart(),
            N::exchangePathPart(),
            N::reportPathPart(),
            N::transferPathPart(),
            N::logoPathPart(),
            N::graphics3DPathPart(),
            N::inclinationPathPart(),
            N::laserPathPart(),
            N::pressurePathPart(),
            N::vozeRaPathPart(),
            N::temperaturePathPart(),
            N::laserPathPart() + N::torvikPathPart()};
}

bool CDBFileSystemUtils::createProjectStructure(const QString &projectPath)
{
    const QStringList folders = projectStructureFolders();
    for (const QString &folder : folders) {
        if (!QDir().mkpath(projectPath + folder))
            return false;
    }
    return true;
}

bool CDBFileSystemUtils::isValidProjectFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.front().isSpace() || name.back().isSpace())
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

bool CDBFileSystemUtils::isValidNewProjectName(const QString &name)
{
    // A hidden folder: the project list would never show it while its name stays taken, and
    // the folders a creation or a download builds in are hidden ones.
    return isValidProjectFolderName(name) && !name.startsWith(QLatin1Char('.'));
}

QStringList CDBFileSystemUtils::entriesNamedAlike(const QString &folder, const QString &name)
{
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    QStringList alike;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                       | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.normalized(QString::NormalizationForm_C) == wanted)
            alike.append(entry);
    }
    return alike;
}

QStringList CDBFileSystemUtils::projectFolders(const QString &projectsRootPath)
{
    const QDir root(projectsRootPath);
    QStringList folders;
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = root.absoluteFilePath(entry) + QLatin1Char('/');
        CProjectXMLData data;
        if (CProjectXMLReader().readFile(projectXMLFileNameFromProjectPath(folder), data))
            folders.append(folder);
    }
    return folders;
}

} // namespace Tavrin::Database
