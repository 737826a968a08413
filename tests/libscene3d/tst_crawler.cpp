// The crawler riding in its section, and the start and stop of a real-time 3D measurement.
#include "fixtureadapters.h"
#include "scene3dfixture.h"

#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/inspectioncommands.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/realtimecontroller.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DRender/QMesh>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

// QtTest runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase, in one process. SceneEntities, AppState and GlobalNav are singletons that live
// through all of them, so a test that sets an active inspection, hands over a crawler or enters a
// section has to undo it before it returns, or the counts of a later test change.
class TestCrawler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inactiveCrawlerStaysHiddenAndStill();
    void followsTheAttachedSectionOnly();
    void detachedSectionMovesNothing();
    void modelComesFromTheResources();
    void startGivesThePointAlongThePipe();
    void startWithoutActiveSection();
    void stopIsAlwaysAnnounced();
    void startOpensACourseRecordForTheActiveInspection();
    void switchStartsOneMeasurementWhateverTheSections();
    void sensorPositionNeedsTheSectionsCourse();
    void readyStepsFollowTheInspectionAndItsStructure();
    void forgottenEntityLeavesEveryTable();
    void sectionPositionFromItsPositionedNode();

private:
    static QMatrix4x4 placedAt(QVector3D at, float turnY);
    static Section *straightSection(Qt3DCore::QEntity *root);
    static bool near(const QVector3D &a, const QVector3D &b);

    // Parent folder of the fixture projects. Each project gets a name of its own in it, so two
    // tests do not meet in one database; the folder is removed with the test object.
    QTemporaryDir m_dir;
};

void TestCrawler::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QSignalSpy stores signal arguments as QVariants and can do so only for types the meta-type
    // system knows. Without this registration the start signal's first argument could not be read
    // back with value<>().
    qRegisterMetaType<Vector3D<double>>("Tavrin::View3d::Vector3D<double>");
    CDatabaseLibrary::initialize();
    // The instance is shared by the whole run, so it is connected once here and not in the single
    // tests.
    SceneEntities::instance()->initConnections();
}

void TestCrawler::cleanupTestCase()
{
    // A test that fails halfway returns before its own cleanup, so a project may still be active
    // here; it is let go before the library is finalized.
    Scene3dFixture::activate({});
    CDatabaseLibrary::finalize();
}

// QMatrix4x4 multiplies each further step from the right, so a point is turned first and moved
// afterwards. With a turn of 90 degrees, (0, 0, 0.01) becomes (0.01, 0, 0), and then the offset is
// added. Swapping the two calls would turn the offset as well.
QMatrix4x4 TestCrawler::placedAt(QVector3D at, float turnY)
{
    QMatrix4x4 matrix;
    matrix.translate(at);
    matrix.rotate(turnY, 0, 1, 0);
    return matrix;
}

// A section with a straight pipe of 20 m along its own +z; the crawler rides 1 cm ahead of the
// counted distance.
Section *TestCrawler::straightSection(Qt3DCore::QEntity *root)
{
    Section *section = fixtureSection(root);
    section->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 20)});
    return section;
}

// An absolute distance, because a turned matrix leaves tiny remainders in components that should
// be 0, where a relative comparison would fail.
bool TestCrawler::near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

