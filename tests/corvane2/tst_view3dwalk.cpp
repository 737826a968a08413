// The operator's walk into the 3D view of the real program under an X server of the test's own
// with Mesa's software OpenGL: a 3D project with three sections whose nodes have coordinates is
// open, the home screen's 3D page is reached by the slide button and shows the pipes and nodes
// over the map; back on the video page and again on the 3D page the program keeps running.
// Every step is saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's
// working folder).

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "screenwalk/view3droutes.h"
#include "view3dwalkhelpers.h"

#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libscene3d/httpstub.h"
#include "libscene3d/interaction/utils3d.h"
#include "libsettings/appstate.h"

#include <Qt3DRender/QCamera>

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");

// Four nodes 10 m apart in pseudo-Mercator metres (the default projection) near the ground of
// the map (the projector set up from the map has its origin at height 0), three sections
// between them, each with one inspection along it.
QString networkRows()
{
    return QStringLiteral(
            "UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
            "('job', 'Job', 'TVI', 1);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('n1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N1', 1, 'POINT ZM (500000 5700000 1 8)'),"
            "('n2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N2', 2, 'POINT ZM (500010 5700000 1 8)'),"
            "('n3', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N3', 3, 'POINT ZM (500010 5700010 1 8)'),"
            "('n4', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N4', 4, 'POINT ZM (500000 5700010 1 8)');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES "
            "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1, 'n1', 'n2'),"
            "('s2', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S2', 2, 'n2', 'n3'),"
            "('s3', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S3', 3, 'n3', 'n4');"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
            "INS_InspectionDir, INS_Shape_WKT) VALUES "
            "('i1', 's1', 'SEC', 1, 1, 'LINESTRING ZM (500000 5700000 0.5 0, 500010 5700000 0.5 "
            "0)'),"
            "('i2', 's2', 'SEC', 1, 1, 'LINESTRING ZM (500010 5700000 0.5 0, 500010 5700010 0.5 "
            "0)'),"
            "('i3', 's3', 'SEC', 1, 1, 'LINESTRING ZM (500010 5700010 0.5 0, 500000 5700010 0.5 "
            "0)');");
}

// The pipes' pixels: the dark green of their Gooch material, or the pure blue of a pipe drawn
// from its start node's side; nothing else of the 3D view has either (the labels' blue is
// lighter).
int countPipePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += (c.green() > 60 && c.red() < 40 && c.blue() < 40)
                     || (c.blue() > 200 && c.red() < 30 && c.green() < 30);
        }
    return count;
}

} // namespace

// Takes the results the screens hand to their callbacks.
class ResultProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant result MEMBER m_result)
    Q_PROPERTY(int calls MEMBER m_calls)

public:
    QVariant m_result;
    int m_calls = 0;
};

class TestView3dWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestView3dWalk(CorvaneApplication &application) : ProgramWalker(application, 300) { }

private slots:
    void initTestCase();
    void homeShowsThe3dPageOfA3dProject();
    void tapOnAPipeSelectsIt();
    void the3dViewShowsPipesAndNodes();
    void xyToolMovesANodeAndOkStoresIt();
    void viewPanelTurnsTheCameraTo3d();
    void triangulationCancelClosesAtOnce();
    void goToPanelAsksForAnAddress();
    void geoPositionToolHandsBackTheAddress();
    void geoPositionToolShowsTheNetworkError();
    void projectionMapSelectStoresThePlace();
    void videoPageAndBackKeepTheProgramRunning();
    void cleanupTestCase();

