/*
 * Turns presses on a scene object into selection, dragging, turning or label shifting. A press
 * from the object's picker first updates selection and mode, then stores a grab point on a plane
 * through the object. Mouse moves only record the pointer position; the shared frame action
 * applies the movement until the release disconnects everything. The rotation disc has its own
 * picker and turns the object directly from mouse moves. Because the mouse handler and frame
 * action are shared between controls, each control connects for its own gesture and has to
 * disconnect afterwards.
 */
#include "libscene3d/interaction/touchcontrol.h"

#include "libscene3d/interaction/axisarrows.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/renderable.h"
#include "libscene3d/scene/sceneroot.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DInput/QMouseDevice>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QPickEvent>

#include <QHash>
#include <QSet>

#include <cmath>

namespace Tavrin::View3d {

ObjectPicker::ObjectPicker(Qt3DCore::QNode *parent) : Qt3DRender::QObjectPicker(parent) { }

ObjectPicker::~ObjectPicker() = default;

CustomPicker::CustomPicker(Renderable *renderable)
    : QObject(renderable), m_picker(new ObjectPicker(renderable))
{
    m_picker->setHoverEnabled(false);
    m_picker->setDragEnabled(true);
    renderable->addComponent(m_picker);
    connect(m_picker, &Qt3DRender::QObjectPicker::pressed, this, &CustomPicker::pressed);
}

CustomPicker::~CustomPicker()
{
    // A control dropped from a parked entity takes its picker along.
    delete m_picker;
}

// Blocks the picker's signals instead of removing or disabling the component. The blocked state
// doubles as the "picks are off" flag that pressAsTapped() and isIdle() read.
void CustomPicker::disablePick()
{
    m_picker->blockSignals(true);
}

void CustomPicker::enablePick()
{
    m_picker->blockSignals(false);
}

namespace {

// These object names are the lookup keys for findChild(), so a shared object is found again only
// if it was created with the same name.
const char kSharedMouseHandlerName[] = "touchControlMouseHandler";
const char kSharedFrameActionName[] = "touchControlFrameAction";

// Every touch control of the process, for the few changes that concern the selected ones: one
// connection for all instead of one per object.
QSet<TouchControl *> &touchControls()
{
    // Allocated once and not deleted, so that controls destroyed late during process exit can
    // still remove themselves from it.
    static auto *controls = new QSet<TouchControl *>;
    return *controls;
}

// The shared frame action runs while any drag listens to it.
QHash<Qt3DLogic::QFrameAction *, int> &frameListeners()
{
    static auto *listeners = new QHash<Qt3DLogic::QFrameAction *, int>;
    return *listeners;
}

// Keeps the action enabled exactly while its count is above zero. With two drags the count goes 1,
// 2, and the first release leaves 1, so the second drag still gets its frames; the next release
// brings 0 and stops the action.
void countFrameListener(Qt3DLogic::QFrameAction *action, int change)
{
    int &listeners = frameListeners()[action];
    listeners = std::max(0, listeners + change);
    action->setEnabled(listeners > 0);
}

// Chooses the node that carries the shared input objects: the scene root or, when there is none,
// the topmost ancestor of the renderable, which may be the renderable itself.
Qt3DCore::QNode *mouseHandlerHolder(Renderable *renderable)
{
    if (SceneRoot *root = SceneRoot::instance())
        return root;
    Qt3DCore::QNode *top = renderable;
    while (top->parentNode())
        top = top->parentNode();
    return top;
}

} // namespace

TouchControl::TouchControl(Renderable *renderable, bool enabled)
    : TouchControlBase(renderable),
      m_renderable(renderable),
      m_customPicker(new CustomPicker(renderable))
{
    // One connection takes the selection press and then the object press, in that order.
    connect(m_customPicker, &CustomPicker::pressed, this, &TouchControl::onPickerPressed);
    // A function-local static runs this connect only for the first control ever built. GlobalNav
    // is both sender and context, so the connection does not end when that first control is
    // destroyed.
    static const bool followingTranslateMode [[maybe_unused]] =
            bool(connect(GlobalNav::instance(), &GlobalNav::translateModeChanged,
                         GlobalNav::instance(), &TouchControl::followTranslateModeOfSelected));
    touchControls().insert(this);
    // m_enabled starts as true, so passing true changes nothing here, while false also emits
    // enabledChanged.
    setEnabled(enabled);
    setupMouseHandler();
}

TouchControl::~TouchControl()
{
    touchControls().remove(this);
    // A control can be destroyed in the middle of a drag. Qt would drop the connections by itself,
    // but the listener count would stay up and the shared frame action would keep running.
    disconnectMouse();
    delete m_torusEntity.data();
    delete m_customPicker;
}

void TouchControl::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    showDisc();
    emit enabledChanged(enabled);
}

