// The entity registry on fixture projects opened through the real access manager: what a project
// becomes in the scene, how stored changes reach it, and that opening and idling write nothing.
#include "scene3dfixture.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/data/notificationsreceiver.h"
#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/entitiesmanager.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/sectioninstances.h"
#include "libscene3d/scene/selectionawareness.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sqlite3tool.h"
#include "testsupport/gridnetwork.h"
#include "testsupport/logcapture.h"
#include "testsupport/sanitized.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QObjectPicker>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

class TestEntities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void projectBecomesEntities();
    void twoPipeSectionCountsTheSecondPipeBackFromItsLength();
    void firstPositionedNodeSetsTheProjectionOnce();
    void mapOriginGivesWayToTheFirstNode_data();
    void mapOriginGivesWayToTheFirstNode();
    void nodeKinds();
    void unusableNodeSizeKeepsTheLastOne_data();
    void unusableNodeSizeKeepsTheLastOne();
    void shapeChangesFromElsewhereMoveTheNode();
    void ownWritesRebuildNothing();
    void reopeningAndIdlingWriteNothing();
    void entitiesReleaseTheirListeners();
    void virtualNodesForgetDeletedSections();
    void crawlerRidesTheActiveSection();
    void courseRowsComeFromTheActiveSectionOnly();
    void postponedNodeComesWithItsPipe();
    void coordinatesOutOfRangeAreSkipped();
    void largeNetworkIsBuiltInSlices();
    void largeNetworkReachesQt3dInHandOvers();
    void operatorsPressPausesTheSlices();
    void operatorTappingOnStillSeesTheSceneGrow();
    void originChangeFinishesEveryNodesEdit();
    void largeNetworkIsBuiltNearestTheCameraFirst();
    void largeProjectParksItsNodesUntilOneIsWorkedOn();
    void parkedEntitiesCountForTheLowestPoint();
    void nodeLabelledWhileMadeStandsInTheScene();
    void largeProjectParksItsSectionsUntilOneIsWorkedOn();
    void parkedSectionsVirtualNodesGoWithTheProject();
    void parkedSectionHoldsNoPieceEntitiesAndPlacesItsObservations();
    void parkedNodeMovedFromElsewhereWakesWhereItWasMoved();

private:
    QSharedPointer<CProjectObject> open(const QString &name);
    // The large grid network written and loaded, not yet active.
    bool loadLargeNetwork(const QString &name, int nodes = 2000, int sections = 200);
    Node *node(const QString &id) const;
    Section *section(const QString &inspectionId) const;
    QString dump(const QString &database, bool withProject = true) const;

    QTemporaryDir m_dir;
    SceneRoot *m_root = nullptr;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    std::unique_ptr<CAsyncNotificationMapper> m_mapper;
};

namespace EntitiesTest {

// The fixture's nodes and pipes, and a bare connection with m 200, a building without a place
// and a second observation.
QString rows()
{
    return Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
           + QStringLiteral(
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                   "OBJ_Shape_WKT, OBJ_Size1) VALUES "
                   "('n4', (SELECT PRJ_PK FROM PROJECT), 'CON', 'N4', 4, "
                   "'POINT ZM (500020 5700020 100 200)', NULL),"
                   "('n5', (SELECT PRJ_PK FROM PROJECT), 'BLD', 'N5', 5, NULL, 2);"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Distance, "
                   "OBS_Shape_WKT) VALUES ('o2', 'i2', 1, 2, 'POINT ZM (500003 5700001 99 1)');");
}

QString dumpSql(const QString &database, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {database, sql});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The fixture counts as a large network, its labels off, until the guard goes.
auto parkingFromThreeNodesUnlabelled()
{
    const int parkFrom = NodeInstances::parkFrom();
    NodeInstances::setParkFrom(3);
    GlobalNav::instance()->setLabelsVisible(false);
    return qScopeGuard([parkFrom] {
        NodeInstances::setParkFrom(parkFrom);
        GlobalNav::instance()->setLabelsVisible(true);
    });
}

} // namespace EntitiesTest

using namespace EntitiesTest;

void TestEntities::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    SceneRoot::registerMetaTypes();
    qRegisterMetaType<OperationSourceId>("Tavrin::Database::OperationSourceId");
    m_mapper = std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
}

void TestEntities::cleanupTestCase()
{
    m_mapper.reset();
    CDatabaseLibrary::finalize();
}

void TestEntities::init()
{
    m_root = new SceneRoot;
    m_root->qmlOnCompleted();
}

void TestEntities::cleanup()
{
    Scene3dFixture::activate({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_root;
    m_root = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GdalGeoProjector::instance()->deinit();
}

QSharedPointer<CProjectObject> TestEntities::open(const QString &name)
{
    if (!QFile::exists(m_dir.path() + QLatin1Char('/') + name)
        && !TestSupport::createFixtureProject(m_dir.path(), name, rows(), QString(), m_fixture))
        return {};
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    if (!m_project)
        return {};
    Scene3dFixture::loadAll(m_project);
    Scene3dFixture::activate(m_project);
    return m_project;
}

Node *TestEntities::node(const QString &id) const
{
    return SceneEntities::instance()->getNodes()->value(id);
}

Section *TestEntities::section(const QString &inspectionId) const
{
    return SceneEntities::instance()->pipeEntities.getByInspectionId(inspectionId);
}

// Every row of the tables the view writes, as sqlite3 prints them.
QString TestEntities::dump(const QString &database, bool withProject) const
{
    QString text;
    QStringList tables{QStringLiteral("NODE"), QStringLiteral("SECTION"), QStringLiteral("SECINSP"),
                       QStringLiteral("SECOBS")};
    if (withProject)
        tables.prepend(QStringLiteral("PROJECT"));
    for (const QString &table : qAsConst(tables))
        text += dumpSql(database, QStringLiteral("SELECT * FROM %1 ORDER BY 1;").arg(table));
    return text;
}

void TestEntities::projectBecomesEntities()
{
    QVERIFY(open(QStringLiteral("Counts")));
    SceneEntities *entities = SceneEntities::instance();
    QCOMPARE(entities->getNodes()->size(), 5);
    // Two inspections of the section and one of the lateral.
    QCOMPARE(entities->pipeEntities.getPipeEntities().size(), 3);
    QCOMPARE(entities->pipeEntities.getBySectionId(QStringLiteral("s1")).size(), 2);
    QCOMPARE(entities->getObservations()->size(), 2);
    QVERIFY(qobject_cast<Observation *>(entities->getObservations()->value(QStringLiteral("o1"))));

    // A node without a stored shape is there, but not drawn, and has no position source.
    Node *unplaced = node(QStringLiteral("n2"));
    QVERIFY(unplaced && !unplaced->isVisible() && !unplaced->has3dPosition());
    QCOMPARE(unplaced->transformFlags(), 0);
    Node *first = node(QStringLiteral("n1"));
    QVERIFY(first->isVisible() && first->has3dPosition());
    QCOMPARE(first->transformFlags(), 8);
    QCOMPARE(first->name(), QStringLiteral("N1"));
    // The first positioned node is the origin; the bare connection 10 m east lies at -x.
    QCOMPARE(first->position(), QVector3D(0, 0, 0));
    Node *connection = node(QStringLiteral("n4"));
    QCOMPARE(connection->transformFlags(), 72);
    // Pseudo-Mercator: eastings and northings shrink by the origin's scale.
    const float scale = float(GdalGeoProjector::instance()->scale());
    QVERIFY(scale < 1.0f);
    QVERIFY((connection->position() - QVector3D(-10 * scale, -1.5f, 0)).length() < 1e-4f);

    // The section without a diameter is drawn as 300 mm.
    Section *main = section(QStringLiteral("i1"));
    QVERIFY(main);
    QCOMPARE(main->diameter(), 300.0);
    QCOMPARE(main->pipeScale(), 0.15f);
    QCOMPARE(main->pipe()->radius(), 0.15f);
    QCOMPARE(main->name(), QStringLiteral("S1"));
    QCOMPARE(main->startNode(), first);
    // Two stored lines make a second pipe.
    QVERIFY(section(QStringLiteral("i2"))->hasMultipipe());
    // The lateral's inspection names no nodes: virtual ones stand in, the end following the pipe.
    Section *lateral = section(QStringLiteral("li1"));
    QVERIFY(lateral->startNode()->isVirtual() && lateral->endNode()->isVirtual());
    QCOMPARE(lateral->endNode()->snappedSection(), lateral);
    QCOMPARE(lateral->endNode()->nodeType(), QStringLiteral("NOD"));
}

// Past the main pipe, a section of two pipes reads the second one counted back from the section's
// stored length; the distance counter does not reshape it.
void TestEntities::twoPipeSectionCountsTheSecondPipeBackFromItsLength()
{
    QVERIFY(open(QStringLiteral("TwoPipes")));
    Section *twoPipes = section(QStringLiteral("i2"));
    QVERIFY(twoPipes && twoPipes->hasMultipipe());
    Pipe *main = twoPipes->pipe();
    Pipe *second = twoPipes->secondPipe();
    QVERIFY(main->length() > 1 && second->length() > 1);
    // The stored length is 1 m more than the two drawn pipes.
    const float length = main->length() + second->length() + 1;
    m_project->lookupObject(QStringLiteral("s1"))
            ->updateValue(QStringLiteral("OBJ_Length"), double(length));
    const auto at = [](const QMatrix4x4 &matrix) {
        return matrix.column(3).toVector3D();
    };

    // Inside the main pipe the main pipe answers.
    const float inside = main->length() / 2;
    QVERIFY((at(twoPipes->pipeTransMatrixAtDistance(inside))
             - at(main->getTransformMatrixAtDistance(inside)))
                    .length()
            < 1e-4f);
    // Half the second pipe before the stored end lies half way along the second pipe, not 1 m
    // further on as counting on from the main pipe's end would have it.
    const float half = second->length() / 2;
    const QVector3D past = at(twoPipes->pipeTransMatrixAtDistance(length - half));
    QVERIFY((past - at(second->getTransformMatrixAtDistance(half))).length() < 1e-4f);
    QVERIFY((past - second->lastPoint()).length() > 0.4f);

    const QVector<QVector3D> before = main->getShapePoints();
    QSignalSpy geometry(twoPipes, &Section::sectionGeometryChanged);
    twoPipes->onDistanceCounterChanged(12);
    QCOMPARE(geometry.size(), 0);
    QCOMPARE(main->getShapePoints(), before);
}

void TestEntities::firstPositionedNodeSetsTheProjectionOnce()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Projection"), rows(),
                                              QString(), fixture));
    m_fixture = fixture;
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
    Scene3dFixture::loadAll(m_project);
    QVERIFY(m_project->projectionWKT().isEmpty());
    CDomainObjectProxy proxy(*m_mapper, m_project);
    QSignalSpy changed(&proxy, &CDomainObjectProxy::objectValueChanged);
    Scene3dFixture::activate(m_project);
    QVERIFY(GdalGeoProjector::instance()->initialized());
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
    QTest::qWait(1500);
    int projectionWrites = 0;
    for (const QList<QVariant> &change : qAsConst(changed)) {
        if (change.at(0).toString() == QLatin1String("PRJ_SystemCoordinate")) {
            ++projectionWrites;
            QCOMPARE(change.at(2).toInt(), -1);
        }
    }
    QCOMPARE(projectionWrites, 1);
    // The default pseudo-Mercator text took the empty one's place.
    QCOMPARE(m_project->projectionWKT(), GdalGeoProjector::instance()->projectionString());
    QVERIFY(!m_project->projectionWKT().isEmpty());
}

