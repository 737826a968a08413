// The 3D window of the program's QML with its map and Qt 3D scene, drawn with Mesa's software
// OpenGL under an X server of the test's own: it loads without QML warnings, tells the scene
// root once that it is complete and only after the geo projector is ready, draws the grid, and
// its camera moves as the operator's commands and drags ask.
#include "httpstub.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/renderable.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libsettings/capplicationsettings.h"
#include "renderedframes.h"

#include <QGeoCoordinate>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace Tavrin::View3d;

namespace {

QMutex qmlMessagesLock;
QStringList qmlMessages;
QtMessageHandler previousHandler = nullptr;

// Warnings of the QML files (they name their file) and console errors.
void collectQmlMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg)
        && (text.contains(QLatin1String("file:")) || text.contains(QLatin1String("qrc:"))
            || text.contains(QLatin1String(".qml")))) {
        QMutexLocker locker(&qmlMessagesLock);
        qmlMessages << text;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

QStringList takeQmlMessages()
{
    QMutexLocker locker(&qmlMessagesLock);
    QStringList taken = qmlMessages;
    qmlMessages.clear();
    return taken;
}

template<typename T>
QObject *cppOwned(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

// Runs of pixels darker than the empty map (#E6E6E6) along one row between the button columns:
// one per grid line crossing it.
int darkRuns(const QImage &image, int row)
{
    int runs = 0;
    bool inside = false;
    for (int x = 80; x < image.width() - 80; ++x) {
        const QColor c = image.pixelColor(x, row);
        const bool dark = c.red() < 200 && c.green() < 200 && c.blue() < 200;
        if (dark && !inside)
            ++runs;
        inside = dark;
    }
    return runs;
}

// Grabs the window until a frame passes or the time is up; the last frame. By the clock, not by
// a count of tries: a software grab on a loaded machine takes long, and a loop that counts
// tries would run many times its time.
QImage grabUntil(QQuickWindow *window, const std::function<bool(const QImage &)> &passes,
                 int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QImage frame = window->grabWindow();
    while (!passes(frame) && !deadline.hasExpired()) {
        QTest::qWait(100);
        frame = window->grabWindow();
    }
    return frame;
}

} // namespace

class TestView3dWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsAndCompletesOnce();
    void gridIsDrawn();
    void safeTranslation_data();
    void safeTranslation();
    void dragZoom_data();
    void dragZoom();
    void topFrontThen3dKeepsTheElevation();
    void leavingSplitView_data();
    void leavingSplitView();
    void lateralButtonNeedsACloseCamera();
    void switchModeOutside3d();
    void pendingConnectionEndsWithSplitView_data();
    void pendingConnectionEndsWithSplitView();
    void connectButtonsLeadToApplyOrCancel_data();
    void floorButtonSelectsAndClears();
    void compassAndPhotoScale_data();
    void compassAndPhotoScale();
    void connectButtonsLeadToApplyOrCancel();
    void mapTilesAreRequestedAndDrawn();
    void mapDragMovesNorthAndTheProjectorFollows();
    void navigationModeDragLeavesTheProjector();
    void addressInAnEmptySceneMovesTheProjector();
    void addressInAPlacedSceneMovesOnlyTheCamera();
    void geocodingErrorIsPassedOn();
    void cleanupTestCase();

private:
    QVariant eval(const QString &expression)
    {
        QQmlExpression e(m_engine->rootContext(), m_root, expression);
        const QVariant value = e.evaluate();
        if (e.hasError())
            qWarning("%s", qPrintable(e.error().toString()));
        return value;
    }
    void setCamera(QVector3D position, QVector3D center, QVector3D up, int viewType)
    {
        QObject *camera = eval(QStringLiteral("window3d.scene3d.camera")).value<QObject *>();
        QVERIFY(camera);
        camera->setProperty("viewType", viewType);
        camera->setProperty("position", position);
        camera->setProperty("viewCenter", center);
        camera->setProperty("upVector", up);
    }
    QVector3D vec(const QString &expression) { return eval(expression).value<QVector3D>(); }

    static QGeoCoordinate geoOf(QVector3D point)
    {
        const QVector3D geo = GdalGeoProjector::instance()->geoCoordsDegFromPointOnGround(
                point.x(), point.y(), point.z());
        return QGeoCoordinate(geo.y(), geo.x());
    }
    QGeoCoordinate mapCenter()
    {
        return QGeoCoordinate(
                eval(QStringLiteral("window3d.map.mapItem.center.latitude")).toDouble(),
                eval(QStringLiteral("window3d.map.mapItem.center.longitude")).toDouble());
    }

    HttpStub m_stub;
    QQmlApplicationEngine *m_engine = nullptr;
    QObject *m_root = nullptr;
    QQuickWindow *m_window = nullptr;
};

