/*
 * Models a pipe as a chain of straight segments and draws each one as a cylinder with spheres at
 * its joints. A segment starts where the previous one ends and keeps its turn relative to that
 * one, so a bend put in the middle is carried on by recalculating the tail in ascending order. The
 * points are the lasting data, while the Qt 3D entities can be let go and built again from them. A
 * change made while they are gone reaches listeners through the pipe's releasedPiecesChanged
 * signal. Bends are addressed by distance along the pipe, and sensor measurements replace the
 * chain piece by piece as they advance.
 */
#include "libscene3d/scene/pipe.h"

#include "liblogging/clogger.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/renderable.h"
#include "libscene3d/scene/sceneroot.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QSphereMesh>

#include <cmath>

namespace Tavrin::View3d {

namespace {

// How far a distance may miss a joint and still count as being on it. Distances of bends are
// rounded to two decimals first, so this is one rounding step.
constexpr float jointTolerance = 0.01f;

void logError(const QString &message)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("View3d::Pipe"), message);
}

// Compares axis by axis, so (0.005, 0.999, 0) passes for up and (0, -1, 0) for down. The direction
// is expected to be normalized.
bool nearlyVertical(const QVector3D &direction)
{
    const auto near = [&direction](float y) {
        return std::abs(direction.x()) <= 0.01f && std::abs(direction.y() - y) <= 0.01f
               && std::abs(direction.z()) <= 0.01f;
    };
    return near(1.0f) || near(-1.0f);
}

// Rounds in double and narrows at the end: 2.4999 and 2.5 become the same distance and so choose
// the same joint.
float roundToCentimetres(float distance)
{
    return float(std::round(double(distance) * 100.0) / 100.0);
}

} // namespace

// The length to two decimals: points 1.2345 apart give 1.23.
float PointSegment::distance() const
{
    const double d = double((m_end - m_begin).length());
    return float(std::round(d * 100.0) / 100.0);
}

// The world transform has to be known before the up vector is determined, because that reads it.
// The first segment of a chain has no previous one, and its local rotation is left as it was
// initialised.
EntitySegment::EntitySegment(Qt3DCore::QNode *parent, EntitySegment *previous,
                             const QVector3D &begin, const QVector3D &end)
    : QObject(parent), m_prevSegment(previous)
{
    setWorldTransform();
    const QVector3D direction = (end - begin).normalized();
    m_points = PointSegment(begin, end, determineUpVector(previous, direction));
    // Taking the previous rotation out of the absolute one leaves the bend alone, which stays
    // valid when the chain before it is turned.
    if (previous)
        m_localRotation = previous->m_rotation.inverted()
                          * QQuaternion::fromDirection(direction, m_points.upDirection());
}

QQuaternion EntitySegment::parentRotation() const
{
    return m_prevSegment ? m_prevSegment->m_rotation : QQuaternion();
}

Pipe *EntitySegment::pipe() const
{
    return qobject_cast<Pipe *>(parent());
}

// The transform belongs to the pipe's parent node, not to the pipe. If that parent has none to
// offer, m_worldTransform keeps its value and determineUpVector() can fall back to the y axis.
void EntitySegment::setWorldTransform()
{
    auto *pipe = qobject_cast<Qt3DCore::QNode *>(parent());
    Qt3DCore::QNode *owner = pipe ? pipe->parentNode() : nullptr;
    if (auto *withTransform = dynamic_cast<HasTransform *>(owner))
        m_worldTransform = withTransform->transform();
}

// The up vector fixes the roll of a segment around its own axis. It must not be parallel to the
// direction, or fromDirection() has no roll to work from.
QVector3D EntitySegment::determineUpVector(const EntitySegment *previous,
                                           const QVector3D &direction) const
{
    // A vertical segment is parallel to the usual up, so a perpendicular one is made with cross
    // products. For a first segment going straight up, x cross y is (0, 0, 1), and that cross (0,
    // 1, 0) gives (-1, 0, 0).
    if (nearlyVertical(direction)) {
        const QVector3D a = previous ? previous->direction() : QVector3D(1, 0, 0);
        const QVector3D b = previous ? previous->upDirection() : QVector3D(0, 1, 0);
        // With a previous segment, the inner product is that segment's side axis, so the roll
        // carries over from it into the vertical piece.
        return QVector3D::crossProduct(QVector3D::crossProduct(a, b), direction);
    }
    // The points are in the pipe's own frame, so the world's up is brought into that frame by the
    // inverse matrix. mapVector() leaves the translation out.
    if (m_worldTransform)
        return m_worldTransform->matrix().inverted().mapVector(QVector3D(0, 1, 0));
    return QVector3D(0, 1, 0);
}

// Moves the end along the present direction and keeps the beginning. Segments that follow are not
// moved; the caller has to recalculate them where that matters.
void EntitySegment::setLength(float length)
{
    calcPointsLength(length);
    calcMeshLength(length);
}

// The rotation is relative to the previous segment, or absolute for the first one. The points go
// first, because the mesh step of a cylinder reads its rotation back from them.
void EntitySegment::setRotation(const QQuaternion &rotation)
{
    calcPointsRotation(rotation);
    calcMeshRotation(rotation);
}

