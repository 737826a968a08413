// The QML bridge's start: initialize() (every registration and the context object),
// setupQmlEngine on a new engine, and the project management screen loaded offscreen with the
// shell's objects, each against a bare engine that loads one empty Item. Wall-clock time on the
// GUI thread.
#include "corvane2/qmlfakes.h"
#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/qmlwrapperlibrary.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

using Tavrin::QmlWrapper::QmlWrapperLibrary;

namespace {

class BenchApplication : public Tavrin::AppLogic::CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

std::unique_ptr<QObject> load(QQmlEngine &engine, const QByteArray &qml, const QUrl &url)
{
    QQmlComponent component(&engine);
    component.setData(qml, url);
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qFatal("%s", qPrintable(component.errorString()));
    return object;
}

void BM_BareEngineEmptyItem(benchmark::State &state)
{
    for (auto _ : state) {
        QQmlEngine engine;
        auto item = load(engine, "import QtQuick 2.15\nItem { }\n", QUrl("file:///empty.qml"));
        benchmark::DoNotOptimize(item.get());
    }
}
BENCHMARK(BM_BareEngineEmptyItem)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first run registers every type; later runs make the context object again.
void BM_InitializeAndSetupEngine(benchmark::State &state)
{
    for (auto _ : state) {
        QmlWrapperLibrary::initialize();
        {
            QQmlEngine engine;
            QmlWrapperLibrary::setupQmlEngine(engine);
        }
        QmlWrapperLibrary::finalize();
    }
}
BENCHMARK(BM_InitializeAndSetupEngine)->Unit(benchmark::kMillisecond)->Iterations(5);

// Start to screen: initialize, a new engine with the shell's objects, the screen built.
void BM_ProjectManagementScreen(benchmark::State &state)
{
    for (auto _ : state) {
        QmlWrapperLibrary::initialize();
        {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
            QmlWrapperLibrary::setupQmlEngine(engine);
            publishFakes(&engine, {{"screenManager", "FakeScreenManager.qml"}});
            publishShellObjects(&engine);
            QQmlComponent component(&engine,
                                    QUrl::fromLocalFile(QStringLiteral(
                                            CORVANE_SOURCE_DIR "/src/corvane2/qml/screens/"
                                                               "projectmanagementbase/"
                                                               "ProjectManagementScreen.qml")));
            std::unique_ptr<QObject> screen(component.create());
            if (!screen)
                qFatal("%s", qPrintable(component.errorString()));
            benchmark::DoNotOptimize(screen.get());
        }
        QmlWrapperLibrary::finalize();
    }
}
BENCHMARK(BM_ProjectManagementScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QTemporaryDir home;
    CApplicationDirectories::setUserDir(home.path());
    CApplicationDirectories::setProjectDir(home.path());
    BenchApplication app(argc, argv);
    app.init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
