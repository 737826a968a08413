#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace Tavrin::Shared {

// The pause and cancel flags of a background worker. The worker's thread waits in
// waitWhilePaused; pause, resume and cancel may be called from any thread.
class LIBSHAREDBASE_EXPORT CPauseGate
{
public:
    void pause();
    void resume();
    // Also resumes, so that a paused worker wakes up and sees the cancel.
    void cancel();
    void clear();
    void waitWhilePaused();
    bool isCanceled() const { return m_canceled.load(); }

private:
    QMutex m_mutex;
    QWaitCondition m_waitCondition;
    std::atomic<bool> m_canceled{false};
    bool m_paused = false;
};

} // namespace Tavrin::Shared
