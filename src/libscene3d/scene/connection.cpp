/*
 * Builds a cylinder or a sphere in a child entity and turns it by an observation's clock and joint
 * angle. Each subclass constructor first calls init(), which creates the mesh, and then
 * refreshData(), which pulls diameter, clock and joint angle from the observation. That order is
 * required, because refreshData() reaches the subclass's setDiameter(), which writes to the mesh.
 * The clock and angle setters store their value and recompute the rotation from both. The sphere
 * also swaps materials and changes radius when connection mode is switched.
 */
#include "libscene3d/scene/connection.h"

#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"

#include <QPropertyAnimation>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QMaterial>

#include <algorithm>

namespace Tavrin::View3d {

namespace {

const QString kConnectionType = QStringLiteral("connection");
const QString kConnectionGuidPrefix = QStringLiteral("connection_");

// The right-hand factor acts first: it tilts the mesh, which lies along +z, about x, and the clock
// then turns the result about z by 30 degrees an hour. Joint angle 180 gives no tilt. With joint
// angle 90, the tilt of -90 takes +z to +y; clock 0 or 12 leaves it there and clock 3 turns it to
// -x.
QQuaternion directionRotation(int clock, float jointAngle)
{
    return QQuaternion::fromAxisAndAngle(0, 0, 1, 30.0f * float(clock))
           * QQuaternion::fromAxisAndAngle(1, 0, 0, jointAngle - 180.0f);
}

} // namespace

ConnectionEntity::ConnectionEntity(Observation *observation)
    : Renderable(observation), m_observation(observation)
{ }

ConnectionEntity::~ConnectionEntity()
{
    SceneEntities::instance()->removeObject(this);
}

void ConnectionEntity::initMeshEntity(Qt3DCore::QComponent *mesh, float shift)
{
    m_meshComponent = mesh;
    m_meshEntity = new Qt3DCore::QEntity(this);
    // The child entity owns the mesh, so setVisible() can remove the component without losing the
    // object and add it again later.
    mesh->setParent(m_meshEntity);
    m_meshEntity->addComponent(mesh);
    // The scene root is looked up two levels above, as the parent of the observation; if the cast
    // fails, the mesh gets no material here.
    auto *scene = qobject_cast<SceneRoot *>(parentNode() ? parentNode()->parentNode() : nullptr);
    if (scene && scene->materialConnection())
        m_meshEntity->addComponent(scene->materialConnection());
    QMatrix4x4 shiftMatrix;
    shiftMatrix.translate(0, shift, 0);
    QMatrix4x4 rotation;
    rotation.rotate(90, 1, 0, 0);
    auto *fixed = new Qt3DCore::QTransform(m_meshEntity);
    // The shift applies first, along the mesh's own y axis, and the rotation then carries y to z.
    // For a cylinder of length 0.3 shifted by 0.15, the mesh covers z from 0 to 0.3, so it turns
    // about its end and not its middle.
    fixed->setMatrix(rotation * shiftMatrix);
    m_meshEntity->addComponent(fixed);
}

void ConnectionEntity::refreshData()
{
    setDiameter(m_observation->getDiameter());
    setClock(m_observation->getClock1());
    setJointAngle(m_observation->getJointAngle());
}

void ConnectionEntity::calculateTransform()
{
    setRotation(directionRotation(m_clock, m_jointAngle), 0);
}

void ConnectionEntity::setClock(int clock)
{
    m_clock = clock;
    calculateTransform();
}

void ConnectionEntity::setJointAngle(float angle)
{
    m_jointAngle = angle;
    calculateTransform();
}

void ConnectionEntity::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Hiding takes off just the mesh component; the material and the fixed transform stay on the
    // entity, ready for the next show.
    const bool present = m_meshEntity->components().contains(m_meshComponent);
    if (visible && !present)
        m_meshEntity->addComponent(m_meshComponent);
    else if (!visible && present)
        m_meshEntity->removeComponent(m_meshComponent);
}

QQuaternion ConnectionEntity::orientation() const
{
    // The local direction applies first and the observation's own orientation second, so swapping
    // the factors would give another heading.
    return m_observation->orientation() * rotation();
}

QString ConnectionEntity::renderableType() const
{
    return kConnectionType;
}

Connection::Connection(Observation *observation) : ConnectionEntity(observation)
{
    init();
    refreshData();
    setVisualLength(0.3f);
}

void Connection::init()
{
    m_mesh = new Qt3DExtras::QCylinderMesh;
    m_mesh->setLength(0.3f);
    initMeshEntity(m_mesh, m_mesh->length() / 2);
}

