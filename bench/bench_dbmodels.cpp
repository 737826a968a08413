// Object list pages: fetchMore of a 200-entry page of a list model over a project of 10,000
// sections with two inspections each, against a plain QSqlQuery of the same 200 section rows
// (goal: under 100 ms a page).
//
// The first page of the node list over 1,000 and 50,000 nodes, against the same page over 1,000
// and a plain QSqlQuery of the 200 node rows (goal: within 3x and 5x).
//
// "Cold" pages are fetched on a project loaded just before (the section list and each section's
// inspections are read from the file on the way); "warm" pages walk lists read before.
#include "accessmanagerwait.h"
#include "libdbmodels/objectlistfixture.h"

#include "libdbmodels/cobjectlistmodel.h"
#include "liblogging/clogger.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::DatabaseModels::CObjectListModel;

namespace {

constexpr int Sections = 10000;
constexpr int PageSize = 200;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString databasePath()
{
    return folder().filePath(QStringLiteral("Pages/DB/Pages.db3"));
}

bool execAll(QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

// A project "<name>" in its folder of the temporary folder: the version rows, the project row and
// the given rows. Empty when it could not be made.
QString makeProject(const QString &name, const QStringList &rows)
{
    const QString path = folder().filePath(name + QLatin1Char('/'));
    QDir().mkpath(path + QStringLiteral("DB"));
    const QString database = path + QStringLiteral("DB/") + name + QStringLiteral(".db3");
    const QString meta = path + QStringLiteral("DB/") + name + QStringLiteral("_Meta.db3");
    if (!CDatabaseFileCreator::createDatabases(database, meta))
        return {};
    bool ok = false;
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(database);
        ok = db.open() && db.transaction()
             && execAll(db, QStringList{QStringLiteral("INSERT INTO USRVER (VER_PK, VER_Version) "
                                                       "VALUES ('u', '1.0.0.70')"),
                                        QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, "
                                                       "PRJ_Type, PRJ_MetaDatabase, "
                                                       "PRJ_MetaDatabaseType) VALUES ('p', '%1', "
                                                       "'STD', '%1_Meta', 'SQLITE')")
                                                .arg(name)}
                                    + rows)
             && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("meta"));
        db.setDatabaseName(meta);
        ok = ok && db.open()
             && execAll(db, {QStringLiteral("INSERT INTO METAVER (VER_PK, VER_Version) "
                                            "VALUES ('m', '1.0.0.70')")});
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("meta"));
    if (!ok)
        return {};
    writeProjectFile(path, name);
    return path;
}

// Sections keyed S00001.. in sort order, each with inspections A and B.
QString pagesProject()
{
    static const QString projectFolder = makeProject(
            QStringLiteral("Pages"),
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, "
                            "OBJ_Type, OBJ_Key, OBJ_SortOrder) SELECT printf('s%05d', i), 'p', "
                            "'SEC', printf('S%05d', i), i FROM n")
                     .arg(Sections),
             QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                            "INS_SortOrder) SELECT OBJ_PK || k.c, OBJ_PK, 'SEC', k.c, k.o FROM "
                            "SECTION, (SELECT 'A' AS c, 1 AS o UNION ALL SELECT 'B', 2) AS k")});
    return projectFolder;
}

QString nodesDatabasePath(int nodes)
{
    return folder().filePath(QStringLiteral("Nodes%1/DB/Nodes%1.db3").arg(nodes));
}

// Nodes keyed N00001.. in sort order, no inspections.
QString nodesProject(int nodes)
{
    static QHash<int, QString> made;
    if (!made.contains(nodes))
        made.insert(nodes,
                    makeProject(QStringLiteral("Nodes%1").arg(nodes),
                                {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                "SELECT i + 1 FROM n WHERE i < %1) INSERT INTO "
                                                "NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                                                "OBJ_Key, OBJ_SortOrder) SELECT printf('n%05d', "
                                                "i), 'p', 'NOD', printf('N%05d', i), i FROM n")
                                         .arg(nodes)}));
    return made.value(nodes);
}

struct Library
{
    Library()
    {
        CDatabaseLibrary::initialize();
        notifications = std::make_unique<CAsyncNotificationMapper>(
                *CDatabaseLibrary::notificationManager());
    }
    ~Library()
    {
        if (project) {
            CDatabaseLibrary::dbAccessManager()->unloadProject(project);
            waitFor(*CDatabaseLibrary::dbAccessManager(),
                    &CProjectDBAccessManager::projectUnloaded);
        }
        project.reset();
        notifications.reset();
        CDatabaseLibrary::finalize();
    }
    bool reload() { return reload(pagesProject()); }
    bool reload(const QString &folder)
    {
        CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
        if (project) {
            manager.unloadProject(project);
            waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
            project.reset();
        }
        project = loadAndWait(manager, folder);
        return bool(project);
    }
    std::unique_ptr<IdListModel> model(CObjectListModel::DisplayOptions options) const
    {
        auto list = std::make_unique<IdListModel>(*notifications);
        list->setDisplayOptions(options);
        list->setDomainObject(project);
        return list;
    }

