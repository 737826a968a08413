/*
 * Checks a scene root together with the singletons it works with, the scene's entities, the geo
 * projector and the system control proxy, without opening a window. One scene root and one camera
 * serve nearly all tests; they are made before the first, and the clean-up after each test empties
 * the singletons again. Plans come from the scene root's loaders, are loaded where their content
 * matters, and are then handed to the entities, from where the lock, the layer switch and the TIFF
 * export find them. Results are read mostly through signal spies, set up before the call they
 * watch.
 */
#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/plans/planloader.h"
#include "libscene3d/plans/plansettings.h"
#include "libscene3d/scene/gridplane.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"

#include "libprojectdb/io/wktpoint.h"

#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DRender/QCamera>
#include <QtTest>

#include <ogr_spatialref.h>

using namespace Tavrin::View3d;

// The tests run in the order of their declarations and share m_root, so a value one of them sets
// and the clean-up doesn't restore, such as the scene width, is still there for the next.
class TestSceneRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void unchangedValuesEmitNothing();
    void loadersMakePlansUnderTheSceneWithItsCamera();
    void projectPlanBecomesTheScenePlan();
    void planLayerSwitchesThePlanToConfirmFirst();
    void tiffExportRefusals_data();
    void tiffExportRefusals();
    void tiffExportOfAnImagePlan();
    void projectorKeepsItsOriginOnceANodeIsPlaced();
    void gridFollowsTheCamera();
    void distanceReachesTheEntitiesFirst();
    // Has to stay last: it replaces m_root, and m_camera, a child of the old one, is deleted with
    // it.
    void qmlMakesTheSceneRoot();

private:
    IBackgroundPlan *loadedImage(const QString &path);

    SceneRoot *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
    // Removed with its content when the test object goes. The refusal test expects no .tif in it,
    // so a test that exports successfully needs a directory of its own.
    QTemporaryDir m_dir;
};

namespace SceneRootTest {

// GDAL allocates the text and leaves it to the caller, so it is copied into a QString before
// CPLFree releases it.
QString utm32Wkt()
{
    OGRSpatialReference srs;
    srs.importFromEPSG(25832);
    char *wkt = nullptr;
    srs.exportToWkt(&wkt);
    const QString result = QString::fromUtf8(wkt);
    CPLFree(wkt);
    return result;
}

// Returns the path it was given, so that a call can stand directly as the argument of loadedImage.
QString savedPicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
    return path;
}

} // namespace SceneRootTest

using namespace SceneRootTest;

void TestSceneRoot::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SceneRoot::registerMetaTypes();
    // Lets QSignalSpy record a material pointer as a signal's argument.
    qRegisterMetaType<Qt3DRender::QMaterial *>();
    m_root = new SceneRoot;
    m_camera = new Qt3DRender::QCamera(m_root);
    m_camera->setPosition(QVector3D(0, 100, -100));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
    m_root->setCamera(m_camera);
}

// Runs after each test, failed ones included, so a test that stops at a failed check still leaves
// no plan, node or projector origin to the next one.
void TestSceneRoot::cleanup()
{
    SceneEntities *entities = SceneEntities::instance();
    entities->setBackgroundPlanToConfirm(nullptr);
    entities->deleteBackgroundPlan();
    // Empties the container only; the nodes themselves are not deleted by it, as the projector
    // test shows by deleting its own afterwards.
    entities->getNodes()->clear();
    m_root->setPlanLayerEnabled(true);
    // The export test sets an origin, and the projector test after it needs to start without one
    // to show that its own call sets it.
    GdalGeoProjector::instance()->deinit();
    // Gives posted events and deferred deletions a turn before the next test starts.
    QTest::qWait(0);
}