void TestCrawler::inactiveCrawlerStaysHiddenAndStill()
{
    Qt3DCore::QEntity root;
    Section *section = straightSection(&root);
    // The section lies away from the origin before the crawler is attached. A crawler that was
    // placed in spite of being inactive would therefore show up as a position other than (0, 0,
    // 0).
    section->transform()->setMatrix(placedAt(QVector3D(3, 1, 7), 90), 0);
    Crawler crawler;
    QCOMPARE(crawler.renderableType(), QStringLiteral("crawler"));
    QVERIFY(!crawler.crawlerEntity()->isEnabled());
    QSignalSpy active(&crawler, &Crawler::activeChanged);
    crawler.attachToSection(section);
    QCOMPARE(crawler.section(), section);
    QCOMPARE(crawler.position(), QVector3D(0, 0, 0));
    // Asking for the placement outright must not help either: being inactive wins over an explicit
    // refresh.
    crawler.refreshPosition();
    QCOMPARE(crawler.position(), QVector3D(0, 0, 0));

    // Nothing else is called between this and the position check, so activating alone has to place
    // the crawler in the section attached earlier.
    crawler.setActive(true);
    QVERIFY(crawler.crawlerEntity()->isEnabled());
    QCOMPARE(active.size(), 1);
    // Turned 90 degrees about y, the pipe's +z is the scene's +x.
    QVERIFY(near(crawler.position(), QVector3D(3.01f, 1, 7)));
    QVERIFY(qFuzzyCompare(crawler.rotation(), QQuaternion::fromAxisAndAngle(0, 1, 0, 90)));
    // Scaled to the pipe, not by the matrix.
    QVERIFY(qFuzzyCompare(crawler.transform()->scale3D(),
                          QVector3D(1, 1, 1) * section->pipeScale() * 6.2f));
    // Setting the value it already has announces nothing; the count grows to 2 only with the real
    // change that follows.
    crawler.setActive(true);
    QCOMPARE(active.size(), 1);
    crawler.setActive(false);
    QVERIFY(!crawler.crawlerEntity()->isEnabled());
    QCOMPARE(active.size(), 2);
    // Inactive again: further section changes leave it where it is.
    section->transform()->setMatrix(placedAt(QVector3D(9, 9, 9), 0), 0);
    // The section has just been moved and now reports new data by hand as well. Both would place
    // an active crawler again, and neither may do so here.
    emit section->realTimeDataChanged();
    QVERIFY(near(crawler.position(), QVector3D(3.01f, 1, 7)));
}

void TestCrawler::followsTheAttachedSectionOnly()
{
    Qt3DCore::QEntity root;
    Section *first = straightSection(&root);
    Section *second = straightSection(&root);
    Crawler crawler;
    // Active before it has a section, the reverse of the order in the test above: here attaching
    // has to do the placing.
    crawler.setActive(true);
    crawler.attachToSection(first);
    // Counts placements by their effect. QTransform emits translationChanged only for a new value,
    // so a placement on the same spot would go unnoticed; sections are therefore moved before
    // silence is checked.
    QSignalSpy changes(crawler.transform(), &Qt3DCore::QTransform::translationChanged);

    // A move of the section, a turn, or new real-time data places it again.
    first->setPosition(QVector3D(1, 0, 0), 0);
    // Not turned yet, the pipe runs along the scene's z, so the lead of 1 cm appears in z. After
    // the turn below it appears in x, as 1 + 0.01.
    QVERIFY(near(crawler.position(), QVector3D(1, 0, 0.01f)));
    first->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 90), 0);
    QVERIFY(near(crawler.position(), QVector3D(1.01f, 0, 0)));
    first->commands()->setDistance(4, false);
    // The signal is raised by hand, so the check holds whether or not setDistance announces the
    // change itself. The result is 1 for the section, 4 for the distance and 0.01 for the lead,
    // along x: 5.01.
    emit first->realTimeDataChanged();
    QVERIFY(near(crawler.position(), QVector3D(5.01f, 0, 0)));

    second->setPosition(QVector3D(0, 5, 0), 0);
    crawler.attachToSection(second);
    // The counted distance belongs to the section and not to the crawler: in the second one it is
    // still 0, so the 4 m set on the first must not turn up here.
    QVERIFY(near(crawler.position(), QVector3D(0, 5, 0.01f)));
    const int placed = changes.size();
    // Moves the section that was left to another place, so that a connection still alive would
    // give a different translation and raise the count.
    first->setPosition(QVector3D(0, 0, 3), 0);
    emit first->realTimeDataChanged();
    QCOMPARE(changes.size(), placed);
    QVERIFY(near(crawler.position(), QVector3D(0, 5, 0.01f)));

    // A null section leaves it without one.
    crawler.attachToSection(nullptr);
    QCOMPARE(crawler.section(), nullptr);
    emit second->realTimeDataChanged();
    QCOMPARE(changes.size(), placed);
}