// Applies the unchanged bend to a previous segment that has moved or turned. That one must already
// be up to date, since its end and rotation are read here.
void EntitySegment::recalcPointsRotation()
{
    calcPointsRotation(m_localRotation);
    calcMeshRotation(QQuaternion());
}

void EntitySegment::calcPointsLength(float length)
{
    const QVector3D begin = m_points.beginPoint();
    m_points = PointSegment(begin, begin + length * m_points.direction(), m_points.upDirection());
}

// Turns a vector of the segment's length along z into the previous segment's frame. With the
// previous end at (0, 0, 5), no rotation there and a length of 2, a turn of 90 degrees about y
// puts the end at (2, 0, 5).
void EntitySegment::calcPointsRotation(const QQuaternion &rotation)
{
    const QQuaternion absolute = parentRotation() * rotation;
    const QVector3D begin = m_prevSegment ? m_prevSegment->endPoint() : m_origin;
    // length() still gives the old points' length here, which is how a turn keeps it. m_points may
    // be replaced only after this.
    const QVector3D end = begin + absolute.rotatedVector(QVector3D(0, 0, length()));
    const QVector3D up = determineUpVector(m_prevSegment, (end - begin).normalized());
    m_localRotation = rotation;
    m_points = PointSegment(begin, end, up);
}

// The end moves by the delta, while the beginning is taken from the previous segment. If that one
// stays in place, this segment stretches and turns to bridge the gap instead of shifting as a
// whole.
void EntitySegment::translateBy(const QVector3D &delta)
{
    const QVector3D begin =
            m_prevSegment ? m_prevSegment->endPoint() : m_points.beginPoint() + delta;
    m_points = PointSegment(begin, m_points.endPoint() + delta, m_points.upDirection());
    calcMeshRotation(m_rotation);
}

namespace {

const QColor kInitialWarm = QColor::fromRgbF(0, 0.9, 0);
const QColor kInitialCool = QColor::fromRgbF(0, 0.3, 0);

SharedSceneComponents *sceneComponents()
{
    return SharedSceneComponents::of(SceneRoot::instance());
}

} // namespace

// Whether the shapes and material are shared or its own is settled here once and kept. Material
// and transforms are worked out before build(), which reads the stored length, radius and
// rotation.
CylinderSegment::CylinderSegment(Qt3DCore::QNode *parent, EntitySegment *previous,
                                 const QVector3D &begin, const QVector3D &end)
    : EntitySegment(parent, previous, begin, end), m_startJoint(previous != nullptr)
{
    // Without shared components for the scene, the piece makes its own and has to delete them in
    // the destructor.
    m_ownComponents = !sceneComponents();
    m_warm = kInitialWarm;
    m_cool = kInitialCool;
    m_material = createMaterial();
    transformFromPoints();
    // A piece added to a let-go pipe stays data until the pipe is built.
    const Pipe *owner = pipe();
    if (!owner || !owner->piecesReleased())
        build();
    else
        changedWhileReleased();
}

CylinderSegment::~CylinderSegment()
{
    // The mesh entity and joint spheres are children of the body and go with it. The transforms do
    // too, since addComponent() parents a component that has no parent to the entity.
    delete m_body;
    // Own shapes and material hang from the pipe, to outlive the piece's entities.
    if (m_ownComponents) {
        delete m_mesh;
        delete m_sphere;
        delete m_material;
    }
}

Qt3DCore::QNode *CylinderSegment::pipeNode() const
{
    return qobject_cast<Qt3DCore::QNode *>(parent());
}

// Made on first use, so a piece that is not built needs no mesh. A shared mesh must not be resized
// for one piece; the size comes from the piece's transform.
Qt3DExtras::QCylinderMesh *CylinderSegment::cylinderMesh()
{
    if (!m_mesh) {
        SharedSceneComponents *shared = m_ownComponents ? nullptr : sceneComponents();
        m_mesh = shared ? shared->unitCylinderMesh()
                        : SharedSceneComponents::newUnitCylinderMesh(pipeNode());
    }
    return m_mesh;
}

Qt3DExtras::QSphereMesh *CylinderSegment::sphereMesh()
{
    if (!m_sphere) {
        SharedSceneComponents *shared = m_ownComponents ? nullptr : sceneComponents();
        m_sphere = shared ? shared->unitSphereMesh()
                          : SharedSceneComponents::newUnitSphereMesh(pipeNode());
    }
    return m_sphere;
}

