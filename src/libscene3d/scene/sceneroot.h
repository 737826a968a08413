/*
 * Holds the scene-wide state that QML binds to as properties and that C++ code reaches through the
 * static instance() and camera(). The inline getters only read members, while setters, selection,
 * node handling and export are implemented out of line and report through the signals. Materials,
 * layers and the ray caster are raw pointers that do not clear themselves, whereas the camera, the
 * crawler and the pending connections sit in QPointer. Section depends on this object to learn
 * whether it is selected, to borrow the ray caster and selection material, and to parent entities
 * that must not move with the section.
 */
#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/entitiesmanager.h"

#include "libprojectdb/io/wktpoint.h"

#include <QList>
#include <QMatrix4x4>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <Qt3DCore/QEntity>

namespace Qt3DCore {
class QTransform;
}
namespace Qt3DInput {
class QMouseEvent;
}
namespace Qt3DRender {
class QCamera;
class QLayer;
class QMaterial;
class QRayCaster;
} // namespace Qt3DRender

namespace Tavrin::View3d {

class BackgroundImage;
class BackgroundLoader;
class Crawler;
class FloorPlanLoader;
class GeoTiffWorker;
class GridPlane;
class PlanLoader;
class Renderable;
class SelectionAwareness;

// The root entity of the 3D network view: the shared materials, layers, grid, camera, crawler,
// plan loaders and entity registry. The QML scene makes exactly one.
class LIBSCENE3D_EXPORT SceneRoot : public Qt3DCore::QEntity
{
    Q_OBJECT
    Q_PROPERTY(Qt3DRender::QMaterial *materialPipe READ materialPipe WRITE setMaterialPipe NOTIFY
                       materialPipeChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialNode READ materialNode WRITE setMaterialNode NOTIFY
                       materialNodeChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialNodeSelected READ materialNodeSelected WRITE
                       setMaterialNodeSelected NOTIFY materialNodeSelectedChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialCone READ materialCone WRITE setMaterialCone NOTIFY
                       materialConeChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialConnection READ materialConnection WRITE
                       setMaterialConnection NOTIFY materialConnectionChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialVertexLabel READ materialVertexLabel WRITE
                       setVertexLabelMaterial NOTIFY vertexLabelMaterialChanged)
    Q_PROPERTY(Qt3DRender::QMaterial *materialSelected READ materialSelected WRITE
                       setMaterialSelected NOTIFY materialSelectedChanged)
    Q_PROPERTY(
            Qt3DRender::QLayer *layerGrid READ layerGrid WRITE setLayerGrid NOTIFY layerGridChanged)
    Q_PROPERTY(Qt3DRender::QLayer *layerObservation READ layerObservation WRITE setLayerObservation
                       NOTIFY layerObservationChanged)
    Q_PROPERTY(Qt3DRender::QLayer *layerStructure READ layerStructure WRITE setLayerStructure NOTIFY
                       layerStructureChanged)
    Q_PROPERTY(bool gridVisible READ gridVisible WRITE setGridVisible NOTIFY gridVisibleChanged)
    Q_PROPERTY(double gridSize READ gridSize NOTIFY gridSizeChanged)
    Q_PROPERTY(double gridSeaLevel READ gridSeaLevel NOTIFY gridSeaLevelChanged)
    Q_PROPERTY(bool backgroundVisible READ backgroundVisible WRITE setBackgroundVisible NOTIFY
                       backgroundVisibleChanged)
    Q_PROPERTY(bool planLayerEnabled READ planLayerEnabled WRITE setPlanLayerEnabled NOTIFY
                       planLayerEnabledChanged)
    Q_PROPERTY(bool selectionsEnabled READ selectionsEnabled WRITE setSelectionsEnabled NOTIFY
                       selectionsEnabledChanged)
    Q_PROPERTY(int maxSelection READ maxSelection WRITE setMaxSelection NOTIFY maxSelectionChanged)
    Q_PROPERTY(bool planLayerLock READ planLayerLock WRITE setPlanLayerLock NOTIFY
                       planLayerLockChanged)
    Q_PROPERTY(double sceneWidth READ sceneWidth WRITE setSceneWidth NOTIFY sceneWidthChanged)
    Q_PROPERTY(double sceneHeight READ sceneHeight WRITE setSceneHeight NOTIFY sceneHeightChanged)
    Q_PROPERTY(Qt3DRender::QCamera *camera READ camera WRITE setCamera)
    Q_PROPERTY(Tavrin::View3d::Crawler *crawler READ crawler WRITE setCrawler NOTIFY crawlerChanged)
    Q_PROPERTY(Qt3DRender::QRayCaster *rayCaster READ rayCaster WRITE setRayCaster NOTIFY
                       rayCasterChanged)
    Q_PROPERTY(Tavrin::View3d::PlanLoader *planLoader READ planLoader CONSTANT)
    Q_PROPERTY(Tavrin::View3d::FloorPlanLoader *floorPlanLoader READ floorPlanLoader CONSTANT)
    Q_PROPERTY(Tavrin::View3d::Renderable *selectedRenderable READ selectedRenderable NOTIFY
                       selectedRenderableChanged)
    Q_PROPERTY(int selectionsCount READ selectionsCount NOTIFY selectedRenderableChanged)

public:
    explicit SceneRoot(Qt3DCore::QNode *parent = nullptr);
    ~SceneRoot() override;