void TestCrawler::detachedSectionMovesNothing()
{
    Qt3DCore::QEntity root;
    Section *section = straightSection(&root);
    Crawler crawler;
    crawler.setActive(true);
    crawler.attachToSection(section);
    const QVector3D before = crawler.position();
    // Detaching drops the section but keeps the last position: the crawler is not sent back to the
    // origin.
    crawler.detachFromSection();
    QCOMPARE(crawler.section(), nullptr);
    section->setPosition(QVector3D(6, 0, 0), 0);
    emit section->realTimeDataChanged();
    QCOMPARE(crawler.position(), before);
    // Attached to a section that goes away: the crawler forgets it.
    crawler.attachToSection(section);
    delete section;
    QCOMPARE(crawler.section(), nullptr);
    // Activating places the crawler by its section. If it had kept the pointer to the deleted one,
    // this switching off and on would use it.
    crawler.setActive(false);
    crawler.setActive(true);
}

// Checks the mesh address and then reads the model itself from the resources as OBJ text. It
// counts the vertices and measures their extent, so an exchanged or rescaled model is noticed here
// and not by the look of the scene.
void TestCrawler::modelComesFromTheResources()
{
    Crawler crawler;
    QCOMPARE(crawler.bodyMesh()->source(), QUrl(QStringLiteral("qrc:/models/roundedCylinder.obj")));
    QFile model(QStringLiteral(":/models/roundedCylinder.obj"));
    QVERIFY(model.open(QIODevice::ReadOnly));
    int vertices = 0;
    // The extremes start far outside any size expected here, so the first vertex replaces both.
    float top = -1e9f;
    float bottom = 1e9f;
    float across = 0;
    while (!model.atEnd()) {
        // simplified() folds runs of blanks and drops the line end, so splitting at single blanks
        // gives clean fields. value() returns an empty array for a missing field, which covers
        // blank lines.
        const QList<QByteArray> fields = model.readLine().simplified().split(' ');
        // The whole first field is compared, so normals and texture coordinates, which OBJ files
        // write as vn and vt, are not counted as vertices.
        if (fields.value(0) != "v")
            continue;
        ++vertices;
        const float x = fields.value(1).toFloat();
        const float y = fields.value(2).toFloat();
        top = std::max(top, y);
        bottom = std::min(bottom, y);
        // The width is twice the largest x, which relies on a body centred on x = 0: a largest x
        // of 0.15 gives 0.30. The height is measured between both extremes and needs no such
        // centring.
        across = std::max(across, 2 * x);
    }
    QCOMPARE(vertices, 128);
    QVERIFY(qAbs(top - bottom - 0.38f) < 1e-4f);
    QVERIFY(qAbs(across - 0.30f) < 1e-4f);
}

