/*
 * Copies directory trees or one large file as a small state machine driven by doWork(). The copy
 * calls reset the run, queue jobs and set the starting state; doWork() then lists the files,
 * copies them chunk by chunk and ends in finishRun(). Pause and cancel go through m_gate, which is
 * looked at between phases and before each chunk. Files, links and folders made by a run are
 * recorded in order of creation, so that a cancelled run can take them away again.
 */
#include "libsharedbase/cfilecopyworker.h"

#include "libsharedbase/cfilecopycontroller.h"
#include "libsharedbase/cfilesystemhelper.h"
#include "libsharedbase/ctreelisting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin::Shared {

namespace {

// 4 MiB, the most that is copied between two looks at the gate; a larger value makes pause, cancel
// and progress slower to react.
constexpr qint64 ChunkSize = 4194304;

using Controller = CFileCopyController;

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

// O_CLOEXEC keeps the descriptor from leaking into programs started during a copy. Returns -1 with
// errno set on failure.
int openFile(const QString &path, int flags, mode_t mode = 0)
{
    const QByteArray local = QFile::encodeName(path);
    return ::open(local.constData(), flags | O_CLOEXEC, mode);
}

// Creates the missing folders of relative below root, one level at a time, refusing
// to pass through a symbolic link or anything else that is not a real folder.
bool createBelow(const QString &root, const QString &relative, QStringList *created)
{
    QString path = withSlash(root);
    const QStringList parts = relative.split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Would climb out of root, so the whole path is refused.
        if (part == QLatin1String(".."))
            return false;
        path += part;
        const QFileInfo info(path);
        // Tested before exists(), which follows links: a dangling link would look like a missing
        // folder.
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isDir())
                return false;
        } else {
            if (!QDir().mkdir(path))
                return false;
            // Parents are recorded before their children, the order removeCreated() relies on when
            // it walks the list backwards.
            if (created)
                *created << path;
        }
        path += '/';
    }
    return true;
}