    // Callers have to allow for null: Section tests the result before dereferencing it and, for
    // its second pipe, falls back to its own parent entity.
    static SceneRoot *instance();
    // The camera property has a WRITE but no NOTIFY, so a QML binding that reads it is not
    // evaluated again when setCamera runs.
    static Qt3DRender::QCamera *camera();
    // Static, so it can be called before a SceneRoot exists.
    static void registerMetaTypes();

    Qt3DRender::QMaterial *materialPipe() const { return m_materialPipe; }
    Qt3DRender::QMaterial *materialNode() const { return m_materialNode; }
    Qt3DRender::QMaterial *materialNodeSelected() const { return m_materialNodeSelected; }
    Qt3DRender::QMaterial *materialCone() const { return m_materialCone; }
    Qt3DRender::QMaterial *materialSelected() const { return m_materialSelected; }
    Qt3DRender::QMaterial *materialConnection() const { return m_materialConnection; }
    Qt3DRender::QMaterial *materialVertexLabel() const { return m_materialVertexLabel; }
    Qt3DRender::QLayer *layerGrid() const { return m_layerGrid; }
    Qt3DRender::QLayer *layerObservation() const { return m_layerObservation; }
    Qt3DRender::QLayer *layerStructure() const { return m_layerStructure; }
    bool gridVisible() const { return m_gridVisible; }
    double gridSize() const;
    double gridSeaLevel() const;
    bool backgroundVisible() const { return m_backgroundVisible; }
    bool planLayerEnabled() const { return m_planLayerEnabled; }
    // This flag has a getter but no setter or property in the class, so code outside the class can
    // read it and not change it.
    bool planLayerOnAllViewModesEnabled() const { return m_planLayerOnAllViewModes; }
    bool selectionsEnabled() const { return m_selectionsEnabled; }
    int maxSelection() const { return m_maxSelection; }
    bool planLayerLock() const;
    // The size is stored as float and widened here, so a value such as 0.1 comes back with single
    // precision and may differ from the double that was meant.
    double sceneWidth() const { return double(m_sceneWidth); }
    double sceneHeight() const { return double(m_sceneHeight); }
    // Not inline because reading a typed pointer out of QPointer needs the complete Crawler class,
    // which is only forward declared here.
    Crawler *crawler() const;
    // Section::connectToNearestSectionEntity switches this shared caster to SingleShot, listens
    // for its next hitsChanged and triggers it. Other users should set the run mode they need
    // instead of assuming it was left alone.
    Qt3DRender::QRayCaster *rayCaster() const { return m_rayCaster; }
    // The member is a BackgroundLoader pointer while the result is a PlanLoader pointer.
    // Converting between them needs both complete classes, so the body cannot live in this header.
    PlanLoader *planLoader() const;
    // Exposed to QML as CONSTANT, like planLoader: bindings read it once and are never told of a
    // change, so the pointer has to stay the same from the time QML first sees it.
    FloorPlanLoader *floorPlanLoader() const { return m_floorPlanLoader; }
    GridPlane *gridPlane() const { return m_gridPlane; }
    GeoTiffWorker *geoTiffWorker() const { return m_geoTiffWorker; }
    // Hands out the member itself, not a copy, so changes act on the scene directly and the
    // reference must not outlive this object.
    EntitiesManager &entitiesManager() { return m_entitiesManager; }

    void setPlanLayerEnabled(bool enabled);
    void setSelectionsEnabled(bool enabled);
    void setMaxSelection(int maxSelection);
    void setPlanLayerLock(bool lock);
    void setCrawler(Crawler *crawler);
    void setRayCaster(Qt3DRender::QRayCaster *rayCaster);

