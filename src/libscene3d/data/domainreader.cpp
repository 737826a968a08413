#include "libscene3d/data/domainreader.h"

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/labelspositionsloader.h"
#include "libscene3d/plans/planloader.h"
#include "libscene3d/scene/sceneroot.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"
#include "libsharedbase/tasks/async.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRunnable>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>

using namespace Tavrin::Database;
using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {
const QString kReaderSource = QStringLiteral("View3d::DomainReader");
const QString kInvalidProject = QStringLiteral("CQmlDomainObject project is not valid");
// A turn that announces builds nothing (what comes in slices waits in line), and the sooner the
// sections come the sooner the first pipes stand: about a build slice's time, which a tap that
// comes meanwhile waits for.
constexpr qint64 kAnnounceSliceMs = 15;
// The next announcement comes by a timer of 1 ms, not 0: a zero timer armed again each turn keeps
// the event loop from ever waiting, and the window's request for its next frame went unserved
// for runs of slices 150-190 ms long.
constexpr int kNextAnnouncementMs = 1;
// A project this small is read and announced in the turn that asks for it, as it always was.
constexpr int kRowsAtOnce = 2500;
constexpr int kObjectsAtOnce = 2500;
// Read on a pool thread, what is announced in one turn costs no more than a slice.
constexpr int kReadObjectsAtOnce = 500;

// The reads on pool threads of all readers. The program's end stops them and waits for them
// before the database library goes, which a read still running would use.
struct PoolReads
{
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::atomic<bool> quitting{false};
};

PoolReads &poolReads()
{
    // Never destroyed: a read may end after static destruction began.
    static PoolReads *reads = [] {
        auto *made = new PoolReads;
        if (QCoreApplication *application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, [made] {
                made->quitting = true;
                std::unique_lock<std::mutex> lock(made->mutex);
                made->ended.wait(lock, [made] { return made->running == 0; });
            });
        }
        return made;
    }();
    return *reads;
}

bool unread(const CDomainObjectPointer &object)
{
    return object && object->isValid() && !object->isLoaded() && !object->isModified();
}

// Rows not read yet of what the scene needs of the project, or -1 when a list of it is not read
// yet: a list is a statement over a whole table.
int unreadRows(CProjectObject &project)
{
    if (!project.hasObjectList(ObjectListTypeNodes)
        || !project.hasObjectList(ObjectListTypeSections)
        || !project.hasObjectList(ObjectListTypeLaterals))
        return -1;
    int count = 0;
    for (const CDomainObjectPointer &node : *project.requestObjectList(ObjectListTypeNodes))
        count += unread(node);
    for (const ObjectListType type : {ObjectListTypeSections, ObjectListTypeLaterals}) {
        for (const CDomainObjectPointer &pipe : *project.requestObjectList(type)) {
            if (!pipe)
                continue;
            if (!pipe->hasObjectList(ObjectListTypePipeInspections))
                return -1;
            count += unread(pipe);
            for (const CDomainObjectPointer &inspection :
                 *pipe->requestObjectList(ObjectListTypePipeInspections)) {
                if (!inspection)
                    continue;
                if (!inspection->hasObjectList(ObjectListTypePipeObservations))
                    return -1;
                count += unread(inspection);
                for (const CDomainObjectPointer &observation :
                     *inspection->requestObjectList(ObjectListTypePipeObservations))
                    count += unread(observation);
            }
        }
    }
    return count;
}

void loadInspectionLists(const CDomainObjectListPointer &pipes)
{
    // A statement per pipe costs more in preparing than in rows.
    if (pipes)
        CDomainObject::loadObjectLists(*pipes, ObjectListTypePipeInspections);
}

DomainReader::Objects readNodes(CProjectObject &project)
{
    DomainReader::Objects result;
    // Every row is read when its entity is built: each table's rows in one pass instead.
    project.loadListContents(ObjectListTypeNodes);
    for (int i = 0; i < project.nodeCount(); ++i)
        result.append(project.node(i));
    return result;
}

DomainReader::Objects readSectionInspections(CProjectObject &project,
                                             QVector<QSharedPointer<CSectionObject>> &sections)
{
    DomainReader::Objects result;
    project.loadListContents(ObjectListTypeSections);
    loadInspectionLists(project.requestObjectList(ObjectListTypeSections));
    for (int i = 0; i < project.sectionCount(); ++i) {
        const QSharedPointer<CSectionObject> section = project.section(i);
        if (!section)
            continue;
        sections.append(section);
        for (int j = 0; j < section->inspectionCount(); ++j)
            result.append(section->inspection(j));
    }
    CDomainObject::loadContents(result.toList());
    return result;
}

