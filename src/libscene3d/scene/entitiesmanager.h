#pragma once

#include "libscene3d/data/domainreader.h"
#include "libscene3d/libscene3d_export.h"

#include <QObject>

namespace Tavrin::View3d {

class SceneRoot;
class SystemControlProxy;

// Builds, changes and removes the scene's entities from what the domain reader announces.
// So far it owns the reader and starts it.
class LIBSCENE3D_EXPORT EntitiesManager : public QObject
{
    Q_OBJECT

public:
    EntitiesManager(SceneRoot *root, SystemControlProxy *proxy, QObject *parent = nullptr);
    ~EntitiesManager() override;

    void init();
    DomainReader &reader() { return m_reader; }

private:
    SceneRoot *m_root;
    SystemControlProxy *m_proxy;
    DomainReader m_reader;
};

} // namespace Tavrin::View3d
