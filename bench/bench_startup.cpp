// Start-up of the program under an X server of its own: from launching the process to the main
// window's first frame, split at the boot splash marks, against the same engine loading a
// window with only the imports of the main window. Also the program with its QML compiled ahead
// by qmlcachegen. Each repetition is a fresh process on a fresh root and home (the first start
// of an installed unit: QML's disk cache empty, the logging database new) with GStreamer's
// plug-in registry in place; the medians count.

#include "libdevicesystem/mosquittobroker.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "qmlregistration.h"
#include "testsupport/copytree.h"
#include "testsupport/xvfbdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

QString display;
QString fixtureRoot;
int brokerPort = 0;
QString selfPath;
// GStreamer's plug-in registry, shared by every launch: a unit scans its plug-ins once after an
// installation and keeps the registry, while a fresh one costs seconds at each start.
QString gstRegistry;

// The main window's imports and nothing else.
const char baselineQml[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.VirtualKeyboard 2.1
import QtQuick.VirtualKeyboard.Settings 2.1
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import Tavrin.UiTools.Models 1.0
import controls 1.0 as StandardControls
import screens.screens 1.0
import utils 1.0
import velk.commands 1.0
import velk.design 1.0
import velk.screens 1.0
import velk.statusbar 1.0
import velk.systemcontrol 1.0
Window { visible: true; width: 1280; height: 800; color: "black" }
)";

struct Run
{
    double firstFrameMs = -1;
    std::map<std::string, double> marks;
};

// Launches one process and times its marks until the first frame; then ends it.
Run launch(const QString &program, const QStringList &arguments)
{
    Run run;
    QTemporaryDir home;
    QTemporaryDir root;
    if (!home.isValid() || !root.isValid() || !TestSupport::copyTree(fixtureRoot, root.path()))
        return run;
    {
        // A configured unit with its broker; the device bus's wait for a missing gateway is
        // the hardware's, not start-up's, so it is cut short as in the tests.
        QSettings settings(home.path() + QStringLiteral("/.config/Ostrel/Tavrin Merivane.conf"),
                           QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("100"));
        settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(brokerPort));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("CORVANE_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("CORVANE_ROOT"), root.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("GST_REGISTRY"), gstRegistry);
    QProcess process;
    process.setProcessEnvironment(environment);
    // The marks come on standard error: waiting on the default channel (standard output) woke
    // only at the one-second timeout, which rounded every mark up to a whole second.
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray pending;
    while (run.firstFrameMs < 0 && clock.elapsed() < 120000) {
        if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning)
            break;
        pending += process.readAllStandardError();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (!line.startsWith("startup-mark "))
                continue;
            const double ms = clock.nsecsElapsed() / 1e6;
            const std::string mark = line.mid(13).toStdString();
            run.marks.emplace(mark, ms);
            if (mark == "first-frame")
                run.firstFrameMs = ms;
        }
    }
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(10000);
    }
    return run;
}

void measure(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state) {
        const Run run = launch(program, arguments);
        if (run.firstFrameMs < 0) {
            state.SkipWithError("no first frame within 120 s");
            return;
        }
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        for (const auto &[mark, ms] : run.marks) {
            if (mark.rfind("splash ", 0) == 0)
                state.counters["splash_" + mark.substr(7) + "_ms"] = ms;
            else if (mark == "main")
                state.counters["main_ms"] = ms;
        }
    }
}

void BM_ProgramToFirstFrame(benchmark::State &state)
{
    measure(state, QStringLiteral(CORVANE_PROGRAM), {});
}

void BM_ProgramWithQmlCacheToFirstFrame(benchmark::State &state)
{
    measure(state, QStringLiteral(CORVANE_PROGRAM_CACHED), {});
}

void BM_BaselineImportsOnlyToFirstFrame(benchmark::State &state)
{
    measure(state, selfPath, {QStringLiteral("--baseline-child")});
}

// The baseline process: the program's registrations and resources, a window with the imports.
int baselineChild(int argc, char **argv)
{
    std::fprintf(stderr, "startup-mark main\n");
    std::fflush(stderr);
    qputenv("QT_IM_MODULE", QByteArrayLiteral("qtvirtualkeyboard"));
    QGuiApplication application(argc, argv);
    QmlRegistration::registerProgramTypes();
    Tavrin::QmlWrapper::QmlWrapperLibrary::registerTypes();
    QmlRegistration::registerGeospatialTypes();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(":/qml/"));
    engine.addImportPath(QStringLiteral(":/qml/screens/"));
    engine.loadData(QByteArray(baselineQml), QUrl(QStringLiteral("qrc:/qml/baseline.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool once = false;
        if (once)
            return;
        once = true;
        std::fprintf(stderr, "startup-mark first-frame\n");
        std::fflush(stderr);
    });
    return application.exec();
}

} // namespace

BENCHMARK(BM_ProgramToFirstFrame)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramWithQmlCacheToFirstFrame)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineImportsOnlyToFirstFrame)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--baseline-child") == 0)
        return baselineChild(argc, argv);
    selfPath = QString::fromLocal8Bit(argv[0]);
    fixtureRoot = QStringLiteral(CORVANE_FIXTURE_ROOT);
    XvfbDisplay xvfb;
    display = xvfb.start(1280, 800);
    if (display.isEmpty()) {
        std::fprintf(stderr, "bench_startup: Xvfb did not start\n");
        return 1;
    }
    MosquittoBroker broker;
    if (!broker.start()) {
        std::fprintf(stderr, "bench_startup: the broker did not start\n");
        return 1;
    }
    brokerPort = broker.port();
    QTemporaryDir registryDir;
    if (!registryDir.isValid())
        return 1;
    gstRegistry = registryDir.filePath(QStringLiteral("registry.bin"));
    // One untimed start fills the registry.
    if (launch(QStringLiteral(CORVANE_PROGRAM), {}).firstFrameMs < 0) {
        std::fprintf(stderr, "bench_startup: the program showed no first frame\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