private:
    QRect view3dRect()
    {
        QQuickItem *window3d = value(QStringLiteral("window3d")).value<QQuickItem *>();
        if (!window3d)
            return {};
        return window3d->mapRectToScene(QRectF(0, 0, window3d->width(), window3d->height()))
                .toRect();
    }

    // The node's shape in the project database, as the sqlite3 tool reads it.
    QString storedShape(const QString &node) const
    {
        QProcess sqlite;
        sqlite.start(
                QStringLiteral("sqlite3"),
                {m_database,
                 QStringLiteral("SELECT OBJ_Shape_WKT FROM NODE WHERE OBJ_PK = '%1'").arg(node)});
        if (!sqlite.waitForFinished(10000))
            return QString();
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    QVector3D placeOf(const QString &node)
    {
        return value(QStringLiteral("window3d.scene3d.sceneRoot.getRenderableByDomainGuid(\"%1\")"
                                    ".position")
                             .arg(node))
                .value<QVector3D>();
    }
    QPoint screenPointOf(const QVector3D &point) { return windowPointOfScene(*this, point); }
    QString selectedGuid() { return selectedSceneGuid(*this); }

    // True once the scene was told it is complete and has placed the nodes, within 20 s each.
    bool waitForTheNetwork()
    {
        return QTest::qWaitFor(
                       [this] {
                           return value(QStringLiteral("!!window3d.scene3d && "
                                                       "window3d.scene3d.completionSent"))
                                   .toBool();
                       },
                       20000)
               && QTest::qWaitFor(
                       [this] {
                           return value(QStringLiteral("window3d.scene3d.sceneRoot."
                                                       "sceneHasNodesWithPosition()"))
                                   .toBool();
                       },
                       20000);
    }

    // The frame once it shows more than that many pipe pixels, or the last one after 20 s.
    QImage waitForGreen(const QRect &area, int least)
    {
        QImage frame;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            frame = m_application.mainWindow()->grabWindow();
            if (countPipePixels(frame, area) > least)
                break;
            QTest::qWait(200);
        }
        return frame;
    }

    bool openWithProbe(const QString &key, const QString &arguments)
    {
        m_probe.m_result = QVariant();
        m_probe.m_calls = 0;
        value(QStringLiteral("screenManager.show(\"%1\", { %2 screenCallback: function(result) {"
                             " walkProbe.result = result; walkProbe.calls += 1 } })")
                      .arg(key, arguments));
        return waitForScreen(key);
    }
    bool enabledNamed(const QString &name) { return enabledOnScreen(*this, name); }

    HttpStub m_stub;
    ResultProbe m_probe;
    QTemporaryDir m_projects;
    QString m_database;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

void TestView3dWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    for (int i = 0; i < 3 && currentKey() == QLatin1String("MessageBox"); ++i) {
        if (!tapNamed(QStringLiteral("okButton")))
            tapNamed(QStringLiteral("noButton"));
        QTest::qWait(200);
    }
    QVERIFY(waitForScreen(homeKey));
    m_application.engine()->rootContext()->setContextProperty(QStringLiteral("walkProbe"),
                                                              &m_probe);
    // The maps' servers: a stub on the loopback interface, set before the 3D view first shows.
    // The map starts over the middle of the network, where the scene's origin then lies.
    QVERIFY(useMapStub(*this, m_stub, 5700005, 500005));
}

// With the 3D project open, the home screen gets its 3D page; the slide button leads there and
// the 3D view alone comes up.
void TestView3dWalk::homeShowsThe3dPageOfA3dProject()
{
    m_project = openFixtureProject(m_projects.path(), QStringLiteral("Network3d"), networkRows(),
                                   QStringLiteral("job"), m_database);
    QVERIFY(m_project);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.project3dActive")).toBool(), 10000);
    // Home is entered anew by way of the menu, which adds the 3D page.
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(QStringLiteral("Velk::DashboardMenuScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.pageIndicator.count")).toInt(), 2, 5000);
    shot(QStringLiteral("view3dwalk-home-3d-project.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.isOnLeftDashboard()")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    QVERIFY(!value(QStringLiteral("pageStack.currentItem.videoPlaceholder.visible")).toBool());
}

// The scene loads the project: the nodes get their places, the pipes are drawn in the captured
// frame.
void TestView3dWalk::the3dViewShowsPipesAndNodes()
{
    QVERIFY(waitForTheNetwork());
    const QRect area = view3dRect();
    QVERIFY2(area.width() > 500 && area.height() > 300,
             qPrintable(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height())));
    QImage frame = waitForGreen(area, 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view.png")));
    const int far = countPipePixels(frame, area);
    QVERIFY2(far > 20, qPrintable(QString::number(far)));
    // The zoom-in button dragged 60 pixels down: the pipes come closer and grow.
    const double before =
            value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
    QQuickItem *zoom = findVisibleItem(currentScreen(), QStringLiteral("zoomInButton"));
    QVERIFY(zoom);
    const QPoint from = zoom->mapToScene(QPointF(32, 32)).toPoint();
    QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(m_application.mainWindow(), from + QPoint(0, 10 * step), 20);
    QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                        from + QPoint(0, 60));
    const double after =
            value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
    QVERIFY2(std::abs(after / before - std::pow(0.98, 60)) < 0.01,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    frame = waitForGreen(area, far * 2);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view-closer.png")));
    QVERIFY2(countPipePixels(frame, area) > far * 2,
             qPrintable(QString::number(countPipePixels(frame, area))));
}

