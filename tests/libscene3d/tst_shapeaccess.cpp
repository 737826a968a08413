/*
 * Runs ShapeAccess against real project databases: stored WKT courses are read into scene
 * coordinates, changed courses are written back, and the database column is checked through the
 * sqlite3 tool. Every test, and every data row, starts with a freshly created project and a
 * projector without an origin. The first read puts that origin on the first stored point, so the
 * expected scene values and texts depend on which object is read first. Writes and clearings stay
 * pending in ShapeAccess until a pause in the writes, a flush, the end of their owner or the
 * deactivation of the project brings them out. As the database is written asynchronously, most
 * tests poll the column or wait for a signal.
 */
#include "fixtureadapters.h"
#include "scene3dfixture.h"

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Tavrin::Database;
using namespace Tavrin::View3d;

// Scene and map axes differ, and the expected values below rest on this: easting is the origin
// minus x, height is the origin plus y, northing is the origin plus z. With the origin at 500000
// 5700000 100, the scene point (-9, 0, 12) is stored as 500009 5700012 100. In the stored texts
// the first vertex's M is 132 for an upstream section with transform flags 4 and 260 for a
// downstream one; the other vertices carry 0.
class TestShapeAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void readsANodeAndInitialisesTheProjector();
    void readsAMultiLineString();
    void twoPolylinesMakeASecondPipe();
    void burstOfWritesGivesOneUpdate();
    void downstreamSectionIsStoredReversed();
    void storedTextsMatchGdal();
    void unpositionedEntitiesKeepTheirShape();
    void clearThenWriteOfTheStoredText();
    void lastPendingWriteDecides_data();
    void lastPendingWriteDecides();
    void writeThenClearLeavesNoValue();
    void pendingWritesSurviveTheirOwner();
    void pendingWritesSurviveUnloading();
    void steadyWritesWaitForAPause();
    void pointsOutOfRangeAreSkippedSilently();
    void nothingWithoutAProject();

private:
    QString column(const QString &table, const QString &key, const QString &id) const;
    void loadProject();

    // Holds the projects of the whole run, each under its own name, and is removed from disk when
    // the test object goes.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Built on the library's notification manager and shared by the proxies of all tests. It is a
    // pointer because it can only be made after the library is initialised and has to go before
    // the library is finalised.
    std::unique_ptr<CAsyncNotificationMapper> m_mapper;
};

namespace ShapeAccessTest {

// The text of a section's stored course as the sqlite3 tool sees it.
QString sqlite(const QString &database, const QString &sql)
{
    // A failed call yields a marker text instead of an empty one, so a comparison in a test fails
    // with a readable reason.
    bool ok = false;
    const QString result = runSqlite3(database, sql, &ok);
    return ok ? result : QStringLiteral("<sqlite3 failed>");
}

} // namespace ShapeAccessTest

using namespace ShapeAccessTest;

void TestShapeAccess::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Qt needs the type registered under its full name before a queued signal can carry it or a
    // signal spy can record it.
    qRegisterMetaType<OperationSourceId>("Tavrin::Database::OperationSourceId");
    CDatabaseLibrary::initialize();
    m_mapper = std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
}

void TestShapeAccess::cleanupTestCase()
{
    // The order matters: the project is deactivated before it is unloaded, and the mapper goes
    // before the library whose notification manager it was given.
    Scene3dFixture::activate({});
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    m_mapper.reset();
    CDatabaseLibrary::finalize();
}

void TestShapeAccess::loadProject()
{
    // Static, so the names run on as P1, P2, P3 across tests and data rows, and no project meets
    // the files of an earlier one in the shared directory.
    static int counter = 0;
    const QString name = QStringLiteral("P%1").arg(++counter);
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), name,
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), m_fixture));
    // The coordinate system goes straight into the database file before the project is loaded, so
    // that the loaded project object already has it.
    runSqlite3(m_fixture.database, QStringLiteral("UPDATE PROJECT SET PRJ_SystemCoordinate = '%1';")
                                           .arg(Scene3dFixture::utm32()));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Scene3dFixture::loadAll(m_project);
    Scene3dFixture::activate(m_project);
}

void TestShapeAccess::init()
{
    // The projector is one instance for the whole process. Without this reset the origin of the
    // previous test would remain, and the first point read would no longer land on (0, 0, 0).
    GdalGeoProjector::instance()->deinit();
    loadProject();
}