// Makes a plan for the file and waits until it is loaded. Null means that the loader made no plan
// or that loading took longer than 30 s; callers check for it.
IBackgroundPlan *TestSceneRoot::loadedImage(const QString &path)
{
    IBackgroundPlan *plan = m_root->planLoader()->createNewPlan(path);
    if (!plan)
        return nullptr;
    QSignalSpy loaded(plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan->load();
    // The spy exists before load() and is looked at before waiting, because a plan that finishes
    // inside load() has already emitted, and wait() would then run out its time for a second
    // signal.
    if (loaded.isEmpty() && !loaded.wait(30000))
        return nullptr;
    return plan;
}

void TestSceneRoot::qmlMakesTheSceneRoot()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The names on the right resolve in the scene root being made or in the imported module, so
    // creation fails if a type, the singleton or the loader property isn't registered.
    component.setData("import com.tavrin.view3d 1.0\n"
                      "SceneRoot {\n"
                      "    property var loader: planLoader\n"
                      "    property var entities: SceneEntities\n"
                      "    property var flags: TransformFlags { }\n"
                      "    property var controller: BackgroundController { }\n"
                      "}\n",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *root = qobject_cast<SceneRoot *>(object.data());
    QVERIFY(root);
    QCOMPARE(SceneRoot::instance(), root);
    QCOMPARE(object->property("loader").value<QObject *>(), root->planLoader());
    QCOMPARE(object->property("entities").value<QObject *>(), SceneEntities::instance());
    // With C++ ownership the QML engine's garbage collector leaves the shared instance alone.
    QCOMPARE(QQmlEngine::objectOwnership(SceneEntities::instance()), QQmlEngine::CppOwnership);
    object.reset();
    // The singleton outlives the engine that handed it out.
    QVERIFY(SceneEntities::instance()->getNodes());
    // Leave a live scene root behind for the clean-up.
    delete m_root;
    // The clean-up still calls m_root after this test. The new one gets no camera, since no test
    // follows.
    m_root = new SceneRoot;
}

void TestSceneRoot::unchangedValuesEmitNothing()
{
    QSignalSpy width(m_root, &SceneRoot::sceneWidthChanged);
    // About 3e-11 above 300, the width the scene root is taken to start with. That is a different
    // double, so a plain == in the setter would emit here.
    m_root->setSceneWidth(300.0 * (1 + 1e-13));
    QCOMPARE(width.count(), 0);
    m_root->setSceneWidth(640.25);
    QCOMPARE(width.count(), 1);
    QCOMPARE(width.at(0).at(0).toDouble(), 640.25);

    auto *material = new Qt3DExtras::QPhongMaterial(m_root);
    QSignalSpy pipe(m_root, &SceneRoot::materialPipeChanged);
    m_root->setMaterialPipe(material);
    // The first call changes the material and emits, the second passes the same pointer and must
    // not.
    m_root->setMaterialPipe(material);
    QCOMPARE(pipe.count(), 1);

    // Without a plan the lock is off and cannot be switched on; the layer switch still counts.
    QSignalSpy lock(m_root, &SceneRoot::planLayerLockChanged);
    QSignalSpy layer(m_root, &SceneRoot::planLayerEnabledChanged);
    m_root->setPlanLayerLock(true);
    QVERIFY(!m_root->planLayerLock());
    QCOMPARE(lock.count(), 0);
    m_root->setPlanLayerEnabled(false);
    QCOMPARE(layer.count(), 1);
    QCOMPARE(layer.at(0).at(0).toBool(), false);
}

void TestSceneRoot::loadersMakePlansUnderTheSceneWithItsCamera()
{
    // The QML binds the camera after the loaders exist.
    const QString path = savedPicture(m_dir.filePath(QStringLiteral("camera.png")), QSize(40, 20));
    // The cast gives both loaders one type, which a braced list in a range-based for needs.
    for (PlanLoader *loader :
         {m_root->planLoader(), static_cast<PlanLoader *>(m_root->floorPlanLoader())}) {
        // The plan is a child of the scene root, but the scoped pointer deletes it at the end of
        // each pass, so no plan stays behind.
        QScopedPointer<IBackgroundPlan> plan(loader->createNewPlan(path));
        QVERIFY(plan);
        QCOMPARE(plan->camera(), m_camera);
        QCOMPARE(plan->parentNode(), m_root);
    }
    auto *other = new Qt3DRender::QCamera(m_root);
    m_root->setCamera(other);
    QScopedPointer<IBackgroundPlan> plan(m_root->planLoader()->createNewPlan(path));
    QCOMPARE(plan->camera(), other);
    QCOMPARE(SceneRoot::camera(), other);
    // Later tests move m_camera and expect the scene to follow it.
    m_root->setCamera(m_camera);
}

void TestSceneRoot::projectPlanBecomesTheScenePlan()
{
    SceneEntities *entities = SceneEntities::instance();
    IBackgroundPlan *plan =
            loadedImage(savedPicture(m_dir.filePath(QStringLiteral("project.png")), QSize(40, 20)));
    QVERIFY(plan);
    QSignalSpy planLoaded(entities, &SceneEntities::planLoadedChanged);
    auto *loader = static_cast<BackgroundLoader *>(m_root->planLoader());
    PlanSettings settings;
    settings.planScale = QVector3D(2, 1, 2);
    // Besides applying the settings, this call makes the plan the scene's own, as the checks below
    // show; nothing else here hands it to the entities.
    loader->applyTranslationFromPlanFile(plan, settings);
    QCOMPARE(entities->getBackgroundPlan(), plan);
    QCOMPARE(planLoaded.count(), 1);
    QVERIFY(entities->planLoaded());

    // The lock now reaches the plan, and the plan's own signal becomes the scene root's.
    QSignalSpy lock(m_root, &SceneRoot::planLayerLockChanged);
    m_root->setPlanLayerLock(true);
    QVERIFY(plan->isLocked());
    QVERIFY(m_root->planLayerLock());
    QCOMPARE(lock.count(), 1);

    // A second load from the project stops at once: the scene has its plan.
    QSignalSpy loading(loader, &PlanLoader::planLoadingChanged);
    // The project pointer is null, which is enough because the loader has to return before it
    // reads the project.
    loader->loadPlanFromProject(QSharedPointer<Tavrin::Database::CProjectObject>());
    QCOMPARE(loading.count(), 0);

    // Replacing the plan deletes the old one.
    QPointer<IBackgroundPlan> old = plan;
    // The entities drop the plan at once, while the object itself may go later through the event
    // loop; hence the immediate check of planLoaded() and the retried one of the pointer.
    entities->deleteBackgroundPlan();
    QVERIFY(!entities->planLoaded());
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 10000);
    QVERIFY(!m_root->planLayerLock());
    // What shows the lock hears that the scene's lock went with its plan.
    QCOMPARE(lock.count(), 2);
    QCOMPARE(lock.last().at(0).toBool(), false);
}

