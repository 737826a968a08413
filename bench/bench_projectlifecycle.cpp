// Project life cycle: creating a project through the access manager against copying the
// prototype folder with `cp -r`, run in turn; loading a project of 1,000 sections against the same
// SELECTs in the sqlite3 tool.
#include "accessmanagerwait.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/schema/databaseconstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <unistd.h>

using namespace Tavrin::Database;

namespace {

constexpr int Sections = 1000;

QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

CDomainObjectChangeSet creationValues(const QString &key)
{
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), key);
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
    values.writeValue(ObjectTypeParticipant, V_CLIENT_REF,
                      QVariantMap{{QStringLiteral(":p_pk"), QStringLiteral("c")},
                                  {QStringLiteral(":p_type"), QStringLiteral("CLI")},
                                  {QStringLiteral(":p_name1"), QStringLiteral("City Works")}});
    values.writeValue(ObjectTypeParticipant, V_CONTRACTOR_REF,
                      QVariantMap{{QStringLiteral(":p_pk"), QStringLiteral("k")},
                                  {QStringLiteral(":p_type"), QStringLiteral("CON")},
                                  {QStringLiteral(":p_name1"), QStringLiteral("Pipe Crew")}});
    return values;
}

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each iteration copies the prototype with `cp -r`, started as a process, and then creates a
// project through the access manager until `projectCreated`: the prototype copied, its
// databases renamed and opened, the first rows, the links and the project file written, the new
// folder synced, the new project loaded. The two alternate so that the machine's load falls on
// both. Reported: the creation's mean wall time, and of each repetition the medians of the
// creation ("ms") and of the copy ("cp_ms") and their ratio, which a stray slow run moves less.
// Unloading, removing and a sync of all file systems happen outside the timing.
void BM_CreateProject_VsCopyPrototype(benchmark::State &state)
{
    ProjectPrototypeCreator::create();
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    const QString created = workFolder().filePath(QStringLiteral("created"));
    const QString copied = workFolder().filePath(QStringLiteral("copied"));
    QDir().mkpath(copied);
    static int n = 0;
    std::vector<double> creation;
    std::vector<double> copy;
    for (auto _ : state) {
        const QString name = QStringLiteral("P%1").arg(n++);
        const QString target = copied + QLatin1Char('/') + name;
        auto start = std::chrono::steady_clock::now();
        const int copyResult = QProcess::execute(
                QStringLiteral("cp"),
                {QStringLiteral("-r"), ProjectPrototypeCreator::prototypePath(), target});
        const double copySeconds = secondsSince(start);

        start = std::chrono::steady_clock::now();
        manager.createProject(created, creationValues(name), DatabaseFormatSqlite);
        const auto project = waitFor(manager, &CProjectDBAccessManager::projectCreated)
                                     .value(2)
                                     .value<QSharedPointer<CProjectObject>>();
        const double creationSeconds = secondsSince(start);
        if (copyResult != 0 || !project) {
            state.SkipWithError(copyResult != 0 ? "cp failed" : "creation failed");
            break;
        }
        state.SetIterationTime(creationSeconds);
        creation.push_back(creationSeconds * 1000);
        copy.push_back(copySeconds * 1000);
        manager.unloadProject(project);
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        QDir(created + QLatin1Char('/') + name).removeRecursively();
        QDir(target).removeRecursively();
        // Neither run pays for what an earlier one left to write (the copies, the removals).
        ::sync();
    }
    state.counters["ms"] = median(creation);
    state.counters["cp_ms"] = median(copy);
    state.counters["ratio"] = median(copy) > 0 ? median(creation) / median(copy) : 0;
    CDatabaseLibrary::finalize();
}

// A project folder with 1,000 sections, one inspection each.
QString sectionsProject()
{
    static QString folderPath;
    if (!folderPath.isEmpty())
        return folderPath;
    folderPath = workFolder().filePath(QStringLiteral("Sections/"));
    QDir().mkpath(folderPath + QStringLiteral("DB"));
    const QString database = folderPath + QStringLiteral("DB/Sections.db3");
    const QString meta = folderPath + QStringLiteral("DB/Sections_Meta.db3");
    CDatabaseFileCreator::createDatabases(database, meta);
    QProcess tool;
    QByteArray script = "BEGIN;\n"
                        "INSERT INTO USRVER (VER_PK, VER_Version) VALUES ('u', '1.0.0.70');\n"
                        "INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type, PRJ_MetaDatabase, "
                        "PRJ_MetaDatabaseType) VALUES ('p', 'Sections', 'STD', 'Sections_Meta', "
                        "'SQLITE');\n";
    for (int i = 0; i < Sections; ++i) {
        script += QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                 "OBJ_SortOrder) VALUES ('s%1', 'p', 'SEC', 'S%1', %1);\n"
                                 "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                                 "INS_SortOrder) VALUES ('i%1', 's%1', 'TVI', 1);\n")
                          .arg(i)
                          .toUtf8();
    }
    script += "COMMIT;\n";
    tool.start(QStringLiteral("sqlite3"), {database});
    tool.write(script);
    tool.closeWriteChannel();
    tool.waitForFinished();
    tool.start(QStringLiteral("sqlite3"),
               {meta, QStringLiteral("INSERT INTO METAVER (VER_PK, VER_Version) VALUES ('m', "
                                     "'1.0.0.70');")});
    tool.waitForFinished();
    writeProjectFile(folderPath, QStringLiteral("Sections"));
    return folderPath;
}

// The project loads and its 1,000 sections are listed; unloaded outside the timing.
void BM_LoadProject_Library(benchmark::State &state)
{
    const QString projectFolder = sectionsProject();
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        const auto project = loadAndWait(manager, projectFolder);
        if (!project) {
            state.SkipWithError("load failed");
            break;
        }
        if (project->requestObjectList(ObjectListTypeSections)->size() != Sections)
            state.SkipWithError("wrong list");
        state.PauseTiming();
        manager.unloadProject(project);
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        state.ResumeTiming();
    }
    CDatabaseLibrary::finalize();
}

// The statements of the load and the section list in one sqlite3 process.
void BM_LoadProject_Sqlite3Tool(benchmark::State &state)
{
    const QString projectFolder = sectionsProject();
    const QByteArray script =
            QStringLiteral(
                    "ATTACH '%1DB/Sections_Meta.db3' AS meta;\n"
                    "SELECT VER_PK FROM USRVER LIMIT 1;\n"
                    "SELECT PRJ_PK, PRJ_MetaDatabase, PRJ_MetaDatabaseType FROM PROJECT LIMIT 1;\n"
                    "SELECT VER_Version FROM USRVER LIMIT 1;\n"
                    "SELECT VER_PK, VER_Version FROM meta.METAVER LIMIT 1;\n"
                    "SELECT OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key FROM SECTION WHERE "
                    "(OBJ_Type = 'SEC' AND OBJ_Deleted IS NULL) ORDER BY OBJ_SortOrder ASC;\n")
                    .arg(projectFolder)
                    .toUtf8();
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {projectFolder + QStringLiteral("DB/Sections.db3")});
        tool.write(script);
        tool.closeWriteChannel();
        tool.waitForFinished();
        if (tool.exitCode() != 0 || tool.readAllStandardOutput().count('\n') < Sections)
            state.SkipWithError("sqlite3 failed");
    }
}

} // namespace

BENCHMARK(BM_CreateProject_VsCopyPrototype)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(20)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadProject_Library)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadProject_Sqlite3Tool)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
