// A long day of the program under an X server of its own, in this process: the camera head on a
// simulated serial gateway and a software camera's stream (768x576, 25 frames a second) as the live
// picture, a project with an inspection per recording. Measured, as the process's resident
// memory, threads and open descriptors:
// - recordingRounds: recordings started and stopped by the program's commands, each on an
//   inspection of its own, the figures after each stop (the first stop's against the last);
// - liveVideo: the live picture alone for ten minutes after one of settling, its growth per hour
//   (the least-squares slope of samples every ten seconds);
// - oneRecording: one ten-minute recording, its growth per hour after its first half minute and
//   the frames in the file (ffprobe) against those the camera sent.
// Baseline: the same receive, decode and encode chain as a bare GStreamer pipeline, started and
// stopped as often, run in a child process of this program ("--bare-child rounds seconds").
//
// scripts/bench soak; rounds and seconds as the benchmarks' arguments below. MALLOC_ARENA_MAX in
// the environment overrides the program's own bound on the allocator's arenas.

#include "corvane2/cameraonthebus.h"
#include "libqmlbridge/observationfixture.h"
#include "programbench.h"

#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <gst/gst.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

CorvaneApplication *application = nullptr;
ObservationProject *project = nullptr;
int cameraPort = 0;
int nextInspection = 1;
constexpr int Inspections = 200;
constexpr int FramesPerSecond = 25;

struct Sample
{
    double rssMb = 0;
    int threads = 0;
    int descriptors = 0;
};

Sample sample()
{
    Sample s;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(status.readAll());
        const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
        const QRegularExpression threads(QStringLiteral("Threads:\\s+(\\d+)"));
        s.rssMb = rss.match(text).captured(1).toDouble() / 1024.0;
        s.threads = threads.match(text).captured(1).toInt();
    }
    s.descriptors =
            int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size());
    return s;
}

// Samples every ten seconds while the event loop runs for that long.
QList<QPair<double, Sample>> sampledSpin(int milliseconds)
{
    QList<QPair<double, Sample>> samples;
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < milliseconds) {
        samples.append({wall.elapsed() / 3.6e6, sample()});
        fprintf(stderr, "at %lld s: %.1f MB, %d threads, %d descriptors\n", wall.elapsed() / 1000,
                samples.last().second.rssMb, samples.last().second.threads,
                samples.last().second.descriptors);
        QEventLoop loop;
        QTimer::singleShot(int(std::min<qint64>(10000, milliseconds - wall.elapsed())), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    samples.append({wall.elapsed() / 3.6e6, sample()});
    return samples;
}

// The least-squares slope per hour of one figure over the samples.
template<typename Figure>
double perHour(const QList<QPair<double, Sample>> &samples, Figure figure)
{
    double sumT = 0, sumV = 0, sumTT = 0, sumTV = 0;
    for (const auto &[hours, s] : samples) {
        const double v = figure(s);
        sumT += hours;
        sumV += v;
        sumTT += hours * hours;
        sumTV += hours * v;
    }
    const double n = samples.size();
    const double denominator = n * sumTT - sumT * sumT;
    return denominator > 0 ? (n * sumTV - sumT * sumV) / denominator : 0.0;
}

void setGrowthCounters(benchmark::State &state, const QList<QPair<double, Sample>> &samples)
{
    state.counters["rss_mb"] = samples.last().second.rssMb;
    state.counters["rss_mb_per_hour"] = perHour(samples, [](const Sample &s) { return s.rssMb; });
    state.counters["threads_per_hour"] =
            perHour(samples, [](const Sample &s) { return double(s.threads); });
    state.counters["fds_per_hour"] =
            perHour(samples, [](const Sample &s) { return double(s.descriptors); });
    state.counters["threads_change"] =
            samples.last().second.threads - samples.first().second.threads;
    state.counters["fds_change"] =
            samples.last().second.descriptors - samples.first().second.descriptors;
}

QVariant value(const QString &expression)
{
    return programValue(*application, expression);
}

void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const QString &expression, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!value(expression).toBool()) {
        if (deadline.hasExpired())
            return false;
        spin(50);
    }
    return true;
}

int recorderState()
{
    return value(QStringLiteral("merivane.videoRecorder.state")).toInt();
}

int clipRows()
{
    return project->sql(QStringLiteral("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_Type = 'CLI'"))
            .trimmed()
            .toInt();
}

// The next inspection of the fixture becomes the active one: each recording starts a new video.
bool activateNextInspection()
{
    if (nextInspection > Inspections)
        return false;
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    state->setActiveInspection(Tavrin::QmlWrapper::CQmlDomainObject(
            project->projectObject->lookupObject(Tavrin::Database::ObjectTypePipeInspection,
                                                 QStringLiteral("r%1").arg(nextInspection++))));
    return waitFor(QStringLiteral("globalCommands.startVideoRecording.executionEnabled"), 10000);
}