void TestView3dWindow::initTestCase()
{
    RenderedFrames::collectShaderWarnings();
    previousHandler = qInstallMessageHandler(collectQmlMessages);
    SceneRoot::registerMetaTypes();
    qmlRegisterSingletonType<GdalGeoProjector>(
            "Tavrin.Geo", 1, 0, "GeoProjector",
            [](QQmlEngine *, QJSEngine *) { return cppOwned(GdalGeoProjector::instance()); });
    qmlRegisterSingletonType<CApplicationSettingsLastAddress>(
            "Tavrin.Shared", 1, 0, "AppSettingsLastAddress", [](QQmlEngine *, QJSEngine *) {
                return cppOwned(CApplicationSettingsLastAddress::instance());
            });
    GdalGeoProjector::instance()->deinit();
    m_engine = new QQmlApplicationEngine(this);
    m_engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("GlobalNav"), GlobalNav::instance());
    context->setContextProperty(QStringLiteral("FloorNav"), FloorNav::instance());
    context->setContextProperty(QStringLiteral("Utils3D"), Utils3d::instance());
    QVERIFY(m_stub.start());
    context->setContextProperty(QStringLiteral("stubUrl"), m_stub.url());
    m_engine->load(QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/WindowHarness.qml")));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_root = m_engine->rootObjects().first();
    m_window = qobject_cast<QQuickWindow *>(m_root);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Scene and map come from the asynchronous loader; the scene root hears of the completion once,
// when the map has initialised the projector, and not again when the projector is set up anew.
void TestView3dWindow::loadsAndCompletesOnce()
{
    QTRY_VERIFY_WITH_TIMEOUT(eval(QStringLiteral("!!window3d.scene3d && !!window3d.map")).toBool(),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(eval(QStringLiteral("window3d.scene3d.completionSent")).toBool(),
                             10000);
    QVERIFY(GdalGeoProjector::instance()->initialized());
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.completionCalls")).toInt(), 1);
    GdalGeoProjector::instance()->deinit();
    GdalGeoProjector::instance()->initFromMap(48.1, 11.5, 0);
    QTest::qWait(100);
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.completionCalls")).toInt(), 1);
    QVERIFY(eval(QStringLiteral("window3d.scene3d.sceneRoot === window3d.sceneRoot")).toBool());
    QTest::qWait(500);
    const QStringList messages = takeQmlMessages();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY2(RenderedFrames::shaderWarnings().isEmpty(),
             qPrintable(RenderedFrames::shaderWarnings()));
}

// The grid lies under the camera's default place, drawn over the (empty) map; switched off it
// is gone.
void TestView3dWindow::gridIsDrawn()
{
    QVERIFY(eval(QStringLiteral("window3d.scene3d.sceneRoot.gridVisible")).toBool());
    const int row = m_window->height() / 2 + 37;
    QImage frame;
    const QString shots = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                                  ? QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR"))
                                  : QDir::currentPath();
    frame = grabUntil(
            m_window, [row](const QImage &image) { return darkRuns(image, row) >= 4; }, 20000);
    frame.save(shots + QStringLiteral("/view3dwindow-grid.png"));
    QVERIFY2(darkRuns(frame, row) >= 4, qPrintable(QString::number(darkRuns(frame, row))));
    eval(QStringLiteral("window3d.gridVisible = false"));
    frame = grabUntil(
            m_window, [row](const QImage &image) { return darkRuns(image, row) == 0; }, 10000);
    QVERIFY2(darkRuns(frame, row) == 0, qPrintable(QString::number(darkRuns(frame, row))));
    eval(QStringLiteral("window3d.gridVisible = true"));
}

void TestView3dWindow::safeTranslation_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QVector3D>("shift");
    QTest::addColumn<QVariant>("target");
    QTest::addColumn<double>("distance");
    QTest::addColumn<QVector3D>("up");
    const QVariant none;
    // The camera looks down from 50 at 45 degrees onto (0, 0, 0); the lens scale of 3 degrees
    // divides the target distances.
    const double scale = std::tan(1.5 * M_PI / 180) / std::tan(10 * M_PI / 180);
    QTest::newRow("closer target keeps the distance")
            << 0 << QVector3D(0, 0, 0) << QVariant(100.0 * scale) << 50.0 << QVector3D();
    QTest::newRow("further target takes it away")
            << 0 << QVector3D(0, 0, 0) << QVariant(-100.0 * scale) << 100.0 << QVector3D();
    QTest::newRow("positive target brings it closer")
            << 0 << QVector3D(0, 0, 0) << QVariant(25.0 * scale) << 25.0 << QVector3D();
    QTest::newRow("negative target never closer")
            << 0 << QVector3D(0, 0, 0) << QVariant(-25.0 * scale) << 50.0 << QVector3D();
    QTest::newRow("shift only") << 0 << QVector3D(10, 0, -5) << none << 50.0 << QVector3D();
    QTest::newRow("top view keeps north up")
            << 1 << QVector3D(3, 0, 3) << none << 50.0 << QVector3D(0, 0, 1);
    QTest::newRow("front view keeps y up")
            << 2 << QVector3D(0, 2, 0) << none << 50.0 << QVector3D(0, 1, 0);
}

// The target state of a camera move: the distance changes only the way the target's sign allows,
// the line of sight keeps its direction and the up vector is perpendicular to it, pointing up.
void TestView3dWindow::safeTranslation()
{
    QFETCH(int, viewType);
    QFETCH(QVector3D, shift);
    QFETCH(QVariant, target);
    QFETCH(double, distance);
    QFETCH(QVector3D, up);
    const QVector3D view = QVector3D(0, -1, 1).normalized() * 50;
    setCamera(-view, QVector3D(0, 0, 0), QVector3D(0, 1, 1).normalized(), viewType);
    const QString vector =
            QStringLiteral("Qt.vector3d(%1, %2, %3)").arg(shift.x()).arg(shift.y()).arg(shift.z());
    const QString call =
            target.isValid()
                    ? QStringLiteral("window3d.scene3d.camera.getSafeTranslation(%1, %2)")
                              .arg(vector)
                              .arg(target.toDouble(), 0, 'g', 17)
                    : QStringLiteral("window3d.scene3d.camera.getSafeTranslation(%1)").arg(vector);
    const QVariantMap state = eval(call).toMap();
    const QVector3D position = state.value(QStringLiteral("position")).value<QVector3D>();
    const QVector3D center = state.value(QStringLiteral("viewCenter")).value<QVector3D>();
    const QVector3D upVector = state.value(QStringLiteral("upVector")).value<QVector3D>();
    QVERIFY(qFuzzyCompare(center, shift) || (center - shift).length() < 1e-4f);
    QVERIFY2(std::abs((center - position).length() - distance) < 1e-3,
             qPrintable(QString::number((center - position).length())));
    QVERIFY((center - position).normalized().distanceToPoint(view.normalized()) < 1e-4f);
    QVERIFY(std::abs(upVector.length() - 1) < 1e-4f);
    if (!up.isNull()) {
        QVERIFY(upVector.distanceToPoint(up) < 1e-4f);
    } else {
        QVERIFY(std::abs(QVector3D::dotProduct(upVector, view.normalized())) < 1e-4f);
        QVERIFY(upVector.y() > 0);
    }
}

void TestView3dWindow::dragZoom_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("expected");
    QTest::newRow("100 px zoom in") << 200.0 << 200.0 * std::pow(0.98, 100);
    QTest::newRow("held at the near limit") << 20.0 << 5.0;
}

