#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMutex>
#include <QThread>

namespace Tavrin::Shared {

// A thread for long-running worker objects whose start can be awaited. Owned by the
// thread that creates it; blockingStart and isThreadStartPending may be called from any.
class LIBSHAREDBASE_EXPORT CWorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit CWorkerThread(QObject *parent = nullptr);

    // Starts the thread and returns once it has handled its start (true), or has
    // already stopped again or could not be created (false).
    bool blockingStart();
    bool isThreadStartPending() const;

private slots:
    void onThreadStarted();

private:
    mutable QMutex m_mutex;
    bool m_startPending = true;
};

} // namespace Tavrin::Shared
