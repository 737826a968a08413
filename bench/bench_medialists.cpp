// The photo list of a project with 20,000 photos (setDBObject of the photo object list model:
// the project's pipe photo list, de-duplicated by file name with a hash of the names seen, then
// ordered newest first) against the sqlite3 tool selecting the same rows (goal: under 200 ms and
// at most 3x).
#include "libprojectdb/projectfixture.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CMVPhotoObjectListModel;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

constexpr int Sections = 1000;
constexpr int ObservationsPerSection = 10;

// 1,000 sections with one inspection of ten observations, each with two photos: 20,000 photos,
// one name in a hundred repeated.
QString photoRows()
{
    return QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "SELECT 's' || i, 'prj-M', 'SEC', printf('S%05d', i), i FROM n;"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
                   "SELECT 'i' || substr(OBJ_PK, 2), OBJ_PK, 'SEC', 'I', 1 FROM SECTION;"
                   "WITH RECURSIVE m(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM m WHERE j < %2) "
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                   "OBS_SortOrder) SELECT INS_PK || '-' || j, INS_PK, 'BAB', j, j FROM SECINSP, m;"
                   "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                   "OMM_TimeStamp, OMM_SortOrder) SELECT OBS_PK || '-' || t, OBS_PK, 'PI' || t, "
                   "CASE WHEN SECOBS.rowid % 100 = 0 THEN 'same.jpg' ELSE OBS_PK || '-' || t || "
                   "'.jpg' "
                   "END, "
                   "datetime(1700000000 + SECOBS.rowid * 7 + t, 'unixepoch'), t FROM SECOBS, "
                   "(SELECT 1 AS t UNION ALL SELECT 2);")
            .arg(Sections)
            .arg(ObservationsPerSection);
}

struct Project
{
    QTemporaryDir dir;
    TestSupport::FixtureProject fixture;
    QSharedPointer<CProjectObject> object;
};

Project &project()
{
    static Project *created = [] {
        auto *made = new Project;
        CDatabaseLibrary::initialize();
        if (!TestSupport::createFixtureProject(made->dir.path(), QStringLiteral("M"), photoRows(),
                                               QString(), made->fixture))
            qFatal("cannot create the benchmark project");
        made->object = TestSupport::loadFixtureProject(made->fixture.folder);
        if (!made->object)
            qFatal("cannot load the benchmark project");
        return made;
    }();
    return *created;
}

// A fresh load of the project each time: the first read of the lists is what the gallery waits
// for when it opens.
void BM_PhotoListOfTheProject(benchmark::State &state)
{
    CAsyncNotificationMapper notifications(*CDatabaseLibrary::notificationManager());
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::unloadFixtureProject(project().object);
        project().object = TestSupport::loadFixtureProject(project().fixture.folder);
        state.ResumeTiming();
        CMVPhotoObjectListModel model(notifications);
        model.setDBObject(CQmlDomainObject(project().object));
        state.counters["rows"] = model.rowCount();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PhotoListOfTheProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same photos read again from a project whose lists are loaded: de-duplication and order.
void BM_PhotoListOfALoadedProject(benchmark::State &state)
{
    CAsyncNotificationMapper notifications(*CDatabaseLibrary::notificationManager());
    {
        CMVPhotoObjectListModel warm(notifications);
        warm.setDBObject(CQmlDomainObject(project().object));
    }
    for (auto _ : state) {
        CMVPhotoObjectListModel model(notifications);
        model.setDBObject(CQmlDomainObject(project().object));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PhotoListOfALoadedProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sqlite3SelectsTheSamePhotos(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"),
                   {project().fixture.database,
                    QStringLiteral(
                            "SELECT M.OMM_PK, M.OMM_FileName, M.OMM_TimeStamp FROM SECOBSMM M "
                            "JOIN SECOBS O ON M.OMM_Observation_FK = O.OBS_PK JOIN SECINSP I ON "
                            "O.OBS_Inspection_FK = I.INS_PK JOIN SECTION S ON I.INS_Section_FK = "
                            "S.OBJ_PK WHERE M.OMM_Type IN ('PI1','PI2') AND M.OMM_Deleted IS NULL "
                            "ORDER BY S.OBJ_SortOrder, I.INS_SortOrder, O.OBS_SortOrder, "
                            "M.OMM_Type;")});
        tool.waitForFinished(60000);
        benchmark::DoNotOptimize(tool.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_Sqlite3SelectsTheSamePhotos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    project();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TestSupport::unloadFixtureProject(project().object);
    CDatabaseLibrary::finalize();
    return 0;
}
