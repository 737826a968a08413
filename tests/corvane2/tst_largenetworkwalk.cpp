// The 3D view of a large network in the real program under an X server of the test's own with
// Mesa's software OpenGL: a 3D project of 600 sections and 6,000 nodes open, home's 3D page
// tapped, and while the scene is made the operator taps the view panel's button every 150 ms;
// the window draws the taps within 100 ms (their median).

#include "corvaneapplication.h"
#include "programenvironment.h"
#include "view3dwalkhelpers.h"

#include "libprojectdb/projectfixture.h"
#include "libprojectdb/sqlite3tool.h"
#include "libscene3d/httpstub.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/entitiesmanager.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/sectioninstances.h"
#include "testsupport/gridnetwork.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

constexpr int Sections = 600;
constexpr int Nodes = 6000;

// Nodes on a 20 m grid of 40 a row, the first 601 joined by the sections in a chain, each
// section with one inspection along it and one observation; the rest without a pipe.
QString largeNetworkRows()
{
    return QStringLiteral("BEGIN;") + TestSupport::gridNetworkRows(Nodes, Sections, 1)
           + QStringLiteral("COMMIT;");
}

Tavrin::View3d::EntitiesManager *sceneRegistry()
{
    Tavrin::View3d::SceneRoot *root = Tavrin::View3d::SceneRoot::instance();
    return root ? &root->entitiesManager() : nullptr;
}

// The window's frames: each swap with the number of synchronisations begun before it, timed on
// one clock from the render thread. A frame whose synchronisation began after a tap shows it.
class FrameLog
{
public:
    explicit FrameLog(QQuickWindow *window)
    {
        m_clock.start();
        m_synced = QObject::connect(
                window, &QQuickWindow::beforeSynchronizing, window,
                [this] {
                    m_syncedAt = m_clock.nsecsElapsed();
                    ++m_syncs;
                },
                Qt::DirectConnection);
        m_swapped = QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [this] {
                    QMutexLocker lock(&m_mutex);
                    const qint64 at = m_clock.nsecsElapsed();
                    m_swaps.push_back({at, m_syncs.load()});
                    m_drawn.push_back(at - m_syncedAt);
                },
                Qt::DirectConnection);
    }
    ~FrameLog()
    {
        QObject::disconnect(m_synced);
        QObject::disconnect(m_swapped);
    }
    qint64 now() const { return m_clock.nsecsElapsed(); }
    int syncs() const { return m_syncs.load(); }
    // When the first frame synchronised after that count was swapped; -1 while none was.
    qint64 swappedAfter(int syncs) const
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &[at, synced] : m_swaps) {
            if (synced > syncs)
                return at;
        }
        return -1;
    }

    // The times between the swaps in that span, in ms.
    std::vector<qint64> swapGaps(qint64 from, qint64 to) const
    {
        QMutexLocker lock(&m_mutex);
        std::vector<qint64> gaps;
        for (size_t i = 1; i < m_swaps.size(); ++i) {
            if (m_swaps[i - 1].first >= from && m_swaps[i].first <= to)
                gaps.push_back((m_swaps[i].first - m_swaps[i - 1].first) / 1000000);
        }
        return gaps;
    }

    // The median time from a frame's synchronisation to its swap, in ms; -1 without frames.
    qint64 medianFrameTime() const
    {
        QMutexLocker lock(&m_mutex);
        if (m_drawn.empty())
            return -1;
        std::vector<qint64> drawn = m_drawn;
        std::sort(drawn.begin(), drawn.end());
        return drawn[drawn.size() / 2] / 1000000;
    }
    int frames() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_swaps.size());
    }

private:
    QElapsedTimer m_clock;
    std::atomic<int> m_syncs{0};
    // Written on the render thread only, as the swaps are.
    qint64 m_syncedAt = 0;
    std::vector<qint64> m_drawn;
    mutable QMutex m_mutex;
    std::vector<std::pair<qint64, int>> m_swaps;
    QMetaObject::Connection m_synced;
    QMetaObject::Connection m_swapped;
};