    // Section::parkIfIdle asks this with the section's guid() and keeps a selected section out of
    // the shared instances, because a selected section draws itself.
    bool isSelected(const QString &guid) const;
    bool nothingSelected() const;
    QVariant selectRenderable(Renderable *renderable, bool add);
    Renderable *selectedRenderable() const;
    QVariant selectedRenderableVariant() const;
    // The property shares selectedRenderableChanged with selectedRenderable, so that signal is
    // needed when the count changes, even if the renderable reported as selected stays the same.
    int selectionsCount() const;
    Renderable *renderableByDomainGuid(const QString &guid) const;
    void deselectByDomainGuid(const QString &guid);
    void logQNodeToRenderableCastError() const;

    int createMarker(const QColor &color);
    void setMarkerPosition(int index, const QVector3D &position);
    QMatrix4x4 rotationMatrixFromFourPoints(QVector3D a, QVector3D b, QVector3D c,
                                            QVector3D d) const;

    Q_INVOKABLE QVariant createVirtualVisibleNode(QString virtualNodeName, QString nodeTypeHint);
    Q_INVOKABLE QVariant selectOneByDomainGuid(const QString &guid);
    Q_INVOKABLE QVariant selectNextByDomainGuid(const QString &guid);
    Q_INVOKABLE QVariant getRenderableByDomainGuid(const QString &guid);
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void deleteById(const QString &id);
    Q_INVOKABLE void deselectAll(bool enableGlobalNav = true);
    Q_INVOKABLE void showAllNodes();
    Q_INVOKABLE bool sceneHasNodesWithPosition() const;
    Q_INVOKABLE bool sceneHasVirtualNodesWithPosition() const;
    Q_INVOKABLE void hideNodesWithoutParentSection();
    Q_INVOKABLE void setSectionsColorWithPalette(QVariantMap colorPaletteMap,
                                                 QString columnNameInSectionTable);
    Q_INVOKABLE void qmlOnCompleted();
    Q_INVOKABLE void safeGeoProjectorInit(Tavrin::Database::WktPoint point,
                                          QString &projectionSystem);
    Q_INVOKABLE void safeGeoProjectorInitFromMap(double latit, double longit, double alitid);
    Q_INVOKABLE void connectSelectedObjects();
    Q_INVOKABLE void connectApply();
    Q_INVOKABLE void connectCancel();
    Q_INVOKABLE void saveTiff();
    Q_INVOKABLE void saveTiffAsync();

public slots:
    void setMaterialPipe(Qt3DRender::QMaterial *material);
    void setMaterialNode(Qt3DRender::QMaterial *material);
    void setMaterialNodeSelected(Qt3DRender::QMaterial *material);
    void setMaterialCone(Qt3DRender::QMaterial *material);
    void setMaterialConnection(Qt3DRender::QMaterial *material);
    // Section adds the selected material to its direction arrow when the arrow is built. An arrow
    // that already exists keeps the material it was given then.
    void setMaterialSelected(Qt3DRender::QMaterial *material);
    void setVertexLabelMaterial(Qt3DRender::QMaterial *material);
    void setLayerGrid(Qt3DRender::QLayer *layer);
    void setLayerObservation(Qt3DRender::QLayer *layer);
    void setLayerStructure(Qt3DRender::QLayer *layer);
    void setGridVisible(bool visible);
    void setBackgroundVisible(bool visible);
    void setSceneWidth(double width);
    void setSceneHeight(double height);
    void setCamera(Qt3DRender::QCamera *camera);
    void createSetDefaultMaterialSelected();
    void cleanupBeforeProjectChanged();

signals:
    void materialPipeChanged(Qt3DRender::QMaterial *material);
    void materialNodeChanged(Qt3DRender::QMaterial *material);
    void materialNodeSelectedChanged(Qt3DRender::QMaterial *material);
    void materialConeChanged(Qt3DRender::QMaterial *material);
    void materialSelectedChanged(Qt3DRender::QMaterial *material);
    void materialConnectionChanged(Qt3DRender::QMaterial *material);
    void gridVisibleChanged(bool gridVisible);
    void gridSizeChanged(double gridSize);
    // Carries no value, like selectionsEnabledChanged and maxSelectionChanged, so a receiver has
    // to read the getter again.
    void gridSeaLevelChanged();
    void backgroundVisibleChanged(bool backgroundVisible);
    void sceneWidthChanged(double sceneWidth);
    void sceneHeightChanged(double sceneHeight);
    // Takes a transform besides the id, while Section's signal of the same name is emitted with
    // the id alone. The two cannot be joined signal to signal; something between them has to
    // supply the transform.
    void lateralInProximity(QString lateralId, Qt3DCore::QTransform *entity);
    void lateralNotInProximity();
    void layerGridChanged(Qt3DRender::QLayer *layerGrid);
    void layerObservationChanged(Qt3DRender::QLayer *layerObservation);
    void layerStructureChanged(Qt3DRender::QLayer *layerStructure);
    void vertexLabelMaterialChanged(Qt3DRender::QMaterial *materialVertexLabel);
    void deselectionMouseEvent(Qt3DInput::QMouseEvent *mouseEvent);
    // The type is written with its full namespace to match the Q_PROPERTY declaration, as Qt's
    // meta-object code compares type names as text.
    void selectedRenderableChanged(Tavrin::View3d::Renderable *renderable);
    void planLayerEnabledChanged(bool enabled);
    void planLayerLockChanged(bool lock);
    void selectionsEnabledChanged();
    void maxSelectionChanged();
    void maxSelectionExceeded(int maxSelection);
    void rayCasterChanged();
    void distanceValueChanged(double distance);
    void crawlerChanged();
    void geoTiffExportProgress(int progress, QString message);
    void geoTiffExportFinished(QString outputPath);
    void geoTiffExportError(QString errorMessage);

private slots:
    void onDistanceValueChanged(double distance);
    void onShortTap(Qt3DInput::QMouseEvent *mouseEvent);

private:
    void removeNode(const QString &guid);
    void setupCrawler();
    void createGridPlane();
    void bindGeoTiffWorker();
    // Takes the member by reference and the signal as a member pointer, so one body can serve
    // several setters. It fits the seven signals that carry a QMaterial pointer; the layer signals
    // carry a QLayer and do not fit.
    void setMaterial(Qt3DRender::QMaterial *&slot, Qt3DRender::QMaterial *material,
                     void (SceneRoot::*signal)(Qt3DRender::QMaterial *));
    BackgroundImage *exportableImage(QString *error) const;