void TestEntities::mapOriginGivesWayToTheFirstNode_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("moved");
    // The map's start elsewhere, at its height 0: the first node of the project takes over.
    QTest::newRow("map elsewhere") << 48.137 << 11.576 << 0.0 << true;
    // The first node's own place and height (the first node placed by hand): nothing moves.
    QTest::newRow("map at the node") << -1.0 << -1.0 << 101.5 << false;
}

// The scene completes on an origin taken from the map before the open project's nodes are read.
// The first positioned node then gives the origin, in the project's projection: it lies at the
// scene's origin on the map's ground (height 0) and the map and camera are sent there, instead of
// the network hanging at its height above sea level away from the map's place.
void TestEntities::mapOriginGivesWayToTheFirstNode()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, height);
    QFETCH(bool, moved);
    delete m_root;
    m_root = nullptr;
    QVERIFY(open(QStringLiteral("MapFirst")));
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    projector->deinit();
    if (latitude < 0) {
        // Where the first node is, in degrees.
        QString projection;
        projector->init(WktPoint(QStringLiteral("POINT ZM (500010 5700020 101.5 8)")), projection);
        latitude = projector->latit();
        longitude = projector->longit();
        projector->deinit();
    }
    projector->initFromMap(latitude, longitude, height);
    QVERIFY(projector->originFromMap());
    QSignalSpy mapReset(projector, &GdalGeoProjector::mapResetRequest);
    QSignalSpy sceneReset(projector, &GdalGeoProjector::sceneResetRequest);

    m_root = new SceneRoot;
    m_root->qmlOnCompleted();
    Node *first = node(QStringLiteral("n1"));
    QVERIFY(first && first->has3dPosition());
    QVERIFY2(first->position().length() < 0.05f,
             qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(double(first->position().x()))
                                .arg(double(first->position().y()))
                                .arg(double(first->position().z()))));
    QVERIFY(std::abs(projector->getOriginY() - 101.5) < 1e-6);
    QCOMPARE(mapReset.count(), moved ? 1 : 0);
    QCOMPARE(sceneReset.count(), moved ? 1 : 0);
    // The other nodes keep their places relative to it: the connection 10 m east, 1.5 m lower.
    const float scale = float(projector->scale());
    QVERIFY((node(QStringLiteral("n4"))->position() - first->position()
             - QVector3D(-10 * scale, -1.5f, 0))
                    .length()
            < 1e-3f);
    // Stored back where it was read.
    QCOMPARE(projector->wktStringForWorldPos(first->position(), 8),
             QStringLiteral("POINT ZM(500010 5700020 101.5 8)"));
}

void TestEntities::nodeKinds()
{
    QVERIFY(open(QStringLiteral("Kinds")));
    // A manhole of stored depth 0 hangs a 1 m cylinder from its top.
    Node *manhole = node(QStringLiteral("n1"));
    auto *cylinder = qobject_cast<Geometry::ManholeGeometry *>(manhole->geometry());
    QVERIFY(cylinder);
    QCOMPARE(cylinder->length(), 1.0f);
    QCOMPARE(cylinder->radius(), 0.5f);
    QCOMPARE(cylinder->transform()->translation(), QVector3D(0, -0.5f, 0));
    QCOMPARE(cylinder->transform()->scale3D(), QVector3D(0.5f, 1.0f, 0.5f));
    QVERIFY(manhole->getFullManholeInfo().contains(QLatin1String(" D + 1 \n")));
    QVERIFY(cylinder->components().contains(m_root->materialNode()));
    manhole->setSelectedMaterial();
    QVERIFY(cylinder->components().contains(m_root->materialNodeSelected()));
    QVERIFY(!cylinder->components().contains(m_root->materialNode()));

    // A bare connection draws nothing; hiding it only turns its picker off.
    Node *connection = node(QStringLiteral("n4"));
    QVERIFY(qobject_cast<Geometry::ConnectionGeometry *>(connection->geometry()));
    QSignalSpy visibility(connection, &Renderable::visibilityChanged);
    connection->setVisible(true);
    QCOMPARE(visibility.size(), 1);
    QCOMPARE(visibility.first().first().toBool(), true);

    // A building is a sphere whose top is the node's origin; depth does not size it.
    Node *building = node(QStringLiteral("n5"));
    auto *sphere = qobject_cast<Geometry::BuildingGeometry *>(building->geometry());
    QVERIFY(sphere);
    QVERIFY(sphere->radius() > 0);
    QCOMPARE(sphere->radius(), building->radius());
    QCOMPARE(sphere->sphereTransform()->scale(), building->radius());
    QCOMPARE(sphere->sphereTransform()->translation(), QVector3D(0, -building->radius(), 0));
    building->setDepth(4);
    QCOMPARE(sphere->sphereTransform()->scale(), building->radius());
    // Every manhole of the scene draws the one unit cylinder, scaled.
    QCOMPARE(qobject_cast<Geometry::ManholeGeometry *>(node(QStringLiteral("n2"))->geometry())
                     ->mesh(),
             cylinder->mesh());

    // Snapping: a bound position (m 200: CAD, GPS, pipe shape) stays; a free one follows the
    // pipe's end until moved by hand.
    Section *main = section(QStringLiteral("i1"));
    connection->snapToSection(main);
    QCOMPARE(connection->snappedSection(), nullptr);
    Node *free = node(QStringLiteral("n3"));
    QCOMPARE(free->transformFlags(), 0);
    free->snapToSection(main);
    QCOMPARE(free->snappedSection(), main);
    QCOMPARE(free->transformFlags(), 1);
    free->move(QVector3D(1, 0, 0), 4);
    QCOMPARE(free->snappedSection(), nullptr);
    QCOMPARE(free->transformFlags(), 4);
    free->snapToSection(main);
    QCOMPARE(free->snappedSection(), nullptr);
}

void TestEntities::unusableNodeSizeKeepsTheLastOne_data()
{
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<bool>("kept");
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("negative") << QVariant(-600) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("wide")) << true;
    QTest::newRow("larger") << QVariant(2400) << false;
}

