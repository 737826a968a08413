/*
 * Builds the 3D entities of a project's nodes, sections and observations from what the database
 * reader announces, and updates or deletes them as the data changes. An insert handler first
 * offers itself to waitsInLine(): a few objects are built in the turn that announces them, the
 * others wait as closures that later call the same handler again. runNextSlice() works through the
 * line in slices of about 12 ms, nearest the camera's view centre first, and m_draining tells the
 * handlers that their turn has come. Changes to a waiting object are skipped, since it is built
 * from its values at that time, and a removal drops it. While a line exists,
 * sceneChangesHandedOver() is emitted at intervals, and once more when the line is empty.
 */
#include "libscene3d/scene/entitiesmanager.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libscene3d/plans/planloader.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/sectioninstances.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/wktpoint.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libsharedbase/units/vector3d.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <Qt3DRender/QCamera>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace Tavrin::Database;
using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {

const QString kRegistrySource = QStringLiteral("View3d");
// A slice is about a frame long: a tap that comes during one waits for its end, and then for its
// frame (in the large network's walk taps waited 54-63 ms at the median with 25 ms slices, 42-60
// with 12 ms). A small project, a few objects, is still built at once, in the turn that announced
// it.
constexpr qint64 kSliceMs = 12;
// Objects that are built at once in a turn however long they take. One waits only when both limits
// are passed: a 17th at 5 ms is still built, a 17th at 13 ms waits.
constexpr int kSliceMinimum = 16;
// The next slice comes by a timer of 1 ms, not 0: a zero timer armed again each turn keeps the
// event loop from ever waiting, and the window's request for its next frame went unserved for
// runs of slices 150-190 ms long.
constexpr int kNextSliceMs = 1;
// A large scene is told of as it is made every so many objects, which is about a second and a
// half of slices.
constexpr int kBuildingNoticeObjects = 2000;
// About a frame of the scene at rest: the one under way is swapped, the next synchronised.
constexpr int kAroundHandOverMs = 30;
const QString kShapeColumn = QStringLiteral("OBJ_Shape_WKT");

// A node whose stored point is out of range stays where it is, or unplaced.
bool usableNodeShape(const CDomainObject &node, const QString &shape)
{
    if (GdalGeoProjector::usablePoint(WktPoint(shape)))
        return true;
    CLogger::logMessage(CLogger::Warning, kRegistrySource,
                        QStringLiteral("Node %1 has a position out of range, not shown: %2")
                                .arg(node.id(), shape.left(200)));
    return false;
}

void logRegistryError(const QString &message)
{
    CLogger::logMessage(CLogger::Error, kRegistrySource, message);
}

// Works on a copy of the keys, as take() changes the table. Entities leave the table before
// deleteLater(), so nobody finds one that is about to go, while pointers held in this turn stay
// valid until the event loop deletes it.
template<typename Table>
void cleanContainer(Table &table)
{
    const auto keys = table.keys();
    for (const auto &key : keys) {
        if (QObject *entity = table.take(key))
            entity->deleteLater();
    }
    table.clear();
}

void refreshSceneCrawler()
{
    if (Crawler *crawler = SceneEntities::instance()->getCrawler())
        crawler->refreshPosition();
}

void detachSceneCrawler()
{
    if (Crawler *crawler = SceneEntities::instance()->getCrawler())
        crawler->attachToSection(nullptr);
}

} // namespace

EntitiesManager::EntitiesManager(SceneRoot *root, SystemControlProxy *proxy, QObject *parent)
    : QObject(parent), m_root(root), m_proxy(proxy), m_mapper(createEntityMapper())
{
    m_builder.setMapper(m_mapper);
    m_handOver.setSingleShot(true);
    connect(&m_handOver, &QTimer::timeout, this, &EntitiesManager::handOverIfDue);
}

EntitiesManager::~EntitiesManager() = default;

void EntitiesManager::init()
{
    connect(&m_reader, &DomainReader::nodeInserted, this, &EntitiesManager::onNodeInserted);
    connect(&m_reader, &DomainReader::sectionInspectionInserted, this,
            &EntitiesManager::onSectionInspectionInserted);
    connect(&m_reader, &DomainReader::lateralInspectionInserted, this,
            [this](const CDomainObjectPointer &inspection, bool) {
                onSectionInspectionInserted(inspection);
            });
    connect(&m_reader, &DomainReader::nodeShapeChanged, this, &EntitiesManager::onNodeShapeChanged);
    connect(&m_reader, &DomainReader::nodeModified, this, &EntitiesManager::onNodeModified);
    connect(&m_reader, &DomainReader::sectionModified, this, &EntitiesManager::onSectionModified);
    connect(&m_reader, &DomainReader::inspectionModified, this,
            &EntitiesManager::onInspectionModified);
    connect(&m_reader, &DomainReader::observationInserted, this,
            &EntitiesManager::onObservationInserted);
    connect(&m_reader, &DomainReader::observationModified, this,
            &EntitiesManager::onObservationModified);
    connect(&m_reader, &DomainReader::allRowsRemoved, this, &EntitiesManager::onCleanAll);
    connect(&m_reader, &DomainReader::objectRemoved, this, &EntitiesManager::onObjectRemoved);
    connect(&m_reader, &DomainReader::activeInspectionChanged, this,
            &EntitiesManager::activeInspectionChanged);
    // The operator's presses reach the windows through the application.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    // Last, so that whatever the reader announces from here on finds its handlers connected.
    m_reader.init();
}

