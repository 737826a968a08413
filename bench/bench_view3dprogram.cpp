// The 3D view of a network in the real program: a project written with sqlite3 (a network on a
// 20 m grid, 10 nodes a section, one positioned inspection and one observation a section) open,
// home's 3D page tapped, in this process under an X server of its own with Mesa's software GL,
// the camera head on a simulated serial gateway and a software camera's stream. Measured from the
// tap: the first frame swapped after the first pipe entity stands in the scene, the longest time
// without a swapped frame until the scene is made (every node built, nothing waiting in line),
// the time until it is made, and the resident memory the scene added (after it is made, and at
// its peak, and a second later) against before the tap. Baselines, each measured alike:
// - "read": the 3D view's domain reader alone reading the open project in the program, no entity
//   built: the time until everything is announced, and the longest time without a swapped frame;
// - "plain": a Qt 3D scene in a Scene3D item of the same window size, as many plain entities as
//   the network has nodes and sections, a sphere mesh and a material shared by 128 of them and a
//   transform each, made in 25 ms slices between frames.
// Each case and size runs in a process of its own; the parent prints a table.
// With BENCH_LABELS_SHARE set, a made scene's labels are switched off and on three times, and
// the heap in use and resident set printed at each step. With BENCH_EXIT_BEFORE or
// BENCH_EXIT_SETTLED set, a program case's child ends at once just before the tap, or a second
// after the scene is made: a heap profiler run over each then shows what is live at that point.
//
// bench_view3dprogram [--sizes 200,2000,6000] [--cases program,read,plain] [--limit seconds]
// A size whose scene is not made within the limit is reported so, with its figures so far.

#include "ProcessMemory.h"
#include "corvane2/cameraonthebus.h"
#include "corvane2/view3dwalkhelpers.h"
#include "programbench.h"
#include "testsupport/gridnetwork.h"

#include "libprojectdb/projectfixture.h"
#include "libscene3d/data/domainreader.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/entitiesmanager.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/nodeinstances.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/sectioninstances.h"
#include "testsupport/xvfbdisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QSphereMesh>
#include <Qt3DRender/QCamera>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NodesPerSection = 10;
constexpr qint64 SliceMs = 25;
constexpr int SharedHolders = 128;

struct Figures
{
    double firstMs = -1;
    double gapMs = 0;
    double madeMs = -1;
    double addedMb = 0;
    double peakMb = 0;
    // Added, a second after it was made: once what the making freed is given back.
    double settledMb = 0;
    int nodes = 0;
    int sections = 0;
    int frames = 0;
};

void printResult(const char *name, int sections, const Figures &f)
{
    printf("RESULT %s %d %.1f %.1f %.1f %.1f %.1f %d %d %d %.1f\n", name, sections, f.firstMs,
           f.gapMs, f.madeMs, f.addedMb, f.peakMb, f.nodes, f.sections, f.frames, f.settledMb);
    fflush(stdout);
}

// The frames a window swaps, timed from the tap on the render thread; and the first frame whose
// synchronisation found what the probe waits for (the GUI thread is blocked meanwhile).
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow *window, std::function<bool()> drawn)
        : m_drawn(std::move(drawn))
    {
        m_clock.start();
        m_swapped = QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [this] {
                    QMutexLocker lock(&m_mutex);
                    m_frames.push_back(m_clock.nsecsElapsed());
                },
                Qt::DirectConnection);
        m_synced = QObject::connect(
                window, &QQuickWindow::beforeSynchronizing, window,
                [this] {
                    if (m_firstFrame >= 0 || !m_started || !m_drawn())
                        return;
                    QMutexLocker lock(&m_mutex);
                    m_firstFrame = int(m_frames.size());
                },
                Qt::DirectConnection);
    }
    ~FrameClock()
    {
        QObject::disconnect(m_swapped);
        QObject::disconnect(m_synced);
    }
    void start()
    {
        QMutexLocker lock(&m_mutex);
        m_frames.clear();
        m_clock.restart();
        m_started = true;
    }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }
    // The figures of the frames up to `untilMs` (now when negative).
    void fill(Figures &f, double untilMs) const
    {
        QMutexLocker lock(&m_mutex);
        const double end = untilMs >= 0 ? untilMs : elapsedMs();
        double last = 0;
        double gap = 0;
        double gapEnd = 0;
        int frames = 0;
        for (const qint64 frame : m_frames) {
            const double at = frame / 1e6;
            if (at > end)
                break;
            if (at - last > gap) {
                gap = at - last;
                gapEnd = at;
            }
            last = at;
            ++frames;
        }
        // Where it falls tells the read, the first slices and the later ones apart.
        fprintf(stderr, "bench_view3dprogram: longest gap %.0f ms, ending %.0f ms after the tap\n",
                gap, gapEnd);
        f.gapMs = std::max(gap, end - last);
        f.frames = frames;
        if (m_firstFrame >= 0 && m_firstFrame < int(m_frames.size()))
            f.firstMs = m_frames[size_t(m_firstFrame)] / 1e6;
    }