void TestEntities::unusableNodeSizeKeepsTheLastOne()
{
    QFETCH(QVariant, size);
    QFETCH(bool, kept);
    QVERIFY(open(QStringLiteral("Sizes")));
    Node *manhole = node(QStringLiteral("n1"));
    auto *cylinder = qobject_cast<Geometry::ManholeGeometry *>(manhole->geometry());
    QVERIFY(cylinder);
    const float before = manhole->radius();
    QVERIFY(before > 0);
    const CDomainObjectPointer object = m_project->lookupObject(QStringLiteral("n1"));
    object->updateValue(QStringLiteral("OBJ_Size1"), size);
    manhole->modify();
    if (kept) {
        QCOMPARE(manhole->radius(), before);
        QCOMPARE(cylinder->radius(), before);
    } else {
        QVERIFY(manhole->radius() > before);
        QCOMPARE(cylinder->radius(), manhole->radius());
    }
}

void TestEntities::shapeChangesFromElsewhereMoveTheNode()
{
    QVERIFY(open(QStringLiteral("Moves")));
    Node *first = node(QStringLiteral("n1"));
    const CDomainObjectPointer object = m_project->lookupObject(QStringLiteral("n1"));
    const QString stored = object->readValue(QStringLiteral("OBJ_Shape_WKT")).toString();
    const QString moved = QStringLiteral("POINT ZM (500012 5700020 101.5 8)");
    CDomainObjectProxy proxy(*m_mapper, object);
    QSignalSpy changed(&proxy, &CDomainObjectProxy::objectValueChanged);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    const auto write = [&](const QString &text, int sourceId) {
        const int before = changed.size();
        object->updateValue(QStringLiteral("OBJ_Shape_WKT"), text);
        manager->updateObject(object, sourceId);
        return changed.wait(10000) || changed.size() > before;
    };
    // The view's own write, and back: the node stays.
    QVERIFY(write(moved, ShapeAccess::kOwnSourceId));
    QCoreApplication::processEvents();
    QCOMPARE(first->position(), QVector3D(0, 0, 0));
    QVERIFY(write(stored, ShapeAccess::kOwnSourceId));
    // The same change from another part of the system moves it.
    QVERIFY(write(moved, 7));
    const float scale = float(GdalGeoProjector::instance()->scale());
    QTRY_VERIFY_WITH_TIMEOUT((first->position() - QVector3D(-2 * scale, 0, 0)).length() < 1e-4f,
                             5000);
    QCOMPARE(first->transformFlags(), 8);

    // The operator moves the node; before the view stores it, another part of the system saves
    // the node with its shape as it was: the node stays where the operator put it.
    const QVector3D operatorsPlace(-5 * scale, 0, 3 * scale);
    first->setPosition(operatorsPlace, 4);
    QSignalSpy modified(&m_root->entitiesManager().reader(), &DomainReader::nodeModified);
    QVERIFY(write(moved, 7));
    QTRY_VERIFY_WITH_TIMEOUT(!modified.isEmpty(), 5000);
    QCOMPARE(first->position(), operatorsPlace);
    QCOMPARE(first->transformFlags(), 4);
}

void TestEntities::ownWritesRebuildNothing()
{
    QVERIFY(open(QStringLiteral("Own")));
    Section *main = section(QStringLiteral("i1"));
    QPointer<Observation> observation = qobject_cast<Observation *>(
            SceneEntities::instance()->getObservations()->value(QStringLiteral("o1")));
    QVERIFY(observation);
    DomainReader &reader = m_root->entitiesManager().reader();
    QSignalSpy sections(&reader, &DomainReader::sectionModified);
    QSignalSpy inspections(&reader, &DomainReader::inspectionModified);
    QSignalSpy observations(&reader, &DomainReader::observationModified);
    QSignalSpy geometry(main, &Section::sectionGeometryChanged);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);

    // The view bends its pipe and moves its observation: what it stores comes back as
    // notifications with its own source id.
    main->setTransformFlags(4);
    main->pipe()->lastSegment()->setLength(12);
    main->writeShape();
    observation->setPosition(QVector3D(0.5f, 0, 0), 4);
    ShapeAccess access;
    access.writePoints(observation);
    access.flush();
    QTRY_VERIFY_WITH_TIMEOUT(written.size() >= 2, 10000);
    QTest::qWait(2000);
    const int writes = written.size();
    QCOMPARE(sections.size(), 0);
    QCOMPARE(inspections.size(), 0);
    QCOMPARE(observations.size(), 0);
    QVERIFY(observation);
    QCOMPARE(SceneEntities::instance()->getObservations()->value(QStringLiteral("o1")),
             observation.data());
    // Nothing it did was rebuilt, so nothing is written again.
    QTest::qWait(1500);
    QCOMPARE(written.size(), writes);
    Q_UNUSED(geometry)

    // The same kind of change from elsewhere is taken up.
    const CDomainObjectPointer inspection = m_project->lookupObject(QStringLiteral("i1"));
    inspection->updateValue(QStringLiteral("INS_InspectionDir"), 2);
    manager->updateObject(inspection, 7);
    QTRY_COMPARE_WITH_TIMEOUT(inspections.size(), 1, 10000);
    QVERIFY(main->inspectionUpstream());
}

void TestEntities::reopeningAndIdlingWriteNothing()
{
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Reopen"), rows(),
                                              QString(), m_fixture));
    const QString stored = dump(m_fixture.database, false);
    // The first opening stores what the project lacked, its projection; the stored courses,
    // places and observations (one of them off its pipe) stay as they are.
    QVERIFY(open(QStringLiteral("Reopen")));
    QTest::qWait(3000);
    const QString afterFirst = dump(m_fixture.database, false);
    if (afterFirst != stored) {
        const QStringList a = stored.split(QLatin1Char('\n'));
        const QStringList b = afterFirst.split(QLatin1Char('\n'));
        for (int i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                qWarning("stored %s\nnow    %s", qPrintable(a.value(i)), qPrintable(b.value(i)));
    }
    QCOMPARE(afterFirst, stored);
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(m_project));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString before = dump(m_fixture.database);
    QVERIFY(before.contains(QLatin1String("n1|")));

    written.clear();
    QVERIFY(open(QStringLiteral("Reopen")));
    QCOMPARE(SceneEntities::instance()->getNodes()->size(), 5);
    QTest::qWait(3000);
    QCOMPARE(written.size(), 0);
    QCOMPARE(dump(m_fixture.database), before);
}

void TestEntities::entitiesReleaseTheirListeners()
{
    QVERIFY(open(QStringLiteral("Release")));
    auto *sectionAdapter =
            dynamic_cast<SectionAdapter *>(section(QStringLiteral("i1"))->getProps());
    QVERIFY(sectionAdapter);
    QPointer<CDomainObjectProxy> sectionProxy = sectionAdapter->proxy();
    auto *observation = qobject_cast<Observation *>(
            SceneEntities::instance()->getObservations()->value(QStringLiteral("o1")));
    QPointer<CDomainObjectProxy> observationProxy =
            observation->adapter()->findChild<CDomainObjectProxy *>();
    QVERIFY(sectionProxy && observationProxy);
    // Each proxy holds the mapper it is registered with.
    QPointer<QObject> mapperHolder = sectionProxy->children().value(0);
    QVERIFY(mapperHolder);

    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(m_project));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sectionProxy && !observationProxy && !mapperHolder);
    // The scene is empty: no table holds an entity, no virtual node is left under the root.
    SceneEntities *entities = SceneEntities::instance();
    QVERIFY(entities->getNodes()->isEmpty() && entities->getObservations()->isEmpty());
    QVERIFY(entities->getLateralConnections()->isEmpty());
    QVERIFY(entities->pipeEntities.getPipeEntities().isEmpty());
    for (Qt3DCore::QNode *child : m_root->childNodes())
        QVERIFY(!qobject_cast<Node *>(child) && !qobject_cast<Section *>(child));

    // A second load: one event per change, as after the first.
    QVERIFY(open(QStringLiteral("Release")));
    Node *first = node(QStringLiteral("n1"));
    QSignalSpy moved(first->transform(), &Qt3DCore::QTransform::translationChanged);
    const CDomainObjectPointer object = m_project->lookupObject(QStringLiteral("n1"));
    object->updateValue(QStringLiteral("OBJ_Shape_WKT"),
                        QStringLiteral("POINT ZM (500011 5700020 101.5 8)"));
    CDatabaseLibrary::dbAccessManager()->updateObject(object, 7);
    QTRY_COMPARE_WITH_TIMEOUT(moved.size(), 1, 10000);
    QTest::qWait(500);
    QCOMPARE(moved.size(), 1);
}