// The disc needs both conditions: rotation mode wants it and the control is enabled. Disabling the
// control hides it but keeps the wish, so enabling it again in rotation mode brings the disc back.
void TouchControl::showDisc()
{
    if (m_torusEntity)
        m_torusEntity->setEnabled(m_enabled && m_discWanted);
}

Qt3DInput::QMouseHandler *TouchControl::sharedMouseHandler(Qt3DCore::QNode *holder)
{
    // The input aspect walks every mouse handler every frame: one for the scene, not one per
    // object.
    static QPointer<Qt3DInput::QMouseHandler> last;
    // The cached handler counts only for the same holder. Another scene root, or a detached
    // object's own top node, goes through the lookup below.
    if (last && last->parent() == holder)
        return last;
    auto *handler = holder->findChild<Qt3DInput::QMouseHandler *>(
            QLatin1String(kSharedMouseHandlerName), Qt::FindDirectChildrenOnly);
    if (!handler) {
        auto *device = new Qt3DInput::QMouseDevice(holder);
        handler = new Qt3DInput::QMouseHandler(holder);
        handler->setObjectName(QLatin1String(kSharedMouseHandlerName));
        handler->setSourceDevice(device);
    }
    last = handler;
    return handler;
}

// Runs at construction and again at every press, because the holder can change in between, for
// example when the scene root appears only after the control was built.
void TouchControl::setupMouseHandler()
{
    m_mouseHandler = sharedMouseHandler(mouseHandlerHolder(m_renderable));
}

Qt3DLogic::QFrameAction *TouchControl::sharedFrameAction(Qt3DCore::QEntity *holder)
{
    // A frame action runs every frame, and makes Qt 3D's logic wait for this thread in each:
    // one for the scene, on only while an object is dragged.
    auto *action = holder->findChild<Qt3DLogic::QFrameAction *>(
            QLatin1String(kSharedFrameActionName), Qt::FindDirectChildrenOnly);
    if (!action) {
        action = new Qt3DLogic::QFrameAction(holder);
        action->setObjectName(QLatin1String(kSharedFrameActionName));
        action->setEnabled(false);
        holder->addComponent(action);
        frameListeners().insert(action, 0);
        // The pointer serves only as a hash key here and is not dereferenced, since the action is
        // already being destroyed.
        QObject::connect(action, &QObject::destroyed,
                         [action] { frameListeners().remove(action); });
    }
    return action;
}

void TouchControl::listenToFrames()
{
    if (!m_frameAction) {
        // The holder is only known to be a node, while a frame action has to be added to an
        // entity. If the cast fails, the renderable itself carries the action.
        Qt3DCore::QEntity *holder =
                qobject_cast<Qt3DCore::QEntity *>(mouseHandlerHolder(m_renderable));
        m_frameAction = sharedFrameAction(holder ? holder : m_renderable);
    }
    // With Qt::UniqueConnection a repeated connect yields an invalid connection, which tests as
    // false. A control is thus counted once, however often it asks.
    if (connect(m_frameAction, &Qt3DLogic::QFrameAction::triggered, this,
                &TouchControl::frameTriggered, Qt::UniqueConnection))
        countFrameListener(m_frameAction, 1);
}