// Only watches: it returns false for every event, so none is kept from its receiver. It is
// installed on the application and so runs for a great many events, of which the type test lets
// just four kinds through.
bool EntitiesManager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        // Seen by the window first, then by each item it hands the event to.
        if (watched->isWindowType())
            pauseForInput();
        break;
    default:
        break;
    }
    return false;
}

void EntitiesManager::pauseForInput()
{
    if (m_waitingCount > 0 || m_holding)
        m_lastInput.start();
    m_reader.pauseAnnouncing(kSlicePauseMs);
}

// For a pause of 100 ms and a press 30 ms ago this gives 70; from 100 ms on, and before any press
// is recorded, it gives 0.
int EntitiesManager::inputPauseLeft(int pause) const
{
    if (!m_lastInput.isValid())
        return 0;
    return int(std::max<qint64>(0, pause - m_lastInput.elapsed()));
}

void EntitiesManager::startHolding()
{
    if (m_holding)
        return;
    m_holding = true;
    m_handOver.start(kHandOverMs);
    m_sinceHandOver.start();
}

// A recent press puts the hand-over off, but not beyond kHandOverLongestMs since the last one:
// with 300 ms of pause left and 100 ms still allowed, the timer runs for 100 ms, and after that
// the press no longer counts.
void EntitiesManager::handOverIfDue()
{
    if (!m_holding)
        return;
    const qint64 overdue = kHandOverLongestMs - m_sinceHandOver.elapsed();
    if (const int left = inputPauseLeft(kHandOverPauseMs); left > 0 && overdue > 0) {
        m_handOver.start(int(std::min<qint64>(left, overdue)));
        return;
    }
    // Its frame costs Qt 3D's whole scene: not behind a slice.
    if (m_nextSliceQueued) {
        // The timer is not started again here: runNextSlice() sees the flag, makes room and calls
        // handOver(), which restarts it. If the line empties first, stopHolding() does the last
        // hand-over.
        m_handOverDue = true;
        return;
    }
    handOver();
}

void EntitiesManager::handOver()
{
    m_handOver.start(kHandOverMs);
    m_sinceHandOver.start();
    emit sceneChangesHandedOver();
}

// Everything held goes to Qt 3D, and what comes next goes at once.
void EntitiesManager::stopHolding()
{
    if (!m_holding)
        return;
    m_holding = false;
    // Both flags belong to the line that ends; left set, they would hold up the first slices of
    // the next one.
    m_handOverDue = m_handOverIdle = false;
    m_handOver.stop();
    emit sceneChangesHandedOver();
}

// The pattern of the insert handlers: describe the object, offer a closure that calls this same
// handler, and return if it was taken. When the line runs the closure, m_draining makes
// waitsInLine() decline, and the call falls through to the building.
void EntitiesManager::onNodeInserted(CDomainObjectPointer node)
{
    Waiting waiting;
    if (node) {
        waiting.id = node->id();
        waiting.placeNodes = {node};
    }
    waiting.make = [this, node] {
        onNodeInserted(node);
    };
    if (waitsInLine(std::move(waiting)))
        return;
    onNodeInsertedByDomainObj(node);
}

