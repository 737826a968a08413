/*
 * Keeps the scene in step with the active inspection. AppState announces an inspection or a
 * structure, the handlers look up the section entity in pipeEntities, and onInspReady moves the
 * direction arrow and the crawler to it. Crawler distances and camera sensor positions then flow
 * into that same section, while the real-time controller's start and stop signals are passed on.
 * The background plan is handled apart from this: its elevation follows the lowest object tracked,
 * its visibility the plan layer settings and the view type. Until initConnections has run, no
 * change of application state arrives here.
 */
#include "libscene3d/scene/sceneentities.h"

#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

#include "liblogging/clogger.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"

#include <QQmlEngine>

using Tavrin::Logging::CLogger;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace Tavrin::View3d {

namespace {
const QString kEntitiesSource = QStringLiteral("View3d::SceneEntities");
}

SceneEntities::SceneEntities() : QObject(nullptr) { }

SceneEntities::~SceneEntities() = default;

SceneEntities *SceneEntities::instance()
{
    // Made at the first call and kept until the program ends.
    static SceneEntities entities;
    return &entities;
}

QObject *SceneEntities::qmlSingletonInstance(QQmlEngine *, QJSEngine *)
{
    // The instance is a static: an engine that owned it would delete an object never made with
    // new.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

// Each scene root made asks for these; made twice, every start, stop and change of inspection
// would be handled and announced twice.
void SceneEntities::initConnections()
{
    AppState *state = AppState::instance();
    const bool first = !m_connectionsMade;
    m_connectionsMade = true;
    if (first) {
        connect(state, &AppState::activeInspectionChanged, this,
                [this](const Tavrin::Database::CDomainObjectPointer &inspection) {
                    onActiveInspectionChanged(CQmlDomainObject(inspection));
                });
    }
    // Runs at each call, so a later scene root gets the active inspection applied as well. At the
    // first call the controller's signals are not relayed yet, so this object does not pass on the
    // stop sent by the reset; at later calls it does.
    onActiveInspectionChanged(CQmlDomainObject(state->getActiveInspection()));
    if (!first)
        return;
    connect(state, &AppState::activeStructureChanged, this,
            [this](const Tavrin::Database::CDomainObjectPointer &structure) {
                onActiveStructureChanged(CQmlDomainObject(structure));
            });
    connect(SystemControlProxy::instance(), &SystemControlProxy::latestCameraSensorPositionChanged,
            this, &SceneEntities::onLatestCameraSensorPositionChanged);
    connect(&m_realTimeController, &RealTimeController::start3dRealTimeMeasurements, this,
            &SceneEntities::start3dRealTimeMeasurements);
    connect(&m_realTimeController, &RealTimeController::stop3dRealTimeMeasurements, this,
            &SceneEntities::stop3dRealTimeMeasurements);
    CLogger::logMessage(CLogger::Debug, kEntitiesSource,
                        QStringLiteral("Connected to application state data"));
}

void SceneEntities::setCrawler(Crawler *crawler)
{
    m_crawler = crawler;
}

Crawler *SceneEntities::getCrawler() const
{
    return m_crawler;
}

// Null without an active inspection and also while no entity is filed under its id, so callers
// check before use.
Section *SceneEntities::getActiveSectionEntity() const
{
    if (!m_activeInspection)
        return nullptr;
    return pipeEntities.getByInspectionId(m_activeInspection->id());
}

void SceneEntities::onActiveInspectionChanged(CQmlDomainObject inspection)
{
    // The flag is cleared and the controller called directly, past enable3dMeasurement, which
    // would drop the stop if the flag were already false. This way a stop goes out at each change
    // of inspection, and the next enable3dMeasurement(true) counts as a change.
    m_measurementEnabled = false;
    m_realTimeController.enableMeasurement(false);
    GlobalNav::instance()->setRealTimeEnabled(false);
    if (inspection.isValid()) {
        m_activeInspection = inspection.object();
        m_inspectionReady = true;
        m_structureReady = !m_activeInspection->parentObject().isNull();
        onInspReady();
    } else {
        m_activeInspection.reset();
        m_inspectionReady = false;
    }
}

void SceneEntities::onActiveStructureChanged(CQmlDomainObject section)
{
    // A structure that becomes active after the inspection runs onInspReady once more. Without an
    // inspection only the flag is kept.
    m_structureReady = section.isValid() && section.object();
    if (m_structureReady && m_inspectionReady)
        onInspReady();
}

void SceneEntities::onInspReady()
{
    showDirectionArrowIfNeeded();
    if (m_activeInspection) {
        // Listeners hear that no lateral is near before attachCrawlerToSection tests the proximity
        // anew.
        if (Section *section = getActiveSectionEntity())
            emit section->lateralNotInProximity();
        attachCrawlerToSection();
        CLogger::logMessage(CLogger::Debug, kEntitiesSource,
                            QStringLiteral("Crawler attached to the Section"));
    } else if (m_crawler) {
        m_crawler->attachToSection(nullptr);
    }
}

void SceneEntities::attachCrawlerToSection()
{
    Section *section = getActiveSectionEntity();
    // The crawler stays attached to whatever it had before.
    if (!section) {
        CLogger::logMessage(CLogger::Info, kEntitiesSource,
                            QStringLiteral("Cannot attach crawler to null section"));
        return;
    }
    // The crawler rides the section's own entities.
    section->wake();
    if (m_crawler)
        m_crawler->attachToSection(section);
    // Tested with or without a crawler, at the counter's present value, so the result does not
    // wait for the next distance.
    section->testLateralProximity(SystemControlProxy::instance()->sectionDistanceCounter());
}

void SceneEntities::onCrawlerPositionChanged(double distance)
{
    if (Section *section = getActiveSectionEntity()) {
        // The section learns the distance first: refreshPosition is given none of its own.
        section->onDistanceCounterChanged(distance);
        if (m_crawler)
            m_crawler->refreshPosition();
    }
    // Kept even without a section: enableMeasurement takes its start meter from the last distance
    // set here.
    m_realTimeController.setCrawlerDistance(distance);
}

// The axes are turned back from those that RealTimeController announces: a sensor position (1, -3,
// 2) becomes the scene point (1, 2, 3).
void SceneEntities::onLatestCameraSensorPositionChanged(const Vector3D<double> &position,
                                                        float meter)
{
    Section *section = getActiveSectionEntity();
    // A section without its course yet has nowhere to put the point: nothing to write or tell.
    if (!section || !section->commands())
        return;
    // The sensor's z is the height, the scene's y.
    section->addCoursePoint(QVector3D(float(position.x), float(position.z), float(-position.y)),
                            meter);
    // Called after the point is added, so that it is among those written, and before the section's
    // listeners are told.
    m_shapeWriter.writePoints(section);
    emit section->realTimeDataChanged();
}

void SceneEntities::showDirectionArrowIfNeeded()
{
    Section *active = getActiveSectionEntity();
    // With no active section the arrows stay as they are.
    if (!active)
        return;
    // The active section's arrow is hidden too, and comes back below only if it is still needed.
    for (Section *section : pipeEntities.getPipeEntities())
        section->hideDirectionArrow();
    if (active->needsDirectionArrow())
        active->showDirectionArrow();
}

// Every section forwards the real-time switch here: one switch is one measurement, not one
// start and one course record per section.
void SceneEntities::enable3dMeasurement(bool enabled)
{
    if (enabled == m_measurementEnabled)
        return;
    // Set before the call: a listener of the start or stop signal that forwards the same switch
    // again returns at the check above.
    m_measurementEnabled = enabled;
    m_realTimeController.enableMeasurement(enabled);
}

void SceneEntities::removeObject(QObject *object)
{
    // The cast succeeds only while the object is still a whole Section. Once its destructor has
    // run down to QObject, the section would stay filed in pipeEntities.
    if (auto *section = qobject_cast<Section *>(object))
        pipeEntities.remove(section);
    // The maps are searched by value, since the object's key is not known here: an object filed
    // under several keys loses them all. Entries are only dropped, nothing is deleted.
    for (auto it = m_nodes.begin(); it != m_nodes.end();)
        it = static_cast<QObject *>(it.value()) == object ? m_nodes.erase(it) : std::next(it);
    for (auto it = m_lateralConnections.begin(); it != m_lateralConnections.end();)
        it = static_cast<QObject *>(it.value()) == object ? m_lateralConnections.erase(it)
                                                          : std::next(it);
    for (auto it = m_observations.begin(); it != m_observations.end();)
        it = static_cast<QObject *>(it.value()) == object ? m_observations.erase(it)
                                                          : std::next(it);
}

QVariant SceneEntities::getPositionOfAnyNodeFromSection(const QString &sectionId) const
{
    const QList<Section *> sections = pipeEntities.getBySectionId(sectionId);
    if (sections.isEmpty())
        return QVariant();
    // Of several entities with this section id only the most recently added is asked.
    Section *section = sections.first();
    // The upstream node wins if both have a position. If neither has one, the result is an invalid
    // variant.
    for (Node *node : {section->upstreamNode(), section->downstreamNode()}) {
        if (node && node->has3dPosition())
            return QVariant::fromValue(node->position());
    }
    return QVariant();
}

IBackgroundPlan *SceneEntities::getBackgroundPlan() const
{
    return m_backgroundPlan;
}

IBackgroundPlan *SceneEntities::getBackgroundPlanToConfirm() const
{
    return m_planToConfirm;
}

QVariant SceneEntities::getBackgroundPlanVariant() const
{
    if (!m_backgroundPlan)
        return QVariant();
    return QVariant::fromValue(static_cast<QObject *>(m_backgroundPlan.data()));
}

bool SceneEntities::planLoaded() const
{
    return !m_backgroundPlan.isNull();
}

bool SceneEntities::planToConfirmLoaded() const
{
    return !m_planToConfirm.isNull();
}

// The plan must not be null. Without a scene root both settings count as on. With the layer on but
// not for all view modes, the plan shows only in View2dTop; with the layer off, in no view.
void SceneEntities::applyPlanEnabled(IBackgroundPlan *plan) const
{
    SceneRoot *root = SceneRoot::instance();
    const bool layer = root ? root->planLayerEnabled() : true;
    const bool allModes = root ? root->planLayerOnAllViewModesEnabled() : true;
    plan->setEnabled(
            layer
            && (allModes || GlobalNav::instance()->viewType() == CameraController::View2dTop));
}

void SceneEntities::setBackgroundPlan(IBackgroundPlan *plan)
{
    if (plan == m_backgroundPlan)
        return;
    SceneRoot *sceneRoot = SceneRoot::instance();
    // The lock shown is the scene plan's: another plan may hold another lock.
    const bool wasLocked = sceneRoot && sceneRoot->planLayerLock();
    // The old plan lives until the event loop deletes it, so its connections may still fire after
    // the new plan is in place.
    if (m_backgroundPlan)
        m_backgroundPlan->deleteLater();
    m_backgroundPlan = plan;
    // Two plans with the same lock cause no signal. If the lock differs, the new value can only be
    // the opposite of the old one.
    if (sceneRoot && sceneRoot->planLayerLock() != wasLocked)
        emit sceneRoot->planLayerLockChanged(!wasLocked);
    if (plan) {
        if (SceneRoot *root = SceneRoot::instance()) {
            // Connected before applyPlanEnabled below, so that the scene root hears of a change
            // made there.
            connect(plan, &Qt3DCore::QNode::enabledChanged, root,
                    &SceneRoot::planLayerEnabledChanged);
            connect(plan, &IBackgroundPlan::layerLockChanged, root,
                    &SceneRoot::planLayerLockChanged);
        }
        // The plan is the context object, so the connection ends with it. The lambda asks
        // m_backgroundPlan instead of the captured plan: a replaced plan awaiting deletion is not
        // moved or saved.
        connect(LowestManholeTracker::instance(), &LowestManholeTracker::lowestObjectChanged, plan,
                [this](float lowest) {
                    if (m_backgroundPlan) {
                        m_backgroundPlan->setElevation(lowest - 0.0001f);
                        saveBackgroundPlan();
                    }
                });
        // The signal above tells only of later changes, so the present level is applied here. A
        // lowest level of -3.5 puts the plan at -3.5001, just beneath it.
        plan->setElevation(LowestManholeTracker::instance()->getCurrentLowestY() - 0.0001f);
        saveBackgroundPlan();
        applyPlanEnabled(plan);
        connect(GlobalNav::instance(), &GlobalNav::viewTypeChanged, plan, [this] {
            if (m_backgroundPlan)
                applyPlanEnabled(m_backgroundPlan);
        });
    }
    emit planLoadedChanged();
}

void SceneEntities::deleteBackgroundPlan()
{
    if (!m_backgroundPlan)
        return;
    // Deletes the plan object and announces the change; this path does not save or remove a plan
    // file.
    setBackgroundPlan(nullptr);
}

void SceneEntities::setBackgroundPlanToConfirm(IBackgroundPlan *plan)
{
    if (plan == m_planToConfirm)
        return;
    // Unlike setBackgroundPlan, this does not delete the plan it replaces: clearing the pointer
    // leaves that plan alive for whoever holds it.
    m_planToConfirm = plan;
    emit planToConfirmLoadedChanged();
}

bool SceneEntities::saveBackgroundPlan()
{
    const QString path = getProjectPathOrEmptyString();
    // False without a project path, without a plan or when savePlanFile fails. The path is checked
    // first, so no file is written for an empty one.
    return !path.isEmpty() && m_backgroundPlan && m_backgroundPlan->savePlanFile(path);
}

QString SceneEntities::getProjectPathOrEmptyString() const
{
    const auto project = AppState::instance()->getActiveProject();
    // staticCast does not check the type, so any other kind of object has to be turned away before
    // it.
    if (!project || project->objectType() != Tavrin::Database::ObjectTypeProject)
        return QString();
    return project.staticCast<Tavrin::Database::CProjectObject>()->projectPath();
}

} // namespace Tavrin::View3d
