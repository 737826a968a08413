// Observation entities on a section of a fixture project: the kind chosen by the code type flags,
// what each kind does to its section, and the connection marker of a lateral connection.
#include "fixtureadapters.h"
#include "scene3dfixture.h"

#include "libscene3d/data/domainadapters.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/connection.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/observation.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QCamera>
#include <QtTest>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

namespace ObservationsTest {

// Observations of inspection i1 of section S1 beside the fixture's plain o1; "l1" is the
// lateral's section id.
const QString kObservationRows = QStringLiteral(
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Distance, OBS_OpCode, "
        "OBS_CodeTypeFlags, OBS_BendClkH, OBS_JointAngle, OBS_Q1_Value, OBS_ClockPos1, "
        "OBS_LateralSection_REF) VALUES "
        "('bend', 'i1', 2, 4, 'BCD', 1032, 3, -30, NULL, NULL, NULL),"
        "('lat', 'i1', 3, 6, 'BCA', 20, NULL, 90, '300', 3, 'l1'),"
        "('lat2', 'i1', 4, 7, 'BCA', 8192, NULL, NULL, NULL, NULL, 'l1'),"
        "('self', 'i1', 5, 7.5, 'BCA', 8, NULL, NULL, NULL, NULL, 'i1'),"
        "('end', 'i1', 6, 8, 'BCE', 4, NULL, NULL, NULL, NULL, NULL),"
        "('other', 'i1', 7, 9, 'BAB', 2, NULL, NULL, NULL, NULL, NULL);");

} // namespace ObservationsTest

using namespace ObservationsTest;

// Runs against one fixture project that is loaded once and shared by all tests, while the section
// and the observations on it are made afresh for each test or data row. Since the project's
// objects outlive a single test, a test that edits a value through updateValue() puts the old one
// back before it ends. Tests reach observations in two ways: through adapter(), which binds one to
// a database row, or with a null adapter where no stored values are needed.
class TestObservations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises these four by name: the first two run once around the whole class, init()
    // and cleanup() around each test function and each of its data rows. A slot ending in _data
    // fills the table for the function of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void kindFollowsTheCodeTypeFlags_data();
    void kindFollowsTheCodeTypeFlags();
    void observationSitsOnItsSectionAndFollowsIt();
    void labelShowsTheCode();
    void visibilityNeedsObservationsAndLabels();
    void jointAngleIsHeldAsItsMagnitude();
    void movedBendIsMadeAnew();
    void plainObservationIsAlwaysReplaced();
    void keptObservationShowsItsNewCode_data();
    void keptObservationShowsItsNewCode();
    void endLocksTheSectionUntilItGoes();
    void lateralConnectionIsRegisteredOnce();
    void connectionSize_data();
    void connectionSize();
    void connectionTurnsByClockAndJointAngle();
    void connectionPointGuid();
    void connectionPointIsFoundByItsGuid();
    void connectionModeAnimatesTheConnectionPoint();
    void connectionVisibility();
    void lateralIsPlacedAtItsConnection();

private:
    // Returns a new adapter on a new proxy. The proxy stays in m_proxies until cleanup(), so it
    // outlasts the entities a test builds on it.
    ObservationAdapter *adapter(const QString &id);
    CDomainObjectPointer object(const QString &id) const;

    QTemporaryDir m_dir;
    // Filled by createFixtureProject(); its database path is used for the direct SQL update and
    // its folder for loading the project.
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Each proxy is built on this mapper, so it has to exist from before the first adapter() call
    // until cleanup() has deleted the last proxy.
    std::unique_ptr<CAsyncNotificationMapper> m_mapper;
    QList<CDomainObjectProxy *> m_proxies;
    // Parent of the camera and the materials, which are therefore freed with it. Stays null if
    // initTestCase() stops early, and deleting null does nothing.
    SceneRoot *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
    // Made in init() and deleted in cleanup(), so pointers to it or to its observations must not
    // be kept from one test to the next.
    Section *m_section = nullptr;
};

