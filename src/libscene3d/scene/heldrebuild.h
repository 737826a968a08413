#pragma once

#include <QObject>
#include <functional>

namespace Tavrin::View3d {

class EntitiesManager;

// When a set of instances is packed anew: in the next turn or, while the scene's making holds its
// changes back, at the manager's next hand-over to Qt 3D. A change the operator sees at once (a
// wake, a removal) does not wait.
class HeldRebuild
{
public:
    // The rebuild runs on the owner's thread, and not after the owner is gone.
    HeldRebuild(QObject *owner, EntitiesManager &manager, std::function<void()> rebuild);

    void later(bool mayWait);
    // The rebuild runs: what waited for it is in.
    void running() { m_queued = m_held = false; }

private:
    QObject *m_owner;
    EntitiesManager &m_manager;
    std::function<void()> m_rebuild;
    bool m_queued = false;
    bool m_held = false;
};

} // namespace Tavrin::View3d
