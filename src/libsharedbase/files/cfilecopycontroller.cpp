#include "libsharedbase/files/cfilecopycontroller.h"

#include "libsharedbase/files/cfilecopyworker.h"

#include "liblogging/clogger.h"

#include <QThread>

namespace Tavrin::Shared {

using Tavrin::Logging::CLogger;

namespace {
const char LogSource[] = "CFileCopyController";
}

CFileCopyController::CFileCopyController(QObject *parent)
    : QObject(parent), m_thread(new QThread), m_worker(new CFileCopyWorker)
{
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &CFileCopyWorker::doWork);
    // quit is safe from any thread; direct, so waiting for the thread never needs this
    // thread's event loop. The outcome travels with the event: a new run may reset the
    // worker before it is handled.
    connect(m_worker, &CFileCopyWorker::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(
            m_worker, &CFileCopyWorker::finished, m_worker,
            [this] {
                const int outcome = m_worker->outcome();
                QMetaObject::invokeMethod(
                        this, [this, outcome] { onWorkerFinished(outcome); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    connect(m_worker, &CFileCopyWorker::processedBytesChanged, this,
            &CFileCopyController::setProcessedBytes);
    connect(m_worker, &CFileCopyWorker::processingDirectoryChanged, this,
            &CFileCopyController::setProcessingDirectory);
    connect(m_worker, &CFileCopyWorker::totalBytesChanged, this,
            &CFileCopyController::setTotalBytes);
    connect(m_worker, &CFileCopyWorker::stateChanged, this, &CFileCopyController::setState);
    connect(m_worker, &CFileCopyWorker::errorOccurred, this,
            [this](int error) { emit errorOccurred(static_cast<Error>(error)); });
}

CFileCopyController::~CFileCopyController()
{
    // A run still active is cancelled and waited for before its thread goes.
    m_worker->cancelWork();
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

bool CFileCopyController::prepareStart(const char *operation)
{
    if (m_thread->isRunning() && m_worker->state() != StateIdle) {
        CLogger::logMessage(CLogger::Warning, QLatin1String(LogSource),
                            QLatin1String(operation)
                                    + QStringLiteral(" refused: a copy is running"));
        return false;
    }
    m_thread->wait(); // an ended run's thread is only winding down
    return true;
}

void CFileCopyController::copyDirectory(const QString &sourceDirectory,
                                        const QString &destinationDirectory)
{
    if (!prepareStart("copyDirectory"))
        return;
    m_destinations << destinationDirectory;
    m_worker->copyDirectory(sourceDirectory, destinationDirectory);
    startRun();
}

void CFileCopyController::copyDirectories(const QStringList &sourceDirectories,
                                          const QStringList &destinationDirectories)
{
    if (!prepareStart("copyDirectories"))
        return;
    m_destinations = destinationDirectories;
    m_worker->copyDirectories(sourceDirectories, destinationDirectories);
    startRun();
}

void CFileCopyController::copyDatabaseFile(const QString &sourceFile, const QString &targetFile)
{
    if (!prepareStart("copyDatabaseFile"))
        return;
    m_destinations = QStringList{targetFile};
    m_worker->copyLargeFile(sourceFile, targetFile);
    startRun();
}

void CFileCopyController::startRun()
{
    m_thread->start(QThread::InheritPriority);
}

void CFileCopyController::copyFile(const QString &sourceFile, const QString &targetFile)
{
    CFileCopyWorker worker;
    const int result = worker.copyFile(sourceFile, targetFile);
    if (result == ErrorNone)
        return;
    CLogger::logMessage(
            CLogger::Error, QLatin1String(LogSource),
            QStringLiteral("Failed to copy file from \"%1\" to \"%2\" Error code is: %3")
                    .arg(sourceFile, targetFile)
                    .arg(createErrorCode(static_cast<Error>(result)).errorCode()));
}

void CFileCopyController::pause()
{
    m_worker->pause();
}

void CFileCopyController::resume()
{
    m_worker->resume();
}

void CFileCopyController::abort()
{
    m_worker->cancelWork();
}

void CFileCopyController::reset()
{
    if (!prepareStart("reset"))
        return;
    m_worker->reset();
}

Tavrin::Base::CErrorCode CFileCopyController::createErrorCode(Error error)
{
    return Tavrin::Base::CErrorCode(static_cast<unsigned int>(error) | (ModuleId << 16)
                                    | (ComponentId << 8));
}

void CFileCopyController::setProcessedBytes(qlonglong processedBytes)
{
    if (m_processedBytes == processedBytes)
        return;
    m_processedBytes = processedBytes;
    emit processedBytesChanged();
}

void CFileCopyController::setProcessingDirectory(QString processingDirectory)
{
    m_processingDirectory = processingDirectory;
    emit processingDirectoryChanged();
}

void CFileCopyController::setTotalBytes(qlonglong totalBytes)
{
    if (m_totalBytes == totalBytes)
        return;
    m_totalBytes = totalBytes;
    emit totalBytesChanged();
}

void CFileCopyController::setState(int newState)
{
    if (m_state == newState)
        return;
    m_state = newState;
    emit stateChanged();
}

void CFileCopyController::onWorkerFinished(int outcome)
{
    // What a cancelled run created has already been removed by the worker.
    if (outcome == 2)
        emit operationCanceled();
    else if (outcome == 1)
        emit operationFailed();
    else
        emit operationCompleted();
}

} // namespace Tavrin::Shared
