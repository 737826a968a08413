/*
 * Builds the root entity of the 3D scene and gives QML its materials, layers, grid, selection,
 * node editing and GeoTIFF export. The constructor makes the grid, the default materials and the
 * plan loaders; the camera and the crawler arrive later through setters, and qmlOnCompleted then
 * links the distance counter. Selection works on guids: SelectionAwareness remembers them,
 * renderableByDomainGuid turns each into an object, and that object is told to change its look.
 * Nodes, sections and laterals are not stored here but looked up in the tables of SceneEntities.
 * Connecting two objects is a two-step affair, prepared by connectSelectedObjects and ended by
 * connectApply or connectCancel.
 */
#include "libscene3d/scene/sceneroot.h"

#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/epsgbounds.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/geotiff.h"
#include "libscene3d/interaction/cameracontroller.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrolbase.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/backgroundcontroller.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/plans/planloader.h"
#include "libscene3d/plans/sizeinfo.h"
#include "libscene3d/scene/connection.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/gridplane.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

#include "liblogging/clogger.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"

#include <QQmlEngine>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QPerVertexColorMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DInput/QMouseEvent>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QLayer>
#include <Qt3DRender/QRayCaster>

namespace Tavrin::View3d {

SceneRoot *SceneRoot::m_instance = nullptr;
// Static, so it can be read without a scene and is shared by all of them. As a QPointer it turns
// null when the camera is destroyed, so callers of camera() have to expect null.
QPointer<Qt3DRender::QCamera> SceneRoot::m_camera;

SceneRoot::SceneRoot(Qt3DCore::QNode *parent)
    : Qt3DCore::QEntity(parent),
      m_entitiesManager(this, SystemControlProxy::instance()),
      m_materialPipe(new Qt3DExtras::QPhongMaterial(this)),
      m_materialNode(new Qt3DExtras::QPhongMaterial(this)),
      m_materialNodeSelected(new Qt3DExtras::QPhongMaterial(this)),
      m_materialCone(new Qt3DExtras::QPhongMaterial(this)),
      m_materialSelected(new Qt3DExtras::QPhongMaterial(this)),
      m_materialConnection(new Qt3DExtras::QPhongMaterial(this)),
      m_gridMaterial(new Qt3DExtras::QPerVertexColorMaterial),
      m_rayCaster(new Qt3DRender::QRayCaster(this)),
      m_selection(SelectionAwareness::instance()),
      m_planLoader(new BackgroundLoader(this, m_camera)),
      m_floorPlanLoader(new FloorPlanLoader(this, m_camera)),
      m_geoTiffWorker(new GeoTiffWorker(this))
{
    // Set before anything else is built, so that code called from the rest of this constructor
    // already finds the scene through instance(). A scene made later takes the place over.
    m_instance = this;
    connect(GlobalNav::instance(), &GlobalNav::shortTap, this, &SceneRoot::onShortTap);
    // Qt calls slots in the order they were connected, so on a project change the selection and
    // the pending connections are dropped before the geo projector is reset by the next
    // connection.
    connect(AppState::instance(), &AppState::activeProjectChanged, this,
            &SceneRoot::cleanupBeforeProjectChanged);
    connect(AppState::instance(), &AppState::activeProjectChanged, GdalGeoProjector::instance(),
            &GdalGeoProjector::deinit);
    // The grid has to exist before setCamera, gridSize or gridSeaLevel are used, since they
    // dereference it without a test.
    createGridPlane();
    // Replaces the plain Phong material that the initialiser list put in the selected slot.
    createSetDefaultMaterialSelected();
    SceneEntities::instance()->initConnections();
    addComponent(m_rayCaster);
    bindGeoTiffWorker();
}

SceneRoot::~SceneRoot()
{
    // Entities destroyed with the scene look for it; a dangling instance would crash them.
    if (m_instance == this)
        m_instance = nullptr;
    // Deleted in the destructor body, so the loaders go while the members of the scene still
    // exist.
    delete m_planLoader;
    delete m_floorPlanLoader;
}

SceneRoot *SceneRoot::instance()
{
    return m_instance;
}

Qt3DRender::QCamera *SceneRoot::camera()
{
    return m_camera;
}

// Has to run before QML that imports the module is loaded, because the engine resolves type names
// against what is registered by then. The names given here are what QML and queued signals see,
// and they can differ from the C++ ones: Node is known as Node3d and FlaggedTransform as
// TransformFlags.
void SceneRoot::registerMetaTypes()
{
    qRegisterMetaType<CameraController::ControlModes>("CameraController.ControlModes");
    qRegisterMetaType<CameraController::ControlPlanes>("CameraController.ControlPlanes");
    qRegisterMetaType<Crawler *>("Crawler*");
    qRegisterMetaType<Node *>("Node3d*");
    qRegisterMetaType<Section *>("Section*");
    qRegisterMetaType<Renderable *>("Renderable*");
    qRegisterMetaType<TouchControlBase *>("TouchControlBase*");
    qRegisterMetaType<FlaggedTransform *>("FlaggedTransform*");
    qRegisterMetaType<BackgroundLoader *>("BackgroundLoader*");
    qRegisterMetaType<PlanLoader *>("PlanLoader*");
    qRegisterMetaType<FloorPlanLoader *>("FloorPlanLoader*");
    qRegisterMetaType<BackgroundController *>("BackgroundController*");
    const char *module = "com.tavrin.view3d";
    // QML may name this type and read its properties, but an attempt to create one fails with the
    // message given.
    qmlRegisterUncreatableType<IBackgroundPlan>(module, 1, 0, "IBackgroundPlan",
                                                QStringLiteral("IBackgroundPlan is an interface"));
    qRegisterMetaType<SizeInfo>("SizeInfo");
    qRegisterMetaType<SizeInfo>();
    qmlRegisterType<CameraController>(module, 1, 0, "CameraController");
    qmlRegisterType<SceneRoot>(module, 1, 0, "SceneRoot");
    qmlRegisterType<Utils3d>(module, 1, 0, "Utils3d");
    qmlRegisterType<Node>(module, 1, 0, "Node3d");
    qmlRegisterType<Crawler>(module, 1, 0, "Crawler");
    qmlRegisterType<FlaggedTransform>(module, 1, 0, "TransformFlags");
    qmlRegisterType<BackgroundController>(module, 1, 0, "BackgroundController");
    // The callback is run by the engine when QML first uses the singleton, not at registration.
    qmlRegisterSingletonType<SceneEntities>(module, 1, 0, "SceneEntities",
                                            &SceneEntities::qmlSingletonInstance);
    qRegisterMetaType<EpsgBounds>("EpsgBounds");
    qmlRegisterUncreatableMetaObject(EpsgBounds::staticMetaObject, module, 1, 0, "EpsgBounds",
                                     QStringLiteral("EpsgBounds cannot be created in QML"));
}

// Shared body of the material setters. The slot is a reference to the member pointer, so the
// assignment changes the member itself, and the signal is passed as a pointer to member so that
// each setter announces its own property. Setting the same material again emits nothing, which
// keeps QML bindings from triggering each other in a loop. The previous material is not deleted
// here; those created by the scene with it as parent live on as its children.
void SceneRoot::setMaterial(Qt3DRender::QMaterial *&slot, Qt3DRender::QMaterial *material,
                            void (SceneRoot::*signal)(Qt3DRender::QMaterial *))
{
    if (material == slot)
        return;
    slot = material;
    emit(this->*signal)(material);
}

void SceneRoot::setMaterialPipe(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialPipe, material, &SceneRoot::materialPipeChanged);
}

