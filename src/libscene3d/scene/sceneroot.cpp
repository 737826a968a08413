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
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/gridplane.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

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
    m_instance = this;
    connect(GlobalNav::instance(), &GlobalNav::shortTap, this, &SceneRoot::onShortTap);
    connect(AppState::instance(), &AppState::activeProjectChanged, this,
            &SceneRoot::cleanupBeforeProjectChanged);
    connect(AppState::instance(), &AppState::activeProjectChanged, GdalGeoProjector::instance(),
            &GdalGeoProjector::deinit);
    createGridPlane();
    createSetDefaultMaterialSelected();
    SceneEntities::instance()->initConnections();
    addComponent(m_rayCaster);
    bindGeoTiffWorker();
}

SceneRoot::~SceneRoot()
{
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
    qmlRegisterSingletonType<SceneEntities>(module, 1, 0, "SceneEntities",
                                            &SceneEntities::qmlSingletonInstance);
    qRegisterMetaType<EpsgBounds>("EpsgBounds");
    qmlRegisterUncreatableMetaObject(EpsgBounds::staticMetaObject, module, 1, 0, "EpsgBounds",
                                     QStringLiteral("EpsgBounds cannot be created in QML"));
}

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
    material->setCool(QColor(12, 12, 255));
    material->setWarm(QColor(12, 12, 255));
    material->setDiffuse(QColor(0, 0, 0));
    material->setSpecular(QColor(0, 0, 0));
    setMaterialSelected(material);
}

void SceneRoot::createGridPlane()
{
    m_gridPlane = new GridPlane(this, m_gridMaterial);
    m_gridPlane->setEnabled(m_gridVisible);
    connect(this, &SceneRoot::gridVisibleChanged, m_gridPlane,
            [this] { m_gridPlane->setEnabled(m_gridVisible); });
    connect(m_gridPlane, &GridPlane::gridSquareSizeChanged, this, &SceneRoot::gridSizeChanged);
    connect(m_gridPlane, &GridPlane::positionChanged, this, &SceneRoot::gridSeaLevelChanged);
}

double SceneRoot::gridSize() const
{
    return m_gridPlane->gridSquareSize();
}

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

void SceneRoot::qmlOnCompleted()
{
    SystemControlProxy *proxy = SystemControlProxy::instance();
    connect(proxy, &SystemControlProxy::sectionDistanceCounterChanged, this,
            [this, proxy] { onDistanceValueChanged(proxy->sectionDistanceCounter()); });
    SceneEntities::instance()->onCrawlerPositionChanged(proxy->sectionDistanceCounter());
    m_entitiesManager.init();
    connect(this, &SceneRoot::lateralInProximity, GlobalNav::instance(),
            &GlobalNav::onLateralInProximity);
    connect(this, &SceneRoot::lateralNotInProximity, GlobalNav::instance(),
            &GlobalNav::onLateralNotInProximity);
}

void SceneRoot::onDistanceValueChanged(double distance)
{
    SceneEntities::instance()->onCrawlerPositionChanged(distance);
    emit distanceValueChanged(distance);
}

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
    const auto nodes = *SceneEntities::instance()->getNodes();
    for (Node *node : nodes) {
        if (node && node->hasPosition())
            return true;
    }
    return false;
}

void SceneRoot::bindGeoTiffWorker()
{
    connect(m_geoTiffWorker, &GeoTiffWorker::progressChanged, this,
            &SceneRoot::geoTiffExportProgress);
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

BackgroundImage *SceneRoot::exportableImage(QString *error) const
{
    IBackgroundPlan *plan = SceneEntities::instance()->getBackgroundPlan();
    auto *image = qobject_cast<BackgroundImage *>(plan);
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

void SceneRoot::saveTiff()
{
    QString error;
    if (BackgroundImage *image = exportableImage(&error))
        GeoTiff::exportToGeoTiff(image, GeoTiff::outputPathFor(image->fullPath()),
                                 *GdalGeoProjector::instance(), {});
}

void SceneRoot::cleanupBeforeProjectChanged()
{
    m_selection->deselectAll();
    m_pendingConnections.clear();
}

Renderable *SceneRoot::renderableByDomainGuid(const QString &guid) const
{
    SceneEntities *entities = SceneEntities::instance();
    if (Node *node = entities->getNodes()->value(guid))
        return node;
    if (Section *section = entities->pipeEntities.getByInspectionId(guid))
        return section;
    if (Renderable *observation = entities->getObservations()->value(guid))
        return observation;
    return nullptr;
}

bool SceneRoot::isSelected(const QString &guid) const
{
    return m_selection->isSelected(guid);
}

bool SceneRoot::nothingSelected() const
{
    return m_selection->selected().isEmpty();
}

Renderable *SceneRoot::selectedRenderable() const
{
    const QStringList selected = m_selection->selected();
    return selected.isEmpty() ? nullptr : renderableByDomainGuid(selected.last());
}

int SceneRoot::selectionsCount() const
{
    return m_selection->selected().size();
}

bool SceneRoot::selectRenderable(const QString &guid, bool only)
{
    if (!m_selectionsEnabled)
        return false;
    Renderable *renderable = renderableByDomainGuid(guid);
    if (!renderable)
        return false;
    if (only) {
        for (const QString &other : m_selection->selected()) {
            if (Renderable *previous = renderableByDomainGuid(other))
                previous->setAsDeselected();
        }
        m_selection->deselectAll();
    } else if (m_selection->selected().size() >= m_maxSelection) {
        emit maxSelectionExceeded(m_maxSelection);
        return false;
    }
    m_selection->select(guid);
    renderable->setAsSelected();
    emit selectedRenderableChanged(renderable);
    return true;
}

QVariant SceneRoot::selectOneByDomainGuid(const QString &guid)
{
    return selectRenderable(guid, true);
}

QVariant SceneRoot::selectNextByDomainGuid(const QString &guid)
{
    return selectRenderable(guid, false);
}

QVariant SceneRoot::getRenderableByDomainGuid(const QString &guid)
{
    Renderable *renderable = renderableByDomainGuid(guid);
    return renderable ? QVariant::fromValue(renderable) : QVariant();
}

void SceneRoot::deselectAll(bool enableGlobalNav)
{
    for (const QString &guid : m_selection->selected()) {
        if (Renderable *renderable = renderableByDomainGuid(guid))
            renderable->setAsDeselected();
    }
    m_selection->deselectAll();
    if (enableGlobalNav)
        GlobalNav::instance()->setActiveObjectTransformControl(false);
    emit selectedRenderableChanged(nullptr);
}

void SceneRoot::onShortTap(Qt3DInput::QMouseEvent *mouseEvent)
{
    deselectAll();
    emit deselectionMouseEvent(mouseEvent);
}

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
    if (index >= 0 && index < m_markers.size())
        m_markers.at(index)->setTranslation(position);
}

QMatrix4x4 SceneRoot::rotationMatrixFromFourPoints(QVector3D a, QVector3D b, QVector3D c,
                                                   QVector3D d) const
{
    QQuaternion rotation = QQuaternion::rotationTo((b - a).normalized(), (d - c).normalized());
    QVector3D axis;
    float angle = 0;
    Utils3d::getAxisAndAngle(rotation, axis, angle);
    return Qt3DCore::QTransform::rotateAround(a, angle, axis);
}

} // namespace Tavrin::View3d
