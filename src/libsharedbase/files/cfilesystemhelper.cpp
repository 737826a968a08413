/*
 * Offers stateless helpers for path text, free file names, sizes, folders and small file
 * operations. The methods that create unique names differ in the base they build and meet in
 * uniqueName, which adds the first free counter. Such a name is not reserved: until a file is
 * created under it, the next call can return the same one. Failures show in the return value or
 * the success flag, except in copyExternalListFiles, which only logs them.
 */
#include "libsharedbase/files/cfilesystemhelper.h"

#include "liblogging/clogger.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace Tavrin::Shared {

using Tavrin::Logging::CLogger;

const char CFileSystemHelper::LogSource[] = "Tavrin::FileSystemHelper";
const char CFileSystemHelper::DatePattern[] = "yyyy-MM-dd";
// Uses "-" between hours and minutes because getValidFileSystemName treats ":" as forbidden. Names
// made within the same minute differ only by their counter.
const char CFileSystemHelper::TimePattern[] = "HH-mm";
const char CFileSystemHelper::NameSeparator[] = "_";
const char CFileSystemHelper::CounterPattern[] = "%1";

namespace {

constexpr int LastCounter = 9998;

void log(CLogger::LogLevel level, const QString &text)
{
    CLogger::logMessage(level, QLatin1String(CFileSystemHelper::LogSource), text);
}

// "jpg" and ".jpg" both become ".jpg"; an empty extension stays empty, so no name ends in a lone
// dot.
QString normalisedExtension(const QString &extension)
{
    if (extension.isEmpty() || extension.startsWith('.'))
        return extension;
    return '.' + extension;
}

// Takes one moment for both parts, so date and time cannot come from different sides of midnight.
// The closing separator lets the counter follow directly: 14:07 ends the base with "14-07_".
QString dateTimeBase(const QDateTime &now)
{
    const QString separator = QLatin1String(CFileSystemHelper::NameSeparator);
    return now.toString(QLatin1String(CFileSystemHelper::DatePattern)) + separator
           + now.toString(QLatin1String(CFileSystemHelper::TimePattern)) + separator;
}

// Tries counters from 1 upwards against a single listing of the folder, so gaps are filled: with
// clip_0001.mp4 and clip_0003.mp4 present, the base "clip_" gives clip_0002.mp4. A missing folder
// lists nothing and yields counter 0001.
QString uniqueName(const QString &directory, const QString &base, const QString &extension,
                   bool withPath)
{
    const QString suffix = normalisedExtension(extension);
    QStringList used = QDir(directory).entryList({'*' + suffix}, QDir::Files, QDir::NoSort);
    if (suffix.isEmpty()) {
        // Without an extension, a name counts as used whatever follows its first dot:
        // clip_0001.mp4 blocks "clip_0001". This works because the bases built here contain no
        // dot.
        for (QString &name : used)
            name = name.section('.', 0, 0);
    }
    for (int counter = 1; counter <= LastCounter; ++counter) {
        // Only the counter pattern goes through arg, so a "%1" inside the caller's prefix stays as
        // it is. Counter 7 becomes "0007".
        const QString name = base
                             + QString(QLatin1String(CFileSystemHelper::CounterPattern))
                                       .arg(counter, 4, 10, QChar('0'))
                             + suffix;
        if (!used.contains(name))
            return withPath ? CFileSystemHelper::buildAbsoluteFileName(directory, name) : name;
    }
    // Reached when all counters up to LastCounter are taken; callers must check for the empty name
    // before they use it.
    return QString();
}

// On failure the returned digest covers only what was read until then, so it means nothing unless
// readable is true. An empty file is readable and has a digest.
QByteArray md5Of(const QString &path, bool &readable)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    readable = file.open(QIODevice::ReadOnly);
    // Streamed in blocks: videos are far larger than memory.
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (readable) {
        const qint64 count = file.read(block.data(), block.size());
        // Must be tested before the loop is left below: a read error and the end of the file both
        // stop the loop, and only the error may clear readable.
        if (count < 0)
            readable = false;
        if (count <= 0)
            break;
        hash.addData(block.constData(), int(count));
    }
    if (!readable)
        log(CLogger::Error,
            QStringLiteral("Could not read file content for MD5 sum check: ") + path);
    return hash.result();
}

} // namespace

QString CFileSystemHelper::fromWindowsSeparators(const QString &path)
{
    return QString(path).replace('\\', '/');
}

QString CFileSystemHelper::toWindowsSeparators(const QString &path)
{
    return QString(path).replace('/', '\\');
}