// Turns the stored data into entities; a second call does nothing. It can follow release() any
// number of times, because colours, radius, length and joint position are kept in the piece and
// not in the entities.
void CylinderSegment::build()
{
    if (m_body)
        return;
    m_body = new Qt3DCore::QEntity(pipeNode());
    m_transform = new Qt3DCore::QTransform;
    m_body->addComponent(m_transform);
    m_meshEntity = new Qt3DCore::QEntity(m_body);
    m_cylinderTransform = new Qt3DCore::QTransform;
    m_meshEntity->addComponent(cylinderMesh());
    m_meshEntity->addComponent(m_cylinderTransform);
    if (!m_material)
        m_material = createMaterial();
    if (m_material)
        m_meshEntity->addComponent(m_material);
    // A sphere at the start covers the gap that two cylinders leave open where they meet at an
    // angle. The first segment meets no other and gets none.
    if (m_startJoint)
        createSphere(QVector3D());
    // Uses the remembered position and not the present length, so the sphere returns to where it
    // was when it was requested.
    if (m_hasConnectionJoint)
        m_connectionJoint = createSphere(QVector3D(0, 0, m_connectionJointAt));
    // Changes made while there were no transforms were kept as data; these two calls write them
    // into the new ones.
    initTransform();
    calcLocalTransform();
}

// Deleting the body takes its child entities and their transforms along, so the plain pointers to
// them are cleared. Mesh, sphere shape and material stay for the next build().
void CylinderSegment::release()
{
    if (!m_body)
        return;
    delete m_body;
    m_transform = nullptr;
    m_meshEntity = nullptr;
    m_cylinderTransform = nullptr;
    m_joints.clear();
    m_connectionJoint = nullptr;
}

// Silent while the entities exist, as they take the change directly. Otherwise the pipe is told,
// and it passes this on only after releasePieces().
void CylinderSegment::changedWhileReleased()
{
    if (m_body)
        return;
    if (Pipe *owner = pipe())
        owner->notifyReleasedPieceChanged();
}

Qt3DExtras::QGoochMaterial *CylinderSegment::createMaterial()
{
    if (SharedSceneComponents *shared = sceneComponents(); shared && !m_ownComponents)
        return shared->pipeMaterial(m_warm, m_cool);
    return SharedSceneComponents::newPipeMaterial(m_warm, m_cool, pipeNode());
}

Qt3DExtras::QCylinderMesh *CylinderSegment::mesh() const
{
    return m_mesh;
}

Qt3DRender::QMaterial *CylinderSegment::material() const
{
    return m_material;
}

// Swaps the material on the cylinder and the joints that still exist. While nothing is built, just
// the pointer is stored, and build() uses it.
void CylinderSegment::useMaterial(Qt3DExtras::QGoochMaterial *material)
{
    if (!material || material == m_material)
        return;
    if (m_body) {
        QVector<Qt3DCore::QEntity *> holders{m_meshEntity};
        for (const QPointer<Qt3DCore::QEntity> &joint : qAsConst(m_joints))
            if (joint)
                holders.append(joint);
        for (Qt3DCore::QEntity *entity : holders) {
            // The old material is taken off first, so that the entity does not hold two at once.
            if (m_material)
                entity->removeComponent(m_material);
            entity->addComponent(material);
        }
    }
    m_material = material;
    changedWhileReleased();
}

QVector<Qt3DCore::QTransform *> CylinderSegment::jointTransforms() const
{
    QVector<Qt3DCore::QTransform *> transforms;
    for (const QPointer<Qt3DCore::QEntity> &joint : m_joints) {
        // A joint removed with deleteLater() leaves an empty pointer in m_joints, which is
        // skipped.
        if (!joint)
            continue;
        const auto found = joint->componentsOfType<Qt3DCore::QTransform>();
        if (!found.isEmpty())
            transforms.append(found.first());
    }
    return transforms;
}

// The position is in the segment's frame, where z runs along the pipe from 0 at its beginning. The
// body must exist, as it becomes the parent. The scale equals the pipe's radius, so the sphere
// closes flush with the cylinder.
Qt3DCore::QEntity *CylinderSegment::createSphere(const QVector3D &at)
{
    auto *sphere = new Qt3DCore::QEntity(m_body);
    auto *transform = new Qt3DCore::QTransform;
    transform->setTranslation(at);
    transform->setScale(m_radius);
    sphere->addComponent(sphereMesh());
    if (m_material)
        sphere->addComponent(m_material);
    sphere->addComponent(transform);
    m_joints.append(sphere);
    return sphere;
}

// The end position is stored as a number, so the joint can be requested while the pipe has no
// entities and appear when it is built.
void CylinderSegment::createConnectionJoint()
{
    m_hasConnectionJoint = true;
    m_connectionJointAt = m_meshLength;
    if (m_body)
        m_connectionJoint = createSphere(QVector3D(0, 0, m_meshLength));
    changedWhileReleased();
}

void CylinderSegment::removeConnectionJoint()
{
    if (m_connectionJoint)
        m_connectionJoint->deleteLater();
    m_connectionJoint = nullptr;
    if (m_hasConnectionJoint) {
        m_hasConnectionJoint = false;
        changedWhileReleased();
    }
}

// Radius changes touch scales alone and leave the mesh as it is. While released, there are no
// joint transforms to visit, and initTransform() reports the change.
void CylinderSegment::setRadius(float radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    initTransform();
    for (Qt3DCore::QTransform *transform : jointTransforms())
        transform->setScale(radius);
}

