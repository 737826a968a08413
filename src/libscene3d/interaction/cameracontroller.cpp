/*
 * Moves a camera by mouse drags in two stages. The mouse slots only record where the cursor is,
 * and the frame action then applies the latest position once per frame, in the way the current
 * mode asks for. A press fixes the grabbed point, and later frames compare it with the point now
 * under the cursor. The release decides whether the gesture was a short tap and ends the drag.
 */
#include "libscene3d/interaction/cameracontroller.h"

#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"

#include <Qt3DInput/QMouseDevice>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>

#include <cmath>

namespace Tavrin::View3d {

double CameraController::s_tapOriginX = 0;
double CameraController::s_tapOriginY = 0;

CameraController::CameraController(Qt3DCore::QNode *parent)
    : Qt3DCore::QEntity(parent),
      m_frameAction(new Qt3DLogic::QFrameAction),
      m_mouseDevice(new Qt3DInput::QMouseDevice(this)),
      m_mouseHandler(new Qt3DInput::QMouseHandler)
{
    m_mouseHandler->setSourceDevice(m_mouseDevice);
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::pressed, this,
            &CameraController::_onPressed);
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::released, this,
            &CameraController::_onReleased);
    connect(m_mouseHandler, &Qt3DInput::QMouseHandler::positionChanged, this,
            &CameraController::_onPositionChanged);
    addComponent(m_mouseHandler);
    addComponent(m_frameAction);
    connect(m_frameAction, &Qt3DLogic::QFrameAction::triggered, this,
            &CameraController::frameTriggered);
    // The mouse handler is switched together with the controller, so a disabled controller
    // receives no presses.
    connect(this, &Qt3DCore::QNode::enabledChanged, m_mouseHandler, &Qt3DCore::QNode::setEnabled);
    // The release of a press made before the controller went off never reaches it: an old drag
    // would pull the camera back to its grabbed point once the controller is on again.
    connect(this, &Qt3DCore::QNode::enabledChanged, this, [this](bool enabled) {
        if (!enabled)
            m_pressed = false;
    });
}

CameraController::~CameraController() = default;

void CameraController::classBegin() { }

// The QML engine calls this after it has set the initial properties. From here on GlobalNav hears
// this controller's taps and view type changes.
void CameraController::componentComplete()
{
    GlobalNav::instance()->registerCameraController(this);
}

// The camera is not owned, and null is accepted: presses then grab no point and frames move
// nothing.
void CameraController::setCamera(Qt3DRender::QCamera *camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    emit cameraChanged();
}