private:
    std::function<bool()> m_drawn;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    std::vector<qint64> m_frames;
    std::atomic<bool> m_started{false};
    int m_firstFrame = -1;
    QMetaObject::Connection m_swapped;
    QMetaObject::Connection m_synced;
};

// Runs the event loop until `made` holds or the limit passes, sampling the resident set.
double runUntil(const FrameClock &clock, const std::function<bool()> &made, int limitS)
{
    double madeMs = -1;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (made()) {
            madeMs = clock.elapsedMs();
            loop.quit();
        } else if (clock.elapsedMs() > limitS * 1000.0) {
            loop.quit();
        }
    });
    poll.start(10);
    loop.exec();
    return madeMs;
}

// The project of that size written with sqlite3 (its rows on the tool's input: as an argument
// they would pass the kernel's limit), loaded and made the active one, its job active.
QSharedPointer<Tavrin::Database::CProjectObject> openNetwork(const QString &folder, int sections)
{
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(folder, QStringLiteral("Network%1").arg(sections),
                                           QString(), QString(), fixture))
        return {};
    // The tests' tool helper gives up after a minute; 60,000 nodes take longer on a loaded machine.
    QElapsedTimer writing;
    writing.start();
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), QStringLiteral("-bail"), fixture.database});
    sqlite3.write((QStringLiteral("BEGIN;")
                   + TestSupport::gridNetworkRows(sections * NodesPerSection, sections, 1)
                   + QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF = 'tpl-3d';")
                   + QStringLiteral("COMMIT;"))
                          .toUtf8());
    sqlite3.closeWriteChannel();
    if (!sqlite3.waitForFinished(1800000) || sqlite3.exitCode() != 0
        || !sqlite3.readAllStandardError().isEmpty())
        return {};
    fprintf(stderr, "bench_view3dprogram: %d sections written in %lld ms\n", sections,
            writing.elapsed());
    const QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    if (!project)
        return {};
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(project));
    Tavrin::AppState::instance()->setActiveJob(
            project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("job")));
    return project;
}

int sceneNodes()
{
    return Tavrin::View3d::SceneEntities::instance()->getNodes()->size();
}

int sceneSections()
{
    return Tavrin::View3d::SceneEntities::instance()->pipeEntities.getPipeEntities().size();
}

// With BENCH_LABELS_SHARE set: the labels switched off until all are let go, then on until all
// are made again, the heap in use and resident set at each step. In one process, so that the
// labels' share is not lost in the spread between runs.
void printLabelsShare(const FrameClock &clock, int limitS)
{
    auto *labels = Tavrin::View3d::LabelsOnDemand::instance();
    auto *nav = Tavrin::View3d::GlobalNav::instance();
    const int shown = labels->madeLabelCount();
    fprintf(stderr, "bench_view3dprogram: labels %d: heap %.1f MB, resident %.1f MB\n", shown,
            heapInUseMegabytes(), statusMegabytes("VmRSS"));
    for (int round = 0; round < 3; ++round) {
        for (const bool on : {false, true}) {
            nav->setLabelsVisible(on);
            runUntil(
                    clock,
                    [&] {
                        return (on ? labels->madeLabelCount() >= shown
                                   : labels->madeLabelCount() == 0)
                               && labels->isSettled();
                    },
                    int(clock.elapsedMs() / 1000) + limitS);
            QTest::qWait(3000);
            fprintf(stderr, "bench_view3dprogram: labels %s (%d): heap %.1f MB, resident %.1f MB\n",
                    on ? "on" : "off", labels->madeLabelCount(), heapInUseMegabytes(),
                    statusMegabytes("VmRSS"));
        }
    }
}

// Ends the process where it stands, nothing freed, when the variable is set.
void endHereIfAsked(const char *variable)
{
    if (!qEnvironmentVariableIsSet(variable))
        return;
    fflush(stdout);
    fflush(stderr);
    _exit(0);
}

