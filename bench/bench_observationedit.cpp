// The observation edit model's lateral choice and the object list model's full load.
//
// setData of the lateral-section parameter with a chain of 15 sections above the inspected one
// (the reference key, the connected node and the 15 loop lookups) against the same 17 queries on
// one prepared statement each (goal: at most 1.5x and under 16 ms). fetchAll of an object list
// model over 5,000 sections with 20,000 inspections against the sqlite3 tool selecting the same
// rows (goal: at most 5x).
#include "libqmlbridge/observationfixture.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libqmlbridge/cmvobjectlistmodel.h"
#include "libqmlbridge/observationeditmodel.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CMVObjectListModel;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::ObservationEditModel;

namespace {

// With four inspections each, this makes 20,000 inspection rows on top of the fixture's own.
constexpr int Sections = 5000;
constexpr int InspectionsPerSection = 4;

// 5,000 sections with four inspections each, after the observation fixture's rows.
QString largeRows()
{
    // The recursive queries count up to the limits, so SQLite generates the rows itself. For i = 7
    // the section is big7 with key B00007 and sort order 107, and its second inspection is bi7-2.
    // QString::arg would read the %05 in the printf format as marker 5; it survives because the
    // two calls replace the lower markers 1 and 2. A third arg() call would break the format.
    return QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "SELECT 'big' || i, 'prj-P', 'SEC', printf('B%05d', i), 100 + i FROM n;"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                   "m(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM m WHERE j < %2) "
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) "
                   "SELECT 'bi' || i || '-' || j, 'big' || i, 'SEC', 'I' || j, j FROM n, m;")
            .arg(Sections)
            .arg(InspectionsPerSection);
}

// Set up on the first call, which main makes before the benchmarks so that no measurement includes
// it. The object is never deleted, so main has to call tearDown() itself. A failed setup ends the
// process.
ObservationProject &project()
{
    static ObservationProject *fixture = [] {
        auto *created = new ObservationProject;
        if (!created->setUp(largeRows()))
            qFatal("cannot set up the benchmark project");
        return created;
    }();
    return *fixture;
}

void BM_LateralChoiceThroughModel(benchmark::State &state)
{
    ObservationEditModel model;
    // Inspection, parent section and item are rows of the fixture. k1 is also where the chain walk
    // in BM_LateralQueriesPrepared starts, so the two must be changed together.
    model.setInspectionId(QStringLiteral("i2"));
    model.setObservationId(QString());
    model.setInspectionParentId(QStringLiteral("k1"));
    model.setCurrentItemId(QStringLiteral("B2"));
    int row = -1;
    // The row is looked up by its bound column, so the benchmark does not depend on the position
    // of the parameter in the list.
    for (int r = 0; r < model.rowCount(); ++r) {
        auto *input = model.data(model.index(r), ObservationEditModel::RoleInputType)
                              .value<Tavrin::Shared::CInputType *>();
        if (input && input->boundColumn() == QLatin1String("OBS_LateralSection_REF"))
            row = r;
    }
    if (row < 0) {
        state.SkipWithError("no lateral row");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        // Alternating between l1 and s1 makes each call a real change; setting the same value
        // again could be cheaper.
        flip = !flip;
        model.setData(model.index(row), flip ? QStringLiteral("l1") : QStringLiteral("s1"),
                      ObservationEditModel::RoleInputValue);
    }
}
BENCHMARK(BM_LateralChoiceThroughModel)->Unit(benchmark::kMillisecond);

// The same statements, each prepared once: the key of the lateral, its from-node, and the parent
// of each of the 15 sections of the chain.
void BM_LateralQueriesPrepared(benchmark::State &state)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(project().project.database);
    if (!db.open()) {
        state.SkipWithError("cannot open");
        return;
    }
    {
        // The block destroys the three queries before the connection is closed.
        QSqlQuery key(db), node(db), parent(db);
        key.prepare(QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = :id"));
        node.prepare(QStringLiteral("SELECT OBJ_FromNode_REF FROM SECTION WHERE OBJ_PK = :id"));
        parent.prepare(QStringLiteral("SELECT OBJ_Section_REF FROM SECTION WHERE OBJ_PK = :id"));
        for (auto _ : state) {
            key.bindValue(QStringLiteral(":id"), QStringLiteral("l1"));
            key.exec();
            key.next();
            node.bindValue(QStringLiteral(":id"), QStringLiteral("l1"));
            node.exec();
            node.next();
            QString current = QStringLiteral("k1");
            // Each pass looks up the parent of the section found before it, starting at k1. A
            // missing row or an empty reference ends the walk early. With the full 15 steps and
            // the two queries above, an iteration runs 17 queries.
            for (int step = 0; step < 15 && !current.isEmpty(); ++step) {
                parent.bindValue(QStringLiteral(":id"), current);
                parent.exec();
                current = parent.next() ? parent.value(0).toString() : QString();
            }
            benchmark::DoNotOptimize(current);
        }
    }
    db.close();
}
BENCHMARK(BM_LateralQueriesPrepared)->Unit(benchmark::kMillisecond);

void BM_FetchAllSectionsAndInspections(benchmark::State &state)
{
    // Shared by the models of all iterations, and deleted only after the last of them is gone.
    auto *notifications = new CAsyncNotificationMapper(*CDatabaseLibrary::notificationManager());
    for (auto _ : state) {
        // A new model in each iteration means that fetchAll() starts from nothing each time;
        // building and destroying the model is part of the measured time.
        CMVObjectListModel model(*notifications);
        model.setDisplayOptions(
                CMVObjectListModel::DisplayOptions(CMVObjectListModel::DisplayOptionShowSections)
                | CMVObjectListModel::DisplayOptionShowSectionInspections);
        model.setDBObject(CQmlDomainObject(project().projectObject));
        model.fetchAll();
        benchmark::DoNotOptimize(model.count());
        state.counters["rows"] = model.count();
    }
    delete notifications;
}
BENCHMARK(BM_FetchAllSectionsAndInspections)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sqlite3SelectsTheSameRows(benchmark::State &state)
{
    for (auto _ : state) {
        // Starting the process and passing its output through the pipe are included in the time.
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"),
                   {project().project.database,
                    QStringLiteral("SELECT s.OBJ_PK, s.OBJ_Key, i.INS_PK, i.INS_Key FROM SECTION s "
                                   "LEFT JOIN SECINSP i ON i.INS_Section_FK = s.OBJ_PK "
                                   "WHERE s.OBJ_Type = 'SEC' ORDER BY s.OBJ_SortOrder, "
                                   "i.INS_SortOrder;")});
        tool.waitForFinished(60000);
        benchmark::DoNotOptimize(tool.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_Sqlite3SelectsTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Logging is turned off before the setup so that log output does not add to the measured
    // times.
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    project();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    project().tearDown();
    return 0;
}
