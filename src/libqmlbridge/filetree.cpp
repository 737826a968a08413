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

// What a walk sees of one entry of a folder: its name, what it is, and for a folder a way in.
struct Entry
{
    const char *name;
    struct stat info;
    int parent; // the folder's descriptor, for openat
};

// Calls visit for every entry of the open folder but "." and "..", which it closes afterwards;
// false when visit stopped.
bool forEachEntry(int folder, const std::function<bool(const Entry &)> &visit)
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
        Entry seen{name, {}, dirfd(dir)};
        if (fstatat(dirfd(dir), name, &seen.info, AT_SYMLINK_NOFOLLOW) == 0)
            going = visit(seen);
    }
    closedir(dir);
    return going;
}

// A sub-folder opened without following a link; -1 when it cannot be.
int openChild(const Entry &entry)
{
    return openat(entry.parent, entry.name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int openFolder(const QString &folder)
{
    return open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Calls visit with the size of every regular file below the open folder; false when visit
// stopped the walk.
bool walkFiles(int folder, const std::function<bool(qint64)> &visit)
{
    return forEachEntry(folder, [&visit](const Entry &entry) {
        if (S_ISREG(entry.info.st_mode))
            return visit(entry.info.st_size);
        if (!S_ISDIR(entry.info.st_mode))
            return true;
        const int child = openChild(entry);
        return child < 0 || walkFiles(child, visit);
    });
}

bool walk(const QString &folder, const std::function<bool(qint64)> &visit)
{
    const int top = openFolder(folder);
    return top < 0 || walkFiles(top, visit);
}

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

// The space of the open folder's files and sub-folders and of its own entries.
qint64 folderSpace(int folder, const Layout &layout)
{
    // "." and "..": two FAT entries, or ext4's 12 bytes each.
    qint64 table = layout.fat ? 64 : 24;
    qint64 contents = 0;
    forEachEntry(folder, [&](const Entry &entry) {
        if (S_ISREG(entry.info.st_mode)) {
            contents += roundUp(entry.info.st_size, layout.blockSize);
        } else if (S_ISDIR(entry.info.st_mode)) {
            const int child = openChild(entry);
            if (child < 0)
                return true;
            contents += folderSpace(child, layout);
        } else {
            return true;
        }
        table += entryBytes(entry.name, layout);
        return true;
    });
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
    QString found;
    QSet<QString> folded;
    QStringList folders;
    const QString prefix = relative.isEmpty() ? QString() : relative + QLatin1Char('/');
    // The folder's own names first: a clash there is found before any walk below.
    const int again = dup(folder);
    forEachEntry(folder, [&](const Entry &entry) {
        const QString name = QFile::decodeName(entry.name);
        const QString key = name.toCaseFolded();
        if (fatRefuses(name) || folded.contains(key)) {
            found = prefix + name;
            return false;
        }
        folded.insert(key);
        if (S_ISDIR(entry.info.st_mode))
            folders.append(name);
        return true;
    });
    if (again < 0)
        return found;
    for (int i = 0; found.isEmpty() && i < folders.size(); ++i) {
        const int child = openat(again, QFile::encodeName(folders.at(i)).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0)
            found = firstUnstorable(child, prefix + folders.at(i));
    }
    close(again);
    return found;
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

bool fatCanStore(const QString &name)
{
    return !fatRefuses(name);
}

} // namespace Tavrin::QmlWrapper::FileTree
