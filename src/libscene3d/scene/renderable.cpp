#include "libscene3d/scene/renderable.h"

#include "libscene3d/interaction/touchcontrolbase.h"
#include "libscene3d/scene/label.h"

#include "libprojectdb/io/cguidhelper.h"

#include <QMetaMethod>

namespace Tavrin::View3d {

namespace {

const QMetaMethod &editingFinishedSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Renderable::editingFinished);
    return signal;
}

const QMetaMethod &transformChangedSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Renderable::transformChanged);
    return signal;
}

} // namespace

Renderable::Renderable(Qt3DCore::QEntity *parent) : Renderable(parent, true) { }

Renderable::Renderable(Qt3DCore::QEntity *parent, bool transformComponent)
    : Qt3DCore::QEntity(parent), m_transform(new FlaggedTransform(0))
{
    // Outside the scene the transform is the entity's without being its child (deleted with it):
    // it is mostly released at once, and a child would leave each of thousands of entities a
    // list of children. Added as a component, it becomes the child.
    if (transformComponent)
        addComponent(m_transform);
    m_transform->setOwner(this);
}

void Renderable::addTransformComponent()
{
    if (!components().contains(transform()))
        addComponent(m_transform);
}

bool Renderable::releaseTransform()
{
    if (!m_transform)
        return true;
    // Its own relay does not count: changes reach it directly while released.
    if (m_relayingTransform) {
        disconnect(m_transform, &Qt3DCore::QTransform::translationChanged, this,
                   &Renderable::passTranslation);
        disconnect(m_transform, &Qt3DCore::QTransform::rotationChanged, this,
                   &Renderable::passTransformChange);
        disconnect(m_transform, &FlaggedTransform::flagsChanged, this,
                   &Renderable::passTransformChange);
        m_relayingTransform = false;
    }
    if (m_transform->isListenedTo()) {
        if (isSignalConnected(transformChangedSignal())
            || isSignalConnected(editingFinishedSignal()))
            relayTransformChanges();
        return false;
    }
    m_released = std::make_unique<Released>();
    m_released->translation = m_transform->translation();
    m_released->rotation = m_transform->rotation();
    m_released->scale = m_transform->scale3D();
    m_released->flags = m_transform->getFlags();
    m_released->sinceLastChange = m_transform->sinceLastChange();
    FlaggedTransform *transform = m_transform;
    m_transform = nullptr;
    transform->setOwner(nullptr);
    if (components().contains(transform))
        removeComponent(transform);
    delete transform;
    return true;
}

void Renderable::makeTransform()
{
    auto *transform = new FlaggedTransform(m_released->flags);
    transform->setScale3D(m_released->scale);
    transform->Qt3DCore::QTransform::setRotation(m_released->rotation);
    transform->Qt3DCore::QTransform::setTranslation(m_released->translation);
    transform->setSinceLastChange(m_released->sinceLastChange);
    transform->setParent(this);
    transform->setOwner(this);
    m_released.reset();
    m_transform = transform;
    if (isSignalConnected(transformChangedSignal()) || isSignalConnected(editingFinishedSignal()))
        relayTransformChanges();
}

void Renderable::releaseIdleTimer()
{
    if (m_changeFinishedTimer && !m_changeFinishedTimer->isActive()) {
        delete m_changeFinishedTimer;
        m_changeFinishedTimer = nullptr;
    }
}

Renderable::~Renderable()
{
    delete m_changeFinishedTimer;
    if (m_transform)
        m_transform->setOwner(nullptr);
    if (m_transform && !m_transform->parent())
        delete m_transform;
    if (m_labelAnchor)
        LabelsOnDemand::anchorGone(this);
}

