// The 3D view's data side:
// - the geo projector's scene-to-geographic conversion against one cached OGR transformation on
//   the same points: the projector adds the axis mapping, the origin and the scale, and must not
//   pay for building a transformation per point (goal: at most 1.5 times the plain
//   transformation);
// - a measured course of 10,000 points stored through the measurement points handler, as the
//   growing pipe reports them, against the same rows and the same course text written with one
//   prepared statement in one transaction (goal: at most 3 times);
// - a network of 1,000 nodes, 1,000 sections and 10,000 observations opened in the scene until
//   every entity is built, against reading the same rows through the project database's domain
//   objects alone (goal: at most 5 times, wall time; the peak resident set of both is reported);
// - the domain reader reading projects of 2,000 and 20,000 sections (as many nodes, one
//   inspection and one observation each) until it has announced them, against the sqlite3 tool
//   selecting the same tables (goals: 20,000 within 12 times 2,000, within 5 times the tool,
//   under 20 KB of peak memory a section).
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/wktpoint.h"
#include "libscene3d/data/domainreader.h"
#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"

#include "ProcessMemory.h"
#include "libscene3d/scene3dfixture.h"
#include "testsupport/gridnetwork.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVector3D>
#include <ogr_spatialref.h>

#include <vector>

using namespace Tavrin::Database;
using Tavrin::View3d::GdalGeoProjector;
using Tavrin::View3d::MeasurementPointsHandler;
using Tavrin::View3d::SceneEntities;
using Tavrin::View3d::SceneRoot;