DomainReader::Objects readLateralInspections(CProjectObject &project)
{
    DomainReader::Objects result;
    project.loadListContents(ObjectListTypeLaterals);
    loadInspectionLists(project.requestObjectList(ObjectListTypeLaterals));
    for (int i = 0; i < project.lateralCount(); ++i) {
        const QSharedPointer<CLateralObject> lateral = project.lateral(i);
        if (!lateral)
            continue;
        for (int j = 0; j < lateral->inspectionCount(); ++j)
            result.append(lateral->inspection(j));
    }
    CDomainObject::loadContents(result.toList());
    return result;
}
} // namespace

// What one read of a project gives, in the order it is announced.
struct DomainReader::Rows
{
    QSharedPointer<CProjectObject> project;
    Objects nodes;
    Objects sections;
    Objects laterals;
    // Every section, with or without inspection, for the node-to-pipe mapping.
    QVector<QSharedPointer<CSectionObject>> sectionObjects;
    QList<CDomainObjectPointer> observations;
    bool fromPool = false;
    // Announced a slice a turn.
    bool sliced = false;
};

// A read on a pool thread. The owner is cleared, under the mutex, when the read is called off or
// its reader goes: what it read is then dropped.
struct DomainReader::Flight
{
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    DomainReader *owner = nullptr;
};

DomainReader::DomainReader(QObject *parent) : QObject(parent)
{
    if (IDomainNotificationManager *manager = CDatabaseLibrary::notificationManager()) {
        m_mapper = std::make_unique<CAsyncNotificationMapper>(*manager);
        m_mapper->addGlobalNotificationReceiver(m_receiver);
    }
}

DomainReader::~DomainReader()
{
    cancelRead();
    if (m_mapper)
        m_mapper->removeGlobalNotificationReceiver(m_receiver);
    m_mapper.reset();
}

void DomainReader::init()
{
    GdalGeoProjector::instance();
    AppState *state = AppState::instance();
    connect(state, &AppState::activeProjectChanged, this, &DomainReader::onProjectChanged);
    if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
        connect(manager, &CProjectDBAccessManager::projectUnloading, this,
                &DomainReader::onProjectUnloading);
    const CDomainObjectPointer project = state->getActiveProject();
    if (!project || !state->is3dProjectActive())
        return;
    populateObjects(project);
    loadPlanOnceRead(project);
    initConnections();
    // The active section is looked for among the announced ones.
    if (m_reading)
        m_announceActiveInspection = true;
    else if (const CDomainObjectPointer inspection = state->getActiveInspection())
        emit activeInspectionChanged(inspection);
}

void DomainReader::onProjectUnloading(const QSharedPointer<CProjectObject> &project)
{
    // Another project's going empties the scene but leaves this read alone, which announces
    // its project again from the start.
    if (m_reading && project && m_readProject && project != m_readProject) {
        const std::shared_ptr<Rows> rows = m_announcing;
        removeAllRows();
        if (rows)
            startAnnouncing(rows);
        return;
    }
    cancelRead();
    removeAllRows();
}

void DomainReader::removeAllRows()
{
    m_nodeToPipe.clear();
    m_pipeToNodes.clear();
    if (!m_sceneFilled)
        return;
    m_sceneFilled = false;
    m_projectNodes = 0;
    emit allRowsRemoved();
}

void DomainReader::onProjectChanged(const CDomainObjectPointer &object)
{
    const QSharedPointer<CProjectObject> project =
            object ? CDomainObject::projectFromObject(object) : QSharedPointer<CProjectObject>();
    if (!project) {
        LabelsPositionsLoader::instance()->saveLabelsPositionsForPreviousProject();
        cancelRead();
        removeAllRows();
        return;
    }
    if (!project->is3dProject()) {
        disconnectSignals();
        return;
    }
    // One 3D project may replace another without a close in between: its labels are saved first.
    LabelsPositionsLoader::instance()->saveLabelsPositionsForPreviousProject();
    LabelsPositionsLoader::instance()->readLabelsPositionsForProject(project);
    updateProjectionString(project);
    populateObjects(project);
    loadPlanOnceRead(project);
    initConnections();
}

// After the nodes, as a read at once has it: the first positioned node, not the plan, gives the
// scene its origin.
void DomainReader::loadPlanOnceRead(const CDomainObjectPointer &project)
{
    if (m_reading)
        m_loadPlanAfterRead = true;
    else
        loadBackgroundPlan(Tavrin::QmlWrapper::CQmlDomainObject(project));
}

