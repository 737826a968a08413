#include "libapplogic/sildradistributor.h"

#include "libapplogic/sildradistributionworker.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/cworkerthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

using Tavrin::Logging::CLogger;

namespace Tavrin::AppLogic {

SildraDistributor::SildraDistributor()
    : m_worker(new SildraDistributionWorker), m_workerThread(new Shared::CWorkerThread)
{
    qRegisterMetaType<Base::CErrorCode>("Tavrin::Base::CErrorCode");
    m_worker->moveToThread(m_workerThread);
    connect(m_worker, &SildraDistributionWorker::progressChanged, this,
            &SildraDistributor::progressChanged);
    connect(m_worker, &SildraDistributionWorker::finished, this, &SildraDistributor::finished);
    connect(m_worker, &SildraDistributionWorker::starting, this, &SildraDistributor::starting);
}

SildraDistributor::~SildraDistributor()
{
    if (m_workerThread->isRunning()) {
        m_worker->disconnect(this);
        QMetaObject::invokeMethod(m_worker, "onInterrupt", Qt::QueuedConnection);
        m_workerThread->quit();
        // The run may still wait for a call into this thread (a project load, the settings).
        while (!m_workerThread->wait(10))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    delete m_worker;
    delete m_workerThread;
}

void SildraDistributor::distribute()
{
    m_interrupted = false;
    if (!m_workerThread->blockingStart()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::AppLogic::SildraDistributor"),
                            QStringLiteral("Failed to start worker thread for Sildra export."));
        // Nothing would ever answer the run: it ends here.
        QTimer::singleShot(0, this, [this] {
            emit finished(false, SildraDistributionWorker::createErrorCode(
                                         SildraDistributionWorker::StatusProjectLoadStarted));
        });
        return;
    }
    QMetaObject::invokeMethod(m_worker, "distribute", Qt::AutoConnection,
                              Q_ARG(QStringList, m_projectsPaths), Q_ARG(QString, m_destination));
}

void SildraDistributor::interrupt()
{
    m_interrupted = true;
    QMetaObject::invokeMethod(m_worker, "onInterrupt", Qt::AutoConnection);
}

} // namespace Tavrin::AppLogic