// While a plan waits for confirmation the layer switch acts on that one and leaves the loaded plan
// as it is; once none is waiting, it acts on the loaded plan.
void TestSceneRoot::planLayerSwitchesThePlanToConfirmFirst()
{
    SceneEntities *entities = SceneEntities::instance();
    IBackgroundPlan *loaded =
            loadedImage(savedPicture(m_dir.filePath(QStringLiteral("loaded.png")), QSize(20, 20)));
    IBackgroundPlan *toConfirm =
            loadedImage(savedPicture(m_dir.filePath(QStringLiteral("confirm.png")), QSize(20, 20)));
    QVERIFY(loaded && toConfirm);
    entities->setBackgroundPlan(loaded);
    entities->setBackgroundPlanToConfirm(toConfirm);
    QVERIFY(loaded->isEnabled());
    // Switched on explicitly, so that finding it off afterwards can only come from the layer
    // switch.
    toConfirm->setEnabled(true);

    m_root->setPlanLayerEnabled(false);
    QVERIFY(!toConfirm->isEnabled());
    QVERIFY(loaded->isEnabled());

    entities->setBackgroundPlanToConfirm(nullptr);
    // The layer is still off from the step above, and setting the same value again might do
    // nothing; switching it on first makes the next call a real change.
    m_root->setPlanLayerEnabled(true);
    m_root->setPlanLayerEnabled(false);
    QVERIFY(!loaded->isEnabled());
    // The entities no longer hold this plan, so the clean-up, which deletes the loaded one, won't
    // reach it.
    toConfirm->deleteLater();
}