void DomainReader::updateProjectionString(const QSharedPointer<CProjectObject> &project)
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    if (projector->projectionString().isEmpty())
        projector->setProjectionSystem(project->projectionWKT());
}

void DomainReader::loadBackgroundPlan(const Tavrin::QmlWrapper::CQmlDomainObject &handle)
{
    if (!handle.isValid())
        return;
    const auto project = handle.object().dynamicCast<CProjectObject>();
    SceneRoot *root = SceneRoot::instance();
    if (project && root && root->planLoader())
        root->planLoader()->loadPlanFromProject(project);
}

void DomainReader::populateObjects(const CDomainObjectPointer &object)
{
    // A read of the project shown before is dropped, whatever it had still to announce.
    cancelRead();
    auto rows = std::make_shared<Rows>();
    rows->project = object.dynamicCast<CProjectObject>();
    if (!rows->project) {
        for (int loader = 0; loader < 3; ++loader)
            CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        m_sceneFilled = true;
        return;
    }
    m_reading = true;
    m_readProject = rows->project;
    const int unread = unreadRows(*rows->project);
    if (unread >= 0 && unread <= kRowsAtOnce) {
        readRows(*rows, nullptr);
        startAnnouncing(rows);
        return;
    }
    rows->fromPool = true;
    auto flight = std::make_shared<Flight>();
    flight->owner = this;
    m_flight = flight;
    PoolReads &reads = poolReads();
    {
        std::lock_guard<std::mutex> lock(reads.mutex);
        ++reads.running;
    }
    // Not the global pool: Qt 3D runs each frame's jobs there, and a read of seconds would hold
    // one of its few threads.
    Tavrin::Shared::Async::sharedPool()->start(QRunnable::create([flight, rows, &reads]() mutable {
        const bool whole = readRows(*rows, &flight->cancelled);
        // The pool thread keeps no connection to a project that may be unloaded.
        if (ConnectionManager *connections = ConnectionManager::instance())
            connections->closeByThread(ConnectionManager::getCurrentThreadHandle());
        {
            std::lock_guard<std::mutex> lock(flight->mutex);
            if (whole && flight->owner && !flight->cancelled) {
                DomainReader *owner = flight->owner;
                QMetaObject::invokeMethod(
                        owner, [owner, flight, rows] { owner->onRowsRead(flight, rows); },
                        Qt::QueuedConnection);
            }
        }
        // What this thread holds of the project goes before the program may end.
        rows.reset();
        flight.reset();
        std::lock_guard<std::mutex> lock(reads.mutex);
        --reads.running;
        reads.ended.notify_all();
    }));
}

bool DomainReader::readRows(Rows &rows, const std::atomic<bool> *cancelled)
{
    const auto calledOff = [cancelled] {
        return cancelled && (cancelled->load() || poolReads().quitting);
    };
    CProjectObject &project = *rows.project;
    rows.nodes = readNodes(project);
    if (calledOff())
        return false;
    rows.sections = readSectionInspections(project, rows.sectionObjects);
    if (calledOff())
        return false;
    rows.laterals = readLateralInspections(project);
    if (calledOff())
        return false;
    // The observations are built per inspection, but their rows are read for all of them at
    // once: a query per inspection costs more in preparing than in rows.
    const QList<CDomainObjectPointer> inspections = rows.sections.toList() + rows.laterals.toList();
    CDomainObject::loadObjectLists(inspections, ObjectListTypePipeObservations);
    for (const CDomainObjectPointer &inspection : inspections) {
        if (const CDomainObjectListPointer list =
                    inspection ? inspection->requestObjectList(ObjectListTypePipeObservations)
                               : CDomainObjectListPointer())
            rows.observations += *list;
    }
    if (calledOff())
        return false;
    CDomainObject::loadContents(rows.observations);
    return !calledOff();
}

bool DomainReader::announcesInSlices() const
{
    return m_announcing && m_announcing->sliced;
}

void DomainReader::onRowsRead(const std::shared_ptr<Flight> &flight,
                              const std::shared_ptr<Rows> &rows)
{
    if (flight != m_flight)
        return;
    m_flight.reset();
    startAnnouncing(rows);
}

void DomainReader::startAnnouncing(const std::shared_ptr<Rows> &rows)
{
    for (const QSharedPointer<CSectionObject> &section : qAsConst(rows->sectionObjects))
        setNodeSectionMapping(section);
    const int total = rows->nodes.size() + rows->sections.size() + rows->laterals.size();
    rows->sliced = total > (rows->fromPool ? kReadObjectsAtOnce : kObjectsAtOnce);
    m_announcing = rows;
    m_announced = 0;
    m_projectNodes = rows->nodes.size();
    m_sceneFilled = true;
    announceSlice();
}