// The cool tone is the colour at 30 percent with the same alpha: (1, 0.5, 0) gives (0.3, 0.15, 0).
void CylinderSegment::setColor(const QColor &color)
{
    const QColor cool = QColor::fromRgbF(color.redF() * 0.3, color.greenF() * 0.3,
                                         color.blueF() * 0.3, color.alphaF());
    m_warm = color;
    m_cool = cool;
    // An own material is recoloured in place. A shared one may be on other pieces too, so below a
    // material for the new colours is requested and swapped in instead.
    if (m_ownComponents) {
        if (!m_material)
            return;
        m_material->setWarm(color);
        m_material->setCool(cool);
        changedWhileReleased();
        return;
    }
    if (SharedSceneComponents *shared = sceneComponents())
        useMaterial(shared->pipeMaterial(color, cool));
}

// Derives the drawn placement from the points, which are the source of truth. setLength() with the
// same length leaves the points where they are and refreshes the mesh length and its transform.
void CylinderSegment::transformFromPoints()
{
    m_rotation = QQuaternion::fromDirection(direction(), upDirection());
    m_origin = beginPoint();
    setLength(length());
    calcLocalTransform();
}

// The matrix turns the piece about its own beginning and then moves it to the origin point.
// Without a transform the values stay in m_origin and m_rotation until build().
void CylinderSegment::calcLocalTransform()
{
    if (!m_transform) {
        changedWhileReleased();
        return;
    }
    QMatrix4x4 matrix;
    matrix.translate(m_origin);
    matrix.rotate(m_rotation);
    m_transform->setMatrix(matrix);
}

void CylinderSegment::initTransform()
{
    if (!m_cylinderTransform) {
        changedWhileReleased();
        return;
    }
    // The unit mesh is built along y around its centre; this scales it to the segment and lays
    // it along z from 0 to its length.
    m_cylinderTransform->setRotation(QQuaternion::fromAxisAndAngle(1, 0, 0, 90));
    // Half the length shifts the centred mesh to start at 0. With radius 0.15 and length 4, the
    // offset is (0, 0, 2) and the scale (0.15, 4, 0.15); the scale acts before the rotation, so
    // the length belongs on y.
    m_cylinderTransform->setTranslation(QVector3D(0, 0, m_meshLength / 2));
    m_cylinderTransform->setScale3D(QVector3D(m_radius, m_meshLength, m_radius));
}

void CylinderSegment::calcMeshLength(float length)
{
    m_meshLength = length;
    initTransform();
}

// The argument is ignored, because the points were already turned and the rotation follows from
// them.
void CylinderSegment::calcMeshRotation(const QQuaternion &)
{
    transformFromPoints();
}

// Walks the chain, subtracting lengths until the distance is used up. With segments of 3 and 2, a
// distance of 3 answers RotateAfterJoint for index 0, 4 answers SplitSegment for index 1 at 1
// inside it, and 5 or more answers AppendAtEnd.
SegmentModifier::Answer SegmentModifier::getActionForNearestSegment(
        const QVector<EntitySegment *> &segments, float distance, float tolerance) const
{
    double rest = distance;
    for (int i = 0; i < segments.size(); ++i) {
        const double before = rest;
        rest -= double(segments.at(i)->length());
        // Tested before the sign, so a distance just short of a joint counts as the joint and does
        // not split off a sliver.
        if (std::abs(rest) <= double(tolerance)) {
            if (i != segments.size() - 1)
                return {RotateAfterJoint, i, float(before), distance};
            return {AppendAtEnd, -1, float(before), distance};
        }
        if (rest < 0)
            return {SplitSegment, i, float(before), distance};
    }
    return {AppendAtEnd, -1, float(rest), distance};
}

// The pivot and the parent's position are taken from the first segment, so that must exist before
// they are set.
Pipe::Pipe(Qt3DCore::QEntity *parent) : Qt3DCore::QEntity(parent)
{
    setParentTransform();
    m_transform = new Qt3DCore::QTransform;
    addComponent(m_transform);
    addFirstSegment(QVector3D(0, 0, 0), QVector3D(0, 0, initialSegmentLength()));
    setPivotPoint();
    setParentPosition();
}

Pipe::Pipe(Qt3DCore::QEntity *parent, const QVector<QVector3D> &points) : Qt3DCore::QEntity(parent)
{
    setParentTransform();
    m_transform = new Qt3DCore::QTransform;
    addComponent(m_transform);
    buildFromPoints(points);
    setPivotPoint();
    setParentPosition();
}

Pipe *Pipe::create(Qt3DCore::QEntity *parent, const QVector<QVector3D> &points, float radius)
{
    Pipe *pipe = points.isEmpty() ? new Pipe(parent) : new Pipe(parent, points);
    pipe->setRadius(radius);
    return pipe;
}

// The first two points make the first segment, and each later point adds one more. A single point
// still gives a pipe, of the initial length along z.
void Pipe::buildFromPoints(const QVector<QVector3D> &points)
{
    if (points.isEmpty())
        return;
    const QVector3D first = points.first();
    const QVector3D second =
            points.size() > 1 ? points.at(1) : first + QVector3D(0, 0, initialSegmentLength());
    addFirstSegment(first, second);
    for (int i = 2; i < points.size(); ++i)
        addPoint(points.at(i));
}

