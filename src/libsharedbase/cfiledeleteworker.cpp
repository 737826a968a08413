#include "libsharedbase/cfiledeleteworker.h"

#include "libsharedbase/cfiledeletecontroller.h"
#include "libsharedbase/ctreelisting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace Tavrin::Shared {

using Controller = CFileDeleteController;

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
    setState(Controller::StateEnumeratingFiles);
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
    setState(Controller::StateIdle);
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
        case Controller::StateEnumeratingFiles:
            enumerateFiles();
            setState(Controller::StateDeleting);
            emit totalBytesChanged(m_totalBytes);
            break;
        case Controller::StateDeleting:
            deletionPhase();
            return;
        default:
            m_gate.cancel();
            emit errorOccurred(Controller::ErrorInternal);
            break;
        }
    }
}

void CFileDeleteWorker::enumerateFiles()
{
    for (CFileDeleteData &job : m_jobs) {
        // A job path that is itself a link is removed as a link; nothing behind it is listed.
        if (QFileInfo(job.path).isSymLink())
            continue;
        const QString base = job.path.endsWith('/') ? job.path : job.path + '/';
        for (const CTreeListing::File &file : CTreeListing::list(job.path).files) {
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
        QString checkedFolder;
        bool folderInside = false;
        for (const CFileEntry &file : job.files) {
            m_gate.waitWhilePaused();
            if (m_gate.isCanceled()) {
                endRun();
                return;
            }
            // A folder swapped for a link since the listing would lead outside the tree;
            // the files of one folder are listed together, so each folder is checked once.
            const QString folder = file.path().left(file.path().lastIndexOf(QLatin1Char('/')));
            if (folder != checkedFolder) {
                checkedFolder = folder;
                folderInside = CTreeListing::isInside(job.path, folder);
            }
            if (!folderInside || ::unlink(QFile::encodeName(file.path()).constData()) != 0) {
                emit errorOccurred(Controller::ErrorFileDeletionFailed);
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
        if (!CTreeListing::removeTree(job.path))
            emit errorOccurred(Controller::ErrorDirectoryDeletionFailed);
    }
    endRun();
}

} // namespace Tavrin::Shared