// Announced at once when read at once, else a slice a turn: the scene builds what it can in the
// same turn, so each slice is kept short.
void DomainReader::announceSlice()
{
    const std::shared_ptr<Rows> rows = m_announcing;
    if (!rows)
        return;
    // The frame that shows the operator's press is not drawn behind a turn of announcements.
    if (rows->sliced && !m_announcePause.hasExpired()) {
        announceNextSliceIn(int(std::max<qint64>(1, m_announcePause.remainingTime())));
        return;
    }
    const int nodes = rows->nodes.size();
    const int sections = rows->sections.size();
    const int total = nodes + sections + rows->laterals.size();
    QElapsedTimer slice;
    slice.start();
    while (m_announcing == rows && m_announced < total) {
        const int i = m_announced++;
        if (i < nodes)
            emit nodeInserted(rows->nodes.at(i));
        else if (i < nodes + sections)
            emit sectionInspectionInserted(rows->sections.at(i - nodes));
        else
            emit lateralInspectionInserted(rows->laterals.at(i - nodes - sections), true);
        if (rows->sliced && slice.elapsed() >= kAnnounceSliceMs)
            break;
    }
    // Called off or replaced by what a slot did.
    if (m_announcing != rows)
        return;
    if (m_announced < total) {
        announceNextSliceIn(kNextAnnouncementMs);
        return;
    }
    finishAnnouncing();
}

void DomainReader::announceNextSliceIn(int ms)
{
    if (m_slicePending)
        return;
    m_slicePending = true;
    QTimer::singleShot(ms, this, [this] {
        m_slicePending = false;
        announceSlice();
    });
}

void DomainReader::pauseAnnouncing(int ms)
{
    if (m_announcing && m_announcing->sliced)
        m_announcePause.setRemainingTime(ms);
}

void DomainReader::finishAnnouncing()
{
    const std::shared_ptr<Rows> rows = m_announcing;
    m_announcing.reset();
    m_readProject.reset();
    m_reading = false;
    // What the database said while the project was read, once each and in its order: an object
    // the read announced already is not announced again.
    std::vector<Held> held;
    held.swap(m_held);
    QSet<const CDomainObject *> announced;
    if (rows && std::any_of(held.cbegin(), held.cend(), [](const Held &h) {
            return h.kind == Held::Created;
        })) {
        for (const Objects *list : {&rows->nodes, &rows->sections, &rows->laterals}) {
            for (const CDomainObjectPointer &object : *list)
                announced.insert(object.data());
        }
        for (const CDomainObjectPointer &object : qAsConst(rows->observations))
            announced.insert(object.data());
    }
    for (const Held &h : held) {
        switch (h.kind) {
        case Held::Created:
            if (!announced.contains(h.object.data()))
                handleCreated(h.object);
            break;
        case Held::Changed:
            handleChanged(h.object, h.column, h.previous);
            break;
        case Held::Removed:
            emit objectRemoved(h.object->id());
            break;
        }
    }
    if (m_loadPlanAfterRead && rows) {
        m_loadPlanAfterRead = false;
        loadBackgroundPlan(Tavrin::QmlWrapper::CQmlDomainObject(rows->project));
    }
    if (m_announceActiveInspection) {
        m_announceActiveInspection = false;
        if (const CDomainObjectPointer inspection = AppState::instance()->getActiveInspection())
            emit activeInspectionChanged(inspection);
    }
}

void DomainReader::cancelRead()
{
    if (m_flight) {
        m_flight->cancelled = true;
        std::lock_guard<std::mutex> lock(m_flight->mutex);
        m_flight->owner = nullptr;
    }
    m_flight.reset();
    m_announcing.reset();
    m_readProject.reset();
    m_held.clear();
    m_reading = false;
    m_announceActiveInspection = false;
    m_loadPlanAfterRead = false;
}

DomainReader::Objects DomainReader::loadNodes(const CDomainObjectPointer &object) const
{
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return {};
    }
    return readNodes(*project);
}

DomainReader::Objects DomainReader::loadSectionInspection(const CDomainObjectPointer &object)
{
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return {};
    }
    QVector<QSharedPointer<CSectionObject>> sections;
    const Objects result = readSectionInspections(*project, sections);
    for (const QSharedPointer<CSectionObject> &section : qAsConst(sections))
        setNodeSectionMapping(section);
    return result;
}

