/*
 * Draws parked sections as instances of two unit shapes, and finds them again by ray on the CPU.
 * park() takes a section's shapes with collect(), moves the section under m_holder, drops its
 * pieces and watches what is left. A watched change marks the entry dirty and asks m_rebuild for a
 * rebuild; rebuild() reads dirty sections again, wakes those that no longer fit, and refills the
 * draws from the stored shapes. hit() tests rays against those same shapes. m_parked holds the
 * entries and m_index the slot of each, so the two must change together.
 */
#include "libscene3d/scene/sectioninstances.h"

#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/entitiesmanager.h"
#include "libscene3d/scene/instancedgoochmaterial.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include <QTimer>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderGeometry>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QSphereGeometry>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QLayer>
#include <Qt3DRender/QMaterial>
#include <cmath>
#include <limits>

namespace Tavrin::View3d {

namespace {

using Qt3DRender::QAttribute;

// Three rows of four floats a piece.
constexpr uint kRowsStride = 12 * sizeof(float);

// Serves both as the "no hit" answer of the ray tests and as the start of an empty bounding box.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Only a cylinder of radius 1 and length 1 passes, since the shared geometry has that size and the
// instance matrix alone gives the piece its real one. A null renderer or another mesh type gives
// false, as qobject_cast then returns null.
bool isUnitCylinder(const Qt3DRender::QGeometryRenderer *renderer)
{
    const auto *mesh = qobject_cast<const Qt3DExtras::QCylinderMesh *>(renderer);
    return mesh && qFuzzyCompare(mesh->radius(), 1.0f) && qFuzzyCompare(mesh->length(), 1.0f);
}

bool isUnitSphere(const Qt3DRender::QGeometryRenderer *renderer)
{
    const auto *mesh = qobject_cast<const Qt3DExtras::QSphereMesh *>(renderer);
    return mesh && qFuzzyCompare(mesh->radius(), 1.0f);
}

// Makes the key of m_draws: shapes with equal text share one draw. The leading letter, 's' or 'c',
// keeps spheres and cylinders of one colour apart, and drawnPieces() and drawnJoints() count by
// it, so it must stay first.
QString coloursOf(const Qt3DExtras::QGoochMaterial *material, bool sphere)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
            .arg(sphere ? 's' : 'c')
            .arg(material->diffuse().rgba())
            .arg(material->specular().rgba())
            .arg(material->cool().rgba())
            .arg(material->warm().rgba())
            .arg(double(material->alpha()))
            .arg(double(material->beta()))
            .arg(double(material->shininess()));
}

// The first entry, in the unit shape's own coordinates, of the ray o + t d; d need not be of
// unit length, so t is the world distance when the world ray's is.
float rayIntoUnitCylinder(const QVector3D &o, const QVector3D &d)
{
    float best = kInfinity;
    const float a = d.x() * d.x() + d.z() * d.z();
    // A ray along the axis has no x or z part and cannot enter through the side; skipping it also
    // avoids dividing by zero.
    if (a > 1e-12f) {
        const float b = 2 * (o.x() * d.x() + o.z() * d.z());
        const float c = o.x() * o.x() + o.z() * o.z() - 1;
        const float disc = b * b - 4 * a * c;
        if (disc >= 0) {
            // The smaller root is where the ray enters. From (3, 0, 0) along (-1, 0, 0): a = 1, b
            // = -6, c = 8, disc = 4, so t = (6 - 2) / 2 = 2, with y = 0 within the half length.
            const float t = (-b - std::sqrt(disc)) / (2 * a);
            const float y = o.y() + t * d.y();
            if (t > 0 && std::abs(y) <= 0.5f)
                best = t;
        }
    }
    if (std::abs(d.y()) > 1e-12f) {
        // A cap counts only if it is met ahead of the origin, inside the radius and before the
        // side. From (0, 2, 0) along (0, -1, 0) the caps give 1.5 and 2.5, and 1.5 stays.
        for (const float capY : {0.5f, -0.5f}) {
            const float t = (capY - o.y()) / d.y();
            const float x = o.x() + t * d.x();
            const float z = o.z() + t * d.z();
            if (t > 0 && t < best && x * x + z * z <= 1)
                best = t;
        }
    }
    return best;
}

// Uses the half form of the quadratic, so b lacks its factor 2 and the 4 and 2 of the full formula
// drop out. From (0, 0, 3) along (0, 0, -1): a = 1, b = -3, c = 8, disc = 1, t = 2. An origin
// inside the sphere gives a negative t and so counts as no hit.
float rayIntoUnitSphere(const QVector3D &o, const QVector3D &d)
{
    const float a = QVector3D::dotProduct(d, d);
    const float b = QVector3D::dotProduct(o, d);
    const float c = QVector3D::dotProduct(o, o) - 1;
    const float disc = b * b - a * c;
    if (a <= 1e-12f || disc < 0)
        return kInfinity;
    const float t = (-b - std::sqrt(disc)) / a;
    return t > 0 ? t : kInfinity;
}

} // namespace