// In the view the 3D page starts with, a tap on the middle of the first pipe (where its label's
// pointer ends) selects its section's inspection.
void TestView3dWalk::tapOnAPipeSelectsIt()
{
    QVERIFY(waitForTheNetwork());
    waitForGreen(view3dRect(), 20);
    QCOMPARE(selectedGuid(), QString());
    const QPoint at =
            screenPointOf((placeOf(QStringLiteral("n1")) + placeOf(QStringLiteral("n2"))) / 2);
    QVERIFY2(view3dRect().contains(at),
             qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("i1"), 5000);
    QCOMPARE(value(QStringLiteral("window3d.scene3d.sceneRoot.selectionsCount")).toInt(), 1);
    shot(QStringLiteral("view3dwalk-pipe-selected.png"));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
}

// Closer, a tap on a node's cover selects it; on the XY positioning tool its grabber dragged by a
// finger moves the node on the ground, OK goes home and the node's new place is in the project
// database (read by the sqlite3 tool), moved as far as in the scene and at its old height.
void TestView3dWalk::xyToolMovesANodeAndOkStoresIt()
{
    const QVector3D before = placeOf(QStringLiteral("n3"));
    const QString storedBefore = storedShape(QStringLiteral("n3"));
    QCOMPARE(storedBefore, QStringLiteral("POINT ZM (500010 5700010 1 8)"));
    // On the node's cover, 0.3 m north and east of its centre: beyond the ends of both pipes.
    const QVector3D north = (before - placeOf(QStringLiteral("n2"))) / 10;
    const QVector3D east = (before - placeOf(QStringLiteral("n4"))) / 10;
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      screenPointOf(before + 0.3f * (north + east)));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n3"), 5000);
    QCOMPARE(value(QStringLiteral("window3d.scene3d.sceneRoot.selectionsCount")).toInt(), 1);
    QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("xyPositioningButton")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("xyPositioningButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeCoordinatesScreen")));
    QVERIFY(!enabledNamed(QStringLiteral("okButton")));
    QQuickItem *grabber = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (grabber = findVisibleItem(currentScreen(), QStringLiteral("dragGrabber"))) != nullptr,
            5000);
    QTest::qWait(300);
    const QPoint from = scenePoint(grabber);
    QWindow *window = m_application.mainWindow();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from + QPoint(-12 * step, 9 * step), 20);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(-120, 90), 20);
    const QVector3D after = placeOf(QStringLiteral("n3"));
    QVERIFY2((after - before).length() > 2,
             qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.y()).arg(after.z())));
    QCOMPARE(after.y(), before.y());
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("okButton")), 5000);
    shot(QStringLiteral("view3dwalk-node-moved.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QString stored;
    QTRY_VERIFY_WITH_TIMEOUT((stored = storedShape(QStringLiteral("n3"))) != storedBefore, 10000);
    const QStringList numbers = QString(stored)
                                        .remove(QStringLiteral("POINT ZM ("))
                                        .remove(QLatin1Char(')'))
                                        .split(QLatin1Char(' '));
    QVERIFY2(numbers.size() == 4, qPrintable(stored));
    // A stored metre east and north in the scene, from the nodes 10 m apart (the projection's
    // metres are not the ground's).
    const QVector3D eastMetre =
            (placeOf(QStringLiteral("n2")) - placeOf(QStringLiteral("n1"))) / 10;
    const QVector3D moved = after - before;
    const double eastward = QVector3D::dotProduct(moved, eastMetre) / eastMetre.lengthSquared();
    const double northward = QVector3D::dotProduct(moved, north) / north.lengthSquared();
    QVERIFY2(std::abs(numbers.at(0).toDouble() - (500010 + eastward)) < 0.01
                     && std::abs(numbers.at(1).toDouble() - (5700010 + northward)) < 0.01,
             qPrintable(stored
                        + QStringLiteral(", expected %1 east and %2 north")
                                  .arg(eastward)
                                  .arg(northward)));
    QVERIFY2(std::abs(numbers.at(2).toDouble() - 1) < 1e-3, qPrintable(stored));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
}

// The view button's panel on the 3D page: its 3D button tilts the camera out of the top view.
void TestView3dWalk::viewPanelTurnsTheCameraTo3d()
{
    QCOMPARE(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 1);
    QVERIFY(tapNamed(QStringLiteral("leftSwitchViewPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("left3dView")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-view-panel.png"));
    QVERIFY(tapNamed(QStringLiteral("left3dView")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 0,
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                     .toBool(),
            5000);
    const QImage frame = waitForGreen(view3dRect(), 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-tilted.png")));
    QVERIFY(countPipePixels(frame, view3dRect()) > 20);
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("left3dView")));
}

// From the 3D view the triangulation tool turns the camera to the top; Cancel tapped once while
// it turns closes the tool, and the camera is back where it was.
void TestView3dWalk::triangulationCancelClosesAtOnce()
{
    const QVector3D position =
            value(QStringLiteral("window3d.scene3d.camera.position")).value<QVector3D>();
    QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("triangulationButton")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("triangulationButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeTriangulationScreen")));
    QVERIFY(value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool());
    shot(QStringLiteral("view3dwalk-triangulation-turning.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY2(waitForScreen(homeKey, 3000), qPrintable(currentKey()));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 5000);
    const QVector3D back =
            value(QStringLiteral("window3d.scene3d.camera.position")).value<QVector3D>();
    QVERIFY2((back - position).length() < 1e-3 * position.length(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(back.x()).arg(back.y()).arg(back.z())));
    QCOMPARE(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 0);
}

// The jump button's panel offers the address input, which starts with the last address.
void TestView3dWalk::goToPanelAsksForAnAddress()
{
    QVERIFY(tapNamed(QStringLiteral("leftGoToPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("leftGoToAddress")),
                             5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("leftGoToAddress")));
    QVERIFY(waitForScreen(QStringLiteral("Input::GpsAddressInputScreen")));
    QTest::qWait(200);
    shot(QStringLiteral("view3dwalk-address-input.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The geo position tool turns the 3D window into the map with a cursor; the stub's answer for
// the point under it makes OK hand back street with house number, city, country and position,
// and the 3D window goes back to the home screen in its earlier view.
void TestView3dWalk::geoPositionToolHandsBackTheAddress()
{
    m_stub.clear();
    QVERIFY(openWithProbe(QStringLiteral("View3d::GeoPosTool"), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral("/reverse")).size() > 0,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("okButton")), 10000);
    QVERIFY(value(QStringLiteral("window3d.map.navigationMode")).toBool());
    shot(QStringLiteral("view3dwalk-geo-position-tool.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(m_probe.m_calls, 1);
    const QVariantMap result = m_probe.m_result.toMap();
    QCOMPARE(result.value(QStringLiteral("OBJ_City")).toString(), QStringLiteral("Musterstadt"));
    QCOMPARE(result.value(QStringLiteral("OBJ_Country")).toString(), QStringLiteral("Deutschland"));
    QVERIFY2(result.value(QStringLiteral("OBJ_Street"))
                     .toString()
                     .startsWith(QStringLiteral("Lindenweg")),
             qPrintable(result.value(QStringLiteral("OBJ_Street")).toString()));
    QVERIFY(std::abs(result.value(QStringLiteral("latitude")).toDouble() - latitudeOf(5700005))
            < 1e-3);
    QVERIFY(!value(QStringLiteral("window3d.map.navigationMode")).toBool());
    QVERIFY(value(QStringLiteral("window3d.parent === pageStack.currentItem.view3dOutputContainer"))
                    .toBool());
    QCOMPARE(value(QStringLiteral("window3d.scene3d.cameraController.controlPlanes")).toInt(), 0);
}

// A server that fails makes the tool's box say so, and OK stays off; Cancel hands back false.
void TestView3dWalk::geoPositionToolShowsTheNetworkError()
{
    m_stub.setErrorStatus(500);
    QVERIFY(openWithProbe(QStringLiteral("View3d::GeoPosTool"), QString()));
    QQuickItem *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (box = findVisibleItem(currentScreen(), QStringLiteral("geoPosInfoBox")),
             box
                     && box->property("setBodyText").toString()
                                == QLatin1String("Internet connection error")),
            10000);
    QVERIFY(!enabledNamed(QStringLiteral("okButton")));
    shot(QStringLiteral("view3dwalk-geo-position-error.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(m_probe.m_calls, 1);
    QCOMPARE(m_probe.m_result, QVariant(false));
    m_stub.setErrorStatus(200);
}

// On the projection map a tap asks for the address there, the systems covering it are offered,
// and Select hands back the chosen code with the country's short code and stores the place; the
// settings file read by Python's configparser holds it.
void TestView3dWalk::projectionMapSelectStoresThePlace()
{
    m_stub.setPlace(48.137, 11.575);
    QVERIFY(openWithProbe(QStringLiteral("ProjectManagment::ProjectionSelectionMapScreen"),
                          QString()));
    QVERIFY(tapNamed(QStringLiteral("projMap")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("projMapSystem0")),
                             10000);
    QVERIFY(!enabledNamed(QStringLiteral("projMapSelectButton")));
    QVERIFY(tapNamed(QStringLiteral("projMapSystem0")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("projMapSelectButton")), 5000);
    shot(QStringLiteral("view3dwalk-projection-map.png"));
    const int code = value(QStringLiteral("pageStack.currentItem.currentEpsgCode.code")).toInt();
    QVERIFY(code > 0);
    QVERIFY(tapNamed(QStringLiteral("projMapSelectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe.m_calls, 1, 5000);
    const QVariantMap result = m_probe.m_result.toMap();
    QCOMPARE(result.value(QStringLiteral("epsgCode")).toInt(), code);
    QCOMPARE(result.value(QStringLiteral("countryCode")).toString(), QStringLiteral("D"));
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.sync();
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser,sys\n"
                                 "c=configparser.ConfigParser(interpolation=None)\n"
                                 "c.optionxform=str\n"
                                 "c.read(sys.argv[1])\n"
                                 "s=c['SETTINGS_CUSTOM']\n"
                                 "keys=['PROJ_MAP_LAST_EPSG_CODE','PROJ_MAP_LAST_LATITUDE',"
                                 "'LASTADDRESSPOSITIONCITY','LASTMATCHINGLATANDLONGADDRESS']\n"
                                 "print('|'.join(s[k].strip('\"') for k in keys))"),
                  settings.fileName()});
    QVERIFY(python.waitForFinished(30000));
    const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    const QStringList fields = output.split(QLatin1Char('|'));
    QVERIFY2(fields.size() == 4,
             qPrintable(settings.fileName() + QLatin1Char(' ') + output + QLatin1Char(' ')
                        + QString::fromUtf8(python.readAllStandardError())));
    QCOMPARE(fields.at(0).toInt(), code);
    QVERIFY(std::abs(fields.at(1).toDouble() - 48.137) < 1e-6);
    QCOMPARE(fields.at(2), QStringLiteral("Musterstadt"));
    QCOMPARE(fields.at(3), QStringLiteral("Lindenweg 12,Musterstadt"));
}

// The video page hides the 3D view; the program keeps answering, and the 3D page shows the
// network again.
void TestView3dWalk::videoPageAndBackKeepTheProgramRunning()
{
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("pageStack.currentItem.isOnLeftDashboard()")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    QTest::qWait(1000);
    shot(QStringLiteral("view3dwalk-video-page.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    const QRect area = view3dRect();
    const QImage frame = waitForGreen(area, 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view-again.png")));
    QVERIFY2(countPipePixels(frame, area) > 20,
             qPrintable(QString::number(countPipePixels(frame, area))));
}

void TestView3dWalk::cleanupTestCase()
{
    if (m_project)
        value(QStringLiteral("merivane.appStateData.activeProject = "
                             "merivane.appStateData.lookupObject(\"\")"));
}

int main(int argc, char *argv[])
{
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    ProgramEnvironment environment;
    if (!environment.start("tst_view3dwalk") || environment.addUsbDrive().isEmpty()
        || !writeView3dPlanOnStick())
        return 1;
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    return runProgramWalk<TestView3dWalk>(argc, argv);
}

#include "tst_view3dwalk.moc"
