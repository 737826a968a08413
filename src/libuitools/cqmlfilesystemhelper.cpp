/*
 * Lets QML create, inspect, list, compare and delete files and folders through thin calls to the
 * shared helpers and Qt's file classes. The object keeps no state of its own, so no call has to
 * come before another. createFolder takes the strictest path, for names typed by an operator: the
 * name is checked, then parent and root are resolved to canonical paths and compared, and then the
 * folder is made. Failures of createDirectory and refusals of createFolder are also logged.
 */
#include "libuitools/cqmlfilesystemhelper.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/locale/sizeformater.h"
#include "libsharedbase/system/usbdrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Tavrin::UiTools {

using Shared::CFileSystemHelper;

CQmlFileSystemHelper::CQmlFileSystemHelper(QObject *parent) : QObject(parent) { }

bool CQmlFileSystemHelper::createDirectory(const QString &path) const
{
    // The disk is asked again after the helper reports success, so true means a directory really
    // is there. An empty path never reaches the helper.
    if (!path.isEmpty() && CFileSystemHelper::createDirectory(path) && QFileInfo(path).isDir())
        return true;
    Logging::CLogger::logMessage(Logging::CLogger::Error,
                                 QStringLiteral("Tavrin::UiTools::CQmlFileSystemHelper"),
                                 QStringLiteral("Could not create the directory: ") + path);
    return false;
}

QString CQmlFileSystemHelper::dirNameFromPath(const QString &path) const
{
    return CFileSystemHelper::extractDirectoryName(path);
}

QString CQmlFileSystemHelper::extractFileExtension(const QString &fileName) const
{
    return CFileSystemHelper::extractFileExtension(fileName);
}

QString CQmlFileSystemHelper::fileNameFromFilePath(const QString &filePath) const
{
    return CFileSystemHelper::extractFileName(filePath);
}

QString CQmlFileSystemHelper::unitPath(const QString &path) const
{
    return Shared::MountedUSBDeviceList::unitPath(path);
}

QString CQmlFileSystemHelper::extractPath(const QString &fullFileName) const
{
    return CFileSystemHelper::extractPath(fullFileName);
}

QString CQmlFileSystemHelper::buildPath(const QString &basePath, const QString &dirName) const
{
    return CFileSystemHelper::buildPath(basePath, dirName);
}

QString CQmlFileSystemHelper::buildAbsoluteFileName(const QString &path,
                                                    const QString &fileName) const
{
    return CFileSystemHelper::buildAbsoluteFileName(path, fileName);
}

bool CQmlFileSystemHelper::deleteFile(const QString &fileName) const
{
    // False also when there was no such file to remove.
    return QFile::remove(fileName);
}

bool CQmlFileSystemHelper::deleteFiles(const QStringList &fileNames,
                                       bool bDeleteEmptyDirectories) const
{
    return CFileSystemHelper::deleteFiles(fileNames, bDeleteEmptyDirectories);
}

QString CQmlFileSystemHelper::getValidFileSystemName(const QString &name) const
{
    return CFileSystemHelper::getValidFileSystemName(name);
}

QString CQmlFileSystemHelper::tempDirPath() const
{
    return CFileSystemHelper::getTempDirPath();
}

QString CQmlFileSystemHelper::uniqueTempDirPath() const
{
    return CFileSystemHelper::createUniqueTempDirectory();
}

QString CQmlFileSystemHelper::formatSize(qint64 size) const
{
    return Shared::SizeFormater::toString(size);
}

qint64 CQmlFileSystemHelper::getFileSize(const QString &path) const
{
    return CFileSystemHelper::getFileSize(path);
}

qint64 CQmlFileSystemHelper::getDirectorySize(const QString &path) const
{
    return CFileSystemHelper::getDirectorySize(path);
}

qint64 CQmlFileSystemHelper::getDiskFreeSpace(const QString &path) const
{
    return CFileSystemHelper::getDiskFreeSpace(path);
}

bool CQmlFileSystemHelper::folderExists(const QString &path) const
{
    return QFileInfo(path).isDir();
}