// The program up, the project open and home entered anew with its 3D page; then the case.
int runProgramCase(const QString &name, int sections, int limitS, int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("bench_view3dprogram"))
        return 1;
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    CameraOnTheBus head(QStringLiteral("ball"), 10);
    if (!head.isValid())
        return 1;
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        head.connect();
        ProgramWalker walker(application);
        QTemporaryDir projects;
        const int nodes = sections * NodesPerSection;
        QSharedPointer<Tavrin::Database::CProjectObject> project;
        if (!programAtHome(application, QDeadlineTimer(60000))) {
            fprintf(stderr, "bench_view3dprogram: the program did not come up\n");
            status = 1;
        } else if (!(project = openNetwork(projects.path(), sections))
                   || !QTest::qWaitFor(
                           [&] {
                               return walker
                                       .value(QStringLiteral(
                                               "merivane.appStateData.project3dActive"))
                                       .toBool();
                           },
                           20000)
                   || !enterHomeWithThe3dPage(walker)) {
            fprintf(stderr, "bench_view3dprogram: the project or home's 3D page did not come\n");
            status = 1;
        } else {
            // Settled: the project's open and home's own work done.
            QTest::qWait(3000);
            auto *window = qobject_cast<QQuickWindow *>(application.mainWindow());
            Figures f;
            if (name == QLatin1String("read")) {
                Tavrin::View3d::DomainReader reader;
                QObject::connect(
                        &reader, &Tavrin::View3d::DomainReader::nodeInserted,
                        [&f](const Tavrin::Database::CDomainObjectPointer &) { ++f.nodes; });
                QObject::connect(
                        &reader, &Tavrin::View3d::DomainReader::sectionInspectionInserted,
                        [&f](const Tavrin::Database::CDomainObjectPointer &) { ++f.sections; });
                FrameClock clock(window, [] { return false; });
                const double before = statusMegabytes("VmRSS");
                resetPeak();
                clock.start();
                reader.init();
                // Read on a pool thread and announced over several turns: made once all came.
                f.madeMs = runUntil(
                        clock,
                        [&] {
                            return !reader.isReading() && f.nodes == nodes
                                   && f.sections == sections;
                        },
                        limitS);
                f.addedMb = statusMegabytes("VmRSS") - before;
                f.peakMb = statusMegabytes("VmHWM") - before;
                QTest::qWait(1000);
                f.settledMb = statusMegabytes("VmRSS") - before;
                clock.fill(f, f.madeMs);
                f.firstMs = f.madeMs;
            } else {
                FrameClock clock(window, [] {
                    return Tavrin::View3d::SceneRoot::instance() && sceneSections() > 0;
                });
                const double before = statusMegabytes("VmRSS");
                const double heapBefore = heapInUseMegabytes();
                resetPeak();
                endHereIfAsked("BENCH_EXIT_BEFORE");
                clock.start();
                walker.tapNamed(QStringLiteral("slideLeftButton"));
                const auto made = [nodes] {
                    Tavrin::View3d::SceneRoot *root = Tavrin::View3d::SceneRoot::instance();
                    return root && root->entitiesManager().waitingCount() == 0
                           && sceneNodes() >= nodes;
                };
                f.madeMs = runUntil(clock, made, limitS);
                f.addedMb = statusMegabytes("VmRSS") - before;
                f.peakMb = statusMegabytes("VmHWM") - before;
                // What of the resident memory added the allocator hands out; the rest is its
                // free lists, the driver's buffers and mappings.
                fprintf(stderr, "bench_view3dprogram: heap in use added %.0f MB\n",
                        heapInUseMegabytes() - heapBefore);
                if (auto *labels = Tavrin::View3d::LabelsOnDemand::instance())
                    fprintf(stderr, "bench_view3dprogram: %d labels made\n",
                            labels->madeLabelCount());
                QTest::qWait(1000);
                f.settledMb = statusMegabytes("VmRSS") - before;
                endHereIfAsked("BENCH_EXIT_SETTLED");
                clock.fill(f, f.madeMs);
                f.nodes = sceneNodes();
                f.sections = sceneSections();
                Tavrin::View3d::SceneRoot *root = Tavrin::View3d::SceneRoot::instance();
                const auto *parkedNodes = Tavrin::View3d::NodeInstances::existing(root);
                const auto *parkedSections = Tavrin::View3d::SectionInstances::existing(root);
                fprintf(stderr, "bench_view3dprogram: drawn as instances: %d nodes, %d sections\n",
                        parkedNodes ? parkedNodes->parkedCount() : 0,
                        parkedSections ? parkedSections->parkedCount() : 0);
                if (parkedNodes)
                    fprintf(stderr,
                            "bench_view3dprogram: manholes drawn near %d, far %d; camera %.0f m "
                            "from the view's centre, field of view %.1f degrees\n",
                            parkedNodes->drawnManholes(), parkedNodes->drawnFarManholes(),
                            double((Tavrin::View3d::SceneRoot::camera()->position()
                                    - Tavrin::View3d::SceneRoot::camera()->viewCenter())
                                           .length()),
                            double(Tavrin::View3d::SceneRoot::camera()->fieldOfView()));
                if (qEnvironmentVariableIsSet("BENCH_LABELS_SHARE"))
                    printLabelsShare(clock, limitS);
            }
            printResult(qPrintable(name), sections, f);
        }
        head.disconnect();
        QThreadPool::globalInstance()->waitForDone(10000);
        // The process ends here: the program's own shut-down is not measured.
        fflush(stdout);
        _exit(status);
    }
    return status;
}