// One recording of that length on a fresh inspection, up to its clip's row; false on a fault.
bool record(int milliseconds, QString *error, const std::function<void(int)> &whileRecording = spin)
{
    if (!activateNextInspection()) {
        *error = QStringLiteral("no inspection to record on");
        return false;
    }
    const int rows = clipRows();
    value(QStringLiteral("globalCommands.startVideoRecording.execute()"));
    if (!waitFor(QStringLiteral("merivane.videoRecorder.state === 2"), 15000)) {
        *error = QStringLiteral("the recording did not start");
        return false;
    }
    whileRecording(milliseconds);
    value(QStringLiteral("globalCommands.stopVideoRecording.execute()"));
    QDeadlineTimer deadline(90000);
    while ((recorderState() != 0 || clipRows() <= rows) && !deadline.hasExpired())
        spin(200);
    if (recorderState() != 0 || clipRows() <= rows) {
        *error = QStringLiteral("the recording did not end with its clip");
        return false;
    }
    return true;
}

void recordingRounds(benchmark::State &state)
{
    const int rounds = int(state.range(0));
    const int seconds = int(state.range(1));
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        QList<Sample> samples;
        QString error;
        for (int round = 0; round < rounds; ++round) {
            if (!record(seconds * 1000, &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            // The encoder's threads end and the pool's last tasks finish after the row.
            spin(2000);
            samples.append(sample());
            fprintf(stderr, "round %d: %.1f MB, %d threads, %d descriptors\n", round + 1,
                    samples.last().rssMb, samples.last().threads, samples.last().descriptors);
        }
        state.SetIterationTime(wall.elapsed() / 1e3);
        state.counters["rss_first_mb"] = samples.first().rssMb;
        state.counters["rss_last_mb"] = samples.last().rssMb;
        state.counters["rss_growth_mb"] = samples.last().rssMb - samples.first().rssMb;
        // Per hundred recordings, from the growth after the first.
        state.counters["rss_mb_per_100"] =
                rounds > 1 ? (samples.last().rssMb - samples.first().rssMb) * 100.0 / (rounds - 1)
                           : 0.0;
        state.counters["threads_growth"] = samples.last().threads - samples.first().threads;
        state.counters["fds_growth"] = samples.last().descriptors - samples.first().descriptors;
    }
}

// After a minute of settling (the program's first screens, caches and pools), the growth over
// the rest.
void liveVideo(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    for (auto _ : state) {
        spin(60000);
        QElapsedTimer wall;
        wall.start();
        const QList<QPair<double, Sample>> samples = sampledSpin(seconds * 1000);
        state.SetIterationTime(wall.elapsed() / 1e3);
        setGrowthCounters(state, samples);
    }
}

// Frames of the newest clip by ffprobe's count; -1 when it cannot be read.
int clipFrames()
{
    const QString row = project->sql(
            QStringLiteral("SELECT coalesce(OMM_FilePath, '') || '|' || OMM_FileName FROM SECOBSMM "
                           "WHERE OMM_Type = 'CLI' ORDER BY rowid DESC LIMIT 1"));
    const QStringList parts = row.trimmed().split(QLatin1Char('|'));
    if (parts.size() != 2)
        return -1;
    const QString file =
            parts.at(0).isEmpty()
                    ? project->project.folder + QStringLiteral("Video/Sec/") + parts.at(1)
                    : QDir(parts.at(0)).filePath(parts.at(1));
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                 QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                 QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    if (!probe.waitForFinished(300000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const int frames = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? frames : -1;
}

// One recording; its growth measured after its first half minute, while it records.
void oneRecording(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        QList<QPair<double, Sample>> samples;
        QString error;
        const bool recorded = record(seconds * 1000, &error, [&samples](int milliseconds) {
            spin(30000);
            samples = sampledSpin(milliseconds - 30000);
        });
        if (!recorded) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(wall.elapsed() / 1e3);
        setGrowthCounters(state, samples);
        const int frames = clipFrames();
        state.counters["frames_recorded"] = frames;
        state.counters["frames_sent"] = double(seconds) * FramesPerSecond;
        state.counters["recorded_to_sent"] = frames / (double(seconds) * FramesPerSecond);
    }
}

// The baseline in a child process: its figures come back on its standard output.
void barePipelineRounds(benchmark::State &state)
{
    const int rounds = int(state.range(0));
    const int seconds = int(state.range(1));
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BENCH_SOAK_PORT"), QString::number(cameraPort + 1));
        child.setProcessEnvironment(environment);
        CameraOptions options;
        options.width = 768;
        options.height = 576;
        options.framerate = FramesPerSecond;
        options.pattern = QStringLiteral("ball");
        options.keyIntMax = FramesPerSecond;
        CameraSender camera(cameraPort + 1, options);
        child.start(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--bare-child"), QString::number(rounds),
                     QString::number(seconds)});
        QElapsedTimer wall;
        wall.start();
        while (!child.waitForFinished(200))
            QCoreApplication::processEvents();
        state.SetIterationTime(wall.elapsed() / 1e3);
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput())
                                            .trimmed()
                                            .split(QLatin1Char(' '));
        if (child.exitCode() != 0 || figures.size() != 3) {
            state.SkipWithError("the bare pipeline failed");
            return;
        }
        state.counters["rss_first_mb"] = figures.at(0).toDouble();
        state.counters["rss_last_mb"] = figures.at(1).toDouble();
        state.counters["rss_growth_mb"] = figures.at(1).toDouble() - figures.at(0).toDouble();
        state.counters["threads_growth"] = figures.at(2).toDouble();
    }
}

