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
#include "libsettings/appstate.h"

using namespace Tavrin::Database;
using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {
const QString kReaderSource = QStringLiteral("View3d::DomainReader");
const QString kInvalidProject = QStringLiteral("CQmlDomainObject project is not valid");
} // namespace

DomainReader::DomainReader(QObject *parent) : QObject(parent)
{
    if (IDomainNotificationManager *manager = CDatabaseLibrary::notificationManager()) {
        m_mapper = std::make_unique<CAsyncNotificationMapper>(*manager);
        m_mapper->addGlobalNotificationReceiver(m_receiver);
    }
}

DomainReader::~DomainReader()
{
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
                &DomainReader::removeAllRows);
    const CDomainObjectPointer project = state->getActiveProject();
    if (!project || !state->is3dProjectActive())
        return;
    populateObjects(project);
    loadBackgroundPlan(Tavrin::QmlWrapper::CQmlDomainObject(project));
    initConnections();
    if (const CDomainObjectPointer inspection = state->getActiveInspection())
        emit activeInspectionChanged(inspection);
}

void DomainReader::removeAllRows()
{
    m_nodeToPipe.clear();
    m_pipeToNodes.clear();
    if (!m_sceneFilled)
        return;
    m_sceneFilled = false;
    emit allRowsRemoved();
}

void DomainReader::onProjectChanged(const CDomainObjectPointer &object)
{
    const QSharedPointer<CProjectObject> project =
            object ? CDomainObject::projectFromObject(object) : QSharedPointer<CProjectObject>();
    if (!project) {
        LabelsPositionsLoader::instance()->saveLabelsPositionsForPreviousProject();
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
    loadBackgroundPlan(Tavrin::QmlWrapper::CQmlDomainObject(project));
    initConnections();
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

void DomainReader::populateObjects(const CDomainObjectPointer &project)
{
    const Objects nodes = loadNodes(project);
    const Objects sections = loadSectionInspection(project);
    const Objects laterals = loadLateralInspection(project);
    // The observations are built per inspection, but their rows are read for all of them at
    // once: a query per inspection costs more in preparing than in rows.
    CDomainObject::loadObjectLists(sections.toList() + laterals.toList(),
                                   ObjectListTypePipeObservations);
    QList<CDomainObjectPointer> observations;
    for (const Objects &inspections : {sections, laterals}) {
        for (const CDomainObjectPointer &inspection : inspections) {
            if (const CDomainObjectListPointer list =
                        inspection ? inspection->requestObjectList(ObjectListTypePipeObservations)
                                   : CDomainObjectListPointer())
                observations += *list;
        }
    }
    CDomainObject::loadContents(observations);
    m_sceneFilled = true;
    for (const CDomainObjectPointer &node : nodes)
        emit nodeInserted(node);
    for (const CDomainObjectPointer &inspection : sections)
        emit sectionInspectionInserted(inspection);
    for (const CDomainObjectPointer &inspection : laterals)
        emit lateralInspectionInserted(inspection, true);
}

DomainReader::Objects DomainReader::loadNodes(const CDomainObjectPointer &object) const
{
    Objects result;
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return result;
    }
    // Every row is read when its entity is built: each table's rows in one pass instead.
    project->loadListContents(ObjectListTypeNodes);
    for (int i = 0; i < project->nodeCount(); ++i)
        result.append(project->node(i));
    return result;
}

DomainReader::Objects DomainReader::loadSectionInspection(const CDomainObjectPointer &object)
{
    Objects result;
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return result;
    }
    project->loadListContents(ObjectListTypeSections);
    loadInspectionLists(project->requestObjectList(ObjectListTypeSections));
    for (int i = 0; i < project->sectionCount(); ++i) {
        const QSharedPointer<CSectionObject> section = project->section(i);
        if (!section)
            continue;
        setNodeSectionMapping(section);
        for (int j = 0; j < section->inspectionCount(); ++j)
            result.append(section->inspection(j));
    }
    CDomainObject::loadContents(result.toList());
    return result;
}

DomainReader::Objects DomainReader::loadLateralInspection(const CDomainObjectPointer &object) const
{
    Objects result;
    const auto project = object.dynamicCast<CProjectObject>();
    if (!project) {
        CLogger::logMessage(CLogger::Error, kReaderSource, kInvalidProject);
        return result;
    }
    project->loadListContents(ObjectListTypeLaterals);
    loadInspectionLists(project->requestObjectList(ObjectListTypeLaterals));
    for (int i = 0; i < project->lateralCount(); ++i) {
        const QSharedPointer<CLateralObject> lateral = project->lateral(i);
        if (!lateral)
            continue;
        for (int j = 0; j < lateral->inspectionCount(); ++j)
            result.append(lateral->inspection(j));
    }
    CDomainObject::loadContents(result.toList());
    return result;
}

void DomainReader::loadInspectionLists(const CDomainObjectListPointer &pipes)
{
    // A statement per pipe costs more in preparing than in rows.
    if (pipes)
        CDomainObject::loadObjectLists(*pipes, ObjectListTypePipeInspections);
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
}

void DomainReader::onObjectRemoved(const CDomainObjectPointer &object)
{
    if (object)
        emit objectRemoved(object->id());
}

void DomainReader::onObjectCreated(const CDomainObjectPointer &object)
{
    if (!object)
        return;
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

void DomainReader::onObjectChanged(const CDomainObjectPointer &object, const QString &,
                                   int sourceId)
{
    if (!object || sourceId == ShapeAccess::kOwnSourceId)
        return;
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
        emit nodeModified(object);
        break;
    default:
        break;
    }
}

} // namespace Tavrin::View3d