// Adds a "/" only where one is lacking: "a" and "a/" with "b" both give "a/b". An empty name
// leaves the directory with a trailing "/", which the temporary folder methods rely on.
QString CFileSystemHelper::buildPath(const QString &directory, const QString &name)
{
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

QString CFileSystemHelper::buildAbsoluteFileName(const QString &directory, const QString &fileName)
{
    return buildPath(directory, fileName);
}

// Only the last dot counts: "a.tar.gz" gives "gz". Expects a bare file name, since a dot in a
// folder name would count too.
QString CFileSystemHelper::extractFileExtension(const QString &fileName)
{
    const int dot = fileName.lastIndexOf('.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QString CFileSystemHelper::extractFileName(const QString &path)
{
    const int slash = path.lastIndexOf('/');
    // A path without "/" gives an empty string, not the path itself; so does one that ends in "/".
    return slash < 0 ? QString() : path.mid(slash + 1);
}

QString CFileSystemHelper::extractDirectoryName(const QString &path)
{
    // Cleaned as a directory object cleans it: "a/b//" and "a/b/." name "b", and "a/b/.." names
    // "a", so a folder built from the name never stands for its parent or goes above it.
    const QString directory = QDir::cleanPath(path);
    if (directory == QLatin1String("/"))
        return QString();
    return directory.mid(directory.lastIndexOf('/') + 1);
}

// Gives the absolute folder with a trailing "/": "/a/b.txt" becomes "/a/". A relative path is
// resolved against the current directory.
QString CFileSystemHelper::extractPath(const QString &filePath)
{
    if (filePath.isEmpty())
        return QString();
    const QString directory = QFileInfo(filePath).absolutePath();
    return directory.endsWith('/') ? directory : directory + '/';
}

// Replaces forbidden characters one for one, then trims trailing spaces and tabs: "a.b: c "
// becomes "a_b_ c". The dot is forbidden too, so an extension must be added afterwards. Different
// names can end up equal, as "a?" and "a*" do.
QString CFileSystemHelper::getValidFileSystemName(const QString &name)
{
    static const QString forbidden = QStringLiteral("\\\"<>|:*?/,.&");
    QString result = name;
    for (QChar &c : result) {
        if (forbidden.contains(c))
            c = '_';
    }
    int end = result.size();
    while (end > 0 && (result.at(end - 1) == ' ' || result.at(end - 1) == '\t'))
        --end;
    result.truncate(end);
    return result;
}

qint64 CFileSystemHelper::getFileSize(const QString &path)
{
    const QFileInfo info(path);
    // A missing path, a folder and an empty file all give 0, so 0 does not prove that a file
    // exists.
    return info.isFile() ? info.size() : 0;
}

qint64 CFileSystemHelper::getDiskFreeSpace(const QString &path)
{
    // Counts what the current user may still write, which can be less than all free space; it is
    // -1 when no valid volume is found.
    return QStorageInfo(path).bytesAvailable();
}

// Creates a single level: the parent must exist, and a folder that is already there gives false.
// The overload that takes a path creates missing parents and accepts an existing folder.
bool CFileSystemHelper::createDirectory(const QString &parentDirectory, const QString &name)
{
    if (name.isEmpty())
        return false;
    return QDir(parentDirectory).mkdir(name);
}

bool CFileSystemHelper::createDirectory(const QString &path)
{
    // Reports a failed creation: callers check the result before they write into the folder.
    return QDir().mkpath(path);
}

QString CFileSystemHelper::getTempDirPath()
{
    return buildPath(QDir::tempPath(), QString());
}

QString CFileSystemHelper::createUniqueTempDirectory()
{
    // Qt names no temporary folder when the one it is given is missing: the template would
    // then put the folder at the root of the file system.
    if (QDir::tempPath().isEmpty())
        return QString();
    QTemporaryDir directory(getTempDirPath() + QStringLiteral("XXXXXX"));
    if (!directory.isValid())
        return QString();
    // Otherwise the folder would be deleted when the local object goes out of scope on return.
    // From here on its removal is up to the caller.
    directory.setAutoRemove(false);
    return buildPath(directory.path(), QString());
}

QString CFileSystemHelper::projectNameFromPath(QString projectPath)
{
    // Drops one trailing "/", without which the name would come out empty: "/p/show/" gives
    // "show".
    if (projectPath.endsWith('/'))
        projectPath.chop(1);
    return projectPath.mid(projectPath.lastIndexOf('/') + 1);
}

QString CFileSystemHelper::getPreferredSuffixFromMIMEType(const QMimeType &type)
{
    // A type can list several suffixes for the same format; "jpg" wins whenever it is among them,
    // whichever one the type itself prefers.
    if (type.suffixes().contains(QStringLiteral("jpg")))
        return QStringLiteral("jpg");
    return type.preferredSuffix();
}

QString CFileSystemHelper::getPreferredSuffixFromMIMEType(const QString &mimeType)
{
    return getPreferredSuffixFromMIMEType(QMimeDatabase().mimeTypeForName(mimeType));
}

// Adds up file sizes recursively, hidden entries included. Links inside the tree are left out, so
// a link back to a parent folder cannot cause endless recursion; path itself may be a link to a
// folder.
qint64 CFileSystemHelper::getDirectorySize(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return 0;
    qint64 size = 0;
    const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
            QDir::NoSort);
    for (const QFileInfo &entry : entries)
        size += entry.isDir() ? getDirectorySize(entry.absoluteFilePath()) : entry.size();
    return size;
}

QString CFileSystemHelper::createUniqueFileNameWithPrefix(const QString &directory,
                                                          const QString &prefix,
                                                          const QString &extension, bool withPath)
{
    // The prefix is cleaned before the separator is added: "Scene 1." becomes "Scene 1__", and the
    // first name for "jpg" is "Scene 1__0001.jpg".
    const QString base = getValidFileSystemName(prefix) + QLatin1String(NameSeparator);
    return uniqueName(directory, base, extension, withPath);
}

QString CFileSystemHelper::createUniqueFileName(const QString &directory, const QString &extension,
                                                bool withPath)
{
    return uniqueName(directory, dateTimeBase(QDateTime::currentDateTime()), extension, withPath);
}

QString CFileSystemHelper::createUniqueMediaFileName(const QString &directory,
                                                     const QString &prefix,
                                                     const QString &extension, bool withDateTime,
                                                     bool withPath)
{
    // An empty prefix always leads to a date and time name, even when withDateTime is false, as
    // the counter would otherwise stand alone.
    if (prefix.isEmpty())
        return createUniqueFileName(directory, extension, withPath);
    if (!withDateTime)
        return createUniqueFileNameWithPrefix(directory, prefix, extension, withPath);
    const QString base = getValidFileSystemName(prefix) + QLatin1String(NameSeparator)
                         + dateTimeBase(QDateTime::currentDateTime());
    return uniqueName(directory, base, extension, withPath);
}

// Stops at the first file that cannot be removed, a missing one included: if the second of three
// fails, the first is gone and the third stays. An empty list counts as success. The clean-up runs
// even after a failure and does not affect the result.
bool CFileSystemHelper::deleteFiles(const QStringList &files, bool cleanUp)
{
    bool allRemoved = true;
    for (const QString &file : files) {
        if (!QFile::remove(file)) {
            allRemoved = false;
            break;
        }
    }
    if (cleanUp) {
        QStringList visited;
        // Goes through the whole list, including files that were not removed; a folder that still
        // holds one is not empty and therefore stays. Only the direct parent of a file is tried,
        // not the folders above it.
        for (const QString &file : files) {
            const QFileInfo parent(QFileInfo(file).absolutePath());
            if (!parent.isDir() || !parent.isReadable())
                continue;
            const QString parentPath = parent.absoluteFilePath();
            if (visited.contains(parentPath))
                continue;
            visited << parentPath;
            QDir().rmdir(parentPath); // only succeeds when empty
        }
    }
    return allRemoved;
}

void CFileSystemHelper::copyExternalListFiles(const QString &sourceDirectory,
                                              const QString &destinationDirectory)
{
    // Comes before the source is checked, so the destination exists afterwards even when there is
    // nothing to copy.
    if (!QDir().mkpath(destinationDirectory)) {
        log(CLogger::Warning,
            QStringLiteral("Cannot create external lists directory: ") + destinationDirectory);
        return;
    }
    const QDir source(sourceDirectory);
    if (!source.exists()) {
        log(CLogger::Debug, QStringLiteral("Source directory for external lists does not exist: ")
                                    + sourceDirectory);
        return;
    }
    const QStringList files =
            source.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::NoSort);
    if (files.isEmpty()) {
        log(CLogger::Debug, QStringLiteral("No .mdb files found in: ") + sourceDirectory);
        return;
    }
    log(CLogger::Info, QStringLiteral("Copying external list files from ") + sourceDirectory
                               + QStringLiteral(" to ") + destinationDirectory);
    const QDir destination(destinationDirectory);
    for (const QString &name : files) {
        // Files already at the destination are kept, whatever their content, so a repeated call
        // adds only the missing ones.
        if (destination.exists(name))
            continue;
        // A failed copy is logged and the loop goes on, so the closing message does not mean that
        // every file was copied.
        if (QFile::copy(source.filePath(name), destination.filePath(name)))
            log(CLogger::Info, QStringLiteral("Copied external list file: ") + name);
        else
            log(CLogger::Warning, QStringLiteral("Failed to copy external list file: ") + name);
    }
    log(CLogger::Info, QStringLiteral("External list files copy completed"));
}

// Compares contents by their MD5 sums. A false result has two meanings that success tells apart:
// the files differ when it is true, and one could not be read when it is false.
bool CFileSystemHelper::compareFiles(const QString &firstPath, const QString &secondPath,
                                     bool &success)
{
    success = true;
    const QByteArray first = md5Of(firstPath, success);
    if (!success)
        return false;
    const QByteArray second = md5Of(secondPath, success);
    if (!success)
        return false;
    return first == second;
}

} // namespace Tavrin::Shared