void SceneRoot::setMaterialNode(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialNode, material, &SceneRoot::materialNodeChanged);
}

void SceneRoot::setMaterialNodeSelected(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialNodeSelected, material, &SceneRoot::materialNodeSelectedChanged);
}

void SceneRoot::setMaterialCone(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialCone, material, &SceneRoot::materialConeChanged);
}

void SceneRoot::setMaterialConnection(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialConnection, material, &SceneRoot::materialConnectionChanged);
}

void SceneRoot::setMaterialSelected(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialSelected, material, &SceneRoot::materialSelectedChanged);
}

void SceneRoot::setVertexLabelMaterial(Qt3DRender::QMaterial *material)
{
    setMaterial(m_materialVertexLabel, material, &SceneRoot::vertexLabelMaterialChanged);
}

void SceneRoot::setLayerGrid(Qt3DRender::QLayer *layer)
{
    if (layer == m_layerGrid)
        return;
    m_layerGrid = layer;
    emit layerGridChanged(layer);
}

void SceneRoot::setLayerObservation(Qt3DRender::QLayer *layer)
{
    if (layer == m_layerObservation)
        return;
    m_layerObservation = layer;
    emit layerObservationChanged(layer);
}

void SceneRoot::setLayerStructure(Qt3DRender::QLayer *layer)
{
    if (layer == m_layerStructure)
        return;
    m_layerStructure = layer;
    emit layerStructureChanged(layer);
}