// The order matters: the library is initialised before its notification manager is used, the
// database is completed before the project is loaded from it, and the scene root gets its camera
// and materials before a test creates entities. A failed QVERIFY leaves the function at once and
// Qt Test then skips the tests, but still calls cleanupTestCase().
void TestObservations::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Registers both types under their fully qualified names, so that QVariant and queued signals
    // can carry them as arguments.
    qRegisterMetaType<ObservationConnection *>("Tavrin::View3d::ObservationConnection*");
    qRegisterMetaType<OperationSourceId>("Tavrin::Database::OperationSourceId");
    CDatabaseLibrary::initialize();
    m_mapper = std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D"))
                                                      + kObservationRows,
                                              QString(), m_fixture));
    // Written straight into the database file, ahead of the load below, so that the loaded project
    // already has this coordinate system.
    runSqlite3(m_fixture.database, QStringLiteral("UPDATE PROJECT SET PRJ_SystemCoordinate = '%1';")
                                           .arg(Scene3dFixture::utm32()));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Scene3dFixture::loadAll(m_project);
    Scene3dFixture::activate(m_project);
    m_root = new SceneRoot;
    m_camera = new Qt3DRender::QCamera(m_root);
    // The camera sits behind and above the start of the pipe and looks at (0, 0, 10), the middle
    // of the 20 m section from init(). Labels depend on this view: labelShowsTheCode() waits for
    // labels near that point.
    m_camera->lens()->setPerspectiveProjection(45.0f, 800.0f / 600.0f, 0.1f, 1000.0f);
    m_camera->setPosition(QVector3D(0, 10, -20));
    m_camera->setViewCenter(QVector3D(0, 0, 10));
    m_root->setCamera(m_camera);
    m_root->setSceneWidth(800);
    m_root->setSceneHeight(600);
    // Four separate material objects, because tests tell an entity's state by which of these
    // pointers is among its components. One shared material would make those checks meaningless.
    m_root->setMaterialPipe(new Qt3DExtras::QPhongMaterial(m_root));
    m_root->setMaterialNode(new Qt3DExtras::QPhongMaterial(m_root));
    m_root->setMaterialSelected(new Qt3DExtras::QPhongMaterial(m_root));
    m_root->setMaterialConnection(new Qt3DExtras::QPhongMaterial(m_root));
}

// Takes things down in reverse order of dependence: the scene first, then the project, then the
// mapper, and the library last because the mapper was built on its notification manager. The
// project is tested for null since this also runs after an initTestCase() that failed before
// loading it.
void TestObservations::cleanupTestCase()
{
    delete m_root;
    Scene3dFixture::activate({});
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    m_mapper.reset();
    CDatabaseLibrary::finalize();
}

void TestObservations::init()
{
    // GlobalNav is a single shared instance, so both flags are set again here;
    // visibilityNeedsObservationsAndLabels() switches them and would otherwise affect its
    // successors.
    GlobalNav::instance()->setObsVisible(true);
    GlobalNav::instance()->setLabelsVisible(true);
    m_section = createdFixtureSection(
            m_root, new FixtureSectionAdapter(QStringLiteral("i1"), QStringLiteral("s1")));
    // A straight pipe 20 m along +z.
    m_section->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 20)});
}

// Order is essential: the section and its observations go first, then whatever was queued with
// deleteLater(), and after that the proxies beneath their adapters. The scene's tables are emptied
// last, so that entries a test inserted under "l1" do not make the next test's connection look
// already connected.
void TestObservations::cleanup()
{
    // The section takes its observations with it.
    delete m_section;
    // Without a running event loop, objects handed to deleteLater() would linger; this call
    // destroys them now, while the proxies still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(m_proxies);
    m_proxies.clear();
    SceneEntities::instance()->getLateralConnections()->clear();
    SceneEntities::instance()->getObservations()->clear();
}