void Connection::setVisualLength(float length)
{
    m_mesh->setLength(length);
    calculateTransform();
}

// A diameter in millimetres read as a radius in metres, a little thinner than the pipe.
float Connection::scaleRadius(float diameter) const
{
    // A diameter of 300 gives 0.15 - 0.01 = 0.14. At 100 the result meets the 0.04 floor, which
    // also covers smaller values and zero.
    return std::max(diameter / 2000.0f - 0.01f, 0.04f);
}

void Connection::setDiameter(float diameter)
{
    m_mesh->setRadius(scaleRadius(diameter));
}

void Connection::onPipeDiameterChanged(float diameter)
{
    setVisualLength(diameter * 1.2f);
}

ConnectionPoint::ConnectionPoint(Observation *observation) : ConnectionEntity(observation)
{
    // Without a scene root the three pointers stay null, and showMaterial() skips null entries.
    if (SceneRoot *scene = SceneRoot::instance()) {
        m_selectedMaterial = scene->materialSelected();
        m_defaultMaterial = scene->materialPipe();
        m_connectionModeMaterial = scene->materialNode();
    }
    connect(GlobalNav::instance(), &GlobalNav::connectionModeChanged, this,
            &ConnectionPoint::handleConnectionMode);
    init();
    refreshData();
    setTouchControl(new TouchControl(this, false));
}

void ConnectionPoint::init()
{
    m_mesh = new Qt3DExtras::QSphereMesh;
    m_mesh->setRadius(0.5f);
    initMeshEntity(m_mesh, 0.3f * m_mesh->radius());
}

void ConnectionPoint::setVisualLength(float length)
{
    m_mesh->setRadius(scaleRadius(length));
    m_baseRadius = m_mesh->radius();
    calculateTransform();
}

float ConnectionPoint::scaleRadius(float radius) const
{
    return radius * 1.16f;
}

void ConnectionPoint::setDiameter(float diameter)
{
    // A diameter of 300 gives 0.14 here and 0.14 * 1.16 = 0.1624 on the mesh, so the sphere stands
    // out around the cylinder that Connection sizes from the same diameter.
    const float radius = std::max(diameter / 1000.0f * 0.5f - 0.01f, 0.04f);
    m_mesh->setRadius(scaleRadius(radius));
    m_baseRadius = m_mesh->radius();
    calculateTransform();
}

void ConnectionPoint::onPipeDiameterChanged(float diameter)
{
    setDiameter(diameter);
    setClock(m_observation->getClock1());
    setJointAngle(m_observation->getJointAngle());
}

void ConnectionPoint::handleConnectionMode(bool enabled)
{
    if (enabled) {
        if (!qFuzzyCompare(m_mesh->radius(), m_baseRadius))
            m_baseRadius = m_mesh->radius();
        startResizeRadiusAnim(m_baseRadius * 1.5f);
        showMaterial(m_connectionModeMaterial);
    } else {
        startResizeRadiusAnim(m_baseRadius);
        setDefaultMaterial();
    }
}

void ConnectionPoint::startResizeRadiusAnim(float target)
{
    // The animation finds the property by its name, "radius". It deletes itself when it stops, and
    // as a child of the mesh it also goes if the mesh is destroyed first.
    auto *animation = new QPropertyAnimation(m_mesh, "radius", m_mesh);
    animation->setDuration(kResizeAnimationMs);
    animation->setStartValue(m_baseRadius);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ConnectionPoint::showMaterial(Qt3DRender::QMaterial *shown)
{
    // The other materials come off before the wanted one goes on, so two of these three are not
    // worn together. A null argument takes off all three and adds none.
    for (Qt3DRender::QMaterial *material :
         {m_defaultMaterial, m_selectedMaterial, m_connectionModeMaterial})
        if (material && material != shown)
            meshEntity()->removeComponent(material);
    if (shown)
        meshEntity()->addComponent(shown);
}

void ConnectionPoint::setSelectedMaterial()
{
    showMaterial(m_selectedMaterial);
}

void ConnectionPoint::setDefaultMaterial()
{
    showMaterial(m_defaultMaterial);
}

QString ConnectionPoint::guid() const
{
    const QString base = Renderable::guid();
    // The prefix is added once: "abc" becomes "connection_abc", while an id that already starts
    // with it is returned unchanged.
    return base.startsWith(kConnectionGuidPrefix) ? base : kConnectionGuidPrefix + base;
}

QVector3D ConnectionPoint::connectionPoint(Renderable *) const
{
    return m_observation->position();
}

} // namespace Tavrin::View3d