const char plainQml[] = R"(
import QtQuick 2.15
import QtQuick.Scene3D 2.15
import Qt3D.Core 2.15
import Qt3D.Render 2.15
import Qt3D.Extras 2.15
Item {
    width: 1280; height: 800
    property var sceneRoot: root
    Scene3D {
        anchors.fill: parent
        aspects: ["logic"]
        Entity {
            id: root
            Camera {
                id: camera
                fieldOfView: 45; nearPlane: 1; farPlane: 100000
                position: Qt.vector3d(0, 600, 0.01)
                viewCenter: Qt.vector3d(0, 0, 0)
                upVector: Qt.vector3d(0, 0, -1)
            }
            components: [
                RenderSettings {
                    activeFrameGraph: ForwardRenderer { camera: camera; clearColor: "white" }
                }
            ]
        }
    }
}
)";

// As many plain entities as the network has nodes and sections, in slices of the event loop.
int runPlainCase(int sections, int limitS, int argc, char *argv[])
{
    XvfbDisplay xvfb;
    const QString display = xvfb.start(1280, 800);
    if (display.isEmpty())
        return 1;
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    QFile qml(folder.filePath(QStringLiteral("plain.qml")));
    if (!qml.open(QIODevice::WriteOnly) || qml.write(plainQml) < 0)
        return 1;
    qml.close();
    QQuickView view;
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    QQuickItem *item = view.rootObject();
    if (!item) {
        fprintf(stderr, "bench_view3dprogram: the plain scene did not load\n");
        return 1;
    }
    view.resize(1280, 800);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;
    QTest::qWait(2000);
    auto *root = qobject_cast<Qt3DCore::QEntity *>(item->property("sceneRoot").value<QObject *>());
    if (!root)
        return 1;
    const int count = sections * (NodesPerSection + 1);
    std::atomic<int> made{0};
    FrameClock clock(&view, [&made] { return made.load() > 0; });
    // One mesh and material per 128 entities, as the program shares its own: Qt 3D 5.15 lists
    // every holder of a component each time one more takes it, so one for all is quadratic.
    Qt3DExtras::QSphereMesh *mesh = nullptr;
    Qt3DExtras::QPhongMaterial *material = nullptr;
    Figures f;
    const double before = statusMegabytes("VmRSS");
    resetPeak();
    clock.start();
    QTimer slices;
    QObject::connect(&slices, &QTimer::timeout, [&] {
        QElapsedTimer slice;
        slice.start();
        int i = made.load();
        for (; i < count && (i == made.load() || slice.elapsed() < SliceMs); ++i) {
            if (i % SharedHolders == 0) {
                mesh = new Qt3DExtras::QSphereMesh(root);
                mesh->setRadius(1.5f);
                material = new Qt3DExtras::QPhongMaterial(root);
                material->setDiffuse(Qt::darkGreen);
            }
            auto *entity = new Qt3DCore::QEntity(root);
            auto *transform = new Qt3DCore::QTransform(entity);
            transform->setTranslation(QVector3D(float(i % 40) * 20 - 400, 0, float(i / 40) * -20));
            entity->addComponent(mesh);
            entity->addComponent(material);
            entity->addComponent(transform);
        }
        made = i;
        if (i >= count)
            slices.stop();
    });
    slices.start(0);
    f.madeMs = runUntil(
            clock, [&] { return made.load() >= count; }, limitS);
    f.addedMb = statusMegabytes("VmRSS") - before;
    f.peakMb = statusMegabytes("VmHWM") - before;
    // Made within a frame: the frame that shows it comes after.
    QTest::qWait(1000);
    f.settledMb = statusMegabytes("VmRSS") - before;
    clock.fill(f, f.madeMs);
    f.nodes = made.load();
    printResult("plain", sections, f);
    fflush(stdout);
    _exit(0);
}

struct Row
{
    QString name;
    int sections = 0;
    Figures f;
    bool ran = false;
};