// An empty list leaves the pipe as it is. The pivot is reset because setPivotPoint() multiplies
// onto the present matrix, and the old placement would otherwise stay in it.
void Pipe::updatePoints(const QVector<QVector3D> &points)
{
    if (points.isEmpty())
        return;
    delAllPoints();
    buildFromPoints(points);
    m_pivot.setToIdentity();
    setPivotPoint();
    setParentPosition();
}

// Passes on the pipe's radius but no colour; a new piece has the initial green until setColor()
// runs. The caller puts it into m_segments.
CylinderSegment *Pipe::newSegment(EntitySegment *previous, const QVector3D &begin,
                                  const QVector3D &end)
{
    auto *segment = new CylinderSegment(this, previous, begin, end);
    segment->setRadius(m_radius);
    return segment;
}

void Pipe::setRadius(float radius)
{
    // A relative comparison: a change below about one part in 100000 is ignored. If one of the two
    // is zero the minimum is zero, so the change is applied.
    if (std::abs(radius - m_radius) * 100000.0f <= std::min(std::abs(radius), std::abs(m_radius)))
        return;
    for (EntitySegment *segment : qAsConst(m_segments)) {
        if (auto *cylinder = qobject_cast<CylinderSegment *>(segment))
            cylinder->setRadius(radius);
    }
    m_radius = radius;
}

// Lets the entities go while points and rotations remain, so lengths, shape points and matrices at
// a distance can still be asked for. The flag makes segments added later stay data as well.
void Pipe::releasePieces()
{
    m_released = true;
    // The pipe's own transform only places its pieces in the scene.
    delete m_transform;
    m_transform = nullptr;
    for (EntitySegment *segment : qAsConst(m_segments))
        if (auto *cylinder = qobject_cast<CylinderSegment *>(segment))
            cylinder->release();
}

void Pipe::buildPieces()
{
    m_released = false;
    if (!m_transform) {
        m_transform = new Qt3DCore::QTransform;
        // m_placed holds the matrix last set by setPivotPoint(), including one computed while the
        // transform was gone.
        m_transform->setMatrix(m_placed);
        addComponent(m_transform);
    }
    for (EntitySegment *segment : qAsConst(m_segments))
        if (auto *cylinder = qobject_cast<CylinderSegment *>(segment))
            cylinder->build();
}

CylinderSegment *Pipe::segmentDrawnBy(const Qt3DCore::QEntity *body) const
{
    // Needed because a piece without entities has no body, and a null argument could match it.
    if (!body)
        return nullptr;
    for (EntitySegment *segment : m_segments)
        if (auto *cylinder = qobject_cast<CylinderSegment *>(segment);
            cylinder && cylinder->body() == body)
            return cylinder;
    return nullptr;
}

void Pipe::notifyReleasedPieceChanged()
{
    if (m_released)
        emit releasedPiecesChanged();
}

void Pipe::setColor(const QColor &color)
{
    for (EntitySegment *segment : qAsConst(m_segments))
        segment->setColor(color);
    emit colorChanged();
}

float Pipe::length() const
{
    float length = 0;
    for (EntitySegment *segment : m_segments)
        length += segment->length();
    return length;
}

EntitySegment *Pipe::firstSegment() const
{
    return m_segments.isEmpty() ? nullptr : m_segments.first();
}

EntitySegment *Pipe::lastSegment() const
{
    return m_segments.isEmpty() ? nullptr : m_segments.last();
}

EntitySegment *Pipe::beforeLastSegment() const
{
    return m_segments.size() < 2 ? nullptr : m_segments.at(m_segments.size() - 2);
}

QVector3D Pipe::firstPoint() const
{
    return m_segments.isEmpty() ? QVector3D() : m_segments.first()->beginPoint();
}

QVector3D Pipe::lastPoint() const
{
    return m_segments.isEmpty() ? QVector3D() : m_segments.last()->endPoint();
}

// Undoes the pivot, which brings the first point to the origin, and then applies the parent's
// placement. It does not use the pipe's own transform, so it also works after releasePieces().
QMatrix4x4 Pipe::worldMatrix() const
{
    if (!m_parentTransform)
        return QMatrix4x4();
    return m_parentTransform->matrix() * m_pivot.inverted();
}

QVector<QVector3D> Pipe::getShapePoints() const
{
    QVector<QVector3D> points;
    if (m_segments.isEmpty())
        return points;
    const QMatrix4x4 world = worldMatrix();
    points.append(world.map(m_segments.first()->beginPoint()));
    for (EntitySegment *segment : m_segments)
        points.append(world.map(segment->endPoint()));
    return points;
}

// Changes its argument to the distance inside the found segment, so callers pass a copy. With
// segments of 3 and 2, 4.5 gives index 1 and 1.5, and exactly 3 gives index 1 and 0. At 5 or
// beyond it returns -1 and leaves the excess.
int Pipe::findSegmentIdxByDistance(float &distance) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        const float length = m_segments.at(i)->length();
        if (distance < length)
            return i;
        distance -= length;
    }
    return -1;
}