void TestShapeAccess::cleanup()
{
    // Runs after each test, including those that have already deactivated or unloaded the project
    // themselves; hence the check before unloading.
    Scene3dFixture::activate({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
}

// Asks the database file and not the loaded objects, so a value shows up here only once it has
// really been written. NULL comes back as "<null>", which keeps a cleared column apart from an
// empty text and from a failed query.
QString TestShapeAccess::column(const QString &table, const QString &key, const QString &id) const
{
    const QString name = table == QLatin1String("SECINSP") ? QStringLiteral("INS_Shape_WKT")
                                                           : QStringLiteral("OBJ_Shape_WKT");
    return sqlite(m_fixture.database, QStringLiteral("SELECT coalesce(%1, '<null>') FROM %2 "
                                                     "WHERE %3 = '%4';")
                                              .arg(name, table, key, id));
}

void TestShapeAccess::readsANodeAndInitialisesTheProjector()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    // Also proves that loading and activating the project in init() leave the projector alone, so
    // that it is the read further down which initialises it.
    QVERIFY(!projector->initialized());
    CDomainObjectProxy projectProxy(*m_mapper, m_project);
    // The spy has to exist before the read, because the read is what triggers the saving of the
    // projection.
    QSignalSpy projectChanged(&projectProxy, &CDomainObjectProxy::objectValueChanged);
    Node node(nullptr, QStringLiteral("n1"));
    ShapeAccess access;
    // Nodes keep no shape interface of their own yet: read through a section-like stand-in.
    struct NodeShape : InspDomain
    {
        // Only the domain object id and the WKT prefix lead to the node's point; the inspection id
        // stays empty and there are no points of its own to offer.
        QVector<QVector<QVector3D>> getShapePoints() const override { return {}; }
        QString getInspectionObjectId() const override { return QString(); }
        QString getDomainObjectId() const override { return QStringLiteral("n1"); }
        QString wktPrefix() const override { return QStringLiteral("POINT ZM"); }
    } shape;
    // A single point comes back in the same nested form as a course: one list holding one point.
    const auto lists = access.readPoints(&shape);
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().size(), 1);
    // The first read sets the origin on that very point.
    QVERIFY(projector->initialized());
    QCOMPARE(lists.first().first(), QVector3D(0, 0, 0));
    QCOMPARE(projector->origin().y, 101.5);
    QCOMPARE(projector->projectionString(), m_project->projectionWKT());
    // And the projection is saved with the project, source -1.
    QVERIFY(projectChanged.wait(10000));
    // The first argument of the signal is the attribute name, the third the id of the source that
    // made the change.
    QCOMPARE(projectChanged.first().at(0).toString(), QStringLiteral("PRJ_SystemCoordinate"));
    QCOMPARE(projectChanged.first().at(2).toInt(), ShapeAccess::kProjectionSourceId);
}

void TestShapeAccess::readsAMultiLineString()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i2"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    const auto lists = access.readPoints(&section);
    // Each part of the multi-line text becomes a list of its own, here with two and three
    // vertices. Both parts are measured from the one origin, the first vertex of the first part,
    // so (-7, 0, 1) lies 7 m east and 1 m north of it.
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.at(0).size(), 2);
    QCOMPARE(lists.at(1).size(), 3);
    // Origin on the first point; x points west.
    QCOMPARE(lists.at(0).at(1), QVector3D(-5, 0, 0));
    QCOMPARE(lists.at(1).at(2), QVector3D(-7, 0, 1));
    // Besides returning the points, the read leaves the section with its stored transform flags
    // and direction.
    QCOMPARE(section.transformFlags(), 4);
    QCOMPARE(section.inspectionDirection(), int(InspectionDir::InspDirUpstream));
}