QString figure(double value, const char *unit)
{
    return value < 0 ? QStringLiteral("-")
                     : QStringLiteral("%1 %2").arg(value, 0, 'f', 0).arg(unit);
}

QString ratio(double a, double b)
{
    return a > 0 && b > 0 ? QStringLiteral("%1x").arg(a / b, 0, 'f', 1) : QStringLiteral("-");
}

int runParent(const QStringList &sizes, const QStringList &cases, int limitS)
{
    QMap<QString, Row> rows;
    for (const QString &size : sizes) {
        for (const QString &name : cases) {
            fprintf(stderr, "== %s, %s sections\n", qPrintable(name), qPrintable(size));
            // The child ends without its own shut-down, so it leaves its temporary folders
            // (the program's environment, the project): they go with this one.
            QTemporaryDir scratch;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TMPDIR"), scratch.path());
            QProcess child;
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), name, size, QString::number(limitS)});
            child.waitForFinished((limitS + 300) * 1000);
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
            Row row;
            row.name = name;
            row.sections = size.toInt();
            for (const QString &line :
                 QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const QStringList p = line.split(QLatin1Char(' '));
                if (p.size() != 12 || p[0] != QLatin1String("RESULT"))
                    continue;
                row.ran = true;
                row.f.firstMs = p[3].toDouble();
                row.f.gapMs = p[4].toDouble();
                row.f.madeMs = p[5].toDouble();
                row.f.addedMb = p[6].toDouble();
                row.f.peakMb = p[7].toDouble();
                row.f.nodes = p[8].toInt();
                row.f.sections = p[9].toInt();
                row.f.frames = p[10].toInt();
                row.f.settledMb = p[11].toDouble();
            }
            rows.insert(name + size, row);
        }
    }
    printf("\n%-8s %8s %8s %11s %11s %22s %10s %10s %10s %8s %6s\n", "case", "sections", "nodes",
           "first", "longest gap", "made", "added", "peak", "settled", "sections", "frames");
    for (const QString &size : sizes) {
        for (const QString &name : cases) {
            const Row row = rows.value(name + size);
            const QString made = !row.ran ? QStringLiteral("no result")
                                 : row.f.madeMs < 0
                                         ? QStringLiteral("not made within %1 s").arg(limitS)
                                         : figure(row.f.madeMs, "ms");
            printf("%-8s %8d %8d %11s %11s %22s %10s %10s %10s %8d %6d\n", qPrintable(name),
                   size.toInt(), row.f.nodes, qPrintable(figure(row.f.firstMs, "ms")),
                   qPrintable(figure(row.f.gapMs, "ms")), qPrintable(made),
                   qPrintable(figure(row.f.addedMb, "MB")), qPrintable(figure(row.f.peakMb, "MB")),
                   qPrintable(figure(row.f.settledMb, "MB")), row.f.sections, row.f.frames);
        }
    }
    printf("\nratios of the program to the baselines\n%8s %14s %14s %14s %14s\n", "sections",
           "made/read", "made/plain", "memory/read", "memory/plain");
    for (const QString &size : sizes) {
        const Figures p = rows.value(QStringLiteral("program") + size).f;
        const Figures r = rows.value(QStringLiteral("read") + size).f;
        const Figures b = rows.value(QStringLiteral("plain") + size).f;
        printf("%8d %14s %14s %14s %14s\n", size.toInt(), qPrintable(ratio(p.madeMs, r.madeMs)),
               qPrintable(ratio(p.madeMs, b.madeMs)), qPrintable(ratio(p.addedMb, r.addedMb)),
               qPrintable(ratio(p.addedMb, b.addedMb)));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        const int sections = atoi(argv[3]);
        const int limitS = atoi(argv[4]);
        int one = 1;
        if (name == QLatin1String("plain"))
            return runPlainCase(sections, limitS, one, argv);
        return runProgramCase(name, sections, limitS, one, argv);
    }
    QStringList sizes{QStringLiteral("200"), QStringLiteral("2000"), QStringLiteral("6000")};
    QStringList cases{QStringLiteral("program"), QStringLiteral("read"), QStringLiteral("plain")};
    int limitS = 180;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (qstrcmp(argv[i], "--sizes") == 0)
            sizes = value.split(QLatin1Char(','));
        else if (qstrcmp(argv[i], "--cases") == 0)
            cases = value.split(QLatin1Char(','));
        else if (qstrcmp(argv[i], "--limit") == 0)
            limitS = value.toInt();
    }
    QCoreApplication application(argc, argv);
    return runParent(sizes, cases, limitS);
}