SegmentModifier::Answer Pipe::getActionForNearestSegment(float distance) const
{
    return m_segmentModifier.getActionForNearestSegment(m_segments, distance, jointTolerance);
}

QMatrix4x4 Pipe::getTransformMatrixAtDistance(float distance) const
{
    if (m_segments.isEmpty())
        return QMatrix4x4();
    const float total = length();
    EntitySegment *segment = nullptr;
    float inside = distance;
    // Distances at or past the end are held at the end of the last segment. The negated comparison
    // also catches a NaN, which would fail a plain one.
    if (!(distance < total) || qFuzzyCompare(distance, total)) {
        segment = m_segments.last();
        inside = segment->length();
    } else {
        const int index = findSegmentIdxByDistance(inside);
        if (index < 0) {
            logError(QStringLiteral("Pipe transform return identity matrix but should NOT"));
            return QMatrix4x4();
        }
        segment = m_segments.at(index);
    }
    QMatrix4x4 local;
    local.translate(segment->beginPoint() + inside * segment->direction());
    local.rotate(segment->rotation());
    return worldMatrix() * local;
}

// Unlike getTransformMatrixAtDistance(), this does not hold at the end: a distance at or past it
// gives the identity matrix.
QMatrix4x4 Pipe::getTransformMatrixAtDistanceOrZero(float distance) const
{
    const float total = length();
    if (m_segments.isEmpty() || !(distance < total) || qFuzzyCompare(distance, total))
        return QMatrix4x4();
    float inside = distance;
    if (findSegmentIdxByDistance(inside) < 0)
        return QMatrix4x4();
    return getTransformMatrixAtDistance(distance);
}

void Pipe::addFirstSegment(const QVector3D &begin, const QVector3D &end)
{
    m_segments.append(newSegment(nullptr, begin, end));
}

EntitySegment *Pipe::addPoint(const QVector3D &point)
{
    if (m_segments.isEmpty())
        return nullptr;
    EntitySegment *last = m_segments.last();
    CylinderSegment *segment = newSegment(last, last->endPoint(), point);
    m_segments.append(segment);
    return segment;
}

EntitySegment *Pipe::addPoint()
{
    if (m_segments.isEmpty())
        return nullptr;
    return addPoint(m_segments.last()->endPoint() + m_segments.last()->direction());
}

int Pipe::delPoint(int)
{
    return 0;
}

void Pipe::delAllPoints()
{
    dropSegments(0, m_segments.size());
}

// Removes the half-open range from up to but not including to. The objects themselves are deleted
// later, so pointers to them held by neighbours or the caller outlast this call until the event
// loop runs.
void Pipe::dropSegments(int from, int to)
{
    // A dropped piece's entities go at once: a section parked before the piece itself goes
    // would draw it.
    for (int i = from; i < to; ++i) {
        EntitySegment *segment = m_segments.at(i);
        if (auto *cylinder = qobject_cast<CylinderSegment *>(segment))
            cylinder->release();
        segment->deleteLater();
    }
    m_segments.remove(from, to - from);
    if (from < to)
        notifyReleasedPieceChanged();
}

// The previous segment takes over the removed length, so 3 and 2 become one segment of 5 and the
// total stays the same. The first segment has no previous one and cannot be removed. Segments
// behind are relinked here but not moved; the caller recalculates them.
void Pipe::removeSegment(int index)
{
    if (index < 1) {
        logError(QStringLiteral("Trying to remove first segment in chain"));
        return;
    }
    if (index >= m_segments.size())
        return;
    EntitySegment *removed = m_segments.at(index);
    EntitySegment *previous = m_segments.at(index - 1);
    previous->setLength(previous->length() + removed->length());
    if (index + 1 < m_segments.size())
        m_segments.at(index + 1)->setPrevSegment(previous);
    dropSegments(index, index + 1);
}

// Cuts one segment in two with the same total: 5 split at 2 gives 2 and 3. The index must be
// valid.
EntitySegment *Pipe::splitSegment(int index, float distanceInSegment)
{
    EntitySegment *split = m_segments.at(index);
    const float oldLength = split->length();
    split->setLength(distanceInSegment);
    CylinderSegment *rest = newSegment(split, split->endPoint(),
                                       split->endPoint() + QVector3D(0, 0, initialSegmentLength()));
    // The length is set before the rotation because turning keeps the present length. The end
    // given to newSegment() is a placeholder that these two calls replace.
    rest->setLength(oldLength - distanceInSegment);
    // The second part goes on straight; a bend placed here turns it afterwards.
    rest->setRotation(QQuaternion());
    m_segments.insert(index + 1, rest);
    // The insertion has already made the list longer by one, so this asks whether a segment
    // follows the new part.
    if (index < m_segments.size() - 2)
        m_segments.at(index + 2)->setPrevSegment(rest);
    return rest;
}

// Puts a bend at the distance and returns the segment that starts with it. At or past the end a
// new segment of the initial length is appended; elsewhere the chain is turned from that place on.
EntitySegment *Pipe::modifySegmentsRotation(const QQuaternion &rotation, float distance)
{
    if (m_segments.isEmpty())
        return nullptr;
    const float rounded = roundToCentimetres(distance);
    if (getActionForNearestSegment(rounded).action == SegmentModifier::AppendAtEnd)
        return addRotationAtChainEnd(rotation);
    return addRotationInsideChain(rotation, rounded);
}