// The grid plane is not touched directly: it follows gridVisibleChanged through the connection
// made in createGridPlane.
void SceneRoot::setGridVisible(bool visible)
{
    if (visible == m_gridVisible)
        return;
    m_gridVisible = visible;
    emit gridVisibleChanged(visible);
}

void SceneRoot::setBackgroundVisible(bool visible)
{
    if (visible == m_backgroundVisible)
        return;
    m_backgroundVisible = visible;
    emit backgroundVisibleChanged(visible);
}

void SceneRoot::setSceneWidth(double width)
{
    if (qFuzzyCompare(double(m_sceneWidth), width))
        return;
    m_sceneWidth = float(width);
    emit sceneWidthChanged(width);
}

void SceneRoot::setSceneHeight(double height)
{
    if (qFuzzyCompare(double(m_sceneHeight), height))
        return;
    m_sceneHeight = float(height);
    emit sceneHeightChanged(height);
}

void SceneRoot::setCamera(Qt3DRender::QCamera *camera)
{
    m_camera = camera;
    // The loaders exist before the QML binds the camera; plans made later follow this one.
    m_planLoader->setCamera(camera);
    m_floorPlanLoader->setCamera(camera);
    if (!camera)
        return;
    // Keeps the grid in step with zoom and pan. The length of the view vector, which is the
    // distance from the camera to its view centre, is multiplied by a factor stored on the camera
    // as a dynamic property: a factor of 0.5 and a distance of 40 ask the grid for a size fit for
    // 20. If the property is missing, toFloat gives 0 and so the distance passed is 0. The
    // connection ends when the camera or the scene is destroyed, so the captured pointer is not
    // used after that.
    connect(camera, &Qt3DRender::QCamera::viewVectorChanged, this, [this, camera] {
        const float factor = camera->property("viewVectorLenToFovScale").toFloat();
        m_gridPlane->resizeForDistance(factor * camera->viewVector().length());
        m_gridPlane->reposition(camera->viewCenter());
    });
}

void SceneRoot::createSetDefaultMaterialSelected()
{
    auto *material = new Qt3DExtras::QGoochMaterial(this);
    material->setAlpha(0.12f);
    material->setBeta(1.0f);
    material->setShininess(0.1f);
    // Cool and warm are the two ends of the Gooch shading. Being equal, they leave no colour shift
    // across the surface, and the black diffuse and specular parts add no tint of their own.
    material->setCool(QColor(12, 12, 255));
    material->setWarm(QColor(12, 12, 255));
    material->setDiffuse(QColor(0, 0, 0));
    material->setSpecular(QColor(0, 0, 0));
    setMaterialSelected(material);
}

void SceneRoot::createGridPlane()
{
    m_gridPlane = new GridPlane(this, m_gridMaterial);
    // The signal only reports later changes, so the starting visibility has to be applied by hand.
    m_gridPlane->setEnabled(m_gridVisible);
    connect(this, &SceneRoot::gridVisibleChanged, m_gridPlane,
            [this] { m_gridPlane->setEnabled(m_gridVisible); });
    connect(m_gridPlane, &GridPlane::gridSquareSizeChanged, this,
            [this](float size) { emit gridSizeChanged(double(size)); });
    connect(m_gridPlane, &GridPlane::positionChanged, this, &SceneRoot::gridSeaLevelChanged);
}

double SceneRoot::gridSize() const
{
    return double(m_gridPlane->squareSize());
}

// The scene is laid out relative to the origin of the geo projector, with y pointing up, so the
// real height is the sum of both. A grid at y = -3 with an origin at y = 120 reports 117.
double SceneRoot::gridSeaLevel() const
{
    return double(m_gridPlane->position().y() + float(GdalGeoProjector::instance()->origin().y));
}

void SceneRoot::setCrawler(Crawler *crawler)
{
    if (crawler == m_crawler)
        return;
    m_crawler = crawler;
    if (crawler)
        setupCrawler();
    emit crawlerChanged();
}

Crawler *SceneRoot::crawler() const
{
    return m_crawler;
}