// Builds the disc on first need, hidden until showDisc() turns it on. A disabled control gets
// none, which is why setMode() enables the control before applying the mode.
void TouchControl::createHelperTorus()
{
    if (m_torusEntity || !isEnabled())
        return;
    m_torusEntity = new Qt3DCore::QEntity(m_renderable);
    m_torusEntity->setEnabled(false);
    auto *transform = new Qt3DCore::QTransform(m_torusEntity);
    transform->setTranslation(QVector3D(0, -0.2f, 0));
    // Every disc of the scene looks the same: one shape and one material for all of them.
    SharedSceneComponents *shared = SharedSceneComponents::of(SceneRoot::instance());
    m_torusMesh = shared ? shared->rotationDiscMesh()
                         : SharedSceneComponents::newRotationDiscMesh(m_torusEntity);
    // When the mesh is shared, this resizes the disc of every control using it. That is consistent
    // because the radius depends on the camera alone.
    m_torusMesh->setRadius(calculateRotationTorusRadius());
    Qt3DRender::QMaterial *material =
            shared ? static_cast<Qt3DRender::QMaterial *>(shared->rotationDiscMaterial())
                   : SharedSceneComponents::newRotationDiscMaterial(m_torusEntity);
    m_torusPicker = new ObjectPicker(m_torusEntity);
    m_torusEntity->addComponent(transform);
    m_torusEntity->addComponent(m_torusMesh);
    m_torusEntity->addComponent(material);
    m_torusEntity->addComponent(m_torusPicker);
    if (Qt3DRender::QCamera *camera = SceneRoot::camera()) {
        // The shared disc follows the camera through one connection for all.
        if (shared)
            connect(camera, &Qt3DRender::QCamera::viewVectorChanged, shared,
                    &SharedSceneComponents::fitRotationDiscToCamera, Qt::UniqueConnection);
        else
            connect(camera, &Qt3DRender::QCamera::viewVectorChanged, this, [this] {
                if (m_torusMesh)
                    m_torusMesh->setRadius(calculateRotationTorusRadius());
            });
    }
    connect(m_torusPicker, &Qt3DRender::QObjectPicker::pressed, this, &TouchControl::torusPicked);
    connect(this, &TouchControl::enabledChanged, m_torusPicker,
            &Qt3DRender::QObjectPicker::setEnabled);
}

float TouchControl::rotationTorusRadius(const Qt3DRender::QCamera *camera)
{
    const float length = camera ? camera->viewVector().length() : 0.0f;
    // The radius is an eighth of the view distance, so the disc keeps roughly the same size on
    // screen. A distance of 200 gives 25; at 20 or less, or without a camera, it stays at 2.5.
    return std::max(length * 0.125f, 2.5f);
}

float TouchControl::calculateRotationTorusRadius() const
{
    return rotationTorusRadius(SceneRoot::camera());
}

void TouchControl::onSelectionPress(Qt3DRender::QPickEvent *)
{
    const QString guid = m_renderable->guid();
    SceneRoot *root = SceneRoot::instance();
    // Objects with this guid prefix react only in connection mode, where they are added through
    // selectNextByDomainGuid(). Their press returns before the mode is touched.
    if (guid.startsWith(QLatin1String("connection_"))) {
        if (GlobalNav::instance()->connectionMode() && root)
            root->selectNextByDomainGuid(guid);
        return;
    }
    // A label is shifted in screen space and leaves the selection as it is. Camera following is
    // switched off first.
    if (m_renderable->renderableType() == QLatin1String("label")) {
        GlobalNav::instance()->setCameraFollow(false);
        setMode(ScreenTranslation);
        return;
    }
    if (root) {
        if (root->maxSelection() <= 1)
            root->selectOneByDomainGuid(guid);
        else
            root->selectNextByDomainGuid(guid);
    }
    setMode(GlobalNav::instance()->translateMode() ? Translation : Rotation);
}

// The veto has to come before both steps below; otherwise a press that belongs to another object
// would still change the selection or start a drag here.
void TouchControl::onPickerPressed(Qt3DRender::QPickEvent *pick)
{
    // A parked node in front of this object may have taken the press.
    if (NodeInstances *instances = NodeInstances::existing(SceneRoot::instance()))
        if (!instances->allowsPick(this, pick))
            return;
    onSelectionPress(pick);
    onPressedObject(pick);
}

void TouchControl::pressAsTapped(Qt3DRender::QPickEvent *pick)
{
    if (!m_customPicker->picker()->signalsBlocked())
        onPickerPressed(pick);
}

void TouchControl::followTranslateModeOfSelected()
{
    SceneRoot *root = SceneRoot::instance();
    if (!root || root->nothingSelected())
        return;
    // The loop walks a copied list, so the set itself is not being iterated while setMode() emits
    // signals and creates entities.
    const QList<TouchControl *> controls = touchControls().values();
    for (TouchControl *control : controls)
        control->followTranslateMode();
}

