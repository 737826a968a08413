#include "libscene3d/scene/entitiesmanager.h"

namespace Tavrin::View3d {

EntitiesManager::EntitiesManager(SceneRoot *root, SystemControlProxy *proxy, QObject *parent)
    : QObject(parent), m_root(root), m_proxy(proxy)
{ }

EntitiesManager::~EntitiesManager() = default;

void EntitiesManager::init()
{
    m_reader.init();
}

} // namespace Tavrin::View3d