void TestEntities::virtualNodesForgetDeletedSections()
{
    QVERIFY(open(QStringLiteral("Virtual")));
    Section *lateral = section(QStringLiteral("li1"));
    QPointer<Node> start = lateral->startNode();
    QPointer<Node> end = lateral->endNode();
    QVERIFY(start->isConnected() && end->isConnected());
    m_root->entitiesManager().onObjectRemoved(QStringLiteral("li1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!section(QStringLiteral("li1")));
    // The virtual nodes stay until the scene is emptied, holding no section.
    QVERIFY(start && end);
    QVERIFY(!start->isConnected() && !end->isConnected());
    QCOMPARE(end->snappedSection(), nullptr);
    m_root->hideNodesWithoutParentSection();
    QVERIFY(!end->isVisible());
    delete end;
    Scene3dFixture::activate({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!start);
}

void TestEntities::crawlerRidesTheActiveSection()
{
    QVERIFY(open(QStringLiteral("Crawler")));
    auto *crawler = new Crawler(m_root);
    m_root->setCrawler(crawler);
    SystemControlProxy::instance()->setSectionDistanceCounter(0);
    Tavrin::AppState::instance()->setActiveInspection(
            m_project->lookupObject(QStringLiteral("i1")));
    Section *main = section(QStringLiteral("i1"));
    QCOMPARE(crawler->section(), main);
    // Inactive: attached, but not placed.
    QCOMPARE(crawler->position(), QVector3D(0, 0, 0));
    crawler->setActive(true);
    const auto at = [main](float distance) {
        return main->pipe()->getTransformMatrixAtDistance(distance).column(3).toVector3D();
    };
    QVERIFY((crawler->position() - at(0.01f)).length() < 1e-4f);
    QVERIFY(crawler->position() != QVector3D(0, 0, 0));
    SystemControlProxy::instance()->setSectionDistanceCounter(3);
    QVERIFY((crawler->position() - at(3.01f)).length() < 1e-4f);
    crawler->setActive(false);
    SystemControlProxy::instance()->setSectionDistanceCounter(5);
    QVERIFY((crawler->position() - at(3.01f)).length() < 1e-4f);
    Tavrin::AppState::instance()->setActiveInspection({});
    SystemControlProxy::instance()->setSectionDistanceCounter(0);
}

void TestEntities::courseRowsComeFromTheActiveSectionOnly()
{
    QVERIFY(open(QStringLiteral("Course")));
    MeasurementPointsHandler *handler = MeasurementPointsHandler::instance();
    Tavrin::AppState::instance()->setActiveInspection(
            m_project->lookupObject(QStringLiteral("i1")));
    handler->createNewSecMes(QStringLiteral("i1"));
    QTRY_VERIFY_WITH_TIMEOUT(!handler->busy(), 10000);
    QVERIFY(!handler->courseRecord(QStringLiteral("i1")).isEmpty());
    const int before = handler->cachedPoints(QStringLiteral("i1")).size();
    // Another section's pipe changes: not a point of the course being measured.
    Pipe *other = section(QStringLiteral("i2"))->pipe();
    emit other->segmentAdded(QVector3D(1, 2, 3), 0, false);
    handler->waitForStatements();
    QCOMPARE(handler->cachedPoints(QStringLiteral("i1")).size(), before);
    QCOMPARE(handler->cachedPoints(QStringLiteral("i2")).size(), 0);
    emit section(QStringLiteral("i1"))->pipe()->segmentAdded(QVector3D(1, 2, 3), 0, false);
    handler->waitForStatements();
    QCOMPARE(handler->cachedPoints(QStringLiteral("i1")).size(), before + 1);
    QCOMPARE(handler->cachedPoints(QStringLiteral("i1")).first(), QVector3D(1, 2, 3));
    const QString rows = dumpSql(m_fixture.database,
                                 QStringLiteral("SELECT MP_X_Value, MP_Y_Value, MP_Z_Value FROM "
                                                "SECMP;"));
    QCOMPARE(rows.trimmed(), QStringLiteral("1|2|3"));
    Tavrin::AppState::instance()->setActiveInspection({});
}

void TestEntities::postponedNodeComesWithItsPipe()
{
    QVERIFY(open(QStringLiteral("Postponed")));
    EntitiesManager &registry = m_root->entitiesManager();
    registry.onObjectRemoved(QStringLiteral("n2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!node(QStringLiteral("n2")));
    const CDomainObjectPointer n2 = m_project->lookupObject(QStringLiteral("n2"));
    registry.postponeNodeInsertion(n2);
    registry.postponeNodeInsertion(n2);
    // An inspection of a pipe that does not end at the node inserts nothing.
    registry.onPostponedNodeInsertion(m_project->lookupObject(QStringLiteral("li1")));
    QVERIFY(!node(QStringLiteral("n2")));
    // One inspection, one node: the second entry waits for the next.
    const CDomainObjectPointer i1 = m_project->lookupObject(QStringLiteral("i1"));
    registry.onPostponedNodeInsertion(i1);
    Node *first = node(QStringLiteral("n2"));
    QVERIFY(first);
    QCOMPARE(first->name(), QStringLiteral("N2"));
    QPointer<Node> replaced(first);
    registry.onPostponedNodeInsertion(i1);
    Node *second = node(QStringLiteral("n2"));
    QVERIFY(second && second != first);
    // A node inserted twice keeps one entity; the last one taken, the registry no longer listens
    // for inspections on its behalf.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!replaced);
    QVERIFY(!QObject::disconnect(&registry.reader(), &DomainReader::sectionInspectionInserted,
                                 &registry, &EntitiesManager::onPostponedNodeInsertion));
}

// Stored coordinates and distances that no map holds (not a number, infinite, or far past any
// projected system) are left out, nodes and distances with a log line: the first node, which
// would give the scene its origin, among them, and vertices of a course between good ones.
void TestEntities::coordinatesOutOfRangeAreSkipped()
{
    const QString rows = QStringLiteral(
            "UPDATE PROJECT SET PRJ_Type = 'PRO3D', PRJ_DefTemplate_REF = 'tpl-3d';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
            "('job', 'Job', 'TVI', 1);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('h1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'H1', 1, 'POINT ZM (nan 5700020 100 8)'),"
            "('h2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'H2', 2, 'POINT ZM (inf 5700020 100 8)'),"
            "('h3', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'H3', 3, 'POINT ZM (500010 1e300 100 8)'),"
            "('h4', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'H4', 4, 'POINT ZM (500010 5700020 -inf "
            "8)'),"
            "('h5', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'H5', 5, 'POINT ZM (-1e39 5700020 100 "
            "8)'),"
            "('g1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'G1', 6, 'POINT ZM (500010 5700020 100 "
            "8)'),"
            "('g2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'G2', 7, 'POINT ZM (500020 5700020 100 "
            "8)');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES "
            "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1, 'g1', 'g2');"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
            "INS_InspectionDir, INS_Shape_WKT) VALUES "
            "('i1', 's1', 'SEC', 1, 1, 'LINESTRING ZM (500010 5700020 100 132, "
            "nan 5700020 100 0, 500015 5700020 inf 0, 500015 -1e300 100 0, "
            "500020 5700020 100 0)');"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Distance) VALUES "
            "('o1', 'i1', 1, 9e999), ('o2', 'i1', 2, -9e999), ('o3', 'i1', 3, 'NaN'),"
            "('o4', 'i1', 4, 1e300), ('o5', 'i1', 5, 2.5);");
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("OutOfRange"), rows,
                                              QString(), fixture));
    // The rows are stored as written: infinities as reals, "NaN" as text.
    QCOMPARE(dumpSql(fixture.database,
                     QStringLiteral("SELECT typeof(OBS_Distance) FROM SECOBS ORDER BY 1;"))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"real", "real", "real", "real", "text"}));
    m_fixture = fixture;
    LogCapture log;
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
    Scene3dFixture::loadAll(m_project);
    Scene3dFixture::activate(m_project);

    // The origin is the first good node.
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QVERIFY(projector->initialized());
    QVERIFY(std::isfinite(projector->origin().x) && std::isfinite(projector->origin().y)
            && std::isfinite(projector->origin().z));
    QCOMPARE(node(QStringLiteral("g1"))->position(), QVector3D(0, 0, 0));
    for (const QString id : {"h1", "h2", "h3", "h4", "h5"}) {
        Node *skipped = node(id);
        QVERIFY2(skipped, qPrintable(id));
        QVERIFY2(!skipped->isVisible() && !skipped->has3dPosition(), qPrintable(id));
    }
    const auto finite = [](const QVector3D &point) {
        return std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z());
    };
    for (Node *each : *SceneEntities::instance()->getNodes())
        QVERIFY2(finite(each->position()), qPrintable(each->guid()));
    // The course keeps its two good vertices.
    Section *pipe = section(QStringLiteral("i1"));
    QVERIFY(pipe);
    const QVector<QVector<QVector3D>> course = pipe->getShapePoints();
    QCOMPARE(course.size(), 2);
    QCOMPARE(course.first().size(), 2);
    QVERIFY(course.at(1).isEmpty());
    for (const QVector3D &point : course.first())
        QVERIFY(finite(point));
    QVERIFY(finite(pipe->position()));
    // Every observation is placed at a finite point; the good one at its distance.
    QTRY_COMPARE_WITH_TIMEOUT(SceneEntities::instance()->getObservations()->size(), 5, 5000);
    for (auto it = SceneEntities::instance()->getObservations()->cbegin();
         it != SceneEntities::instance()->getObservations()->cend(); ++it) {
        auto *observation = qobject_cast<Observation *>(it.value());
        QVERIFY(observation);
        QVERIFY2(std::isfinite(observation->getDistance()), qPrintable(it.key()));
        QVERIFY2(finite(observation->position()), qPrintable(it.key()));
    }
    QCOMPARE(qobject_cast<Observation *>(
                     SceneEntities::instance()->getObservations()->value(QStringLiteral("o5")))
                     ->getDistance(),
             2.5f);
    // Each skipped node and distance said so.
    const QString text = log.content();
    for (const QString id : {"h1", "h2", "h3", "h4", "h5"})
        QVERIFY2(text.contains(QStringLiteral("Node %1 has a position out of range").arg(id)),
                 qPrintable(text));
    // The course's vertices are left out by its shape access, which logs nothing.
    QVERIFY2(log.linesContaining(QStringLiteral("[View3d::ShapeAccess]")).isEmpty(),
             qPrintable(text));
    for (const QString id : {"o1", "o2", "o3", "o4"})
        QVERIFY2(
                text.contains(QStringLiteral("Observation %1 has a distance out of range").arg(id)),
                qPrintable(id));
}