void EntitiesManager::onNodeInsertedByDomainObj(const CDomainObjectPointer &node)
{
    if (!node)
        return;
    const QString shape = node->readValue(kShapeColumn).toString();
    QList<Section *> sections;
    QVector3D position;
    TransformFlags flags(0);
    const bool positioned = !shape.isEmpty() && usableNodeShape(*node, shape);
    // Comes before Node::create() because it can set the projector's origin, and positions in the
    // scene are measured from that.
    if (positioned)
        actionsForPositionedNode(node, sections, position, flags);

    auto *adapter = new NodeAdapter(node);
    // A large network's nodes are drawn as instances until someone works on one.
    const int known =
            std::max(m_reader.projectNodeCount(), SceneEntities::instance()->getNodes()->size());
    NodeInstances *parkIn =
            known >= NodeInstances::parkFrom() ? NodeInstances::of(m_root) : nullptr;
    Node *entity = Node::create(m_root, adapter, parkIn);
    // A node without a usable position is made too, but hidden, so that a later change of its
    // shape finds an entity to place.
    entity->setVisible(positioned);
    entity->setTransformFlags(flags.getFlags());
    entity->setName(node->readValue(QStringLiteral("OBJ_Key")).toString());
    QHash<QString, Node *> *nodes = SceneEntities::instance()->getNodes();
    // A node announced twice keeps one entity.
    if (Node *earlier = nodes->value(node->id()); earlier && earlier != entity)
        earlier->deleteLater();
    nodes->insert(node->id(), entity);
    entity->cancelEditingFinished();
    // These sections were built before this node, so they are updated only after it stands in the
    // table.
    for (Section *section : qAsConst(sections))
        section->modify();
}

// Works in a fixed order: drop an origin that only stood in, set up the projector if it has none,
// then compute position and flags, which need the origin, and collect the sections already built
// at this node. The caller has found the node's shape usable beforehand.
void EntitiesManager::actionsForPositionedNode(const CDomainObjectPointer &node,
                                               QList<Section *> &sections, QVector3D &position,
                                               TransformFlags &flags)
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    const QString shape = node->readValue(kShapeColumn).toString();
    const WktPoint point(shape);
    // The map's origin stands in only while nothing of the project has a place: the scene
    // completes on it before the project's nodes are read, and kept, it would leave the network
    // at its height above sea level over the map and away from where the map shows. The first
    // positioned node gives the origin, in the project's projection, as had it come first.
    if (projector->originFromMap() && GdalGeoProjector::usablePoint(point) && !placedInScene()
        && projector->worldPosForWktString(shape).length() > 1e-3f)
        projector->deinit();
    if (!projector->initialized()) {
        const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(node);
        const QString stored = project ? project->projectionWKT() : QString();
        QString projection = stored;
        if (m_root)
            m_root->safeGeoProjectorInit(point, projection);
        else
            projector->init(point, projection);
        // Only a projection that changed is written: opening a project writes nothing.
        if (project && projection != stored) {
            project->setProjectionWKT(projection);
            if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
                manager->updateObject(project, ShapeAccess::kProjectionSourceId);
        }
    }
    const auto [at, stored] = domainObjScenePos(*node);
    position = at;
    flags = stored;
    sections = getConnectedPipeEntities(node->id());
}

// Guards the change of origin: whatever already has a position was placed against the old origin
// and would be left behind by a new one. A plan that is still loading counts too.
bool EntitiesManager::placedInScene() const
{
    if (SceneEntities::instance()->getBackgroundPlan())
        return true;
    if (m_root && m_root->planLoader() && m_root->planLoader()->planLoading())
        return true;
    for (Node *node : *SceneEntities::instance()->getNodes()) {
        if (node && node->has3dPosition())
            return true;
    }
    return false;
}

QPair<QVector3D, TransformFlags> EntitiesManager::domainObjScenePos(CDomainObject &object)
{
    const QVariant value = object.readValue(kShapeColumn);
    if (!value.isValid() || value.isNull())
        return {QVector3D(0, 0, 0), TransformFlags(0)};
    const QString text = value.toString();
    const WktPoint point(text);
    bool ok = false;
    int m = point.M.toInt(&ok);
    if (!ok)
        m = int(point.M.toDouble());
    return {positionFromWKT(text), TransformFlags(m & TransformFlags::allTransformFlags())};
}

QVector3D EntitiesManager::positionFromWKT(const QString &wkt) const
{
    const WktPoint point(wkt);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    return (Vector3D<double>(point, projector->scale()) - projector->origin()).toQVector3D();
}

QList<Section *> EntitiesManager::getConnectedPipeEntities(const QString &nodeId) const
{
    QList<Section *> result;
    for (const QString &sectionId : m_reader.getConnectedSections(nodeId))
        result.append(SceneEntities::instance()->pipeEntities.getBySectionId(sectionId));
    return result;
}

void EntitiesManager::onNodeRemoved(CDomainObjectPointer) { }

void EntitiesManager::onSectionInspectionInserted(CDomainObjectPointer object)
{
    Waiting waiting = inspectionWaiting(object);
    waiting.make = [this, object] {
        onSectionInspectionInserted(object);
    };
    if (waitsInLine(std::move(waiting)))
        return;
    if (!object) {
        logRegistryError(QStringLiteral("onSectionInspectionInserted invalid object"));
        return;
    }
    const auto inspection = object.dynamicCast<CPipeInspectionObject>();
    const CDomainObjectPointer parent = inspection ? inspection->parentObject() : nullptr;
    if (!parent) {
        logRegistryError(QStringLiteral("onSectionInspectionInserted invalid object2"));
        return;
    }
    // create() comes first: testProximty() below looks the new section up by the inspection's id.
    m_builder.create(inspection);
    m_builder.loadObservations(inspection);
    if (parent->objectType() == ObjectTypeLateral)
        testProximty(inspection);
}