// A real drag of the zoom-in button 100 pixels down from its corner.
void TestView3dWindow::dragZoom()
{
    QFETCH(double, start);
    QFETCH(double, expected);
    setCamera(QVector3D(0, float(start), 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 1);
    QQuickItem *button = m_root->findChild<QQuickItem *>(QStringLiteral("zoomInButton"));
    QVERIFY(button && button->isVisible());
    const QPoint from = button->mapToScene(QPointF(32, 32)).toPoint();
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(m_window, from + QPoint(0, 10 * step), 20);
    const double length =
            eval(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 100));
    QVERIFY2(std::abs(length - expected) < 1e-3 * expected + 1e-3,
             qPrintable(QStringLiteral("%1 instead of %2").arg(length).arg(expected)));
}

// The way back to 3D from the front view returns to the elevation of before the top view.
void TestView3dWindow::topFrontThen3dKeepsTheElevation()
{
    const QVector3D center(5, 0, 5);
    const QVector3D offset =
            QVector3D(0, std::sin(30 * M_PI / 180), -std::cos(30 * M_PI / 180)) * 80;
    setCamera(center + offset, center,
              QVector3D(0, std::cos(30 * M_PI / 180), std::sin(30 * M_PI / 180)), 0);
    auto elevation = [this] {
        const QVector3D view = vec(QStringLiteral("window3d.scene3d.camera.viewVector"));
        return -std::atan2(view.y(), std::hypot(view.x(), view.z())) * 180 / M_PI;
    };
    QVERIFY(std::abs(elevation() - 30) < 1e-3);
    auto run = [this](const char *command) {
        eval(QLatin1String("window3d.scene3d.camera.") + QLatin1String(command)
             + QStringLiteral("()"));
        QTRY_VERIFY_WITH_TIMEOUT(
                !eval(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                         .toBool(),
                5000);
    };
    run("set2dTopView");
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 1);
    QVERIFY(std::abs(elevation() - 90) < 1e-2);
    run("set2dFrontView");
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 2);
    QVERIFY(std::abs(elevation()) < 1e-2);
    QVERIFY(eval(QStringLiteral("window3d.gridDisabled")).toBool());
    run("set3dView");
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 0);
    QVERIFY2(std::abs(elevation() - 30) < 1e-2, qPrintable(QString::number(elevation())));
    QVERIFY(!eval(QStringLiteral("window3d.gridDisabled")).toBool());
    const QVector3D centerAfter = vec(QStringLiteral("window3d.scene3d.camera.viewCenter"));
    QVERIFY(std::abs(centerAfter.x() - 5) < 1e-3 && std::abs(centerAfter.z() - 5) < 1e-3);
    QVERIFY(std::abs(eval(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble()
                     - 80)
            < 1e-2);
}