// The event loop runs until that time of the log's clock.
void runUntil(const FrameLog &log, qint64 at)
{
    const qint64 left = (at - log.now()) / 1000000;
    if (left <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestLargeNetworkWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestLargeNetworkWalk(CorvaneApplication &application) : ProgramWalker(application) { }

private slots:
    void initTestCase();
    void tapsAreDrawnWhileTheSceneIsMade();
    void aFrameOfTheMadeSceneIsDrawnQuickly();
    void aTapSelectsANodeDrawnAsAnInstance();
    void aTapSelectsASectionDrawnAsAnInstance();
    void cleanupTestCase();

private:
    // Taps there; empty when the object of that guid is then selected, else what was.
    QString tapSelects(const QPointF &at, const QString &guid);

    HttpStub m_stub;
    QTemporaryDir m_projects;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    // The heap's trims before the scene was made.
    int m_trimsBefore = -1;
};

void TestLargeNetworkWalk::initTestCase()
{
    // By the wall clock, as every wait here: QTRY counts its turns, and a turn of this scene on a
    // loaded machine can take seconds.
    QVERIFY(QTest::qWaitFor([this] { return m_application.isInitialized(); }, 60000));
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    QVERIFY(useMapStub(*this, m_stub, 5700000, 500000));
}

// Taps at 150 ms, each timed from when it was due: a tap that waits for a slice of the scene
// waits as the operator's would. A fast machine makes the scene before ten taps have come: the
// project is then closed and opened again, and the taps go on over the next making.
void TestLargeNetworkWalk::tapsAreDrawnWhileTheSceneIsMade()
{
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(m_projects.path(), QStringLiteral("Large3d"),
                                              QString(), QString(), fixture));
    bool written = false;
    runSqlite3(fixture.database, QString(), &written, largeNetworkRows().toUtf8());
    QVERIFY(written);
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(m_project));
    Tavrin::AppState::instance()->setActiveJob(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("job")));
    QVERIFY(QTest::qWaitFor(
            [this] {
                return value(QStringLiteral("merivane.appStateData.project3dActive")).toBool();
            },
            20000));
    QVERIFY(enterHomeWithThe3dPage(*this));

    auto *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    QVERIFY(window);
    m_trimsBefore = m_application.heapTrimmer().trims();
    FrameLog log(window);
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    // The project's read is one turn of the event loop; the scene is made in slices after it.
    QVERIFY(QTest::qWaitFor([] { return sceneRegistry() && sceneRegistry()->waitingCount() > 0; },
                            60000));
    QVERIFY(QTest::qWaitFor(
            [this] {
                return value(QStringLiteral("pageStack.currentItem.isOnLeftDashboard()")).toBool();
            },
            10000));
    const QString button = QStringLiteral("leftSwitchViewPopup");
    QVERIFY(QTest::qWaitFor([&] { return findVisibleItem(currentScreen(), button) != nullptr; },
                            10000));

    QQuickItem *item = findVisibleItem(currentScreen(), button);
    const QPoint at = scenePoint(item);
    constexpr qint64 period = 150 * 1000000LL;
    // Enough taps for their median to say something; a machine that makes the scene in less
    // time than they take makes it again under the taps, as often as needed.
    constexpr size_t enoughTaps = 10;
    constexpr int makings = 8;
    // Each tap when it was due, and the frames synchronised before it.
    std::vector<std::pair<qint64, int>> taps;
    // The spans of the log's clock in which the taps came, one a making.
    std::vector<std::pair<qint64, qint64>> spans;
    // A slow machine ends the taps by the clock rather than by their number.
    QDeadlineTimer tapping(30000);
    QStringList madeIn;
    for (int round = 0; taps.size() < enoughTaps && round < makings && !tapping.hasExpired();
         ++round) {
        if (round > 0) {
            // The project closed empties the scene; opened again, the scene is made anew on the
            // page still shown.
            auto *state = Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData();
            Tavrin::AppState::instance()->setActiveJob(nullptr);
            state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject());
            QVERIFY(QTest::qWaitFor(
                    [] { return Tavrin::View3d::SceneEntities::instance()->getNodes()->isEmpty(); },
                    20000));
            QTest::qWait(500);
            state->setActiveProject(Tavrin::QmlWrapper::CQmlDomainObject(m_project));
            Tavrin::AppState::instance()->setActiveJob(m_project->lookupObject(
                    Tavrin::Database::DBTableTypeJob, QStringLiteral("job")));
            QVERIFY(QTest::qWaitFor(
                    [] { return sceneRegistry() && sceneRegistry()->waitingCount() > 0; }, 60000));
        }
        const size_t before = taps.size();
        const qint64 start = log.now() + period;
        const auto due = [&] {
            return start + qint64(taps.size() - before) * period;
        };
        while (taps.size() < 40 && !tapping.hasExpired() && sceneRegistry()
               && sceneRegistry()->waitingCount() > 0) {
            runUntil(log, due());
            // Taps that came while the program was busy wait together, as the window system's
            // queue hands them over.
            for (qint64 dueAt = due(); dueAt <= log.now() && taps.size() < 40; dueAt = due()) {
                taps.emplace_back(dueAt, log.syncs());
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            }
        }
        if (taps.size() > before)
            spans.emplace_back(start, taps.back().first);
        madeIn << QStringLiteral("%1 taps over %2 ms")
                          .arg(taps.size() - before)
                          .arg(taps.size() > before ? (taps.back().first - start) / 1000000 : 0);
    }
    qInfo("the makings of the scene: %s", qPrintable(madeIn.join(QStringLiteral(", "))));
    QVERIFY2(taps.size() >= enoughTaps, qPrintable(madeIn.join(QStringLiteral(", "))));
    const int built = Tavrin::View3d::SceneEntities::instance()->getNodes()->size();
    const int waiting = sceneRegistry() ? sceneRegistry()->waitingCount() : -1;
    QTest::qWait(2000);
    shot(QStringLiteral("largenetworkwalk-while-made.png"));
    QStringList late;
    std::vector<qint64> waits;
    for (size_t i = 0; i < taps.size(); ++i) {
        const qint64 swapped = log.swappedAfter(taps[i].second);
        const qint64 waited = swapped < 0 ? 2000 : (swapped - taps[i].first) / 1000000;
        waits.push_back(waited);
        if (waited > 100)
            late << QStringLiteral("tap %1: %2 ms").arg(i).arg(waited);
    }
    std::vector<qint64> sorted = waits;
    std::sort(sorted.begin(), sorted.end());
    std::vector<qint64> gaps;
    for (const auto &[from, to] : spans) {
        const std::vector<qint64> more = log.swapGaps(from, to);
        gaps.insert(gaps.end(), more.begin(), more.end());
    }
    std::sort(gaps.begin(), gaps.end());
    const qint64 median = gaps.empty() ? -1 : gaps[gaps.size() / 2];
    const qint64 longest = gaps.empty() ? -1 : gaps.back();
    qInfo("%d taps while the scene was made (%d nodes built, %d waiting after them): the longest "
          "wait for a frame %lld ms, the median %lld ms, %d above 100 ms; frames swapped %lld ms "
          "apart (median), %lld ms at most",
          int(taps.size()), built, waiting, sorted.back(), sorted[sorted.size() / 2],
          int(late.size()), median, longest);
    qInfo("late: %s", qPrintable(late.join(QStringLiteral(", "))));
    // The scene's changes reach Qt 3D in hand-overs, a press pauses the slices, and a slice is
    // about a frame long. Qt's Scene3D has the whole window drawn again after every frame, so a
    // tap waits for the slice under way, the frame being drawn, the next sync and its own frame:
    // about three and a half frames. With Mesa's software renderer on the tests' two threads a
    // frame costs 10-30 ms, and on a loaded machine a stalled frame holds a few taps back
    // 100-380 ms; the taps' median is what stays within 100 ms, or four frames where a frame
    // costs more than 25 ms.
    const qint64 tapMedian = sorted[sorted.size() / 2];
    QVERIFY2(
            tapMedian <= std::max<qint64>(100, 4 * median),
            qPrintable(
                    QStringLiteral("median %1 ms, frames %2 ms apart").arg(tapMedian).arg(median)));
}