CDomainObjectPointer TestObservations::object(const QString &id) const
{
    return m_project->lookupObject(id);
}

// The id is the row's primary key, for example "bend" or "lat" from kObservationRows, or "o1" from
// the shared fixture rows.
ObservationAdapter *TestObservations::adapter(const QString &id)
{
    auto *proxy = new CDomainObjectProxy(*m_mapper, object(id));
    m_proxies << proxy;
    return new ObservationAdapter(proxy);
}

// Rows with several bits set fix the precedence. 1032 is 1024 + 8, and 8 alone gives a connection
// (row "self" in lateralConnectionIsRegisteredOnce()), so the bend bit wins. 20 is 16 + 4, and 4
// alone gives an end, so the connection bit wins. A value such as 2, or none, falls through to the
// plain class.
void TestObservations::kindFollowsTheCodeTypeFlags_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("kind");
    // 1024 + 8: a bend, not a connection.
    QTest::newRow("bend over connection") << "bend"
                                          << "Tavrin::View3d::ObservationBend";
    QTest::newRow("4 + 16: connection over end") << "lat"
                                                 << "Tavrin::View3d::ObservationConnection";
    QTest::newRow("8192: connection") << "lat2"
                                      << "Tavrin::View3d::ObservationConnection";
    QTest::newRow("4: end") << "end"
                            << "Tavrin::View3d::ObservationEnd";
    QTest::newRow("other bits") << "other"
                                << "Tavrin::View3d::Observation";
    QTest::newRow("no flags") << "o1"
                              << "Tavrin::View3d::Observation";
}

// Compares the class name from the meta object rather than using qobject_cast, because a cast to
// Observation would also succeed for the derived kinds and could not prove that a plain one was
// made.
void TestObservations::kindFollowsTheCodeTypeFlags()
{
    QFETCH(QString, id);
    QFETCH(QString, kind);
    Observation *observation = Observation::create(m_section, adapter(id), true);
    QCOMPARE(QString::fromLatin1(observation->metaObject()->className()), kind);
    QCOMPARE(observation->guid(), id);
    QCOMPARE(observation->getDomainObjectId(), id);
    QCOMPARE(observation->renderableType(), QStringLiteral("observation"));
    QCOMPARE(observation->wktPrefix(), QStringLiteral("POINT ZM"));
    // A sibling of its section.
    QCOMPARE(observation->parentNode(), m_root);
}

// Distance 10 along a pipe from z = 0 to z = 20 gives (0, 0, 10). After the section moves by (1,
// -5, 0), the observation is expected at (1, -5, 10), so its position is the point on the pipe
// plus the section's own offset.
void TestObservations::observationSitsOnItsSectionAndFollowsIt()
{
    Observation *observation = Observation::create(m_section, adapter(QStringLiteral("o1")), true);
    QCOMPARE(observation->getDistance(), 10.0f);
    QCOMPARE(observation->getClock1(), 3);
    QCOMPARE(observation->position(), QVector3D(0, 0, 10));
    QCOMPARE(observation->getShapePoints(), (QVector<QVector<QVector3D>>{{QVector3D(0, 0, 10)}}));
    m_section->setPosition(QVector3D(1, -5, 0), 0);
    // Emitted by hand, so the check does not rely on setPosition() announcing the move itself.
    emit m_section->sectionGeometryChanged();
    QCOMPARE(observation->position(), QVector3D(1, -5, 10));
}