// Until someone else listens, the transform tells its entity of each change itself: that saves
// three connections on each of many thousand entities. Once someone listens, the transform's
// signals carry every change, also those written past this class.
void Renderable::relayTransformChanges()
{
    // A released transform has nothing to relay: its changes are told directly.
    if (m_relayingTransform || !m_transform)
        return;
    m_relayingTransform = true;
    connect(m_transform, &Qt3DCore::QTransform::translationChanged, this,
            &Renderable::passTranslation);
    connect(m_transform, &Qt3DCore::QTransform::rotationChanged, this,
            &Renderable::passTransformChange);
    connect(m_transform, &FlaggedTransform::flagsChanged, this, &Renderable::passTransformChange);
}

void Renderable::transformTouched(bool translated)
{
    if (!m_relayingTransform)
        passChange(translated);
}

void Renderable::passTransformChange()
{
    passChange(false);
}

void Renderable::passTranslation()
{
    passChange(true);
}

void Renderable::passChange(bool translated)
{
    noteTransformChange();
    // Into the view or out of it.
    if (translated && m_labelAnchor)
        LabelsOnDemand::instance()->anchorMoved(this);
    transformHasChanged();
    emit transformChanged();
}

void Renderable::startChangeFinishedTimer(int ms)
{
    if (!m_changeFinishedTimer) {
        // Not a child: a child would give each of thousands of entities a list of children
        // that outlives the timer.
        m_changeFinishedTimer = new QTimer;
        m_changeFinishedTimer->setSingleShot(true);
        m_changeFinishedTimer->setTimerType(Qt::PreciseTimer);
        connect(m_changeFinishedTimer, &QTimer::timeout, this, &Renderable::onChangeQuietTimeout);
    }
    m_changeFinishedTimer->start(ms);
}

void Renderable::noteTransformChange()
{
    // Restarting a running timer files it anew among every live timer of the thread, which a
    // scene being built holds by the thousand: the running one stays and looks at the time of
    // the last change when it fires.
    m_sinceLastChange.start();
    // Most entities of a scene (observations, labels) have no one waiting for the signal: they
    // keep no timer among the thousands live while it builds. One connected later in the burst
    // starts it then (connectNotify).
    if ((!m_changeFinishedTimer || !m_changeFinishedTimer->isActive())
        && (m_finishesOwnEdits || isSignalConnected(editingFinishedSignal())))
        startChangeFinishedTimer(kEditingFinishedDelayMs);
}

void Renderable::connectNotify(const QMetaMethod &signal)
{
    Qt3DCore::QEntity::connectNotify(signal);
    const bool editing = signal == editingFinishedSignal();
    if (editing || signal == transformChangedSignal())
        relayTransformChanges();
    // Changes made before anyone listened were counted by the transform alone.
    if (!m_sinceLastChange.isValid())
        m_sinceLastChange =
                m_transform ? m_transform->sinceLastChange() : m_released->sinceLastChange;
    if (!editing || (m_changeFinishedTimer && m_changeFinishedTimer->isActive())
        || !m_sinceLastChange.isValid())
        return;
    const qint64 remaining = kEditingFinishedDelayMs - m_sinceLastChange.elapsed();
    if (remaining > 0)
        startChangeFinishedTimer(int(remaining));
}

void Renderable::onChangeQuietTimeout()
{
    const qint64 remaining = kEditingFinishedDelayMs - m_sinceLastChange.elapsed();
    if (remaining > 0) {
        startChangeFinishedTimer(int(remaining));
        return;
    }
    ownEditsFinished();
    emit editingFinished();
    // An entity outside the scene keeps no timer between its edits.
    if (!m_transform && m_changeFinishedTimer && !m_changeFinishedTimer->isActive()) {
        m_changeFinishedTimer->deleteLater();
        m_changeFinishedTimer = nullptr;
    }
}

FlaggedTransform *Renderable::transform() const
{
    if (!m_transform)
        const_cast<Renderable *>(this)->makeTransform();
    return m_transform;
}

QMatrix4x4 Renderable::transformMatrix() const
{
    if (m_transform)
        return m_transform->matrix();
    QMatrix4x4 matrix;
    matrix.translate(m_released->translation);
    matrix.rotate(m_released->rotation);
    matrix.scale(m_released->scale);
    return matrix;
}

