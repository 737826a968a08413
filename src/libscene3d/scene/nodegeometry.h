#pragma once

#include "libscene3d/libscene3d_export.h"

#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DExtras {
class QCylinderMesh;
class QSphereMesh;
} // namespace Qt3DExtras
namespace Qt3DRender {
class QMaterial;
}

namespace Tavrin::View3d {

class Node;

namespace Geometry {

class LIBSCENE3D_EXPORT Selectable
{
public:
    virtual ~Selectable();
    virtual void selected() = 0;
    virtual void unselected() = 0;
};

// What a node draws below its origin, by the node's kind.
class LIBSCENE3D_EXPORT NodeGeometry : public Qt3DCore::QEntity, public Selectable
{
    Q_OBJECT

public:
    explicit NodeGeometry(Node *node);
    ~NodeGeometry() override;

    // The kind comes from the adapter's type when asked and the node is a domain node, else from
    // the node's stored type: "CON" a bare connection, "BLD" a building, anything else a manhole.
    static NodeGeometry *create(Node *node, bool kindFromAdapter);
    static QString kindOf(const Node *node, bool kindFromAdapter);
    static NodeGeometry *createCylinder(Node *node);
    static NodeGeometry *createBuilding(Node *node);
    static NodeGeometry *createConnection(Node *node);

    Qt3DCore::QTransform *transform() const { return m_transform; }
    virtual void setLength(float length) = 0;
    virtual void setRadius(float radius) = 0;
    virtual void setVisible(bool visible) = 0;

protected:
    void showComponent(Qt3DCore::QComponent *component, bool visible);
    void swapMaterials(Qt3DRender::QMaterial *out, Qt3DRender::QMaterial *in);

private:
    Qt3DCore::QTransform *m_transform;
};

class LIBSCENE3D_EXPORT ManholeGeometry : public NodeGeometry
{
    Q_OBJECT

public:
    explicit ManholeGeometry(Node *node);

    void setSelectedMaterial(Qt3DRender::QMaterial *material) { m_selected = material; }
    void setUnselectedMaterial(Qt3DRender::QMaterial *material) { m_unselected = material; }
    // The scene's unit cylinder, scaled to the manhole by the transform.
    Qt3DExtras::QCylinderMesh *mesh() const { return m_mesh; }
    float length() const { return m_length; }
    float radius() const { return m_radius; }

    void setLength(float length) override;
    void setRadius(float radius) override;
    void setVisible(bool visible) override;
    void selected() override;
    void unselected() override;

private:
    Qt3DRender::QMaterial *m_selected = nullptr;
    Qt3DRender::QMaterial *m_unselected = nullptr;
    Qt3DExtras::QCylinderMesh *m_mesh;
    float m_radius;
    float m_length = 1.0f;
};

class LIBSCENE3D_EXPORT BuildingGeometry : public NodeGeometry
{
    Q_OBJECT

public:
    explicit BuildingGeometry(Node *node);

    void setSelectedMaterial(Qt3DRender::QMaterial *material) { m_selected = material; }
    void setUnselectedMaterial(Qt3DRender::QMaterial *material) { m_unselected = material; }
    // The scene's unit sphere, scaled to the building by the sphere's transform.
    Qt3DExtras::QSphereMesh *mesh() const { return m_mesh; }
    // The geometry's one transform: the entity draws with a single one.
    Qt3DCore::QTransform *sphereTransform() const { return transform(); }
    float radius() const { return m_radius; }

    // A building has no depth to show.
    void setLength(float) override { }
    void setRadius(float radius) override;
    void setVisible(bool visible) override;
    void selected() override;
    void unselected() override;

private:
    Qt3DRender::QMaterial *m_selected = nullptr;
    Qt3DRender::QMaterial *m_unselected = nullptr;
    Qt3DExtras::QSphereMesh *m_mesh;
    float m_radius = 1.0f;
};

// A bare connection point draws nothing, unless a debug mesh is asked for.
class LIBSCENE3D_EXPORT ConnectionGeometry : public NodeGeometry
{
    Q_OBJECT

public:
    explicit ConnectionGeometry(Node *node);

    void createDebugMesh();
    void createDebugMaterial();
    Qt3DExtras::QCylinderMesh *debugMesh() const { return m_debugMesh; }

    void setLength(float length) override;
    void setRadius(float radius) override;
    void setVisible(bool visible) override;
    void selected() override { }
    void unselected() override { }

private:
    Qt3DExtras::QCylinderMesh *m_debugMesh = nullptr;
};

} // namespace Geometry
} // namespace Tavrin::View3d