void TouchControl::followTranslateMode()
{
    SceneRoot *root = SceneRoot::instance();
    if (root && root->isSelected(m_renderable->guid()))
        setMode(GlobalNav::instance()->translateMode() ? Translation : Rotation);
}

void TouchControl::setMode(const Mode &mode)
{
    if (!isEnabled())
        setEnabled(true);
    // Screen translation is final: a label's control that has entered it ignores later mode
    // changes, including those from the translate switch.
    if (m_mode == ScreenTranslation)
        return;
    applyMode(mode);
    m_mode = mode;
}

// In rotation mode the object's own picks are muted and the disc's picker takes the presses; in
// the other modes it is the reverse.
void TouchControl::applyMode(Mode mode)
{
    m_discWanted = mode == Rotation;
    if (mode == Rotation) {
        createHelperTorus();
        showDisc();
        if (m_torusPicker)
            m_torusPicker->setEnabled(true);
        disablePick();
    } else {
        showDisc();
        if (m_torusPicker)
            m_torusPicker->setEnabled(false);
        enablePick();
    }
}

void TouchControl::enablePick()
{
    m_customPicker->enablePick();
}

void TouchControl::disablePick()
{
    m_customPicker->disablePick();
}

// Hides the disc through setEnabled() and then unblocks the object's picks, which rotation mode
// may have muted, so that the next press can select it again.
void TouchControl::disableArrows()
{
    setEnabled(false);
    enablePick();
}

// Arrows exist only while the control is allowed and they are switched on. Every change of those
// two flags or of the arrow mode comes through here.
void TouchControl::updateArrows()
{
    if (m_allowed && m_axisArrowVisible)
        addAxisControlArrows(0.1f);
    else
        clearAxisControlArrows();
}

void TouchControl::allow(bool allowed)
{
    if (allowed == m_allowed)
        return;
    m_allowed = allowed;
    updateArrows();
    emit allowedChanged(allowed);
}

void TouchControl::setAxisArrowVisible(bool visible)
{
    if (visible == m_axisArrowVisible)
        return;
    m_axisArrowVisible = visible;
    updateArrows();
    emit axisArrowVisibleChanged(visible);
}

void TouchControl::setAxisArrowMode(const QString &mode)
{
    if (mode == m_axisArrowMode)
        return;
    m_axisArrowMode = mode;
    updateArrows();
    emit axisArrowModeChanged();
}

void TouchControl::addAxisControlArrows(float size)
{
    // Existing arrows are removed first, so the nested call finds an empty list and goes straight
    // on to build the new set.
    if (!m_arrows.isEmpty()) {
        clearAxisControlArrows();
        addAxisControlArrows(size);
        return;
    }
    // "top" gives arrows along X and Z facing up, and "front" one along Y facing -Z. Any other
    // mode string leaves the object without arrows.
    if (m_axisArrowMode == QLatin1String("top")) {
        createAxisControlArrowsForOneAxis(QVector3D(0, 1, 0), QVector3D(1, 0, 0), size);
        createAxisControlArrowsForOneAxis(QVector3D(0, 1, 0), QVector3D(0, 0, 1), size);
    } else if (m_axisArrowMode == QLatin1String("front")) {
        createAxisControlArrowsForOneAxis(QVector3D(0, 0, -1), QVector3D(0, 1, 0), size);
    }
}

void TouchControl::createAxisControlArrowsForOneAxis(const QVector3D &normal, const QVector3D &axis,
                                                     float size)
{
    auto *arrows = new AxisControlArrows(m_renderable, normal, axis, size);
    // Presses on an arrow go directly to the drag and skip the selection step. The selected axis
    // arrives separately through setControlAxis() and restricts the movement in frameTriggered().
    connect(arrows->picker(), &Qt3DRender::QObjectPicker::pressed, this,
            &TouchControl::onPressedObject);
    connect(arrows, &AxisControlArrows::controlAxisSelected, this, &TouchControl::setControlAxis);
    connect(arrows, &AxisControlArrows::controlAxisDeselected, this,
            &TouchControl::resetControlAxis);
    m_arrows.append(arrows);
}

void TouchControl::clearAxisControlArrows()
{
    qDeleteAll(m_arrows);
    m_arrows.clear();
}

void TouchControl::setControlAxis(QVector3D controlAxis)
{
    m_controlAxis = controlAxis;
}

void TouchControl::resetControlAxis()
{
    m_controlAxis = QVector3D(0, 0, 0);
}