namespace {

constexpr int PointCount = 10000;
constexpr int CoursePoints = 10000;
constexpr int NetworkNodes = 1000;
constexpr int NetworkSections = 1000;
constexpr int ObservationsPerSection = 10;

std::vector<QVector3D> scenePoints()
{
    std::vector<QVector3D> points;
    points.reserve(PointCount);
    for (int i = 0; i < PointCount; ++i)
        points.emplace_back(float(i % 100) * 3.5f - 150, 0, float(i / 100) * 2.25f - 100);
    return points;
}

GdalGeoProjector *utmProjector()
{
    static bool initialised = false;
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    if (!initialised) {
        OGRSpatialReference utm;
        utm.importFromEPSG(25832);
        char *wkt = nullptr;
        utm.exportToWkt(&wkt);
        QString projection = QString::fromUtf8(wkt);
        CPLFree(wkt);
        projector->setProjectionSystem(projection);
        projector->init(Tavrin::Database::WktPoint(QStringLiteral("500000"),
                                                   QStringLiteral("5700000"), QStringLiteral("100"),
                                                   QStringLiteral("0")),
                        projection);
        initialised = true;
    }
    return projector;
}

void projectorSceneToGeographic(benchmark::State &state)
{
    GdalGeoProjector *projector = utmProjector();
    const std::vector<QVector3D> points = scenePoints();
    double sum = 0;
    for (auto _ : state) {
        for (const QVector3D &point : points)
            sum += projector->getLatitude(point);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}

void cachedTransformation(benchmark::State &state)
{
    OGRSpatialReference utm;
    utm.importFromEPSG(25832);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformation *transformation = OGRCreateCoordinateTransformation(&utm, &wgs84);
    const std::vector<QVector3D> points = scenePoints();
    double sum = 0;
    for (auto _ : state) {
        for (const QVector3D &point : points) {
            double x = 500000.0 - point.x();
            double y = 5700000.0 + point.z();
            double z = 100.0 + point.y();
            transformation->Transform(1, &x, &y, &z);
            sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    OGRCoordinateTransformation::DestroyCT(transformation);
    state.SetItemsProcessed(state.iterations() * PointCount);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A 3D project with the rows given; a name of its own each time, since pool threads keep their
// connections to earlier files.
bool createProject(const QString &prefix, const QString &rows, TestSupport::FixtureProject &project)
{
    static int count = 0;
    return TestSupport::createFixtureProject(folder().path(), prefix + QString::number(++count),
                                             rows, QString(), project);
}

// A sensor course: a slowly bending pipe with 5 cm between points.
QVector3D coursePoint(int i)
{
    const float t = float(i) * 0.05f;
    return QVector3D(t, 0.002f * float(i % 100), -0.5f * t + 0.01f * float(i % 7));
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// What the stored course must be: every row, and the text of all of them; empty when it is.
QString courseMismatch(const QString &database, const QString &record)
{
    const QString rows = runSqlite3(database, QStringLiteral("SELECT count(*), min(MP_SortOrder), "
                                                             "max(MP_SortOrder) FROM SECMP WHERE "
                                                             "MP_Measurement_FK = '%1';")
                                                      .arg(record));
    const QString points =
            runSqlite3(database, QStringLiteral("SELECT (length(MES_TxtValues) - "
                                                "length(replace(MES_TxtValues, ', ', ''))) / 2 + 1 "
                                                "FROM SECMES WHERE MES_PK = '%1' AND MES_TxtValues "
                                                "LIKE 'LINESTRING ZM(% 160)';")
                                         .arg(record));
    const QString expected = QStringLiteral("%1|1|%1").arg(CoursePoints);
    if (rows == expected && points == QString::number(CoursePoints))
        return QString();
    return QStringLiteral("rows %1, text points %2").arg(rows, points);
}

const QString courseProjectRows = QStringLiteral(
        "UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder) VALUES "
        "('i1', 's1', 'SEC', 1);");

// Every point as the pipe reports it while it grows: appended at the end, one call each; timed
// until every statement has run.
void BM_CourseStore_Handler(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::FixtureProject fixture;
        QSharedPointer<CProjectObject> project;
        if (createProject(QStringLiteral("Course"), courseProjectRows, fixture))
            project = TestSupport::loadFixtureProject(fixture.folder);
        if (!project) {
            state.SkipWithError("no project");
            break;
        }
        QString record;
        {
            MeasurementPointsHandler handler;
            handler.createNewSecMes(QStringLiteral("i1"));
            if (!waitUntil([&handler] { return !handler.busy(); }, 30000)) {
                state.SkipWithError("no course record");
                break;
            }
            record = handler.courseRecord(QStringLiteral("i1"));
            state.ResumeTiming();
            for (int i = 0; i < CoursePoints; ++i)
                handler.addRowToSECMP(QStringLiteral("i1"), coursePoint(i), i, false);
            handler.waitForStatements();
            state.PauseTiming();
        }
        const QString mismatch = courseMismatch(fixture.database, record);
        TestSupport::unloadFixtureProject(project);
        if (!mismatch.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("course not stored whole: ") + mismatch));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["points_per_s"] = benchmark::Counter(double(CoursePoints) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}

// The same rows, each with its own key and time stamp, and the course text once, with one
// prepared statement in one transaction.
void BM_CourseStore_OneInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::FixtureProject fixture;
        if (!createProject(QStringLiteral("Plain"), courseProjectRows, fixture)) {
            state.SkipWithError("no project");
            break;
        }
        runSqlite3(fixture.database,
                   QStringLiteral("INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, "
                                  "MES_Method) VALUES ('m1', 'i1', '3DGS', 'forward');"));
        state.ResumeTiming();
        {
            QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(fixture.database);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON;"));
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                    "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, "
                    "MP_Z_Value, MP_SortOrder, MP_TimeStamp) VALUES (?, 'm1', ?, ?, ?, ?, ?)"));
            QVector<QVector3D> points;
            points.reserve(CoursePoints);
            for (int i = 0; i < CoursePoints; ++i) {
                const QVector3D point = coursePoint(i);
                points.append(point);
                insert.addBindValue(CGuidHelper::createGuid());
                insert.addBindValue(double(point.x()));
                insert.addBindValue(double(point.y()));
                insert.addBindValue(double(point.z()));
                insert.addBindValue(i + 1);
                insert.addBindValue(QDateTime::currentDateTime().toString(
                        QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
                insert.exec();
            }
            QSqlQuery text(db);
            text.prepare(QStringLiteral("UPDATE SECMES SET MES_TxtValues = ? WHERE MES_PK = 'm1'"));
            text.addBindValue(MeasurementPointsHandler::courseText(points));
            text.exec();
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        state.PauseTiming();
        const QString mismatch = courseMismatch(fixture.database, QStringLiteral("m1"));
        if (!mismatch.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("course not stored whole: ") + mismatch));
            break;
        }
        state.ResumeTiming();
    }
    state.counters["points_per_s"] = benchmark::Counter(double(CoursePoints) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}

// The rows go in on the tool's input: as an argument they would pass the kernel's limit.
TestSupport::FixtureProject networkProject(int nodeCount, int sectionCount,
                                           int observationsPerSection)
{
    TestSupport::FixtureProject project;
    bool ok = createProject(QStringLiteral("Network"), QString(), project);
    if (ok)
        runSqlite3(project.database, QString(), &ok,
                   (QStringLiteral("BEGIN;")
                    + TestSupport::gridNetworkRows(nodeCount, sectionCount, observationsPerSection)
                    + QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'tpl-3d';")
                    + QStringLiteral("COMMIT;"))
                           .toUtf8());
    return ok ? project : TestSupport::FixtureProject();
}

const TestSupport::FixtureProject &network()
{
    static const TestSupport::FixtureProject project =
            networkProject(NetworkNodes, NetworkSections, ObservationsPerSection);
    return project;
}

int sceneObservations()
{
    return SceneEntities::instance()->getObservations()->size();
}

void reportPeak(benchmark::State &state, double before)
{
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
    state.counters["peak_growth_mb"] = statusMegabytes("VmHWM") - before;
}

struct NetworkCounts
{
    int nodes = 0;
    int sections = 0;
    int observations = 0;
    bool whole = false;
};

// Each iteration loads the project (the network unless another is given) and opens it with
// `open`, timed until it returns; `close` takes down what it built, untimed, before the project
// is unloaded.
template<typename Open, typename Close>
void runNetworkOpen(benchmark::State &state, Open open, Close close,
                    const TestSupport::FixtureProject &fixture = network())
{
    if (fixture.folder.isEmpty()) {
        state.SkipWithError("no network project");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const double before = statusMegabytes("VmRSS");
        resetPeak();
        state.ResumeTiming();
        QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
        if (!project) {
            state.SkipWithError("project not loaded");
            break;
        }
        const NetworkCounts counts = open(project);
        state.PauseTiming();
        reportPeak(state, before);
        state.counters["nodes"] = counts.nodes;
        state.counters["sections"] = counts.sections;
        state.counters["observations"] = counts.observations;
        close();
        TestSupport::unloadFixtureProject(project);
        if (!counts.whole) {
            state.SkipWithError("the network was not opened whole");
            break;
        }
        state.ResumeTiming();
    }
}

// Opened as the 3D view opens it: the project made active and the scene root started, timed
// until every node, section and observation entity stands in the scene.
void BM_NetworkOpen_Scene(benchmark::State &state)
{
    SceneRoot *root = nullptr;
    const auto open = [&root](const QSharedPointer<CProjectObject> &project) {
        root = new SceneRoot;
        root->qmlOnCompleted();
        Scene3dFixture::activate(project);
        SceneEntities *entities = SceneEntities::instance();
        NetworkCounts counts;
        counts.whole = waitUntil(
                [entities] {
                    return entities->getNodes()->size() >= NetworkNodes
                           && entities->pipeEntities.getPipeEntities().size() >= NetworkSections
                           && sceneObservations() >= NetworkSections * ObservationsPerSection;
                },
                300000);
        counts.nodes = entities->getNodes()->size();
        counts.sections = entities->pipeEntities.getPipeEntities().size();
        counts.observations = sceneObservations();
        return counts;
    };
    const auto close = [&root] {
        Scene3dFixture::activate({});
        delete root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    runNetworkOpen(state, open, close);
}

// The same rows through the domain objects alone: every node, section, inspection and
// observation object read, with the values the scene takes from them.
void BM_NetworkOpen_ProjectDb(benchmark::State &state)
{
    const auto open = [](const QSharedPointer<CProjectObject> &project) {
        NetworkCounts counts;
        for (int i = 0; i < project->nodeCount(); ++i) {
            const CDomainObjectPointer node = project->node(i);
            counts.nodes += node && !node->readValue(QStringLiteral("OBJ_Shape_WKT")).isNull();
        }
        for (int i = 0; i < project->sectionCount(); ++i) {
            const auto section = project->section(i);
            for (int j = 0; section && j < section->inspectionCount(); ++j) {
                const auto inspection = section->inspection(j);
                if (!inspection)
                    continue;
                counts.sections += !inspection->readValue(QStringLiteral("INS_Shape_WKT")).isNull();
                for (int k = 0; k < inspection->observationCount(); ++k) {
                    const auto observation = inspection->observation(k);
                    counts.observations +=
                            observation
                            && !observation->readValue(QStringLiteral("OBS_Distance")).isNull();
                }
            }
        }
        counts.whole = counts.nodes == NetworkNodes && counts.sections == NetworkSections
                       && counts.observations == NetworkSections * ObservationsPerSection;
        return counts;
    };
    runNetworkOpen(state, open, [] {});
}

// Projects for the reader's growth: as many nodes as sections, one observation each.
const TestSupport::FixtureProject &readProject(int sections)
{
    static QHash<int, TestSupport::FixtureProject> projects;
    if (!projects.contains(sections))
        projects.insert(sections, networkProject(sections, sections, 1));
    return projects[sections];
}

// The project loaded and made active with the 3D view's domain reader listening, timed until
// it has announced every node and section inspection; the scene itself is not built.
void BM_SceneRead_Reader(benchmark::State &state)
{
    const int sections = int(state.range(0));
    const auto open = [sections](const QSharedPointer<CProjectObject> &project) {
        Tavrin::View3d::DomainReader reader;
        NetworkCounts counts;
        QObject::connect(&reader, &Tavrin::View3d::DomainReader::nodeInserted,
                         [&counts](const CDomainObjectPointer &) { ++counts.nodes; });
        QObject::connect(&reader, &Tavrin::View3d::DomainReader::sectionInspectionInserted,
                         [&counts](const CDomainObjectPointer &) { ++counts.sections; });
        reader.init();
        Scene3dFixture::activate(project);
        counts.whole = counts.nodes == sections && counts.sections == sections;
        return counts;
    };
    runNetworkOpen(
            state, open, [] { Scene3dFixture::activate({}); }, readProject(sections));
    state.counters["kb_per_section"] = state.counters["peak_growth_mb"] * 1024.0 / sections;
}

// The baseline: the sqlite3 tool selecting the same rows, each table whole.
void BM_SceneRead_Sqlite3(benchmark::State &state)
{
    const TestSupport::FixtureProject &fixture = readProject(int(state.range(0)));
    for (auto _ : state) {
        bool ok = false;
        const QString rows =
                runSqlite3(fixture.database,
                           QStringLiteral("SELECT * FROM NODE; SELECT * FROM SECTION; "
                                          "SELECT * FROM SECINSP; SELECT * FROM SECOBS;"),
                           &ok);
        benchmark::DoNotOptimize(rows.size());
        if (!ok) {
            state.SkipWithError("sqlite3 failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_SceneRead_Reader)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
BENCHMARK(BM_SceneRead_Sqlite3)
        ->Arg(2000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
BENCHMARK(projectorSceneToGeographic)->Unit(benchmark::kMillisecond);
BENCHMARK(cachedTransformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseStore_Handler)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CourseStore_OneInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_NetworkOpen_Scene)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_NetworkOpen_ProjectDb)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CDatabaseLibrary::initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CDatabaseLibrary::finalize();
    return 0;
}
