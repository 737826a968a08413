/*
 * Packs the parked nodes into buffers for three instanced draws, and turns a press on the screen
 * back into one node by testing the ray against each of them. Parking, waking and changes only
 * edit the two parallel lists of nodes and records, then ask for a rebuild; the rebuild reads the
 * changed records, leaves out what is off the screen, sorts manholes into near and far and hands
 * over the batches. Camera moves ask for another rebuild when the last packing no longer fits the
 * view. Presses come in by two routes, the mouse handler and the pickers of scene objects, in
 * either order; the record of the last press decides which object keeps it.
 */
#include "libscene3d/scene/nodeinstances.h"

#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/entitiesmanager.h"
#include "libscene3d/scene/instancedgoochmaterial.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/sectioninstances.h"

#include <QTimer>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderGeometry>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QSphereGeometry>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QPickEvent>
#include <cmath>
#include <limits>

namespace Tavrin::View3d {

namespace {

using Qt3DRender::QAttribute;

// One value for the whole process, shared by all scenes. Changing it neither parks nor wakes a
// node that exists already.
int g_parkFrom = NodeInstances::kDefaultParkFrom;

// A press and the pick of the same press come within a frame or two.
constexpr qint64 kSamePressMs = 300;

// Two three-float attributes a vertex: the offset, then the scale.
constexpr uint kInstanceStride = 6 * sizeof(float);

// None still takes a slot in the lists, but it draws nothing and no ray meets it.
enum class Shape : quint8 { None, Manhole, Building };

// Hidden nodes are sorted out first, whatever their kind. Any kind other than the two named here
// counts as a manhole, an empty or unknown one included.
Shape shapeOf(const Node *node)
{
    if (!node->isVisible())
        return Shape::None;
    const QString kind = node->meshKind();
    if (kind == QLatin1String("CON"))
        return Shape::None;
    return kind == QLatin1String("BLD") ? Shape::Building : Shape::Manhole;
}

// The nearest entry of the ray into the upright cylinder whose top centre is `top`.
float rayIntoCylinder(const QVector3D &o, const QVector3D &d, const QVector3D &top, float radius,
                      float length)
{
    // Infinity stands for a miss, so callers can compare distances with a plain less-than and need
    // no separate flag.
    float best = std::numeric_limits<float>::infinity();
    const float bottom = top.y() - length;
    const float ox = o.x() - top.x();
    const float oz = o.z() - top.z();
    // Squared length of the ray's horizontal part. It is about zero for a ray straight up or down,
    // which can only meet the caps; the wall's equation would then divide by zero.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 1e-12f) {
        const float b = 2 * (ox * d.x() + oz * d.z());
        const float c = ox * ox + oz * oz - radius * radius;
        const float disc = b * b - 4 * a * c;
        if (disc >= 0) {
            // The smaller root is where the ray enters the wall. With radius 1 around the axis and
            // an eye 5 away looking straight at it, a = 1, b = -10, c = 24 and disc = 4, so t =
            // (10 - 2) / 2 = 4. Seen from inside the cylinder this root is negative and the wall
            // counts as missed.
            const float t = (-b - std::sqrt(disc)) / (2 * a);
            const float y = o.y() + t * d.y();
            if (t > 0 && y <= top.y() && y >= bottom)
                best = t;
        }
    }
    // A level ray never reaches the cap planes and would divide by zero. A cap wins only if its
    // hit lies within the radius and nearer than the wall's.
    if (std::abs(d.y()) > 1e-12f) {
        for (const float capY : {top.y(), bottom}) {
            const float t = (capY - o.y()) / d.y();
            const float x = ox + t * d.x();
            const float z = oz + t * d.z();
            if (t > 0 && t < best && x * x + z * z <= radius * radius)
                best = t;
        }
    }
    return best;
}

// Needs d to have length 1: the quadratic is written without its leading factor, and b is half the
// usual term. An eye 5 from the centre of a sphere of radius 1, looking at it, gives b = -5, c =
// 24, disc = 1 and t = 4. From inside the sphere the near root is negative, which counts as a
// miss.
float rayIntoSphere(const QVector3D &o, const QVector3D &d, const QVector3D &centre, float radius)
{
    const QVector3D oc = o - centre;
    const float b = QVector3D::dotProduct(oc, d);
    const float c = oc.lengthSquared() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0)
        return std::numeric_limits<float>::infinity();
    const float t = -b - std::sqrt(disc);
    return t > 0 ? t : std::numeric_limits<float>::infinity();
}

} // namespace