// The file's suffix decides the kind of plan made: .dxf gives a drawing, .png an image. An empty
// plan name means that no plan is set at all.
void TestSceneRoot::tiffExportRefusals_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("message");
    QTest::newRow("no plan") << QString() << "No background plan available";
    QTest::newRow("drawing") << "site.dxf"
                             << "Background plan is not an image";
    QTest::newRow("no path") << "nameless.png"
                             << "Background image path is empty";
}

void TestSceneRoot::tiffExportRefusals()
{
    QFETCH(QString, plan);
    QFETCH(QString, message);
    if (!plan.isEmpty()) {
        const QString path = m_dir.filePath(plan);
        QFile file(path);
        // An empty file is enough: the plan is made for it but not loaded, and the export has to
        // refuse before it needs any picture.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        IBackgroundPlan *made = m_root->planLoader()->createNewPlan(path);
        QVERIFY(made);
        if (plan.startsWith(QLatin1String("nameless")))
            made->setFullPath(QString());
        SceneEntities::instance()->setBackgroundPlan(made);
    }
    QSignalSpy error(m_root, &SceneRoot::geoTiffExportError);
    QSignalSpy progress(m_root, &SceneRoot::geoTiffExportProgress);
    m_root->saveTiffAsync();
    // The refusal arrives during the call, so there is nothing to wait for.
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.at(0).at(0).toString(), message);
    m_root->saveTiff();
    // Still one: the blocking export refuses the same case without a signal.
    QCOMPARE(error.count(), 1);
    QVERIFY(!m_root->geoTiffWorker()->isExporting());
    QCOMPARE(progress.count(), 0);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.tif")}), QStringList());
}

void TestSceneRoot::tiffExportOfAnImagePlan()
{
    // A directory of its own keeps the exported .tif out of m_dir, where the refusal test looks
    // for such files.
    QTemporaryDir dir;
    IBackgroundPlan *plan =
            loadedImage(savedPicture(dir.filePath(QStringLiteral("site.old.png")), QSize(60, 30)));
    QVERIFY(plan);
    SceneEntities::instance()->setBackgroundPlan(plan);
    QString projection = utm32Wkt();
    // The export needs the projector's origin and projection, so this comes before
    // saveTiffAsync().
    GdalGeoProjector::instance()->init(
            Tavrin::Database::WktPoint(QStringLiteral("512300"), QStringLiteral("5712800"),
                                       QStringLiteral("35"), QStringLiteral("0")),
            projection);
    QVERIFY(GdalGeoProjector::instance()->initialized());

    QSignalSpy finished(m_root, &SceneRoot::geoTiffExportFinished);
    QSignalSpy error(m_root, &SceneRoot::geoTiffExportError);
    m_root->saveTiffAsync();
    // Called again while the first export is running: this one is refused at once, and the first
    // still finishes, with the error count staying at one.
    m_root->saveTiffAsync();
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.at(0).at(0).toString(), QStringLiteral("Export already in progress"));
    QVERIFY(finished.wait(30000));
    // The name is cut at its first dot, so site.old.png becomes site.tif and not site.old.tif.
    const QString expected = dir.filePath(QStringLiteral("site.tif"));
    QCOMPARE(finished.at(0).at(0).toString(), expected);
    QVERIFY(QFileInfo(expected).size() > 0);
    QCOMPARE(error.count(), 1);

    // The blocking export writes the same file, and says nothing.
    QVERIFY(QFile::remove(expected));
    m_root->saveTiff();
    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(finished.count(), 1);
}