DomainReader::Objects DomainReader::loadLateralInspection(const CDomainObjectPointer &object) const
{
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return {};
    }
    return readLateralInspections(*project);
}

void DomainReader::setNodeSectionMapping(const QSharedPointer<CSectionObject> &section)
{
    if (!section)
        return;
    const QString id = section->id();
    const auto filed = m_pipeToNodes.constFind(id);
    if (filed != m_pipeToNodes.cend()) {
        m_nodeToPipe.remove(filed->first, id);
        m_nodeToPipe.remove(filed->second, id);
    }
    const QString from = section->readValue(SECTION_FROMNODE_REF_COLUMN).toString();
    const QString to = section->readValue(SECTION_TONODE_REF_COLUMN).toString();
    m_nodeToPipe.insert(from, id);
    m_nodeToPipe.insert(to, id);
    m_pipeToNodes.insert(id, qMakePair(from, to));
}

QList<QString> DomainReader::getConnectedSections(const QString &nodeId) const
{
    QList<QString> result = m_nodeToPipe.values(nodeId);
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

void DomainReader::initConnections()
{
    disconnectSignals();
    connect(&m_receiver, &NotificationsReceiver::objectCreated, this,
            &DomainReader::onObjectCreated);
    connect(&m_receiver, &NotificationsReceiver::objectDeleted, this,
            &DomainReader::onObjectRemoved);
    connect(&m_receiver, &NotificationsReceiver::objectUnloaded, this,
            &DomainReader::onObjectRemoved);
    connect(&m_receiver, &NotificationsReceiver::objectValueChanged, this,
            &DomainReader::onObjectChanged);
}

void DomainReader::disconnectSignals()
{
    disconnect(&m_receiver, nullptr, nullptr, nullptr);
    // Not forwarded any more: what waited for the read is not either.
    m_held.clear();
}

bool DomainReader::holds(Held::Kind kind, const CDomainObjectPointer &object, const QString &column,
                         const QVariant &previous)
{
    if (!m_reading)
        return false;
    m_held.push_back(Held{kind, object, column, previous});
    return true;
}

void DomainReader::onObjectRemoved(const CDomainObjectPointer &object)
{
    if (object && !holds(Held::Removed, object))
        emit objectRemoved(object->id());
}

void DomainReader::onObjectCreated(const CDomainObjectPointer &object)
{
    if (object && !holds(Held::Created, object))
        handleCreated(object);
}

void DomainReader::handleCreated(const CDomainObjectPointer &object)
{
    switch (object->objectType()) {
    case ObjectTypePipeObservation:
        emit observationInserted(object, false);
        break;
    case ObjectTypeNode:
        emit nodeInserted(object);
        break;
    case ObjectTypePipeInspection: {
        const CDomainObjectPointer parent = object->parentObject();
        if (!parent) {
            CLogger::logMessage(CLogger::Debug, kReaderSource,
                                QStringLiteral("Parent object needed"));
        } else if (parent->objectType() == ObjectTypeSection) {
            setNodeSectionMapping(parent.dynamicCast<CSectionObject>());
            emit sectionInspectionInserted(object);
        } else if (parent->objectType() == ObjectTypeLateral) {
            emit lateralInspectionInserted(object, false);
        } else {
            CLogger::logMessage(CLogger::Debug, kReaderSource,
                                QStringLiteral("Section or lateral object needed"));
        }
        break;
    }
    default:
        break;
    }
}

void DomainReader::onObjectChanged(const CDomainObjectPointer &object, const QString &column,
                                   int sourceId, const QVariant &previous)
{
    if (!object || sourceId == ShapeAccess::kOwnSourceId
        || holds(Held::Changed, object, column, previous))
        return;
    handleChanged(object, column, previous);
}

void DomainReader::handleChanged(const CDomainObjectPointer &object, const QString &column,
                                 const QVariant &previous)
{
    switch (object->objectType()) {
    case ObjectTypeSection:
        setNodeSectionMapping(object.dynamicCast<CSectionObject>());
        emit sectionModified(object);
        break;
    case ObjectTypeLateral:
        emit sectionModified(object);
        break;
    case ObjectTypePipeInspection:
        emit inspectionModified(object);
        break;
    case ObjectTypePipeObservation:
        emit observationModified(object);
        break;
    case ObjectTypeNode:
        if (column == QLatin1String("OBJ_Shape_WKT"))
            emit nodeShapeChanged(object, previous);
        emit nodeModified(object);
        break;
    default:
        break;
    }
}

} // namespace Tavrin::View3d