// One instanced draw call for one shape and colour. add() gathers instances on the CPU, and hand()
// passes them to Qt 3D and empties the gathering for the next round. The struct needs no
// destructor for its Qt objects: the entity is a child of the SectionInstances, and the geometry
// and buffers hang below it.
struct SectionInstances::Draw
{
    Draw(Qt3DCore::QEntity *parent, bool sphere, Qt3DExtras::QGoochMaterial *colours)
        : entity(new Qt3DCore::QEntity(parent)),
          renderer(new Qt3DRender::QGeometryRenderer(entity)),
          material(new InstancedGoochMaterial(entity, InstancedGoochMaterial::AffineRows))
    {
        if (sphere) {
            auto *shape = new Qt3DExtras::QSphereGeometry(entity);
            shape->setRadius(1.0f);
            geometry = shape;
        } else {
            // The same tessellation as the pipes' unit cylinder.
            auto *shape = new Qt3DExtras::QCylinderGeometry(entity);
            shape->setRadius(1.0f);
            shape->setLength(1.0f);
            shape->setRings(2);
            geometry = shape;
        }
        instances = new Qt3DRender::QBuffer(geometry);
        for (int row = 0; row < 3; ++row) {
            // All three rows read the same buffer: they start at bytes 0, 16 and 32 of an instance
            // and step 48 bytes to the next one.
            auto *attribute = new QAttribute(instances, QStringLiteral("instanceRow%1").arg(row),
                                             QAttribute::Float, 4, 0, uint(row) * 4 * sizeof(float),
                                             kRowsStride);
            // Steps the attribute once per instance instead of once per vertex, so that a whole
            // shape shares one matrix.
            attribute->setDivisor(1);
            geometry->addAttribute(attribute);
            rows[row] = attribute;
        }
        boundsData = new Qt3DRender::QBuffer(geometry);
        // Culling takes the box around all instances, not the unit shape at the origin.
        bounds = new QAttribute(boundsData, QStringLiteral("instanceBounds"), QAttribute::Float, 3,
                                2, 0, 3 * sizeof(float), geometry);
        geometry->addAttribute(bounds);
        // The attribute holds just two points, the low and high corners that hand() writes.
        geometry->setBoundingVolumePositionAttribute(bounds);
        renderer->setGeometry(geometry);
        renderer->setPrimitiveType(Qt3DRender::QGeometryRenderer::Triangles);
        material->follow(colours);
        entity->addComponent(renderer);
        entity->addComponent(material);
        // Stays off until hand() has instances for it.
        entity->setEnabled(false);
    }