void SceneRoot::setupCrawler()
{
    SceneEntities::instance()->setCrawler(m_crawler);
    // The crawler is the context object, so the connection ends with it. The lambda reads
    // m_crawler when it runs, not when it is connected, and the scene may have been given a null
    // crawler in between, hence the test.
    connect(AppState::instance(), &AppState::activeInspectionChanged, m_crawler,
            [this](const Tavrin::Database::CDomainObjectPointer &inspection) {
                if (m_crawler)
                    m_crawler->setEnabled(!inspection.isNull());
            });
}

void SceneRoot::setRayCaster(Qt3DRender::QRayCaster *rayCaster)
{
    if (rayCaster == m_rayCaster)
        return;
    m_rayCaster = rayCaster;
    emit rayCasterChanged();
}

PlanLoader *SceneRoot::planLoader() const
{
    return m_planLoader;
}

// Meant to run once, after the crawler has been set: a second call would repeat the connections,
// and each counter change would then be handled twice.
void SceneRoot::qmlOnCompleted()
{
    SystemControlProxy *proxy = SystemControlProxy::instance();
    connect(proxy, &SystemControlProxy::sectionDistanceCounterChanged, this,
            [this, proxy] { onDistanceValueChanged(proxy->sectionDistanceCounter()); });
    // The counter signals only changes, so without this call the crawler would not learn the
    // distance already reached until the next one. It goes straight to SceneEntities, so
    // distanceValueChanged is not emitted for the starting value.
    SceneEntities::instance()->onCrawlerPositionChanged(proxy->sectionDistanceCounter());
    m_entitiesManager.init();
    connect(this, &SceneRoot::lateralInProximity, GlobalNav::instance(),
            &GlobalNav::onLateralInProximity);
    connect(this, &SceneRoot::lateralNotInProximity, GlobalNav::instance(),
            &GlobalNav::onLateralNotInProximity);
}

void SceneRoot::onDistanceValueChanged(double distance)
{
    // The entities are updated first, so listeners to distanceValueChanged find them already told
    // of the new distance.
    SceneEntities::instance()->onCrawlerPositionChanged(distance);
    emit distanceValueChanged(distance);
}

// Without a plan the layer counts as not locked, and setPlanLayerLock then has no effect: the lock
// belongs to the plan and is not remembered for one loaded later.
bool SceneRoot::planLayerLock() const
{
    IBackgroundPlan *plan = SceneEntities::instance()->getBackgroundPlan();
    return plan && plan->isLocked();
}

void SceneRoot::setPlanLayerLock(bool lock)
{
    if (IBackgroundPlan *plan = SceneEntities::instance()->getBackgroundPlan())
        plan->setLock(lock);
}

void SceneRoot::setPlanLayerEnabled(bool enabled)
{
    if (enabled == m_planLayerEnabled)
        return;
    m_planLayerEnabled = enabled;
    emit planLayerEnabledChanged(enabled);
    SceneEntities *entities = SceneEntities::instance();
    // A plan still waiting for confirmation takes precedence, and the current plan is then left
    // unchanged.
    IBackgroundPlan *target = entities->getBackgroundPlanToConfirm()
                                      ? entities->getBackgroundPlanToConfirm()
                                      : entities->getBackgroundPlan();
    if (target)
        target->setEnabled(
                enabled
                && (m_planLayerOnAllViewModes
                    || GlobalNav::instance()->viewType() == CameraController::View2dTop));
}

void SceneRoot::setSelectionsEnabled(bool enabled)
{
    if (enabled == m_selectionsEnabled)
        return;
    m_selectionsEnabled = enabled;
    emit selectionsEnabledChanged();
}

void SceneRoot::setMaxSelection(int maxSelection)
{
    if (maxSelection == m_maxSelection)
        return;
    m_maxSelection = maxSelection;
    emit maxSelectionChanged();
}

// Takes effect only while no node has a 3D position. After that the call is ignored, because
// moving the origin would put objects placed earlier and those placed later in different frames.
// The map variant below follows the same rule.
void SceneRoot::safeGeoProjectorInit(Tavrin::Database::WktPoint point, QString &projectionSystem)
{
    if (!sceneHasNodesWithPosition())
        GdalGeoProjector::instance()->init(point, projectionSystem);
}

void SceneRoot::safeGeoProjectorInitFromMap(double latit, double longit, double alitid)
{
    if (!sceneHasNodesWithPosition())
        GdalGeoProjector::instance()->initFromMap(latit, longit, alitid);
}

