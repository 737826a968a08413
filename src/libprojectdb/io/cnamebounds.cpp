/*
 * Computes how many UTF-8 bytes a project name may have so that the files made from it can still
 * be opened. The projects folder is first brought to its absolute form, then the fixed path parts
 * are subtracted from the limits, and the smallest remainder counts.
 */
#include "libprojectdb/io/cnamebounds.h"

#include "libprojectdb/io/cfilesystemnames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Tavrin::Database {

namespace {

int utf8Bytes(const QString &text)
{
    return text.toUtf8().size();
}

// The folder as SQLite sees it: absolute, links resolved when it exists, ending with "/".
QString projectsFolderAsOpened(const QString &projectsRootPath)
{
    const QFileInfo info(projectsRootPath);
    QString folder = info.exists() ? info.canonicalFilePath() : QString();
    // canonicalFilePath() needs an existing folder; for one still to be made, the cleaned absolute
    // path stands in, with links unresolved.
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absoluteFilePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

} // namespace

bool CNameBounds::fitsBytes(const QString &name, int maximumBytes)
{
    return utf8Bytes(name) <= maximumBytes;
}

int CNameBounds::maximumProjectNameBytes(const QString &projectsRootPath)
{
    const int root = utf8Bytes(projectsFolderAsOpened(projectsRootPath));
    const int database = utf8Bytes(CFileSystemNames::databasePathPart());
    const int metaFile = utf8Bytes(CFileSystemNames::metaDatabasePart()
                                   + CFileSystemNames::sqLiteDatabaseFileExtension());
    // root + name + "/" + "DB/" + name + "_Meta.db3"
    const int twice = (MaximumDatabasePathBytes - root - 1 - database - metaFile) / 2;
    // root + build folder (its prefix and up to 13 base-36 digits) + "/" + "DB/" + name + ...
    const int buildFolder = utf8Bytes(CFileSystemNames::newProjectFolderPrefix()) + 13;
    const int once = MaximumDatabasePathBytes - root - buildFolder - 1 - database - metaFile;
    // With a 104-byte root, twice is (504-104-1-3-9)/2 = 193 and once is 353, so 193 wins over
    // 235. With a 450-byte root, twice is 20 but once only 7. Longer roots turn the remainders
    // negative, hence the floor of 0.
    return std::max(0, std::min({MaximumProjectFileNameBytes, twice, once}));
}

bool CNameBounds::projectNameFits(const QString &projectsRootPath, const QString &name)
{
    return fitsBytes(name, maximumProjectNameBytes(projectsRootPath));
}

} // namespace Tavrin::Database