QTEST_MAIN(TestEntities)
// A network of nodes on a grid and a section from each node to the next, up to that many.
QString largeNetworkRows(int nodes, int sections)
{
    return QStringLiteral("BEGIN;") + TestSupport::gridNetworkRows(nodes, sections, 0)
           + QStringLiteral("COMMIT;");
}

bool TestEntities::loadLargeNetwork(const QString &name, int nodes, int sections)
{
    if (!TestSupport::createFixtureProject(m_dir.path(), name, QString(), QString(), m_fixture))
        return false;
    bool written = false;
    runSqlite3(m_fixture.database, QString(), &written, largeNetworkRows(nodes, sections).toUtf8());
    if (!written)
        return false;
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    if (!m_project)
        return false;
    Scene3dFixture::loadAll(m_project);
    return true;
}

// A network too large for one turn of the event loop is built over several, in the order the
// reader announced it: each section finds its nodes. Emptied while it is built, nothing of it is
// built afterwards.
void TestEntities::largeNetworkIsBuiltInSlices()
{
    QVERIFY(loadLargeNetwork(QStringLiteral("Large")));
    EntitiesManager &registry = m_root->entitiesManager();
    SceneEntities *entities = SceneEntities::instance();
    // A window asks for its next frame by a timer of a frame's length: it fires between slices.
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(16);
    QElapsedTimer sinceFrame;
    qint64 longestWithoutFrame = 0;
    connect(&frame, &QTimer::timeout, &frame, [&] {
        if (sinceFrame.isValid())
            longestWithoutFrame = std::max(longestWithoutFrame, sinceFrame.elapsed());
        sinceFrame.start();
    });
    frame.start();
    Scene3dFixture::activate(m_project);
    QVERIFY2(registry.waitingCount() > 0, "built in one turn");
    QVERIFY(entities->getNodes()->size() < 2000);
    sinceFrame.start();
    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() == 0, 120000);
    frame.stop();
    qInfo("the longest time without a frame while the network was built: %lld ms",
          longestWithoutFrame);
    // A slice is 12 ms, an announcement's turn 15 ms: with room for a loaded machine. Under a
    // sanitizer one object's build on a busy machine takes tens of milliseconds by itself, and
    // the whole network in one turn would take seconds.
    constexpr qint64 kLongestWithoutFrame = TestSupport::kSanitized ? 600 : 120;
    QVERIFY2(longestWithoutFrame < kLongestWithoutFrame,
             qPrintable(QString::number(longestWithoutFrame)));
    QCOMPARE(entities->getNodes()->size(), 2000);
    QCOMPARE(entities->pipeEntities.getPipeEntities().size(), 200);
    for (int s : {0, 99, 199}) {
        Section *built = section(QStringLiteral("i%1").arg(s));
        QVERIFY(built);
        QCOMPARE(built->startNode(), node(QStringLiteral("n%1").arg(s)));
        QCOMPARE(built->endNode(), node(QStringLiteral("n%1").arg(s + 1)));
    }

    Scene3dFixture::activate({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Scene3dFixture::activate(m_project);
    QVERIFY(registry.waitingCount() > 0);
    Scene3dFixture::activate({});
    QCOMPARE(registry.waitingCount(), 0);
    QTest::qWait(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(entities->getNodes()->isEmpty());
    QVERIFY(entities->pipeEntities.getPipeEntities().isEmpty());
}

// While a large network is made, its parked nodes reach the instanced meshes (what Qt 3D draws)
// only at the hand-overs, a quarter of a second apart, not with every slice; the last hand-over,
// before the scene tells it is whole, brings all of them.
void TestEntities::largeNetworkReachesQt3dInHandOvers()
{
    GlobalNav::instance()->setLabelsVisible(false);
    const auto labels = qScopeGuard([] { GlobalNav::instance()->setLabelsVisible(true); });
    QVERIFY(loadLargeNetwork(QStringLiteral("HandOvers")));
    EntitiesManager &registry = m_root->entitiesManager();
    // The hand-overs as they are told, and each change of the drawn count with the number of
    // hand-overs told before it was seen. A busy machine can only see changes later and merge
    // them, never split one: two changes after one hand-over mean the meshes were rebuilt
    // outside the hand-overs.
    std::vector<qint64> handOvers;
    std::vector<std::pair<size_t, int>> drawn;
    QElapsedTimer clock;
    QTimer sample;
    sample.setInterval(2);
    connect(&sample, &QTimer::timeout, &sample, [&] {
        NodeInstances *instances = NodeInstances::existing(m_root);
        const int count = instances ? instances->drawnManholes() : 0;
        if (drawn.empty() || drawn.back().second != count)
            drawn.emplace_back(handOvers.size(), count);
    });
    connect(&registry, &EntitiesManager::sceneChangesHandedOver, &sample,
            [&] { handOvers.push_back(clock.elapsed()); });
    int drawnWhenWhole = -1;
    connect(&registry, &EntitiesManager::waitingEmptied, &sample, [&] {
        if (NodeInstances *instances = NodeInstances::existing(m_root))
            drawnWhenWhole = instances->drawnManholes();
    });
    clock.start();
    sample.start();
    Scene3dFixture::activate(m_project);
    QVERIFY2(registry.waitingCount() > 0, "built in one turn");
    QVERIFY(registry.holdsSceneChanges());
    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() == 0, 120000);
    sample.stop();
    QVERIFY(!registry.holdsSceneChanges());
    QVERIFY(!handOvers.empty());
    // The first change may come from the announcing turn itself, the last after holding stopped.
    QStringList outside;
    for (size_t i = 2; i + 1 < drawn.size(); ++i) {
        if (drawn[i].first == drawn[i - 1].first)
            outside << QStringLiteral("%1 after hand-over %2")
                               .arg(drawn[i].second)
                               .arg(drawn[i].first);
    }
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
    // Timed hand-overs keep their distance; the last one, when holding stops, comes at once.
    QStringList close;
    for (size_t i = 1; i + 1 < handOvers.size(); ++i) {
        const qint64 apart = handOvers[i] - handOvers[i - 1];
        if (apart < EntitiesManager::kHandOverMs * 3 / 4)
            close << QStringLiteral("hand-over %1 after %2 ms").arg(i).arg(apart);
    }
    QVERIFY2(close.isEmpty(), qPrintable(close.join(QStringLiteral(", "))));
    QCOMPARE(drawnWhenWhole, 2000);
    // Nothing is held once the scene is made: a change reaches the meshes in the next turn (no
    // hand-over is due any more, so a change held would never come; the wait is for a slow
    // machine).
    Node *first = node(QStringLiteral("n0"));
    QVERIFY(first && first->isParked());
    SceneEntities::instance()->getNodes()->remove(QStringLiteral("n0"));
    delete first;
    QTRY_COMPARE_WITH_TIMEOUT(NodeInstances::existing(m_root)->drawnManholes(), 1999, 5000);
}

// A press of the operator's, on any window, stops the slices for a moment: the frame that shows
// it is not drawn behind one, nor with a hand-over. Then the scene is made to the end.
void TestEntities::operatorsPressPausesTheSlices()
{
    GlobalNav::instance()->setLabelsVisible(false);
    const auto labels = qScopeGuard([] { GlobalNav::instance()->setLabelsVisible(true); });
    QVERIFY(loadLargeNetwork(QStringLiteral("Pressed")));
    EntitiesManager &registry = m_root->entitiesManager();
    QWindow window;
    window.resize(200, 200);
    window.show();
    Scene3dFixture::activate(m_project);
    QVERIFY2(registry.waitingCount() > 0, "built in one turn");
    // Some slices first: the build runs.
    const int announced = registry.waitingCount();
    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() < announced, 10000);
    NodeInstances *instances = NodeInstances::existing(m_root);
    QVERIFY(instances);
    QElapsedTimer since;
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    since.start();
    const int waiting = registry.waitingCount();
    const int drawn = instances->drawnManholes();
    QStringList built;
    // Turn after turn, for as long as the pause is sure to last.
    while (since.elapsed() < EntitiesManager::kSlicePauseMs * 3 / 4) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (since.elapsed() < EntitiesManager::kSlicePauseMs * 3 / 4
            && registry.waitingCount() != waiting)
            built << QStringLiteral("%1 built after %2 ms")
                             .arg(waiting - registry.waitingCount())
                             .arg(since.elapsed());
        QCOMPARE(instances->drawnManholes(), drawn);
    }
    QVERIFY2(built.isEmpty(), qPrintable(built.join(QStringLiteral(", "))));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() < waiting, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() == 0, 120000);
    QCOMPARE(instances->drawnManholes(), 2000);
    QCOMPARE(SceneEntities::instance()->pipeEntities.getPipeEntities().size(), 200);
}