void TouchControl::moveParent(QVector3D v, int flags)
{
    m_renderable->move(v, flags);
}

void TouchControl::moveParent(QVector3D v)
{
    moveParent(v, 0);
}

void TouchControl::rotateAroundY(float angle)
{
    FlaggedTransform *transform = m_renderable->transform();
    transform->setRotationY(transform->rotationY() + angle, kManual);
}

bool TouchControl::objectDragAllowed() const
{
    return qobject_cast<Node *>(m_renderable) || !m_arrows.isEmpty()
           || m_renderable->renderableType() == QLatin1String("label");
}

QVector3D TouchControl::renderableWorldPos() const
{
    return m_renderable->transform()->translation();
}

// With Y free, the plane faces the camera so that vertical pointer movement can change the height.
// Otherwise it is horizontal, and dragging keeps to X and Z.
QVector3D TouchControl::dragPlaneNormal() const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    if (qFuzzyCompare(GlobalNav::instance()->axisLock().y(), 1.0f) && camera)
        return camera->viewVector();
    return QVector3D(0, 1, 0);
}

// Sends a ray from the camera through the pixel and intersects it with the plane. Callers may use
// the point only when this returns true; without a camera or scene root it returns false.
bool TouchControl::rayThroughPixel(double x, double y, const QVector3D &planePoint,
                                   const QVector3D &normal, QVector3D &point) const
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    SceneRoot *root = SceneRoot::instance();
    if (!camera || !root)
        return false;
    const QVector3D ray = Utils3d::cameraToScreenRay(
            float(x), float(y), camera, float(root->sceneWidth()), float(root->sceneHeight()));
    return Utils3d::rayPlaneIntersection(camera->position(), ray, point, planePoint, normal);
}

void TouchControl::onPressedObject(Qt3DRender::QPickEvent *pick)
{
    if (m_renderable->renderableType() == QLatin1String("label")) {
        GlobalNav::instance()->setCameraFollow(false);
        setMode(ScreenTranslation);
    }
    if (!m_allowed || !m_customPicker)
        return;
    if (m_doubleTapWindow.isValid() && m_doubleTapWindow.elapsed() < kDoubleTapMs)
        m_renderable->doubleTapped();
    else
        m_doubleTapWindow.start();
    // Tells the navigation that the object takes the gesture. Both ways out, objectReleased() and
    // abandonPress(), test the same condition to hand control back.
    if (objectDragAllowed())
        GlobalNav::instance()->setActiveObjectTransformControl(true);
    const QPointF position = pick ? pick->position() : QPointF();
    m_pressX = int(std::lround(position.x()));
    m_pressY = int(std::lround(position.y()));
    // Muting the picks for the length of the drag also marks the press as under way for isIdle(),
    // since m_moving stays false until the first mouse move.
    disablePick();
    if (m_mode == ScreenTranslation) {
        m_lastScreenX = float(position.x());
        m_lastScreenY = float(position.y());
        m_depth = 0;
    }
    if (!rayThroughPixel(m_pressX, m_pressY, renderableWorldPos(), dragPlaneNormal(),
                         m_grabPoint)) {
        // No drag follows and no release will come here: hand the camera and the picker back.
        abandonPress();
        return;
    }
    m_currentX = m_pressX;
    m_currentY = m_pressY;
    listenToFrames();
    setupMouseHandler();
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::positionChanged, this,
            &TouchControl::movedXZ);
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::released, this,
            &TouchControl::objectReleased);
}

// Only notes the latest position. Several moves between two frames thus cost one ray and one
// object move, made in frameTriggered().
void TouchControl::movedXZ(Qt3DInput::QMouseEvent *mouse)
{
    m_currentX = mouse->x();
    m_currentY = mouse->y();
    m_moving = true;
}

