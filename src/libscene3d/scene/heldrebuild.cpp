/*
 * Merges repeated rebuild requests into one run, queued on a timer or held for the manager's
 * hand-over.
 */
#include "libscene3d/scene/heldrebuild.h"

#include "libscene3d/scene/entitiesmanager.h"

#include <QTimer>

namespace Tavrin::View3d {

HeldRebuild::HeldRebuild(QObject *owner, EntitiesManager &manager, std::function<void()> rebuild)
    : m_owner(owner), m_manager(manager), m_rebuild(std::move(rebuild))
{
    QObject::connect(&manager, &EntitiesManager::sceneChangesHandedOver, owner, [this] {
        if (m_held)
            m_rebuild();
    });
}

void HeldRebuild::later(bool mayWait)
{
    if (mayWait && m_manager.holdsSceneChanges()) {
        m_held = true;
        return;
    }
    // Only running() clears this, so the rebuild has to call it or later queued requests are
    // dropped.
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, m_owner, [this] { m_rebuild(); });
}

} // namespace Tavrin::View3d
