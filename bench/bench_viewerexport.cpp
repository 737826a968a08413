// The viewer export: a project of about 1 GB (photos and a few large videos) exported with the
// viewer program through SildraDistributor, timed in turns against `cp -a` of the same project
// folder on the same disk; and the export's reports: 50 section inspections printed one report
// each, as the export prints them (one report generator worker, its layouts kept across the
// runs), against one report of the same 50 inspections.
#include "libapplogic/sildradistributor.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/creportsetup.h"
#include "libreporting/generator/creportgeneratorworker.h"
#include "libreporting/reportfixture.h"

#include "inturns.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Tavrin::Reporting;

namespace {

// The same id goes into the project rows as the template reference and into templates() as the key
// of the loaded template, so both uses have to stay equal for an inspection to find its template.
const char TemplateId[] = "5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f";
// Sets how many sections the report fixture gets and is also the divisor in BM_ReportCombined, so
// the time per inspection stays right when this number changes.
constexpr int Inspections = 50;

// One temporary folder for the projects, the export's target and the PDF files. It is created on
// the first call and, being a QTemporaryDir, deletes itself with its content at program exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A function static because setup() hands its address to the reporting library; it has to outlive
// every report that is run.
TemplateProviderDouble &templates()
{
    static TemplateProviderDouble provider;
    return provider;
}

// Creates the parent folders and writes size bytes of pseudo-random data, which hardly compresses.
// The same seed gives the same bytes on every run. Returns false when the file can't be opened or
// a write comes up short, and a partly written file then stays on disk.
bool writeData(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The buffer starts uninitialized and is filled completely below: 4 MiB are 1048576 values of
    // four bytes each.
    QByteArray chunk(4 << 20, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
    for (qint64 left = size; left > 0;) {
        const qint64 part = std::min<qint64>(left, chunk.size());
        // The buffer is random only once, so its first byte is changed before each write to keep
        // the blocks of a large file from being identical. For 200 MiB it takes 200, then 196, and
        // so on down to 4 over 50 writes.
        chunk[0] = char(left >> 20);
        if (file.write(chunk.constData(), part) != part)
            return false;
        left -= part;
    }
    return true;
}

// Builds the SQL that fills a fixture project: one job, two nodes, then count sections from n1 to
// n2 with one inspection each, and the given number of observations per inspection. With a count
// of 0 only the job and the nodes are left, which is enough for the export project.
QString inspectionRows(const QString &name, int count, int observations)
{
    QString rows = QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = '%2';"
                                  "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, "
                                  "JOB_DefSectionTpl_REF) VALUES ('j1','Job 1','TVI',1,'%2');"
                                  "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                  "OBJ_SortOrder) VALUES ('n1','prj-%1','NOD','MH1',1),"
                                  "('n2','prj-%1','NOD','MH2',2);")
                           .arg(name, QLatin1String(TemplateId));
    for (int s = 1; s <= count; ++s) {
        // The chained arg() calls replace the lowest numbered marker left, so their order has to
        // be name, number, template. Section 7 becomes s7 and its inspection i7, which refers back
        // to s7.
        rows += QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                               "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, "
                               "OBJ_FlowDir, OBJ_Unit, OBJ_SortOrder) VALUES "
                               "('s%2','prj-%1','SEC','S%2','n1','n2',300,20,1,'mm',%2);"
                               "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                               "INS_InspectionDir, INS_Template_REF, INS_InspectedLength, "
                               "INS_Control, INS_SortOrder) VALUES "
                               "('i%2','s%2','SEC','I%2',1,'%3',20,0,%2);")
                        .arg(name)
                        .arg(s)
                        .arg(QLatin1String(TemplateId));
        for (int o = 1; o <= observations; ++o)
            rows += QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                                   "OBS_Observation, OBS_Distance, OBS_SortOrder) VALUES "
                                   "('o%1-%2','i%1','BAB','Crack',%3,%2);")
                            .arg(s)
                            .arg(o)
                            .arg(o * 2.5);
    }
    return rows;
}

struct Setup
{
    // Stays false on every early return in setup(), so a benchmark must test it before it touches
    // the other fields.
    bool ready = false;
    TestSupport::FixtureProject big;
    TestSupport::FixtureProject reports;
    // Loaded once and shared by both report benchmarks, which keeps loading out of their times.
    QSharedPointer<Tavrin::Database::CProjectObject> reportProject;
};

