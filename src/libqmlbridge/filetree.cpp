#include "libqmlbridge/filetree.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin::QmlWrapper::FileTree {

namespace {

// Calls visit with the size of every regular file below the open folder, which it closes;
// false when visit stopped the walk.
bool walkFolder(int folder, const std::function<bool(qint64)> &visit)
{
    DIR *dir = fdopendir(folder);
    if (!dir) {
        close(folder);
        return true;
    }
    bool going = true;
    while (going) {
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info;
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode)) {
            going = visit(info.st_size);
        } else if (S_ISDIR(info.st_mode)) {
            const int child =
                    openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                going = walkFolder(child, visit);
        }
    }
    closedir(dir);
    return going;
}

bool walk(const QString &folder, const std::function<bool(qint64)> &visit)
{
    const int top = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return top < 0 || walkFolder(top, visit);
}

} // namespace

qint64 totalBytes(const QString &folder)
{
    qint64 bytes = 0;
    walk(folder, [&bytes](qint64 size) {
        bytes += size;
        return true;
    });
    return bytes;
}

bool holdsFileLargerThan(const QString &folder, quint64 maximum)
{
    return !walk(folder, [maximum](qint64 size) { return quint64(size) <= maximum; });
}

} // namespace Tavrin::QmlWrapper::FileTree