bool CQmlFileSystemHelper::isfolderEmpty(const QString &path) const
{
    // QDir::System counts broken links and special files as content, and without NoDotAndDotDot no
    // folder would ever be empty. A folder that does not exist gives true as well.
    return QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool CQmlFileSystemHelper::fileExists(const QString &path) const
{
    // True for a directory too; a link whose target is missing gives false.
    return QFileInfo::exists(path);
}

void CQmlFileSystemHelper::compareFiles(const QString &path1, const QString &path2,
                                        QObject *result) const
{
    bool succeed = false;
    const bool identical = CFileSystemHelper::compareFiles(path1, path2, succeed);
    if (!result)
        return;
    result->setProperty("succeed", succeed);
    // A comparison that failed must not read as a match, whatever the helper returned.
    result->setProperty("identical", succeed && identical);
}

bool CQmlFileSystemHelper::isPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.trimmed() != name)
        return false;
    // The format category covers invisible characters such as the zero-width space, with which two
    // different names would look the same on screen.
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\')
               || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

bool CQmlFileSystemHelper::isPlainProjectName(const QString &name)
{
    return isPlainFolderName(name) && Database::CDBFileSystemUtils::isValidNewProjectName(name);
}

bool CQmlFileSystemHelper::createFolder(const QString &path, const QString &newFolderName,
                                        const QString &root) const
{
    const auto refuse = [&](const char *why) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Warning, QStringLiteral("Tavrin::UiTools::CQmlFileSystemHelper"),
                QStringLiteral("No folder created in %1: %2").arg(path, QLatin1String(why)));
        return false;
    };
    if (!isPlainFolderName(newFolderName))
        return refuse("the name is not a plain folder name");
    // Links and ".." are resolved here, and a path that does not exist comes back empty. Without
    // this, "/media/usb/../etc" would pass the text comparison with the root below.
    const QString parent = QFileInfo(path).canonicalFilePath();
    if (parent.isEmpty() || !QFileInfo(parent).isDir())
        return refuse("the folder does not exist");
    if (!root.isEmpty()) {
        const QString top = QFileInfo(root).canonicalFilePath();
        // The added slash makes the prefix end at a folder boundary: with top "/media/usb",
        // "/media/usb2/x" does not start with "/media/usb/" and is refused. A top of "/" has its
        // slash already; a second would match nothing.
        if (top.isEmpty()
            || (parent != top
                && !parent.startsWith(top.endsWith(QLatin1Char('/')) ? top
                                                                     : top + QLatin1Char('/'))))
            return refuse("the folder lies outside the drive");
    }
    // The resolved parent is used, not path, so the folder is made where the checks looked.
    return CFileSystemHelper::createDirectory(parent, newFolderName);
}

QString CQmlFileSystemHelper::generateReportFileName(const QString &projectPath,
                                                     const QString &fileName) const
{
    const QString name =
            fileName.isEmpty() ? CFileSystemHelper::projectNameFromPath(projectPath) : fileName;
    // The parts are joined as they stand, with no separator added here.
    return projectPath + Database::CFileSystemNames::documentationPathPart() + name
           + QStringLiteral(".pdf");
}

QString CQmlFileSystemHelper::generateImageFilePath(const QString &projectPath,
                                                    const QString &fileName) const
{
    return projectPath + Database::CFileSystemNames::documentationPathPart() + fileName;
}

QString CQmlFileSystemHelper::logoPathPart() const
{
    return Database::CFileSystemNames::logoPathPart();
}

QStringList CQmlFileSystemHelper::listDir(const QString &dirPath) const
{
    QStringList names;
    const QFileInfoList entries =
            QDir(dirPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // QDir::Files also lists links to files, which are dropped here.
        if (!entry.isSymLink() && entry.isFile())
            names << entry.fileName();
    }
    // Sorted without regard to case, so "b.txt" comes between "A.txt" and "C.txt"; plain code
    // order would put it last.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QVariant CQmlFileSystemHelper::readFile(const QString &filePath) const
{
    QFile file(filePath);
    // An invalid variant means the file could not be opened, while an empty file gives a valid,
    // empty byte array. Text mode turns CR LF line ends into LF.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QVariant();
    return file.readAll();
}

} // namespace Tavrin::UiTools