// Creates a destination root with its missing parents; its existing parents may be links.
bool createRoot(const QString &directory, QStringList *created)
{
    const QString clean = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    QString existing = clean;
    // Climbs to the nearest existing ancestor. For "/mnt/a/b" with only "/mnt" present,
    // createBelow gets "/mnt" and "/a/b" and makes two folders.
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

bool createFolders(const QString &destination, const QStringList &folders, QStringList *created)
{
    // Without subfolders not even the root is made here; copyPhase() makes it once a file or link
    // needs it.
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
    setState(Controller::StateEnumeratingFiles);
    // Sources and destinations pair up by index; surplus entries of the longer list are ignored.
    const int count = qMin(sourceDirectories.size(), destinationDirectories.size());
    for (int i = 0; i < count; ++i) {
        CFileCopyData job;
        job.source = withSlash(sourceDirectories.at(i));
        // Blanks go before the slash is added, as they would no longer be at the end afterwards:
        // "/media/x " becomes "/media/x/".
        job.destination = withSlash(withoutTrailingBlanks(destinationDirectories.at(i)));
        m_jobs << job;
    }
    resume();
}

void CFileCopyWorker::copyLargeFile(const QString &sourceFile, const QString &targetFile)
{
    reset();
    setState(Controller::StateCopyingLargeFile);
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

// Only marks the run as cancelled. The clean-up happens in finishRun(), once doWork() or the copy
// loop has noticed the mark.
void CFileCopyWorker::cancelWork()
{
    m_gate.cancel();
}

// Has to come before the new state and jobs are set, as it wipes both. Forgetting the created
// paths matters too: a later cancel would otherwise delete the results of an earlier run.
void CFileCopyWorker::reset()
{
    setState(Controller::StateIdle);
    m_error = Controller::ErrorNone;
    m_jobs.clear();
    m_processedBytes = 0;
    m_totalBytes = 0;
    m_gate.clear();
    m_createdFiles.clear();
    m_createdDirectories.clear();
    m_failed = false;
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
        // Lets calls queued to this object's thread, such as a pause or cancel, run between the
        // phases.
        QCoreApplication::processEvents();
        m_gate.waitWhilePaused();
        if (m_gate.isCanceled()) {
            finishRun();
            return;
        }
        switch (m_state) {
        case Controller::StateEnumeratingFiles:
            enumerateFiles();
            emit totalBytesChanged(m_totalBytes);
            setState(Controller::StateCheckingSize);
            break;
        case Controller::StateCheckingSize:
            setState(Controller::StateCopying);
            break;
        case Controller::StateCopying:
            copyPhase();
            // copyPhase() returns early on a cancel without cleaning up; finishRun() does that for
            // both outcomes.
            finishRun();
            return;
        case Controller::StateCopyingLargeFile:
            if (!m_jobs.isEmpty()) {
                prepareFile();
                m_error = copyOneFile(m_jobs.first().source, m_jobs.first().destination, false);
                if (m_error != Controller::ErrorNone) {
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
    // Only a cancel undoes the run. After an error, what was copied so far stays.
    if (m_gate.isCanceled())
        removeCreated();
    setState(Controller::StateIdle);
    emit finished();
}

void CFileCopyWorker::removeCreated()
{
    // Files and links go first, so that their folders are empty when rmdir is tried below.
    for (int i = m_createdFiles.size() - 1; i >= 0; --i) {
        const QString &path = m_createdFiles.at(i);
        const QFileInfo info(path);
        // The link test catches dangling links, for which exists() is false. An interrupted file
        // that copyOneFile() already removed is passed over without an error.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
            m_failed = true;
            emit errorOccurred(Controller::ErrorDestinationFileDeletionFailed);
        }
    }
    // Only folders left empty go: anything else in them was not made by this run.
    for (int i = m_createdDirectories.size() - 1; i >= 0; --i)
        QDir().rmdir(m_createdDirectories.at(i));
    m_createdFiles.clear();
    m_createdDirectories.clear();
}

void CFileCopyWorker::enumerateFiles()
{
    for (CFileCopyData &job : m_jobs) {
        const CTreeListing listing = CTreeListing::list(job.source);
        job.folders = listing.folders;
        job.links = listing.links;
        for (const CTreeListing::File &file : listing.files) {
            // The listed path is relative and job.source ends with "/", so joining them gives the
            // full path that copyPhase() later cuts apart again.
            job.files.append(CFileEntry(job.source + file.relativePath, file.size));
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
    // Iterates over its own copy: copying processes events, and a call arriving that way may
    // change m_jobs in the middle of the loop.
    const QList<CFileCopyData> jobs = m_jobs;
    for (const CFileCopyData &job : jobs) {
        updateProcessingDirectory(CFileSystemHelper::extractDirectoryName(job.destination));
        createFolders(job.destination, job.folders, &m_createdDirectories);
        bool jobFailed = false;
        QString checkedFolder;
        bool folderInside = false;
        for (const CFileEntry &file : job.files) {
            // Swaps the source prefix for the destination: with "/a/" and "/b/", the file
            // "/a/x/y.txt" is cut after 3 characters and becomes "/b/x/y.txt".
            const QString target = job.destination + file.path().mid(job.source.size());
            if (!QFileInfo(job.destination).isDir())
                createRoot(job.destination, &m_createdDirectories);
            // Files of one folder are listed together, so each target folder is checked
            // once; a link in place of the target file itself is refused when opening.
            const QString folder = QFileInfo(target).absolutePath();
            if (folder != checkedFolder) {
                checkedFolder = folder;
                folderInside = CTreeListing::isInside(job.destination, folder);
            }
            m_error = folderInside ? copyOneFile(file.path(), target, true)
                                   : int(Controller::ErrorDestinationFileOpenFailed);
            if (m_error != Controller::ErrorNone) {
                m_failed = true;
                jobFailed = true;
                emit errorOccurred(m_error);
                // Gives up this job only; its links are skipped too, and the next job still runs.
                break;
            }
            // A cancelled file reports ErrorNone, so the cancel has to be asked for separately.
            if (m_gate.isCanceled())
                return;
        }
        if (jobFailed)
            continue;
        for (const QString &link : job.links) {
            const QString target = job.destination + link;
            if (!QFileInfo(job.destination).isDir())
                createRoot(job.destination, &m_createdDirectories);
            // QFile::link does not replace an existing entry, so a name already taken at the
            // target ends the job's links with an error.
            if (!CTreeListing::isInside(job.destination, QFileInfo(target).absolutePath())
                || !QFile::link(CTreeListing::linkTarget(job.source + link), target)) {
                m_error = Controller::ErrorDestinationFileOpenFailed;
                m_failed = true;
                emit errorOccurred(m_error);
                break;
            }
            m_createdFiles << target;
        }
    }
}

int CFileCopyWorker::copyFile(const QString &sourceFile, const QString &targetFile)
{
    return copyOneFile(sourceFile, targetFile, false);
}

// Opens the source first, so an unreadable source leaves the target untouched. Returns a
// controller error code; a cancelled copy returns ErrorNone with the target removed.
int CFileCopyWorker::copyOneFile(const QString &sourceFile, const QString &targetFile, bool inTree)
{
    // Inside a tree a listed file that has become a link is not followed; a link in
    // place of a target is never written through.
    const int sourceFd = openFile(sourceFile, O_RDONLY | (inTree ? O_NOFOLLOW : 0));
    QFile source;
    if (sourceFd < 0 || !source.open(sourceFd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        // QFile takes over the descriptor only when its open succeeds; until then it must be
        // closed by hand.
        if (sourceFd >= 0)
            ::close(sourceFd);
        return Controller::ErrorSourceFileOpenFailed;
    }
    bool created = true;
    // O_EXCL tells a new file from an existing one. If the name is taken, the second open
    // truncates the file instead; if a link holds the name, O_NOFOLLOW makes that open fail. A new
    // file stays private to its owner until the mode is set at the end.
    int targetFd = openFile(targetFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (targetFd < 0 && errno == EEXIST) {
        created = false;
        targetFd = openFile(targetFile, O_WRONLY | O_TRUNC | O_NOFOLLOW);
    }
    QFile target;
    if (targetFd < 0 || !target.open(targetFd, QIODevice::WriteOnly, QFile::AutoCloseHandle)) {
        if (targetFd >= 0)
            ::close(targetFd);
        return Controller::ErrorDestinationFileOpenFailed;
    }
    // An overwritten file is not recorded, so removeCreated() leaves it in place when a later file
    // is cancelled.
    if (created)
        m_createdFiles << targetFile;

    auto fail = [&](int error) {
        source.close();
        target.close();
        QFile::remove(targetFile);
        return error;
    };
    QByteArray buffer;
    off64_t written = 0;
    // The kernel copies without the data passing through this process where it can; any
    // refusal falls back to reading and writing, which also names the failing side.
    bool kernelCopy = true;
    for (;;) {
        QCoreApplication::processEvents();
        m_gate.waitWhilePaused();
        if (m_gate.isCanceled()) {
            // An incomplete copy is worse than none.
            return fail(Controller::ErrorNone);
        }
        qint64 count = -1;
        if (kernelCopy) {
            // Explicit offsets leave the positions of both descriptors unmoved, which is why the
            // fallback has to seek. If the kernel refuses after two full chunks, both files are
            // set to 8388608 and reading goes on from there.
            loff_t inOffset = written;
            loff_t outOffset = written;
            count = ::copy_file_range(source.handle(), &inOffset, target.handle(), &outOffset,
                                      size_t(ChunkSize), 0);
            if (count < 0) {
                kernelCopy = false;
                if (!source.seek(written) || !target.seek(written))
                    return fail(Controller::ErrorSourceFileReadFailed);
            }
        }
        // Not an else branch: a refusal above continues here in the same pass, with the same
        // chunk.
        if (!kernelCopy) {
            if (buffer.isEmpty())
                buffer.resize(int(ChunkSize));
            count = source.read(buffer.data(), ChunkSize);
            if (count < 0)
                return fail(Controller::ErrorSourceFileReadFailed);
            // The flush empties QFile's own buffer, so the bytes are with the kernel before
            // sync_file_range is asked to write them out, and a write error shows up at this
            // chunk.
            if (count > 0 && (target.write(buffer.constData(), count) != count || !target.flush()))
                return fail(Controller::ErrorDestinationFileWriteFailed);
        }
        // Zero means the end of the source on either route. An empty file leaves here on the first
        // pass and reports no progress.
        if (count == 0)
            break;
        // Each chunk's write-out to the device starts before the next is read, so the
        // device keeps pace with the progress; the sync at the end of the run waits for all.
        ::sync_file_range(target.handle(), written, count, SYNC_FILE_RANGE_WRITE);
        written += count;
        // The sync runs before the progress reaches the total, so completion is not shown while
        // data is still waiting. With a total of 8389608 bytes in one file, the chunks reach
        // 4194304, 8388608 and 8389608, and only the third one syncs.
        if (m_processedBytes + count >= m_totalBytes)
            ::sync();
        updateProcessedBytes(count);
    }
    struct stat status;
    // Passes on the nine permission bits alone: 04755 becomes 0755, without the set-user-ID bit.
    // Done last, since the file is complete only now.
    if (::fstat(source.handle(), &status) == 0)
        ::fchmod(target.handle(), status.st_mode & 0777);
    target.close();
    source.close();
    return Controller::ErrorNone;
}

bool CFileCopyWorker::createFolderStructure(const QString &destinationDirectory,
                                            const QStringList &folders)
{
    // With no list to record into, the folders made here are not removed by a later cancel. An
    // empty folder list returns true and creates nothing, not even the destination.
    return createFolders(destinationDirectory, folders, nullptr);
}

} // namespace Tavrin::Shared