// Builds the fixtures on the first call and returns the same object afterwards. A failed build is
// kept too: it isn't tried again, and each benchmark then reports the missing fixture.
Setup &setup()
{
    static Setup state = [] {
        Setup made;
        Tavrin::Database::CDatabaseLibrary::initialize();
        const auto viewerTemplate = readTestTemplate(QStringLiteral("viewertemplate.xml"));
        if (!viewerTemplate)
            return made;
        templates().templates.insert(QLatin1String(TemplateId), viewerTemplate);
        CReportingLibrary::setCatalogTemplateProvider(&templates());
        // The viewer and its launcher where the export takes them from.
        const QString viewer = CApplicationDirectories::sildraDirectory();
        if (!writeData(viewer + QStringLiteral("OSTREL.Tavrin.ZD.Sildra.Desktop.exe"), 1 << 20, 1)
            || !writeData(CApplicationDirectories::sildraLauncherDirectory()
                                  + QStringLiteral("Start.exe"),
                          1 << 16, 2))
            return made;
        const QString root = folder().filePath(QStringLiteral("projects"));
        if (!TestSupport::createFixtureProject(root, QStringLiteral("Big"),
                                               inspectionRows(QStringLiteral("Big"), 0, 0),
                                               QString(), made.big))
            return made;
        // 400 photos of 1 MB and three videos of 200 MB.
        for (int i = 0; i < 400; ++i) {
            // Photos use seeds 100 to 499, videos 10 to 12 and the two programs 1 and 2, so no two
            // files start from the same seed.
            if (!writeData(made.big.folder + QStringLiteral("Picture/Sec/P%1.jpg").arg(i), 1 << 20,
                           quint32(100 + i)))
                return made;
        }
        for (int i = 0; i < 3; ++i) {
            if (!writeData(made.big.folder + QStringLiteral("Video/Sec/V%1.mp4").arg(i),
                           200ll << 20, quint32(10 + i)))
                return made;
        }
        if (!TestSupport::createFixtureProject(
                    root, QStringLiteral("Reports"),
                    inspectionRows(QStringLiteral("Reports"), Inspections, 3), QString(),
                    made.reports))
            return made;
        made.reportProject = TestSupport::loadFixtureProject(made.reports.folder);
        made.ready = !made.reportProject.isNull();
        return made;
    }();
    return state;
}

// Runs one export and waits for it in a local event loop, which finished() ends. Returns the
// milliseconds from distribute() to that signal, or -1 when the export reports failure.
qint64 runExport(const QString &project, const QString &destination)
{
    Tavrin::AppLogic::SildraDistributor distributor;
    distributor.setProjectsPaths({project});
    distributor.setDestination(destination);
    QEventLoop loop;
    bool successful = false;
    // Connected before distribute() so that the result can't be missed. The lambda refers to
    // locals of this function, which is fine as the function doesn't return before the loop has
    // ended.
    QObject::connect(&distributor, &Tavrin::AppLogic::SildraDistributor::finished,
                     [&](bool result) {
                         successful = result;
                         loop.quit();
                     });
    QElapsedTimer clock;
    clock.start();
    distributor.distribute();
    loop.exec();
    const qint64 ms = clock.elapsed();
    return successful ? ms : -1;
}

qint64 runCopy(const QString &project, const QString &destination)
{
    QElapsedTimer clock;
    clock.start();
    const int code =
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), project, destination});
    // Runs before the clock is read in the return statement, so the copy's time includes writing
    // cached data to the disk.
    QProcess::execute(QStringLiteral("sync"), {});
    return code == 0 ? clock.elapsed() : -1;
}

void BM_ExportAgainstCp(benchmark::State &state)
{
    Setup &made = setup();
    if (!made.ready) {
        state.SkipWithError("no fixture");
        return;
    }
    // Both turns use this folder and the third callable below removes it whole, which is why each
    // turn creates it again.
    const QString drive = folder().filePath(QStringLiteral("drive"));
    for (auto _ : state) {
        bool failed = false;
        const InTurns turns = timeInTurns(
                [&] {
                    QDir().mkpath(drive);
                    const qint64 exportMs = runExport(made.big.folder, drive);
                    // The export ends in the copy's own sync, as cp's run does.
                    QProcess::execute(QStringLiteral("sync"), {});
                    // Keeps a failure from any turn, so that a -1 never ends up in the counters as
                    // a time.
                    failed = failed || exportMs < 0;
                    return exportMs;
                },
                [&] {
                    QDir().mkpath(drive);
                    const qint64 copyMs = runCopy(made.big.folder, drive + QStringLiteral("/cp"));
                    failed = failed || copyMs < 0;
                    return copyMs;
                },
                [&] { QDir(drive).removeRecursively(); }, 3, "export", "cp -a");
        if (failed) {
            state.SkipWithError("a run failed");
            return;
        }
        state.counters["export_ms"] = double(turns.first);
        state.counters["cp_ms"] = double(turns.second);
        // Above 1 the export is faster than cp: 4000 ms against 3000 ms for cp gives 0.75. The
        // test avoids a division by zero.
        state.counters["speed_of_cp"] = turns.first > 0 ? double(turns.second) / turns.first : 0;
    }
}

