#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QStringList>

namespace Tavrin::Shared {
class CWorkerThread;
}

namespace Tavrin::AppLogic {

class SildraDistributionWorker;

// The viewer export as the user interface sees it: one run at a time in a worker thread of its
// own, with its progress, the project that starts and one result. GUI thread only.
class LIBAPPLOGIC_EXPORT SildraDistributor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList projectsPaths READ projectsPaths WRITE setProjectsPaths)
    Q_PROPERTY(QString destination READ destination WRITE setDestination)
    Q_PROPERTY(bool interrupted READ interrupted)

public:
    SildraDistributor();
    // Interrupts a run under way and leaves it to end on its own, without waiting: it may need
    // this thread's event loop, which must not run while the owner (a screen) is destroyed.
    // The worker and its thread are freed once the thread has ended.
    ~SildraDistributor() override;

    // Lets every run left by a destroyed distributor end and frees it, handling this thread's
    // events meanwhile. For the program's end, once no screen is left.
    static void finishAbandonedRuns();

    QStringList projectsPaths() const { return m_projectsPaths; }
    void setProjectsPaths(const QStringList &paths) { m_projectsPaths = paths; }
    QString destination() const { return m_destination; }
    void setDestination(const QString &destination) { m_destination = destination; }
    bool interrupted() const { return m_interrupted; }

    Q_INVOKABLE void distribute();
    Q_INVOKABLE void interrupt();

signals:
    void progressChanged(int progress);
    void finished(bool successful, Tavrin::Base::CErrorCode errorCode);
    void starting(QString projectName);

private:
    SildraDistributionWorker *m_worker = nullptr;
    Shared::CWorkerThread *m_workerThread = nullptr;
    QStringList m_projectsPaths;
    QString m_destination;
    bool m_interrupted = false;
};

} // namespace Tavrin::AppLogic
