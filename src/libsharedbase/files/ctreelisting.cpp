/*
 * Lists a folder tree relative to its root and offers helpers to open, create, remove and split
 * paths. list works through a queue of subfolders, opens each with openFolderBelow and lets
 * listOpenFolder sort its entries into files, links and further subfolders. Below the root,
 * folders are opened one name at a time relative to an open descriptor and links are not followed,
 * so the walk stays inside the tree. Descriptors are handed over with release, and the receiver
 * closes them.
 */
#include "libsharedbase/files/ctreelisting.h"

#include <QQueue>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Tavrin::Shared {

namespace {

// O_NOFOLLOW makes opening a link fail, O_DIRECTORY does the same for anything but a folder, and
// O_CLOEXEC keeps the descriptor from programs started meanwhile.
constexpr int ListingFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Lists the entries of one open folder into the listing; false when it cannot be read.
// Its real subfolders are appended to subfolders.
bool listOpenFolder(int fd, const QByteArray &relative, CTreeListing &listing,
                    QList<QByteArray> &subfolders)
{
    // Takes over fd on every path: closedir closes it at the end, and it is closed by hand if no
    // stream could be made.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    const QByteArray prefix = relative.isEmpty() ? QByteArray() : relative + '/';
    bool ok = true;
    for (;;) {
        // readdir returns null both at the end and on an error. Only errno tells them apart, so it
        // must be zero before each call.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        if (entry->d_name[0] == '.')
            continue; // hidden, "." and ".."
        const QByteArray name(entry->d_name);
        unsigned char type = entry->d_type;
        struct stat status;
        // Regular files need the status for their size, and some file systems report no type at
        // all. The type is then set anew from the status, so the size is read only when it was
        // filled in.
        const bool needStat = type == DT_UNKNOWN || type == DT_REG;
        if (needStat) {
            if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone since it was read
            type = S_ISLNK(status.st_mode)   ? DT_LNK
                   : S_ISDIR(status.st_mode) ? DT_DIR
                   : S_ISREG(status.st_mode) ? DT_REG
                                             : DT_UNKNOWN;
        }
        if (type == DT_LNK)
            listing.links << prefix + name;
        else if (type == DT_DIR)
            subfolders << prefix + name;
        else if (type == DT_REG)
            listing.files.append({prefix + name, qint64(status.st_size)});
        // Devices, pipes and sockets are neither copied nor counted.
    }
    ::closedir(dir);
    return ok;
}

} // namespace

// Unlike the folders below it, the root itself may be a link to a folder.
CTreeListing CTreeListing::list(const QByteArray &root)
{
    const CFileDescriptor fd(::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isValid()) {
        CTreeListing listing;
        // A missing root lists nothing; one that is there but cannot be opened is unread.
        if (errno != ENOENT && errno != ENOTDIR)
            listing.unreadableFolder = ".";
        return listing;
    }
    return list(fd.get());
}

// Goes level by level, so a folder comes before its subfolders: a, b, then a/x. An unreadable
// subfolder stays in folders, the first such is kept in unreadableFolder, and the walk goes on.
CTreeListing CTreeListing::list(int rootFd)
{
    CTreeListing listing;
    QQueue<QByteArray> pending;
    QList<QByteArray> subfolders;
    // A fresh descriptor is opened for the root, because listOpenFolder closes the one it gets and
    // rootFd remains the caller's.
    CFileDescriptor root = openFolderBelow(rootFd, QByteArray());
    if (!root.isValid() || !listOpenFolder(root.release(), QByteArray(), listing, subfolders)) {
        listing.unreadableFolder = ".";
        return listing;
    }
    for (const QByteArray &sub : qAsConst(subfolders))
        pending.enqueue(sub);
    while (!pending.isEmpty()) {
        const QByteArray relative = pending.dequeue();
        listing.folders << relative;
        subfolders.clear();
        CFileDescriptor folder = openFolderBelow(rootFd, relative);
        if (!folder.isValid() || !listOpenFolder(folder.release(), relative, listing, subfolders)) {
            if (listing.unreadableFolder.isEmpty())
                listing.unreadableFolder = relative;
            continue;
        }
        for (const QByteArray &sub : qAsConst(subfolders))
            pending.enqueue(sub);
    }
    return listing;
}

// Empty names and "." are skipped, so "a//b/./c" opens a, b and c; ".." gives an invalid
// descriptor. With created set, missing folders are made on the way and only those are noted,
// parents first, even if a later step fails.
CFileDescriptor CTreeListing::openFolderBelow(int rootFd, const QByteArray &relative,
                                              QList<QByteArray> *created)
{
    CFileDescriptor current(::openat(rootFd, ".", ListingFolderFlags));
    int start = 0;
    while (current.isValid() && start < relative.size()) {
        int end = relative.indexOf('/', start);
        if (end < 0)
            end = relative.size();
        const QByteArray name = relative.mid(start, end - start);
        start = end + 1;
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..")
            return CFileDescriptor();
        if (created) {
            if (::mkdirat(current.get(), name.constData(), 0777) == 0)
                *created << relative.left(end);
            else if (errno != EEXIST)
                return CFileDescriptor();
        }
        // The argument is evaluated before reset runs, so the parent is still open while its child
        // is being opened.
        current.reset(::openat(current.get(), name.constData(), ListingFolderFlags));
    }
    return current;
}

QByteArray CTreeListing::linkTarget(int dirFd, const QByteArray &name)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length =
            ::readlinkat(dirFd, name.constData(), buffer.data(), size_t(buffer.size()));
    // readlinkat cuts long targets silently, so a full buffer counts as a failure. Up to 4095
    // bytes are returned.
    if (length < 0 || length >= buffer.size())
        return QByteArray();
    buffer.truncate(int(length));
    return buffer;
}

// A name that is already gone counts as removed. A link is removed itself, not what it points to.
bool CTreeListing::removeTreeAt(int dirFd, const QByteArray &name)
{
    struct stat status;
    if (::fstatat(dirFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlinkat(dirFd, name.constData(), 0) == 0;
    bool removed = true;
    {
        const int fd = ::openat(dirFd, name.constData(), ListingFolderFlags);
        DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (!dir) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        // The names are collected first, so that nothing is deleted while the folder is still
        // being read.
        QList<QByteArray> names;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray entryName(entry->d_name);
            if (entryName != "." && entryName != "..")
                names << entryName;
        }
        // The recursive call stands before "&& removed", so the remaining entries are still tried
        // after a failure.
        for (const QByteArray &entryName : qAsConst(names))
            removed = removeTreeAt(::dirfd(dir), entryName) && removed;
        ::closedir(dir);
    }
    return ::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) == 0 && removed;
}

// "/a/b/./" becomes "/a/b/." and then "/a/b". The size checks keep "/" and "/." as they are, so
// the result of a non-empty path is never empty.
QByteArray CTreeListing::withoutTrailingSeparators(QByteArray path)
{
    for (;;) {
        if (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        else if (path.size() > 2 && path.endsWith("/."))
            path.chop(2);
        else
            return path;
    }
}

// "a/b/c" gives "a/b" and "c", "/a" gives "/" and "a", and "c" gives "." and "c". A trailing slash
// would leave the name empty, so it has to be removed beforehand.
void CTreeListing::splitPath(const QByteArray &path, QByteArray *folder, QByteArray *name)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0) {
        *folder = ".";
        *name = path;
    } else {
        *folder = slash == 0 ? QByteArray("/") : path.left(slash);
        *name = path.mid(slash + 1);
    }
}

} // namespace Tavrin::Shared
