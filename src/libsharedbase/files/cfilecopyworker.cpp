#include "libsharedbase/files/cfilecopyworker.h"

#include "libsharedbase/files/cfilecopycontroller.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/files/ctreelisting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin::Shared {

namespace {

constexpr qint64 ChunkSize = 4194304;
constexpr qint64 CopyProgressInterval = 20; // ms
constexpr int CopyFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

using CopyController = CFileCopyController;

QString withoutTrailingBlanks(QString text)
{
    int end = text.size();
    while (end > 0 && (text.at(end - 1) == ' ' || text.at(end - 1) == '\t'))
        --end;
    text.truncate(end);
    return text;
}

QString withSlash(const QString &path)
{
    return path.endsWith('/') ? path : path + '/';
}

// Creates the missing folders of relative below root, one level at a time, refusing
// to pass through a symbolic link or anything else that is not a real folder.
bool createBelow(const QString &root, const QString &relative, QList<QByteArray> *created)
{
    QString path = withSlash(root);
    const QStringList parts = relative.split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
        path += part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isDir())
                return false;
        } else {
            if (!QDir().mkdir(path))
                return false;
            if (created)
                *created << QFile::encodeName(path);
        }
        path += '/';
    }
    return true;
}

// Creates a destination root with its missing parents; its existing parents may be links.
bool createRoot(const QString &directory, QList<QByteArray> *created)
{
    const QString clean = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    QString existing = clean;
    while (!QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf('/');
        if (slash <= 0)
            break;
        existing.truncate(slash);
    }
    if (!QFileInfo(existing).isDir())
        return false;
    return createBelow(existing, clean.mid(existing.size()), created);
}

bool createFolders(const QString &destination, const QStringList &folders,
                   QList<QByteArray> *created)
{
    if (folders.isEmpty())
        return true;
    if (!createRoot(destination, created))
        return false;
    for (const QString &folder : folders) {
        if (!createBelow(destination, folder, created))
            return false;
    }
    return true;
}