void TestShapeAccess::twoPolylinesMakeASecondPipe()
{
    SceneRoot root;
    // Allocated on the heap because the section takes the adapter over below; the test itself
    // deletes only the section.
    auto *props = new FixtureSectionAdapter(QStringLiteral("i2"), QStringLiteral("s1"));
    props->length = 10.0;
    Section *section = Section::create(&root, props);
    section->takeOwnershipOfProps();
    // No read is made here: creating the section is enough to bring in both stored parts.
    QVERIFY(section->hasMultipipe());
    Pipe *second = section->secondPipe();
    // The second pipe does not hang below the section but below an entity of its own directly
    // under the root.
    QVERIFY(second->parentEntity() != section);
    QCOMPARE(second->parentEntity()->parentEntity(), &root);
    // The props give 10, yet the section's length is that of the first part alone, from x = 0 to x
    // = -5. A distance of 9 is therefore past the main pipe, and 10 - 9 = 1 gives the position 1
    // before the end of the second pipe.
    QCOMPARE(section->length(), 5.0f);
    // Past the main pipe the second one answers, counted back from the section's length.
    QCOMPARE(section->pipeTransMatrixAtDistance(9.0f),
             second->getTransformMatrixAtDistance(second->length() - 1.0f));
    QCOMPARE(section->pipeTransMatrixAtDistance(2.0f),
             section->pipe()->getTransformMatrixAtDistance(2.0f));
    // The distance counter leaves a two-part section as it is.
    section->onDistanceCounterChanged(8.0);
    QCOMPARE(section->length(), 5.0f);
    delete section;
}

void TestShapeAccess::burstOfWritesGivesOneUpdate()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    // This read gives the section its position and the projector its origin; the writes below need
    // both.
    access.readPoints(&section);
    const CDomainObjectPointer inspection = m_project->lookupObject(QStringLiteral("i1"));
    QVERIFY(inspection);
    CDomainObjectProxy proxy(*m_mapper, inspection);
    QSignalSpy changed(&proxy, &CDomainObjectProxy::objectValueChanged);
    QElapsedTimer sinceLast;
    for (int i = 1; i <= 3; ++i) {
        // Whole centimetres: the pipe keeps its segment lengths in centimetres.
        section.setPoints({QVector3D(0, 0, 0), QVector3D(-3.0f * float(i), 0, 4.0f * float(i))});
        access.writePoints(&section);
        // Restarted after every write, so the time checked below counts from the last one.
        sinceLast.start();
        // The gap must stay shorter than the save delay, or the first course would be saved by
        // itself and the spy would count more than one change.
        if (i < 3)
            QTest::qWait(200);
    }
    QVERIFY(changed.wait(10000));
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(sinceLast.elapsed() >= ShapeAccess::kSaveDelayMs * 95 / 100 - 5,
             qPrintable(QString::number(sinceLast.elapsed())));
    // Leaves time for a surplus second change to arrive, which the count of one would otherwise
    // miss.
    QTest::qWait(500);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toString(), QStringLiteral("INS_Shape_WKT"));
    // Changes made by ShapeAccess carry its own source id, so a listener can tell them from
    // others.
    QCOMPARE(changed.first().at(2).toInt(), ShapeAccess::kOwnSourceId);
    QCOMPARE(column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
             QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500009 5700012 100 0)"));
}

void TestShapeAccess::downstreamSectionIsStoredReversed()
{
    FixtureSectionAdapter readerProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section reader(nullptr, &readerProps);
    ShapeAccess access;
    access.readPoints(&reader); // origin at 500000 5700000 100
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    // This section is never read, so direction and flags are set by hand. With flags of 0 the
    // write would be dropped, as unpositionedEntitiesKeepTheirShape() shows.
    section.setInspectionDownstream();
    section.setTransformFlags(4);
    // In scene order the course starts at the origin. Stored downstream, its last point (-6, 8, 0)
    // comes first as 500006 5700000 108 and takes the M value 260 with it.
    section.setPoints({QVector3D(0, 0, 0), QVector3D(-3, 4, 0), QVector3D(-6, 8, 0)});
    access.writePoints(&section);
    access.flush();
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
            QStringLiteral("LINESTRING ZM (500006 5700000 108 260, 500003 5700000 104 0, "
                           "500000 5700000 100 0)"),
            10000);
    // Read back, the course comes in scene order again, downstream.
    FixtureSectionAdapter backProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section back(nullptr, &backProps);
    const auto lists = access.readPoints(&back);
    QCOMPARE(lists.size(), 1);
    // Reading turns the vertices round once more, so both reversals cancel out and the points
    // equal those that were set.
    QCOMPARE(lists.first(), section.getShapePoints().first());
    QCOMPARE(back.inspectionDirection(), int(InspectionDir::InspDirDownstream));
    QCOMPARE(back.transformFlags(), 4);
}

