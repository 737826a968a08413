/*
 * Chooses a node's shape from a kind string and builds it as a cylinder, a sphere or an entity
 * with no mesh. The factories size the cylinder and sphere from the node and store two scene
 * materials in them, but attach neither: selected() or unselected() does that. Both meshes have
 * unit size, so a new radius or depth changes only the entity's transform. Visibility and
 * selection add or remove components, after checking what the entity already holds.
 */
#include "libscene3d/scene/nodegeometry.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QSphereMesh>

namespace Tavrin::View3d::Geometry {

namespace {

// Null when there is no scene root; swapMaterials() accepts that and attaches nothing. Without
// shared components the root's own material is used.
Qt3DRender::QMaterial *rootMaterial(bool selected)
{
    SceneRoot *root = SceneRoot::instance();
    if (!root)
        return nullptr;
    Qt3DRender::QMaterial *material =
            selected ? root->materialNodeSelected() : root->materialNode();
    SharedSceneComponents *shared = SharedSceneComponents::of(root);
    return shared ? shared->shareOf(material) : material;
}

// The scene's unit shapes, scaled by the geometry's transform; a node without a scene root
// makes its own.
Qt3DExtras::QCylinderMesh *unitCylinder(Qt3DCore::QNode *owner)
{
    // The owner matters only in the fallback below; a shared mesh ignores it.
    if (SharedSceneComponents *shared = SharedSceneComponents::of(SceneRoot::instance()))
        return shared->unitCylinderMesh();
    return SharedSceneComponents::newUnitCylinderMesh(owner);
}

Qt3DExtras::QSphereMesh *unitSphere(Qt3DCore::QNode *owner)
{
    if (SharedSceneComponents *shared = SharedSceneComponents::of(SceneRoot::instance()))
        return shared->unitSphereMesh();
    return SharedSceneComponents::newUnitSphereMesh(owner);
}

} // namespace

Selectable::~Selectable() = default;

NodeGeometry::NodeGeometry(Node *node)
    : Qt3DCore::QEntity(node), m_transform(new Qt3DCore::QTransform)
{
    // The transform is made without a parent, so adding it here also makes this entity its parent.
    addComponent(m_transform);
}

NodeGeometry::~NodeGeometry() = default;

QString NodeGeometry::kindOf(const Node *node, bool kindFromAdapter)
{
    // A virtual node uses its stored type even when the adapter is asked for. A domain node
    // without an adapter gives a null string, which create() turns into a cylinder.
    if (kindFromAdapter && !node->isVirtual())
        return node->getProps() ? node->getProps()->type() : QString();
    return node->nodeType();
}

NodeGeometry *NodeGeometry::create(Node *node, bool kindFromAdapter)
{
    const QString kind = kindOf(node, kindFromAdapter);
    if (kind == QLatin1String("CON"))
        return createConnection(node);
    if (kind == QLatin1String("BLD"))
        return createBuilding(node);
    return createCylinder(node);
}

NodeGeometry *NodeGeometry::createCylinder(Node *node)
{
    auto *geometry = new ManholeGeometry(node);
    geometry->setRadius(node->radius());
    // Each setter writes the whole scale from both stored values, so their order is free. Radius
    // 0.5 and depth 3 end as scale (0.5, 3, 0.5).
    geometry->setLength(node->depth());
    geometry->setSelectedMaterial(rootMaterial(true));
    geometry->setUnselectedMaterial(rootMaterial(false));
    return geometry;
}

NodeGeometry *NodeGeometry::createBuilding(Node *node)
{
    auto *geometry = new BuildingGeometry(node);
    geometry->setRadius(node->radius());
    geometry->setSelectedMaterial(rootMaterial(true));
    geometry->setUnselectedMaterial(rootMaterial(false));
    return geometry;
}

NodeGeometry *NodeGeometry::createConnection(Node *node)
{
    return new ConnectionGeometry(node);
}

void NodeGeometry::showComponent(Qt3DCore::QComponent *component, bool visible)
{
    if (!component)
        return;
    // Makes repeated calls harmless: a component is added only when absent and removed only when
    // held.
    const bool held = components().contains(component);
    if (visible && !held)
        addComponent(component);
    else if (!visible && held)
        removeComponent(component);
}

void NodeGeometry::swapMaterials(Qt3DRender::QMaterial *out, Qt3DRender::QMaterial *in)
{
    // Taking the old material off first keeps the two from being attached together.
    if (out && components().contains(out))
        removeComponent(out);
    if (in && !components().contains(in))
        addComponent(in);
}

ManholeGeometry::ManholeGeometry(Node *node)
    : NodeGeometry(node), m_mesh(unitCylinder(this)), m_radius(node->radius())
{
    addComponent(m_mesh);
}

void ManholeGeometry::setLength(float length)
{
    // The cylinder is centred on its own origin, so it moves down by half its length: length 3
    // puts the centre at y = -1.5, spanning 0 to -3.
    m_length = length;
    // The top of the cylinder lies at the node's origin.
    transform()->setTranslation(QVector3D(0, -length / 2, 0));
    transform()->setScale3D(QVector3D(m_radius, m_length, m_radius));
}

void ManholeGeometry::setRadius(float radius)
{
    m_radius = radius;
    transform()->setScale3D(QVector3D(m_radius, m_length, m_radius));
}

void ManholeGeometry::setVisible(bool visible)
{
    // Only the mesh goes; the material stays attached, so selection can change while hidden.
    showComponent(m_mesh, visible);
}

void ManholeGeometry::selected()
{
    swapMaterials(m_unselected, m_selected);
}

void ManholeGeometry::unselected()
{
    swapMaterials(m_selected, m_unselected);
}

BuildingGeometry::BuildingGeometry(Node *node) : NodeGeometry(node), m_mesh(unitSphere(this))
{
    addComponent(m_mesh);
}

void BuildingGeometry::setRadius(float radius)
{
    m_radius = radius;
    // Lowering the centre by one radius keeps the top at the node's origin: radius 2 spans y from
    // 0 to -4.
    transform()->setTranslation(QVector3D(0, -radius, 0));
    transform()->setScale(radius);
}

void BuildingGeometry::setVisible(bool visible)
{
    showComponent(m_mesh, visible);
}

void BuildingGeometry::selected()
{
    swapMaterials(m_unselected, m_selected);
}

void BuildingGeometry::unselected()
{
    swapMaterials(m_selected, m_unselected);
}

ConnectionGeometry::ConnectionGeometry(Node *node) : NodeGeometry(node) { }

void ConnectionGeometry::createDebugMesh()
{
    if (m_debugMesh)
        return;
    m_debugMesh = new Qt3DExtras::QCylinderMesh;
    m_debugMesh->setLength(3.5f);
    m_debugMesh->setRadius(0.1f);
    addComponent(m_debugMesh);
}

void ConnectionGeometry::createDebugMaterial()
{
    auto *material = new Qt3DExtras::QPhongMaterial(this);
    material->setDiffuse(QColor(235, 232, 52, 255));
    addComponent(material);
}

void ConnectionGeometry::setLength(float length)
{
    // Resizes the mesh itself, not the transform. Without a debug mesh the value is dropped, and
    // one made later starts at its fixed size.
    if (m_debugMesh)
        m_debugMesh->setLength(length);
}

void ConnectionGeometry::setRadius(float radius)
{
    if (m_debugMesh)
        m_debugMesh->setRadius(radius);
}

void ConnectionGeometry::setVisible(bool visible)
{
    // The mesh is null until createDebugMesh() runs; showComponent() then does nothing.
    showComponent(m_debugMesh, visible);
}

} // namespace Tavrin::View3d::Geometry