// A copy of what drawing and hit testing need from a node, so neither has to ask the node again
// while it stays unchanged. It starts dirty, so park() can add an empty record and leave the
// reading to the rebuild.
struct NodeInstances::Instance
{
    // The node's position is the top of its body: manholes and buildings both extend downwards
    // from here.
    QVector3D top;
    float radius = 0;
    float length = 0;
    Shape shape = Shape::None;
    // Changed since last read: read again with the next rebuild.
    bool dirty = true;
};

// One instanced draw with the Qt 3D objects it needs. It has no destructor of its own: deleting it
// leaves those objects to their Qt parents.
struct NodeInstances::Draw
{
    Draw(Qt3DCore::QEntity *parent, Qt3DRender::QGeometry *shape, Qt3DRender::QMaterial *material)
        : entity(new Qt3DCore::QEntity(parent)),
          renderer(new Qt3DRender::QGeometryRenderer(entity)),
          geometry(shape),
          instances(new Qt3DRender::QBuffer(shape)),
          offset(new QAttribute(instances, QStringLiteral("instanceOffset"), QAttribute::Float, 3,
                                0, 0, kInstanceStride)),
          scale(new QAttribute(instances, QStringLiteral("instanceScale"), QAttribute::Float, 3, 0,
                               3 * sizeof(float), kInstanceStride)),
          boundsData(new Qt3DRender::QBuffer(shape)),
          // Culling takes the box around all instances, not the unit shape at the origin.
          bounds(new QAttribute(boundsData, QStringLiteral("instanceBounds"), QAttribute::Float, 3,
                                2, 0, 3 * sizeof(float), shape))
    {
        // A divisor of 1 advances the attribute once per instance instead of once per vertex, so
        // all vertices of one shape get the same offset and scale.
        offset->setDivisor(1);
        scale->setDivisor(1);
        shape->addAttribute(offset);
        shape->addAttribute(scale);
        shape->addAttribute(bounds);
        shape->setBoundingVolumePositionAttribute(bounds);
        renderer->setGeometry(shape);
        renderer->setPrimitiveType(Qt3DRender::QGeometryRenderer::Triangles);
        entity->addComponent(renderer);
        entity->addComponent(material);
        // Nothing to draw until hand() brings the first instances.
        entity->setEnabled(false);
    }

    // Takes `count` records of kInstanceStride bytes each, and the corners of the box around them.
    // With a count of 0 the corners must not be used: they still hold the reversed extremes a
    // batch starts with. The entity is then only switched off, and the buffers keep their old
    // contents.
    void hand(const QByteArray &data, int count, const QVector3D &low, const QVector3D &high)
    {
        drawn = count;
        if (count == 0) {
            entity->setEnabled(false);
            return;
        }
        instances->setData(data);
        offset->setCount(uint(count));
        scale->setCount(uint(count));
        // Two opposite corners, three floats each, are the two vertices the bounds attribute was
        // declared with.
        QByteArray box(6 * int(sizeof(float)), Qt::Uninitialized);
        auto *f = reinterpret_cast<float *>(box.data());
        f[0] = low.x();
        f[1] = low.y();
        f[2] = low.z();
        f[3] = high.x();
        f[4] = high.y();
        f[5] = high.z();
        boundsData->setData(box);
        renderer->setInstanceCount(count);
        entity->setEnabled(true);
    }

    // The constructor's initialisers run in this order of declaration: the entity must come before
    // the renderer, and each buffer before the attributes that read from it.
    Qt3DCore::QEntity *entity;
    Qt3DRender::QGeometryRenderer *renderer;
    Qt3DRender::QGeometry *geometry;
    Qt3DRender::QBuffer *instances;
    QAttribute *offset;
    QAttribute *scale;
    Qt3DRender::QBuffer *boundsData;
    QAttribute *bounds;
    int drawn = 0;
};