// Labels come into being after create() has returned, hence the QTRY wait, which keeps the event
// loop running until both exist. With an adapter the text is the observation's code; without one
// it falls back to "OBS".
void TestObservations::labelShowsTheCode()
{
    Observation *coded = Observation::create(m_section, adapter(QStringLiteral("bend")), true);
    Observation *bare = Observation::create(m_section, nullptr, true);
    // Made shortly after, where the camera looks.
    QTRY_VERIFY(coded->label() && bare->label());
    QCOMPARE(coded->label()->text(), QStringLiteral("BCD"));
    QCOMPARE(bare->label()->text(), QStringLiteral("OBS"));
    QCOMPARE(bare->label()->backgroundColor(), QColor(63, 175, 249));
    // The picture shows that colour: it is the one a label painted in it shows.
    ImageLabel *painted =
            ImageLabel::create(m_section, SceneRoot::instance(), QStringLiteral("OBS"));
    // Text and colour are set before the size is adjusted, so that the reference label matches the
    // observation's in all three; a difference in any of them could make the two images unequal.
    painted->setBackgroundColor(QColor(63, 175, 249));
    painted->adjustSizeToText();
    QCOMPARE(bare->label()->textureImage(), painted->textureImage());
    delete painted;
    QCOMPARE(bare->label()->parentNode(), bare);
    // Without adapter the entity's own id names it.
    QVERIFY(bare->guid().startsWith(QStringLiteral("rnd_")));
}

// Both flags are on at the start. The four calls give: observations off, false; labels off too,
// false; labels on but observations still off, false; both on, true. The signal is expected once
// per switch, even where the resulting visibility stays the same.
void TestObservations::visibilityNeedsObservationsAndLabels()
{
    GlobalNav *nav = GlobalNav::instance();
    Observation *observation = Observation::create(m_section, nullptr, true);
    QSignalSpy visibility(observation, &Renderable::visibilityChanged);
    nav->setObsVisible(false);
    nav->setLabelsVisible(false);
    nav->setLabelsVisible(true);
    nav->setObsVisible(true);
    QCOMPARE(visibility.size(), 4);
    const QList<bool> expected{false, false, false, true};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(visibility.at(i).at(0).toBool(), expected.at(i));
}

// The row stores -30 and the bend reports 30; after the update to -45 it reports 45. A changed
// angle is taken over in place: modify() returns the same entity and the section announces its
// geometry once. A second modify() with equal values must not announce it again.
void TestObservations::jointAngleIsHeldAsItsMagnitude()
{
    Observation *created = Observation::create(m_section, adapter(QStringLiteral("bend")), true);
    auto *bend = qobject_cast<ObservationBend *>(created);
    QVERIFY(bend);
    QCOMPARE(bend->getJointAngle(), 30.0f);
    QCOMPARE(bend->getBendClock(), 3);
    QSignalSpy geometry(m_section, &Section::sectionGeometryChanged);
    object(QStringLiteral("bend"))->updateValue(QStringLiteral("OBS_JointAngle"), -45);
    QCOMPARE(bend->modify(), bend);
    QCOMPARE(bend->getJointAngle(), 45.0f);
    QCOMPARE(geometry.size(), 1);
    // The same values again change nothing on the section.
    QCOMPARE(bend->modify(), bend);
    QCOMPARE(geometry.size(), 1);
    // Puts back the fixture's angle, which this test itself expects at creation and which later
    // tests share.
    object(QStringLiteral("bend"))->updateValue(QStringLiteral("OBS_JointAngle"), -30);
}

// Unlike a new joint angle, a new distance (4 to 5) cannot be taken over in place, so modify()
// returns another bend that carries the same adapter. The old entity is left to the caller, who
// deletes it once the comparisons that read from it are done.
void TestObservations::movedBendIsMadeAnew()
{
    Observation *bend = Observation::create(m_section, adapter(QStringLiteral("bend")), true);
    object(QStringLiteral("bend"))->updateValue(QStringLiteral("OBS_Distance"), 5);
    QSignalSpy geometry(m_section, &Section::sectionGeometryChanged);
    Observation *replacement = bend->modify();
    QVERIFY(replacement != bend);
    QVERIFY(qobject_cast<ObservationBend *>(replacement));
    QCOMPARE(replacement->getDistance(), 5.0f);
    QCOMPARE(replacement->adapter(), bend->adapter());
    // The old bend removed from the section, the new one added: both change its geometry.
    QCOMPARE(geometry.size(), 2);
    delete bend;
    object(QStringLiteral("bend"))->updateValue(QStringLiteral("OBS_Distance"), 4);
}

