/*
 * Runs directory deletions in a background thread and mirrors the worker's progress, state and
 * errors for its owner. A start queues the jobs in the worker while the thread stands still, then
 * starts the thread; its started signal runs doWork, and finished ends it again. Signals the
 * worker emits during a run reach this object through its event loop, so the mirrored values can
 * trail the worker's. Pause, resume and abort bypass that loop and act on the worker directly.
 */
#include "libsharedbase/files/cfiledeletecontroller.h"

#include "libsharedbase/files/cfiledeleteworker.h"

#include "liblogging/clogger.h"

#include <QThread>

namespace Tavrin::Shared {

using Tavrin::Logging::CLogger;

CFileDeleteController::CFileDeleteController(QObject *parent)
    : QObject(parent), m_thread(new QThread), m_worker(new CFileDeleteWorker)
{
    // moveToThread refuses an object with a parent, so the worker has none and the destructor
    // deletes it.
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &CFileDeleteWorker::doWork);
    // quit is safe from any thread; direct, so waiting for the thread never needs this
    // thread's event loop.
    connect(m_worker, &CFileDeleteWorker::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_worker, &CFileDeleteWorker::processedBytesChanged, this,
            &CFileDeleteController::setProcessedBytes);
    connect(m_worker, &CFileDeleteWorker::totalBytesChanged, this,
            &CFileDeleteController::setTotalBytes);
    connect(m_worker, &CFileDeleteWorker::stateChanged, this, &CFileDeleteController::setState);
    connect(m_worker, &CFileDeleteWorker::errorOccurred, this,
            &CFileDeleteController::onErrorOccurred);
}

CFileDeleteController::~CFileDeleteController()
{
    // A run still active is cancelled and waited for before its thread goes.
    m_worker->cancelWork();
    m_thread->quit();
    m_thread->wait();
    // Deleting the worker from this thread is allowed only because wait has seen its thread end.
    delete m_worker;
    delete m_thread;
}

void CFileDeleteController::deleteDirectory(const QString &directory)
{
    deleteDirectories({directory});
}

void CFileDeleteController::deleteDirectories(const QStringList &directories)
{
    if (!prepareStart())
        return;
    m_worker->deleteDirectories(directories);
    m_thread->start(QThread::InheritPriority);
}

bool CFileDeleteController::prepareStart()
{
    // The worker turns idle before it emits finished, so a running thread with an idle worker is
    // merely ending. The worker's own state is read because m_state may lag behind it.
    if (m_thread->isRunning() && m_worker->state() != StateIdle) {
        CLogger::logMessage(CLogger::Warning, QStringLiteral("CFileDeleteController"),
                            QStringLiteral("Delete refused: a deletion is running"));
        return false;
    }
    m_thread->wait(); // an ended run's thread is only winding down
    return true;
}

void CFileDeleteController::pause()
{
    m_worker->pause();
}

void CFileDeleteController::resume()
{
    m_worker->resume();
}

void CFileDeleteController::abort()
{
    // Returns at once. The worker checks for the cancel before each listed file, and files already
    // removed stay removed.
    m_worker->cancelWork();
}

Tavrin::Base::CErrorCode CFileDeleteController::createErrorCode(Error error)
{
    // The error fills the low byte: ErrorFileDeletionFailed gives 0x0B0000 | 0x0200 | 0x02 =
    // 0x0B0202.
    return Tavrin::Base::CErrorCode(static_cast<unsigned int>(error) | (ModuleId << 16)
                                    | (ComponentId << 8));
}

void CFileDeleteController::setProcessedBytes(qlonglong processedBytes)
{
    if (m_processedBytes == processedBytes)
        return;
    m_processedBytes = processedBytes;
    emit processedBytesChanged();
}

void CFileDeleteController::setTotalBytes(qlonglong totalBytes)
{
    if (m_totalBytes == totalBytes)
        return;
    m_totalBytes = totalBytes;
    emit totalBytesChanged();
}

void CFileDeleteController::setState(int newState)
{
    if (m_state == newState)
        return;
    m_state = newState;
    emit stateChanged();
}

void CFileDeleteController::onErrorOccurred(int errorCode)
{
    // An error need not end the run: after a failed folder removal the worker goes on with the
    // next job.
    emit errorOccurred(static_cast<Error>(errorCode));
}

} // namespace Tavrin::Shared