    std::unique_ptr<CAsyncNotificationMapper> notifications;
    QSharedPointer<CProjectObject> project;
};

CObjectListModel::DisplayOptions optionsOf(const benchmark::State &state)
{
    CObjectListModel::DisplayOptions options = CObjectListModel::DisplayOptionShowSections;
    if (state.range(0))
        options |= CObjectListModel::DisplayOptionShowSectionInspections;
    return options;
}

// The first page of a list on a project loaded just before: it reads the section list (and, with
// inspections, the first sections' inspection lists).
void BM_FirstPage_Cold(benchmark::State &state)
{
    if (pagesProject().isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    Library library;
    for (auto _ : state) {
        state.PauseTiming();
        if (!library.reload()) {
            state.SkipWithError("load failed");
            break;
        }
        auto list = library.model(optionsOf(state));
        state.ResumeTiming();
        list->fetchMore(QModelIndex());
        if (list->rowCount() != PageSize)
            state.SkipWithError("short page");
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

// Every page of the list, one page per iteration; arg 1: a project loaded anew for every walk
// through the list (each inspection list read on its page), arg 0: lists already read.
void BM_EachPage(benchmark::State &state)
{
    if (pagesProject().isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    const bool cold = state.range(1) != 0;
    const int entries = state.range(0) ? 3 * Sections : Sections;
    Library library;
    if (!library.reload()) {
        state.SkipWithError("load failed");
        return;
    }
    if (!cold) {
        // Read every list once before the timing.
        library.model(optionsOf(state))->fetchAll();
    }
    std::unique_ptr<IdListModel> list;
    for (auto _ : state) {
        if (!list || !list->canFetchMore(QModelIndex())) {
            state.PauseTiming();
            if (list && list->rowCount() != entries)
                state.SkipWithError("wrong row count");
            list.reset();
            if (cold && !library.reload()) {
                state.SkipWithError("load failed");
                break;
            }
            list = library.model(optionsOf(state));
            state.ResumeTiming();
        }
        list->fetchMore(QModelIndex());
    }
    state.counters["entries"] = double(entries);
}

// Reads every value of every row of an executed query; answers the rows.
int readEveryValue(QSqlQuery &query)
{
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
        ++rows;
    }
    return rows;
}

// Baseline: the same 200 section rows, every column read, with one prepared QSqlQuery.
void BM_PlainQueryPage(benchmark::State &state)
{
    if (pagesProject().isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(databasePath());
        db.open();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT * FROM SECTION WHERE OBJ_Project_FK = ? "
                                     "ORDER BY OBJ_SortOrder LIMIT ? OFFSET ?"));
        int offset = 0;
        for (auto _ : state) {
            query.addBindValue(QStringLiteral("p"));
            query.addBindValue(PageSize);
            query.addBindValue(offset);
            query.exec();
            if (readEveryValue(query) != PageSize)
                state.SkipWithError("short page");
            offset = (offset + PageSize) % Sections;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}

// The first page of the node list of a project loaded just before, with the question a view
// asks next (whether there is more); arg: the number of nodes.
void BM_FirstNodePage(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    const QString project = nodesProject(nodes);
    if (project.isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    Library library;
    for (auto _ : state) {
        state.PauseTiming();
        if (!library.reload(project)) {
            state.SkipWithError("load failed");
            break;
        }
        auto list = library.model(CObjectListModel::DisplayOptionShowNodes);
        state.ResumeTiming();
        list->fetchMore(QModelIndex());
        const bool more = list->canFetchMore(QModelIndex());
        state.PauseTiming();
        if (list->rowCount() != PageSize || !more)
            state.SkipWithError("short page");
        list.reset();
        state.ResumeTiming();
    }
}

// Baseline: the first 200 node rows of the 50,000, every column read, one prepared QSqlQuery.
void BM_PlainNodeQuery(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    if (nodesProject(nodes).isEmpty()) {
        state.SkipWithError("no project");
        return;
    }
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(nodesDatabasePath(nodes));
        db.open();
        QSqlQuery query(db);
        // No row is deleted: the sort order's index alone gives them.
        query.prepare(QStringLiteral("SELECT * FROM NODE ORDER BY OBJ_SortOrder LIMIT ?"));
        for (auto _ : state) {
            query.addBindValue(PageSize);
            query.exec();
            if (readEveryValue(query) != PageSize)
                state.SkipWithError("short page");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}

} // namespace

BENCHMARK(BM_FirstNodePage)
        ->ArgName("nodes")
        ->Arg(1000)
        ->Arg(50000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
BENCHMARK(BM_PlainNodeQuery)->ArgName("nodes")->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage_Cold)
        ->ArgName("inspections")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
BENCHMARK(BM_EachPage)
        ->ArgNames({"inspections", "cold"})
        ->Args({0, 0})
        ->Args({0, 1})
        ->Args({1, 0})
        ->Args({1, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
BENCHMARK(BM_PlainQueryPage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The lists read on demand on this thread, which the connection manager warns about per read.
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