void TestShapeAccess::storedTextsMatchGdal()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    access.readPoints(&section);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    // The value -30.75 is exact in a float, so the stored easting can be compared as the text
    // 500030.75.
    const QVector3D far(-30.75f, 0, 41);
    section.setPoints({QVector3D(0, 0, 0), far});
    access.writePoints(&section);
    access.flush();
    QString stored;
    // The course from the fixture does not contain this easting, so finding it proves that the new
    // text has arrived. The assignment inside the condition keeps the text for the steps below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"),
                                              QStringLiteral("i1")))
                                     .contains(QLatin1String("500030.75")),
                             10000);
    // GDAL's own WKT reader takes the text.
    QProcess python;
    // The Python of the system, where python3-gdal installs GDAL's bindings.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom osgeo import ogr\n"
                                 "g = ogr.CreateGeometryFromWkt(sys.argv[1])\n"
                                 "print(g.GetGeometryName(), g.GetPointCount())\n"
                                 "for i in range(g.GetPointCount()):\n"
                                 "    print('%.4f %.4f %.4f %g' % (g.GetX(i), g.GetY(i), "
                                 "g.GetZ(i), g.GetM(i)))\n"),
                  stored});
    QVERIFY(python.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The script prints the geometry name with the point count first and then one line per vertex,
    // so index 2 is the second vertex. value() gives an empty string if the script printed less,
    // which fails the comparison instead of stopping the run.
    QCOMPARE(lines.value(0), QStringLiteral("LINESTRING 2"));
    QCOMPARE(lines.value(2), QStringLiteral("500030.7500 5700041.0000 100.0000 0"));
    // The stored easting and northing are where gdaltransform puts the point's position.
    const double latitude = projector->getLatitude(far);
    const double longitude = projector->getLongitude(far);
    QProcess transform;
    transform.start(QStringLiteral("gdaltransform"),
                    {QStringLiteral("-s_srs"), QStringLiteral("EPSG:4326"),
                     QStringLiteral("-t_srs"), QStringLiteral("EPSG:25832"),
                     QStringLiteral("-output_xy")});
    // Longitude goes first, as gdaltransform expects x before y. Seventeen significant digits
    // carry a double through text without loss.
    transform.write(QStringLiteral("%1 %2\n")
                            .arg(longitude, 0, 'g', 17)
                            .arg(latitude, 0, 'g', 17)
                            .toUtf8());
    // gdaltransform reads lines until its input ends; with the channel left open it would not exit
    // and the wait below would time out.
    transform.closeWriteChannel();
    QVERIFY(transform.waitForFinished(30000));
    const QStringList xy = QString::fromUtf8(transform.readAllStandardOutput())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(xy.size(), 2);
    // The tolerance is one millimetre, since the point has gone through two projections and text.
    QVERIFY(std::fabs(xy.at(0).toDouble() - 500030.75) < 1e-3);
    QVERIFY(std::fabs(xy.at(1).toDouble() - 5700041.0) < 1e-3);
}

void TestShapeAccess::unpositionedEntitiesKeepTheirShape()
{
    const QString before =
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1"));
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    // The read gives the section a position, which the next block takes away again.
    access.readPoints(&section);
    {
        // Alone, without the section clearing its stored course on losing its position.
        const QSignalBlocker blocker(section.transform());
        section.setTransformFlags(0);
    }
    section.setPoints({QVector3D(0, 0, 0), QVector3D(9, 9, 9)});
    access.writePoints(&section);
    // The write is dropped at once and not merely delayed, so the column can be compared without
    // waiting.
    QVERIFY(!access.hasPendingWrites());
    QCOMPARE(column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
             before);
}

// A course equal to the stored one queues nothing by itself, so it does not cancel a clearing. It
// does replace a different course that is pending: with a moved course written in between, the
// stored text wins, as the last row of lastPendingWriteDecides() shows.
void TestShapeAccess::clearThenWriteOfTheStoredText()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    const auto lists = access.readPoints(&section);
    // Setting exactly the points that were read makes the later write equal to the stored text.
    section.setPoints(lists.first());
    access.clearPoints(&section);
    // The same course as stored: nothing to write, the pending clearing stays.
    access.writePoints(&section);
    access.flush();
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
            QStringLiteral("<null>"), 10000);
}

