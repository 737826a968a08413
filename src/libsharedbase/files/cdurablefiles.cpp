#include "libsharedbase/files/cdurablefiles.h"

#include "libsharedbase/files/cfiledescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin::Shared {

namespace {

CFileDescriptor openPath(const QString &path, int flags)
{
    return CFileDescriptor(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags));
}

bool syncDescriptor(const CFileDescriptor &file)
{
    // A file system that cannot sync a folder writes its entries at once or not at all.
    return file.isValid() && (::fsync(file.get()) == 0 || errno == EINVAL || errno == ENOTSUP);
}

bool syncPath(const QString &path, int flags)
{
    return syncDescriptor(openPath(path, flags));
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name as well; without
    // hard links (FAT) the name is looked at first.
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return true;
        // Both names would stay: the new one goes again, the file keeps its old name.
        ::unlink(to.constData());
        return false;
    }
    struct stat status = {};
    if (errno == EEXIST || ::lstat(to.constData(), &status) == 0 || errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

bool CDurableFiles::syncFile(const QString &path)
{
    return syncPath(path, 0);
}

bool CDurableFiles::syncFolder(const QString &path)
{
    return syncPath(path, O_DIRECTORY);
}

bool CDurableFiles::move(const QString &from, const QString &to, bool replace)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat status = {};
    if (source.isEmpty() || target.isEmpty() || ::lstat(source.constData(), &status) != 0
        || !S_ISREG(status.st_mode) || !syncFile(from))
        return false;
    // The folders are opened before the name changes: one that cannot be synced stops the move
    // while the file still has its old name.
    const bool oneFolder = folderOf(from) == folderOf(to);
    const CFileDescriptor targetFolder = openPath(folderOf(to), O_DIRECTORY);
    const CFileDescriptor sourceFolder =
            oneFolder ? CFileDescriptor() : openPath(folderOf(from), O_DIRECTORY);
    if (!targetFolder.isValid() || (!oneFolder && !sourceFolder.isValid()))
        return false;
    const bool targetExisted = ::lstat(target.constData(), &status) == 0;
    const bool moved = replace ? ::rename(source.constData(), target.constData()) == 0
                               : renameNoReplace(source, target);
    if (!moved)
        return false;
    const bool synced = syncDescriptor(targetFolder) && (oneFolder || syncDescriptor(sourceFolder));
    if (synced)
        return true;
    // False means the file keeps its old name: a rename that cannot be made durable is taken
    // back. Over a replaced file there is no way back; the file has its new name then.
    if (targetExisted || !renameNoReplace(target, source))
        return true;
    syncDescriptor(targetFolder);
    if (!oneFolder)
        syncDescriptor(sourceFolder);
    return false;
}

bool CDurableFiles::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || (::unlink(name.constData()) != 0 && errno != ENOENT))
        return false;
    return syncFolder(folderOf(path));
}

} // namespace Tavrin::Shared