void EntitiesManager::testProximty(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    const CDomainObjectPointer lateral = inspection ? inspection->parentObject() : nullptr;
    if (!lateral || lateral->readValue(QStringLiteral("OBJ_Section_REF")).toString().isEmpty())
        return;
    if (Section *section =
                SceneEntities::instance()->pipeEntities.getByInspectionId(inspection->id()))
        section->testLateralProximity(m_proxy ? m_proxy->sectionDistanceCounter() : 0.0f);
}

void EntitiesManager::onNodeModified(CDomainObjectPointer node)
{
    // A node still in line is built with its values as they are then.
    if (node && isWaiting(node->id()))
        return;
    if (!node) {
        logRegistryError(QStringLiteral("onNodeModified invalid object"));
        return;
    }
    QHash<QString, Node *> *nodes = SceneEntities::instance()->getNodes();
    const auto it = nodes->constFind(node->id());
    if (it == nodes->constEnd()) {
        logRegistryError(QStringLiteral("onNodeModified object not found"));
        return;
    }
    if (!it.value()) {
        logRegistryError(QStringLiteral("onNodeModified empty Node reference"));
        return;
    }
    it.value()->modify();
    it.value()->refreshName();
    refreshSceneCrawler();
}

void EntitiesManager::onNodeShapeChanged(CDomainObjectPointer node, QVariant previousValue)
{
    // A node still in line is built where it is stored then.
    if (!node || isWaiting(node->id()))
        return;
    Node *entity = SceneEntities::instance()->getNodes()->value(node->id());
    if (!entity)
        return;
    // A save that leaves the shape as it was moves nothing: the entity may hold a place of the
    // operator's that is not stored yet.
    const QVariant current = node->readValue(kShapeColumn);
    if (previousValue == current)
        return;
    const QString shape = current.toString();
    if (!shape.isEmpty() && !usableNodeShape(*node, shape))
        return;
    const auto [at, stored] = domainObjScenePos(*node);
    // Asked before setPosition(), which gives the entity a position. Only a node placed for the
    // first time turns its sections towards it.
    const bool hadPosition = entity->has3dPosition();
    entity->setPosition(at, stored.getFlags());
    if (!hadPosition) {
        for (Section *section : getConnectedPipeEntities(entity->guid()))
            section->rotateToEndNodeDirection();
    }
}

// Accepts a pipe or an inspection of one and works on the pipe, because a pipe can have several
// entities and all of them show its values. Objects of other types are ignored.
void EntitiesManager::onSectionModified(CDomainObjectPointer object)
{
    if (!object || isWaiting(object->id()))
        return;
    CDomainObjectPointer pipe;
    switch (object->objectType()) {
    case ObjectTypePipeInspection:
        pipe = object->parentObject();
        break;
    case ObjectTypeSection:
    case ObjectTypeLateral:
        pipe = object;
        break;
    default:
        return;
    }
    if (!pipe)
        return;
    const QList<Section *> sections =
            SceneEntities::instance()->pipeEntities.getBySectionId(pipe->id());
    if (sections.isEmpty()) {
        // A missing entity is an error only if none is on its way: the line knows the pipes whose
        // inspections still wait.
        if (!pipeIsWaiting(pipe->id()))
            logRegistryError(QStringLiteral("onSectionModified object not found"));
        return;
    }
    for (Section *section : sections) {
        if (!section) {
            logRegistryError(QStringLiteral("onSectionModified object is not a Section"));
            return;
        }
        section->modify();
        section->refreshName();
    }
    refreshSceneCrawler();
}

void EntitiesManager::onInspectionModified(CDomainObjectPointer inspection)
{
    onSectionModified(inspection);
}

void EntitiesManager::onObservationInserted(CDomainObjectPointer observation, bool fromDB)
{
    Waiting waiting;
    if (const CDomainObjectPointer inspection =
                observation ? observation->parentObject() : CDomainObjectPointer()) {
        // Takes over the end nodes of the inspection's pipe, so the observation is ranked by the
        // same distance as its pipe.
        waiting = inspectionWaiting(inspection);
        waiting.needs = QStringList{inspection->id()};
        // pipeIsWaiting() speaks of sections still to come, so an observation must not be entered
        // under the pipe.
        waiting.pipeId.clear();
    }
    waiting.id = observation ? observation->id() : QString();
    waiting.make = [this, observation, fromDB] {
        onObservationInserted(observation, fromDB);
    };
    if (waitsInLine(std::move(waiting)))
        return;
    m_builder.insertObservation(observation, fromDB);
}