// Taps every 150 ms, each pausing the hand-overs for longer than that: one still comes within
// about a second of the last while the scene is made, and the drawn manholes grow.
void TestEntities::operatorTappingOnStillSeesTheSceneGrow()
{
    GlobalNav::instance()->setLabelsVisible(false);
    const auto labels = qScopeGuard([] { GlobalNav::instance()->setLabelsVisible(true); });
    EntitiesManager &registry = m_root->entitiesManager();
    QWindow window;
    window.resize(200, 200);
    window.show();
    std::vector<qint64> handOvers;
    QElapsedTimer clock;
    clock.start();
    connect(&registry, &EntitiesManager::sceneChangesHandedOver, &window, [&] {
        if (registry.waitingCount() > 0)
            handOvers.push_back(clock.elapsed());
    });
    // The bound, a hand-over's own pause and a slice's turn.
    const qint64 bound = EntitiesManager::kHandOverLongestMs + EntitiesManager::kHandOverPauseMs
                         + (TestSupport::kSanitized ? 1000 : 250);
    // The taps go on until the scene is handed over while they come. A network this machine
    // makes whole before then shows nothing of it: the next one is twice as large.
    int nodes = TestSupport::kOptimised ? 18000 : 6000;
    for (int attempt = 0;; ++attempt) {
        QVERIFY2(attempt < 4, "every network was made before a hand-over could come");
        if (attempt > 0) {
            Scene3dFixture::activate({});
            QVERIFY(TestSupport::unloadFixtureProject(m_project));
            m_project.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            nodes *= 2;
        }
        QVERIFY(loadLargeNetwork(QStringLiteral("Tapping%1").arg(attempt), nodes, nodes / 10));
        handOvers.clear();
        Scene3dFixture::activate(m_project);
        // Read off the GUI thread first, then announced in turns.
        QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() > 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(NodeInstances::existing(m_root), 30000);
        NodeInstances *instances = NodeInstances::existing(m_root);
        const qint64 start = clock.elapsed();
        const int drawnBefore = instances->drawnManholes();
        const auto handedOverWhileTapped = [&] {
            return std::any_of(handOvers.begin(), handOvers.end(),
                               [&](qint64 t) { return t > start; });
        };
        while (registry.waitingCount() > 0 && !handedOverWhileTapped()) {
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
            QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
            const qint64 next = clock.elapsed() + 150;
            while (clock.elapsed() < next)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        const qint64 tapped = clock.elapsed() - start;
        const int drawnAfter = instances->drawnManholes();
        QStringList at;
        for (qint64 t : handOvers)
            at << QString::number(t - start);
        qInfo("%d nodes: tapped for %lld ms; hand-overs at %s ms; %d to %d manholes drawn", nodes,
              tapped, qPrintable(at.join(QStringLiteral(", "))), drawnBefore, drawnAfter);
        if (!handedOverWhileTapped()) {
            // Made whole before the bound: too small to tell. Tapped past the bound without
            // one: the taps held the scene back.
            QVERIFY2(
                    tapped <= bound,
                    qPrintable(QStringLiteral("tapped for %1 ms without a hand-over").arg(tapped)));
            continue;
        }
        const auto first = std::find_if(handOvers.begin(), handOvers.end(),
                                        [&](qint64 t) { return t > start; });
        QVERIFY2(*first - start <= bound, qPrintable(at.join(QStringLiteral(", "))));
        QVERIFY2(drawnAfter > drawnBefore, qPrintable(QString::number(drawnAfter)));
        QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() == 0, 180000);
        QCOMPARE(instances->drawnManholes(), nodes);
        break;
    }
}

// A new geographic origin moves what every node stores: each one finishes an edit, once, and a
// node gone before does not hear it.
void TestEntities::originChangeFinishesEveryNodesEdit()
{
    auto first = std::make_unique<Node>(m_root, QStringLiteral("g1"));
    auto second = std::make_unique<Node>(m_root, QStringLiteral("g2"));
    QSignalSpy firstFinished(first.get(), &Renderable::editingFinished);
    QSignalSpy secondFinished(second.get(), &Renderable::editingFinished);
    emit GdalGeoProjector::instance()->geoLocationChanged();
    QCOMPARE(firstFinished.size(), 1);
    QCOMPARE(secondFinished.size(), 1);
    second.reset();
    emit GdalGeoProjector::instance()->geoLocationChanged();
    QCOMPARE(firstFinished.size(), 2);
}

// With the camera over the far end of a large network, the slices build what lies nearest it
// first; a section still finds its two nodes, however far the second lies, everything announced is
// built in the end, and what is removed while it waits is never built.
void TestEntities::largeNetworkIsBuiltNearestTheCameraFirst()
{
    QVERIFY(loadLargeNetwork(QStringLiteral("Nearest")));
    Qt3DRender::QCamera camera;
    m_root->setCamera(&camera);
    EntitiesManager &registry = m_root->entitiesManager();
    QSignalSpy emptied(&registry, &EntitiesManager::waitingEmptied);
    QSignalSpy built(SceneEntities::instance(), &SceneEntities::sceneBuilt);
    QHash<QString, Node *> *nodes = SceneEntities::instance()->getNodes();
    Scene3dFixture::activate(m_project);
    QVERIFY2(registry.waitingCount() > 0, "built in one turn");
    // Built in the turn that announced them, in the order announced: the near end.
    const QStringList announcedTurn = nodes->keys();
    QVERIFY(!announcedTurn.contains(QStringLiteral("n1999")));
    // The grid's far corner, node 1999 of 40 a row, 20 m apart.
    camera.setViewCenter(
            registry.positionFromWKT(QStringLiteral("POINT ZM (500780 5700980 100 8)")));
    const auto metresFromCamera = [](int n) {
        return std::hypot(double(n % 40) * 20 - 780, double(n / 40) * 20 - 980);
    };
    registry.onObjectRemoved(QStringLiteral("n1998"));
    registry.onObjectRemoved(QStringLiteral("i100"));

    QCoreApplication::processEvents();
    QVERIFY2(registry.waitingCount() > 0, "built whole in one turn");
    double farthestBuilt = 0;
    double nearestWaiting = std::numeric_limits<double>::max();
    for (int n = 0; n < 2000; ++n) {
        const QString id = QStringLiteral("n%1").arg(n);
        if (announcedTurn.contains(id) || n == 1998)
            continue;
        if (nodes->contains(id))
            farthestBuilt = std::max(farthestBuilt, metresFromCamera(n));
        else
            nearestWaiting = std::min(nearestWaiting, metresFromCamera(n));
    }
    QVERIFY(nodes->contains(QStringLiteral("n1999")));
    // The removed node lay nearest after it.
    QVERIFY(!nodes->contains(QStringLiteral("n1998")));
    QVERIFY2(farthestBuilt <= nearestWaiting + 1e-6,
             qPrintable(QStringLiteral("built up to %1 m, waiting from %2 m")
                                .arg(farthestBuilt)
                                .arg(nearestWaiting)));

    QTRY_VERIFY_WITH_TIMEOUT(registry.waitingCount() == 0, 120000);
    QCOMPARE(emptied.count(), 1);
    // Told once, with at least the nodes that waited in line (the sections waited too).
    QCOMPARE(built.count(), 1);
    QVERIFY2(built.at(0).at(0).toInt() >= 1999 - announcedTurn.size(),
             qPrintable(QStringLiteral("%1 built from the line, %2 in the announcing turn")
                                .arg(built.at(0).at(0).toInt())
                                .arg(announcedTurn.size())));
    QCOMPARE(nodes->size(), 1999);
    QVERIFY(!nodes->contains(QStringLiteral("n1998")));
    QCOMPARE(SceneEntities::instance()->pipeEntities.getPipeEntities().size(), 199);
    QVERIFY(!section(QStringLiteral("i100")));
    for (int s = 0; s < 200; ++s) {
        if (s == 100)
            continue;
        Section *built = section(QStringLiteral("i%1").arg(s));
        QVERIFY2(built, qPrintable(QString::number(s)));
        QVERIFY2(built->startNode() == node(QStringLiteral("n%1").arg(s)),
                 qPrintable(QString::number(s)));
        QVERIFY2(built->endNode() == node(QStringLiteral("n%1").arg(s + 1)),
                 qPrintable(QString::number(s)));
    }
}