EntitySegment *Pipe::addRotationAtChainEnd(const QQuaternion &rotation)
{
    if (m_segments.isEmpty())
        return nullptr;
    EntitySegment *last = m_segments.last();
    CylinderSegment *segment = newSegment(
            last, last->endPoint(), last->endPoint() + QVector3D(0, 0, initialSegmentLength()));
    segment->setRotation(rotation);
    m_segments.append(segment);
    return segment;
}

EntitySegment *Pipe::addRotationInsideChain(const QQuaternion &rotation, float distance)
{
    const SegmentModifier::Answer answer = getActionForNearestSegment(distance);
    EntitySegment *segment = nullptr;
    if (answer.action == SegmentModifier::SplitSegment)
        segment = splitSegment(answer.segmentIndex, answer.distanceInSegment);
    else if (answer.action == SegmentModifier::RotateAfterJoint)
        segment = m_segments.at(answer.segmentIndex + 1);
    else
        return addRotationAtChainEnd(rotation);
    segment->setRotation(rotation);
    const int index = m_segments.indexOf(segment);
    // Everything behind keeps its own bend but swings along with the turned segment.
    if (index < m_segments.size() - 1)
        recalcChainFromIdx(index + 1);
    return segment;
}

void Pipe::removeSegmentsRotation(float distance)
{
    if (m_segments.isEmpty())
        return;
    const float rounded = roundToCentimetres(distance);
    const float total = length();
    if (qFuzzyCompare(rounded, total) || rounded > total)
        removeRotationAtChainEnd();
    else
        removeRotationInsideChain(rounded);
}

// Nothing follows the last segment, so no recalculation is needed. With a single segment the index
// is 0, which removeSegment() logs and refuses.
void Pipe::removeRotationAtChainEnd()
{
    removeSegment(m_segments.size() - 1);
}

void Pipe::removeRotationInsideChain(float distance)
{
    // A bend is the segment that starts at its distance: the joint within the tolerance. A
    // distance inside a straight segment names no bend, and removing another one would drop a
    // bend the operator keeps.
    const SegmentModifier::Answer answer = getActionForNearestSegment(distance);
    if (answer.action != SegmentModifier::RotateAfterJoint)
        return;
    const int index = answer.segmentIndex + 1;
    removeSegment(index);
    // After the removal this index names the segment that followed the bend. It is recalculated to
    // begin at the lengthened previous one.
    if (m_segments.size() >= 2 && index < m_segments.size())
        recalcChainFromIdx(index);
}

// Has to run upwards, as each segment reads the end and rotation of the one before. A negative
// index starts at the first segment, and one past the end does nothing.
void Pipe::recalcChainFromIdx(int index)
{
    for (int i = std::max(0, index); i < m_segments.size(); ++i)
        m_segments.at(i)->recalcPointsRotation();
}

void Pipe::translateChainFromIdx(int index, const QVector3D &delta)
{
    for (int i = std::max(0, index); i < m_segments.size(); ++i)
        m_segments.at(i)->translateBy(delta);
}

void Pipe::translateAllSegments(const QVector3D &delta)
{
    translateChainFromIdx(0, delta);
}

// Remembers which segment holds the start of the measurement; a distance past the end chooses the
// last one. In an empty pipe the index becomes -1, and addPoint() with a distance then returns
// null.
void Pipe::startSensorMeasurement(Vector3D<double> origin, QVector3D, float distance)
{
    m_sensorLastPoint = origin.toQVector3D();
    float inside = distance;
    const int index = findSegmentIdxByDistance(inside);
    m_sensorSegmentIdx = index < 0 ? m_segments.size() - 1 : index;
}

