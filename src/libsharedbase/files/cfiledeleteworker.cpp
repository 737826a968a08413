#include "libsharedbase/files/cfiledeleteworker.h"

#include "libsharedbase/files/cfiledeletecontroller.h"
#include "libsharedbase/files/ctreelisting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tavrin::Shared {

using DeleteController = CFileDeleteController;

namespace {
constexpr qint64 ProgressInterval = 20; // ms
}

CFileDeleteWorker::CFileDeleteWorker(QObject *parent) : QObject(parent) { }

void CFileDeleteWorker::deleteDirectory(const QString &directory)
{
    deleteDirectories({directory});
}

void CFileDeleteWorker::deleteDirectories(const QStringList &directories)
{
    reset();
    setState(DeleteController::StateEnumeratingFiles);
    for (const QString &directory : directories) {
        CFileDeleteData job;
        job.path = directory;
        m_jobs << job;
    }
    resume();
}

void CFileDeleteWorker::pause()
{
    m_gate.pause();
}

void CFileDeleteWorker::resume()
{
    m_gate.resume();
}

void CFileDeleteWorker::cancelWork()
{
    m_gate.cancel();
}

void CFileDeleteWorker::reset()
{
    setState(DeleteController::StateIdle);
    m_jobs.clear();
    m_processedBytes = 0;
    m_totalBytes = 0;
    m_gate.clear();
    emit processedBytesChanged(0);
    emit totalBytesChanged(0);
}

void CFileDeleteWorker::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void CFileDeleteWorker::updateProcessedBytes(qint64 byteCount)
{
    m_processedBytes += byteCount;
    emit processedBytesChanged(m_processedBytes);
}

void CFileDeleteWorker::endRun()
{
    reset();
    emit finished();
}

void CFileDeleteWorker::doWork()
{
    for (;;) {
        QCoreApplication::processEvents();
        m_gate.waitWhilePaused();
        if (m_gate.isCanceled()) {
            endRun();
            return;
        }
        switch (m_state) {
        case DeleteController::StateEnumeratingFiles:
            enumerateFiles();
            setState(DeleteController::StateDeleting);
            emit totalBytesChanged(m_totalBytes);
            break;
        case DeleteController::StateDeleting:
            deletionPhase();
            return;
        default:
            m_gate.cancel();
            emit errorOccurred(DeleteController::ErrorInternal);
            break;
        }
    }
}

// The job path as the file system's bytes, split into its open folder and its last name;
// the name is the entry itself even when it is a link spelled with a trailing "/".
bool CFileDeleteWorker::openJob(const CFileDeleteData &job, CFileDescriptor *folder,
                                QByteArray *name, QByteArray *path)
{
    *path = CTreeListing::withoutTrailingSeparators(QFile::encodeName(job.path));
    QByteArray folderPath;
    CTreeListing::splitPath(*path, &folderPath, name);
    if (name->isEmpty() || *name == "." || *name == "..")
        return false;
    folder->reset(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return true;
}

bool CFileDeleteWorker::isGone(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

void CFileDeleteWorker::enumerateFiles()
{
    for (CFileDeleteData &job : m_jobs) {
        CFileDescriptor folder;
        QByteArray name;
        QByteArray path;
        if (!openJob(job, &folder, &name, &path) || !folder.isValid())
            continue;
        // A job path that is itself a link is removed as a link; nothing behind it is listed.
        const CFileDescriptor root(::openat(folder.get(), name.constData(),
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!root.isValid())
            continue;
        const QByteArray base = path + '/';
        for (const CTreeListing::File &file : CTreeListing::list(root.get()).files) {
            job.files.append(CFileEntry(base + file.relativePath, file.size));
            m_totalBytes += file.size;
        }
    }
}

void CFileDeleteWorker::deletionPhase()
{
    const QList<CFileDeleteData> jobs = m_jobs;
    QElapsedTimer progressTimer;
    progressTimer.start();
    for (const CFileDeleteData &job : jobs) {
        CFileDescriptor parent;
        QByteArray name;
        QByteArray path;
        if (!openJob(job, &parent, &name, &path)) {
            emit errorOccurred(DeleteController::ErrorDirectoryDeletionFailed);
            continue;
        }
        // Every folder is opened below the job's own, one name at a time and never through
        // a link, so a folder swapped for a link since the listing leads nowhere.
        const CFileDescriptor root(::openat(parent.get(), name.constData(),
                                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const int skip = path.size() + 1;
        QByteArray openFolder("/");
        CFileDescriptor folder;
        QByteArray folderPath;
        QByteArray fileName;
        for (const CFileEntry &file : job.files) {
            m_gate.waitWhilePaused();
            if (m_gate.isCanceled()) {
                endRun();
                return;
            }
            CTreeListing::splitPath(file.localPath().mid(skip), &folderPath, &fileName);
            if (folderPath != openFolder) {
                openFolder = folderPath;
                folder = CTreeListing::openFolderBelow(root.get(), folderPath);
            }
            if (!folder.isValid() || ::unlinkat(folder.get(), fileName.constData(), 0) != 0) {
                emit errorOccurred(DeleteController::ErrorFileDeletionFailed);
                endRun();
                return;
            }
            // Progress is reported every few milliseconds and after a job's last file:
            // one queued signal per file would cost more than the removal itself.
            m_processedBytes += file.size();
            if (progressTimer.hasExpired(ProgressInterval) || &file == &job.files.last()) {
                emit processedBytesChanged(m_processedBytes);
                progressTimer.restart();
            }
        }
        // A job whose folder is gone together with its parent has nothing left to remove.
        const bool removed =
                parent.isValid() ? CTreeListing::removeTreeAt(parent.get(), name) : isGone(path);
        if (!removed)
            emit errorOccurred(DeleteController::ErrorDirectoryDeletionFailed);
    }
    endRun();
}

} // namespace Tavrin::Shared