    void add(const QMatrix4x4 &placed)
    {
        float values[12];
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                values[row * 4 + column] = placed(row, column);
        data.append(reinterpret_cast<const char *>(values), sizeof(values));
        ++count;
        // The eight corners of the cube from -1 to 1 enclose the unit sphere, and the unit
        // cylinder too, whose y runs only from -0.5 to 0.5. The box may be larger than the shape
        // but does not cut it.
        for (const float x : {-1.0f, 1.0f})
            for (const float y : {-1.0f, 1.0f})
                for (const float z : {-1.0f, 1.0f}) {
                    const QVector3D corner = placed.map(QVector3D(x, y, z));
                    for (int i = 0; i < 3; ++i) {
                        low[i] = std::min(low[i], corner[i]);
                        high[i] = std::max(high[i], corner[i]);
                    }
                }
    }

    void hand()
    {
        // Kept apart from count, which is cleared below, so that the counts asked for between
        // rebuilds tell what was last handed over.
        drawn = count;
        if (count == 0) {
            // A draw whose sections have all gone is switched off but kept, ready for the next
            // shape of its colour.
            entity->setEnabled(false);
        } else {
            instances->setData(data);
            for (QAttribute *row : rows)
                row->setCount(uint(count));
            QByteArray box(6 * int(sizeof(float)), Qt::Uninitialized);
            auto *f = reinterpret_cast<float *>(box.data());
            for (int i = 0; i < 3; ++i) {
                f[i] = low[i];
                f[3 + i] = high[i];
            }
            boundsData->setData(box);
            renderer->setInstanceCount(count);
            entity->setEnabled(true);
        }
        data.clear();
        count = 0;
        low = QVector3D(kInfinity, kInfinity, kInfinity);
        // An inverted box, low at plus and high at minus infinity, so that the first corner added
        // replaces both.
        high = -low;
    }

    Qt3DCore::QEntity *entity;
    Qt3DRender::QGeometryRenderer *renderer;
    InstancedGoochMaterial *material;
    Qt3DRender::QGeometry *geometry = nullptr;
    Qt3DRender::QBuffer *instances = nullptr;
    QAttribute *rows[3] = {};
    Qt3DRender::QBuffer *boundsData = nullptr;
    QAttribute *bounds = nullptr;
    QByteArray data;
    int count = 0;
    int drawn = 0;
    QVector3D low{kInfinity, kInfinity, kInfinity};
    QVector3D high{-kInfinity, -kInfinity, -kInfinity};
};

// The holder is made without a parent, which keeps what hangs under it out of the scene; the
// destructor therefore has to delete it itself.
SectionInstances::SectionInstances(SceneRoot *root)
    : Qt3DCore::QEntity(root),
      m_root(root),
      m_holder(new Qt3DCore::QEntity),
      m_rebuild(this, root->entitiesManager(), [this] { rebuild(); })
{ }

SectionInstances::~SectionInstances()
{
    // The parked sections go with the scene's other entities, while this still knows them.
    m_dying = true;
    // Deleting the holder deletes the sections under it. With m_dying set, a wake() or forget()
    // that comes meanwhile still cleans up the books but neither puts a section back nor asks for
    // a rebuild.
    delete m_holder;
    qDeleteAll(m_draws);
}

// Looks up without creating, so null is a normal answer. The last result is remembered to save the
// child search; the QPointer turns null when that object is deleted, and the m_root comparison
// guards against another scene's instances.
SectionInstances *SectionInstances::existing(SceneRoot *root)
{
    static QPointer<SectionInstances> last;
    if (!root)
        return nullptr;
    if (last && last->m_root == root)
        return last;
    last = root->findChild<SectionInstances *>(QString(), Qt::FindDirectChildrenOnly);
    return last;
}

SectionInstances *SectionInstances::of(SceneRoot *root)
{
    if (!root)
        return nullptr;
    if (SectionInstances *instances = existing(root))
        return instances;
    // Owned by the root as its child, which is also where existing() looks for it.
    return new SectionInstances(root);
}