// The holder is made without a parent, which is what keeps the nodes under it out of the scene.
// Nothing else owns it, so the destructor has to delete it.
NodeInstances::NodeInstances(SceneRoot *root)
    : Qt3DCore::QEntity(root),
      m_root(root),
      m_holder(new Qt3DCore::QEntity),
      m_material(new InstancedGoochMaterial(this)),
      m_rebuild(this, root->entitiesManager(), [this] { rebuild(); })
{
    // The same unit shapes the node entities scale, with the same tessellation.
    auto *cylinder = new Qt3DExtras::QCylinderGeometry;
    // Radius and length of 1 let each instance's scale be its real radius and length.
    cylinder->setRadius(1.0f);
    cylinder->setLength(1.0f);
    cylinder->setRings(2);
    auto *sphere = new Qt3DExtras::QSphereGeometry;
    sphere->setRadius(1.0f);
    auto *coarse = new Qt3DExtras::QCylinderGeometry;
    coarse->setRadius(1.0f);
    coarse->setLength(1.0f);
    coarse->setRings(2);
    coarse->setSlices(kFarSlices);
    m_manholes = new Draw(this, cylinder, m_material);
    m_farManholes = new Draw(this, coarse, m_material);
    m_buildings = new Draw(this, sphere, m_material);
    // A material of another type is ignored, and the instances keep the look they last followed.
    const auto followNodeMaterial = [this](Qt3DRender::QMaterial *material) {
        if (auto *gooch = qobject_cast<Qt3DExtras::QGoochMaterial *>(material))
            m_material->follow(gooch);
    };
    // Called once by hand, as the signal reports only later changes of the material.
    followNodeMaterial(root->materialNode());
    connect(root, &SceneRoot::materialNodeChanged, this, followNodeMaterial);
    connect(TouchControl::sharedMouseHandler(root), &Qt3DInput::QMouseHandler::pressed, this,
            &NodeInstances::onMousePressed);
}

NodeInstances::~NodeInstances()
{
    // The parked nodes go with the scene's other entities, while this still knows them.
    m_dying = true;
    // Parked sections hang from parked nodes: they go first.
    delete SectionInstances::existing(m_root);
    // Deletes the parked nodes along with it, as its children. With m_dying set, a forget() or
    // wake() that arrives meanwhile still gives up the node's slot, but moves no node and asks for
    // no rebuild.
    delete m_holder;
    delete m_manholes;
    delete m_farManholes;
    delete m_buildings;
}

NodeInstances *NodeInstances::existing(SceneRoot *root)
{
    // Asked on every pick: the last set found answers without a walk through the root's children.
    static QPointer<NodeInstances> last;
    // The remembered pointer clears itself when its set is destroyed, and the comparison with the
    // root below keeps one scene from getting another's set. A root without a set is searched
    // again at every call.
    if (!root)
        return nullptr;
    if (last && last->m_root == root)
        return last;
    // Direct children are enough, since the constructor hangs the set from the root itself.
    last = root->findChild<NodeInstances *>(QString(), Qt::FindDirectChildrenOnly);
    return last;
}

NodeInstances *NodeInstances::of(SceneRoot *root)
{
    if (!root)
        return nullptr;
    if (NodeInstances *instances = existing(root))
        return instances;
    // The root owns the new set as its parent; the caller must not delete it.
    auto *instances = new NodeInstances(root);
    return instances;
}

int NodeInstances::parkFrom()
{
    return g_parkFrom;
}

void NodeInstances::setParkFrom(int nodes)
{
    g_parkFrom = nodes;
}

// Parking a node twice does nothing. The node is not read here but at the next rebuild, so it may
// still be changing when it is parked.
void NodeInstances::park(Node *node)
{
    if (!node || m_dying || tracks(node))
        return;
    // A node already made under the holder needs no move.
    if (node->parentNode() != m_holder)
        node->setParent(m_holder);
    // The slot is the index the node is about to get: with three nodes parked, the next has slot
    // 3. It must be taken before the push.
    node->m_parkedSlot = int(m_parked.size());
    m_parked.push_back(node);
    m_instances.emplace_back();
    node->setParkedIn(this);
    rebuildLater();
}