void EntitiesManager::onObservationModified(CDomainObjectPointer observation)
{
    if (!observation || isWaiting(observation->id()))
        return;
    if (const CDomainObjectPointer inspection = observation->parentObject();
        inspection && isWaiting(inspection->id()))
        return;
    QHash<QString, Renderable *> *observations = SceneEntities::instance()->getObservations();
    const auto it = observations->constFind(observation->id());
    if (it == observations->constEnd()) {
        logRegistryError(QStringLiteral("onObservationModified object not found"));
        return;
    }
    auto *entity = qobject_cast<Observation *>(it.value());
    if (!entity) {
        logRegistryError(QStringLiteral("onObservationModified object is not Observation"));
        return;
    }
    // modify() may return another entity in place of this one; the table must then point to that
    // one before the old one goes. Null or the same entity leaves the table alone.
    Observation *kept = entity->modify();
    if (kept && kept != entity) {
        observations->insert(observation->id(), kept);
        entity->deleteLater();
    }
    refreshSceneCrawler();
}

void EntitiesManager::onObservationRemoved(CDomainObjectPointer) { }

void EntitiesManager::onCleanAll()
{
    // What waits belongs to the project that goes.
    clearWaiting();
    SceneEntities *entities = SceneEntities::instance();
    entities->deleteBackgroundPlan();
    cleanContainer(*entities->getLateralConnections());
    cleanContainer(*entities->getObservations());
    cleanContainer(*entities->getNodes());
    entities->pipeEntities.deleteSectionEntities();
    detachSceneCrawler();
    // Not only the root's own children: a parked section makes its virtual nodes beside itself
    // in the instances' holder, outside the scene tree, where they would stay until the scene
    // goes.
    if (m_root) {
        QList<Qt3DCore::QEntity *> places{m_root};
        if (SectionInstances *sections = SectionInstances::existing(m_root))
            places.append(sections->holder());
        if (NodeInstances *nodes = NodeInstances::existing(m_root))
            places.append(nodes->holder());
        for (Qt3DCore::QEntity *place : qAsConst(places)) {
            // The nodes of the table have already been handed to deleteLater(); this finds the
            // virtual ones at any depth under each place.
            for (Node *node : place->findChildren<Node *>()) {
                if (node->isVirtual())
                    node->deleteLater();
            }
        }
    }
}

// The id does not tell the kind of object, so the tables are asked in turn: inspections, nodes,
// observations. The first hit ends the search, and an id in none of them leaves the entities as
// they are.
void EntitiesManager::onObjectRemoved(QString id)
{
    // Removed while it waits: it is never built.
    dropWaiting(id);
    SceneEntities *entities = SceneEntities::instance();
    if (Section *section = entities->pipeEntities.removeByInspectionId(id)) {
        detachSceneCrawler();
        section->deleteLater();
        return;
    }
    QHash<QString, Node *> *nodes = entities->getNodes();
    if (nodes->contains(id)) {
        if (Node *node = nodes->take(id))
            node->deleteLater();
        return;
    }
    QHash<QString, Renderable *> *observations = entities->getObservations();
    if (observations->contains(id)) {
        // Out of the table first, then cleaned up while the entity still exists; after that the
        // crawler is refreshed and the entity is left to the event loop.
        Renderable *entity = observations->take(id);
        if (auto *observation = qobject_cast<Observation *>(entity))
            observation->performCleanup();
        refreshSceneCrawler();
        if (entity)
            entity->deleteLater();
    }
}

void EntitiesManager::onCrawlerPositionChanged(double distance)
{
    SceneEntities::instance()->onCrawlerPositionChanged(distance);
}

void EntitiesManager::activeInspectionChanged(CDomainObjectPointer inspection)
{
    // The crawler rides the active section: it is built now, whatever waits before it.
    if (inspection)
        buildWaiting(inspection->id());
    SceneEntities::instance()->attachCrawlerToSection();
}

void EntitiesManager::postponeNodeInsertion(const CDomainObjectPointer &node)
{
    if (!node)
        return;
    m_postponedNodeIds.insert(node->id());
    connect(&m_reader, &DomainReader::sectionInspectionInserted, this,
            &EntitiesManager::onPostponedNodeInsertion);
}