// Steps on one section within the delay, then one flush: what the column ends with. "stored" is
// the course as read, "moved" one that differs from it.
void TestShapeAccess::lastPendingWriteDecides_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("ends");
    const QString stored =
            QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500010 5700000 100 0)");
    const QString moved =
            QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500004 5700000 100 0)");
    QTest::newRow("clear, then a moved course") << QStringList{"clear", "moved"} << moved;
    // Here the column ends with the text it had at the start, so the column alone cannot show
    // whether the moved course was really replaced.
    QTest::newRow("moved, then back to the stored course")
            << QStringList{"moved", "stored"} << stored;
    QTest::newRow("moved, back, moved again") << QStringList{"moved", "stored", "moved"} << moved;
    QTest::newRow("clear, moved, then the stored course")
            << QStringList{"clear", "moved", "stored"} << stored;
}

void TestShapeAccess::lastPendingWriteDecides()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, ends);
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    const QVector<QVector3D> stored = access.readPoints(&section).first();
    // With x at -4 the end point lies at easting 500004, where the stored course ends at 500010.
    const QVector<QVector3D> moved{QVector3D(0, 0, 0), QVector3D(-4, 0, 0)};
    for (const QString &step : steps) {
        if (step == QLatin1String("clear")) {
            access.clearPoints(&section);
        } else {
            section.setPoints(step == QLatin1String("stored") ? stored : moved);
            access.writePoints(&section);
        }
    }
    // The column as the last step left it, once the save has been written.
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    // Rows that end with the stored text would pass at once on the untouched column. Waiting for a
    // written change set first makes sure that the comparison sees the state after the save. The
    // spy is set up before the flush so that it cannot miss the signal.
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    access.flush();
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")), ends,
            10000);
}

void TestShapeAccess::writeThenClearLeavesNoValue()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    access.readPoints(&section);
    section.setPoints({QVector3D(0, 0, 0), QVector3D(-4, 0, 4)});
    access.writePoints(&section);
    // The clearing replaces the write still pending, so the course set above must not appear in
    // the column.
    access.clearPoints(&section);
    access.flush();
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
            QStringLiteral("<null>"), 10000);
}

void TestShapeAccess::pendingWritesSurviveTheirOwner()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    {
        // Only the ShapeAccess ends with this block, while the section lives on. There is no
        // flush: going out of scope with a write pending has to be enough for the course to reach
        // the database.
        ShapeAccess access;
        access.readPoints(&section);
        section.setPoints({QVector3D(0, 0, 0), QVector3D(-6, 0, 0)});
        access.writePoints(&section);
        QVERIFY(access.hasPendingWrites());
    }
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
            QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500006 5700000 100 0)"), 10000);
}

void TestShapeAccess::pendingWritesSurviveUnloading()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    access.readPoints(&section);
    // A write already stored does not end the watch for the project's end: the next one is
    // waited for again.
    section.setPoints({QVector3D(0, 0, 0), QVector3D(-4, 0, 0)});
    access.writePoints(&section);
    access.flush();
    section.setPoints({QVector3D(0, 0, 0), QVector3D(-8, 0, 0)});
    access.writePoints(&section);
    QVERIFY(access.hasPendingWrites());
    // Closing the project: it is no longer active, then it unloads.
    Scene3dFixture::activate({});
    // Deactivating the project alone already hands over what was pending, without a flush and
    // without waiting for the delay.
    QVERIFY(!access.hasPendingWrites());
    QVERIFY(TestSupport::unloadFixtureProject(m_project));
    // No polling here: once the project is unloaded the write must be in the file. The easting
    // 500008 is that of the second write, not the flushed 500004.
    QCOMPARE(column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
             QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500008 5700000 100 0)"));
}