void NodeInstances::wake(Node *node)
{
    // Also a node still being made here, whose label is made with it.
    if (!node || node->parkedIn() != this)
        return;
    // The slot is given up before the node returns to the scene. Until the rebuild has run, the
    // last packing still holds its instance beside its own entity, so the rebuild is asked for
    // without waiting.
    if (tracks(node)) {
        untrack(node);
        rebuildLater(false);
    }
    node->setParkedIn(nullptr);
    // While the set is being destroyed the node stays under the holder, which is about to delete
    // it.
    if (!m_dying)
        node->setParent(m_root);
}

// Only marks the record, so many changes between two rebuilds cost a single read. Nodes without a
// slot are ignored, and callers need not check first.
void NodeInstances::changed(Node *node)
{
    if (!tracks(node))
        return;
    m_instances[size_t(node->m_parkedSlot)].dirty = true;
    rebuildLater();
}

// Drops the slot but leaves the node's parent as it is, unlike wake(). The node must still be
// alive, as its slot is read from it.
void NodeInstances::forget(Node *node)
{
    if (!tracks(node))
        return;
    untrack(node);
    if (!m_dying)
        rebuildLater(false);
}

int NodeInstances::drawnManholes() const
{
    return m_manholes->drawn + m_farManholes->drawn;
}

int NodeInstances::drawnFarManholes() const
{
    return m_farManholes->drawn;
}

int NodeInstances::drawnBuildings() const
{
    return m_buildings->drawn;
}

// The slot number alone proves nothing, since a node parked in another scene's set has one too.
// Only if the entry at that index is this very node does it belong here.
bool NodeInstances::tracks(const Node *node) const
{
    if (!node || node->m_parkedSlot < 0)
        return false;
    const auto at = size_t(node->m_parkedSlot);
    return at < m_parked.size() && m_parked[at] == node;
}

// Removes a node in constant time by moving the last one into its place. With five parked,
// removing slot 1 puts the node and record of slot 4 there and sets that node's slot to 1. The
// order of the lists therefore changes, and no index may be kept across a call.
void NodeInstances::untrack(Node *node)
{
    if (!tracks(node))
        return;
    const size_t at = size_t(node->m_parkedSlot);
    node->m_parkedSlot = -1;
    // For the last node there is nothing to move; going on would hand it back the slot just
    // cleared.
    if (at + 1 != m_parked.size()) {
        Node *moved = m_parked.back();
        m_parked[at] = moved;
        m_instances[at] = m_instances.back();
        moved->m_parkedSlot = int(at);
    }
    m_parked.pop_back();
    m_instances.pop_back();
}

// Returns a copy marked as up to date. Only a caller that stores it, as rebuild() does, clears the
// mark in the list; nodeAt() does not store it, so the record is read again at the next rebuild.
NodeInstances::Instance NodeInstances::read(const Node *node)
{
    Instance instance;
    instance.top = node->position();
    instance.shape = shapeOf(node);
    instance.radius = node->radius();
    instance.length = node->depth();
    instance.dirty = false;
    return instance;
}

// During destruction nothing is scheduled, as the rebuild would run on a set that is going away.
void NodeInstances::rebuildLater(bool mayWait)
{
    if (!m_dying)
        m_rebuild.later(mayWait);
}

