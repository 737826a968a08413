#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/renderable.h"

#include <QPointer>

namespace Qt3DCore {
class QComponent;
}

namespace Qt3DExtras {
class QCylinderMesh;
class QSphereMesh;
} // namespace Qt3DExtras

namespace Qt3DRender {
class QMaterial;
}

namespace Tavrin::View3d {

class Observation;

// What the two entities under a lateral connection observation share: a mesh in a child entity
// with a fixed transform, a direction from the observation's clock and joint angle, and showing
// or hiding that mesh. The mesh and its size are the subclass's.
class LIBSCENE3D_EXPORT ConnectionEntity : public Renderable
{
    Q_OBJECT

public:
    ~ConnectionEntity() override;

    void refreshData();
    void calculateTransform();
    void setClock(int clock);
    void setJointAngle(float angle);
    virtual void setDiameter(float diameter) = 0;
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    QQuaternion orientation() const override;
    QString renderableType() const override;

    Qt3DCore::QEntity *meshEntity() const { return m_meshEntity; }
    int clock() const { return m_clock; }
    float jointAngle() const { return m_jointAngle; }

protected:
    explicit ConnectionEntity(Observation *observation);
    // Hangs the mesh under a child entity, shifted along y and then laid along z.
    void initMeshEntity(Qt3DCore::QComponent *mesh, float shift);

    Observation *m_observation;

private:
    Qt3DCore::QComponent *m_meshComponent = nullptr;
    Qt3DCore::QEntity *m_meshEntity = nullptr;
    bool m_visible = true;
    int m_clock = 0;
    float m_jointAngle = 90;
};

// The short cylinder under a lateral connection observation that points the way the lateral
// leaves its main pipe. Sized by the observation's diameter, turned by its clock and joint angle.
class LIBSCENE3D_EXPORT Connection : public ConnectionEntity
{
    Q_OBJECT

public:
    explicit Connection(Observation *observation);

    void init();
    void setVisualLength(float length);
    void setDiameter(float diameter) override;
    float scaleRadius(float diameter) const;
    void onPipeDiameterChanged(float diameter);

    Qt3DExtras::QCylinderMesh *mesh() const { return m_mesh; }

private:
    Qt3DExtras::QCylinderMesh *m_mesh = nullptr;
};

// The sphere at the joint of a lateral with its main pipe; picked to join a lateral to a
// section. It grows and takes the node colour while the view is in connection mode.
class LIBSCENE3D_EXPORT ConnectionPoint : public ConnectionEntity
{
    Q_OBJECT

public:
    static constexpr int kResizeAnimationMs = 1000;

    explicit ConnectionPoint(Observation *observation);

    void init();
    void setVisualLength(float length);
    void setDiameter(float diameter) override;
    float scaleRadius(float radius) const;
    void onPipeDiameterChanged(float diameter);
    void handleConnectionMode(bool enabled);
    void startResizeRadiusAnim(float target);

    void setSelectedMaterial() override;
    void setDefaultMaterial() override;
    QString guid() const override;
    QVector3D connectionPoint(Renderable *other) const override;

    Qt3DExtras::QSphereMesh *mesh() const { return m_mesh; }
    float baseRadius() const { return m_baseRadius; }

private:
    // The one of the three materials the sphere wears.
    void showMaterial(Qt3DRender::QMaterial *shown);

    Qt3DExtras::QSphereMesh *m_mesh = nullptr;
    QPointer<Qt3DRender::QMaterial> m_selectedMaterial;
    QPointer<Qt3DRender::QMaterial> m_defaultMaterial;
    QPointer<Qt3DRender::QMaterial> m_connectionModeMaterial;
    float m_baseRadius = 0;
};

} // namespace Tavrin::View3d