// Nothing in the row has changed here, yet modify() still returns a new entity with the same guid
// and position. Code that holds a plain observation must therefore switch to the returned pointer
// after each modify().
void TestObservations::plainObservationIsAlwaysReplaced()
{
    Observation *plain = Observation::create(m_section, adapter(QStringLiteral("o1")), true);
    Observation *replacement = plain->modify();
    QVERIFY(replacement && replacement != plain);
    QCOMPARE(replacement->guid(), QStringLiteral("o1"));
    QCOMPARE(replacement->position(), plain->position());
    delete plain;
}

// One row per kind that survives modify(). Each new code differs from the one in kObservationRows
// (BCD, BCE and BCA), which the test also checks, since equal codes would let it pass without any
// label update.
void TestObservations::keptObservationShowsItsNewCode_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("newCode");
    QTest::newRow("bend") << "bend"
                          << "BCC";
    QTest::newRow("end") << "end"
                         << "BCF";
    QTest::newRow("connection") << "lat"
                                << "BCB";
}

// A bend, an end or a connection whose code is corrected stays the same entity; its label
// shows the corrected code, not the one it was made with.
void TestObservations::keptObservationShowsItsNewCode()
{
    QFETCH(QString, id);
    QFETCH(QString, newCode);
    Observation *observation = Observation::create(m_section, adapter(id), true);
    QTRY_VERIFY(observation->label());
    const QString oldCode = observation->label()->text();
    QVERIFY(oldCode != newCode);
    object(id)->updateValue(QStringLiteral("OBS_OpCode"), newCode);
    Observation *kept = observation->modify();
    // Restored before the comparisons, because a failing QCOMPARE returns from the function and
    // would otherwise leave the changed code in the shared project.
    object(id)->updateValue(QStringLiteral("OBS_OpCode"), oldCode);
    QCOMPARE(kept, observation);
    QCOMPARE(observation->label()->text(), newCode);
    observation->performCleanup();
    delete observation;
}

// Creating the end marks its section as ended at the row's distance, 8. When the flags drop from 4
// to 0, modify() has to release the section itself: the check comes before the old entity is
// deleted, so it does not depend on the destructor.
void TestObservations::endLocksTheSectionUntilItGoes()
{
    Observation *end = Observation::create(m_section, adapter(QStringLiteral("end")), true);
    QVERIFY(m_section->isEnded());
    QCOMPARE(m_section->endDistance(), 8.0f);
    // The end flag gone: the section unlocked and a plain observation in its place.
    object(QStringLiteral("end"))->updateValue(QStringLiteral("OBS_CodeTypeFlags"), 0);
    Observation *replacement = end->modify();
    QVERIFY(!m_section->isEnded());
    QCOMPARE(QString::fromLatin1(replacement->metaObject()->className()),
             QStringLiteral("Tavrin::View3d::Observation"));
    delete end;
    object(QStringLiteral("end"))->updateValue(QStringLiteral("OBS_CodeTypeFlags"), 4);
}