// Packs everything anew: follows the current camera, refreshes dirty records, sorts each node into
// a batch or leaves it out, then hands over all three batches. It also records the camera
// position, guard view and heights that cameraMoved() measures against.
void NodeInstances::rebuild()
{
    m_rebuild.running();
    struct Batch
    {
        QByteArray data;
        int count = 0;
        // Both corners start at the opposite extreme, so the first instance added sets them.
        QVector3D low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                      std::numeric_limits<float>::max()};
        QVector3D high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                       -std::numeric_limits<float>::max()};

        // Appends 24 bytes in the layout the attributes expect, offset first and scale from byte
        // 12, and widens the box. An offset of (10, -1, 0) with scale (0.5, 2, 0.5) widens it to
        // (9.5, -3, -0.5) and (10.5, 1, 0.5). For cylinders that is roomier than needed in height,
        // as they reach only half their length each way.
        void add(const QVector3D &offset, const QVector3D &scale)
        {
            const float values[6] = {offset.x(), offset.y(), offset.z(),
                                     scale.x(),  scale.y(),  scale.z()};
            data.append(reinterpret_cast<const char *>(values), sizeof(values));
            ++count;
            // The unit shapes reach at most one scale from their origin on each axis.
            const QVector3D reach(scale.x(), scale.y(), scale.z());
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], offset[i] - reach[i]);
                high[i] = std::max(high[i], offset[i] + reach[i]);
            }
        }
    };
    Batch manholes;
    Batch farManholes;
    Batch buildings;
    manholes.data.reserve(int(m_parked.size() * kInstanceStride));
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    // The scene's camera can be replaced. Its signals are connected here, so cameraMoved() hears
    // of a new camera only from the next rebuild on.
    if (camera != m_camera) {
        if (m_camera)
            disconnect(m_camera, nullptr, this, nullptr);
        m_camera = camera;
        if (camera) {
            connect(camera, &Qt3DRender::QCamera::positionChanged, this,
                    &NodeInstances::cameraMoved);
            connect(camera, &Qt3DRender::QCamera::viewCenterChanged, this,
                    &NodeInstances::cameraMoved);
            connect(camera, &Qt3DRender::QCamera::upVectorChanged, this,
                    &NodeInstances::cameraMoved);
            connect(camera, &Qt3DRender::QCamera::projectionMatrixChanged, this,
                    &NodeInstances::cameraMoved);
        }
    }
    const QVector3D eye = camera ? camera->position() : QVector3D();
    m_sortedFrom = eye;
    // Without a camera nothing is left out and all manholes count as near. With one, where the
    // view is 10 wide, nodes are packed 30 wide and the guard is 20 wide: the view leaves the
    // guard while there are still packed nodes around it. kGuardWiden must therefore stay below
    // kCullWiden.
    const ViewVolume seen = camera ? ViewVolume::of(*camera, kCullWiden) : ViewVolume();
    m_guard = camera ? ViewVolume::of(*camera, kGuardWiden) : ViewVolume();
    m_culled = 0;
    m_lowestY = std::numeric_limits<float>::max();
    m_highestY = -std::numeric_limits<float>::max();
    // Called before the test that may leave a node out, so the heights also cover the nodes not
    // drawn, which are the ones cameraMoved() has to look out for.
    const auto standsAt = [this](const QVector3D &middle, float reach) {
        m_lowestY = std::min(m_lowestY, middle.y() - reach);
        m_highestY = std::max(m_highestY, middle.y() + reach);
    };
    for (size_t i = 0; i < m_parked.size(); ++i) {
        Instance &instance = m_instances[i];
        if (instance.dirty)
            instance = read(m_parked[i]);
        const QVector3D &top = instance.top;
        const float radius = instance.radius;
        switch (instance.shape) {
        case Shape::Manhole: {
            const QVector3D middle = top - QVector3D(0, instance.length / 2, 0);
            // Radius of the sphere around the whole cylinder, from its middle to the rim of a cap:
            // radius 0.5 and length 2.4 give hypot(0.5, 1.2) = 1.3.
            const float reach = std::hypot(radius, instance.length / 2);
            standsAt(middle, reach);
            if (camera && !seen.reaches(middle, reach)) {
                ++m_culled;
                break;
            }
            // Compared as squares to save a root for each node: a radius of 0.5 makes `far` 80, so
            // a squared distance above 6400 picks the coarse cylinder.
            const float far = kFarRadii * radius;
            Batch &batch =
                    camera && (top - eye).lengthSquared() > far * far ? farManholes : manholes;
            batch.add(middle, QVector3D(radius, instance.length, radius));
            break;
        }
        case Shape::Building: {
            // The position is the top of the sphere: at height 10 with radius 3 the centre lies at
            // 7. nodeAt() has to use the same centre, or presses would miss what is drawn.
            const QVector3D middle = top - QVector3D(0, radius, 0);
            standsAt(middle, radius);
            if (camera && !seen.reaches(middle, radius)) {
                ++m_culled;
                break;
            }
            buildings.add(middle, QVector3D(radius, radius, radius));
            break;
        }
        // Neither counted as left out nor included in the heights.
        case Shape::None:
            break;
        }
    }
    // Empty batches are handed over as well; otherwise a draw that lost its last instance would go
    // on showing the old ones.
    m_manholes->hand(manholes.data, manholes.count, manholes.low, manholes.high);
    m_farManholes->hand(farManholes.data, farManholes.count, farManholes.low, farManholes.high);
    m_buildings->hand(buildings.data, buildings.count, buildings.low, buildings.high);
}

