// The home screen's dashboard while the camera head reports new pan and tilt positions at 50 Hz:
// the real program in this process under an X server of its own, the camera behind a simulated
// serial gateway and a software camera's stream as the live picture. Measured: the GUI thread's
// CPU time per rendered frame, as a ratio to the 16.7 ms budget of a 60 Hz frame, with the
// dashboard idle (the live picture alone) as the reference.

#include "corvane2/cameraonthebus.h"
#include "programbench.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <ctime>

namespace {

CorvaneApplication *application = nullptr;
GatewayBox *gateway = nullptr;
// The camera head's frames of node 3: pan and tilt positions, a little-endian short each.
constexpr int panFrame = 1714;
constexpr int tiltFrame = 1715;
constexpr double frameBudgetMs = 1000.0 / 60.0;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QVariant value(const QString &expression)
{
    return programValue(*application, expression);
}

QByteArray positionLine(int id, int position)
{
    const quint16 raw = quint16(qint16(position));
    return "CAC " + QByteArray::number(id) + ";2;" + QByteArray::number(raw & 0xFF) + ";"
           + QByteArray::number(raw >> 8);
}

// Runs the event loop for the given time, sending pan and tilt positions every `periodMs` (none
// for 0), and reports the GUI thread's time per rendered frame.
void runDashboard(benchmark::State &state, int periodMs, bool extraInfo)
{
    QQuickWindow *window = qobject_cast<QQuickWindow *>(application->mainWindow());
    if (!window) {
        state.SkipWithError("no main window");
        return;
    }
    const QString active = QStringLiteral("globalCommands.toggleExtraInfoRegions.active");
    if (value(active).toBool() != extraInfo)
        value(QStringLiteral("globalCommands.toggleExtraInfoRegions.execute()"));
    std::atomic<int> frames{0};
    const QMetaObject::Connection counting = QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; },
            Qt::DirectConnection);
    int sent = 0;
    // The sweep goes on from run to run: every report differs from the one before.
    static int phase = 0;
    QTimer sender;
    sender.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sender, &QTimer::timeout, [&sent] {
        // A slow sweep, as a head turning.
        ++phase;
        const int pan = int(std::lround(170.0 * std::sin(phase / 40.0)));
        const int tilt = int(std::lround(120.0 * std::cos(phase / 55.0)));
        gateway->writeLine(positionLine(panFrame, pan));
        gateway->writeLine(positionLine(tiltFrame, tilt));
        ++sent;
    });
    const int seconds = int(state.range(0));
    for (auto _ : state) {
        QTest::qWait(500);
        frames = 0;
        sent = 0;
        const int tiltBefore = value(QStringLiteral("Velk.camera.tiltPosition")).toInt();
        if (periodMs > 0)
            sender.start(periodMs);
        const double cpuBefore = threadCpuMs();
        QElapsedTimer wall;
        wall.start();
        // A plain event loop: QTest::qWait sleeps between its rounds and would delay the sender.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = threadCpuMs() - cpuBefore;
        sender.stop();
        state.SetIterationTime(wall.elapsed() / 1e3);
        if (periodMs > 0
            && value(QStringLiteral("Velk.camera.tiltPosition")).toInt() == tiltBefore) {
            state.SkipWithError("the camera's positions did not reach the front");
            break;
        }
        const int rendered = frames.load();
        const double perFrame = rendered > 0 ? cpu / rendered : 0.0;
        state.counters["frames"] = rendered;
        state.counters["fps"] = rendered * 1000.0 / double(wall.elapsed());
        state.counters["changes"] = sent;
        state.counters["gui_ms_per_frame"] = perFrame;
        state.counters["ratio_to_budget"] = perFrame / frameBudgetMs;
        state.counters["gui_ms_per_second"] = cpu * 1000.0 / double(wall.elapsed());
    }
    QObject::disconnect(counting);
}

void dashboardIdle(benchmark::State &state)
{
    runDashboard(state, 0, false);
}
void panTiltAt50Hz(benchmark::State &state)
{
    runDashboard(state, 20, false);
}
void panTiltAt50HzWithExtraInfo(benchmark::State &state)
{
    runDashboard(state, 20, true);
}
BENCHMARK(dashboardIdle)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(panTiltAt50Hz)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(panTiltAt50HzWithExtraInfo)
        ->Arg(10)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);

// The program up, its home screen current, the camera head found on the bus.
bool programReady()
{
    QDeadlineTimer deadline(60000);
    if (!programAtHome(*application, deadline))
        return false;
    const QString found = QStringLiteral(
            "(function(){for(var k in Velk.capability)if(Velk.capability[k]===true)return true;"
            "return false})()");
    while (!value(found).toBool() && !deadline.hasExpired())
        QTest::qWait(100);
    return value(found).toBool();
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    ProgramEnvironment environment;
    if (!environment.start("bench_dashboard"))
        return 1;
    CameraOnTheBus head(QStringLiteral("ball"));
    if (!head.isValid())
        return 1;
    int status = 0;
    {
        CorvaneApplication app(argc, argv);
        application = &app;
        gateway = &head.connect();
        if (!programReady()) {
            fprintf(stderr, "bench_dashboard: the program or its camera did not come up\n");
            status = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        gateway = nullptr;
        head.disconnect();
        application = nullptr;
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    return status;
}