// The made scene at rest, labels shown: the window draws a frame in at most 45 ms with the software
// renderer. Qt's Scene3D asks for a frame after every frame, so what a frame costs is what a tap
// waits for, several times over; the street map under the scene, drawn anew in each, made it
// about 55 ms.
void TestLargeNetworkWalk::aFrameOfTheMadeSceneIsDrawnQuickly()
{
    QVERIFY(m_project);
    QVERIFY(QTest::qWaitFor([] { return sceneRegistry() && sceneRegistry()->waitingCount() == 0; },
                            180000));
    QTest::qWait(3000);
    auto *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    QVERIFY(window);
    FrameLog log(window);
    // A frame asked for now, should nothing else ask.
    window->update();
    QTest::qWait(3000);
    const qint64 frameTime = log.medianFrameTime();
    qInfo("the made scene at rest: %d frames in 3 s, each drawn in %lld ms (median)", log.frames(),
          frameTime);
    QVERIFY2(frameTime >= 0, "no frame was drawn");
    QVERIFY2(frameTime <= 45, qPrintable(QStringLiteral("%1 ms").arg(frameTime)));
}

// The labels switched off in the layers panel, the made scene's nodes are drawn as instances: a tap
// on one selects that node, which draws itself while selected.
void TestLargeNetworkWalk::aTapSelectsANodeDrawnAsAnInstance()
{
    using Tavrin::View3d::Node;
    QVERIFY(m_project);
    QVERIFY(QTest::qWaitFor([] { return sceneRegistry() && sceneRegistry()->waitingCount() == 0; },
                            180000));
    // What making the scene freed goes back to the system while it is made (its 7,200 objects
    // are told of every 2,000) and once it is made.
    QVERIFY(m_trimsBefore >= 0);
    QVERIFY2(QTest::qWaitFor(
                     [this] { return m_application.heapTrimmer().trims() >= m_trimsBefore + 2; },
                     10000),
             qPrintable(QString::number(m_application.heapTrimmer().trims() - m_trimsBefore)));
    QVERIFY(tapInDashboardPanel(*this, QStringLiteral("leftLayersPopup"),
                                QStringLiteral("toggleAllLabelsButton")));
    QVERIFY(QTest::qWaitFor([] { return !Tavrin::View3d::GlobalNav::instance()->labelsVisible(); },
                            5000));
    // The panel closes after its command (else its button closes it): the view is left to taps.
    const auto panelClosed = [this] {
        QQuickItem *button =
                findVisibleItem(currentScreen(), QStringLiteral("toggleAllLabelsButton"));
        return !button || !onWindow(button);
    };
    if (!QTest::qWaitFor(panelClosed, 2000))
        QVERIFY(tapNamed(QStringLiteral("leftLayersPopup")));
    QVERIFY(QTest::qWaitFor(panelClosed, 5000));
    // A node parked again once its label is let go, well inside the view and clear of the others
    // on the screen, tapped on its top beside the pipes that meet there (they lie over its
    // middle, and a tap there is theirs).
    const QRect inside(120, 160, 900, 420);
    Node *target = nullptr;
    QPointF at;
    const auto distanceToLine = [](const QPointF &p, const QPointF &a, const QPointF &b) {
        const QPointF ab = b - a;
        const double length = std::hypot(ab.x(), ab.y());
        const QPointF ap = p - a;
        return length < 1e-6 ? std::hypot(ap.x(), ap.y())
                             : std::abs(ab.x() * ap.y() - ab.y() * ap.x()) / length;
    };
    const auto findTarget = [&] {
        const QList<Node *> nodes = Tavrin::View3d::SceneEntities::instance()->getNodes()->values();
        QVector<QPointF> points;
        points.reserve(nodes.size());
        for (Node *node : nodes)
            points << windowPointFOfScene(*this, node->position());
        QVector<QPair<QPointF, QPointF>> segments;
        for (Tavrin::View3d::Section *section :
             Tavrin::View3d::SceneEntities::instance()->pipeEntities.getPipeEntities())
            if (section->startNode() && section->endNode())
                segments << qMakePair(windowPointFOfScene(*this, section->startNode()->position()),
                                      windowPointFOfScene(*this, section->endNode()->position()));
        for (int i = 0; i < nodes.size(); ++i) {
            Node *node = nodes[i];
            if (!node->isParked() || !node->isVisible() || !inside.contains(points[i].toPoint()))
                continue;
            bool clear = true;
            for (int j = 0; j < nodes.size() && clear; ++j)
                clear = j == i || (points[j] - points[i]).manhattanLength() > 20;
            const QPointF rim =
                    windowPointFOfScene(*this, node->position() + QVector3D(node->radius(), 0, 0));
            const double radius = std::hypot(rim.x() - points[i].x(), rim.y() - points[i].y());
            if (!clear || radius < 2.5)
                continue;
            // Every pipe drawn near it: its own and those passing over it.
            QVector<QPair<QPointF, QPointF>> pipes;
            for (const QPair<QPointF, QPointF> &pipe : qAsConst(segments)) {
                const QRectF box =
                        QRectF(pipe.first, pipe.second).normalized().adjusted(-4, -4, 4, 4);
                if (box.contains(points[i]))
                    pipes << pipe;
            }
            // Of eight points at 0.6 of the top's radius, the one furthest from the pipes.
            double best = -1;
            for (int k = 0; k < 8; ++k) {
                const double angle = k * M_PI / 4;
                // The pixel the tap lands on.
                const QPointF candidate = QPointF(
                        (points[i] + 0.6 * radius * QPointF(std::cos(angle), std::sin(angle)))
                                .toPoint());
                const QPointF off = candidate - points[i];
                if (std::hypot(off.x(), off.y()) > 0.85 * radius)
                    continue;
                double nearest = 1e9;
                for (const QPair<QPointF, QPointF> &pipe : qAsConst(pipes))
                    nearest = std::min(nearest, distanceToLine(candidate, pipe.first, pipe.second));
                if (nearest > best) {
                    best = nearest;
                    at = candidate;
                }
            }
            if (best > 1.2) {
                target = node;
                return true;
            }
        }
        return false;
    };
    QVERIFY(QTest::qWaitFor(findTarget, 20000));
    const QString missed = tapSelects(at, target->guid());
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QVERIFY(!target->isParked());
    QTest::qWait(500);
    shot(QStringLiteral("largenetworkwalk-instance-selected.png"));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
}