// The section's two signals must pair up per lateral, not per observation. The first connection to
// "l1" announces it and later withdraws it; one that finds "l1" taken, or refers to its own
// section, stays silent both on creation and in performCleanup().
void TestObservations::lateralConnectionIsRegisteredOnce()
{
    QSignalSpy added(m_section, &Section::lateralConnectionAdded);
    QSignalSpy removed(m_section, &Section::lateralConnectionRemoved);
    auto *first = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat")), true));
    QVERIFY(first);
    QCOMPARE(first->getLateralRef(), QStringLiteral("l1"));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("l1"));
    // The test fills the table itself, and must do so before the second connection is created:
    // that entry is how "lat2" can tell that another observation already leads to "l1".
    SceneEntities::instance()->getLateralConnections()->insert(QStringLiteral("l1"), first);

    // Another observation leading to the same lateral neither connects nor disconnects it.
    auto *second = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat2")), true));
    QVERIFY(second && second->isAlreadyConnected());
    QCOMPARE(added.size(), 1);
    second->performCleanup();
    QCOMPARE(removed.size(), 0);
    // Nor does one that names its own section.
    auto *self = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("self")), true));
    QVERIFY(self && self->isConnectedToItself());
    QCOMPARE(added.size(), 1);
    self->performCleanup();
    QCOMPARE(removed.size(), 0);

    // The entry under "l1" is this very observation, which does not count as being connected
    // already; its performCleanup() is thus the one that announces the removal.
    QVERIFY(!first->isAlreadyConnected());
    first->performCleanup();
    QCOMPARE(removed.size(), 1);
    delete second;
    delete first;
    // Its destruction takes it out of the scene's table.
    QVERIFY(!SceneEntities::instance()->getLateralConnections()->contains(QStringLiteral("l1")));
}

// The expected radii fit half the diameter in metres less 0.01, with a lower bound of 0.04. 300 mm
// gives 0.15 - 0.01 = 0.14 and 1000 mm gives 0.49, while 60 mm would give 0.02 and is raised to
// 0.04, as is a diameter of 0.
void TestObservations::connectionSize_data()
{
    QTest::addColumn<float>("diameter");
    QTest::addColumn<float>("radius");
    QTest::newRow("no diameter") << 0.0f << 0.04f;
    QTest::newRow("300 mm") << 300.0f << 0.14f;
    QTest::newRow("small pipe") << 60.0f << 0.04f;
    QTest::newRow("1000 mm") << 1000.0f << 0.49f;
}

// The diameter is set before the two markers are built, as they take their radius from the
// observation. The joint is 1.16 times as thick as the connection: for 300 mm, 0.14 * 1.16 =
// 0.1624. Both markers live on the stack and so are gone before cleanup() deletes the observation.
void TestObservations::connectionSize()
{
    QFETCH(float, diameter);
    QFETCH(float, radius);
    Observation *observation = Observation::create(m_section, nullptr, true);
    observation->setDiameter(diameter);
    Connection connection(observation);
    Tavrin::View3d::ConnectionPoint joint(observation);
    QVERIFY(qAbs(connection.mesh()->radius() - radius) < 1e-6f);
    QVERIFY(qAbs(joint.mesh()->radius() - radius * 1.16f) < 1e-6f);
    QCOMPARE(joint.baseRadius(), joint.mesh()->radius());
    QCOMPARE(connection.mesh()->length(), 0.3f);
    connection.onPipeDiameterChanged(0.5f);
    QCOMPARE(connection.mesh()->length(), 0.6f);
    QCOMPARE(connection.renderableType(), QStringLiteral("connection"));
    QCOMPARE(joint.renderableType(), QStringLiteral("connection"));
}