bool SceneRoot::sceneHasNodesWithPosition() const
{
    for (Node *node : *SceneEntities::instance()->getNodes()) {
        if (node && node->has3dPosition())
            return true;
    }
    return false;
}

void SceneRoot::bindGeoTiffWorker()
{
    connect(m_geoTiffWorker, &GeoTiffWorker::progressChanged, this,
            &SceneRoot::geoTiffExportProgress);
    // A finished export is passed on only when it succeeded; failures reach QML through
    // exportError below, which drops the result code and keeps the text.
    connect(m_geoTiffWorker, &GeoTiffWorker::exportFinished, this,
            [this](GeoTiff::ExportResult result, const QString &path) {
                if (result == GeoTiff::Success)
                    emit geoTiffExportFinished(path);
            });
    connect(m_geoTiffWorker, &GeoTiffWorker::exportError, this,
            [this](GeoTiff::ExportResult, const QString &message) {
                emit geoTiffExportError(message);
            });
}

// Returns the plan as an image ready for export, or null with the reason in error. The string must
// be empty on entry, since the outcome is decided by whether it is still empty at the end.
BackgroundImage *SceneRoot::exportableImage(QString *error) const
{
    IBackgroundPlan *plan = SceneEntities::instance()->getBackgroundPlan();
    auto *image = qobject_cast<BackgroundImage *>(plan);
    // The order matters for the message: with no plan the cast also gives null, so the missing
    // plan has to be tested before the wrong type, and the path can only be read once the image is
    // known to exist.
    if (!plan)
        *error = QStringLiteral("No background plan available");
    else if (!image)
        *error = QStringLiteral("Background plan is not an image");
    else if (image->fullPath().isEmpty())
        *error = QStringLiteral("Background image path is empty");
    else if (m_geoTiffWorker->isExporting())
        *error = QStringLiteral("Export already in progress");
    return error->isEmpty() ? image : nullptr;
}

void SceneRoot::saveTiffAsync()
{
    QString error;
    BackgroundImage *image = exportableImage(&error);
    if (!image) {
        emit geoTiffExportError(error);
        return;
    }
    m_geoTiffWorker->exportToGeoTiffAsync(image, GeoTiff::outputPathFor(image->fullPath()),
                                          *GdalGeoProjector::instance());
}

// Calls the export directly instead of through the worker, so the caller waits for it and none of
// the worker's signals are raised. It still refuses to start while the worker is exporting.
void SceneRoot::saveTiff()
{
    QString error;
    if (BackgroundImage *image = exportableImage(&error))
        GeoTiff::exportToGeoTiff(image, GeoTiff::outputPathFor(image->fullPath()),
                                 *GdalGeoProjector::instance(), {});
}

// Clears the remembered guids without going through deselectAll of the scene, so no renderable is
// told to change its look and no selection signal is emitted from here. Pending connections are
// forgotten, neither applied nor cancelled.
void SceneRoot::cleanupBeforeProjectChanged()
{
    m_selection->deselectAll();
    m_pendingConnections.clear();
}

// Tries nodes, then sections by inspection id, then laterals, and returns the first match or null.
// Nodes and sections are keyed lookups. Laterals are compared one by one on their own guid,
// because a joint's guid has to be matched as well.
Renderable *SceneRoot::renderableByDomainGuid(const QString &guid) const
{
    if (guid.isEmpty())
        return nullptr;
    SceneEntities *entities = SceneEntities::instance();
    if (!entities->getNodes()->isEmpty()) {
        if (Node *node = entities->getNodes()->value(guid))
            return node;
    }
    if (Section *section = entities->pipeEntities.getByInspectionId(guid))
        return section;
    for (Renderable *connection : *entities->getLateralConnections()) {
        if (!connection)
            continue;
        if (connection->guid() == guid)
            return connection;
        // A tap on the lateral's joint names the joint, not the observation that carries it.
        if (auto *observation = qobject_cast<ObservationConnection *>(connection)) {
            const QSharedPointer<ConnectionPoint> joint = observation->getConnectionPoint();
            // The joint is owned by shared pointers and only a plain pointer leaves this method,
            // so the result is for use at once and not for keeping.
            if (joint && joint->guid() == guid)
                return joint.data();
        }
    }
    return nullptr;
}