QVector3D Renderable::center() const
{
    return QVector3D(0, 0, 0);
}

QQuaternion Renderable::orientation() const
{
    return QQuaternion();
}

QVector3D Renderable::connectionPoint(Renderable *) const
{
    return position();
}

void Renderable::setSelectedMaterial() { }

void Renderable::setDefaultMaterial() { }

QString Renderable::guid() const
{
    if (m_guid.isEmpty())
        m_guid = QStringLiteral("rnd_") + Tavrin::Database::CGuidHelper::createGuid();
    return m_guid;
}

QString Renderable::name() const
{
    return QString();
}

void Renderable::setName(const QString &) { }

void Renderable::connectTo(Renderable *) { }

void Renderable::connectApply() { }

void Renderable::connectCancel() { }

QVector3D Renderable::position() const
{
    return m_transform ? m_transform->translation() : m_released->translation;
}

QQuaternion Renderable::rotation() const
{
    return m_transform ? m_transform->rotation() : m_released->rotation;
}

// While released, as the flagged transform does: the flags first, then the value, each change
// told to the entity.
void Renderable::setPosition(const QVector3D &position, int type)
{
    if (m_transform) {
        m_transform->setTranslation(position, type);
        return;
    }
    if (type != 0)
        resetReleasedFlags(type);
    if (position == m_released->translation)
        return;
    m_released->translation = position;
    m_released->sinceLastChange.start();
    transformTouched(true);
}

void Renderable::setRotation(const QQuaternion &rotation, int type)
{
    if (m_transform) {
        m_transform->setRotation(rotation, type);
        return;
    }
    if (type != 0)
        resetReleasedFlags(type);
    if (rotation == m_released->rotation)
        return;
    m_released->rotation = rotation;
    m_released->sinceLastChange.start();
    transformTouched(false);
}

int Renderable::transformFlags() const
{
    return m_transform ? m_transform->getFlags() : m_released->flags;
}

void Renderable::setTransformFlags(int flags)
{
    if (m_transform)
        m_transform->resetFlags(flags);
    else
        resetReleasedFlags(flags);
}

void Renderable::resetReleasedFlags(int flags)
{
    if (flags == m_released->flags)
        return;
    m_released->flags = flags;
    m_released->sinceLastChange.start();
    transformTouched(false);
}

void Renderable::setTransform(FlaggedTransform *other)
{
    if (other)
        transform()->setMatrix(other->matrix(), other->getFlags());
    passTransformChange();
}

void Renderable::setAsSelected()
{
    setSelectedMaterial();
}

void Renderable::setAsDeselected()
{
    setDefaultMaterial();
    if (m_touchControl)
        m_touchControl->disableArrows();
}

void Renderable::setEnablePicker(bool enabled)
{
    if (!m_touchControl)
        return;
    if (enabled)
        m_touchControl->enablePick();
    else
        m_touchControl->disablePick();
}

void Renderable::setTouchControl(TouchControlBase *touchControl)
{
    if (m_touchControl == touchControl)
        return;
    if (m_touchControl)
        m_touchControl->deleteLater();
    m_touchControl = touchControl;
}

TouchControlBase *Renderable::touchControl() const
{
    return m_touchControl;
}

void Renderable::allowTouchControl(bool allowed)
{
    if (m_touchControl)
        m_touchControl->allow(allowed);
}

bool Renderable::isTouchControlAllowed() const
{
    return m_touchControl && m_touchControl->isAllowed();
}

void Renderable::move(QVector3D delta, int type)
{
    setPosition(position() + delta, type);
}

void Renderable::move(QVector3D delta)
{
    move(delta, 1);
}

void Renderable::doubleTapped() { }

void Renderable::parkLater()
{
    if (m_parkQueued)
        return;
    m_parkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_parkQueued = false;
        parkIfIdle();
    });
}

} // namespace Tavrin::View3d