// Holds the settings both report benchmarks share, so that they differ only in how inspections are
// spread over reports. The caller owns the result and still has to set the inspections and the
// file name.
CDefaultReportConfigurator *exportConfigurator(const Setup &made)
{
    auto *configurator = new CDefaultReportConfigurator;
    configurator->setPipeInspectionProtocolIncluded(true);
    configurator->setPipeInspectionPhotosPerPage(CDefaultReportConfigurator::PhotosPerPage3);
    // The layouts are read from the source tree whose path was compiled in, so that tree has to be
    // present when the benchmark runs.
    configurator->setReportLayoutFiles(
            standardLayoutFiles(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/")));
    configurator->setOutputType(CDefaultReportConfigurator::OutputTypePDF);
    configurator->setProject(made.reportProject);
    return configurator;
}

QList<QSharedPointer<Tavrin::Database::CPipeInspectionObject>> reportInspections(const Setup &made)
{
    QList<QSharedPointer<Tavrin::Database::CPipeInspectionObject>> list;
    for (int s = 0; s < made.reportProject->sectionCount(); ++s)
        list << made.reportProject->section(s)->inspection(0);
    return list;
}

void BM_ReportPerInspection(benchmark::State &state)
{
    Setup &made = setup();
    if (!made.ready) {
        state.SkipWithError("no fixture");
        return;
    }
    const QScopedPointer<CDefaultReportConfigurator> configurator(exportConfigurator(made));
    const auto inspections = reportInspections(made);
    // All setups are made ahead of the timed loop from one configurator, which gets a new
    // inspection and file name before each createReportSetup(). The list owns them until
    // qDeleteAll() at the end.
    QList<CReportSetup *> setups;
    for (int i = 0; i < inspections.size(); ++i) {
        configurator->setSectionInspections({inspections.at(i)});
        configurator->setFileName(folder().filePath(QStringLiteral("S-%1.pdf").arg(i)));
        setups << configurator->createReportSetup();
    }
    for (auto _ : state) {
        // One worker serves all reports of an iteration; creating it inside the inner loop would
        // lose what it keeps from one report to the next.
        CReportGeneratorWorker worker;
        QElapsedTimer clock;
        clock.start();
        for (const CReportSetup *report : qAsConst(setups)) {
            if (!worker.run(report)) {
                state.SkipWithError("a report failed");
                break;
            }
        }
        state.counters["s_per_report"] = clock.elapsed() / 1000.0 / setups.size();
        state.counters["s_total"] = clock.elapsed() / 1000.0;
    }
    qDeleteAll(setups);
}

void BM_ReportCombined(benchmark::State &state)
{
    Setup &made = setup();
    if (!made.ready) {
        state.SkipWithError("no fixture");
        return;
    }
    const QScopedPointer<CDefaultReportConfigurator> configurator(exportConfigurator(made));
    configurator->setSectionInspections(reportInspections(made));
    configurator->setFileName(folder().filePath(QStringLiteral("all.pdf")));
    const QScopedPointer<CReportSetup> report(configurator->createReportSetup());
    for (auto _ : state) {
        CReportGeneratorWorker worker;
        QElapsedTimer clock;
        clock.start();
        if (!worker.run(report.data()))
            state.SkipWithError("the report failed");
        state.counters["s_total"] = clock.elapsed() / 1000.0;
        // Divided by the inspections and not by the single report, to be comparable with
        // s_per_report: 10 s for 50 inspections gives 0.2.
        state.counters["s_per_inspection"] = clock.elapsed() / 1000.0 / Inspections;
    }
}

} // namespace

// One iteration each, as a pass is long and the counters are assigned, not summed. The export
// benchmark does its repeats inside timeInTurns().
BENCHMARK(BM_ExportAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportPerInspection)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportCombined)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed, since that is when Qt picks its
    // platform plugin. With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // setup() writes the viewer programs to these application directories and not through
    // folder(), so they are removed explicitly, with everything in them.
    QDir(CApplicationDirectories::sildraDirectory()).removeRecursively();
    QDir(CApplicationDirectories::sildraLauncherDirectory()).removeRecursively();
    return 0;
}