// Narrower than renderableByDomainGuid: laterals and their joints are not searched. The cast makes
// the variant hold a QObject pointer even when nothing was found, so QML receives null and not
// undefined.
QVariant SceneRoot::getRenderableByDomainGuid(const QString &guid)
{
    SceneEntities *entities = SceneEntities::instance();
    Renderable *renderable = entities->getNodes()->value(guid);
    if (!renderable)
        renderable = entities->pipeEntities.getByInspectionId(guid);
    return QVariant::fromValue(static_cast<QObject *>(renderable));
}

bool SceneRoot::isSelected(const QString &guid) const
{
    return m_selection->isSelected(guid);
}

bool SceneRoot::nothingSelected() const
{
    return m_selection->nothingSelected();
}

Renderable *SceneRoot::selectedRenderable() const
{
    return renderableByDomainGuid(m_selection->lastSelected());
}

QVariant SceneRoot::selectedRenderableVariant() const
{
    return QVariant::fromValue(selectedRenderable());
}

int SceneRoot::selectionsCount() const
{
    return m_selection->selectedGuids().size();
}

// Common end of both ways to select. It returns the selected object, or an invalid variant if the
// selection was refused. The renderable is marked only after its guid has been recorded, and the
// signal comes last, so listeners see the finished state.
QVariant SceneRoot::selectRenderable(Renderable *renderable, bool add)
{
    if (!renderable)
        return QVariant();
    const QString guid = renderable->guid();
    // Selecting the sole selected object again changes nothing and emits nothing, whether or not
    // add is set.
    if (m_selection->onlyOneSelected() && m_selection->lastSelected() == guid)
        return QVariant::fromValue(renderable);
    auto *node = qobject_cast<Node *>(renderable);
    // A real node without a 3D position has no place in the scene to show as selected, so it is
    // refused before the old selection is given up. Virtual nodes are exempt.
    if (node && !node->isVirtual() && !node->has3dPosition())
        return QVariant();
    if (add) {
        m_selection->selectNext(guid);
    } else {
        // False leaves the transform control of the active object as it is, because another object
        // is selected right after. The call also ends connection mode and sets the limit back to
        // 1.
        deselectAll(false);
        m_selection->selectOne(guid);
    }
    renderable->setAsSelected();
    emit selectedRenderableChanged(renderable);
    return QVariant::fromValue(renderable);
}

QVariant SceneRoot::selectOneByDomainGuid(const QString &guid)
{
    if (!m_selectionsEnabled)
        return QVariant();
    return selectRenderable(renderableByDomainGuid(guid), false);
}

QVariant SceneRoot::selectNextByDomainGuid(const QString &guid)
{
    if (!m_selectionsEnabled)
        return QVariant();
    // Compares the count before adding. With a limit of 2, the first and second objects are
    // accepted and a third is refused with maxSelectionExceeded(2). The limit is 1 after each
    // completed deselectAll, so it has to be raised before a second object can be added.
    if (selectionsCount() >= m_maxSelection) {
        emit maxSelectionExceeded(m_maxSelection);
        return QVariant();
    }
    return selectRenderable(renderableByDomainGuid(guid), true);
}

void SceneRoot::logQNodeToRenderableCastError() const
{
    Logging::CLogger::logMessage(
            Logging::CLogger::Error, QStringLiteral("Tavrin::SceneRoot"),
            QStringLiteral("Cannot dynamic cast existing QNode to Renderable"));
}

// Does nothing at all while selections are disabled, not even the reset of connection mode and
// limit at the end.
void SceneRoot::deselectAll(bool enableGlobalNav)
{
    if (!m_selectionsEnabled)
        return;
    bool deselected = false;
    // A list of its own, so the loop does not depend on the selection staying unchanged while the
    // renderables are being deselected.
    const QList<QString> selected = m_selection->selectedGuids();
    for (const QString &guid : selected) {
        if (Renderable *renderable = renderableByDomainGuid(guid)) {
            renderable->setAsDeselected();
            deselected = true;
        } else {
            logQNodeToRenderableCastError();
        }
    }
    if (deselected) {
        m_selection->deselectAll();
        if (enableGlobalNav)
            GlobalNav::instance()->setActiveObjectTransformControl(false);
        emit selectedRenderableChanged(nullptr);
    }
    // Reached even if nothing was selected, so a tap into empty space also leaves connection mode.
    GlobalNav::instance()->setConnectionMode(false);
    setMaxSelection(1);
}

