/*
 * Holds the navigation state shared by the whole 3D view and announces its changes by signals. It
 * also switches the registered camera controller on and off, sends the camera to the active
 * section or its nodes, and passes label settings on to the scene. While a lateral is near, it
 * follows the crawler's screen position, recomputing it when the lateral or the camera moves.
 */
#include "libscene3d/interaction/globalnav.h"

#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

#include <Qt3DCore/QTransform>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DRender/QCamera>

#include <cmath>

namespace Tavrin::View3d {

const float GlobalNav::distanceAtWhichOSMapIsAlwaysLoaded = 350.0f;

GlobalNav::GlobalNav() : QObject(nullptr) { }

GlobalNav::~GlobalNav() = default;

// The object is created on the first call and lives until the program ends. Callers share it and
// must not delete it.
GlobalNav *GlobalNav::instance()
{
    static GlobalNav nav;
    return &nav;
}

// Stores 1 for an axis along which movement is allowed and 0 for a locked one. Locking y from (1,
// 1, 1) gives (1, 0, 1), sends axisYChanged(false) and then axisLockChanged with the whole vector.
// Indexes other than 0 and 1 are announced as z.
void GlobalNav::setAxis(int index, bool allowed)
{
    const float value = allowed ? 1.0f : 0.0f;
    // qFuzzyCompare is relative and works poorly next to zero. Adding 1 to both sides makes it
    // compare values between 1 and 2.
    if (qFuzzyCompare(m_axisLock[index] + 1.0f, value + 1.0f))
        return;
    m_axisLock[index] = value;
    if (index == 0)
        emit axisXChanged(allowed);
    else if (index == 1)
        emit axisYChanged(allowed);
    else
        emit axisZChanged(allowed);
    emit axisLockChanged(m_axisLock);
}

void GlobalNav::setAxisX(bool allowed)
{
    setAxis(0, allowed);
}

void GlobalNav::setAxisY(bool allowed)
{
    setAxis(1, allowed);
}

void GlobalNav::setAxisZ(bool allowed)
{
    setAxis(2, allowed);
}

void GlobalNav::setObjectsMovingDisabled(bool disabled)
{
    if (disabled == m_objectsMovingDisabled)
        return;
    m_objectsMovingDisabled = disabled;
    emit objectsMovingDisabledChanged();
}

// As in the other setters, an unchanged value returns before the signal, so properties bound to
// each other do not loop. The new value is stored first, so slots already read it.
void GlobalNav::setTranslateMode(bool translateMode)
{
    if (translateMode == m_translateMode)
        return;
    m_translateMode = translateMode;
    emit translateModeChanged(translateMode);
}

void GlobalNav::setRealTimeEnabled(bool enabled)
{
    if (enabled == m_realTimeEnabled)
        return;
    m_realTimeEnabled = enabled;
    emit realTimeEnabledChanged(enabled);
}

void GlobalNav::setPipeProximityPos(const QPointF &position)
{
    // Recomputed on every movement of the lateral or the camera, so this test saves listeners from
    // repeated equal positions.
    if (position == m_pipeProximityPos)
        return;
    m_pipeProximityPos = position;
    emit pipeProximityPosChanged(position);
}

void GlobalNav::setObsVisible(bool visible)
{
    if (visible == m_obsVisible)
        return;
    m_obsVisible = visible;
    emit obsVisibleChanged(visible);
}

void GlobalNav::setLabelsVisible(bool visible)
{
    if (visible == m_labelsVisible)
        return;
    m_labelsVisible = visible;
    emit labelsVisibleChanged(visible);
}

void GlobalNav::setCameraFollow(bool follow)
{
    if (follow == m_cameraFollow)
        return;
    m_cameraFollow = follow;
    emit cameraFollowChanged(follow);
}

void GlobalNav::setViewType(CameraController::ViewTypes viewType)
{
    if (viewType == m_viewType)
        return;
    m_viewType = viewType;
    emit viewTypeChanged(viewType);
}

void GlobalNav::setConnectionMode(bool enabled)
{
    if (enabled == m_connectionMode)
        return;
    m_connectionMode = enabled;
    emit connectionModeChanged(enabled);
}

// The controller registered last is the one that setActiveObjectTransformControl switches. Signals
// of controllers registered earlier stay connected.
void GlobalNav::registerCameraController(CameraController *controller)
{
    m_cameraController = controller;
    connect(controller, &CameraController::shortTap, this, &GlobalNav::shortTap);
    connect(controller, &CameraController::viewTypeChanged, this, &GlobalNav::setViewType);
}

void GlobalNav::setActiveObjectTransformControl(bool active)
{
    // The meaning is inverted: while an object is being transformed the camera controller is off,
    // so the same drag does not move the camera too. Switching it off also ends a drag already
    // under way.
    if (m_cameraController)
        m_cameraController->setEnabled(!active);
}

bool GlobalNav::hasUpstreamNode() const
{
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    // Without an active section the answer is false, as it is for a section without the node.
    return section && section->hasUpstreamNode();
}

bool GlobalNav::hasDownstreamNode() const
{
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    return section && section->hasDownstreamNode();
}

// Fits a sphere of radius 15 around the target into the view, then moves the view centre along the
// line of sight down to the ground, so later turns are made about a ground point. A camera at (0,
// 20, 20) looking at (0, 10, 10) gets the centre (0, 0, 0). If the line of sight misses the
// ground, the centre is left as it was.
void GlobalNav::cameraGoTo(QVector3D newViewCenter, float)
{
    Qt3DRender::QCamera *camera = SceneRoot::camera();
    if (!camera)
        return;
    camera->viewSphere(newViewCenter, 15);
    QVector3D ground;
    if (Utils3d::rayPlaneIntersection(camera->position(), camera->viewVector().normalized(), ground,
                                      QVector3D(0, 0, 0), QVector3D(0, 1, 0)))
        camera->setViewCenter(ground);
}

void GlobalNav::goToCurrentSection()
{
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    if (!section)
        return;
    // The last column of a transform matrix is its translation, which here serves as the target.
    cameraGoTo(section->crawlerTransformMatrix().column(3).toVector3D(),
               distanceAtWhichOSMapIsAlwaysLoaded);
}

void GlobalNav::goToUpstreamNode()
{
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    // The node is tested as well as the flag before its position is read; if either is missing,
    // the camera stays where it is.
    if (section && section->hasUpstreamNode() && section->upstreamNode())
        cameraGoTo(section->upstreamNode()->position(), distanceAtWhichOSMapIsAlwaysLoaded);
}

void GlobalNav::goToDownstreamNode()
{
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    if (section && section->hasDownstreamNode() && section->downstreamNode())
        cameraGoTo(section->downstreamNode()->position(), distanceAtWhichOSMapIsAlwaysLoaded);
}

void GlobalNav::resetLabelsPositions()
{
    LabelsPositionsLoader::instance()->resetLabelsPositions();
}

// The change signal goes out before the labels are rewritten, so a slot called directly still
// finds the old labels.
void GlobalNav::setManholeFullInfoVisible(bool visible)
{
    if (visible == m_manholeFullInfoVisible)
        return;
    m_manholeFullInfoVisible = visible;
    emit manholeFullInfoVisibleChanged(visible);
    NodeInformationToggle::m_manholeFullInfoVisible = visible;
    // Loops over a copy of the container, so changes to the scene's own list during the loop do
    // not disturb it.
    const auto nodes = *SceneEntities::instance()->getNodes();
    for (Node *node : nodes) {
        if (!node)
            continue;
        const QString info = node->getFullManholeInfo();
        // A node without a label only skips the multiline switch. The label parameters are set in
        // either case, and both variants receive the full text.
        if (Label *label = node->getLabel())
            label->setMultiline(visible);
        if (visible)
            NodeInformationToggle::setFullInfoLabelParameters(node, info);
        else
            NodeInformationToggle::setShortInfoLabelParameters(node, info);
    }
}

void GlobalNav::setLabelLineHeight(float lineHeight)
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    settings->setDefaultLabelLineHeight(lineHeight);
    // The height is read back from the settings, so the labels use what the settings report and
    // not the raw argument. Settings hold tenths: 12 becomes 1.2.
    NodeInformationToggle::m_labelLineHeight = settings->getDefaultLabelLineHeight() / 10.0f;
    // Labels take the size when they are next placed; place them now, so the change shows
    // without moving the camera.
    LabelsSignalRouter::instance()->onLabelPositionChanged();
}