void EntitiesManager::onPostponedNodeInsertion(CDomainObjectPointer inspection)
{
    Waiting waiting = inspectionWaiting(inspection);
    // The inspection is named as a need, so the line builds its section before the postponed node
    // is added.
    waiting.needs = inspection ? QStringList{inspection->id()} : QStringList();
    // Without these ids the entry does not pass for the inspection or its pipe in isWaiting(),
    // pipeIsWaiting() and dropWaiting().
    waiting.id.clear();
    waiting.pipeId.clear();
    waiting.make = [this, inspection] {
        onPostponedNodeInsertion(inspection);
    };
    if (waitsInLine(std::move(waiting)))
        return;
    const CDomainObjectPointer pipe = inspection ? inspection->parentObject() : nullptr;
    if (!pipe)
        return;
    const QString from = pipe->readValue(QStringLiteral("OBJ_FromNode_REF")).toString();
    const QString to = pipe->readValue(QStringLiteral("OBJ_ToNode_REF")).toString();
    QString id;
    if (m_postponedNodeIds.count(from))
        id = from;
    else if (m_postponedNodeIds.count(to))
        id = to;
    else
        return;
    const CDomainObjectPointer owner = pipe->parentObject();
    // Only the id was kept, so the node is looked up again under the pipe's parent; if it is not
    // found there, onNodeInsertedByDomainObj() ignores the null.
    const CDomainObjectPointer node =
            owner ? owner->findChildObjectById(ObjectTypeNode, id) : CDomainObjectPointer();
    m_postponedNodeIds.erase(m_postponedNodeIds.find(id));
    if (m_postponedNodeIds.empty())
        disconnect(&m_reader, &DomainReader::sectionInspectionInserted, this,
                   &EntitiesManager::onPostponedNodeInsertion);
    onNodeInsertedByDomainObj(node);
}

// With positioned nodes in the scene the origin has to stay, and the answer is the place measured
// from it. Otherwise the origin is moved to the given coordinates, which is why the answer is then
// (0, 0, 0).
QVector3D EntitiesManager::getLastPositionAndResetGeoProjectorIfFirstNode(double latitude,
                                                                          double longitude)
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    const QVector3D scene = projector->sceneCoordsFromGeoCoords(latitude, longitude);
    if (m_root && m_root->sceneHasNodesWithPosition())
        return scene;
    projector->deinit();
    if (m_root)
        m_root->safeGeoProjectorInitFromMap(latitude, longitude, 0.0);
    else
        projector->initFromMap(latitude, longitude, 0.0);
    return QVector3D(0, 0, 0);
}

// Falls back to the camera's view centre, or to (0, 0, 0) without a camera, when no address is
// stored or either number cannot be read; the projector is left untouched then. A stored "0" is a
// valid coordinate.
QVector3D EntitiesManager::calculatePositionForNodeAndResetGeoProjectorIfFirst()
{
    QVector3D result;
    if (Qt3DRender::QCamera *camera = SceneRoot::camera())
        result = camera->viewCenter();
    const QStringList stored =
            CApplicationSettingsLastAddress::instance()->loadLatAndLongPosition();
    if (stored.size() < 2 || stored.at(0).isEmpty() || stored.at(1).isEmpty())
        return result;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = stored.at(0).toDouble(&latitudeOk);
    const double longitude = stored.at(1).toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk)
        return result;
    return getLastPositionAndResetGeoProjectorIfFirstNode(latitude, longitude);
}

// Answers false when the caller should build now and true when the entry has been taken. Direct
// building ends with the first entry that waits: until the line is empty again, every further
// object announced joins it, even if the turn has time left.
bool EntitiesManager::waitsInLine(Waiting later)
{
    if (m_draining)
        return false;
    // A project announced over several turns waits whole, so that the nearest is built first.
    if (m_waitingCount == 0 && !m_reader.announcesInSlices()) {
        // Starts the clock for the first object of a turn and leaves it running for the others, so
        // the limits hold for the turn as a whole.
        startSlice();
        if (m_sliceRuns < kSliceMinimum || m_slice.elapsed() < kSliceMs) {
            ++m_sliceRuns;
            return false;
        }
    }
    later.order = m_nextOrder++;
    // Read now, in the turn that announces it, rather than all at once in a slice.
    placeOf(later);
    // The tables and m_line refer to entries by iterator, so an entry must stay in place while
    // they do: it is marked done first and erased only in fillLine() or when the whole list is
    // cleared.
    m_waiting.push_back(std::move(later));
    const auto it = std::prev(m_waiting.end());
    if (!it->id.isEmpty())
        m_waitingById.insert(it->id, it);
    if (!it->pipeId.isEmpty())
        m_waitingByPipe.insert(it->pipeId, it);
    ++m_waitingCount;
    m_lineStale = true;
    startHolding();
    if (!m_nextSliceQueued) {
        m_nextSliceQueued = true;
        QTimer::singleShot(kNextSliceMs, this, &EntitiesManager::runNextSlice);
    }
    return true;
}