void SceneRoot::deselectByDomainGuid(const QString &guid)
{
    // Forced: a node destroyed right after its selection would otherwise stay selected for
    // good, counted and resolving to nothing.
    m_selection->deselect(guid, true);
    // Looked up after the guid has been dropped, and null if the object is already gone; the
    // signal is emitted either way.
    if (Renderable *renderable = renderableByDomainGuid(guid))
        renderable->setAsDeselected();
    emit selectedRenderableChanged(nullptr);
}

void SceneRoot::onShortTap(Qt3DInput::QMouseEvent *mouseEvent)
{
    // A tap that is just selecting an object also arrives here, and without this test it would
    // undo that selection at once.
    if (m_selection->selectionInProgress())
        return;
    deselectAll(true);
    emit deselectionMouseEvent(mouseEvent);
}

void SceneRoot::connectSelectedObjects()
{
    // Only the first two guids of the list count, and further ones are ignored. Both must still
    // resolve to objects, otherwise nothing is connected and the selection stays.
    const QList<QString> selected = m_selection->selectedGuids();
    if (selected.size() < 2)
        return;
    Renderable *first = renderableByDomainGuid(selected.at(0));
    Renderable *second = renderableByDomainGuid(selected.at(1));
    if (!first || !second)
        return;
    first->connectTo(second);
    // Only the first object is remembered, as it is the one that was told to connect and so the
    // one to apply or cancel later. The selection can then be cleared without losing track of the
    // connection.
    m_pendingConnections.append(first);
    deselectAll(true);
}

void SceneRoot::connectApply()
{
    // The list is emptied before the first call, so anything that call sets off finds no pending
    // entries and cannot apply them twice. Entries are QPointers: an object destroyed in the
    // meantime reads as null and is skipped. connectCancel works the same way.
    const QList<QPointer<Renderable>> pending = std::exchange(m_pendingConnections, {});
    for (Renderable *renderable : pending) {
        if (renderable)
            renderable->connectApply();
    }
}

void SceneRoot::connectCancel()
{
    const QList<QPointer<Renderable>> pending = std::exchange(m_pendingConnections, {});
    for (Renderable *renderable : pending) {
        if (renderable)
            renderable->connectCancel();
    }
}

// The signal with null is emitted even if the id was not in the node table, in which case
// removeNode changes nothing.
void SceneRoot::deleteById(const QString &id)
{
    removeNode(id);
    emit selectedRenderableChanged(nullptr);
}

void SceneRoot::deleteSelected()
{
    Renderable *renderable = selectedRenderable();
    if (!renderable)
        return;
    // removeNode looks only in the node table, so a selected section or lateral is not deleted by
    // this.
    removeNode(renderable->guid());
    emit selectedRenderableChanged(nullptr);
}

// Out of the table, the selection and the picture at once, deleted once control is back in the
// event loop. Qt 3D keeps a list of new nodes to enter into the scene on its next call; a
// component added to a node in this turn (a label's picker) is not taken off that list when a
// node above it is deleted, and the call then works on freed memory. Taking a node out of the
// table alone left it drawn, selected and alive into the next project.
void SceneRoot::removeNode(const QString &guid)
{
    QHash<QString, Node *> *nodes = SceneEntities::instance()->getNodes();
    Node *node = nodes->value(guid);
    if (!node)
        return;
    nodes->remove(guid);
    m_selection->deselect(guid, true);
    node->setAsDeselected();
    node->setEnabled(false);
    node->deleteLater();
}

QVariant SceneRoot::createVirtualVisibleNode(QString virtualNodeName, QString nodeTypeHint)
{
    Node *node = Node::createVirtual(this, true, virtualNodeName, nodeTypeHint);
    node->createMesh(true);
    // Registering the node under its guid is what lets selection, showAllNodes and removeNode find
    // it; without the entry it would be drawn but out of their reach.
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    return QVariant::fromValue(static_cast<QObject *>(node));
}

void SceneRoot::showAllNodes()
{
    for (Node *node : *SceneEntities::instance()->getNodes()) {
        if (node)
            node->show();
        else
            Logging::CLogger::logMessage(Logging::CLogger::Error,
                                         QStringLiteral("Tavrin::SceneRoot"),
                                         QStringLiteral("showAllNodes: Node is null"));
    }
}