void GlobalNav::onLateralInProximity(QString lateralId, Qt3DCore::QTransform *entity)
{
    // Has to run before the new transform is stored, because it looks at the old one to decide
    // whether there is anything to disconnect.
    unsetProximityConn();
    m_lateralTransform = entity;
    if (entity)
        m_lateralConnection = connect(entity, &Qt3DCore::QTransform::translationChanged, this,
                                      &GlobalNav::calculateProximityScreenPos);
    if (Qt3DRender::QCamera *camera = SceneRoot::camera())
        m_cameraConnection = connect(camera, &Qt3DRender::QCamera::positionChanged, this,
                                     &GlobalNav::calculateProximityScreenPos);
    // Computes the position once right away, without waiting for the lateral or the camera to
    // move. The argument is not used.
    calculateProximityScreenPos(QVector3D());

    // The quick-access button needs the lateral's handle: look it up in the active project.
    QSharedPointer<Tavrin::Database::CDomainObject> lateral;
    const auto project = AppState::instance()->getActiveProject();
    if (auto projectObject = project.dynamicCast<Tavrin::Database::CProjectObject>())
        lateral = projectObject->lookupObject(lateralId);
    // If there is no active project or it does not know the id, the signal is left out, but the
    // screen position is still tracked.
    if (lateral)
        emit lateralInProximity(Tavrin::QmlWrapper::CQmlDomainObject(lateral), entity);
}

void GlobalNav::onLateralNotInProximity()
{
    unsetProximityConn();
    // Cleared after disconnecting; from then on calculateProximityScreenPos returns at once.
    m_lateralTransform = nullptr;
    emit lateralNotInProximity();
}

// The projected point is the crawler's, not the lateral's: the lateral's transform only triggers
// the update and shows that one is near. Without a crawler or scene root the last position is
// kept.
void GlobalNav::calculateProximityScreenPos(QVector3D)
{
    if (!m_lateralTransform)
        return;
    Renderable *crawler = SceneEntities::instance()->getCrawler();
    SceneRoot *root = SceneRoot::instance();
    if (!crawler || !root)
        return;
    setPipeProximityPos(Utils3d::instance()->pointWorldToScreen(
            SceneRoot::camera(), crawler->position(), float(root->sceneWidth()),
            float(root->sceneHeight())));
}

void GlobalNav::unsetProximityConn()
{
    if (!m_lateralTransform)
        return;
    disconnect(m_lateralConnection);
    disconnect(m_cameraConnection);
}

} // namespace Tavrin::View3d