// Replaces the chain up to the given distance by a straight piece to the measured point and keeps
// what lies beyond. How it does so depends on whether the distance is past the end, inside the
// sensor's segment or in a later one. A distance before the sensor's segment changes nothing and
// returns null.
EntitySegment *Pipe::addPoint(const QVector3D &point, float distance)
{
    // A reference, so the assignments below advance the member for the next measurement.
    int &sensor = m_sensorSegmentIdx;
    if (m_segments.isEmpty() || sensor < 0)
        return nullptr;
    float inside = distance;
    const int index = findSegmentIdxByDistance(inside);

    // Past the end: the segments behind the sensor are dropped and the point extends what remains.
    // The sensor takes the old size, which is the index of the segment appended next.
    if (index == -1) {
        if (sensor < m_segments.size() - 1) {
            const int count = m_segments.size();
            emit segmentsRemoved(sensor + 1, count, false);
            dropSegments(sensor + 1, count);
        }
        if (m_segments.size() == 1)
            emit segmentAdded(m_segments.first()->beginPoint(), 0, false);
        m_sensorLastPoint = point;
        sensor = m_segments.size();
        EntitySegment *added = addPoint(point);
        emit segmentAdded(point, sensor, false);
        return added;
    }

    // Inside the sensor's segment: with one segment of 10 and a distance of 4, it is cut into 4
    // and 6. The part of 4 is then replaced by the measured piece, and the 6 follows it. The
    // sensor index stays and now names the measured piece.
    if (index == sensor) {
        EntitySegment *current = m_segments.at(sensor);
        const float oldLength = current->length();
        const QVector3D oldEnd = current->endPoint();
        // Read before the current segment is dropped, since the measured piece has to start at the
        // same place.
        const QVector3D begin = sensor > 0 ? m_segments.at(sensor - 1)->endPoint()
                                           : m_segments.first()->beginPoint();
        current->setLength(inside);
        CylinderSegment *rest = newSegment(current, current->endPoint(), oldEnd);
        rest->setLength(oldLength - inside);
        emit segmentAdded(point, sensor + 1, true);
        m_segments.insert(sensor + 1, rest);
        if (sensor + 2 < m_segments.size())
            m_segments.at(sensor + 2)->setPrevSegment(rest);
        dropSegments(sensor, sensor + 1);
        emit segmentsRemoved(sensor, sensor + 1, true);
        CylinderSegment *measured =
                newSegment(sensor > 0 ? m_segments.at(sensor - 1) : nullptr, begin, point);
        emit segmentAdded(point, sensor, true);
        m_segments.insert(sensor, measured);
        m_sensorLastPoint = point;
        // Until here the remainder was linked to the dropped segment, so it must be joined to its
        // replacement.
        rest->setPrevSegment(measured);
        return measured;
    }

    // In a later segment: with lengths 3, 2 and 4, the sensor at 0 and a distance of 6, the third
    // is cut at 1. The 2 and the cut-off 1 are dropped, leaving 3, the measured piece and a rest
    // of 3, and the sensor moves to 1.
    if (index > sensor) {
        EntitySegment *reached = m_segments.at(index);
        const float oldLength = reached->length();
        const QVector3D oldEnd = reached->endPoint();
        reached->setLength(inside);
        CylinderSegment *rest = newSegment(reached, reached->endPoint(), oldEnd);
        rest->setLength(oldLength - inside);
        emit segmentAdded(point, index + 1, true);
        m_segments.insert(index + 1, rest);
        if (index + 2 < m_segments.size())
            m_segments.at(index + 2)->setPrevSegment(rest);
        const QVector3D begin = m_segments.at(sensor)->endPoint();
        // The range includes the shortened front part of the reached segment, so the remainder
        // slides to sensor + 1 and the measured piece is inserted before it.
        dropSegments(sensor + 1, index + 1);
        emit segmentsRemoved(sensor + 1, index + 1, true);
        CylinderSegment *measured = newSegment(m_segments.at(sensor), begin, point);
        emit segmentAdded(point, sensor + 1, true);
        m_segments.insert(sensor + 1, measured);
        m_sensorLastPoint = point;
        sensor = sensor + 1;
        if (sensor + 1 < m_segments.size())
            m_segments.at(sensor + 1)->setPrevSegment(measured);
        return measured;
    }
    return nullptr;
}

// Takes the transform of a Renderable parent. For another parent entity, setParentPosition() makes
// one.
void Pipe::setParentTransform()
{
    if (auto *owner = qobject_cast<Renderable *>(parentEntity()))
        m_parentTransform = owner->transform();
}

// Builds the placement of the first segment and its inverse, so the pipe is drawn with its first
// point at the parent's origin and its first segment along z. A first point of (10, 2, 5) is
// mapped to (0, 0, 0).
void Pipe::setPivotPoint()
{
    const QVector3D point = firstPoint();
    const QQuaternion rotation = m_segments.isEmpty() ? QQuaternion() : firstSegment()->rotation();
    m_pivot.translate(point);
    m_pivot.rotate(rotation);
    QMatrix4x4 inverse;
    // The inverse undoes the steps in reverse order: the point is moved to the origin first, then
    // the rotation is taken out.
    inverse.rotate(rotation.inverted());
    inverse.translate(-point);
    m_placed = inverse;
    if (m_transform)
        m_transform->setMatrix(inverse);
    else
        notifyReleasedPieceChanged();
}

// Hands the parent the position and rotation that setPivotPoint() took out of the pipe. Without a
// parent entity an error is logged, and worldMatrix() stays the identity.
void Pipe::setParentPosition()
{
    const QVector3D point = firstPoint();
    const QQuaternion rotation = m_segments.isEmpty() ? QQuaternion() : firstSegment()->rotation();
    Qt3DCore::QEntity *owner = parentEntity();
    if (auto *renderable = qobject_cast<Renderable *>(owner)) {
        renderable->transform()->setTranslation(point, 0);
        renderable->transform()->setRotation(rotation, 0);
    } else if (owner) {
        auto *transform = new Qt3DCore::QTransform(owner);
        transform->setTranslation(point);
        transform->setRotation(rotation);
        owner->addComponent(transform);
        m_parentTransform = transform;
    } else {
        logError(QStringLiteral("Object is not Renderable type"));
    }
}

} // namespace Tavrin::View3d