void TouchControl::frameTriggered(float)
{
    if (!m_moving)
        return;
    if (m_mode == ScreenTranslation) {
        // Labels move by the pixel difference since the last frame: from (100, 80) to (112, 75)
        // the shift is (12, -5, 0).
        m_renderable->move(
                QVector3D(float(m_currentX) - m_lastScreenX, float(m_currentY) - m_lastScreenY, 0),
                kManual);
        m_lastScreenX = float(m_currentX);
        m_lastScreenY = float(m_currentY);
        m_depth = 0;
        return;
    }
    QVector3D point;
    if (!rayThroughPixel(m_currentX, m_currentY, renderableWorldPos(), dragPlaneNormal(), point))
        return;
    const QVector3D d = point - m_grabPoint;
    QVector3D movement;
    // One is added to both sides because qFuzzyCompare() does not work against zero. A zero
    // control axis means that no arrow is held.
    if (qFuzzyCompare(m_controlAxis.length() + 1.0f, 1.0f))
        movement = d * GlobalNav::instance()->axisLock();
    else
        movement = m_controlAxis * QVector3D::dotProduct(m_controlAxis, d);
    moveParent(movement, kManual);
    // Movement is applied in steps, so the next frame has to measure from this point; keeping the
    // old one would add the same distance again.
    m_grabPoint = point;
}

void TouchControl::disconnectMouse()
{
    // The handler and the frame action serve the whole scene: only this control's receivers go.
    if (m_mouseHandler)
        disconnect(m_mouseHandler, nullptr, this, nullptr);
    // disconnect() returns true only if something was connected. Ending a turn, which does not
    // listen to frames, therefore leaves the count alone.
    if (m_frameAction && disconnect(m_frameAction, nullptr, this, nullptr))
        countFrameListener(m_frameAction, -1);
}

void TouchControl::objectReleased(Qt3DInput::QMouseEvent *mouse)
{
    if (objectDragAllowed())
        GlobalNav::instance()->setActiveObjectTransformControl(false);
    m_moving = false;
    m_pressX = mouse->x();
    m_pressY = mouse->y();
    enablePick();
    disconnectMouse();
}

bool TouchControl::isIdle() const
{
    return !m_moving && !m_customPicker->picker()->signalsBlocked() && m_arrows.isEmpty()
           && !(m_torusEntity && m_torusEntity->isEnabled());
}

// Undoes a press like objectReleased(), but without a mouse event to take the position from.
void TouchControl::abandonPress()
{
    if (objectDragAllowed())
        GlobalNav::instance()->setActiveObjectTransformControl(false);
    m_moving = false;
    enablePick();
    disconnectMouse();
}

void TouchControl::torusPicked(Qt3DRender::QPickEvent *pick)
{
    if (!m_allowed)
        return;
    const QPointF position = pick ? pick->position() : QPointF();
    m_pressX = int(std::lround(position.x()));
    m_pressY = int(std::lround(position.y()));
    // Turning is about the vertical axis, so the grab point is taken on the horizontal plane at
    // the object's height, whatever the axis lock says.
    if (!rayThroughPixel(m_pressX, m_pressY, renderableWorldPos(), QVector3D(0, 1, 0), m_grabPoint))
        return;
    setupMouseHandler();
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::positionChanged, this,
            &TouchControl::rotated);
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::released, this,
            &TouchControl::torusReleased);
}

void TouchControl::rotated(Qt3DInput::QMouseEvent *mouse)
{
    if (objectDragAllowed())
        GlobalNav::instance()->setActiveObjectTransformControl(true);
    QVector3D point;
    if (!rayThroughPixel(mouse->x(), mouse->y(), renderableWorldPos(), QVector3D(0, 1, 0), point))
        return;
    const QVector3D c = renderableWorldPos();
    const QVector3D a = (m_grabPoint - c).normalized();
    const QVector3D b = (point - c).normalized();
    // Angle of the old grab direction minus that of the new one, in degrees. Going from +X to -Z
    // gives 0 - (-90) = 90, a positive turn about Y. Across the half-turn border the result may be
    // 358 instead of -2, which is the same orientation.
    const double angle =
            (std::atan2(double(a.z()), double(a.x())) - std::atan2(double(b.z()), double(b.x())))
            * 180.0 / M_PI;
    rotateAroundY(float(angle));
    // The next mouse move measures from here, so each event adds only its own part of the turn.
    m_grabPoint = point;
}

void TouchControl::torusReleased(Qt3DInput::QMouseEvent *mouse)
{
    m_pressX = mouse->x();
    m_pressY = mouse->y();
    if (m_customPicker)
        enablePick();
    // Drops the connections to rotated() and torusReleased(); left in place, they would make the
    // next gesture on any object turn this one too.
    disconnectMouse();
    if (objectDragAllowed())
        GlobalNav::instance()->setActiveObjectTransformControl(false);
}

} // namespace Tavrin::View3d