// Runs at every change of the camera, so it only compares a few values and leaves the work to the
// rebuild. The guard comes first because its rebuild may not wait, and that rebuild sorts near and
// far as well.
void NodeInstances::cameraMoved()
{
    // A move of a tenth of the camera's distance to what it looks at changes which manholes are
    // far by little: the sort waits for more.
    if (!m_camera || m_parked.empty())
        return;
    // The distance to the view centre sets the scale for what counts as a far move: from 50 away,
    // the manholes are sorted again after a move of more than 5. It is taken as at least 1, so
    // very close up the limit does not shrink below 0.1.
    const float viewed = (m_camera->position() - m_camera->viewCenter()).length();
    // Those left out are packed in before the view reaches them: at once, not at the scene's
    // next hand-over.
    if (m_culled > 0
        && !m_guard.holdsViewOf(m_camera->projectionMatrix(), m_camera->viewMatrix(), m_lowestY,
                                m_highestY, 4.0f * std::max(viewed, 1.0f))) {
        rebuildLater(false);
        return;
    }
    const float moved = (m_camera->position() - m_sortedFrom).length();
    if (moved > 0.1f * std::max(viewed, 1.0f))
        rebuildLater();
}

// Tests all parked nodes, also those left out of the last packing. `distance` and `world` are
// written only on a hit; otherwise they keep the caller's values.
Node *NodeInstances::nodeAt(const QPointF &pixel, float *distance, QVector3D *world) const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    const float width = float(m_root->sceneWidth());
    const float height = float(m_root->sceneHeight());
    if (!camera || width <= 0 || height <= 0)
        return nullptr;
    const QVector3D origin = camera->position();
    // The length of 1 is required by the sphere test, and it makes each t a true distance that can
    // be compared with those of picks.
    const QVector3D ray =
            Utils3d::cameraToScreenRay(float(pixel.x()), float(pixel.y()), camera, width, height)
                    .normalized();
    Node *nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < m_parked.size(); ++i) {
        // A change not yet rebuilt is pressed where the node now is.
        const Instance instance = m_instances[i].dirty ? read(m_parked[i]) : m_instances[i];
        const QVector3D &top = instance.top;
        float t = std::numeric_limits<float>::infinity();
        switch (instance.shape) {
        case Shape::Manhole:
            t = rayIntoCylinder(origin, ray, top, instance.radius, instance.length);
            break;
        case Shape::Building:
            t = rayIntoSphere(origin, ray, top - QVector3D(0, instance.radius, 0), instance.radius);
            break;
        case Shape::None:
            break;
        }
        // A miss is infinity and never less than `best`, so with no hit at all `nearest` stays
        // null. Of two equal hits the one in the lower slot wins.
        if (t < best) {
            best = t;
            nearest = m_parked[i];
        }
    }
    if (nearest) {
        if (distance)
            *distance = best;
        if (world)
            *world = origin + best * ray;
    }
    return nearest;
}

// A cleared Press has no running timer and matches nothing. A shift of one pixel along one axis
// still counts as the same place (1 < 1.5), one pixel on both axes does not (2).
bool NodeInstances::samePress(const Press &press, const QPointF &pixel) const
{
    return press.when.isValid() && press.when.elapsed() < kSamePressMs
           && (press.pixel - pixel).manhattanLength() < 1.5;
}