// Walks the section's entities and gives the unit shapes they draw, or false as soon as one cannot
// be instanced; shapes may then be partly filled and must not be used. With watched given, it also
// lists the entities and transforms whose change would alter the result.
bool SectionInstances::collect(Section *section, std::vector<Shape> &shapes,
                               std::vector<Qt3DCore::QNode *> *watched) const
{
    shapes.clear();
    bool drawable = true;
    // Each entity's place is its parents' times its own first transform, as Qt 3D takes it.
    const auto walk = [&](const auto &self, Qt3DCore::QEntity *entity,
                          const QMatrix4x4 &above) -> void {
        if (!drawable)
            return;
        // Listed before the enabled test, so that a disabled entity is still watched and its being
        // enabled is noticed. What lies below it is not walked until then.
        if (watched)
            watched->push_back(entity);
        if (!entity->isEnabled())
            return;
        QMatrix4x4 placed = above;
        bool transformSeen = false;
        Qt3DRender::QGeometryRenderer *renderer = nullptr;
        Qt3DExtras::QGoochMaterial *gooch = nullptr;
        bool otherLook = false;
        for (Qt3DCore::QComponent *component : entity->components()) {
            if (auto *transform = qobject_cast<Qt3DCore::QTransform *>(component)) {
                if (!transformSeen)
                    placed = above * transform->matrix();
                transformSeen = true;
                if (watched)
                    watched->push_back(transform);
            } else if (auto *mesh = qobject_cast<Qt3DRender::QGeometryRenderer *>(component)) {
                renderer = mesh;
            } else if (auto *material = qobject_cast<Qt3DExtras::QGoochMaterial *>(component)) {
                gooch = material;
            } else if (qobject_cast<Qt3DRender::QMaterial *>(component)
                       || qobject_cast<Qt3DRender::QLayer *>(component)) {
                otherLook = true;
            }
        }
        if (renderer) {
            const bool sphere = isUnitSphere(renderer);
            if ((!sphere && !isUnitCylinder(renderer)) || !gooch || otherLook) {
                drawable = false;
                return;
            }
            shapes.push_back({placed, sphere, coloursOf(gooch, sphere), gooch});
        }
        for (Qt3DCore::QNode *child : entity->childNodes()) {
            if (auto *childEntity = qobject_cast<Qt3DCore::QEntity *>(child))
                self(self, childEntity, placed);
        }
    };
    // Starts from the identity, so the places found are relative to the section's parent.
    walk(walk, section, QMatrix4x4());
    return drawable;
}

bool SectionInstances::park(Section *section)
{
    // The parent must be the root itself because collect() gives places relative to it. A section
    // already in the index is refused, or it would be drawn twice.
    if (!section || m_dying || m_index.contains(section) || section->parentNode() != m_root)
        return false;
    Parked parked;
    parked.section = section;
    if (!collect(section, parked.shapes, nullptr))
        return false;
    // Moved only after collect() has succeeded, so a refusal leaves the section as it was. The
    // shapes must also be taken before watchReleased(), which drops the entities they are read
    // from.
    section->setParent(m_holder);
    watchReleased(parked);
    // The size before the push is the slot that the entry is about to get.
    m_index.insert(section, m_parked.size());
    m_parked.push_back(std::move(parked));
    section->setParkedIn(this);
    rebuildLater();
    return true;
}

// The second collect() runs for its watched list alone; the shapes it finds go into rest and are
// dropped, so that those taken from the full section stay in parked.shapes.
void SectionInstances::watchReleased(Parked &parked)
{
    // The shapes are taken: the pieces' entities go, and what is left of the section is watched.
    parked.section->releasePieces();
    std::vector<Shape> rest;
    std::vector<Qt3DCore::QNode *> watched;
    collect(parked.section, rest, &watched);
    watch(parked, watched);
}