bool existsAt(int dirFd, const QByteArray &name)
{
    struct stat status;
    return ::fstatat(dirFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// A hidden name beside the target for a new version or a kept old one. Hidden entries
// are neither listed nor copied, so a leftover of a power loss is never copied on.
QByteArray besideName(int dirFd, const char *kind)
{
    static std::atomic<unsigned> counter{0};
    for (;;) {
        const QByteArray name = QByteArrayLiteral(".~corvane-") + QByteArray::number(::getpid())
                                + '-' + QByteArray::number(counter++) + kind;
        if (!existsAt(dirFd, name))
            return name;
    }
}

QByteArray folderOf(const QByteArray &path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

// A new destination is filled under a hidden name beside it and takes its name only when whole,
// so that a stick pulled or a process killed in the middle never leaves a folder that passes
// for a complete copy (the file dialogs list no hidden entries). Empty when the destination is
// already there: the copy then goes into it as it is.
QString stagingFolderFor(const QString &destination)
{
    const QString clean = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    const int slash = clean.lastIndexOf('/');
    const QString name = clean.mid(slash + 1);
    struct stat status;
    if (slash < 0 || name.isEmpty() || ::lstat(QFile::encodeName(clean).constData(), &status) == 0
        || errno != ENOENT)
        return QString();
    return clean.left(slash + 1) + '.' + name + QStringLiteral(".partial/");
}

// What a killed or cut-off run left under the staging name goes before a new run fills it.
bool removeLeftover(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(path.constData()) == 0;
    // A real folder: its links are removed, never followed.
    return QDir(QFile::decodeName(path)).removeRecursively();
}

// Each file's data reaches the device with its last chunk, but its rename into place, its
// permissions and the links of a tree come after: they are synced before the copy counts as
// done. The destination's file system only; a failure there is a failed write.
bool syncedAt(int folderFd)
{
    return folderFd >= 0 && ::syncfs(folderFd) == 0;
}

} // namespace

CFileCopyWorker::CFileCopyWorker(QObject *parent) : QObject(parent) { }

void CFileCopyWorker::copyDirectory(const QString &sourceDirectory,
                                    const QString &destinationDirectory)
{
    copyDirectories({sourceDirectory}, {destinationDirectory});
}

void CFileCopyWorker::copyDirectories(const QStringList &sourceDirectories,
                                      const QStringList &destinationDirectories)
{
    reset();
    setState(CopyController::StateEnumeratingFiles);
    const int count = qMin(sourceDirectories.size(), destinationDirectories.size());
    for (int i = 0; i < count; ++i) {
        CFileCopyData job;
        job.source = withSlash(sourceDirectories.at(i));
        job.destination = withSlash(withoutTrailingBlanks(destinationDirectories.at(i)));
        m_jobs << job;
    }
    resume();
}

void CFileCopyWorker::copyLargeFile(const QString &sourceFile, const QString &targetFile)
{
    reset();
    setState(CopyController::StateCopyingLargeFile);
    CFileCopyData job;
    job.source = sourceFile;
    job.destination = withoutTrailingBlanks(targetFile);
    m_jobs << job;
    resume();
}

void CFileCopyWorker::pause()
{
    m_gate.pause();
}

void CFileCopyWorker::resume()
{
    m_gate.resume();
}

void CFileCopyWorker::cancelWork()
{
    m_gate.cancel();
}

void CFileCopyWorker::reset()
{
    setState(CopyController::StateIdle);
    m_error = CopyController::ErrorNone;
    m_jobs.clear();
    m_processedBytes = 0;
    m_totalBytes = 0;
    m_gate.clear();
    m_createdFiles.clear();
    m_createdDirectories.clear();
    m_replaced.clear();
    m_failed = false;
    m_outcome = 0;
    m_progressClock.invalidate();
    emit processedBytesChanged(0);
    emit totalBytesChanged(0);
}

void CFileCopyWorker::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void CFileCopyWorker::updateProcessedBytes(qint64 byteCount)
{
    m_processedBytes += byteCount;
    emit processedBytesChanged(m_processedBytes);
}

void CFileCopyWorker::updateProcessingDirectory(const QString &name)
{
    m_processingDirectory = name;
    emit processingDirectoryChanged(name);
}

void CFileCopyWorker::doWork()
{
    for (;;) {
        QCoreApplication::processEvents();
        m_gate.waitWhilePaused();
        if (m_gate.isCanceled()) {
            finishRun();
            return;
        }
        switch (m_state) {
        case CopyController::StateEnumeratingFiles:
            enumerateFiles();
            emit totalBytesChanged(m_totalBytes);
            setState(CopyController::StateCheckingSize);
            break;
        case CopyController::StateCheckingSize:
            setState(CopyController::StateCopying);
            break;
        case CopyController::StateCopying:
            copyPhase();
            finishRun();
            return;
        case CopyController::StateCopyingLargeFile:
            if (!m_jobs.isEmpty()) {
                prepareFile();
                m_error = copySingleFile(m_jobs.first().source, m_jobs.first().destination);
                if (m_error != CopyController::ErrorNone) {
                    m_failed = true;
                    emit errorOccurred(m_error);
                }
            }
            finishRun();
            return;
        default:
            // Started with nothing queued: ends as a cancelled run.
            m_gate.cancel();
            break;
        }
    }
}

void CFileCopyWorker::finishRun()
{
    const bool canceled = m_gate.isCanceled();
    if (canceled)
        removeCreated();
    else
        dropKeptOldVersions();
    m_outcome = canceled ? 2 : m_failed ? 1 : 0;
    setState(CopyController::StateIdle);
    emit finished();
}

void CFileCopyWorker::removeCreated()
{
    restoreReplaced(0);
    for (int i = m_createdFiles.size() - 1; i >= 0; --i) {
        if (::unlink(m_createdFiles.at(i).constData()) != 0 && errno != ENOENT) {
            m_failed = true;
            emit errorOccurred(CopyController::ErrorDestinationFileDeletionFailed);
        }
    }
    m_createdFiles.clear();
    removeCreatedFrom(0, 0);
}

void CFileCopyWorker::removeCreatedFrom(int firstFile, int firstFolder)
{
    // A drive that is gone refuses; what is left there is no more than the failure left.
    for (int i = m_createdFiles.size() - 1; i >= firstFile; --i)
        ::unlink(m_createdFiles.at(i).constData());
    // Only folders left empty go: anything else in them was not made by this run.
    for (int i = m_createdDirectories.size() - 1; i >= firstFolder; --i)
        ::rmdir(m_createdDirectories.at(i).constData());
    m_createdFiles.erase(m_createdFiles.begin() + firstFile, m_createdFiles.end());
    m_createdDirectories.erase(m_createdDirectories.begin() + firstFolder,
                               m_createdDirectories.end());
}

void CFileCopyWorker::restoreReplaced(int from)
{
    for (int i = m_replaced.size() - 1; i >= from; --i) {
        const Replacement &replaced = m_replaced.at(i);
        if (::rename(replaced.kept.constData(), replaced.target.constData()) != 0) {
            m_failed = true;
            emit errorOccurred(CopyController::ErrorDestinationFileDeletionFailed);
        }
    }
    m_replaced.erase(m_replaced.begin() + from, m_replaced.end());
}

void CFileCopyWorker::dropKeptOldVersions()
{
    for (const Replacement &replaced : qAsConst(m_replaced))
        ::unlink(replaced.kept.constData());
    m_replaced.clear();
}

void CFileCopyWorker::enumerateFiles()
{
    for (CFileCopyData &job : m_jobs) {
        const QByteArray source = QFile::encodeName(job.source);
        const CTreeListing listing = CTreeListing::list(source);
        job.folders = listing.folders;
        job.links = listing.links;
        job.unreadableFolder = listing.unreadableFolder;
        // A job that cannot be read whole is not copied at all, so it counts nothing.
        if (!listing.isComplete())
            continue;
        for (const CTreeListing::File &file : listing.files) {
            job.files.append(CFileEntry(source + file.relativePath, file.size));
            m_totalBytes += file.size;
        }
    }
}

void CFileCopyWorker::prepareFile()
{
    m_totalBytes = CFileSystemHelper::getFileSize(m_jobs.first().source);
    emit totalBytesChanged(m_totalBytes);
}

void CFileCopyWorker::copyPhase()
{
    const QList<CFileCopyData> jobs = m_jobs;
    for (const CFileCopyData &job : jobs) {
        updateProcessingDirectory(CFileSystemHelper::extractDirectoryName(job.destination));
        // A failed job leaves its destination as it found it, as far as the drive still
        // allows: what it replaced is put back and what it added goes.
        const int firstReplaced = m_replaced.size();
        const int firstFile = m_createdFiles.size();
        const int firstFolder = m_createdDirectories.size();
        CFileCopyData staged = job;
        const QString staging = stagingFolderFor(job.destination);
        if (!staging.isEmpty())
            staged.destination = staging;
        m_error = staging.isEmpty() || removeLeftover(staging)
                          ? copyTree(staged)
                          : int(CopyController::ErrorDestinationFileOpenFailed);
        if (m_error == CopyController::ErrorNone && !staging.isEmpty() && !m_gate.isCanceled())
            m_error = publish(staging, job.destination);
        // A folder that was there is filled in place; a source with nothing to copy made none.
        if (m_error == CopyController::ErrorNone && staging.isEmpty() && !m_gate.isCanceled()) {
            const CFileDescriptor folder(
                    ::open(QFile::encodeName(job.destination).constData(), CopyFolderFlags));
            if (folder.isValid() ? !syncedAt(folder.get()) : errno != ENOENT)
                m_error = CopyController::ErrorDestinationFileWriteFailed;
        }
        if (m_error != CopyController::ErrorNone) {
            m_failed = true;
            restoreReplaced(firstReplaced);
            removeCreatedFrom(firstFile, firstFolder);
            if (!staging.isEmpty())
                removeLeftover(staging);
            emit errorOccurred(m_error);
        }
        if (m_gate.isCanceled())
            return;
    }
}

int CFileCopyWorker::publish(const QString &staging, const QString &destination)
{
    const QByteArray made = QFile::encodeName(QDir::cleanPath(staging));
    // A source with nothing to copy made nothing, not even the folder.
    if (!QFileInfo::exists(QFile::decodeName(made)))
        return CopyController::ErrorNone;
    const QByteArray target = QFile::encodeName(QDir::cleanPath(destination));
    {
        // Every file on the device before the folder takes its name.
        const CFileDescriptor folder(::open(made.constData(), CopyFolderFlags));
        if (!folder.isValid() || ::syncfs(folder.get()) != 0)
            return CopyController::ErrorDestinationFileWriteFailed;
    }
    // Never over something that appeared at the name meanwhile.
    int renamed =
            ::renameat2(AT_FDCWD, made.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        struct stat status;
        renamed = ::lstat(target.constData(), &status) == 0 || errno != ENOENT
                          ? -1
                          : ::rename(made.constData(), target.constData());
    }
    if (renamed != 0)
        return CopyController::ErrorDestinationFileWriteFailed;
    // What this run made now lies under the final name, where a cancel must find it.
    const QByteArray from = made + '/';
    const QByteArray to = target + '/';
    for (QList<QByteArray> *paths : {&m_createdFiles, &m_createdDirectories}) {
        for (QByteArray &path : *paths) {
            if (path == made)
                path = target;
            else if (path.startsWith(from))
                path = to + path.mid(from.size());
        }
    }
    // The new name on the device too; a file system that cannot sync one folder syncs whole.
    const CFileDescriptor parent(::open(folderOf(target).constData(), CopyFolderFlags));
    if (!parent.isValid()
        || (::fsync(parent.get()) != 0 && (errno != EINVAL || ::syncfs(parent.get()) != 0)))
        return CopyController::ErrorDestinationFileWriteFailed;
    return CopyController::ErrorNone;
}

int CFileCopyWorker::copyTree(const CFileCopyData &job)
{
    if (!job.unreadableFolder.isEmpty())
        return CopyController::ErrorSourceFileOpenFailed;
    if (job.folders.isEmpty() && job.files.isEmpty() && job.links.isEmpty())
        return CopyController::ErrorNone;
    const QByteArray source = QFile::encodeName(job.source);
    const QByteArray destination = QFile::encodeName(job.destination);
    const CFileDescriptor sourceRoot(::open(source.constData(), CopyFolderFlags));
    if (!sourceRoot.isValid())
        return CopyController::ErrorSourceFileOpenFailed;
    if (!createRoot(job.destination, &m_createdDirectories))
        return CopyController::ErrorDestinationFileOpenFailed;
    const CFileDescriptor targetRoot(::open(destination.constData(), CopyFolderFlags));
    if (!targetRoot.isValid())
        return CopyController::ErrorDestinationFileOpenFailed;
    // A folder that cannot be made shows when a file is copied into it.
    QList<QByteArray> made;
    for (const QByteArray &folder : job.folders)
        CTreeListing::openFolderBelow(targetRoot.get(), folder, &made);
    for (const QByteArray &folder : qAsConst(made))
        m_createdDirectories << destination + folder;

    // Files and links of one folder are listed together, so each pair of folders is
    // opened once, one name at a time and never through a link.
    QByteArray openFolder("/");
    CFileDescriptor sourceFolder;
    CFileDescriptor targetFolder;
    auto enter = [&](const QByteArray &relative, QByteArray *name) {
        QByteArray folder;
        CTreeListing::splitPath(relative, &folder, name);
        if (folder != openFolder) {
            openFolder = folder;
            sourceFolder = CTreeListing::openFolderBelow(sourceRoot.get(), folder);
            targetFolder = CTreeListing::openFolderBelow(targetRoot.get(), folder);
        }
        if (!sourceFolder.isValid())
            return int(CopyController::ErrorSourceFileOpenFailed);
        return targetFolder.isValid() ? int(CopyController::ErrorNone)
                                      : int(CopyController::ErrorDestinationFileOpenFailed);
    };

    QByteArray name;
    for (const CFileEntry &file : job.files) {
        const QByteArray relative = file.localPath().mid(source.size());
        int error = enter(relative, &name);
        if (error == CopyController::ErrorNone)
            error = copyOneFile(sourceFolder.get(), name, targetFolder.get(), name,
                                destination + relative, true);
        if (error != CopyController::ErrorNone)
            return error;
        if (m_gate.isCanceled())
            return CopyController::ErrorNone;
    }
    for (const QByteArray &link : job.links) {
        int error = enter(link, &name);
        if (error == CopyController::ErrorNone)
            error = copyLink(sourceFolder.get(), targetFolder.get(), name, destination + link);
        if (error != CopyController::ErrorNone)
            return error;
    }
    return CopyController::ErrorNone;
}

int CFileCopyWorker::copyLink(int sourceDir, int targetDir, const QByteArray &name,
                              const QByteArray &targetPath)
{
    const QByteArray text = CTreeListing::linkTarget(sourceDir, name);
    if (text.isEmpty())
        return CopyController::ErrorSourceFileReadFailed;
    if (::symlinkat(text.constData(), targetDir, name.constData()) == 0) {
        m_createdFiles << targetPath;
        return CopyController::ErrorNone;
    }
    // As "cp -a" does, an earlier copy's link or file gives way; a folder does not.
    struct stat existing;
    if (errno != EEXIST
        || ::fstatat(targetDir, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) != 0
        || S_ISDIR(existing.st_mode))
        return CopyController::ErrorDestinationFileOpenFailed;
    const QByteArray fresh = besideName(targetDir, ".link");
    if (::symlinkat(text.constData(), targetDir, fresh.constData()) != 0)
        return CopyController::ErrorDestinationFileOpenFailed;
    if (!swapIn(targetDir, fresh, name, targetPath)) {
        ::unlinkat(targetDir, fresh.constData(), 0);
        return CopyController::ErrorDestinationFileOpenFailed;
    }
    return CopyController::ErrorNone;
}

bool CFileCopyWorker::swapIn(int dirFd, const QByteArray &fresh, const QByteArray &name,
                             const QByteArray &targetPath)
{
    // Both names stay valid at every moment: the exchange leaves the old version under
    // the fresh one's name, kept until the run ends so that a cancel can put it back.
    if (::renameat2(dirFd, fresh.constData(), dirFd, name.constData(), RENAME_EXCHANGE) == 0) {
        m_replaced.append({targetPath, folderOf(targetPath) + fresh});
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // File systems without the exchange (FAT on a USB stick): two renames.
    const QByteArray kept = besideName(dirFd, ".old");
    if (::renameat(dirFd, name.constData(), dirFd, kept.constData()) != 0)
        return false;
    if (::renameat(dirFd, fresh.constData(), dirFd, name.constData()) != 0) {
        ::renameat(dirFd, kept.constData(), dirFd, name.constData());
        return false;
    }
    m_replaced.append({targetPath, folderOf(targetPath) + kept});
    return true;
}

int CFileCopyWorker::copyFile(const QString &sourceFile, const QString &targetFile)
{
    const int result = copySingleFile(sourceFile, targetFile);
    dropKeptOldVersions();
    return result;
}

int CFileCopyWorker::copySingleFile(const QString &sourceFile, const QString &targetFile)
{
    const QByteArray target = QFile::encodeName(targetFile);
    QByteArray folder;
    QByteArray name;
    CTreeListing::splitPath(target, &folder, &name);
    // The source is opened first: a missing source is reported as such whatever the target.
    const CFileDescriptor targetDir(::open(folder.constData(), CopyFolderFlags));
    const int firstReplaced = m_replaced.size();
    const int firstFile = m_createdFiles.size();
    const int result = copyOneFile(AT_FDCWD, QFile::encodeName(sourceFile), targetDir.get(),
                                   name.isEmpty() ? QByteArray(".") : name, target, false);
    if (result != CopyController::ErrorNone || m_gate.isCanceled() || syncedAt(targetDir.get()))
        return result;
    // Not on the device: the earlier version goes back, the new one goes.
    restoreReplaced(firstReplaced);
    removeCreatedFrom(firstFile, m_createdDirectories.size());
    return CopyController::ErrorDestinationFileWriteFailed;
}

int CFileCopyWorker::copyOneFile(int sourceDir, const QByteArray &sourceName, int targetDir,
                                 const QByteArray &targetName, const QByteArray &targetPath,
                                 bool inTree)
{
    // Inside a tree a listed file that has become a link is not followed.
    CFileDescriptor source(::openat(sourceDir, sourceName.constData(),
                                    O_RDONLY | O_CLOEXEC | (inTree ? O_NOFOLLOW : 0)));
    if (!source.isValid())
        return CopyController::ErrorSourceFileOpenFailed;
    // An existing file is never truncated: the new version is written beside it and takes
    // its place only when complete. A link or anything else in its place is refused, so
    // nothing is ever written through a link.
    struct stat existing;
    bool replacing = false;
    if (::fstatat(targetDir, targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode))
            return CopyController::ErrorDestinationFileOpenFailed;
        replacing = true;
    } else if (errno != ENOENT) {
        return CopyController::ErrorDestinationFileOpenFailed;
    }
    const QByteArray written = replacing ? besideName(targetDir, ".part") : targetName;
    CFileDescriptor target(::openat(targetDir, written.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.isValid())
        return CopyController::ErrorDestinationFileOpenFailed;

    // An incomplete copy is worse than none.
    auto discard = [&](int error) {
        source.reset();
        target.reset();
        ::unlinkat(targetDir, written.constData(), 0);
        return error;
    };
    // A plain buffer: GCC's access checks cannot see through QByteArray's shared empty header.
    std::unique_ptr<char[]> buffer;
    off64_t offset = 0;
    // The kernel copies without the data passing through this process where it can; any
    // refusal falls back to reading and writing, which also names the failing side.
    bool kernelCopy = true;
    // After a short chunk the next read only confirms the end of the file: no chunk to
    // serve the thread's events for (a tree has thousands of small files).
    bool fullChunk = true;
    for (;;) {
        if (fullChunk)
            QCoreApplication::processEvents();
        m_gate.waitWhilePaused();
        if (m_gate.isCanceled())
            return discard(CopyController::ErrorNone);
        qint64 count = -1;
        if (kernelCopy) {
            loff_t inOffset = offset;
            loff_t outOffset = offset;
            count = ::copy_file_range(source.get(), &inOffset, target.get(), &outOffset,
                                      size_t(ChunkSize), 0);
            if (count < 0)
                kernelCopy = false;
        }
        if (!kernelCopy) {
            if (!buffer)
                buffer.reset(new char[size_t(ChunkSize)]);
            count = ::pread(source.get(), buffer.get(), size_t(ChunkSize), offset);
            if (count < 0)
                return discard(CopyController::ErrorSourceFileReadFailed);
            qint64 done = 0;
            while (done < count) {
                const ssize_t n = ::pwrite(target.get(), buffer.get() + done, size_t(count - done),
                                           offset + done);
                if (n <= 0)
                    return discard(CopyController::ErrorDestinationFileWriteFailed);
                done += n;
            }
        }
        if (count == 0)
            break;
        // Each chunk of a large file starts its write-out to the device before the next is
        // read, so the device keeps pace with the progress. A file of one chunk is left to
        // the sync at the end of the run, which writes many small files in one sweep where
        // one write-out each would scatter them. That sync waits for the destination's file
        // system only, not for every other write of the unit.
        if (offset > 0 || count == ChunkSize)
            ::sync_file_range(target.get(), offset, count, SYNC_FILE_RANGE_WRITE);
        offset += count;
        fullChunk = count == ChunkSize;
        const bool last = m_processedBytes + count >= m_totalBytes;
        // A device that failed to take the data (a stick pulled, an I/O error) says so here only.
        if (last && ::syncfs(target.get()) != 0)
            return discard(CopyController::ErrorDestinationFileWriteFailed);
        // Full chunks and the end are reported at once; the small files of a tree every few
        // milliseconds, as one queued signal per file costs about as much as its copy.
        m_processedBytes += count;
        if (fullChunk || last || !m_progressClock.isValid()
            || m_progressClock.hasExpired(CopyProgressInterval)) {
            emit processedBytesChanged(m_processedBytes);
            m_progressClock.start();
        }
    }
    struct stat status;
    if (::fstat(source.get(), &status) == 0)
        ::fchmod(target.get(), status.st_mode & 0777);
    // A failing close is a failed write (a full device, a network file system).
    if (::close(target.release()) != 0)
        return discard(CopyController::ErrorDestinationFileWriteFailed);
    if (!replacing) {
        m_createdFiles << targetPath;
    } else if (!swapIn(targetDir, written, targetName, targetPath)) {
        return discard(CopyController::ErrorDestinationFileWriteFailed);
    }
    return CopyController::ErrorNone;
}

bool CFileCopyWorker::createFolderStructure(const QString &destinationDirectory,
                                            const QStringList &folders)
{
    return createFolders(destinationDirectory, folders, nullptr);
}

} // namespace Tavrin::Shared
