#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QList>
#include <QPointer>

namespace Qt3DCore {
class QTransform;
}

namespace Qt3DRender {
class QMesh;
}

namespace Tavrin::View3d {

class Section;

// The inspection crawler: a small model on the active section's pipe at the counted distance,
// turned with the pipe and scaled to its size. Hidden while no inspection is active.
class LIBSCENE3D_EXPORT Crawler : public Renderable
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::View3d::Section *section READ section WRITE attachToSection NOTIFY
                       sectionChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit Crawler(Qt3DCore::QEntity *parent = nullptr);
    ~Crawler() override;

    QQuaternion orientation() const override;
    QString renderableType() const override;

    bool active() const { return m_active; }
    void setActive(bool active);
    Section *section() const;
    void attachToSection(Section *section);
    // Forgets the section only: its signals still arrive and place nothing.
    void detachFromSection();
    void refreshPosition();
    void disconnectSignals();
    void init3d();

    Qt3DCore::QEntity *crawlerEntity() const { return m_crawlerEntity; }
    Qt3DRender::QMesh *bodyMesh() const { return m_bodyMesh; }

signals:
    void activeChanged();
    void sectionChanged(Tavrin::View3d::Section *section);

private:
    bool m_active = false;
    Qt3DCore::QTransform *m_coneTransform = nullptr;
    // A section deleted while attached must not be placed against.
    QPointer<Section> m_section;
    QList<QMetaObject::Connection> m_connections;
    Qt3DCore::QEntity *m_crawlerEntity = nullptr;
    Qt3DRender::QMesh *m_bodyMesh = nullptr;
};

} // namespace Tavrin::View3d
