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

bool syncPath(const QString &path, int flags)
{
    CFileDescriptor file(
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags));
    if (!file.isValid())
        return false;
    // A file system that cannot sync a folder writes its entries at once or not at all.
    return ::fsync(file.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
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
    if (::link(from.constData(), to.constData()) == 0)
        return ::unlink(from.constData()) == 0;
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
    const bool moved = replace ? ::rename(source.constData(), target.constData()) == 0
                               : renameNoReplace(source, target);
    if (!moved)
        return false;
    const bool synced = syncFolder(folderOf(to));
    return (folderOf(from) == folderOf(to) || syncFolder(folderOf(from))) && synced;
}

bool CDurableFiles::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || (::unlink(name.constData()) != 0 && errno != ENOENT))
        return false;
    return syncFolder(folderOf(path));
}

} // namespace Tavrin::Shared
