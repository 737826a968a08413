#include "libprojectdb/project/cnewfoldertree.h"

#include "libsharedbase/files/cfiledescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlobalStatic>
#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Tavrin::Shared::CFileDescriptor;

namespace Tavrin::Database {

namespace {

// Calls visit(name, type) for every entry of a folder but "." and ".."; type is the entry's
// d_type, which may be DT_UNKNOWN. False when the folder cannot be read or visit says so.
template<typename Visit>
bool forEachEntry(const QByteArray &folder, Visit visit)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    bool ok = true;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (!visit(QByteArray(entry->d_name), entry->d_type)) {
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

// All syncs of a tree are in flight at once: the file system writes them in one journal
// commit and the disk flushes its cache once instead of once per file. Not syncfs: it would
// also wait for everything else not yet written on that file system, on the unit the video
// being recorded to the same card. The copies of the files run side by side as well.
Q_GLOBAL_STATIC(QThreadPool, filePool)

// Runs jobs on the pool and waits for them all.
class Jobs
{
public:
    Jobs() { filePool()->setMaxThreadCount(16); }
    ~Jobs() { wait(); }
    Jobs(const Jobs &) = delete;
    Jobs &operator=(const Jobs &) = delete;

    template<typename Job>
    void start(Job job)
    {
        ++m_started;
        // As a runnable: the pool deletes it on its thread when it has run.
        filePool()->start(QRunnable::create([this, job = std::move(job)] {
            if (!job())
                m_failed = true;
            m_done.release();
        }));
    }
    // True when every job succeeded.
    bool wait()
    {
        m_done.acquire(m_started);
        m_started = 0;
        return !m_failed;
    }

private:
    QSemaphore m_done;
    int m_started = 0;
    std::atomic<bool> m_failed{false};
};

bool copyData(int source, int target)
{
    // The kernel copies where it can; it may refuse across file systems, then read and write.
    ssize_t count = 0;
    while ((count = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0)) > 0
           || (count < 0 && errno == EINTR)) { }
    if (count == 0)
        return true;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        return false;
    char buffer[65536];
    while ((count = ::read(source, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(target, buffer + done, size_t(count - done));
            if (written < 0 && errno != EINTR)
                return false;
            done += written > 0 ? written : 0;
        }
    }
    return count == 0;
}

// Neither synced nor renamed into place, as QFile::copy does for every file: the tree is
// synced once when it is complete. Its writing starts at once, so that sync finds the data on
// its way.
bool copyFile(const QByteArray &source, const QByteArray &target)
{
    CFileDescriptor in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
    struct stat status
    { };
    if (!in.isValid() || ::fstat(in.get(), &status) != 0)
        return false;
    CFileDescriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                               status.st_mode & 07777));
    if (!out.isValid())
        return false;
    if (!copyData(in.get(), out.get())) {
        out.reset();
        ::unlink(target.constData());
        return false;
    }
    ::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    return ::close(out.release()) == 0;
}

// Makes the folders on the calling thread; every file is copied by a job of its own.
bool copyEntry(const QByteArray &source, const QByteArray &target, Jobs &files)
{
    struct stat status
    { };
    if (::stat(source.constData(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode)) {
        files.start([source, target] { return copyFile(source, target); });
        return true;
    }
    if (::mkdir(target.constData(), 0777) != 0
        && (errno != EEXIST || ::stat(target.constData(), &status) != 0
            || !S_ISDIR(status.st_mode)))
        return false;
    return forEachEntry(source, [&](const QByteArray &name, unsigned char) {
        return copyEntry(source + '/' + name, target + '/' + name, files);
    });
}

// The entry's type, read from the file system where the folder listing does not give it.
unsigned char entryType(const QByteArray &path, unsigned char type)
{
    if (type != DT_UNKNOWN)
        return type;
    struct stat status
    { };
    if (::lstat(path.constData(), &status) != 0)
        return DT_UNKNOWN;
    return S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
}

// Adds the files below folder and the folders that hold entries, folder itself among them.
bool collect(const QByteArray &folder, QStringList &paths)
{
    bool holdsEntries = false;
    const bool read = forEachEntry(folder, [&](const QByteArray &name, unsigned char type) {
        holdsEntries = true;
        const QByteArray path = folder + '/' + name;
        switch (entryType(path, type)) {
        case DT_DIR:
            return collect(path, paths);
        case DT_REG:
            paths.append(QFile::decodeName(path));
            return true;
        default: // a link or a special file: only its name, in this folder
            return true;
        }
    });
    if (holdsEntries)
        paths.append(QFile::decodeName(folder));
    return read;
}

bool syncEntry(const QByteArray &path)
{
    CFileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    return file.isValid() && ::fsync(file.get()) == 0;
}

} // namespace

bool CNewFolderTree::copy(const QString &source, const QString &destination)
{
    if (QFileInfo(source).isDir() && !QDir().mkpath(destination))
        return false;
    Jobs files;
    const bool folders =
            copyEntry(QFile::encodeName(source), QFile::encodeName(destination), files);
    return files.wait() && folders;
}

QStringList CNewFolderTree::pathsToSync(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    QStringList paths;
    if (!collect(QFile::encodeName(clean), paths))
        return {};
    paths.append(QFileInfo(clean).absolutePath());
    return paths;
}

bool CNewFolderTree::sync(const QString &folder)
{
    const QStringList paths = pathsToSync(folder);
    if (paths.isEmpty())
        return false;
    Jobs syncs;
    for (const QString &path : paths)
        syncs.start([path = QFile::encodeName(path)] { return syncEntry(path); });
    return syncs.wait();
}

bool CNewFolderTree::syncPath(const QString &path)
{
    return syncEntry(QFile::encodeName(QDir::cleanPath(path)));
}

} // namespace Tavrin::Database