// Clock 3 becomes 90 degrees about z, and the joint angle 90 becomes -90 degrees about x. In a
// quaternion product the right factor acts first: the x turn takes (0, 0, 1) to (0, 1, 0), then
// the z turn takes that to (-1, 0, 0). Swapping the factors would give a different direction.
void TestObservations::connectionTurnsByClockAndJointAngle()
{
    auto *observation = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat")), true));
    QVERIFY(observation);
    QSharedPointer<Connection> connection = observation->getConnection();
    QSharedPointer<Tavrin::View3d::ConnectionPoint> joint = observation->getConnectionPoint();
    QVERIFY(connection && joint);
    // Q1 300 mm, clock 3, joint angle 90.
    QVERIFY(qAbs(connection->mesh()->radius() - 0.14f) < 1e-6f);
    const QQuaternion expected = QQuaternion::fromAxisAndAngle(0, 0, 1, 90)
                                 * QQuaternion::fromAxisAndAngle(1, 0, 0, -90);
    QVERIFY(qFuzzyCompare(connection->rotation(), expected));
    QVERIFY(qFuzzyCompare(joint->rotation(), expected));
    // The marker's axis (z of its mesh entity) leaves the pipe sideways at 3 o'clock.
    QVERIFY((connection->rotation().rotatedVector(QVector3D(0, 0, 1)) - QVector3D(-1, 0, 0))
                    .length()
            < 1e-5f);
    QVERIFY(qFuzzyCompare(connection->orientation(), observation->orientation() * expected));
    // The connection observation's matrix turns with the connection.
    QVERIFY(qFuzzyCompare(observation->transformMatrix().column(3).toVector3D(),
                          observation->position()));
    QCOMPARE(joint->connectionPoint(nullptr), observation->position());
    QVERIFY(connection->meshEntity()->components().contains(m_root->materialConnection()));
}

// Connection mode selects the joint a tap names; the scene knows it only through its lateral.
void TestObservations::connectionPointIsFoundByItsGuid()
{
    auto *observation = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat")), true));
    QVERIFY(observation);
    // Not held: the joint goes with its observation.
    Renderable *joint = observation->getConnectionPoint().data();
    QVERIFY(joint);
    auto *table = SceneEntities::instance()->getLateralConnections();
    table->insert(QStringLiteral("l1"), observation);
    // Runs on every way out, including a failed check. The selection is dropped first, while the
    // joint still exists, then the table entry, and then the observation that owns the joint.
    const auto forget = qScopeGuard([table, observation] {
        SelectionAwareness::instance()->deselectAll();
        table->remove(QStringLiteral("l1"));
        delete observation;
    });
    QCOMPARE(m_root->renderableByDomainGuid(joint->guid()), joint);
    QCOMPARE(m_root->renderableByDomainGuid(observation->guid()), observation);
    QVERIFY(!m_root->renderableByDomainGuid(QStringLiteral("connection_unknown")));
    QVERIFY(m_root->selectOneByDomainGuid(joint->guid()).isValid());
    QCOMPARE(m_root->selectedRenderable(), joint);
}

// The prefix keeps a joint's guid apart from a plain entity guid. Calling Renderable::guid() with
// its class name bypasses the override and yields the bare "rnd_" id used when there is no
// adapter.
void TestObservations::connectionPointGuid()
{
    Observation *observation = Observation::create(m_section, nullptr, true);
    Tavrin::View3d::ConnectionPoint joint(observation);
    QVERIFY(joint.guid().startsWith(QStringLiteral("connection_rnd_")));
    QCOMPARE(joint.guid(), QStringLiteral("connection_") + joint.Renderable::guid());
}

// The material changes at once with the mode, while the radius is animated and has to be waited
// for. With 300 mm the base is 0.1624 and the enlarged radius 0.2436. The second round shows that
// growth starts from the unchanged base again and does not build up from one switch to the next.
void TestObservations::connectionModeAnimatesTheConnectionPoint()
{
    GlobalNav *nav = GlobalNav::instance();
    Observation *observation = Observation::create(m_section, nullptr, true);
    observation->setDiameter(300);
    Tavrin::View3d::ConnectionPoint joint(observation);
    const float base = joint.baseRadius();
    // Reads the current components on each call, in the order pipe, selected, node; exactly one
    // true value means that the previous material was removed when the new one was added.
    const auto materials = [&] {
        const auto components = joint.meshEntity()->components();
        return QVector<bool>{components.contains(m_root->materialPipe()),
                             components.contains(m_root->materialSelected()),
                             components.contains(m_root->materialNode())};
    };
    for (int round = 0; round < 2; ++round) {
        nav->setConnectionMode(true);
        QCOMPARE(materials(), (QVector<bool>{false, false, true}));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(joint.mesh()->radius() - base * 1.5f) < 1e-5f, 10000);
        nav->setConnectionMode(false);
        QCOMPARE(materials(), (QVector<bool>{true, false, false}));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(joint.mesh()->radius() - base) < 1e-5f, 10000);
        QCOMPARE(joint.baseRadius(), base);
    }
    joint.setSelectedMaterial();
    QCOMPARE(materials(), (QVector<bool>{false, true, false}));
}