    static SceneRoot *m_instance;
    // QPointer turns null when the camera is destroyed. Being static, it is shared by the whole
    // class and is not tied to the lifetime of one SceneRoot.
    static QPointer<Qt3DRender::QCamera> m_camera;

    // Raw pointers: an entry has to be removed before its transform is destroyed, as nothing
    // clears it automatically.
    QList<Qt3DCore::QTransform *> m_markers;
    EntitiesManager m_entitiesManager;
    // Becomes null by itself if the crawler is destroyed elsewhere, so it has to be tested before
    // each use.
    QPointer<Crawler> m_crawler;
    // This pointer and the six after it have no initializer here, unlike m_materialVertexLabel, so
    // they hold a defined value only once the constructor has set them.
    Qt3DRender::QMaterial *m_materialPipe;
    Qt3DRender::QMaterial *m_materialNode;
    Qt3DRender::QMaterial *m_materialNodeSelected;
    Qt3DRender::QMaterial *m_materialCone;
    Qt3DRender::QMaterial *m_materialSelected;
    Qt3DRender::QMaterial *m_materialConnection;
    Qt3DRender::QMaterial *m_gridMaterial;
    Qt3DRender::QMaterial *m_materialVertexLabel = nullptr;
    // A renderable can be deleted while its connection is still waiting to be applied or
    // cancelled. Its entry then reads null and has to be skipped.
    QList<QPointer<Renderable>> m_pendingConnections;
    bool m_gridVisible = true;
    bool m_backgroundVisible = false;
    float m_sceneWidth = 300;
    float m_sceneHeight = 300;
    Qt3DRender::QLayer *m_layerGrid = nullptr;
    Qt3DRender::QLayer *m_layerObservation = nullptr;
    Qt3DRender::QLayer *m_layerStructure = nullptr;
    GridPlane *m_gridPlane = nullptr;
    Qt3DRender::QRayCaster *m_rayCaster;
    bool m_planLayerEnabled = true;
    bool m_planLayerOnAllViewModes = true;
    bool m_selectionsEnabled = true;
    SelectionAwareness *m_selection;
    // One selected object is the limit until setMaxSelection changes it.
    int m_maxSelection = 1;
    BackgroundLoader *m_planLoader;
    FloorPlanLoader *m_floorPlanLoader;
    GeoTiffWorker *m_geoTiffWorker;
};

} // namespace Tavrin::View3d
