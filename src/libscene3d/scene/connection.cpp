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

// The mesh hangs in a child entity with a fixed transform: shifted along y, then laid along z.
Qt3DCore::QEntity *makeMeshEntity(Renderable *owner, Qt3DCore::QComponent *mesh, float shift)
{
    auto *entity = new Qt3DCore::QEntity(owner);
    mesh->setParent(entity);
    entity->addComponent(mesh);
    auto *scene = qobject_cast<SceneRoot *>(owner->parentNode() ? owner->parentNode()->parentNode()
                                                                : nullptr);
    if (scene && scene->materialConnection())
        entity->addComponent(scene->materialConnection());
    QMatrix4x4 shiftMatrix;
    shiftMatrix.translate(0, shift, 0);
    QMatrix4x4 rotation;
    rotation.rotate(90, 1, 0, 0);
    auto *fixed = new Qt3DCore::QTransform(entity);
    fixed->setMatrix(rotation * shiftMatrix);
    entity->addComponent(fixed);
    return entity;
}

QQuaternion directionRotation(int clock, float jointAngle)
{
    return QQuaternion::fromAxisAndAngle(0, 0, 1, 30.0f * float(clock))
           * QQuaternion::fromAxisAndAngle(1, 0, 0, jointAngle - 180.0f);
}

void showMesh(Qt3DCore::QEntity *entity, Qt3DCore::QComponent *mesh, bool visible)
{
    const bool present = entity->components().contains(mesh);
    if (visible && !present)
        entity->addComponent(mesh);
    else if (!visible && present)
        entity->removeComponent(mesh);
}

} // namespace

Connection::Connection(Observation *observation)
    : Renderable(observation), m_observation(observation)
{
    init();
    refreshData();
    setVisualLength(0.3f);
}

Connection::~Connection()
{
    SceneEntities::instance()->removeObject(this);
}

void Connection::init()
{
    m_mesh = new Qt3DExtras::QCylinderMesh;
    m_mesh->setLength(0.3f);
    m_meshEntity = makeMeshEntity(this, m_mesh, m_mesh->length() / 2);
}

void Connection::refreshData()
{
    setDiameter(m_observation->getDiameter());
    setClock(m_observation->getClock1());
    setJointAngle(m_observation->getJointAngle());
}

void Connection::calculateTransform()
{
    setRotation(directionRotation(m_clock, m_jointAngle), 0);
}

void Connection::setClock(int clock)
{
    m_clock = clock;
    calculateTransform();
}

void Connection::setJointAngle(float angle)
{
    m_jointAngle = angle;
    calculateTransform();
}

void Connection::setVisualLength(float length)
{
    m_mesh->setLength(length);
    calculateTransform();
}

// A diameter in millimetres read as a radius in metres, a little thinner than the pipe.
float Connection::scaleRadius(float diameter) const
{
    return std::max(diameter / 2000.0f - 0.01f, 0.04f);
}

void Connection::setDiameter(float diameter)
{
    m_mesh->setRadius(scaleRadius(diameter));
}

void Connection::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    showMesh(m_meshEntity, m_mesh, visible);
}

void Connection::onPipeDiameterChanged(float diameter)
{
    setVisualLength(diameter * 1.2f);
}

QQuaternion Connection::orientation() const
{
    return m_observation->orientation() * rotation();
}

QString Connection::renderableType() const
{
    return kConnectionType;
}

ConnectionPoint::ConnectionPoint(Observation *observation)
    : Renderable(observation), m_observation(observation)
{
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

ConnectionPoint::~ConnectionPoint()
{
    SceneEntities::instance()->removeObject(this);
}

void ConnectionPoint::init()
{
    m_mesh = new Qt3DExtras::QSphereMesh;
    m_mesh->setRadius(0.5f);
    m_meshEntity = makeMeshEntity(this, m_mesh, 0.3f * m_mesh->radius());
}

void ConnectionPoint::refreshData()
{
    setDiameter(m_observation->getDiameter());
    setClock(m_observation->getClock1());
    setJointAngle(m_observation->getJointAngle());
}

void ConnectionPoint::calculateTransform()
{
    setRotation(directionRotation(m_clock, m_jointAngle), 0);
}

void ConnectionPoint::setClock(int clock)
{
    m_clock = clock;
    calculateTransform();
}

void ConnectionPoint::setJointAngle(float angle)
{
    m_jointAngle = angle;
    calculateTransform();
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
    const float radius = std::max(diameter / 1000.0f * 0.5f - 0.01f, 0.04f);
    m_mesh->setRadius(scaleRadius(radius));
    m_baseRadius = m_mesh->radius();
    calculateTransform();
}

void ConnectionPoint::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    showMesh(m_meshEntity, m_mesh, visible);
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
        for (Qt3DRender::QMaterial *material : {m_defaultMaterial, m_selectedMaterial})
            if (material)
                m_meshEntity->removeComponent(material);
        if (m_connectionModeMaterial)
            m_meshEntity->addComponent(m_connectionModeMaterial);
    } else {
        startResizeRadiusAnim(m_baseRadius);
        setDefaultMaterial();
    }
}

void ConnectionPoint::startResizeRadiusAnim(float target)
{
    auto *animation = new QPropertyAnimation(m_mesh, "radius", m_mesh);
    animation->setDuration(kResizeAnimationMs);
    animation->setStartValue(m_baseRadius);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ConnectionPoint::setSelectedMaterial()
{
    for (Qt3DRender::QMaterial *material : {m_defaultMaterial, m_connectionModeMaterial})
        if (material)
            m_meshEntity->removeComponent(material);
    if (m_selectedMaterial)
        m_meshEntity->addComponent(m_selectedMaterial);
}

void ConnectionPoint::setDefaultMaterial()
{
    for (Qt3DRender::QMaterial *material : {m_selectedMaterial, m_connectionModeMaterial})
        if (material)
            m_meshEntity->removeComponent(material);
    if (m_defaultMaterial)
        m_meshEntity->addComponent(m_defaultMaterial);
}

QString ConnectionPoint::guid() const
{
    const QString base = Renderable::guid();
    return base.startsWith(kConnectionGuidPrefix) ? base : kConnectionGuidPrefix + base;
}

QVector3D ConnectionPoint::connectionPoint(Renderable *) const
{
    return m_observation->position();
}

QQuaternion ConnectionPoint::orientation() const
{
    return m_observation->orientation() * rotation();
}

QString ConnectionPoint::renderableType() const
{
    return kConnectionType;
}

} // namespace Tavrin::View3d