// Hiding takes the mesh out of the entity's components rather than merely setting a flag. Two
// hides followed by one show must leave the mesh there exactly once, so calls are not counted and
// the mesh is not added twice.
void TestObservations::connectionVisibility()
{
    auto *observation = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat")), true));
    QSharedPointer<Connection> connection = observation->getConnection();
    Qt3DExtras::QCylinderMesh *mesh = connection->mesh();
    QVERIFY(connection->meshEntity()->components().contains(mesh));
    observation->hideConnection();
    QVERIFY(!connection->isVisible());
    QVERIFY(!connection->meshEntity()->components().contains(mesh));
    observation->hideConnection();
    observation->showConnection();
    QVERIFY(connection->isVisible());
    QCOMPARE(connection->meshEntity()->components().count(mesh), 1);
}

// The main section refreshes its lateral: the lateral goes to its connection observation, the
// distance is stored once, and without its observation nothing moves or is announced.
void TestObservations::lateralIsPlacedAtItsConnection()
{
    auto *observation = qobject_cast<ObservationConnection *>(
            Observation::create(m_section, adapter(QStringLiteral("lat")), true));
    QVERIFY(observation);
    SceneEntities::instance()->getLateralConnections()->insert(QStringLiteral("l1"), observation);
    auto *lateralData = new FixtureSectionAdapter(QStringLiteral("li"), QStringLiteral("l1"));
    lateralData->lateral = true;
    Section *lateral = createdFixtureSection(m_root, lateralData);
    lateral->setPoints({QVector3D(0, 0, 0), QVector3D(0, 0, 3)});
    // Entered by hand so that refreshLateral() can find the section from its id "l1"; the entry is
    // removed again before the lateral is deleted at the end.
    SceneEntities::instance()->pipeEntities.addPipeEntity(lateral);
    QSignalSpy changed(lateral, &Section::sectionGeometryChanged);
    const QVector3D at = observation->transformMatrix().column(3).toVector3D();
    // Makes sure the lateral starts well away from its connection; otherwise the check after
    // refreshLateral() would pass without any move.
    QVERIFY((lateral->position() - at).length() > 1);

    m_section->refreshLateral(QStringLiteral("l1"));
    QVERIFY2((lateral->position() - at).length() < 1e-4f,
             qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(lateral->position().x())
                                .arg(lateral->position().y())
                                .arg(lateral->position().z())));
    QVERIFY(changed.count() >= 1);
    // The default of -1 cannot equal the observation's distance, so a missing entry fails the
    // comparison instead of passing for a stored value.
    QCOMPARE(m_section->lateralDistances().value(QStringLiteral("l1"), -1.0f),
             observation->getDistance());

    // A reference without observation changes nothing.
    m_section->refreshLateral(QStringLiteral("nowhere"));
    QVERIFY(!m_section->lateralDistances().contains(QStringLiteral("nowhere")));

    // With the table entry gone, the lateral has no connection to go to: both calls below must
    // leave its position alone and emit nothing.
    SceneEntities::instance()->getLateralConnections()->remove(QStringLiteral("l1"));
    changed.clear();
    const QVector3D placed = lateral->position();
    lateral->reposition();
    lateral->repositionObservationConnection();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(lateral->position(), placed);

    SceneEntities::instance()->pipeEntities.remove(lateral);
    delete lateral;
}

// Supplies main() with an application object and the test run. The .moc include that follows is
// needed because the Q_OBJECT class is declared in a source file instead of a header.
QTEST_MAIN(TestObservations)
#include "tst_observations.moc"
