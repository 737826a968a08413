// Object commands through the access manager: creating observations one operation each, and
// deleting a section with its observations and photos (rows marked, files removed). Baselines:
// the same rows written by plain prepared statements, one transaction per operation, and the
// same files removed with QFile::remove. And a burst of 300 node creations in a project of
// 5,000 nodes whose node list is loaded, against the same burst in an empty project (goal: at
// most 1.5 times).
#include "accessmanagerwait.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;

namespace {

constexpr int Observations = 1000;
constexpr int DeletedObservations = 500;
constexpr int PhotosPerObservation = 2;

// Gives the 36-character form with hyphens but no braces, used as primary key by the plain insert
// baseline.
QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A project folder with one section and one inspection; with `filled`, the inspection holds
// 500 observations with two photo rows and files each.
QString makeProject(const QString &root, const QString &name, bool filled, int nodes = 0)
{
    // The name serves as folder name, database file name, project key and connection name, so
    // callers pass a new one for each round. The returned path ends in a slash, and callers append
    // to it directly.
    const QString folderPath = root + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(folderPath + QStringLiteral("DB"));
    QDir().mkpath(folderPath + QStringLiteral("Picture/Sec"));
    const QString database = folderPath + QStringLiteral("DB/") + name + QStringLiteral(".db3");
    const QString meta = folderPath + QStringLiteral("DB/") + name + QStringLiteral("_Meta.db3");
    // The files and their tables have to exist before the inserts below.
    CDatabaseFileCreator::createDatabases(database, meta);
    {
        // The inner block ends the life of the connection handle and of all queries on it.
        // removeDatabase() after the block requires that, since Qt warns and leaves queries
        // unusable when a connection is removed while in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        db.open();
        // One transaction covers all the rows, which keeps the setup of 5,000 nodes or 1,500
        // observation and photo rows short.
        db.transaction();
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO USRVER (VER_PK, VER_Version) VALUES ('u', '1.0.0.70')"));
        // Both %1 markers take the project name: for C1 the key is C1 and the meta database is
        // C1_Meta, matching the meta file name above without its extension.
        q.exec(QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type, PRJ_MetaDatabase, "
                              "PRJ_MetaDatabaseType) VALUES ('p', '%1', 'STD', '%1_Meta', "
                              "'SQLITE')")
                       .arg(name));
        // The short fixed keys p, s and i link project, section and inspection. The plain
        // baselines use s and i literally in their SQL, so a change here must be made there too.
        q.exec(QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                              "OBJ_SortOrder) VALUES ('s', 'p', 'SEC', 'S1', 1)"));
        q.exec(QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                              "INS_SortOrder) VALUES ('i', 's', 'SEC', 1)"));
        QSqlQuery observation(db);
        observation.prepare(QStringLiteral(
                "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                "OBS_SortOrder) VALUES (?, 'i', 'BAB', ?, ?)"));
        QSqlQuery photo(db);
        photo.prepare(QStringLiteral("INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                                     "OMM_FileName, OMM_SortOrder) VALUES (?, ?, ?, ?, ?)"));
        QSqlQuery node(db);
        node.prepare(QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                    "OBJ_SortOrder) VALUES (?, 'p', 'NOD', ?, ?)"));
        for (int n = 0; n < nodes; ++n) {
            node.addBindValue(QStringLiteral("n%1").arg(n));
            // Padded with zeros to five digits, so n = 7 gives the key N00007 and the text order
            // of the keys equals their numeric order up to 99,999.
            node.addBindValue(QStringLiteral("N%1").arg(n, 5, 10, QLatin1Char('0')));
            node.addBindValue(n + 1);
            node.exec();
        }
        // The flag is part of the loop condition: without it no observation, photo row or file is
        // written.
        for (int o = 0; filled && o < DeletedObservations; ++o) {
            const QString id = QStringLiteral("o%1").arg(o);
            observation.addBindValue(id);
            observation.addBindValue(o * 0.5);
            observation.addBindValue(o + 1);
            observation.exec();
            for (int p = 1; p <= PhotosPerObservation; ++p) {
                // The row and the file on disk must carry the same name, since the delete
                // benchmarks find the files through OMM_FileName. For o = 3 and p = 2 the row m3_2
                // has type PI2 and names S1_3_2.jpg.
                const QString file = QStringLiteral("S1_%1_%2.jpg").arg(o).arg(p);
                photo.addBindValue(QStringLiteral("m%1_%2").arg(o).arg(p));
                photo.addBindValue(id);
                photo.addBindValue(QStringLiteral("PI%1").arg(p));
                photo.addBindValue(file);
                photo.addBindValue(p);
                photo.exec();
                QFile out(folderPath + QStringLiteral("Picture/Sec/") + file);
                out.open(QIODevice::WriteOnly);
                // Four bytes are enough, as the benchmarks only remove the files. The QFile
                // destructor closes the file at the end of each pass.
                out.write("jpeg");
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    {
        // The connection name is free again after removeDatabase() and is used a second time, now
        // for the meta database.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(meta);
        db.open();
        QSqlQuery(db).exec(QStringLiteral(
                "INSERT INTO METAVER (VER_PK, VER_Version) VALUES ('m', '1.0.0.70')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    writeProjectFile(folderPath, name);
    return folderPath;
}

// One create operation through the manager, waited for; false when it failed.
bool createAndWait(CProjectDBAccessManager &manager, ObjectType type,
                   const CDomainObjectPointer &parent, const CDomainObjectChangeSet &values)
{
    // createObject() only starts the operation; its outcome comes with the objectCreated signal,
    // whose second argument holds the error code. Waiting here means that one operation is
    // outstanding at a time.
    manager.createObject(type, parent, values);
    return waitFor(manager, &CProjectDBAccessManager::objectCreated).value(1).value<Error>()
           == ErrorNone;
}

// 1,000 observations, each its own create operation, waited for one after the other as the
// observation screen does.
void BM_CreateObservations_Library(benchmark::State &state)
{
    QTemporaryDir dir;
    // Counts across iterations, so each one gets its own folder (C1, C2) and starts with an
    // inspection without observations.
    int round = 0;
    // The library is started and shut down by each benchmark that uses it, not by main. The
    // manager reference is used only between these two calls.
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = makeProject(dir.path(), QStringLiteral("C%1").arg(++round), false);
        const auto project = loadAndWait(manager, folder);
        // makeProject() creates exactly one section with one inspection, so index 0 and first()
        // are the parent wanted here.
        const CDomainObjectPointer inspection =
                project->section(0)->requestObjectList(ObjectListTypePipeInspections)->first();
        state.ResumeTiming();
        for (int i = 0; i < Observations; ++i) {
            CDomainObjectChangeSet values;
            values.writeValue(ObjectTypePipeObservation, QStringLiteral("OBS_OpCode"),
                              QStringLiteral("BAB"));
            values.writeValue(ObjectTypePipeObservation, QStringLiteral("OBS_Distance"), i * 0.25);
            if (!createAndWait(manager, ObjectTypePipeObservation, inspection, values))
                state.SkipWithError("create failed");
        }
        state.PauseTiming();
        // Unloading is waited for so that it does not run into the next iteration's timing, and so
        // that the project is closed before finalize() and before the temporary folder goes.
        manager.unloadProject(project);
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        state.ResumeTiming();
    }
    CDatabaseLibrary::finalize();
}

// Baseline: the observation row and its history row inserted with prepared statements, one
// transaction each.
void BM_CreateObservations_Plain(benchmark::State &state)
{
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QStringLiteral("P%1").arg(++round);
        const QString folder = makeProject(dir.path(), name, false);
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        // Must follow the path scheme of makeProject(): for P1 this is DB/P1.db3 inside the
        // project folder.
        db.setDatabaseName(folder + QStringLiteral("DB/") + name + QStringLiteral(".db3"));
        db.open();
        state.ResumeTiming();
        for (int i = 0; i < Observations; ++i) {
            // The transaction belongs inside the loop. One around all the rows would need a single
            // commit instead of 1,000, and the baseline would no longer match the library's one
            // operation per observation.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                    "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                    "OBS_SortOrder, OBS_TimeStamp) VALUES (?, 'i', 'BAB', ?, ?, ?)"));
            insert.addBindValue(newKey());
            insert.addBindValue(i * 0.25);
            insert.addBindValue(i + 1);
            insert.addBindValue(QStringLiteral("2026-12-17 10:00:00.000"));
            QSqlQuery history(db);
            history.prepare(QStringLiteral(
                    "INSERT INTO SECHIST (H_PK, H_Section_FK, H_Type, H_Status) VALUES (?, 's', "
                    "'MEM', 'CLO')"));
            history.addBindValue(newKey());
            // The commit is reached only when both inserts succeeded; the checks stop at the first
            // failure.
            if (!insert.exec() || !history.exec() || !db.commit())
                state.SkipWithError("insert failed");
        }
        state.PauseTiming();
        db.close();
        // The local handle must let go of the connection before it can be removed. Both queries
        // are already gone, as they live inside the insert loop.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        state.ResumeTiming();
    }
}

// One delete operation: a section with its inspection, 500 observations and 1,000 photos, the
// photo files removed after the commit.
void BM_DeleteSection_Library(benchmark::State &state)
{
    QTemporaryDir dir;
    int round = 0;
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = makeProject(dir.path(), QStringLiteral("D%1").arg(++round), true);
        const auto project = loadAndWait(manager, folder);
        const CDomainObjectPointer section = project->section(0);
        state.ResumeTiming();
        // The measured time runs from this request to the objectDeleted signal, whose second
        // argument is the error code.
        manager.deleteObject(section);
        if (waitFor(manager, &CProjectDBAccessManager::objectDeleted).value(1).value<Error>()
            != ErrorNone)
            state.SkipWithError("delete failed");
        state.PauseTiming();
        // QDir::count() includes the entries "." and "..", so an empty folder counts 2 and
        // anything above that is a photo left behind. The check runs with the clock paused.
        if (QDir(folder + QStringLiteral("Picture/Sec")).count() > 2)
            state.SkipWithError("files left");
        manager.unloadProject(project);
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        state.ResumeTiming();
    }
    CDatabaseLibrary::finalize();
}

// Baseline: the same rows marked by three plain UPDATE statements in one transaction, and the
// same files removed.
void BM_DeleteSection_Plain(benchmark::State &state)
{
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QStringLiteral("Q%1").arg(++round);
        const QString folder = makeProject(dir.path(), name, true);
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(folder + QStringLiteral("DB/") + name + QStringLiteral(".db3"));
        db.open();
        state.ResumeTiming();
        db.transaction();
        QSqlQuery q(db);
        // Rows are marked, not removed, so the subqueries further down still find the observations
        // after these updates.
        q.exec(QStringLiteral("UPDATE SECTION SET OBJ_Deleted = '2026' WHERE OBJ_PK = 's'"));
        q.exec(QStringLiteral(
                "UPDATE SECINSP SET INS_Deleted = '2026' WHERE INS_Section_FK = 's'"));
        q.exec(QStringLiteral(
                "UPDATE SECOBS SET OBS_Deleted = '2026' WHERE OBS_Inspection_FK = 'i'"));
        q.exec(QStringLiteral("SELECT OMM_FileName FROM SECOBSMM WHERE OMM_Observation_FK IN "
                              "(SELECT OBS_PK FROM SECOBS WHERE OBS_Inspection_FK = 'i')"));
        // The names are read to the end into a list before the query object is used for the next
        // statement, which discards its result set.
        QStringList files;
        while (q.next())
            files.append(q.value(0).toString());
        q.exec(QStringLiteral("UPDATE SECOBSMM SET OMM_Deleted = '2026' WHERE OMM_Observation_FK "
                              "IN (SELECT OBS_PK FROM SECOBS WHERE OBS_Inspection_FK = 'i')"));
        q.finish();
        db.commit();
        // The files go only after the commit, in the same order as in the library benchmark. This
        // way an interrupted run can leave surplus files but no unmarked rows whose files are
        // gone.
        for (const QString &file : qAsConst(files))
            QFile::remove(folder + QStringLiteral("Picture/Sec/") + file);
        state.PauseTiming();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        state.ResumeTiming();
    }
}

// 300 nodes created one operation each, waited for one after the other, in a project holding
// the argument's number of nodes with its node list loaded (as the node list screen has it).
void BM_CreateNodes(benchmark::State &state)
{
    constexpr int Created = 300;
    QTemporaryDir dir;
    int round = 0;
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        state.PauseTiming();
        // The benchmark argument is the number of nodes already in the project: 0 or 5,000, as
        // registered below.
        const QString folder = makeProject(dir.path(), QStringLiteral("N%1").arg(++round), false,
                                           int(state.range(0)));
        const auto project = loadAndWait(manager, folder);
        // Confirms that the node list holds the expected rows before anything is timed. Leaving
        // with break rather than return lets finalize() still run.
        if (!project || project->nodeCount() != state.range(0)) {
            state.SkipWithError("project not loaded");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < Created; ++i) {
            CDomainObjectChangeSet values;
            values.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Type"), QStringLiteral("NOD"));
            // Nodes hang directly below the project, so the project itself is the parent.
            if (!createAndWait(manager, ObjectTypeNode, project, values))
                state.SkipWithError("create failed");
        }
        state.PauseTiming();
        // The loaded list must have grown along with the database: 300 entries in the empty
        // project, 5,300 in the large one. Without this check, a list that was not updated would
        // make the large case look cheap.
        if (project->nodeCount() != state.range(0) + Created)
            state.SkipWithError("nodes missing from the list");
        manager.unloadProject(project);
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        state.ResumeTiming();
    }
    CDatabaseLibrary::finalize();
}

} // namespace

// Wall time counts: the work runs on the executor thread and ends in disk syncs.
BENCHMARK(BM_CreateObservations_Library)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
BENCHMARK(BM_CreateObservations_Plain)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DeleteSection_Library)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// Each argument gives a separate result; the stated goal compares the time for 5,000 with the time
// for 0.
BENCHMARK(BM_CreateNodes)
        ->Arg(0)
        ->Arg(5000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
BENCHMARK(BM_DeleteSection_Plain)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    // The application object must exist before the benchmarks wait for signals or load the SQLite
    // driver.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