void SectionInstances::watch(Parked &parked, const std::vector<Qt3DCore::QNode *> &watched)
{
    Section *section = parked.section;
    // Captures the section and not the Parked entry: entries move when m_parked grows or untrack()
    // fills a gap, and changed() looks the entry up afresh.
    const auto mark = [this, section] {
        changed(section);
    };
    for (Qt3DCore::QNode *node : watched) {
        if (auto *transform = qobject_cast<Qt3DCore::QTransform *>(node))
            parked.watches.push_back(
                    connect(transform, &Qt3DCore::QTransform::matrixChanged, this, mark));
        else
            parked.watches.push_back(connect(node, &Qt3DCore::QNode::enabledChanged, this, mark));
    }
    parked.watches.push_back(connect(section, &Section::sectionGeometryChanged, this, mark));
    if (Pipe *pipe = section->pipe()) {
        parked.watches.push_back(connect(pipe, &Pipe::segmentAdded, this, mark));
        parked.watches.push_back(connect(pipe, &Pipe::segmentsRemoved, this, mark));
        parked.watches.push_back(connect(pipe, &Pipe::colorChanged, this, mark));
        parked.watches.push_back(connect(pipe, &Pipe::releasedPiecesChanged, this, mark));
    }
}

void SectionInstances::unwatch(Parked &parked)
{
    for (const QMetaObject::Connection &connection : parked.watches)
        disconnect(connection);
    parked.watches.clear();
}

// The pointer is good only until m_parked next grows or shrinks.
SectionInstances::Parked *SectionInstances::find(Section *section)
{
    const auto found = m_index.constFind(section);
    return found == m_index.constEnd() ? nullptr : &m_parked[found.value()];
}

// Only marks the entry, so several changes before a rebuild cost one reading. The old shapes stay
// drawn until then.
void SectionInstances::changed(Section *section)
{
    if (Parked *parked = find(section)) {
        parked->dirty = true;
        rebuildLater();
    }
}

// Puts a parked section back among the root's children; a section not parked here is left alone.
// While this is being destroyed it only clears the link.
void SectionInstances::wake(Section *section)
{
    if (!section || section->parkedIn() != this)
        return;
    // Comes first because it also cuts the watches: the signals that buildPieces() may raise must
    // not mark an entry that is on its way out.
    untrack(section);
    section->setParkedIn(nullptr);
    if (!m_dying) {
        // Made again while Qt 3D does not see them, so that they enter the scene in one step.
        section->buildPieces();
        section->setParent(m_root);
        rebuildLater(false);
    }
}

// Drops the entry without calling anything on the section, which serves here only as a key. Its
// instances vanish with the rebuild asked for.
void SectionInstances::forget(Section *section)
{
    if (!m_index.contains(section))
        return;
    untrack(section);
    if (!m_dying)
        rebuildLater(false);
}

void SectionInstances::untrack(Section *section)
{
    const auto found = m_index.find(section);
    if (found == m_index.end())
        return;
    const size_t at = found.value();
    m_index.erase(found);
    unwatch(m_parked[at]);
    if (at + 1 != m_parked.size()) {
        // The last entry fills the gap, so removal moves one entry at most. With A, B, C parked,
        // removing A puts C in slot 0 and sets its index to 0; B keeps slot 1. The order of
        // m_parked therefore means nothing.
        m_parked[at] = std::move(m_parked.back());
        m_index[m_parked[at].section] = at;
    }
    m_parked.pop_back();
}

int SectionInstances::drawnPieces() const
{
    int drawn = 0;
    for (auto it = m_draws.cbegin(); it != m_draws.cend(); ++it)
        if (!it.key().startsWith(QLatin1Char('s')))
            drawn += it.value()->drawn;
    return drawn;
}

int SectionInstances::drawnJoints() const
{
    int drawn = 0;
    for (auto it = m_draws.cbegin(); it != m_draws.cend(); ++it)
        if (it.key().startsWith(QLatin1Char('s')))
            drawn += it.value()->drawn;
    return drawn;
}

SectionInstances::Draw *SectionInstances::drawFor(const Shape &shape)
{
    // A reference into the hash: a missing key gets a null entry, which the next lines fill in
    // place.
    Draw *&draw = m_draws[shape.colours];
    if (!draw)
        draw = new Draw(this, shape.sphere, shape.material);
    else if (!draw->material->followed())
        draw->material->follow(shape.material);
    return draw;
}

