#include "libapplogic/sildradistributor.h"

#include "libapplogic/sildradistributionworker.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/cworkerthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

using Tavrin::Logging::CLogger;

namespace Tavrin::AppLogic {

namespace {

struct AbandonedRun
{
    quint64 id;
    SildraDistributionWorker *worker;
    Shared::CWorkerThread *thread;
};

// GUI thread only.
QList<AbandonedRun> &abandonedRuns()
{
    static QList<AbandonedRun> runs;
    return runs;
}

// Nothing when the run was freed already.
void freeAbandonedRun(quint64 id)
{
    QList<AbandonedRun> &runs = abandonedRuns();
    for (int i = 0; i < runs.size(); ++i) {
        if (runs.at(i).id != id)
            continue;
        const AbandonedRun run = runs.takeAt(i);
        run.thread->wait();
        delete run.worker;
        delete run.thread;
        return;
    }
}

} // namespace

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
    if (!m_workerThread->isRunning()) {
        delete m_worker;
        delete m_workerThread;
        return;
    }
    m_worker->disconnect(this);
    QMetaObject::invokeMethod(m_worker, "onInterrupt", Qt::QueuedConnection);
    m_workerThread->quit();
    // The run may still wait for a call into this thread (a project load, the settings), which
    // it gets once this thread is back in its event loop.
    static quint64 lastId = 0;
    const quint64 id = ++lastId;
    abandonedRuns().append({id, m_worker, m_workerThread});
    connect(
            m_workerThread, &QThread::finished, QCoreApplication::instance(),
            [id] { freeAbandonedRun(id); }, Qt::QueuedConnection);
}

void SildraDistributor::finishAbandonedRuns()
{
    // The events handled may free a run themselves: the list is read anew each time.
    QList<AbandonedRun> &runs = abandonedRuns();
    while (!runs.isEmpty()) {
        const AbandonedRun run = runs.first();
        if (run.thread->wait(10))
            freeAbandonedRun(run.id);
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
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