void TestView3dWindow::leavingSplitView_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("splitViewType");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("inspection screen") << "Screens::InspectionScreen" << 0 << "animated";
    // The operator goes to a node before the camera would fly back: the go-to stays.
    QTest::newRow("inspection screen, moved meanwhile")
            << "Screens::InspectionScreen" << 0 << "moved";
    QTest::newRow("positioning tool in the front view")
            << "View3d::NodeCoordinatesScreen" << 2 << "kept";
    QTest::newRow("positioning tool from above")
            << "View3d::NodeCoordinatesScreen" << 1 << "at once";
    QTest::newRow("another screen") << "View3d::PlanSettingsScreen" << 0 << "at once";
    // The screens announce their layout each time they show it, also when split view stays.
    QTest::newRow("announced, split view kept")
            << "View3d::PlanSettingsScreen" << 0 << "still split";
}

// The full view remembered on entering split view comes back on leaving it: animated on the
// inspection screen after the view has grown, at once elsewhere, never in the positioning
// tool's front view.
void TestView3dWindow::leavingSplitView()
{
    QFETCH(QString, screen);
    QFETCH(int, splitViewType);
    QFETCH(QString, outcome);
    auto near = [](QVector3D a, QVector3D b) {
        return (a - b).length() < 1e-3f;
    };
    const QVector3D fullCenter(20, 0, -10);
    const QVector3D fullPosition = fullCenter + QVector3D(0, 60, -60);
    const QVector3D fullUp = QVector3D(0, 1, 1).normalized();
    setCamera(fullPosition, fullCenter, fullUp, 0);
    eval(QStringLiteral("screens.current = '%1'").arg(screen));
    const auto backHome = qScopeGuard([this] {
        eval(QStringLiteral("screens.current = 'Screens::InspectionScreen'; "
                            "window3d.splitViewMode = false"));
    });
    eval(QStringLiteral("window3d.beforeSplitViewModeChanged(); window3d.splitViewMode = true"));
    const QVector3D splitPosition(-40, 0, 30);
    const QVector3D splitCenter(-40, 0, 80);
    setCamera(splitPosition, splitCenter, QVector3D(0, 1, 0), splitViewType);
    const auto position = [this] {
        return vec(QStringLiteral("window3d.scene3d.camera.position"));
    };
    if (outcome == QLatin1String("still split")) {
        eval(QStringLiteral(
                "window3d.beforeSplitViewModeChanged(); window3d.splitViewMode = true"));
        QTest::qWait(600);
        QVERIFY(near(position(), splitPosition));
        // A change nobody announced (the geo position tool's) moves nothing either.
        eval(QStringLiteral("window3d.splitViewMode = false"));
        QTest::qWait(400);
        QVERIFY(near(position(), splitPosition));
        return;
    }
    eval(QStringLiteral("window3d.beforeSplitViewModeChanged(); window3d.splitViewMode = false"));
    if (outcome == QLatin1String("at once")) {
        QVERIFY(near(position(), fullPosition));
        QVERIFY(near(vec(QStringLiteral("window3d.scene3d.camera.viewCenter")), fullCenter));
        QVERIFY(near(vec(QStringLiteral("window3d.scene3d.camera.upVector")), fullUp));
        return;
    }
    // Nothing at once, and nothing scheduled before the delay.
    QVERIFY(near(position(), splitPosition));
    QVERIFY(!eval(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                     .toBool());
    if (outcome == QLatin1String("moved")) {
        const QVector3D goneTo(5, 0, 5);
        setCamera(goneTo + QVector3D(0, 30, -30), goneTo, QVector3D(0, 1, 0), 0);
        QTest::qWait(1200);
        QVERIFY(near(vec(QStringLiteral("window3d.scene3d.camera.viewCenter")), goneTo));
        return;
    }
    if (outcome == QLatin1String("kept")) {
        QTest::qWait(600);
        QVERIFY(near(position(), splitPosition));
        QCOMPARE(eval(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 2);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(near(position(), fullPosition), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !eval(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                     .toBool(),
            5000);
    QVERIFY(near(vec(QStringLiteral("window3d.scene3d.camera.viewCenter")), fullCenter));
    QVERIFY(near(vec(QStringLiteral("window3d.scene3d.camera.upVector")), fullUp));
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 0);
}

// The lateral button shows for a lateral in proximity only while the camera is within 200 of
// its view centre in the 3D view.
void TestView3dWindow::lateralButtonNeedsACloseCamera()
{
    QQuickItem *button =
            m_root->findChild<QQuickItem *>(QStringLiteral("lateralQuickAccessButton"));
    QVERIFY(button);
    setCamera(QVector3D(0, 150, -50), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 0);
    QVERIFY(!button->isVisible());
    emit GlobalNav::instance()->lateralInProximity(Tavrin::QmlWrapper::CQmlDomainObject(), nullptr);
    QVERIFY(button->isVisible());
    setCamera(QVector3D(0, 250, -50), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 0);
    QVERIFY(!button->isVisible());
    setCamera(QVector3D(0, 150, -50), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 1);
    QVERIFY(!button->isVisible());
    setCamera(QVector3D(0, 150, -50), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 0);
    QVERIFY(button->isVisible());
    emit GlobalNav::instance()->lateralNotInProximity();
    QVERIFY(!button->isVisible());
}

void TestView3dWindow::switchModeOutside3d()
{
    eval(QStringLiteral("window3d.mode3dType = 1"));
    eval(QStringLiteral("window3d.switchMode(4)"));
    QCOMPARE(eval(QStringLiteral("window3d.mode3dType")).toInt(), 4);
    eval(QStringLiteral("window3d.switchMode(2)"));
    QCOMPARE(eval(QStringLiteral("window3d.mode3dType")).toInt(), 2);
    eval(QStringLiteral("window3d.switchMode(1)"));
    const QStringList messages = takeQmlMessages();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void TestView3dWindow::pendingConnectionEndsWithSplitView_data()
{
    QTest::addColumn<QString>("entering");
    QTest::newRow("announced") << "window3d.beforeSplitViewModeChanged(); ";
    // The geo position tool changes the mode without a word.
    QTest::newRow("unannounced") << "";
}

// Split view cancels the connection waiting for Apply; back in the full view Apply and Cancel
// must not offer what is gone.
void TestView3dWindow::pendingConnectionEndsWithSplitView()
{
    QFETCH(QString, entering);
    QQuickItem *apply = m_root->findChild<QQuickItem *>(QStringLiteral("connectApplyButton"));
    QQuickItem *cancel = m_root->findChild<QQuickItem *>(QStringLiteral("connectCancelButton"));
    QVERIFY(apply && cancel);
    const auto fullView = qScopeGuard([this] {
        eval(QStringLiteral("window3d.splitViewMode = false; window3d.connectedState = false"));
    });
    eval(QStringLiteral("window3d.connectedState = true"));
    QVERIFY(apply->isVisible() && cancel->isVisible());
    eval(entering + QStringLiteral("window3d.splitViewMode = true"));
    QVERIFY(!apply->isVisible());
    eval(QStringLiteral("window3d.splitViewMode = false"));
    QVERIFY(!apply->isVisible());
    QVERIFY(!cancel->isVisible());
}

// A floor button picks its floor; the button of the floor in force clears the choice.
void TestView3dWindow::floorButtonSelectsAndClears()
{
    FloorNav *floors = FloorNav::instance();
    const auto reset = qScopeGuard([floors] { floors->setCurrentFloorIndex(-1); });
    floors->setCurrentFloorIndex(-1);
    // Made by a repeater: found among the items, not the objects.
    std::function<QQuickItem *(QQuickItem *, const QString &)> item = [&item](QQuickItem *under,
                                                                              const QString &name) {
        for (QQuickItem *child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = item(child, name))
                return found;
        }
        return static_cast<QQuickItem *>(nullptr);
    };
    QQuickItem *second = item(m_window->contentItem(), QStringLiteral("floorButton2"));
    QQuickItem *third = item(m_window->contentItem(), QStringLiteral("floorButton3"));
    QVERIFY(second && third);
    QTRY_VERIFY(second->isVisible());
    const auto tap = [this](QQuickItem *item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    };
    tap(second);
    QTRY_COMPARE(floors->getCurrentFloorIndex(), 1);
    tap(third);
    QTRY_COMPARE(floors->getCurrentFloorIndex(), 2);
    tap(third);
    QTRY_COMPARE(floors->getCurrentFloorIndex(), -1);
}

void TestView3dWindow::compassAndPhotoScale_data()
{
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("up");
    QTest::addColumn<double>("heading");
    QTest::newRow("north") << QVector3D(0, 150, -50) << QVector3D(0, 0, 1) << 0.0;
    QTest::newRow("east") << QVector3D(-50, 150, 0) << QVector3D(1, 0, 0) << 90.0;
    QTest::newRow("west") << QVector3D(50, 150, 0) << QVector3D(-1, 0, 0) << -90.0;
    QTest::newRow("south") << QVector3D(0, 150, 50) << QVector3D(0, 0, -1) << 180.0;
}

// The compass turns with the camera's level heading; the 3D photo's scale on the report page
// follows the camera's distance: millimetres of the view per millimetre of the printed picture.
void TestView3dWindow::compassAndPhotoScale()
{
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, up);
    QFETCH(double, heading);
    setCamera(position, QVector3D(0, 0, 0), up, 0);
    QTRY_VERIFY2(qAbs(eval(QStringLiteral("window3d.cameraNorthRotation")).toDouble() - heading)
                         < 0.01,
                 qPrintable(eval(QStringLiteral("window3d.cameraNorthRotation")).toString()));
    QCOMPARE(eval(QStringLiteral("window3d.cameraFOV")).toDouble(), 3.0);
    const double height = eval(QStringLiteral("window3d.scene3d.height")).toDouble();
    QVERIFY(height > 0);
    // 2 tan(1.5 degrees) of the view's height per metre of distance, 158.1 m away.
    const double visibleMm = 0.05237184 * std::sqrt(150.0 * 150.0 + 50.0 * 50.0) * 1000;
    const int expected = qRound(visibleMm * 613.0 / height / 173.0375);
    QCOMPARE(eval(QStringLiteral("window3d.scene3d.getScaleProportion()")).toInt(), expected);
}

void TestView3dWindow::connectButtonsLeadToApplyOrCancel_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("apply") << "connectApplyButton";
    QTest::newRow("cancel") << "connectCancelButton";
}

// The connect mode of the 3D commands: two objects selected show Connect; Connect offers Apply
// and Cancel, and either ends with nothing selected and no button left.
void TestView3dWindow::connectButtonsLeadToApplyOrCancel()
{
    QFETCH(QString, ending);
    auto *root = eval(QStringLiteral("window3d.scene3d.sceneRoot")).value<SceneRoot *>();
    QVERIFY(root);
    QQuickItem *connect = m_root->findChild<QQuickItem *>(QStringLiteral("connectButton"));
    QQuickItem *apply = m_root->findChild<QQuickItem *>(QStringLiteral("connectApplyButton"));
    QQuickItem *cancel = m_root->findChild<QQuickItem *>(QStringLiteral("connectCancelButton"));
    QQuickItem *end = m_root->findChild<QQuickItem *>(ending);
    QVERIFY(connect && apply && cancel && end);
    const auto tap = [this](QQuickItem *item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    };
    QObject *first = root->createVirtualVisibleNode(QStringLiteral("C1"), QStringLiteral("MH"))
                             .value<QObject *>();
    QObject *second = root->createVirtualVisibleNode(QStringLiteral("C2"), QStringLiteral("MH"))
                              .value<QObject *>();
    QVERIFY(first && second);
    const auto cleanup = qScopeGuard([root, first, second] {
        root->deselectAll();
        root->deleteById(qobject_cast<Renderable *>(first)->guid());
        root->deleteById(qobject_cast<Renderable *>(second)->guid());
        // Deleted in the order the program's loop keeps: Qt 3D first enters what this turn made
        // (the nodes' labels), then the nodes go. Between test functions QtTest frees deferred
        // deletions ahead of every other posted call, and Qt 3D's call then finds freed labels.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    GlobalNav::instance()->setConnectionMode(true);
    root->setMaxSelection(2);
    QVERIFY(root->selectNextByDomainGuid(qobject_cast<Renderable *>(first)->guid()).isValid());
    QVERIFY(!connect->isVisible());
    QVERIFY(root->selectNextByDomainGuid(qobject_cast<Renderable *>(second)->guid()).isValid());
    QTRY_VERIFY(connect->isVisible());
    QVERIFY(!apply->isVisible() && !cancel->isVisible());

    tap(connect);
    QTRY_VERIFY(apply->isVisible() && cancel->isVisible());
    QVERIFY(!connect->isVisible());
    QVERIFY(eval(QStringLiteral("window3d.connectedState")).toBool());

    tap(end);
    QTRY_VERIFY(!apply->isVisible());
    QVERIFY(!cancel->isVisible() && !connect->isVisible());
    QVERIFY(!eval(QStringLiteral("window3d.connectedState")).toBool());
    QCOMPARE(root->selectionsCount(), 0);
    QVERIFY(!GlobalNav::instance()->connectionMode());
    QCOMPARE(root->maxSelection(), 1);
    const QStringList messages = takeQmlMessages();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

// The map asks the tile server of the settings for the tiles of a place it has not shown yet
// and draws them under the scene, at a zoom level the server has tiles for. Nearer in, the map
// only enlarges the server's deepest tiles when it already has them, and those of the start-up
// view may never arrive: on a loaded machine the start-up moves of the view cancel them while
// their answers are on the way.
void TestView3dWindow::mapTilesAreRequestedAndDrawn()
{
    m_stub.clear();
    setCamera(QVector3D(3000, 2470, 3000), QVector3D(3000, 0, 3000), QVector3D(0, 0, 1), 1);
    QVERIFY(eval(QStringLiteral("window3d.map.mapItem.zoomLevel")).toDouble() < 19);
    // Software rendering on a machine running many tests at once takes its time.
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral(".png")).size() > 0, 45000);
    const QString tile = m_stub.requests().filter(QStringLiteral(".png")).first();
    QVERIFY2(QRegularExpression(QStringLiteral("^/\\d+/\\d+/\\d+\\.png$")).match(tile).hasMatch(),
             qPrintable(tile));
    const QColor wanted = HttpStub::tileColor();
    auto tilePixels = [&wanted](const QImage &frame) {
        return RenderedFrames::countIn(frame, QRect(100, 100, 800, 300), [&wanted](QColor c) {
            return qAbs(c.red() - wanted.red()) < 12 && qAbs(c.green() - wanted.green()) < 12
                   && qAbs(c.blue() - wanted.blue()) < 12;
        });
    };
    const QImage frame = grabUntil(
            m_window,
            [&tilePixels](const QImage &image) { return tilePixels(image) > 800 * 300 / 2; },
            45000);
    const QString shots = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                                  ? QString::fromLocal8Bit(qgetenv("CORVANE_SCREENSHOT_DIR"))
                                  : QDir::currentPath();
    frame.save(shots + QStringLiteral("/view3dwindow-map.png"));
    QVERIFY2(tilePixels(frame) > 800 * 300 / 2, qPrintable(QString::number(tilePixels(frame))));
}

// A ground drag of 10 m towards +z while the drags move the map, told in two steps as the camera
// controller tells each frame's movement: the map's centre goes 10 m north, and at the end the
// projector moves the scene with it.
void TestView3dWindow::mapDragMovesNorthAndTheProjectorFollows()
{
    // The projector set up at the map's centre, as the map does at its start.
    const QGeoCoordinate before = mapCenter();
    GdalGeoProjector::instance()->deinit();
    GdalGeoProjector::instance()->initFromMap(before.latitude(), before.longitude(), 0);
    QVERIFY(geoOf(QVector3D(0, 0, 0)).distanceTo(before) < 0.8);
    eval(QStringLiteral("window3d.scene3d.cameraController.controlPlanes = 1"));
    const QGeoCoordinate originBefore = geoOf(QVector3D(0, 0, 0));
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslation(Qt.vector3d(0, 0, 4))"));
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslation(Qt.vector3d(0, 0, 6))"));
    const QGeoCoordinate after = mapCenter();
    QVERIFY2(std::abs(before.distanceTo(after) - 10) < 0.05,
             qPrintable(QString::number(before.distanceTo(after))));
    QVERIFY(std::abs(before.azimuthTo(after)) < 0.5);
    QVERIFY(originBefore.distanceTo(geoOf(QVector3D(0, 0, 0))) < 0.01);
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslationFinished()"));
    const QGeoCoordinate originAfter = geoOf(QVector3D(0, 0, 0));
    // The projector reports degrees in single precision: about 0.4 m here.
    QVERIFY2(std::abs(originBefore.distanceTo(originAfter) - 10) < 0.8,
             qPrintable(QString::number(originBefore.distanceTo(originAfter))));
    QVERIFY(std::abs(originBefore.azimuthTo(originAfter)) < 5);
    QVERIFY(originAfter.distanceTo(mapCenter()) < 0.8);
    eval(QStringLiteral("window3d.scene3d.cameraController.controlPlanes = 0"));
}

// While a screen uses the map alone, a drag moves only the map; the projector keeps its origin,
// and the end of the mode brings the map back to where the scene is.
void TestView3dWindow::navigationModeDragLeavesTheProjector()
{
    const QGeoCoordinate before = mapCenter();
    GdalGeoProjector::instance()->deinit();
    GdalGeoProjector::instance()->initFromMap(before.latitude(), before.longitude(), 0);
    const QGeoCoordinate originBefore = geoOf(QVector3D(0, 0, 0));
    eval(QStringLiteral("window3d.map.navigationMode = true"));
    eval(QStringLiteral("window3d.scene3d.cameraController.controlPlanes = 1"));
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslation(Qt.vector3d(0, 0, 4))"));
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslation(Qt.vector3d(0, 0, 6))"));
    eval(QStringLiteral("window3d.scene3d.cameraController.mapTranslationFinished()"));
    const QGeoCoordinate dragged = mapCenter();
    const QGeoCoordinate originAfter = geoOf(QVector3D(0, 0, 0));
    eval(QStringLiteral("window3d.scene3d.cameraController.controlPlanes = 0"));
    eval(QStringLiteral("window3d.map.navigationMode = false"));
    const QGeoCoordinate restored = mapCenter();
    QVERIFY2(std::abs(before.distanceTo(dragged) - 10) < 0.05,
             qPrintable(QString::number(before.distanceTo(dragged))));
    QVERIFY(std::abs(before.azimuthTo(dragged)) < 0.5);
    QVERIFY2(originBefore.distanceTo(originAfter) < 0.01,
             qPrintable(QString::number(originBefore.distanceTo(originAfter))));
    QVERIFY2(restored.distanceTo(before) < 0.8,
             qPrintable(QString::number(restored.distanceTo(before))));
}

// With nothing positioned in the scene, going to an address sets the projector up there anew
// and remembers the place with the placeholder street and city.
void TestView3dWindow::addressInAnEmptySceneMovesTheProjector()
{
    m_stub.clear();
    m_stub.setPlace(48.3, 11.7);
    eval(QStringLiteral("window3d.gotoAddress(\"Lindenweg 12, Musterstadt\")"));
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral("/search")).size() == 1,
                             10000);
    QVERIFY(m_stub.requests()
                    .filter(QStringLiteral("/search"))
                    .first()
                    .contains(QStringLiteral("Lindenweg")));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(GdalGeoProjector::instance()->latit() - 48.3) < 1e-6, 10000);
    QVERIFY(std::abs(GdalGeoProjector::instance()->longit() - 11.7) < 1e-6);
    const QStringList stored =
            CApplicationSettingsLastAddress::instance()->loadLatAndLongPosition();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).toDouble(), 48.3);
    QCOMPARE(stored.at(1).toDouble(), 11.7);
    QCOMPARE(CApplicationSettings::instance()->getCustomSetting(
                     QStringLiteral("LASTMATCHINGLATANDLONGADDRESS"), QString()),
             QStringLiteral("UNDEFINED_STREET,UNDEFINED_CITY"));
}