void TestSceneRoot::projectorKeepsItsOriginOnceANodeIsPlaced()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    const Tavrin::Database::WktPoint first(QStringLiteral("512300"), QStringLiteral("5712800"),
                                           QStringLiteral("35"), QStringLiteral("0"));
    QString projection = utm32Wkt();
    m_root->safeGeoProjectorInit(first, projection);
    QVERIFY(projector->initialized());
    const auto origin = projector->origin();

    auto *node = new Node(m_root, QStringLiteral("placed"));
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    // Being in the scene is not enough: the node counts only once it has been given a position
    // with flag 8, as the next two lines show.
    QVERIFY(!m_root->sceneHasNodesWithPosition());
    node->setPosition(QVector3D(1, 2, 3), 8);
    QVERIFY(m_root->sceneHasNodesWithPosition());

    // With the projector cleared, only the placed node can hold back the two calls that follow. A
    // new origin would give the coordinates of placed nodes another meaning.
    projector->deinit();
    m_root->safeGeoProjectorInit(
            Tavrin::Database::WktPoint(QStringLiteral("400000"), QStringLiteral("5000000"),
                                       QStringLiteral("0"), QStringLiteral("0")),
            projection);
    m_root->safeGeoProjectorInitFromMap(48.0, 9.0, 0.0);
    QVERIFY(!projector->initialized());
    // Taken out of the container before it is deleted, so that the entities don't keep a pointer
    // to a deleted node. With no placed node left, the next call sets the origin again.
    SceneEntities::instance()->getNodes()->clear();
    delete node;
    m_root->safeGeoProjectorInit(first, projection);
    QCOMPARE(projector->origin().x, origin.x);
}

void TestSceneRoot::gridFollowsTheCamera()
{
    // The QML camera declares the factor; a camera without it sizes the grid for distance 0.
    GridPlane *grid = m_root->gridPlane();
    m_camera->setPosition(QVector3D(0, 50, -50));
    QCOMPARE(grid->lastDistance(), 0.0f);
    // Set before the view centre moves, because it is the camera's movement that makes the grid
    // read the factor.
    m_camera->setProperty("viewVectorLenToFovScale", 0.5f);
    m_camera->setViewCenter(QVector3D(10, 0, 0));
    const float length = m_camera->viewVector().length();
    // From (0, 50, -50) to (10, 0, 0) the view vector is about 71.4 long, so the grid's distance
    // is about 35.7.
    QCOMPARE(grid->lastDistance(), 0.5f * length);
    QCOMPARE(grid->position().x(), 10.0f);
    // An invalid QVariant removes the dynamic property, so the camera is again one without the
    // factor.
    m_camera->setProperty("viewVectorLenToFovScale", QVariant());
}

void TestSceneRoot::distanceReachesTheEntitiesFirst()
{
    m_root->qmlOnCompleted();
    // Starts from 0, so that 12.5 in the handler can only come from the new distance.
    SceneEntities::instance()->realTimeController().setCrawlerDistance(0);
    QStringList order;
    SceneEntities *entities = SceneEntities::instance();
    auto *crawler = new QObject(this);
    // The handler reads the entities' distance while the scene root's signal is being emitted. If
    // the entities were updated after it, the second entry would read "entities 0".
    connect(m_root, &SceneRoot::distanceValueChanged, crawler, [&](double distance) {
        order << QStringLiteral("root %1").arg(distance);
        order << QStringLiteral("entities %1")
                         .arg(entities->realTimeController().crawlerDistance());
    });
    SystemControlProxy::instance()->setSectionDistanceCounter(12.5);
    QCOMPARE(order, (QStringList{QStringLiteral("root 12.5"), QStringLiteral("entities 12.5")}));
    // Ends the connection, whose handler holds references to local variables of this function.
    delete crawler;
}

QTEST_MAIN(TestSceneRoot)
#include "tst_sceneroot.moc"