// Hides the nodes that report no connection and leaves the visibility of the others alone, so
// nodes hidden earlier stay hidden until showAllNodes.
void SceneRoot::hideNodesWithoutParentSection()
{
    for (Node *node : *SceneEntities::instance()->getNodes()) {
        if (!node)
            Logging::CLogger::logMessage(
                    Logging::CLogger::Error, QStringLiteral("Tavrin::SceneRoot"),
                    QStringLiteral("hideNodesWithoutParentSection: Node is null"));
        else if (!node->isConnected())
            node->setVisible(false);
    }
}

bool SceneRoot::sceneHasVirtualNodesWithPosition() const
{
    for (Node *node : *SceneEntities::instance()->getNodes()) {
        if (node && node->isVirtual())
            return true;
    }
    return false;
}

// Colours each pipe by the value its section's record holds in the given column. The palette maps
// such values to colour names: with "A" mapped to "red", a section whose column reads "A" turns
// red, while an empty or unlisted value takes the DEFAULTPIPECOLOR entry. If that entry is missing
// too, the pipe keeps its colour.
void SceneRoot::setSectionsColorWithPalette(QVariantMap colorPaletteMap,
                                            QString columnNameInSectionTable)
{
    const Database::CDomainObjectPointer active = AppState::instance()->getActiveProject();
    if (!active || active->objectType() != Database::ObjectTypeProject)
        return;
    const auto project = active.staticCast<Database::CProjectObject>();
    const QList<Section *> sections = SceneEntities::instance()->pipeEntities.getPipeEntities();
    for (Section *section : sections) {
        const Database::CDomainObjectPointer inspection =
                project->lookupObject(section->getDomainObjectId());
        // The scene's section carries the id of an inspection, while the column belongs to the
        // parent of that inspection, hence the step up. A section whose inspection or parent
        // cannot be found is skipped.
        const Database::CDomainObjectPointer parent =
                inspection ? inspection->parentObject() : Database::CDomainObjectPointer();
        if (!parent)
            continue;
        const QString value = parent->readValue(columnNameInSectionTable).toString();
        const QVariant entry = !value.isEmpty() && colorPaletteMap.contains(value)
                                       ? colorPaletteMap.value(value)
                                       : colorPaletteMap.value(QStringLiteral("DEFAULTPIPECOLOR"));
        if (!entry.isValid() || !section->pipe())
            continue;
        QColor color;
        color.setNamedColor(entry.toString());
        // A name QColor does not know would paint the pipe black.
        if (color.isValid())
            section->pipe()->setColor(color);
    }
}

// Returns the index to pass to setMarkerPosition: 0 for the first marker, 1 for the second. Only
// the transform is stored, since moving is all that is done to a marker afterwards; the entity
// itself belongs to the scene. The index stays right only as long as no earlier entry is taken out
// of the list.
int SceneRoot::createMarker(const QColor &color)
{
    auto *marker = new Qt3DCore::QEntity(this);
    auto *mesh = new Qt3DExtras::QCylinderMesh(marker);
    mesh->setLength(2.0f);
    mesh->setRadius(0.02f);
    auto *transform = new Qt3DCore::QTransform(marker);
    auto *material = new Qt3DExtras::QGoochMaterial(marker);
    material->setCool(color);
    material->setWarm(color);
    marker->addComponent(mesh);
    marker->addComponent(transform);
    marker->addComponent(material);
    m_markers.append(transform);
    return m_markers.size() - 1;
}

void SceneRoot::setMarkerPosition(int index, const QVector3D &position)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < m_markers.size())
        m_markers.at(index)->setTranslation(position);
}

// Gives the matrix that turns the direction from a to b into the direction from c to d, with a as
// the fixed point. Only directions count: the lengths are normalised away, and a is not moved onto
// c. With a and c at the origin, b = (1, 0, 0) and d = (0, 1, 0), the result is a quarter turn
// about the z axis.
QMatrix4x4 SceneRoot::rotationMatrixFromFourPoints(QVector3D a, QVector3D b, QVector3D c,
                                                   QVector3D d) const
{
    QQuaternion rotation = QQuaternion::rotationTo((b - a).normalized(), (d - c).normalized());
    QVector3D axis;
    float angle = 0;
    // rotateAround needs an axis and an angle, so the quaternion is taken apart first.
    Utils3d::getAxisAndAngle(rotation, axis, angle);
    return Qt3DCore::QTransform::rotateAround(a, angle, axis);
}

} // namespace Tavrin::View3d