// After the case before: labels off, nothing selected. A section drawn as instances, tapped on its
// pipe's middle where no other object is drawn, is selected and stands in the scene again.
void TestLargeNetworkWalk::aTapSelectsASectionDrawnAsAnInstance()
{
    using Tavrin::View3d::Section;
    QVERIFY(m_project);
    const QRect inside(120, 160, 900, 420);
    Section *target = nullptr;
    QPointF at;
    const auto distanceToLine = [](const QPointF &p, const QPointF &a, const QPointF &b) {
        const QPointF ab = b - a;
        const double length2 = ab.x() * ab.x() + ab.y() * ab.y();
        const double t =
                length2 < 1e-9 ? 0.0
                               : std::clamp(((p - a).x() * ab.x() + (p - a).y() * ab.y()) / length2,
                                            0.0, 1.0);
        const QPointF off = p - (a + t * ab);
        return std::hypot(off.x(), off.y());
    };
    double widest = 0;
    auto *scene = value(QStringLiteral("window3d.scene3d")).value<QQuickItem *>();
    QVERIFY(scene);
    const auto landsOn = [scene](Section *section, const QPointF &window) {
        auto *parked =
                Tavrin::View3d::SectionInstances::existing(Tavrin::View3d::SceneRoot::instance());
        return parked && parked->sectionAt(scene->mapFromScene(window)) == section;
    };
    const auto findTarget = [&] {
        target = nullptr;
        widest = 0;
        Tavrin::View3d::SceneEntities *entities = Tavrin::View3d::SceneEntities::instance();
        QVector<QPointF> nodes;
        for (Tavrin::View3d::Node *node : entities->getNodes()->values())
            if (node->isVisible())
                nodes << windowPointFOfScene(*this, node->position());
        const QList<Section *> sections = entities->pipeEntities.getPipeEntities();
        QVector<QPair<QPointF, QPointF>> lines;
        for (Section *section : sections) {
            const QVector<QVector3D> points =
                    section->pipe() ? section->pipe()->getShapePoints() : QVector<QVector3D>();
            for (int i = 1; i < points.size(); ++i)
                lines << qMakePair(windowPointFOfScene(*this, points[i - 1]),
                                   windowPointFOfScene(*this, points[i]));
        }
        for (Section *section : sections) {
            if (!section->isParked() || !section->pipe())
                continue;
            const QVector3D middle =
                    section->pipe()
                            ->getTransformMatrixAtDistance(section->pipe()->length() / 2)
                            .column(3)
                            .toVector3D();
            const QPointF exact = windowPointFOfScene(*this, middle);
            const QPointF point = QPointF(exact.toPoint());
            if (!inside.contains(point.toPoint()))
                continue;
            // The widest on the screen, for the pixel the tap lands on.
            const QVector3D along =
                    section->pipe()
                            ->getTransformMatrixAtDistance(section->pipe()->length() / 2)
                            .column(2)
                            .toVector3D();
            const QVector3D across =
                    QVector3D::crossProduct(along, QVector3D(0, 1, 0)).normalized();
            const QPointF rim =
                    windowPointFOfScene(*this, middle + section->pipe()->radius() * across);
            const double width = std::hypot(rim.x() - exact.x(), rim.y() - exact.y());
            if (width < 0.8 || width <= widest)
                continue;
            bool clear = true;
            for (const QPointF &node : qAsConst(nodes))
                clear = clear && (node - point).manhattanLength() > 24;
            int near = 0;
            for (const QPair<QPointF, QPointF> &line : qAsConst(lines))
                near += distanceToLine(point, line.first, line.second) < 8 ? 1 : 0;
            // Only its own pipe passes there, and the pixel the tap lands on is on it.
            if (clear && near == 1 && landsOn(section, point)) {
                target = section;
                at = point;
                widest = width;
            }
        }
        return target != nullptr;
    };
    // The camera may still be on its way from the selection before.
    QVector3D lastCamera;
    QElapsedTimer still;
    still.start();
    QVERIFY(QTest::qWaitFor(
            [&] {
                Qt3DRender::QCamera *camera = Tavrin::View3d::SceneRoot::camera();
                if (!camera)
                    return false;
                if ((camera->position() - lastCamera).lengthSquared() > 1e-6f) {
                    lastCamera = camera->position();
                    still.restart();
                }
                return still.elapsed() > 700;
            },
            20000));
    QVERIFY(QTest::qWaitFor(findTarget, 20000));
    const QString missed = tapSelects(at, target->guid());
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QVERIFY(!target->isParked());
    QTest::qWait(500);
    shot(QStringLiteral("largenetworkwalk-section-instance-selected.png"));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QVERIFY(QTest::qWaitFor([&] { return target->isParked(); }, 10000));
}

QString TestLargeNetworkWalk::tapSelects(const QPointF &at, const QString &guid)
{
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    if (QTest::qWaitFor([&] { return selectedSceneGuid(*this) == guid; }, 10000))
        return QString();
    return QStringLiteral("%1 at %2,%3; selected: %4")
            .arg(guid)
            .arg(at.x())
            .arg(at.y())
            .arg(selectedSceneGuid(*this));
}

void TestLargeNetworkWalk::cleanupTestCase()
{
    if (m_project)
        value(QStringLiteral("merivane.appStateData.activeProject = "
                             "merivane.appStateData.lookupObject(\"\")"));
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_largenetworkwalk"))
        return 1;
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    return runProgramWalk<TestLargeNetworkWalk>(argc, argv);
}

#include "tst_largenetworkwalk.moc"