bool EntitiesManager::isWaiting(const QString &id) const
{
    return !id.isEmpty() && m_waitingById.contains(id);
}

bool EntitiesManager::pipeIsWaiting(const QString &pipeId) const
{
    return !pipeId.isEmpty() && m_waitingByPipe.contains(pipeId);
}

EntitiesManager::Waiting EntitiesManager::inspectionWaiting(
        const CDomainObjectPointer &inspection) const
{
    Waiting waiting;
    if (!inspection)
        return waiting;
    waiting.id = inspection->id();
    const CDomainObjectPointer pipe = inspection->parentObject();
    if (!pipe)
        return waiting;
    waiting.pipeId = pipe->id();
    const CDomainObjectPointer owner = pipe->parentObject();
    for (const QString &column :
         {QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("OBJ_ToNode_REF")}) {
        const QString id = pipe->readValue(column).toString();
        if (id.isEmpty())
            continue;
        // Built before it, a section finds its nodes instead of standing on stand-ins.
        waiting.needs << id;
        if (const CDomainObjectPointer node =
                    owner ? owner->findChildObjectById(ObjectTypeNode, id) : CDomainObjectPointer())
            waiting.placeNodes << node;
    }
    return waiting;
}

void EntitiesManager::buildWaiting(const QString &id)
{
    if (!isWaiting(id))
        return;
    // A copy, because runWaiting() takes entries out of the table. An entry that was built along
    // with an earlier one is skipped there by its done flag.
    QList<WaitingList::iterator> found = m_waitingById.values(id);
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a->order < b->order; });
    for (const auto &it : found)
        runWaiting(it);
}

// The entry is marked and taken out of the tables before anything is built, so needs that lead
// back to it end at once and the handler no longer counts it as waiting. A section S between nodes
// A and B thus builds A, B, S when both nodes wait, and only S when they are already there.
void EntitiesManager::runWaiting(WaitingList::iterator it)
{
    if (it->done)
        return;
    it->done = true;
    if (!it->id.isEmpty())
        m_waitingById.remove(it->id, it);
    if (!it->pipeId.isEmpty())
        m_waitingByPipe.remove(it->pipeId, it);
    --m_waitingCount;
    for (const QString &need : qAsConst(it->needs))
        buildWaiting(need);
    // Moved out, so the closure and the objects it captured are released here and not when the
    // entry is erased.
    const std::function<void()> make = std::move(it->make);
    // Calls can nest through the handler, so the former value is restored and not simply false.
    const bool draining = m_draining;
    m_draining = true;
    if (make)
        make();
    m_draining = draining;
}

void EntitiesManager::dropWaiting(const QString &id)
{
    if (!isWaiting(id))
        return;
    for (const auto &it : m_waitingById.values(id)) {
        // Marked only: m_line may still point to the entry, which fillLine() erases later.
        it->done = true;
        if (!it->pipeId.isEmpty())
            m_waitingByPipe.remove(it->pipeId, it);
        --m_waitingCount;
    }
    m_waitingById.remove(id);
}

void EntitiesManager::clearWaiting()
{
    m_waitingById.clear();
    m_waitingByPipe.clear();
    m_waitingCount = 0;
    m_builtFromLine = 0;
    stopHolding();
    // A slice that runs holds places in the list: they are dropped once it ends.
    if (m_draining) {
        // runNextSlice() then finds the count at zero, leaves its loop and clears both lists.
        for (Waiting &waiting : m_waiting)
            waiting.done = true;
    } else {
        m_line.clear();
        m_waiting.clear();
    }
}

// The place is the mean of the usable nodes: (0, 0, 0) and (10, 0, 0) give (5, 0, 0), and with one
// of them unusable the other counts alone. Once the projector has an origin the result is worked
// out a single time, so a node moved while it waits keeps its old rank but is built at its new
// position.
bool EntitiesManager::placeOf(Waiting &waiting) const
{
    if (waiting.placeKnown || waiting.unplaced)
        return waiting.placeKnown;
    // Places are scene positions: they wait for the projector's origin.
    if (!GdalGeoProjector::instance()->initialized())
        return false;
    QVector3D sum;
    int count = 0;
    for (const CDomainObjectPointer &node : qAsConst(waiting.placeNodes)) {
        const QString shape = node ? node->readValue(kShapeColumn).toString() : QString();
        if (shape.isEmpty() || !GdalGeoProjector::usablePoint(WktPoint(shape)))
            continue;
        sum += positionFromWKT(shape);
        ++count;
    }
    waiting.placeNodes.clear();
    waiting.unplaced = count == 0;
    waiting.placeKnown = count > 0;
    if (count > 0)
        waiting.place = sum / float(count);
    return waiting.placeKnown;
}