// Takes back a press that turned out to belong to a nearer object. The selection is undone only if
// this press made it; what was selected before stays so. The record is cleared at the end, so
// callers fill it in anew afterwards.
void NodeInstances::cancelPress(Press &press)
{
    if (TouchControl *control = press.control) {
        control->abandonPress();
        Renderable *renderable = control->renderable();
        if (!press.wasSelected && renderable && m_root->isSelected(renderable->guid()))
            m_root->deselectByDomainGuid(renderable->guid());
    }
    press = Press();
}

// Settles a picker's press against one a parked node or section has already taken. If that one was
// hit at 12, a pick at 15 is refused, while a pick at 9 cancels it and goes ahead; at equal
// distance the earlier one keeps the press. It has to be asked before the control acts, as it
// notes whether the object was selected until then.
bool NodeInstances::allowsPick(TouchControl *control, const Qt3DRender::QPickEvent *pick)
{
    if (!pick)
        return true;
    const QPointF pixel = pick->position();
    if (samePress(m_lastPress, pixel) && m_lastPress.parkedNode) {
        // The parked node's own press, handed on by onMousePressed.
        if (m_lastPress.control == control)
            return true;
        if (m_lastPress.distance <= pick->distance())
            return false;
        cancelPress(m_lastPress);
    }
    Renderable *renderable = control ? control->renderable() : nullptr;
    m_lastPress = Press();
    m_lastPress.pixel = pixel;
    m_lastPress.when.start();
    m_lastPress.distance = pick->distance();
    m_lastPress.control = control;
    m_lastPress.wasSelected = renderable && m_root->isSelected(renderable->guid());
    return true;
}

// Finds the nearest parked node or section under the pixel, settles it against a scene object that
// may have taken the same press, wakes it and passes the press on to its touch control.
void NodeInstances::onMousePressed(Qt3DInput::QMouseEvent *mouse)
{
    if (!mouse || mouse->button() != Qt3DInput::QMouseEvent::LeftButton)
        return;
    const QPointF pixel(mouse->x(), mouse->y());
    float distance = std::numeric_limits<float>::infinity();
    QVector3D world;
    Node *node = m_parked.empty() ? nullptr : nodeAt(pixel, &distance, &world);
    // The nearer of a parked node and a parked section takes the press.
    Section *section = nullptr;
    if (SectionInstances *sections = SectionInstances::existing(m_root)) {
        float sectionDistance = 0;
        QVector3D sectionWorld;
        section = sections->sectionAt(pixel, &sectionDistance, &sectionWorld);
        // `distance` is still infinite if no node was hit, but the test for a null node decides
        // that case anyway. At equal distance the node keeps the press.
        if (section && (!node || sectionDistance < distance)) {
            node = nullptr;
            distance = sectionDistance;
            world = sectionWorld;
        } else {
            section = nullptr;
        }
    }
    Renderable *pressed = node ? static_cast<Renderable *>(node) : section;
    if (!pressed)
        return;
    // The counterpart of the check in allowsPick(), for when the scene object's picker was heard
    // first.
    if (samePress(m_lastPress, pixel) && !m_lastPress.parkedNode) {
        // A scene object in front took this press already.
        if (m_lastPress.distance <= distance)
            return;
        cancelPress(m_lastPress);
    }
    // Read before the press is passed on, so that cancelPress() can later tell whether this press
    // did the selecting.
    const bool wasSelected = m_root->isSelected(pressed->guid());
    if (node)
        wake(node);
    else
        section->wake();
    // Asked for only after waking, so a node without a touch control still returns to the scene,
    // but the press ends here.
    auto *control = qobject_cast<TouchControl *>(pressed->touchControl());
    if (!control)
        return;
    // The record must be complete before the control gets the press: allowsPick() recognises the
    // control by it and lets its own press through.
    m_lastPress = Press();
    m_lastPress.pixel = pixel;
    m_lastPress.when.start();
    m_lastPress.distance = distance;
    m_lastPress.control = control;
    m_lastPress.wasSelected = wasSelected;
    m_lastPress.parkedNode = true;
    // The event lives only for the duration of this call, so the control must not keep a pointer
    // to it.
    Qt3DRender::QPickEvent pick(pixel, world, world - pressed->position(), distance);
    control->pressAsTapped(&pick);
}

} // namespace Tavrin::View3d