// The receive, decode and encode chain of a recording, run as often and as long as the program's.
int bareChild(int rounds, int seconds)
{
    gst_init(nullptr, nullptr);
    const QString chain = QStringLiteral(
            "udpsrc port=%1 caps=\"application/x-rtp,media=video,encoding-name=H264,"
            "clock-rate=90000,payload=96\" ! rtpjitterbuffer ! rtph264depay ! h264parse ! "
            "avdec_h264 ! videoconvert ! x264enc tune=zerolatency speed-preset=superfast ! "
            "h264parse ! mp4mux ! filesink location=%2");
    const QString port = qEnvironmentVariable("BENCH_SOAK_PORT");
    QTemporaryDir dir;
    Sample first;
    Sample last;
    for (int round = 0; round < rounds; ++round) {
        const QString file = dir.filePath(QStringLiteral("bare%1.mp4").arg(round));
        GError *error = nullptr;
        GstElement *pipeline = gst_parse_launch(chain.arg(port, file).toUtf8().constData(), &error);
        if (error) {
            fprintf(stderr, "bare pipeline: %s\n", error->message);
            g_error_free(error);
            return 1;
        }
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        QThread::sleep(seconds);
        gst_element_send_event(pipeline, gst_event_new_eos());
        GstBus *bus = gst_element_get_bus(pipeline);
        GstMessage *message = gst_bus_timed_pop_filtered(
                bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        QThread::sleep(2);
        last = sample();
        if (round == 0)
            first = last;
        fprintf(stderr, "bare round %d: %.1f MB, %d threads\n", round + 1, last.rssMb,
                last.threads);
    }
    printf("%.1f %.1f %d\n", first.rssMb, last.rssMb, last.threads - first.threads);
    return 0;
}

BENCHMARK(recordingRounds)
        ->Args({12, 10})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
BENCHMARK(barePipelineRounds)
        ->Args({12, 10})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
BENCHMARK(liveVideo)->Arg(600)->Arg(1800)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(oneRecording)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

QString inspectionRows()
{
    QString rows;
    for (int i = 1; i <= Inspections; ++i)
        rows += QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                               "INS_InspectionDir, INS_Catalog_REF, INS_SortOrder) VALUES "
                               "('r%1','s1','SEC','R%1',1,'cat-obs',%2);")
                        .arg(i)
                        .arg(100 + i);
    return rows;
}

// The program up on its home screen, the project's first inspection active.
bool programReady()
{
    if (!programAtHome(*application, QDeadlineTimer(60000)) || !project->setUp(inspectionRows()))
        return false;
    auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
    Tavrin::AppState::instance()->setActiveJob(nullptr);
    Tavrin::AppState::instance()->setActiveProject(nullptr);
    state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject(project->projectObject));
    Tavrin::AppState::instance()->setActiveJob(project->projectObject->lookupObject(
            Tavrin::Database::ObjectTypeJob, QStringLiteral("j1")));
    state->setActiveStructure(
            Tavrin::QmlWrapper::CQmlDomainObject(project->projectObject->lookupObject(
                    Tavrin::Database::ObjectTypeSection, QStringLiteral("s1"))));
    for (const char *media : {"Video/Sec", "Video/Nod", "Pictures/Sec", "Pictures/Nod"})
        QDir().mkpath(project->project.folder + QString::fromLatin1(media));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--bare-child") == 0)
        return bareChild(atoi(argv[2]), atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    ProgramEnvironment environment;
    if (!environment.start("bench_soak"))
        return 1;
    CameraOnTheBus head(QStringLiteral("ball"), FramesPerSecond);
    if (!head.isValid())
        return 1;
    cameraPort = Velk::Backend::ElementProfile::current().cameraPort();
    int status = 0;
    {
        CorvaneApplication app(argc, argv);
        application = &app;
        ObservationProject fixture;
        project = &fixture;
        head.connect();
        if (!programReady()) {
            fprintf(stderr, "bench_soak: the program or its project did not come up\n");
            status = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        head.disconnect();
        fixture.tearDown(false);
        project = nullptr;
        application = nullptr;
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    return status;
}