// A large network's sections, drawn as instances outside the scene, stand in it again while
// someone works on one, and their observations stay in the scene throughout.
// In a large network a parked section whose node is deleted takes a virtual node in its place,
// under the instances holder; emptying the scene leaves no virtual node anywhere.
void TestEntities::parkedSectionsVirtualNodesGoWithTheProject()
{
    const auto restore = parkingFromThreeNodesUnlabelled();
    QVERIFY(open(QStringLiteral("ParkedVirtual")));
    Section *first = section(QStringLiteral("i1"));
    QVERIFY(first);
    QTRY_VERIFY(first->isParked());
    SectionInstances *instances = SectionInstances::existing(m_root);
    QVERIFY(instances);
    QCOMPARE(first->parentNode(), instances->holder());
    m_root->entitiesManager().onObjectRemoved(QStringLiteral("n2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!node(QStringLiteral("n2")));
    first->modify();
    QPointer<Node> standIn = first->endNode() && first->endNode()->isVirtual() ? first->endNode()
                                                                               : first->startNode();
    QVERIFY(standIn && standIn->isVirtual());
    QCOMPARE(standIn->parentNode(), instances->holder());

    m_root->entitiesManager().onCleanAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!standIn);
    QList<Node *> left = m_root->findChildren<Node *>();
    if (SectionInstances *still = SectionInstances::existing(m_root))
        left += still->holder()->findChildren<Node *>();
    for (Node *node : qAsConst(left))
        QVERIFY2(!node->isVirtual(), qPrintable(node->guid()));
}

void TestEntities::largeProjectParksItsSectionsUntilOneIsWorkedOn()
{
    const auto restore = parkingFromThreeNodesUnlabelled();
    const auto noActive =
            qScopeGuard([] { Tavrin::AppState::instance()->setActiveInspection({}); });
    QVERIFY(open(QStringLiteral("ParkedSections")));
    Section *first = section(QStringLiteral("i1"));
    Section *second = section(QStringLiteral("li1"));
    Section *twoPipes = section(QStringLiteral("i2"));
    QVERIFY(first && second && twoPipes);
    QTRY_VERIFY(first->isParked() && second->isParked());
    // A section of two pipes draws itself.
    QVERIFY(twoPipes->hasMultipipe());
    QVERIFY(!twoPipes->isParked());
    QCOMPARE(twoPipes->parentNode(), m_root);
    SectionInstances *instances = SectionInstances::existing(m_root);
    QVERIFY(instances);
    QCOMPARE(first->parentNode(), instances->holder());
    const int pieces = first->pipe()->segmentCount() + second->pipe()->segmentCount();
    QTRY_COMPARE(instances->drawnPieces(), pieces);
    // Its observations draw nothing of their own: without their labels they stand out of the
    // scene too.
    const auto observation = [](const QString &id) {
        return qobject_cast<Observation *>(SceneEntities::instance()->getObservations()->value(id));
    };
    const auto observationsParked = [&observation] {
        for (const QString &id : {QStringLiteral("o1"), QStringLiteral("o2")}) {
            if (!observation(id) || !observation(id)->isParked())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(observationsParked());

    // Selected from elsewhere, it draws itself in the selection's colour; let go, it parks.
    QVERIFY(m_root->selectOneByDomainGuid(first->guid()).isValid());
    QVERIFY(!first->isParked());
    QCOMPARE(first->parentNode(), m_root);
    auto *piece = qobject_cast<CylinderSegment *>(first->pipe()->firstSegment());
    QVERIFY(piece);
    auto *gooch = qobject_cast<Qt3DExtras::QGoochMaterial *>(piece->material());
    QVERIFY(gooch);
    QCOMPARE(gooch->warm(), QColor(60, 60, 255));
    QTRY_COMPARE(instances->drawnPieces(), second->pipe()->segmentCount());
    m_root->deselectByDomainGuid(first->guid());
    QTRY_VERIFY(first->isParked());
    QTRY_COMPARE(instances->drawnPieces(), pieces);

    // The crawler rides the active section's own entities.
    auto *crawler = new Crawler(m_root);
    m_root->setCrawler(crawler);
    Tavrin::AppState::instance()->setActiveInspection(
            m_project->lookupObject(QStringLiteral("li1")));
    QCOMPARE(crawler->section(), second);
    QVERIFY(!second->isParked());
    QCOMPARE(second->parentNode(), m_root);

    // Labels on: a labelled section hangs its label from its own entity; off, it parks again.
    GlobalNav::instance()->setLabelsVisible(true);
    QTRY_VERIFY(first->label());
    QVERIFY(!first->isParked());
    QCOMPARE(first->label()->parentNode(), first);
    // So does an observation, back in the scene where it stood.
    Observation *labelled = observation(QStringLiteral("o1"));
    QTRY_VERIFY(labelled->label());
    QVERIFY(!labelled->isParked());
    QCOMPARE(labelled->parentNode(), m_root);
    QCOMPARE(labelled->label()->parentNode(), labelled);
    GlobalNav::instance()->setLabelsVisible(false);
    QTRY_VERIFY_WITH_TIMEOUT(!first->label(), 10000);
    QTRY_VERIFY(first->isParked());
    QTRY_VERIFY(observationsParked());

    // A parked section that goes is forgotten at once.
    const int parked = instances->parkedCount();
    SceneEntities::instance()->pipeEntities.remove(first);
    delete first;
    QCOMPARE(instances->parkedCount(), parked - 1);
    QTRY_COMPARE(instances->drawnPieces(), 0);
}

// A large project's parked section keeps its pipe's pieces as data: no entity of them, and its
// observations placed along it as when it is awake.
void TestEntities::parkedSectionHoldsNoPieceEntitiesAndPlacesItsObservations()
{
    const auto restore = parkingFromThreeNodesUnlabelled();
    QVERIFY(open(QStringLiteral("ParkedSections")));
    Section *first = section(QStringLiteral("i1"));
    QVERIFY(first);
    QTRY_VERIFY(first->isParked());
    QVERIFY(first->pipe()->findChildren<Qt3DCore::QEntity *>().isEmpty());
    // Pressed through the instances: no control or picker of its own while parked.
    QVERIFY(!first->touchControl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first->findChildren<Qt3DRender::QObjectPicker *>().isEmpty());
    QList<Observation *> observations;
    for (Renderable *renderable : *SceneEntities::instance()->getObservations())
        if (auto *observation = qobject_cast<Observation *>(renderable);
            observation && observation->section() == first)
            observations.append(observation);
    QVERIFY(!observations.isEmpty());
    const auto placed = [&observations] {
        QVector<QMatrix4x4> matrices;
        for (Observation *observation : observations)
            matrices.append(observation->transform()->matrix());
        return matrices;
    };
    const auto near = [](const QVector<QMatrix4x4> &a, const QVector<QMatrix4x4> &b) {
        for (int i = 0; i < a.size(); ++i)
            for (int k = 0; k < 16; ++k)
                if (std::abs(a.at(i).constData()[k] - b.at(i).constData()[k]) > 1e-3f)
                    return false;
        return a.size() == b.size();
    };
    // Turned while parked, its observations follow it along the pieces' data.
    first->rotateToTargetAngleY(40);
    QVERIFY(first->isParked());
    const QVector<QMatrix4x4> turnedParked = placed();

    QVERIFY(m_root->selectOneByDomainGuid(first->guid()).isValid());
    QVERIFY(!first->isParked());
    QVERIFY(!first->pipe()->findChildren<Qt3DCore::QEntity *>().isEmpty());
    auto *control = qobject_cast<TouchControl *>(first->touchControl());
    QVERIFY(control);
    QVERIFY(!control->customPicker()->picker()->signalsBlocked());
    QCOMPARE(first->findChildren<Qt3DRender::QObjectPicker *>(QString(), Qt::FindDirectChildrenOnly)
                     .size(),
             1);
    QVERIFY(near(placed(), turnedParked));
    first->rotateToTargetAngleY(0);
    QVERIFY(!near(placed(), turnedParked));
    first->rotateToTargetAngleY(40);
    QVERIFY(near(placed(), turnedParked));

    m_root->deselectByDomainGuid(first->guid());
    QTRY_VERIFY(first->isParked());
    QVERIFY(first->pipe()->findChildren<Qt3DCore::QEntity *>().isEmpty());
}

// Past the size at which nodes are parked, the project's nodes are drawn as instances outside
// Qt 3D's scene, still the nodes the sections join; selection and labels wake one, and a parked
// node that goes leaves nothing behind.
void TestEntities::largeProjectParksItsNodesUntilOneIsWorkedOn()
{
    const auto restore = parkingFromThreeNodesUnlabelled();
    QVERIFY(open(QStringLiteral("Parked")));
    NodeInstances *instances = NodeInstances::existing(m_root);
    QVERIFY(instances);
    Node *first = node(QStringLiteral("n1"));
    QVERIFY(first->isParked());
    QVERIFY(!first->geometry());
    QVERIFY(!first->touchControl());
    QCOMPARE(first->parentNode(), instances->holder());
    QCOMPARE(instances->parkedCount(), 5);
    // Only the placed manhole n1 is drawn: the connection draws nothing, the others have no place.
    QTRY_COMPARE(instances->drawnManholes(), 1);
    QCOMPARE(instances->drawnBuildings(), 0);
    QCOMPARE(section(QStringLiteral("i1"))->startNode(), first);
    QCOMPARE(first->name(), QStringLiteral("N1"));
    // Of thousands of parked nodes none keeps a child object: its adapter, edit timer and
    // transform are its own without being children.
    QVERIFY(first->getProps());
    QCOMPARE(first->children(), QObjectList());

    // Selected from elsewhere (a list, a search), it draws itself in the selection's colour.
    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n1")).isValid());
    QVERIFY(!first->isParked());
    QCOMPARE(first->parentNode(), m_root);
    // Drawn where it stands, not at the origin.
    QVERIFY(first->components().contains(first->transform()));
    auto *cylinder = qobject_cast<Geometry::ManholeGeometry *>(first->geometry());
    QVERIFY(cylinder);
    QVERIFY(cylinder->components().contains(m_root->materialNodeSelected()));
    QVERIFY(qobject_cast<TouchControl *>(first->touchControl()));
    QTRY_COMPARE(instances->drawnManholes(), 0);
    QCOMPARE(instances->parkedCount(), 4);

    // A parked node that goes is forgotten at once.
    Node *building = node(QStringLiteral("n5"));
    QVERIFY(building->isParked());
    const int parked = instances->parkedCount();
    SceneEntities::instance()->getNodes()->remove(QStringLiteral("n5"));
    delete building;
    QCOMPARE(instances->parkedCount(), parked - 1);

    // Labels switched on: a labelled node hangs its label from an entity of its own.
    Node *connection = node(QStringLiteral("n4"));
    QVERIFY(connection->isParked());
    GlobalNav::instance()->setLabelsVisible(true);
    QTRY_VERIFY(connection->getLabel());
    QVERIFY(!connection->isParked());
    QCOMPARE(connection->getLabel()->parentNode(), connection);

    // Left alone again they park: the label switched off and let go, the selection gone.
    GlobalNav::instance()->setLabelsVisible(false);
    QTRY_VERIFY_WITH_TIMEOUT(!connection->getLabel(), 10000);
    QTRY_VERIFY(connection->isParked());
    QVERIFY(!first->isParked());
    m_root->deselectByDomainGuid(QStringLiteral("n1"));
    QTRY_VERIFY(first->isParked());
    QVERIFY(!first->geometry());
    QTRY_COMPARE(instances->drawnManholes(), 1);
}

// Parked nodes and sections count for the scene's lowest point as if they stood in it: the plan
// under a large network lies where it would under a small one, and stays there while a node wakes
// and parks again.
void TestEntities::parkedEntitiesCountForTheLowestPoint()
{
    LowestManholeTracker *tracker = LowestManholeTracker::instance();
    GlobalNav::instance()->setLabelsVisible(false);
    const auto labels = qScopeGuard([] { GlobalNav::instance()->setLabelsVisible(true); });
    QVERIFY(open(QStringLiteral("LowestInScene")));
    QVERIFY(!node(QStringLiteral("n1"))->isParked());
    const float inScene = tracker->getCurrentLowestY();
    QVERIFY2(inScene < 0, qPrintable(QString::number(inScene)));
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(m_project));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto restore = parkingFromThreeNodesUnlabelled();
    QVERIFY(open(QStringLiteral("LowestParked")));
    Node *first = node(QStringLiteral("n1"));
    QTRY_VERIFY(first->isParked() && section(QStringLiteral("i1"))->isParked());
    QCOMPARE(tracker->getCurrentLowestY(), inScene);
    QSignalSpy changed(tracker, &LowestManholeTracker::lowestObjectChanged);
    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n1")).isValid());
    QVERIFY(!first->isParked());
    m_root->deselectByDomainGuid(QStringLiteral("n1"));
    QTRY_VERIFY(first->isParked());
    first->setDepth(first->depth());
    QCOMPARE(tracker->getCurrentLowestY(), inScene);
    QCOMPARE(changed.count(), 0);
}

// Without a camera every label is wanted at once, while its node is made: the node is then made
// in the scene, its label with it, and not parked out of sight.
void TestEntities::nodeLabelledWhileMadeStandsInTheScene()
{
    const int parkFrom = NodeInstances::parkFrom();
    NodeInstances::setParkFrom(3);
    const auto restore = qScopeGuard([parkFrom] { NodeInstances::setParkFrom(parkFrom); });
    QVERIFY(open(QStringLiteral("ParkedLabelled")));
    Node *first = node(QStringLiteral("n1"));
    QVERIFY(first->getLabel());
    QVERIFY(!first->isParked());
    QCOMPARE(first->parentNode(), m_root);
    QCOMPARE(first->getLabel()->parentNode(), first);
    QVERIFY(qobject_cast<Geometry::ManholeGeometry *>(first->geometry()));
    QCOMPARE(first->findChildren<TouchControl *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    NodeInstances *instances = NodeInstances::existing(m_root);
    QVERIFY(instances);
    QTRY_COMPARE(instances->drawnManholes(), 0);
}

// A parked node keeps its place as plain values, without a transform: a shape written elsewhere
// moves it while parked, and it wakes there with the flags the shape gave.
void TestEntities::parkedNodeMovedFromElsewhereWakesWhereItWasMoved()
{
    const auto restore = parkingFromThreeNodesUnlabelled();
    QVERIFY(open(QStringLiteral("ParkedMoved")));
    Node *connection = node(QStringLiteral("n4"));
    QTRY_VERIFY(connection->isParked());
    QVERIFY(connection->transformReleased());
    QVERIFY(!connection->touchControl());

    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    const float scale = float(GdalGeoProjector::instance()->scale());
    const CDomainObjectPointer object = m_project->lookupObject(QStringLiteral("n4"));
    object->updateValue(QStringLiteral("OBJ_Shape_WKT"),
                        QStringLiteral("POINT ZM (500030 5700020 100 200)"));
    const QVector3D connectionWas = connection->position();
    manager->updateObject(object, 7);
    const QVector3D connectionMoved = connectionWas + QVector3D(-10 * scale, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT((connection->position() - connectionMoved).length() < 1e-4f, 5000);
    QVERIFY(connection->isParked());
    QVERIFY(connection->transformReleased());
    const int flags = connection->transformFlags();
    QVERIFY(flags != 0);

    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n4")).isValid());
    QVERIFY(!connection->isParked());
    FlaggedTransform *transform = connection->existingTransform();
    QVERIFY(transform);
    QVERIFY(connection->components().contains(transform));
    QVERIFY((transform->translation() - connectionMoved).length() < 1e-4f);
    QCOMPARE(transform->getFlags(), flags);
    QCOMPARE(connection->name(), QStringLiteral("N4"));
    QVERIFY(qobject_cast<TouchControl *>(connection->touchControl()));
    m_root->deselectByDomainGuid(QStringLiteral("n4"));
    QTRY_VERIFY(connection->isParked() && connection->transformReleased());
    QVERIFY((connection->position() - connectionMoved).length() < 1e-4f);
}

#include "tst_entities.moc"
