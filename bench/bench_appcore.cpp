// Recording side of the core:
// - 8,000 inclination points written by the inclination writer into a file-backed project (each
//   point its own statement on the writer's runner, as the crawler's values come), against the
//   same rows inserted in one transaction with one prepared statement (goal: keeps up with 40
//   points/s);
// - the clip information file of one hour at 25 entries/s (90,000 entries), written when the
//   recording stops (goal: under 1 s).
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libapplogic/inclinationwriter.h"
#include "liblogging/clogger.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/files/clipinfohandler.h"

#include "libapplogic/clockrecorderbackend.h"
#include "libprojectdb/projectfixture.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::AppLogic::CVideoCreationHandler;
using Tavrin::AppLogic::InclinationWriter;
using Tavrin::Multimedia::CVideoRecorder;

namespace {

constexpr int Points = 8000;
constexpr int ClipEntries = 90000;

class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A project with a job, one section and its inspection "i1"; a name of its own each time, since
// pool threads keep their connections to earlier files.
bool createProject(TestSupport::FixtureProject &project)
{
    static int count = 0;
    const QString name = QStringLiteral("Incl%1").arg(++count);
    return TestSupport::createFixtureProject(
            folder().path(), name,
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1','prj-%1','SEC','S1',1);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                           "INS_SortOrder) VALUES ('i1','s1','SEC','I1',1);")
                    .arg(name),
            QString(), project);
}

// The points of the inspection's measurements.
int pointCount(const QString &database)
{
    return runSqlite3(database, QStringLiteral("SELECT count(*) FROM SECMP JOIN SECMES ON "
                                               "MP_Measurement_FK = MES_PK WHERE "
                                               "MES_Inspection_FK = 'i1';"))
            .toInt();
}

// Forward run of 8,000 steps of 5 cm, each writing a point; timed from the first step until the
// end values are written, which the writer does only after the last point.
void BM_InclinationPoints_Writer(benchmark::State &state)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::FixtureProject fixture;
        QSharedPointer<CProjectObject> project;
        if (createProject(fixture))
            project = TestSupport::loadFixtureProject(fixture.folder);
        if (!project) {
            state.SkipWithError("no project");
            break;
        }
        InclinationWriter::resetReferenceInclination();
        InclinationWriter writer;
        writer.onDistanceChanged(0.0f);
        writer.setInspection(project->section(0)->inspection(0));
        QSignalSpy pending(&writer, &InclinationWriter::inclinationPendingChanged);
        writer.startMeasurement(InclinationWriter::MeasurementDirectionForward);
        if (!pending.wait(10000) || !writer.isMeasurementPending()) {
            state.SkipWithError("no measurement");
            break;
        }
        QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
        state.ResumeTiming();
        for (int i = 1; i <= Points; ++i)
            writer.onDistanceChanged(float(i) * 0.05f);
        writer.stopMeasurement();
        if (!written.wait(600000))
            state.SkipWithError("end values not written");
        state.PauseTiming();
        if (pointCount(fixture.database) != Points)
            state.SkipWithError("points missing");
        TestSupport::unloadFixtureProject(project);
        state.ResumeTiming();
    }
    state.counters["points_per_s"] =
            benchmark::Counter(double(Points) * state.iterations(), benchmark::Counter::kIsRate);
}

// The same rows in one transaction with one prepared statement.
void BM_InclinationPoints_OneTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TestSupport::FixtureProject fixture;
        if (!createProject(fixture)) {
            state.SkipWithError("no project");
            break;
        }
        runSqlite3(fixture.database,
                   QStringLiteral("INSERT INTO SECMES (MES_PK, MES_Job_FK, MES_Inspection_FK, "
                                  "MES_Type) VALUES ('m1','j1','i1','INC');"));
        state.ResumeTiming();
        {
            QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(fixture.database);
            db.open();
            db.transaction();
            QSqlQuery query(db);
            query.prepare(QStringLiteral("INSERT INTO SECMP(MP_PK, MP_Measurement_FK, MP_X_Value, "
                                         "MP_Y_Value, MP_SortOrder, MP_TimeStamp) VALUES (?, "
                                         "'m1', ?, ?, ?, ?)"));
            for (int i = 1; i <= Points; ++i) {
                query.addBindValue(QStringLiteral("p%1").arg(i));
                query.addBindValue(double(i) * 0.05);
                query.addBindValue(1.5);
                query.addBindValue(i);
                query.addBindValue(QStringLiteral("2026-12-18 05:00:00.000"));
                query.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        state.PauseTiming();
        if (pointCount(fixture.database) != Points)
            state.SkipWithError("points missing");
        state.ResumeTiming();
    }
    state.counters["points_per_s"] =
            benchmark::Counter(double(Points) * state.iterations(), benchmark::Counter::kIsRate);
}

// One hour at 25 entries/s from the section counter, collected while the recording runs; timed:
// the end of the indexing, which writes the file.
void BM_ClipFileOneHour(benchmark::State &state)
{
    CApplicationSettings::instance()->setVideoIndexingEnabled(true);
    auto *counter = CoreApplication::instance()->sectionDistanceCounter();
    const QString video = folder().filePath(QStringLiteral("Video/Sec/A1_0001.mp4"));
    QDir().mkpath(QFileInfo(video).path());
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Tavrin::Shared::ClipInfoHandler::videoPathToFilePath(video));
        ClockRecorderBackend backend;
        CVideoRecorder recorder;
        recorder.setBackend(&backend);
        CVideoCreationHandler handler(*CDatabaseLibrary::dbAccessManager());
        handler.connectToVideoRecorder(&recorder);
        counter->setDistanceValue(0.0);
        handler.clipInfoHandlerPtr()->initRecordedVideoIndexing(video);
        for (int i = 1; i <= ClipEntries; ++i) {
            backend.durationMs = i * 40;
            counter->setDistanceValue(double(i) * 0.06);
        }
        state.ResumeTiming();
        handler.clipInfoHandlerPtr()->endVideoIndexing();
        state.PauseTiming();
        bytes = QFileInfo(Tavrin::Shared::ClipInfoHandler::videoPathToFilePath(video)).size();
        if (bytes < ClipEntries * 40)
            state.SkipWithError("short clip file");
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = double(bytes);
}

} // namespace

// The points are written on the pool: the processor time is the whole process's.
BENCHMARK(BM_InclinationPoints_Writer)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
BENCHMARK(BM_InclinationPoints_OneTransaction)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
BENCHMARK(BM_ClipFileOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// The core application opens and closes the database library.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
