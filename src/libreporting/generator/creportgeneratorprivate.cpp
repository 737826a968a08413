/*
 * Runs one report at a time on a separate thread and passes the worker's signals on to the caller.
 * A run takes the state from idle to processing, starts the thread and queues the work; the end
 * signal of the worker stops the thread and brings the state back to idle. Cancelling goes through
 * an atomic request, since a queued call can wait behind the run.
 */
#include "libreporting/generator/creportgeneratorprivate.h"

#include "libreporting/creportinglibrary.h"
#include "libreporting/generator/creportgeneratorworker.h"
#include "libsharedbase/tasks/cworkerthread.h"

namespace Tavrin::Reporting {

CReportGeneratorPrivate::CReportGeneratorPrivate()
    : m_thread(new Shared::CWorkerThread), m_worker(new CReportGeneratorWorker)
{
    CReportingLibrary::initialize();
    // Qt refuses to move an object that has a parent, so the worker is made without one and
    // deleted by hand.
    m_worker->moveToThread(m_thread);
    connect(m_worker, &CReportGeneratorWorker::errorOccurred, this,
            &CReportGeneratorPrivate::onErrorOccured);
    connect(m_worker, &CReportGeneratorWorker::outputReady, this,
            &CReportGeneratorPrivate::onWorkerOutputReady);
    connect(m_worker, &CReportGeneratorWorker::cancelled, this,
            &CReportGeneratorPrivate::onWorkerCancelled);
}

CReportGeneratorPrivate::~CReportGeneratorPrivate()
{
    // A run in progress is cancelled and waited for. The worker is deleted only then: a deletion
    // queued to its thread would be taken up by the events the run handles between its pages.
    cancelAndWait();
    delete m_worker;
    delete m_thread;
}

void CReportGeneratorPrivate::cancelAndWait()
{
    if (!m_thread->isRunning())
        return;
    // The request comes first: quitting only ends the event loop once the run has returned to it,
    // so without the request the wait would last for the whole report.
    m_worker->requestCancel();
    stopThread();
}

void CReportGeneratorPrivate::setState(CReportGenerator::State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

bool CReportGeneratorPrivate::begin()
{
    if (m_state != CReportGenerator::StateIdle) {
        emit errorOccurred(CReportGenerator::ErrorBusy);
        return false;
    }
    setState(CReportGenerator::StateProcessing);
    // The thread is stopped between runs, so nothing reads the request now.
    m_worker->clearCancelRequest();
    if (!m_thread->blockingStart()) {
        emit errorOccurred(CReportGenerator::ErrorInternal);
        setState(CReportGenerator::StateIdle);
        return false;
    }
    return true;
}

void CReportGeneratorPrivate::run(std::function<CReportSetup *()> compose)
{
    if (!begin())
        return;
    CReportGeneratorWorker *worker = m_worker;
    QMetaObject::invokeMethod(
            m_worker, [worker, compose = std::move(compose)] { worker->runComposed(compose); },
            Qt::QueuedConnection);
}

void CReportGeneratorPrivate::run(const CReportSetup &reportSetup)
{
    if (!begin())
        return;
    // Only the pointer travels to the worker's thread, so the caller must keep the set-up alive
    // until the run has ended. The queued call copies the argument by its type name, which Qt must
    // know as a registered type.
    const CReportSetup *setup = &reportSetup;
    QMetaObject::invokeMethod(m_worker, "run", Qt::AutoConnection,
                              QGenericArgument("const CReportSetup*", &setup));
}

void CReportGeneratorPrivate::cancel()
{
    if (m_state == CReportGenerator::StateProcessing)
        m_worker->requestCancel();
    // If this is queued while idle, it is delivered at the next start, ahead of the run, which
    // sets its cancel mark anew from the request and so is not stopped by it.
    QMetaObject::invokeMethod(m_worker, "cancel", Qt::AutoConnection);
}

void CReportGeneratorPrivate::stopThread()
{
    m_thread->quit();
    m_thread->wait();
}

void CReportGeneratorPrivate::onWorkerOutputReady(const QStringList &fileList)
{
    // The thread is stopped and the state idle before the signal goes out, so a slot connected to
    // it can start the next report at once.
    stopThread();
    setState(CReportGenerator::StateIdle);
    emit outputReady(fileList);
}

void CReportGeneratorPrivate::onWorkerCancelled()
{
    stopThread();
    emit operationCancelled();
    setState(CReportGenerator::StateIdle);
}

void CReportGeneratorPrivate::onErrorOccured(CReportGenerator::Error error)
{
    stopThread();
    emit errorOccurred(error);
    setState(CReportGenerator::StateIdle);
}

} // namespace Tavrin::Reporting
