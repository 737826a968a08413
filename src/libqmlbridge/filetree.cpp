#include "libqmlbridge/filetree.h"

#include <QFile>
#include <QSet>
#include <QStringList>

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

int openFolder(const QString &folder);

bool walk(const QString &folder, const std::function<bool(qint64)> &visit)
{
    const int top = openFolder(folder);
    return top < 0 || walkFolder(top, visit);
}

} // namespace

namespace {

qint64 roundUp(qint64 bytes, qint64 block)
{
    return block > 0 ? (bytes + block - 1) / block * block : bytes;
}

qint64 entryBytes(const char *name, const Layout &layout)
{
    if (layout.fat)
        return 32 * (1 + (QFile::decodeName(name).size() + 12) / 13);
    return 8 + roundUp(qint64(std::strlen(name)), 4);
}

// The space of the open folder's files and sub-folders and of its own entries; closes it.
qint64 folderSpace(int folder, const Layout &layout)
{
    DIR *dir = fdopendir(folder);
    if (!dir) {
        close(folder);
        return 0;
    }
    // "." and "..": two FAT entries, or ext4's 12 bytes each.
    qint64 table = layout.fat ? 64 : 24;
    qint64 contents = 0;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info;
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode)) {
            contents += roundUp(info.st_size, layout.blockSize);
        } else if (S_ISDIR(info.st_mode)) {
            const int child =
                    openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0)
                continue;
            contents += folderSpace(child, layout);
        } else {
            continue;
        }
        table += entryBytes(name, layout);
    }
    closedir(dir);
    return contents + roundUp(table, layout.blockSize);
}

bool fatRefuses(const QString &name)
{
    static const QString refused = QStringLiteral("*/:<>?\\|\"");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || refused.contains(c))
            return true;
    }
    return name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '));
}

QString firstUnstorable(int folder, const QString &relative)
{
    DIR *dir = fdopendir(folder);
    if (!dir) {
        close(folder);
        return QString();
    }
    QString found;
    QSet<QString> folded;
    QStringList folders;
    while (const dirent *entry = readdir(dir)) {
        const char *raw = entry->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
            continue;
        const QString name = QFile::decodeName(raw);
        const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        const QString key = name.toCaseFolded();
        if (fatRefuses(name) || folded.contains(key)) {
            found = path;
            break;
        }
        folded.insert(key);
        struct stat info;
        if (fstatat(dirfd(dir), raw, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            folders.append(name);
    }
    for (int i = 0; found.isEmpty() && i < folders.size(); ++i) {
        const int child = openat(dirfd(dir), QFile::encodeName(folders.at(i)).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0)
            found = firstUnstorable(child, relative.isEmpty()
                                                   ? folders.at(i)
                                                   : relative + QLatin1Char('/') + folders.at(i));
    }
    closedir(dir);
    return found;
}

int openFolder(const QString &folder)
{
    return open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

qint64 spaceNeeded(const QString &folder, const Layout &layout)
{
    const int top = openFolder(folder);
    return top < 0 ? 0 : folderSpace(top, layout);
}

QString firstNameFatCannotStore(const QString &folder)
{
    const int top = openFolder(folder);
    return top < 0 ? QString() : firstUnstorable(top, QString());
}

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
