#pragma once

#include "libreporting/creportgenerator.h"

namespace Tavrin::Shared {
class CWorkerThread;
} // namespace Tavrin::Shared

namespace Tavrin::Reporting {

class CReportGeneratorWorker;

// The generator's thread and worker. The thread runs only while a report is being made; the
// worker's signals arrive queued on the GUI thread.
class CReportGeneratorPrivate : public QObject
{
    Q_OBJECT

public:
    CReportGeneratorPrivate();
    ~CReportGeneratorPrivate() override;

    void run(const CReportSetup &reportSetup);
    void run(std::function<CReportSetup *()> compose);
    void cancel();
    void cancelAndWait();
    CReportGenerator::State state() const { return m_state; }
    void setState(CReportGenerator::State state);

signals:
    void stateChanged();
    void errorOccurred(Tavrin::Reporting::CReportGenerator::Error error);
    void outputReady(const QStringList &fileList);
    void operationCancelled();

private slots:
    void onWorkerOutputReady(const QStringList &fileList);
    void onWorkerCancelled();
    void onErrorOccured(Tavrin::Reporting::CReportGenerator::Error error);

private:
    void stopThread();
    // Takes the generator into processing with its thread running; false when refused.
    bool begin();

    Shared::CWorkerThread *m_thread;
    CReportGeneratorWorker *m_worker;
    CReportGenerator::State m_state = CReportGenerator::StateIdle;
};

} // namespace Tavrin::Reporting