void SectionInstances::rebuildLater(bool mayWait)
{
    if (!m_dying)
        m_rebuild.later(mayWait);
}

void SectionInstances::rebuild()
{
    m_rebuild.running();
    // What changed is read again; what can no longer be drawn so goes back into the scene.
    std::vector<Section *> undrawable;
    for (Parked &parked : m_parked) {
        if (!parked.dirty)
            continue;
        parked.dirty = false;
        // The pieces are about to be made and released again; with the watches still on, that work
        // could mark the section dirty once more. watchReleased() sets new ones.
        unwatch(parked);
        // The pieces are read from entities made for the purpose, as they are drawn awake.
        parked.section->buildPieces();
        if (!collect(parked.section, parked.shapes, nullptr)) {
            undrawable.push_back(parked.section);
            continue;
        }
        watchReleased(parked);
    }
    for (Section *section : undrawable)
        wake(section);
    // Every draw is filled anew from all parked sections, not just the changed ones, since hand()
    // emptied it last time.
    for (const Parked &parked : m_parked)
        for (const Shape &shape : parked.shapes)
            drawFor(shape)->add(shape.placed);
    // Runs over all draws, including those that got nothing this time, so that they are switched
    // off.
    for (Draw *draw : qAsConst(m_draws))
        draw->hand();
}

// Works in two ways. Without all, it returns the nearest section closer than limit and sets
// distance only on a hit. With all, it lists the sections met within limit and returns null.
Section *SectionInstances::hit(const QVector3D &origin, const QVector3D &ray, float limit,
                               float *distance, std::vector<Section *> *all) const
{
    Section *nearest = nullptr;
    float best = limit;
    for (const Parked &parked : m_parked) {
        for (const Shape &shape : parked.shapes) {
            bool invertible = false;
            const QMatrix4x4 inverse = shape.placed.inverted(&invertible);
            // A piece flattened to nothing, such as one of zero length, has no inverse and cannot
            // be hit.
            if (!invertible)
                continue;
            const QVector3D o = inverse.map(origin);
            // The mapped ray is deliberately not normalized. For a shape scaled by 0.1 the ray
            // becomes ten times as long and so does the way to the shape, so t stays the world
            // distance and can be compared between shapes.
            const QVector3D d = inverse.mapVector(ray);
            const float t = shape.sphere ? rayIntoUnitSphere(o, d) : rayIntoUnitCylinder(o, d);
            if (t > limit)
                continue;
            if (all) {
                all->push_back(parked.section);
                // One shape is enough, and leaving here lists a section once however many of its
                // pieces the ray meets.
                break;
            }
            if (t < best) {
                best = t;
                nearest = parked.section;
            }
        }
    }
    if (nearest && distance)
        *distance = best;
    return nearest;
}

Section *SectionInstances::sectionAt(const QPointF &pixel, float *distance, QVector3D *world) const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    const float width = float(m_root->sceneWidth());
    const float height = float(m_root->sceneHeight());
    if (!camera || width <= 0 || height <= 0 || m_parked.empty())
        return nullptr;
    const QVector3D origin = camera->position();
    // Has unit length, so that the distance found is in world units and also gives the point
    // below. distance and world are left untouched when nothing is met.
    const QVector3D ray =
            Utils3d::cameraToScreenRay(float(pixel.x()), float(pixel.y()), camera, width, height)
                    .normalized();
    float best = kInfinity;
    Section *nearest = hit(origin, ray, kInfinity, &best, nullptr);
    if (nearest) {
        if (distance)
            *distance = best;
        if (world)
            *world = origin + best * ray;
    }
    return nearest;
}

void SectionInstances::wakeAlong(const QVector3D &origin, const QVector3D &direction, float length)
{
    // The sections are listed before the first is woken, since wake() changes the vector that
    // hit() runs through. The direction is normalized so that length is a world distance.
    std::vector<Section *> met;
    hit(origin, direction.normalized(), length, nullptr, &met);
    for (Section *section : met)
        wake(section);
}

} // namespace Tavrin::View3d