void TestCrawler::startGivesThePointAlongThePipe()
{
    QSharedPointer<CProjectObject> project;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("along"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    Qt3DCore::QEntity root;
    // The ids are those of rows in the fixture project. That is what lets the inspection looked up
    // there lead to this entity as the active section.
    auto *section = fixtureSection(&root, QStringLiteral("i1"), QStringLiteral("s1"));
    // A pipe from the origin, 10 m along +x, then 10 m up.
    section->setPoints({QVector3D(0, 0, 0), QVector3D(10, 0, 0), QVector3D(10, 10, 0)});
    QVERIFY(section->pipe());
    const QMatrix4x4 world = section->pipe()->worldMatrix();
    // The pipe's world matrix has to be the identity, compared over its 16 values. Only then can
    // the points given above be read as scene coordinates in the checks below.
    for (int i = 0; i < 16; ++i)
        QVERIFY(qAbs(world.constData()[i] - QMatrix4x4().constData()[i]) < 1e-5f);
    SceneEntities *entities = SceneEntities::instance();
    entities->pipeEntities.addPipeEntity(section);
    AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i1")));
    QCOMPARE(entities->getActiveSectionEntity(), section);

    RealTimeController controller;
    QSignalSpy start(&controller, &RealTimeController::start3dRealTimeMeasurements);
    // The distance comes before the switch, as the start takes the value of that moment. Of the
    // 12.5 m, 10 are used up along +x and 2.5 remain on the way up, which gives (10, 2.5, 0).
    controller.setCrawlerDistance(12.5);
    controller.enableMeasurement(true);
    // Later distances do not reach a start already made.
    controller.setCrawlerDistance(3);
    QCOMPARE(start.size(), 1);
    const auto vector = start.at(0).at(0).value<Vector3D<double>>();
    const QVector3D axis =
            section->pipe()->getTransformMatrixAtDistance(12.5f).column(3).toVector3D();
    QVERIFY((axis - QVector3D(10, 2.5f, 0)).length() < 1e-4f);
    // Sensor coordinates: x, -z, y.
    QVERIFY(qAbs(vector.x - 10) < 1e-4 && qAbs(vector.y - 0) < 1e-4 && qAbs(vector.z - 2.5) < 1e-4);
    QCOMPARE(start.at(0).at(1).value<QVector3D>(), QVector3D(0, 0, 0));
    QCOMPARE(start.at(0).at(2).toFloat(), 12.5f);

    AppState::instance()->setActiveInspection({});
    delete section;
    // The points handler runs its database statements in the background. They have to be finished
    // before the project they belong to is unloaded.
    MeasurementPointsHandler::instance()->waitForStatements();
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The start is still announced when there is no section to ask, with zeros throughout. The
// distance of 7 is not passed on either, as there is no pipe it could refer to.
void TestCrawler::startWithoutActiveSection()
{
    AppState::instance()->setActiveInspection({});
    RealTimeController controller;
    QSignalSpy start(&controller, &RealTimeController::start3dRealTimeMeasurements);
    controller.setCrawlerDistance(7);
    controller.enableMeasurement(true);
    QCOMPARE(start.size(), 1);
    const auto vector = start.at(0).at(0).value<Vector3D<double>>();
    QVERIFY(vector.x == 0 && vector.y == 0 && vector.z == 0);
    QCOMPARE(start.at(0).at(1).value<QVector3D>(), QVector3D(0, 0, 0));
    QCOMPARE(start.at(0).at(2).toFloat(), 0.0f);
}

void TestCrawler::stopIsAlwaysAnnounced()
{
    RealTimeController controller;
    QSignalSpy start(&controller, &RealTimeController::start3dRealTimeMeasurements);
    QSignalSpy stop(&controller, &RealTimeController::stop3dRealTimeMeasurements);
    // No measurement was started, and the second call repeats the first: the controller passes on
    // each stop without looking at its own state. That one switch gives one stop has to be ensured
    // by its callers.
    controller.enableMeasurement(false);
    controller.enableMeasurement(false);
    QCOMPARE(stop.size(), 2);
    QCOMPARE(start.size(), 0);
    // The scene entities repeat both signals.
    QSignalSpy repeated(SceneEntities::instance(), &SceneEntities::stop3dRealTimeMeasurements);
    // This is the controller owned by the shared instance, not the local one above, as it is that
    // one's signals the instance repeats.
    SceneEntities::instance()->realTimeController().enableMeasurement(false);
    QCOMPARE(repeated.size(), 1);
}

void TestCrawler::startOpensACourseRecordForTheActiveInspection()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("course"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    Scene3dFixture::activate(project);
    MeasurementPointsHandler *handler = MeasurementPointsHandler::instance();
    RealTimeController controller;
    // Without an active inspection nothing is opened.
    AppState::instance()->setActiveInspection({});
    controller.enableMeasurement(true);
    // The wait keeps the event loop running, so answers from the handler's background work can
    // arrive. Reading the database while the handler is busy could see the state before the
    // insert.
    QVERIFY(QTest::qWaitFor([handler] { return !handler->busy(); }, 60000));
    // Counted by the sqlite3 tool from outside the program, so only what has been committed to the
    // file is seen. The first start must have left nothing there.
    QCOMPARE(runSqlite3(fixture.database, QStringLiteral("SELECT count(*) FROM SECMES;")).trimmed(),
             QStringLiteral("0"));
    AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i2")));
    controller.enableMeasurement(true);
    QVERIFY(QTest::qWaitFor([handler] { return !handler->busy(); }, 60000));
    // The query has no filter and prints one line for each row. A second record, or one left from
    // the first start, would add a line and fail the comparison.
    QCOMPARE(runSqlite3(fixture.database,
                        QStringLiteral("SELECT MES_Inspection_FK || ' ' || MES_Type FROM SECMES;"))
                     .trimmed(),
             QStringLiteral("i2 3DGS"));
    AppState::instance()->setActiveInspection({});
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// Every section follows the real-time switch, yet one switch is one measurement: one start and one
// stop, told once to the pipes and the remote peer.
void TestCrawler::switchStartsOneMeasurementWhateverTheSections()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("switch"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    Scene3dFixture::activate(project);
    SceneRoot root;
    SceneEntities *entities = SceneEntities::instance();
    QList<Section *> sections;
    // Built as the pipe entity builder builds them, each following the switch.
    for (const QString &inspection : {QStringLiteral("i1"), QStringLiteral("i2"), QString()}) {
        Section *section = createdFixtureSection(
                &root, new FixtureSectionAdapter(inspection, QStringLiteral("s1")));
        QVERIFY(section->commands());
        entities->pipeEntities.addPipeEntity(section);
        sections << section;
    }
    AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i1")));
    QCOMPARE(entities->getActiveSectionEntity(), sections.first());
    // The spies are set after the inspection has become active, so signals from that step are not
    // in the counts. Listening at the shared instance catches starts whichever section caused
    // them.
    QSignalSpy start(entities, &SceneEntities::start3dRealTimeMeasurements);
    QSignalSpy stop(entities, &SceneEntities::stop3dRealTimeMeasurements);

    GlobalNav::instance()->setRealTimeEnabled(true);
    QCOMPARE(start.size(), 1);
    GlobalNav::instance()->setRealTimeEnabled(false);
    QCOMPARE(stop.size(), 1);
    // Switched on again, it is measured again.
    GlobalNav::instance()->setRealTimeEnabled(true);
    QCOMPARE(start.size(), 2);
    // A new inspection stops it once, the switch going off with it.
    AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i2")));
    // The switch itself has to fall back to off. If it stayed on, the next
    // setRealTimeEnabled(true) would set a value it already has, and the third start would be
    // missing.
    QVERIFY(!GlobalNav::instance()->realTimeEnabled());
    QCOMPARE(stop.size(), 2);
    GlobalNav::instance()->setRealTimeEnabled(true);
    QCOMPARE(start.size(), 3);
    GlobalNav::instance()->setRealTimeEnabled(false);
    QCOMPARE(stop.size(), 3);

    AppState::instance()->setActiveInspection({});
    // The sections go before the scene root declared above them, and before the project whose
    // inspections they stand for is unloaded.
    qDeleteAll(sections);
    MeasurementPointsHandler::instance()->waitForStatements();
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// A sensor position reaches the active section only once it has its course to add it to.
void TestCrawler::sensorPositionNeedsTheSectionsCourse()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("sensor"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    Qt3DCore::QEntity root;
    auto *section = fixtureSection(&root, QStringLiteral("i1"), QStringLiteral("s1"));
    SceneEntities *entities = SceneEntities::instance();
    entities->pipeEntities.addPipeEntity(section);
    AppState::instance()->setActiveInspection(project->lookupObject(QStringLiteral("i1")));
    QCOMPARE(entities->getActiveSectionEntity(), section);
    QSignalSpy realTime(section, &Section::realTimeDataChanged);

    // The commands come with the pipe, and the pipe with the points. Until then a sensor position
    // has nowhere to go and is dropped without a signal.
    QVERIFY(!section->commands());
    entities->onLatestCameraSensorPositionChanged(Vector3D<double>(1, 2, 3), 4.f);
    QCOMPARE(realTime.size(), 0);

    section->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 20)});
    QVERIFY(section->commands());
    entities->onLatestCameraSensorPositionChanged(Vector3D<double>(1, 2, 3), 4.f);
    QCOMPARE(realTime.size(), 1);

    // While measuring, a point past the pipe's end is appended where the sensor saw it: its z is
    // the height, the scene's y, and its y points the other way from the scene's z.
    section->commands()->m_realTimeEnabled = true;
    section->pipe()->startSensorMeasurement(Vector3D<double>(0, 0, 0), QVector3D(), 0);
    // At 40.5 m the point lies well past the 20 m of the pipe. The sensor's (1, 2, 3) keeps x = 1,
    // takes y from the 3 and z from the negated 2: (1, 3, -2), the reverse of the conversion made
    // at a start.
    entities->onLatestCameraSensorPositionChanged(Vector3D<double>(1, 2, 3), 40.5f);
    QCOMPARE(realTime.size(), 2);
    // Within the centimetre to which every segment's length is rounded.
    QVERIFY((section->pipe()->lastPoint() - QVector3D(1, 3, -2)).length() < 0.01f);

    AppState::instance()->setActiveInspection({});
    delete section;
    MeasurementPointsHandler::instance()->waitForStatements();
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The active section hears of an inspection when it arrives and again when its structure
// follows; a structure without an inspection, or a lost structure, starts nothing.
void TestCrawler::readyStepsFollowTheInspectionAndItsStructure()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("ready"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    Scene3dFixture::loadAll(project);
    AppState *state = AppState::instance();
    // Both are shared by the whole run. A value left by an earlier test would let the first steps
    // below run and shift each count.
    state->setActiveInspection({});
    state->setActiveStructure({});
    Qt3DCore::QEntity root;
    auto *section = fixtureSection(&root, QStringLiteral("i1"), QStringLiteral("s1"));
    SceneEntities *entities = SceneEntities::instance();
    entities->pipeEntities.addPipeEntity(section);
    // Used as a marker: the section emits this signal once whenever the ready steps run for it, so
    // the number of signals is the number of runs.
    QSignalSpy ready(section, &Section::lateralNotInProximity);
    const CDomainObjectPointer structure = project->lookupObject(QStringLiteral("s1"));
    QVERIFY(structure);
    Crawler crawler;
    // The shared instance keeps a pointer to this local object, so it has to be given nullptr
    // again before the test returns.
    entities->setCrawler(&crawler);

    state->setActiveStructure(structure);
    QCOMPARE(ready.size(), 0);
    state->setActiveStructure({});

    // The inspection alone is enough for a run, and that run also attaches the crawler to the
    // section. The structure that follows causes the second one.
    state->setActiveInspection(project->lookupObject(QStringLiteral("i1")));
    QCOMPARE(entities->getActiveSectionEntity(), section);
    QCOMPARE(ready.size(), 1);
    QCOMPARE(crawler.section(), section);
    state->setActiveStructure(structure);
    QCOMPARE(ready.size(), 2);
    state->setActiveStructure({});
    QCOMPARE(ready.size(), 2);

    // Losing the inspection leaves the crawler where it rode, and a structure without an
    // inspection does not run the steps that would take it off.
    state->setActiveInspection({});
    QVERIFY(!entities->getActiveSectionEntity());
    state->setActiveStructure(structure);
    QCOMPARE(ready.size(), 2);
    QCOMPARE(crawler.section(), section);

    state->setActiveStructure({});
    // Taken back while the crawler still exists, and before the section it rides in is deleted.
    entities->setCrawler(nullptr);
    delete section;
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// An entity entered under several keys leaves every table when it goes.
void TestCrawler::forgottenEntityLeavesEveryTable()
{
    Qt3DCore::QEntity root;
    // The second section is entered beside the first, to show that the clean-up takes out one
    // entity and not the contents of the tables.
    auto *section = fixtureSection(&root, QStringLiteral("forgotten"), QStringLiteral("fs"));
    auto *kept = fixtureSection(&root, QStringLiteral("kept"), QStringLiteral("ks"));
    SceneEntities *entities = SceneEntities::instance();
    entities->pipeEntities.addPipeEntity(section);
    entities->pipeEntities.addPipeEntity(kept);
    // The same pointer stands under two keys in both tables, so the clean-up has to go by value
    // and through all keys. Stopping at the first match would leave a pointer to a deleted object
    // under the other.
    for (const QString &key : {QStringLiteral("a"), QStringLiteral("b")}) {
        entities->getObservations()->insert(key, section);
        entities->getLateralConnections()->insert(key, section);
    }
    entities->getObservations()->insert(QStringLiteral("c"), kept);
    QCOMPARE(entities->pipeEntities.getByInspectionId(QStringLiteral("forgotten")), section);

    // Deleting is all that happens here: no table is told by the test, they have to learn of it
    // themselves.
    delete section;
    QVERIFY(!entities->pipeEntities.getByInspectionId(QStringLiteral("forgotten")));
    // An inspection id leads to one entity, a section id to a list, since a section can be
    // inspected more than once. The list has to come back empty, without a null entry.
    QVERIFY(entities->pipeEntities.getBySectionId(QStringLiteral("fs")).isEmpty());
    QVERIFY(!entities->getObservations()->contains(QStringLiteral("a")));
    QVERIFY(!entities->getObservations()->contains(QStringLiteral("b")));
    QVERIFY(entities->getLateralConnections()->isEmpty());
    QCOMPARE(entities->getObservations()->value(QStringLiteral("c")), kept);
    QCOMPARE(entities->pipeEntities.getByInspectionId(QStringLiteral("kept")), kept);

    delete kept;
    QVERIFY(!entities->getObservations()->contains(QStringLiteral("c")));
}

// The last-address memory asks a section for a place: its upstream node when that one is
// placed, else its downstream node, else none.
void TestCrawler::sectionPositionFromItsPositionedNode()
{
    Qt3DCore::QEntity root;
    auto *section = fixtureSection(&root, QStringLiteral("pi"), QStringLiteral("ps"));
    section->setInspectionDirection();
    QVERIFY(section->inspectionUpstream());
    SceneEntities *entities = SceneEntities::instance();
    entities->pipeEntities.addPipeEntity(section);
    // The section is known but has no nodes yet. The answer is an invalid QVariant, which a caller
    // can tell apart from a node placed at the origin.
    QVERIFY(!entities->getPositionOfAnyNodeFromSection(QStringLiteral("ps")).isValid());

    auto *placed = new Node(&root, QStringLiteral("placed"));
    // Whether a node counts as placed is decided by its transform flags, not by its coordinates:
    // the flags given here make it so, and flags of 0 leave the other one unplaced.
    placed->setPosition(QVector3D(4, 5, 6), 8);
    auto *unplaced = new Node(&root, QStringLiteral("unplaced"));
    unplaced->setTransformFlags(0);
    QVERIFY(placed->has3dPosition() && !unplaced->has3dPosition());
    // Inspected upstream: the end node is the upstream one.
    section->setStartNode(placed, false);
    section->setEndNode(unplaced);
    QCOMPARE(section->upstreamNode(), unplaced);
    const QVariant position = entities->getPositionOfAnyNodeFromSection(QStringLiteral("ps"));
    QVERIFY(position.isValid());
    QCOMPARE(position.value<QVector3D>(), QVector3D(4, 5, 6));

    // No coordinates are changed: with the flags cleared neither node is placed, and the answer
    // becomes invalid again.
    placed->setTransformFlags(0);
    QVERIFY(!entities->getPositionOfAnyNodeFromSection(QStringLiteral("ps")).isValid());
    QVERIFY(!entities->getPositionOfAnyNodeFromSection(QStringLiteral("nowhere")).isValid());
    // The section goes before the nodes it refers to.
    delete section;
    delete placed;
    delete unplaced;
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
QTEST_MAIN(TestCrawler)
#include "tst_crawler.moc"