// A course that grows every 100 ms for 2.5 s is stored once the writes pause: no save comes
// sooner than the delay after the write before it, and the last course is the one stored.
void TestShapeAccess::steadyWritesWaitForAPause()
{
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    access.readPoints(&section);
    const CDomainObjectPointer inspection = m_project->lookupObject(QStringLiteral("i1"));
    CDomainObjectProxy proxy(*m_mapper, inspection);
    QElapsedTimer clock;
    clock.start();
    // Time of the latest write on the same clock, so that each change notification can be measured
    // against it.
    qint64 lastWrite = 0;
    QVector<qint64> tooEarly;
    connect(&proxy, &CDomainObjectProxy::objectValueChanged, &access, [&] {
        // Uses the same timer tolerance as burstOfWritesGivesOneUpdate(). Early saves are
        // collected here and checked after the loop, because a failing check inside the lambda
        // would return only from the lambda.
        if (clock.elapsed() - lastWrite < ShapeAccess::kSaveDelayMs * 95 / 100 - 5)
            tooEarly.append(clock.elapsed() - lastWrite);
    });
    QVector<QVector3D> course{QVector3D(0, 0, 0)};
    for (int i = 1; i <= 25; ++i) {
        // Each round adds a vertex 1 m further east. The final course thus has 26 vertices, from
        // 500000 to 500025, and a save made too soon would show a shorter one.
        course.append(QVector3D(-float(i), 0, 0));
        section.setPoints(course);
        access.writePoints(&section);
        lastWrite = clock.elapsed();
        QTest::qWait(100);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
            column(QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), QStringLiteral("i1")),
            QStringLiteral("LINESTRING ZM (500000 5700000 100 132, 500001 5700000 100 0, "
                           "500002 5700000 100 0, 500003 5700000 100 0, 500004 5700000 100 0, "
                           "500005 5700000 100 0, 500006 5700000 100 0, 500007 5700000 100 0, "
                           "500008 5700000 100 0, 500009 5700000 100 0, 500010 5700000 100 0, "
                           "500011 5700000 100 0, 500012 5700000 100 0, 500013 5700000 100 0, "
                           "500014 5700000 100 0, 500015 5700000 100 0, 500016 5700000 100 0, "
                           "500017 5700000 100 0, 500018 5700000 100 0, 500019 5700000 100 0, "
                           "500020 5700000 100 0, 500021 5700000 100 0, 500022 5700000 100 0, "
                           "500023 5700000 100 0, 500024 5700000 100 0, 500025 5700000 100 0)"),
            10000);
    QVERIFY2(tooEarly.isEmpty(),
             qPrintable(QStringLiteral("a save %1 ms after a write").arg(tooEarly.value(0))));
}

// A stored course with vertices no map holds reads without them, and shape access says nothing
// of it in the log.
void TestShapeAccess::pointsOutOfRangeAreSkippedSilently()
{
    const CDomainObjectPointer inspection = m_project->lookupObject(QStringLiteral("i1"));
    // Set on the loaded object, which is where the read takes the text from; the database file
    // need not change first.
    inspection->updateValue(QStringLiteral("INS_Shape_WKT"),
                            QStringLiteral("LINESTRING ZM (500000 5700000 100 132, "
                                           "nan 5700000 100 0, 500010 5700000 100 0)"));
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    ShapeAccess access;
    // Starts after the value has been changed, so that only lines logged from the read onwards
    // count.
    LogCapture log;
    const auto lists = access.readPoints(&section);
    QCOMPARE(lists.size(), 1);
    // Of the three vertices the one with nan as easting is left out; its neighbours remain in a
    // single list, and the course is not split at the gap.
    QCOMPARE(lists.first().size(), 2);
    QCOMPARE(section.transformFlags(), 4);
    QCOMPARE(log.lines(), QStringList());
}

void TestShapeAccess::nothingWithoutAProject()
{
    // The project stays loaded and is merely no longer the active one, which is enough for reads
    // to come back empty.
    Scene3dFixture::activate({});
    FixtureSectionAdapter sectionProps(QStringLiteral("i1"), QStringLiteral("s1"));
    Section section(nullptr, &sectionProps);
    // With a position and points set, the absent project is the only reason left for the write to
    // be dropped.
    section.setTransformFlags(4);
    section.setPoints({QVector3D(0, 0, 0), QVector3D(1, 1, 1)});
    ShapeAccess access;
    QVERIFY(access.readPoints(&section).isEmpty());
    access.writePoints(&section);
    QVERIFY(!access.hasPendingWrites());
}

// The Q_OBJECT class is defined in a source file and not in a header, so the moc output has to be
// included after it.
QTEST_MAIN(TestShapeAccess)
#include "tst_shapeaccess.moc"
