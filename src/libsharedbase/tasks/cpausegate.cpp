#include "libsharedbase/tasks/cpausegate.h"

namespace Tavrin::Shared {

void CPauseGate::pause()
{
    QMutexLocker locker(&m_mutex);
    m_paused = true;
}

void CPauseGate::resume()
{
    {
        QMutexLocker locker(&m_mutex);
        m_paused = false;
    }
    m_waitCondition.wakeAll();
}

void CPauseGate::cancel()
{
    m_canceled = true;
    resume();
}

void CPauseGate::clear()
{
    m_canceled = false;
    QMutexLocker locker(&m_mutex);
    m_paused = false;
}

void CPauseGate::waitWhilePaused()
{
    QMutexLocker locker(&m_mutex);
    while (m_paused)
        m_waitCondition.wait(&m_mutex);
}

} // namespace Tavrin::Shared