void CameraController::setMode(ControlModes mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void CameraController::setControlPlanes(ControlPlanes planes)
{
    if (planes == m_controlPlanes)
        return;
    m_controlPlanes = planes;
    emit controlPlanesChanged();
}

void CameraController::setMaxDist(double distance)
{
    // The comparison is relative, so a value differing by less than about one part in 10^12 counts
    // as unchanged and sends no signal.
    if (qFuzzyCompare(distance, m_maxDist))
        return;
    m_maxDist = distance;
    emit maxDistChanged();
}

void CameraController::setMinDist(double distance)
{
    if (qFuzzyCompare(distance, m_minDist))
        return;
    m_minDist = distance;
    emit minDistChanged();
}

void CameraController::setScene(QObject *scene)
{
    if (scene == m_scene)
        return;
    m_scene = scene;
    emit sceneChanged();
}

void CameraController::setSceneWidth(double width)
{
    m_sceneWidth = width;
    emit sceneWidthChanged();
}

void CameraController::setSceneHeight(double height)
{
    m_sceneHeight = height;
    emit sceneHeightChanged();
}

void CameraController::setViewType(ViewTypes viewType)
{
    if (viewType == m_viewType)
        return;
    m_viewType = viewType;
    emit viewTypeChanged(viewType);
}

// Finds the point under the cursor on the ground plane y = 0. In the front view, or when the ray
// misses the ground, it uses the plane through the last grabbed point that faces the camera.
// Returns false when that one is missed too. The caller must have checked that a camera is set.
bool CameraController::grabPoint(double x, double y, QVector3D &point) const
{
    const QVector3D ray = Utils3d::cameraToScreenRay(float(x), float(y), m_camera,
                                                     float(m_sceneWidth), float(m_sceneHeight));
    const QVector3D position = m_camera->position();
    if (m_viewType != View2dFront
        && Utils3d::rayPlaneIntersection(position, ray, point, QVector3D(0, 0, 0),
                                         QVector3D(0, 1, 0)))
        return true;
    return Utils3d::rayPlaneIntersection(position, ray, point, m_grabbedPoint,
                                         m_camera->viewVector());
}

void CameraController::_onPressed(Qt3DInput::QMouseEvent *mouse)
{
    m_pressed = true;
    // Previous and current start out equal, so the first frame after a press sees no movement and
    // the camera does not jump.
    m_pressX = m_previousX = m_currentX = mouse->x();
    m_pressY = m_previousY = m_currentY = mouse->y();
    m_elapsed.restart();
    s_tapOriginX = mouse->x();
    s_tapOriginY = mouse->y();
    if (m_camera) {
        // grabPoint reads m_grabbedPoint as a point of its second plane, so it writes into a copy.
        // If no plane is hit, the old point stays.
        QVector3D grabbed = m_grabbedPoint;
        if (grabPoint(m_pressX, m_pressY, grabbed))
            m_grabbedPoint = grabbed;
    }
    if (m_controlPlanes == Map)
        m_mapTranslationActive = true;
    emit mousePress(QPointF(m_pressX, m_pressY));
}

void CameraController::_onPositionChanged(Qt3DInput::QMouseEvent *mouse)
{
    m_currentX = mouse->x();
    m_currentY = mouse->y();
}

void CameraController::frameTriggered(float)
{
    if (!m_pressed || !isEnabled() || !m_camera)
        return;
    QVector3D point(0, 0, 0);
    grabPoint(m_currentX, m_currentY, point);
    apply3dMovement(point, m_currentX, m_currentY);
    // Updated after the movement, so the next frame turns or tilts only by what the cursor has
    // moved since this one.
    m_previousX = m_currentX;
    m_previousY = m_currentY;
}

void CameraController::apply3dMovement(QVector3D point, double x, double y)
{
    switch (m_mode) {
    case Translate:
        // Here the camera moves and the grabbed point stays fixed, which keeps that point under
        // the cursor.
        if (m_controlPlanes == All) {
            if (m_viewType == View2dFront)
                Utils3d::translateVertically(m_camera, point, m_grabbedPoint);
            else
                Utils3d::translateHorizontally(m_camera, point, m_grabbedPoint);
        } else {
            // The camera is left alone, so the grabbed point moves on instead and each signal
            // carries just the latest step. Grabbed (10, 0, 5) and current (7, 0, 5) send (3, 0,
            // 0), and (7, 0, 5) becomes the grabbed point.
            emit mapTranslation(m_grabbedPoint - point);
            m_grabbedPoint = point;
        }
        break;
    case Rotate:
        // In the 3D view a drag tilts by its vertical part and turns by its horizontal part. The
        // other views only turn.
        if (m_viewType == View3d)
            Utils3d::tiltCamera(m_camera, y - m_previousY, kMinTilt, kMaxTilt);
        rotateAroundCenter(x);
        break;
    case Tilt:
        if (m_viewType == View3d)
            Utils3d::tiltCamera(m_camera, y - m_previousY, kMinTilt, kMaxTilt);
        break;
    case Zoom:
        Utils3d::zoomTranslatingAlongViewVector(m_camera, x, y, m_previousY, m_minDist, m_maxDist);
        break;
    case None:
        break;
    }
}

void CameraController::rotateAroundCenter(double x)
{
    // One pixel turns the camera by 0.2 degrees against the drag: 50 pixels to the right give -10
    // degrees about the vertical axis.
    m_camera->panAboutViewCenter(float(-(x - m_previousX) * 0.2), QVector3D(0, 1, 0));
}

qint64 CameraController::elapsedSincePress(bool restart)
{
    // Before the first press there is no time to measure. The limit itself is returned, and since
    // it is not below the limit, no tap is recognised.
    if (!m_elapsed.isValid())
        return kShortTapMs;
    return restart ? m_elapsed.restart() : m_elapsed.elapsed();
}

bool CameraController::shortTapInPlace(Qt3DInput::QMouseEvent *mouse, bool reset)
{
    // Read before the distance is tested, so a requested restart happens even when the cursor has
    // moved too far. Offsets of 30 and 20 pixels are about 36 apart and still a tap, while 30 and
    // 30 are about 42 and are not.
    const qint64 elapsed = elapsedSincePress(reset);
    const double distance = std::hypot(mouse->x() - s_tapOriginX, mouse->y() - s_tapOriginY);
    return elapsed < kShortTapMs && distance <= kShortTapPixels;
}

void CameraController::_onReleased(Qt3DInput::QMouseEvent *mouse)
{
    // The tap does not replace the end of the drag: the finishing signals below are sent after it
    // as well.
    if (shortTapInPlace(mouse, true))
        emit shortTap(mouse);
    if (m_controlPlanes == Map && m_mapTranslationActive) {
        m_mapTranslationActive = false;
        emit mapTranslationFinished();
    }
    m_pressed = false;
    if (m_mode == Translate)
        emit translationFinished();
}

} // namespace Tavrin::View3d