void EntitiesManager::startSlice()
{
    if (m_slice.isValid())
        return;
    m_slice.start();
    m_sliceRuns = 0;
    // The slice ends with this turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        if (m_waitingCount == 0)
            m_slice.invalidate();
    });
}

// A batch of the nearest, chosen from all that waits in one pass: a slice that sorted a large
// network whole would spend its time on that.
void EntitiesManager::fillLine(const QVector3D &centre)
{
    constexpr size_t batch = 512;
    // Unplaced entries get an infinite distance and so come last, in the order they were
    // announced. Squared distances of 4, infinity, 1 and infinity, announced in that order, are
    // built as the third, first, second and fourth.
    constexpr float nowhere = std::numeric_limits<float>::infinity();
    std::vector<std::pair<float, WaitingList::iterator>> all;
    all.reserve(size_t(m_waitingCount));
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->done) {
            // Done entries leave the list here. m_line may still refer to them, so it is rebuilt
            // below before anyone reads it.
            it = m_waiting.erase(it);
            continue;
        }
        all.emplace_back(placeOf(*it) ? (it->place - centre).lengthSquared() : nowhere, it);
        ++it;
    }
    const auto nearer = [](const auto &a, const auto &b) {
        return a.first < b.first || (a.first == b.first && a.second->order < b.second->order);
    };
    const auto end = all.begin() + std::ptrdiff_t(std::min(batch, all.size()));
    // Brings the 512 nearest to the front without ordering the rest: with 20000 waiting only 512
    // are sorted in the next step. With fewer than 512, end is the end of the vector and the sort
    // covers all.
    std::nth_element(all.begin(), end, all.end(), nearer);
    std::sort(all.begin(), end, nearer);
    m_line.clear();
    for (auto it = all.begin(); it != end; ++it)
        m_line.push_back(it->second);
    m_lineNext = 0;
    m_lineCentre = centre;
    m_lineStale = false;
}

// Each turn builds at least one object, nearest the camera's view centre first; between turns
// the event loop draws the frames.
void EntitiesManager::runNextSlice()
{
    m_nextSliceQueued = false;
    if (const int left = inputPauseLeft(kSlicePauseMs); left > 0 && m_waitingCount > 0) {
        m_nextSliceQueued = true;
        QTimer::singleShot(left, this, &EntitiesManager::runNextSlice);
        return;
    }
    if (m_handOverDue && m_waitingCount > 0) {
        // A hand-over takes two visits with a rest after each: the first lets the current frame
        // finish, the second hands over about 30 ms later, and slices resume about 30 ms after
        // that.
        if (m_handOverIdle) {
            m_handOverDue = m_handOverIdle = false;
            handOver();
        } else {
            m_handOverIdle = true;
        }
        m_nextSliceQueued = true;
        QTimer::singleShot(kAroundHandOverMs, this, &EntitiesManager::runNextSlice);
        return;
    }
    m_slice.start();
    m_sliceRuns = 0;
    const QVector3D centre =
            SceneRoot::camera() ? SceneRoot::camera()->viewCenter() : QVector3D(0, 0, 0);
    // A metre of the camera's way changes nothing worth a new choice.
    if (m_lineStale || (centre - m_lineCentre).lengthSquared() > 1.0f)
        fillLine(centre);
    while (m_waitingCount > 0 && (m_sliceRuns == 0 || m_slice.elapsed() < kSliceMs)) {
        if (m_lineNext >= m_line.size())
            fillLine(centre);
        if (m_line.empty())
            break;
        const WaitingList::iterator next = m_line[m_lineNext++];
        // Built meanwhile as a need of another entry, or dropped; it does not count towards the
        // slice.
        if (next->done)
            continue;
        ++m_sliceRuns;
        ++m_builtFromLine;
        runWaiting(next);
        // Told at 2000, 4000 and so on of the entries taken from the line; nodes built as needs of
        // an entry are not counted. The second test keeps the notice from coming together with the
        // end, which sceneBuilt() reports.
        if (m_builtFromLine % kBuildingNoticeObjects == 0 && m_waitingCount > 0)
            emit SceneEntities::instance()->sceneBuilding(m_builtFromLine);
    }
    if (m_waitingCount == 0) {
        m_line.clear();
        m_waiting.clear();
        m_slice.invalidate();
        // Reset before the signals go out, so that objects announced by a listener start a new
        // count.
        const int built = std::exchange(m_builtFromLine, 0);
        stopHolding();
        emit waitingEmptied();
        emit SceneEntities::instance()->sceneBuilt(built);
        return;
    }
    m_nextSliceQueued = true;
    QTimer::singleShot(kNextSliceMs, this, &EntitiesManager::runNextSlice);
}

} // namespace Tavrin::View3d