// A server error reaches the map's listeners as a communication error; the map stays.
// Once a node of the scene has its place, going to an address moves the camera there and leaves
// the projector's origin and the remembered position as they were.
void TestView3dWindow::addressInAPlacedSceneMovesOnlyTheCamera()
{
    const QGeoCoordinate start = mapCenter();
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    projector->deinit();
    projector->initFromMap(start.latitude(), start.longitude(), 0);
    const double latitude = projector->latit();
    const double longitude = projector->longit();
    auto *node = new Tavrin::View3d::Node(Tavrin::View3d::SceneRoot::instance(),
                                          QStringLiteral("placed"));
    auto *nodes = Tavrin::View3d::SceneEntities::instance()->getNodes();
    nodes->insert(node->guid(), node);
    node->setPosition(QVector3D(1, 0, 1), 8);
    auto dropNode = qScopeGuard([nodes, node] {
        nodes->remove(node->guid());
        delete node;
    });
    CApplicationSettingsLastAddress::instance()->saveLatAndLongPosition(
            QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2"));
    const QGeoCoordinate place = start.atDistanceAndAzimuth(150, 45);
    m_stub.clear();
    m_stub.setPlace(place.latitude(), place.longitude());
    eval(QStringLiteral("window3d.gotoAddress(\"Lindenweg 12, Musterstadt\")"));
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral("/search")).size() == 1,
                             10000);
    const auto cameraPlace = [this] {
        return geoOf(eval(QStringLiteral("window3d.scene3d.camera.viewCenter")).value<QVector3D>());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(cameraPlace().distanceTo(place) < 1.0,
                              qPrintable(QString::number(cameraPlace().distanceTo(place))), 10000);
    QCOMPARE(projector->latit(), latitude);
    QCOMPARE(projector->longit(), longitude);
    QCOMPARE(CApplicationSettingsLastAddress::instance()->loadLatAndLongPosition(),
             (QStringList{"1", "2"}));
}

void TestView3dWindow::geocodingErrorIsPassedOn()
{
    m_stub.setErrorStatus(500);
    const QGeoCoordinate before = mapCenter();
    eval(QStringLiteral("lastStatus = -1"));
    eval(QStringLiteral("window3d.gotoAddress(\"Nowhere 1\")"));
    // GeocodeModel.Error and GeocodeModel.CommunicationError.
    QTRY_COMPARE_WITH_TIMEOUT(eval(QStringLiteral("lastStatus")).toInt(), 3, 10000);
    QCOMPARE(eval(QStringLiteral("lastError")).toInt(), 2);
    QVERIFY(before.distanceTo(mapCenter()) < 0.01);
    m_stub.setErrorStatus(200);
}

void TestView3dWindow::cleanupTestCase()
{
    delete m_engine;
    m_engine = nullptr;
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestView3dWindow>(argc, argv, "tst_view3dwindow");
}

#include "tst_view3dwindow.moc"
