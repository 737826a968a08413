// The operator's walk into the 3D view of the real program under an X server of the test's own
// with Mesa's software OpenGL: a 3D project with three sections whose nodes have coordinates is
// open, the home screen's 3D page is reached by the slide button and shows the pipes and nodes
// over the map; back on the video page and again on the 3D page the program keeps running, and
// the screens shown meanwhile are drawn only when something on them changes.
// Every step is saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's
// working folder).

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "screenwalk/view3droutes.h"
#include "view3dwalkhelpers.h"

#include "libapplogic/cvideocreationhandler.h"
#include "libprojectdb/projectfixture.h"
#include "libprojectdb/sqlite3tool.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/cmvtranslationhelper.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/models/offlinepositionlistmodel.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libscene3d/httpstub.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/sceneroot.h"
#include "libsettings/appstate.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"
#include "testsupport/filesizelimit.h"

#include <Qt3DRender/QCamera>

#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVector2D>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");

// Four nodes 10 m apart in pseudo-Mercator metres (the default projection), their covers 112.5 m
// above sea level, three sections between them, each with one inspection along it, and a fifth
// node without a pipe.
QString networkRows()
{
    return QStringLiteral(
            "UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
            "('job', 'Job', 'TVI', 1);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('n1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N1', 1, 'POINT ZM (500000 5700000 112.5 "
            "8)'),"
            "('n2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N2', 2, 'POINT ZM (500010 5700000 112.5 "
            "8)'),"
            "('n3', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N3', 3, 'POINT ZM (500010 5700010 112.5 "
            "8)'),"
            "('n4', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N4', 4, 'POINT ZM (500000 5700010 112.5 "
            "8)'),"
            // A manhole no pipe leads to yet, south-west of the network, where its label lies over
            // no pipe or node that another step taps.
            "('n5', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N5', 5, 'POINT ZM (499994 5699992 112.5 "
            "8)');"
            "UPDATE NODE SET OBJ_Street = 'Elm Row 5', OBJ_City = 'Kassel', OBJ_Country = "
            "'Germany' WHERE OBJ_PK = 'n4';"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES "
            "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1, 'n1', 'n2'),"
            "('s2', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S2', 2, 'n2', 'n3'),"
            "('s3', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S3', 3, 'n3', 'n4'),"
            // A lateral without a place in the view, for the lateral button.
            "('l1', (SELECT PRJ_PK FROM PROJECT), 'LAT', 'L1', 4, NULL, NULL);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
            "INS_InspectionDir, INS_Shape_WKT) VALUES "
            "('i1', 's1', 'SEC', 1, 1, 'LINESTRING ZM (500000 5700000 112 0, 500010 5700000 112 "
            "0)'),"
            "('i2', 's2', 'SEC', 1, 1, 'LINESTRING ZM (500010 5700000 112 0, 500010 5700010 112 "
            "0)'),"
            "('i3', 's3', 'SEC', 1, 1, 'LINESTRING ZM (500010 5700010 112 0, 500000 5700010 112 "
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

// The pixels of a label's blue ground and of its white letters in that area of the window.
QPair<int, int> countLabelPixels(const QImage &image, const QRect &area)
{
    QPair<int, int> count;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count.first += std::abs(c.red() - 64) < 20 && std::abs(c.green() - 135) < 20
                           && std::abs(c.blue() - 249) < 20;
            count.second += c.red() > 230 && c.green() > 230 && c.blue() > 230;
        }
    return count;
}

// The map's own pixels: the stub's one tile colour.
int countTilePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QColor tile = HttpStub::tileColor();
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - tile.red()) < 12 && std::abs(c.green() - tile.green()) < 12
                     && std::abs(c.blue() - tile.blue()) < 12;
        }
    return count;
}

// The pixels that are a pipe's in one picture and not in the other (pictures of one size).
int countMovedPipePixels(const QImage &before, const QImage &after)
{
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRect at(x, y, 1, 1);
            count += countPipePixels(before, at) != countPipePixels(after, at);
        }
    return count;
}

// The names of the saved positions file, each record read as the unit's earlier program wrote it:
// a data stream text and two doubles.
QStringList savedPositionNames()
{
    QFile file(Tavrin::QmlWrapper::OfflinePositionListModel::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream stream(&file);
    QStringList names;
    while (!stream.atEnd()) {
        QString name;
        double latitude = 0;
        double longitude = 0;
        stream >> name >> latitude >> longitude;
        if (stream.status() != QDataStream::Ok)
            return names << QStringLiteral("(damaged)");
        names << name;
    }
    return names;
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
    void splitButtonShowsThe3dViewBesideTheVideo();
    void splitDividerStaysWithinItsLimitsAndIsKept();
    void tapOnAPipeSelectsIt();
    void nodeLabelShowsOverItsNode();
    void the3dViewShowsPipesAndNodes();
    void deleteAsksAndKeepsANodeThatPipesUse();
    void xyToolMovesANodeAndOkStoresIt();
    void elevationStepButtonsRaiseANodeAndOkStoresIt();
    void xyToolCancelPutsTheStoredNodeBack();
    void labelSizeIsAskedAndStored();
    void floorsInputShowsTheHeightsInForce();
    void floorPlanLoadedUnderAMessageLeavesTheMessage();
    void viewPanelTurnsTheCameraTo3d();
    void triangulationCancelWaitsForTheTurn();
    void triangulationOpenedDuringATurnCancelsToWhereTheTurnEnds();
    void goToPanelAsksForAnAddress();
    void bannerTellsOfAPlaceOutsideTheProjection();
    void geoPositionToolHandsBackTheAddress();
    void geoPositionToolShowsTheNetworkError();
    void projectionMapSelectStoresThePlace();
    void projectionMapForgetsWhatAnEarlierPlaceGave();
    void photoOfThe3dViewIsKeptWithTheProject();
    void photoToolTakesAndRetakesThePlanPhoto();
    void nodeSelectionKeepsTheAddressAndCancelLeavesTheCamera();
    void buildingOutlineIsDrawnOnTheMap();
    void mapShowsWhenZoomedInClose();
    void savedPositionsKeepWhatIsLeft();
    void videoPageAndBackKeepTheProgramRunning();
    void hidden3dViewLeavesTheWindowStill();
    void overviewHomeShowsThe3dViewAlone();
    void overviewEntersTheInspectionBesideTheVideo();
    void goToPanelJumpsToTheSectionAndItsNodes();
    void pipeToolsWorkOnTheActiveStructure();
    void fullPipeViewPausesAndResumesTheRecording();
    void fullPipeViewKeepsTheRecordingPausedBehindOtherScreens();
    void lateralButtonStopsTheRecordingThenShowsTheOverview();
    void lateralButtonShowsTheFailedRecordingEndThenTheOverview();
    void cleanup();
    void cleanupTestCase();

private:
    // The camera's place, orientation and view type.
    QVariantList cameraState() const
    {
        const QString camera = QStringLiteral("window3d.scene3d.camera.");
        return QVariantList{value(camera + QStringLiteral("position")),
                            value(camera + QStringLiteral("viewCenter")),
                            value(camera + QStringLiteral("upVector")),
                            value(camera + QStringLiteral("viewType"))};
    }
    static QString describeCamera(const QVariantList &state)
    {
        QStringList parts;
        for (int i = 0; i < 3; ++i) {
            const QVector3D v = state.at(i).value<QVector3D>();
            parts << QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
        }
        return parts.join(QLatin1Char(' ')) + QStringLiteral(" view ") + state.at(3).toString();
    }
    static bool sameCamera(const QVariantList &a, const QVariantList &b)
    {
        for (int i = 0; i < 3; ++i) {
            const QVector3D u = a.at(i).value<QVector3D>();
            const QVector3D v = b.at(i).value<QVector3D>();
            if ((u - v).length() > 1e-3 * std::max(1.0f, u.length()))
                return false;
        }
        return a.at(3).toInt() == b.at(3).toInt();
    }
    bool cameraStill() const
    {
        return value(QStringLiteral("window3d.scene3d.animationsScheduler.scheduledAnimations"
                                    ".length"))
                       .toInt()
               == 0;
    }
    // Where the turn between the top view and 3D brings the still camera from where it stands;
    // the camera is put back after it.
    QVariantList turnedCamera()
    {
        value(QStringLiteral("window3d.scene3d.cameraStates.push()"));
        value(QStringLiteral("window3d.scene3d.camera.toggle2dTopView()"));
        if (!QTest::qWaitFor([this] { return cameraStill(); }, 5000))
            return {};
        const QVariantList turned = cameraState();
        value(QStringLiteral("window3d.scene3d.cameraStates.popAndRestore()"));
        return turned;
    }

    QRect view3dRect()
    {
        QQuickItem *window3d = value(QStringLiteral("window3d")).value<QQuickItem *>();
        if (!window3d)
            return {};
        return window3d->mapRectToScene(QRectF(0, 0, window3d->width(), window3d->height()))
                .toRect();
    }

    // What the sqlite3 tool answers on the project database.
    // What sqlite3 prints for the query; a null string when it could not read. The program
    // writes the database meanwhile: the busy time-out lets sqlite3 wait out a commit.
    QString stored(const QString &query) const
    {
        bool ok = false;
        const QString answer = runSqlite3(m_database, query, &ok);
        if (!ok)
            return QString();
        return answer.isNull() ? QStringLiteral("") : answer;
    }
    // The node's shape in the project database.
    QString storedShape(const QString &node) const
    {
        return stored(
                QStringLiteral("SELECT OBJ_Shape_WKT FROM NODE WHERE OBJ_PK = '%1'").arg(node));
    }
    // Once the tool's OK can be tapped, its picture, OK, home and the node's new stored shape
    // once it stays (empty when none came within 10 s).
    QString okStoresShape(const QString &node, const QString &before, const QString &picture)
    {
        if (!QTest::qWaitFor([this] { return enabledNamed(QStringLiteral("okButton")); }, 5000))
            return QString();
        shot(picture);
        if (!tapNamed(QStringLiteral("okButton")) || !waitForScreen(homeKey))
            return QString();
        QString shape;
        if (!QTest::qWaitFor(
                    [&] { return !(shape = storedShape(node)).isNull() && shape != before; },
                    10000))
            return QString();
        // The tool writes each step as it comes: on a loaded machine the first new shape read
        // can be a step before the last. The shape is the tool's once it stays.
        QDeadlineTimer settled(10000);
        for (QString again; !settled.hasExpired(); shape = again) {
            QTest::qWait(300);
            again = storedShape(node);
            if (again == shape)
                break;
            if (again.isNull())
                again = shape;
        }
        return shape;
    }
    // The four numbers of a stored point.
    static QList<double> pointNumbers(const QString &shape)
    {
        QList<double> numbers;
        QRegularExpressionMatchIterator it =
                QRegularExpression(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")).globalMatch(shape);
        while (it.hasNext())
            numbers.append(it.next().captured().toDouble());
        return numbers;
    }
    // A tap on the node's cover beside its centre (away from the pipes) selects it.
    bool selectNodeByTap(const QString &node, const QVector3D &beside)
    {
        QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          screenPointOf(placeOf(node) + beside));
        return QTest::qWaitFor([&] { return selectedGuid() == node; }, 5000);
    }
    // A metre north and east in the scene, from the nodes that stay where they are.
    QVector3D northMetre()
    {
        return (placeOf(QStringLiteral("n4")) - placeOf(QStringLiteral("n1"))) / 10;
    }
    QVector3D eastMetre()
    {
        return (placeOf(QStringLiteral("n2")) - placeOf(QStringLiteral("n1"))) / 10;
    }
    // The operation tools or layers panel open, and that button of it tapped.
    bool openOperationTool(const QString &button)
    {
        return tapInPanel(QStringLiteral("leftOperationToolsPopup"), button);
    }
    bool openLayer(const QString &button)
    {
        return tapInPanel(QStringLiteral("leftLayersPopup"), button);
    }
    bool tapInPanel(const QString &popup, const QString &button)
    {
        return tapInDashboardPanel(*this, popup, button);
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
            frame = windowPicture();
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
    // The item of that name tapped once it stands where a tap finds it: the topmost of its
    // parent's children at its centre, on the window. A row that a model has just handed to a
    // positioner or a list is placed at the next layout; a tap before it lands on a row placed
    // over it meanwhile.
    bool tapPlaced(const QString &name)
    {
        const auto placed = [&] {
            QQuickItem *item = findVisibleItem(currentScreen(), name);
            QQuickItem *parent = item ? item->parentItem() : nullptr;
            if (!parent || !onWindow(item))
                return false;
            const QPointF centre =
                    item->mapToItem(parent, QPointF(item->width() / 2, item->height() / 2));
            return parent->childAt(centre.x(), centre.y()) == item;
        };
        if (!QTest::qWaitFor(placed, 10000)) {
            qWarning("%s not placed on %s", qPrintable(name), qPrintable(currentKey()));
            return false;
        }
        return tapNamed(name);
    }
    // The projection map's answer for the place last asked for has come: the screen opens asking
    // for the place it last stored, and a later request takes the earlier one's place.
    bool projectionMapAnswered()
    {
        return QTest::qWaitFor(
                [this] {
                    // 1: GeocodeModel.Ready, a name the main window's context does not import.
                    return value(QStringLiteral("pageStack.currentItem.geocodeModel.status === 1 "
                                                "&& pageStack.currentItem.currentEpsgCodes"
                                                ".length > 0"))
                            .toBool();
                },
                10000);
    }

    // The zoom-in button dragged that many pixels down, 10 a step: the camera's distance after
    // over before, 0 without the button.
    double dragZoomIn(int pixels)
    {
        const double before =
                value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
        QQuickItem *zoom = findVisibleItem(currentScreen(), QStringLiteral("zoomInButton"));
        if (!zoom || before <= 0)
            return 0;
        const QPoint from = zoom->mapToScene(QPointF(32, 32)).toPoint();
        QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= pixels / 10; ++step)
            QTest::mouseMove(m_application.mainWindow(), from + QPoint(0, 10 * step), 20);
        QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                            from + QPoint(0, pixels));
        // The camera takes the drag in its own time on a busy machine: the ratio once it rests.
        const auto length = [this] {
            return value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
        };
        double last = length();
        QDeadlineTimer settled(10000);
        while (!settled.hasExpired()) {
            QTest::qWait(100);
            const double now = length();
            if (now != before && now == last)
                break;
            last = now;
        }
        return last / before;
    }

    // The inspections overview from the menu.
    bool openOverview()
    {
        return tapNamed(QStringLiteral("menuButton")) && waitForScreen(menuScreenKey())
               && tapNamed(QStringLiteral("openProjectOverviewButton"))
               && waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen"));
    }
    bool onHomeScreen(const char *call) const
    {
        return value(QStringLiteral("pageStack.currentItem.%1").arg(QLatin1String(call))).toBool();
    }
    QVector3D viewCenter()
    {
        return value(QStringLiteral("window3d.scene3d.camera.viewCenter")).value<QVector3D>();
    }
    // How far the view's centre is from the line between the two points.
    double viewCenterFromLine(const QVector3D &from, const QVector3D &to)
    {
        const QVector3D center = viewCenter();
        const QVector3D along = to - from;
        const float t = std::clamp(
                QVector3D::dotProduct(center - from, along) / along.lengthSquared(), 0.0f, 1.0f);
        return (center - (from + t * along)).length();
    }
    // The panel of the go-to button open and still, and that button of it tapped.
    bool goTo(const QString &button) { return tapInPanel(QStringLiteral("leftGoToPopup"), button); }
    // The nodes of the active inspection's section: the fixture's inspections run downstream,
    // from the section's from-node to its to-node.
    QString inspectionNode(bool upstream)
    {
        static const QHash<QString, QPair<QString, QString>> nodes{
                {QStringLiteral("i1"), {QStringLiteral("n1"), QStringLiteral("n2")}},
                {QStringLiteral("i2"), {QStringLiteral("n2"), QStringLiteral("n3")}},
                {QStringLiteral("i3"), {QStringLiteral("n3"), QStringLiteral("n4")}}};
        const auto ends = nodes.value(
                value(QStringLiteral("merivane.appStateData.activeInspection.id()")).toString());
        return upstream ? ends.first : ends.second;
    }
    QString upstreamNode() { return inspectionNode(true); }
    QString downstreamNode() { return inspectionNode(false); }
    QString recorderState()
    {
        return value(QStringLiteral("merivane.videoRecorder.state")).toString();
    }
    // Pixels between the crawler on the window and the middle of the 3D view.
    double crawlerFromViewMiddle()
    {
        const QVector3D crawler =
                value(QStringLiteral("window3d.scene3d.sceneRoot.crawler.transform.translation"))
                        .value<QVector3D>();
        auto *scene = value(QStringLiteral("window3d.scene3d")).value<QQuickItem *>();
        if (!scene)
            return std::numeric_limits<double>::max();
        const QPointF middle = scene->mapToScene(QPointF(scene->width() / 2, scene->height() / 2));
        return QLineF(middle, windowPointOfScene(*this, crawler)).length();
    }
    // The lateral l1 near the camera: its button shows.
    bool showLateralButton()
    {
        // The scene puts the button at the crawler; here at the left edge of the 3D view (the
        // split view's narrow part), below its buttons.
        value(QStringLiteral("GlobalNav.pipeProximityPos = Qt.point(2, %1)")
                      .arg(view3dRect().height() - 180));
        // The button shows for a camera within 200 of its view's centre; the split view's
        // narrow 3D part has no room for the zoom buttons' drag. The camera has followed the
        // crawler first.
        if (!QTest::qWaitFor(
                    [this] {
                        return value(QStringLiteral("window3d.scene3d.animationsScheduler"
                                                    ".scheduledAnimations.length"))
                                       .toInt()
                               == 0;
                    },
                    10000))
            return false;
        value(QStringLiteral("window3d.scene3d.camera.position = window3d.scene3d.camera"
                             ".viewCenter.plus(window3d.scene3d.camera.position.minus("
                             "window3d.scene3d.camera.viewCenter).normalized().times(150))"));
        if (!QTest::qWaitFor(
                    [this] {
                        return value(QStringLiteral("window3d.scene3d.camera.viewVectorLength"))
                                       .toDouble()
                               < 200;
                    },
                    5000))
            return false;
        const auto lateral = value(QStringLiteral("merivane.appStateData.lookupObject(\"l1\")"))
                                     .value<Tavrin::QmlWrapper::CQmlDomainObject>();
        if (!lateral.isValid())
            return false;
        emit Tavrin::View3d::GlobalNav::instance()->lateralInProximity(lateral, nullptr);
        return QTest::qWaitFor(
                [this] {
                    return findVisibleItem(currentScreen(),
                                           QStringLiteral("lateralQuickAccessButton"));
                },
                5000);
    }

    // The two parts of the home screen's split view on the window: the 3D part and the video.
    QRect splitPart(const char *placeholder)
    {
        auto *item =
                value(QStringLiteral("pageStack.currentItem.%1").arg(QLatin1String(placeholder)))
                        .value<QQuickItem *>();
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect()
                    : QRect();
    }
    QRect split3dPart() { return splitPart("view3dPlaceholder"); }
    QRect splitVideoPart() { return splitPart("videoPlaceholder"); }
    // The divider dragged by a finger from the middle of the handle between the parts, 20 pixels
    // a step; the video's width after it.
    int dragDivider(int by)
    {
        const QRect left = split3dPart();
        const QRect right = splitVideoPart();
        const QPoint from((left.right() + right.left()) / 2, left.center().y());
        QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, from);
        const int steps = std::max(1, std::abs(by) / 20);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(m_application.mainWindow(), from + QPoint(by * step / steps, 0), 20);
        QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                            from + QPoint(by, 0));
        QTest::qWait(200);
        return splitVideoPart().width();
    }
    QString storedSplitSize()
    {
        return value(QStringLiteral("merivane.appSettings.getCustomSetting(\"SPLIT_VIEW_SIZE\", "
                                    "\"0\")"))
                .toString();
    }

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
    QVERIFY(enterHomeWithThe3dPage(*this));
    shot(QStringLiteral("view3dwalk-home-3d-project.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.isOnLeftDashboard()")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    QVERIFY(!value(QStringLiteral("pageStack.currentItem.videoPlaceholder.visible")).toBool());
    // The scene made for this first look follows the crawler like one made earlier.
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("!!window3d.scene3d")).toBool(), 20000);
    QVERIFY(value(QStringLiteral("window3d.scene3d.cameraFollowEnabled")).toBool());
}

// From the 3D view alone, the 3D window's split button puts the video beside it: the split view
// is 1120 wide, the divider 25, and with no width stored the video is as wide as a standard
// video and the 3D view takes the rest; the 3D window fills its part.
void TestView3dWalk::splitButtonShowsThe3dViewBesideTheVideo()
{
    QCOMPARE(storedSplitSize(), QStringLiteral("0"));
    QVERIFY(waitForTheNetwork());
    waitForGreen(view3dRect(), 20);
    // At the overview's zoom the nodes' and pipes' labels lie close together: each one shown
    // keeps clear of the others, and the first node's label is among them.
    auto *root = qobject_cast<Tavrin::View3d::SceneRoot *>(
            value(QStringLiteral("window3d.scene3d.sceneRoot")).value<QObject *>());
    QVERIFY(root);
    const auto overlaps = [root](QStringList *shown) {
        QList<QPair<QString, QRectF>> placed;
        for (Tavrin::View3d::ImageLabel *label :
             root->findChildren<Tavrin::View3d::ImageLabel *>()) {
            if (label->isEnabled() && label->hasMesh() && !label->text().isEmpty())
                placed.append({label->text(), label->screenRect()});
        }
        QStringList found;
        for (int i = 0; i < placed.size(); ++i) {
            for (int j = i + 1; j < placed.size(); ++j) {
                // Touching counts: the letters of one would run into the other.
                if (placed.at(i).second.adjusted(-1, -1, 1, 1).intersects(placed.at(j).second))
                    found << placed.at(i).first + QLatin1Char('/') + placed.at(j).first;
            }
        }
        shown->clear();
        for (const auto &label : qAsConst(placed))
            *shown << label.first;
        return found;
    };
    QStringList shown;
    QTRY_VERIFY_WITH_TIMEOUT(Tavrin::View3d::LabelsOnDemand::instance()->isSettled()
                                     && overlaps(&shown).isEmpty() && shown.contains("N1"),
                             10000);
    QVERIFY2(overlaps(&shown).isEmpty(), qPrintable(overlaps(&shown).join(QLatin1Char(' '))));
    shot(QStringLiteral("view3dwalk-3d-alone-normal-layout.png"));
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QVERIFY(value(QStringLiteral("window3d.splitViewMode")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(view3dRect().width() == split3dPart().width(), 5000);
    QImage frame = waitForGreen(view3dRect(), 20);
    // The picture once the map has filled most of the part, or after 10 s.
    const QRect part = view3dRect();
    for (QDeadlineTimer filled(10000);
         countTilePixels(frame, part) < part.width() * part.height() / 2 && !filled.hasExpired();
         frame = windowPicture())
        QTest::qWait(200);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-split-from-home.png")));
    const QRect view = split3dPart();
    const QRect video = splitVideoPart();
    const QString widths = QStringLiteral("3D %1 at %2, video %3 at %4")
                                   .arg(view.width())
                                   .arg(view.left())
                                   .arg(video.width())
                                   .arg(video.left());
    QVERIFY2(std::abs(video.width() - 768) <= 1, qPrintable(widths));
    QVERIFY2(std::abs(video.left() - view.right() - 1 - 25) <= 1, qPrintable(widths));
    QVERIFY2(std::abs(video.right() - view.left() + 1 - 1120) <= 1, qPrintable(widths));
    QVERIFY2(std::abs(view.width() - (1120 - 25 - 768)) <= 1, qPrintable(widths));
    QCOMPARE(view3dRect(), view);
    // The video under its part: its output as wide as the part, in its own proportions.
    QCOMPARE(value(QStringLiteral("videoOutput.width")).toInt(), video.width());
    QVERIFY(countPipePixels(frame, view3dRect()) > 20);

    // Beside the video the layers offer no photo of the 3D view: its picture would be the
    // narrow part's.
    QVERIFY(tapNamed(QStringLiteral("leftLayersPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(
            findVisibleItem(currentScreen(), QStringLiteral("togglePlanLayerButton")), 5000);
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-split-layers.png"));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("create3DPhotoButton")));
    QVERIFY(!value(QStringLiteral("pageStack.currentItem.dashboardContentItem.dashboardLeftPage."
                                  "layersPanel.create3DPhotoButton.commandObject."
                                  "executionEnabled"))
                     .toBool());
    QVERIFY(tapNamed(QStringLiteral("leftLayersPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(
            !findVisibleItem(currentScreen(), QStringLiteral("togglePlanLayerButton")), 5000);
}

// The divider goes no further than a video of 200 and one of its full width (1026); where the
// operator leaves it is stored, and the video page and back bring the same split again; a width
// stored before (by an earlier run) is the one the split view opens with.
void TestView3dWalk::splitDividerStaysWithinItsLimitsAndIsKept()
{
    QVERIFY(onHomeScreen("isSplitView()"));
    QCOMPARE(dragDivider(900), 200);
    QCOMPARE(split3dPart().width(), 1120 - 25 - 200);
    QTRY_COMPARE_WITH_TIMEOUT(view3dRect().width(), 1120 - 25 - 200, 5000);
    QCOMPARE(storedSplitSize(), QStringLiteral("200"));
    QCOMPARE(dragDivider(-1200), 1026);
    QCOMPARE(split3dPart().width(), 1120 - 25 - 1026);
    QCOMPARE(storedSplitSize(), QStringLiteral("1026"));
    const int kept = dragDivider(1026 - 600);
    QVERIFY2(std::abs(kept - 600) <= 1, qPrintable(QString::number(kept)));
    QCOMPARE(storedSplitSize(), QString::number(kept));
    shot(QStringLiteral("view3dwalk-split-divider-moved.png"));

    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("isOnLeftDashboard()"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(splitVideoPart().width(), 1026, 5000);
    QCOMPARE(storedSplitSize(), QString::number(kept));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(splitVideoPart().width(), kept, 5000);
    QCOMPARE(split3dPart().width(), 1120 - 25 - kept);
    // The menu and its home button lead to the video page; the 3D page brings the split back.
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuScreenKey()));
    QCOMPARE(storedSplitSize(), QString::number(kept));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("isOnLeftDashboard()"), 5000);
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(splitVideoPart().width(), kept, 5000);
    QCOMPARE(storedSplitSize(), QString::number(kept));

    // A width stored by an earlier run: the split view opens with it.
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("videoPlaceholder.visible"), 5000);
    value(QStringLiteral("merivane.appSettings.setCustomSetting(\"SPLIT_VIEW_SIZE\", \"700\")"));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("isOnLeftDashboard()"), 5000);
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("view3dPlaceholder.visible"), 5000);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(splitVideoPart().width(), 700, 5000);
    QCOMPARE(split3dPart().width(), 1120 - 25 - 700);
    // The later steps start from the 3D view alone, with the standard split stored.
    QCOMPARE(dragDivider(700 - 768), 768);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("videoPlaceholder.visible"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(view3dRect().width(), 1120, 5000);
    // Back in the 3D view alone, the camera flies back to the full view it had before the split.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 60000);
    const QVector3D remembered =
            value(QStringLiteral("window3d.scene3d.camera.lastPositionFullView"))
                    .value<QVector3D>();
    const QVector3D position =
            value(QStringLiteral("window3d.scene3d.camera.position")).value<QVector3D>();
    QVERIFY2((position - remembered).length() < 1e-2f,
             qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(double(position.x()))
                                .arg(double(position.y()))
                                .arg(double(position.z()))));
}

// The free manhole's label shows on the window above the manhole: its blue ground with white
// letters, in the frame the window itself shows (the photos grab another way).
void TestView3dWalk::nodeLabelShowsOverItsNode()
{
    QVERIFY(waitForTheNetwork());
    waitForGreen(view3dRect(), 20);
    const QPoint node = screenPointOf(placeOf(QStringLiteral("n5")));
    QVERIFY2(view3dRect().contains(node),
             qPrintable(QStringLiteral("%1, %2").arg(node.x()).arg(node.y())));
    // The label stands a row or two above its node, its pointer down to it.
    const QRect above(node.x() - 60, node.y() - 90, 120, 85);
    QImage frame;
    QPair<int, int> pixels;
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired(); QTest::qWait(200)) {
        frame = windowPicture();
        pixels = countLabelPixels(frame, above);
        if (pixels.first > 150 && pixels.second > 10)
            break;
    }
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-node-label.png")));
    QVERIFY2(pixels.first > 150 && pixels.second > 10,
             qPrintable(QStringLiteral("ground %1 letters %2 above %3, %4")
                                .arg(pixels.first)
                                .arg(pixels.second)
                                .arg(node.x())
                                .arg(node.y())));
}

// The scene loads the project: the nodes get their places, the pipes are drawn in the captured
// frame.
void TestView3dWalk::the3dViewShowsPipesAndNodes()
{
    QVERIFY(waitForTheNetwork());
    // The network lies on the map's ground (height 0 of the scene), 112.5 m above sea level, and
    // around the scene's origin, where the map shows.
    for (const char *node : {"n1", "n2", "n3", "n4", "n5"}) {
        const QVector3D at = placeOf(QLatin1String(node));
        QVERIFY2(std::abs(at.y()) < 1e-3 && QVector2D(at.x(), at.z()).length() < 20,
                 qPrintable(QStringLiteral("%1: %2 %3 %4")
                                    .arg(QLatin1String(node))
                                    .arg(double(at.x()))
                                    .arg(double(at.y()))
                                    .arg(double(at.z()))));
    }
    QVERIFY(std::abs(Tavrin::View3d::GdalGeoProjector::instance()->getOriginY() - 112.5) < 1e-6);
    const QRect area = view3dRect();
    QVERIFY2(area.width() > 500 && area.height() > 300,
             qPrintable(QStringLiteral("%1 x %2").arg(area.width()).arg(area.height())));
    QImage frame = waitForGreen(area, 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view.png")));
    const int far = countPipePixels(frame, area);
    QVERIFY2(far > 20, qPrintable(QString::number(far)));
    // The zoom-in button dragged 60 pixels down: the pipes come closer and grow.
    const double zoomed = dragZoomIn(60);
    QVERIFY2(std::abs(zoomed - std::pow(0.98, 60)) < 0.01, qPrintable(QString::number(zoomed)));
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

// The operation tools' delete button: for a node that pipes still use the program says it cannot
// be deleted; a node without pipes is deleted only after the question is answered with Yes: its
// row is marked deleted in the project database (read by sqlite3), as the database keeps deleted
// rows, and its entity leaves the scene.
void TestView3dWalk::deleteAsksAndKeepsANodeThatPipesUse()
{
    const auto live = [this](const QString &node) {
        return stored(QStringLiteral("SELECT COUNT(*) FROM NODE WHERE OBJ_PK = '%1' AND "
                                     "OBJ_Deleted IS NULL")
                              .arg(node));
    };
    QVERIFY(waitForTheNetwork());
    const QVector3D south = -northMetre();
    const QVector3D west = -eastMetre();
    QVERIFY(selectNodeByTap(QStringLiteral("n1"), 0.3f * (south + west)));
    QVERIFY(openOperationTool(QStringLiteral("nodeDeletionButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QCOMPARE(messageText(), QStringLiteral("Node cannot be deleted"));
    shot(QStringLiteral("view3dwalk-delete-used-node.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(live(QStringLiteral("n1")), QStringLiteral("1"));

    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QVERIFY(selectNodeByTap(QStringLiteral("n5"), 0.3f * south));
    QVERIFY(openOperationTool(QStringLiteral("nodeDeletionButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QCOMPARE(messageText(),
             QStringLiteral("Are you sure you want to delete the currently selected manhole?"));
    shot(QStringLiteral("view3dwalk-delete-question.png"));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(live(QStringLiteral("n5")), QStringLiteral("1"));
    QCOMPARE(selectedGuid(), QStringLiteral("n5"));

    QVERIFY(openOperationTool(QStringLiteral("nodeDeletionButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(live(QStringLiteral("n5")), QStringLiteral("0"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("!window3d.scene3d.sceneRoot.getRenderableByDomainGuid(\"n5\")"))
                    .toBool(),
            10000);
    QCOMPARE(selectedGuid(), QString());
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM NODE WHERE OBJ_Deleted IS NULL")),
             QStringLiteral("4"));
    shot(QStringLiteral("view3dwalk-node-deleted.png"));
}

// Closer, a tap on a node's cover selects it; on the XY positioning tool its grabber dragged by a
// finger moves the node on the ground, OK goes home and the node's new place is in the project
// database (read by the sqlite3 tool), moved as far as in the scene and at its old height.
void TestView3dWalk::xyToolMovesANodeAndOkStoresIt()
{
    const QVector3D before = placeOf(QStringLiteral("n3"));
    const QString storedBefore = storedShape(QStringLiteral("n3"));
    QCOMPARE(storedBefore, QStringLiteral("POINT ZM (500010 5700010 112.5 8)"));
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
    // The tool's bottom row: layers, jumps (not offered here) and views, then its two modes;
    // the layers open over the 3D view, above the row.
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("operationToolsPopupButton")));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("editOrAddNodeButton")));
    QVERIFY(findVisibleItem(currentScreen(), QStringLiteral("goToTargetPopupButton")));
    QVERIFY(!enabledNamed(QStringLiteral("goToTargetPopupButton")));
    QVERIFY(enabledNamed(QStringLiteral("switchViewPopupButton")));
    QVERIFY(tapNamed(QStringLiteral("layersPopupButton")));
    QQuickItem *gridButton = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (gridButton = findVisibleItem(currentScreen(), QStringLiteral("gridLayerButton"))),
            5000);
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-xy-tool-layers.png"));
    QQuickItem *row = findVisibleItem(currentScreen(), QStringLiteral("layersPopupButton"));
    QVERIFY(row);
    QVERIFY(findVisibleItem(currentScreen(), QStringLiteral("create3DPhotoButton")));
    QVERIFY2(gridButton->mapToScene(QPointF(0, gridButton->height())).y()
                     <= row->mapToScene(QPointF(0, 0)).y() + 1,
             "the layers lie over their button");
    QVERIFY(tapNamed(QStringLiteral("layersPopupButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!findVisibleItem(currentScreen(), QStringLiteral("gridLayerButton")),
                             5000);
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
    const QString stored = okStoresShape(QStringLiteral("n3"), storedBefore,
                                         QStringLiteral("view3dwalk-node-moved.png"));
    const QList<double> numbers = pointNumbers(stored);
    QVERIFY2(numbers.size() == 4, qPrintable(stored));
    // A stored metre east and north in the scene, from the nodes 10 m apart (the projection's
    // metres are not the ground's).
    const QVector3D eastMetre =
            (placeOf(QStringLiteral("n2")) - placeOf(QStringLiteral("n1"))) / 10;
    const QVector3D moved = after - before;
    const double eastward = QVector3D::dotProduct(moved, eastMetre) / eastMetre.lengthSquared();
    const double northward = QVector3D::dotProduct(moved, north) / north.lengthSquared();
    QVERIFY2(std::abs(numbers.at(0) - (500010 + eastward)) < 0.01
                     && std::abs(numbers.at(1) - (5700010 + northward)) < 0.01,
             qPrintable(stored
                        + QStringLiteral(", expected %1 east and %2 north")
                                  .arg(eastward)
                                  .arg(northward)));
    QVERIFY2(std::abs(numbers.at(2) - 112.5) < 1e-3, qPrintable(stored));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
}

// The elevation tool of a selected node: its step buttons on the right edge of the view raise
// the node by a metre and lower it by a tenth; OK stores the new height (sqlite3) and keeps its
// place on the ground.
void TestView3dWalk::elevationStepButtonsRaiseANodeAndOkStoresIt()
{
    const QVector3D before = placeOf(QStringLiteral("n2"));
    QCOMPARE(storedShape(QStringLiteral("n2")),
             QStringLiteral("POINT ZM (500010 5700000 112.5 8)"));
    QVERIFY(selectNodeByTap(QStringLiteral("n2"), 0.3f * (eastMetre() - northMetre())));
    QVERIFY(openOperationTool(QStringLiteral("elevationButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeCoordinatesScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("stepPlusButton")),
                             5000);
    // The front view: the camera looks level along (200, 0, 200) at the node, once the centring
    // on the node has run, and stays so.
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.animationsScheduler"
                                  ".isAnimationRunning()"))
                            .toBool()
                    && value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt() == 2,
            5000);
    {
        const QVector3D view =
                value(QStringLiteral("window3d.scene3d.camera.viewVector")).value<QVector3D>();
        QVERIFY2((view.normalized() - QVector3D(1, 0, 1).normalized()).length() < 1e-3,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(view.x()).arg(view.y()).arg(view.z())));
        QVERIFY2((viewCenter() - before).length() < 1e-3,
                 qPrintable(QStringLiteral("%1 %2 %3")
                                    .arg(viewCenter().x())
                                    .arg(viewCenter().y())
                                    .arg(viewCenter().z())));
    }
    QVERIFY(!enabledNamed(QStringLiteral("okButton")));
    QQuickItem *plus = findVisibleItem(currentScreen(), QStringLiteral("stepPlusButton"));
    QCOMPARE(plus->property("text").toString(), QStringLiteral("+1m"));
    // On the right edge of the 3D output.
    const QRect view = view3dRect();
    QCOMPARE(plus->mapToScene(QPointF(plus->width(), 0)).toPoint(),
             QPoint(view.right() + 1, view.top() + 64));
    QVERIFY(tapNamed(QStringLiteral("stepPlusButton")));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(placeOf(QStringLiteral("n2")).y() - (before.y() + 1)) < 1e-4,
                             5000);
    QTest::qWait(300);
    QVERIFY(tapNamed(QStringLiteral("stepSmallMinusButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(placeOf(QStringLiteral("n2")).y() - (before.y() + 0.9)) < 1e-4, 5000);
    const QVector3D after = placeOf(QStringLiteral("n2"));
    QCOMPARE(after.x(), before.x());
    QCOMPARE(after.z(), before.z());
    const QString shape =
            okStoresShape(QStringLiteral("n2"), QStringLiteral("POINT ZM (500010 5700000 112.5 8)"),
                          QStringLiteral("view3dwalk-node-raised.png"));
    const QList<double> numbers = pointNumbers(shape);
    QVERIFY2(numbers.size() == 4 && std::abs(numbers.at(0) - 500010) < 1e-3
                     && std::abs(numbers.at(1) - 5700000) < 1e-3
                     && std::abs(numbers.at(2) - 113.4) < 1e-3,
             qPrintable(shape));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    // The node moved, closing keeps the front view it was raised in; the view panel's top view
    // brings the plan back for the later steps.
    QCOMPARE(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 2);
    QVERIFY(tapNamed(QStringLiteral("leftSwitchViewPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("left2dTopView")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("left2dTopView")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 1,
                              5000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!findVisibleItem(currentScreen(), QStringLiteral("left2dTopView")),
                             5000);
}

// A tap on the XY positioning tool's view moves the node there, and the project database follows;
// Cancel puts the node back in the scene and in the database (read by the sqlite3 tool).
void TestView3dWalk::xyToolCancelPutsTheStoredNodeBack()
{
    const QString node = QStringLiteral("n1");
    const QVector3D before = placeOf(node);
    const QString storedBefore = storedShape(node);
    QCOMPARE(storedBefore, QStringLiteral("POINT ZM (500000 5700000 112.5 8)"));
    QVERIFY(selectNodeByTap(node, 0.3f * (-eastMetre() - northMetre())));
    QVERIFY(openOperationTool(QStringLiteral("xyPositioningButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeCoordinatesScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 5000);
    // Three metres south-west of the node, where the view shows no other structure.
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      screenPointOf(before - 3 * (eastMetre() + northMetre())));
    QTRY_VERIFY_WITH_TIMEOUT((placeOf(node) - before).length() > 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(storedShape(node) != storedBefore, 10000);
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY((placeOf(node) - before).length() < 1e-4);
    QTRY_COMPARE_WITH_TIMEOUT(storedShape(node), storedBefore, 10000);
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
}

// The layers panel's size button asks for the labels' character size with the current one in its
// text; 15 is stored in the settings and the labels' factor becomes 1.5.
void TestView3dWalk::labelSizeIsAskedAndStored()
{
    QVERIFY(tapNamed(QStringLiteral("leftLayersPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("labelLineHeightButton")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-layers-panel.png"));
    QVERIFY(tapNamed(QStringLiteral("labelLineHeightButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.text")).toString(),
             QStringLiteral("Set character size (current size: 10, default size: 10)"));
    QVERIFY(tapNamed(QStringLiteral("valueInput")));
    QWindow *window = m_application.mainWindow();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    // Letters are refused by the field.
    for (const char key : {'1', 'x', '5'})
        QTest::keyClick(window, key);
    shot(QStringLiteral("view3dwalk-label-size-input.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral(
                          "merivane.appSettings.getCustomSetting(\"DefaultLabelLineHeight\", 0)"))
                    .toInt(),
            15, 5000);
    QCOMPARE(value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 15.0);
    QTest::qWait(800);
    shot(QStringLiteral("view3dwalk-label-size-15.png"));
    // An empty answer keeps the size, 0 becomes the least size 1; then back to the default.
    const auto answer = [this, window](const QString &typed) {
        if (!openLayer(QStringLiteral("labelLineHeightButton"))
            || !waitForScreen(QStringLiteral("Input::ValueInputScreen"))
            || !tapNamed(QStringLiteral("valueInput")))
            return false;
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        for (const QChar key : typed)
            QTest::keyClick(window, key.toLatin1());
        return tapNamed(QStringLiteral("okButton")) && waitForScreen(homeKey);
    };
    QVERIFY(answer(QString()));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 15.0);
    // The question names the size now in force.
    QVERIFY(openLayer(QStringLiteral("labelLineHeightButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.text")).toString(),
             QStringLiteral("Set character size (current size: 15, default size: 10)"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 15.0);
    QVERIFY(answer(QStringLiteral("0")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 1.0, 5000);
    // The field takes no size above 100: the third digit of 500 is refused, as shown.
    QVERIFY(answer(QStringLiteral("500")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 50.0, 5000);
    QVERIFY(answer(QStringLiteral("100")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 100.0, 5000);
    QVERIFY(answer(QStringLiteral("10")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appSettings.labelLineHeight")).toDouble(), 10.0, 5000);
}

// The floors screen opens with the heights that the 3D view uses, so that OK keeps them.
void TestView3dWalk::floorsInputShowsTheHeightsInForce()
{
    QWindow *window = m_application.mainWindow();
    const auto rowTexts = [this]() {
        QStringList texts;
        for (int row = 0; row < 4; ++row)
            texts << value(QStringLiteral("pageStack.currentItem.rowText(%1)").arg(row)).toString();
        return texts;
    };
    const auto openFloors = [this]() {
        return tapNamed(QStringLiteral("floorsButton"))
               && waitForScreen(QStringLiteral("View3d::FloorsInputScreen"));
    };
    QVERIFY(openFloors());
    QCOMPARE(rowTexts(), (QStringList{"0.0", "3.0", "3.0", "3.0"}));
    // The second floor lower, the fourth left out.
    for (const auto &edit :
         {std::make_pair(1, QStringLiteral("2.5")), std::make_pair(3, QString())}) {
        QVERIFY(tapNamed(QStringLiteral("rowInput%1").arg(edit.first)));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        for (const QChar key : edit.second)
            QTest::keyClick(window, key.toLatin1());
    }
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("window3d.floorModel.join(\"|\")")).toString(),
             QStringLiteral("0|2.5|3"));
    QVERIFY(openFloors());
    QCOMPARE(rowTexts(), (QStringList{"0", "2.5", "3", ""}));
    // Opened again, it shows its rows from the first, not scrolled to the one typed in last.
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.rows.contentY")).toDouble(), 0.0);
    // Confirmed unchanged, the heights stay.
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("window3d.floorModel.join(\"|\")")).toString(),
             QStringLiteral("0|2.5|3"));
}

// A notice of the unit comes up while a floor's plan from the stick loads: the plan lands on its
// floor and the floors screen closes under the notice, which stays until it is answered.
void TestView3dWalk::floorPlanLoadedUnderAMessageLeavesTheMessage()
{
    using Tavrin::UiMessenger::UiMessage;
    const QString floorsKey = QStringLiteral("View3d::FloorsInputScreen");
    QVERIFY(tapNamed(QStringLiteral("floorsButton")));
    QVERIFY(waitForScreen(floorsKey));
    shot(QStringLiteral("view3dwalk-floors.png"));
    auto *waiting = value(QStringLiteral("waitingBox_Main")).value<QQuickItem *>();
    QVERIFY(waiting);
    // The later steps see the view without the floor's plan.
    const auto noFloorPlan = qScopeGuard([this] {
        value(QStringLiteral("FloorNav.setFloorPlan(0, null), FloorNav.current = -1"));
    });
    // The notice comes the moment the plan's waiting box does, before the loading starts.
    const QString noticeText = QStringLiteral("Pressure in the camera head is low.");
    bool sent = false;
    const QMetaObject::Connection sending =
            connect(waiting, &QQuickItem::visibleChanged, this, [&sent, &noticeText, waiting] {
                if (sent || !waiting->isVisible()
                    || !waiting->property("textTitle")
                                .toString()
                                .endsWith(QLatin1String("v3dplan.png")))
                    return;
                sent = true;
                auto *notice = new UiMessage;
                notice->setTitle(QStringLiteral("ATEX"));
                notice->setBody(noticeText);
                notice->setLevel(Tavrin::Base::UiMessageTypes::Warning);
                Tavrin::UiMessenger::UiMessenger::instance()->send(notice);
            });
    // The first floor's import button, once its row is laid out.
    QVERIFY(tapPlaced(QStringLiteral("planImportButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::FileDialogScreen")));
    QVERIFY(tapText(QStringLiteral("v3dplan.png")));
    QVERIFY(tapNamed(QStringLiteral("selectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("FloorNav.hasFloorPlan(0)")).toBool(), 30000);
    disconnect(sending);
    QVERIFY(sent);
    QVERIFY(!waiting->isVisible());
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QQuickItem *body = findVisible(currentScreen(), QStringLiteral("bodyText"));
    QVERIFY(body);
    QCOMPARE(body->property("text").toString(), noticeText);
    QVERIFY(value(QStringLiteral("screenManager.findScreen(\"%1\") === null").arg(floorsKey))
                    .toBool());
    shot(QStringLiteral("view3dwalk-floor-plan-under-notice.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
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
    // Home lays the top of the 3D page under the status bar: the controls at the page's top
    // stand whole below it.
    QQuickItem *statusBar = findVisibleItem(windowItem(), QStringLiteral("statusBar"));
    QVERIFY(statusBar);
    const qreal barBottom = statusBar->mapToScene(QPointF(0, statusBar->height())).y();
    for (const QString &name : {QStringLiteral("compassButton"), QStringLiteral("floorsButton"),
                                QStringLiteral("floorButton1"), QStringLiteral("zoomInButton")}) {
        QQuickItem *item = findVisibleItem(currentScreen(), name);
        QVERIFY2(item, qPrintable(name));
        const qreal top = item->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(top >= barBottom, qPrintable(QStringLiteral("%1 at %2, the status bar down to %3")
                                                      .arg(name)
                                                      .arg(top)
                                                      .arg(barBottom)));
    }
}

// The operation tools work on a selection: with nothing selected the 3D page offers none (its
// fourth column stays empty); a selected node brings them in the seventh. The triangulation tool
// places the selected node: from the 3D view it turns the camera to the top. Its command column
// has OK in the second row and Cancel in the fifth, the rows between empty; Cancel waits for the
// turn, then closes the tool, and the camera is back where it was.
void TestView3dWalk::triangulationCancelWaitsForTheTurn()
{
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QTRY_VERIFY_WITH_TIMEOUT(selectedGuid().isEmpty(), 5000);
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-nothing-selected-normal-layout.png"));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("leftOperationToolsPopup")));
    QQuickItem *left = value(QStringLiteral("pageStack.currentItem.dashboardContentItem."
                                            "dashboardLeftPage"))
                               .value<QQuickItem *>();
    QVERIFY(left);
    // The middle of the bottom row's fourth cell.
    const QPointF origin = left->mapToScene(QPointF(0, 0));
    const QPointF column3 = origin + QPointF(3.5 * 114, 5.5 * 114);
    for (QQuickItem *item : left->childItems())
        QVERIFY2(!item->isVisible() || item->width() <= 0
                         || !item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                                     .contains(column3),
                 qPrintable(item->objectName()));

    value(QStringLiteral("window3d.scene3d.sceneRoot.selectOneByDomainGuid('n1')"));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n1"), 5000);
    QQuickItem *tools = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            (tools = findVisibleItem(currentScreen(), QStringLiteral("leftOperationToolsPopup"))),
            5000);
    QCOMPARE(qRound((scenePoint(tools).x() - origin.x()) / 114 - 0.5), 6);
    // The edit or add node place, the sixth cell, is left empty: no command is given for it.
    const QPointF column5 = origin + QPointF(5.5 * 114, 5.5 * 114);
    for (QQuickItem *item : left->childItems())
        QVERIFY2(!item->isVisible() || item->width() <= 0
                         || !item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                                     .contains(column5),
                 qPrintable(item->objectName()));
    shot(QStringLiteral("view3dwalk-node-selected-layout.png"));
    const QVector3D position =
            value(QStringLiteral("window3d.scene3d.camera.position")).value<QVector3D>();
    QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("triangulationButton")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("triangulationButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeTriangulationScreen")));
    QVERIFY(value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool());
    QQuickItem *ok = findVisibleItem(currentScreen(), QStringLiteral("okButton"));
    QQuickItem *cancel = findVisibleItem(currentScreen(), QStringLiteral("cancelButton"));
    QVERIFY(ok && cancel);
    const QPointF okAt = ok->mapToScene(QPointF(0, 0));
    const QPointF cancelAt = cancel->mapToScene(QPointF(0, 0));
    QCOMPARE(qRound(okAt.x()), qRound(cancelAt.x()));
    QCOMPARE(qRound(cancelAt.y() - okAt.y()), qRound(3 * cancel->height()));
    QCOMPARE(qRound(cancel->height()), 114);
    // While the camera turns, a tap on Cancel closes nothing.
    QVERIFY(!cancel->isEnabled() && !ok->isEnabled());
    tap(cancel);
    shot(QStringLiteral("view3dwalk-triangulation-turning.png"));
    QCOMPARE(currentKey(), QStringLiteral("View3d::NodeTriangulationScreen"));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isEnabled(), 5000);
    shot(QStringLiteral("view3dwalk-triangulation-top.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY2(waitForScreen(homeKey, 3000), qPrintable(currentKey()));
    const QVector3D back =
            value(QStringLiteral("window3d.scene3d.camera.position")).value<QVector3D>();
    QVERIFY2((back - position).length() < 1e-3 * position.length(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(back.x()).arg(back.y()).arg(back.z())));
    QCOMPARE(value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt(), 0);
    // The later steps start with nothing selected.
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QTRY_VERIFY_WITH_TIMEOUT(selectedGuid().isEmpty(), 5000);
}

// The triangulation tool opened while the camera still turns between the top view and 3D: its
// Cancel puts the camera back where the turn brought it, not where the turn stood when the tool
// opened.
void TestView3dWalk::triangulationOpenedDuringATurnCancelsToWhereTheTurnEnds()
{
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    value(QStringLiteral("window3d.scene3d.cameraStates.push()"));
    const QVariantList turned = turnedCamera();
    QVERIFY(!turned.isEmpty());
    QVERIFY2(!sameCamera(cameraState(), turned), qPrintable(describeCamera(turned)));

    // The same turn again, the tool opened while it runs.
    value(QStringLiteral("window3d.scene3d.camera.toggle2dTopView()"));
    QVERIFY(openWithProbe(QStringLiteral("View3d::NodeTriangulationScreen"), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("cancelButton")), 5000);
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    // Cancel with nothing selected hands back nothing.
    QVERIFY(!m_probe.m_result.isValid() || m_probe.m_result.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    const QVariantList back = cameraState();
    // The later steps find the camera as this one did.
    value(QStringLiteral("window3d.scene3d.cameraStates.popAndRestore()"));
    QVERIFY2(sameCamera(back, turned),
             qPrintable(describeCamera(back) + QStringLiteral(" instead of ")
                        + describeCamera(turned)));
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

    // The position input has two rows: below them nothing of the 3D window, parked one pixel
    // wide while the input is in front, shows through (its floor buttons wrapped downwards).
    QVERIFY(tapNamed(QStringLiteral("leftGoToPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("leftGoToPosition")),
                             5000);
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("leftGoToPosition")));
    QVERIFY(waitForScreen(QStringLiteral("Input::GpsPositionInputScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.parent === window3d.parkingParent")).toBool(), 5000);
    QTest::qWait(200);
    // The screen as shown, and again with the floor buttons taken away: alike where they lie.
    QVector<QRect> places;
    for (const char *name : {"floorButton1", "floorButton2", "floorButton3", "floorButton4"}) {
        QQuickItem *button = findVisibleItem(windowItem(), QLatin1String(name));
        QVERIFY2(button, name);
        places.append(QRect(scenePoint(button, QPointF(0, 0)),
                            QSize(int(button->width()), int(button->height()))));
    }
    const QImage shown = windowPicture();
    QVERIFY(value(QStringLiteral("(window3d.floorPlanUIVisible = false, true)")).toBool());
    QTest::qWait(200);
    const QImage without = windowPicture();
    QVERIFY(value(QStringLiteral("(window3d.floorPlanUIVisible = true, true)")).toBool());
    for (const QRect &place : qAsConst(places)) {
        const QRect area = place.intersected(QRect(QPoint(0, 0), shown.size()));
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                QVERIFY2(shown.pixel(x, y) == without.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The projector finds the map's place outside its projection's area: the red banner stands over
// the top row of buttons, its two lines whole inside the 3D view, and a tap takes it away.
void TestView3dWalk::bannerTellsOfAPlaceOutsideTheProjection()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(waitForTheNetwork());
    // Hidden at first: looked for through the whole tree of items.
    const std::function<QQuickItem *(QQuickItem *)> find = [&find](QQuickItem *item) {
        if (item->objectName() == QLatin1String("locationInvalidBanner"))
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child))
                return found;
        }
        return static_cast<QQuickItem *>(nullptr);
    };
    auto *window3d = value(QStringLiteral("window3d")).value<QQuickItem *>();
    QVERIFY(window3d);
    QQuickItem *banner = find(window3d);
    QVERIFY(banner);
    QVERIFY(!banner->isVisible());
    QVERIFY(findVisibleItem(windowItem(), QStringLiteral("floorsButton")));
    emit Tavrin::View3d::GdalGeoProjector::instance()->locationWithinProjectionRegion(false);
    QTRY_VERIFY_WITH_TIMEOUT(banner->isVisible(), 5000);
    QVERIFY(!findVisibleItem(windowItem(), QStringLiteral("floorsButton")));
    const QRect area =
            banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height())).toRect();
    QVERIFY2(view3dRect().contains(area), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(area.x())
                                                             .arg(area.y())
                                                             .arg(area.width())
                                                             .arg(area.height())));
    QQuickItem *message = nullptr;
    for (QQuickItem *child : banner->findChildren<QQuickItem *>()) {
        if (child->property("text").toString().startsWith(QLatin1String("The selected location")))
            message = child;
    }
    QVERIFY(message);
    QVERIFY2(message->property("contentWidth").toDouble() <= message->width(),
             qPrintable(QString::number(message->property("contentWidth").toDouble())));
    QVERIFY2(message->property("contentHeight").toDouble() <= message->height(),
             qPrintable(QString::number(message->property("contentHeight").toDouble())));
    QCOMPARE(message->property("lineCount").toInt(), 2);
    // The ground is see-through, the text is not.
    double shown = 1;
    for (QQuickItem *item = message; item && item != banner->parentItem();
         item = item->parentItem())
        shown *= item->opacity();
    QCOMPARE(shown, 1.0);
    shot(QStringLiteral("view3dwalk-outside-projection.png"));
    tap(banner);
    QTRY_VERIFY_WITH_TIMEOUT(!banner->isVisible(), 5000);
    QVERIFY(findVisibleItem(windowItem(), QStringLiteral("floorsButton")));
    // Inside again: nothing shows.
    emit Tavrin::View3d::GdalGeoProjector::instance()->locationWithinProjectionRegion(true);
    QVERIFY(!banner->isVisible());
}

// The geo position tool turns the 3D window into the map with a cursor; the stub's answer for
// the point under it makes OK hand back street with house number, city, country and position,
// and the 3D window goes back to the home screen in its earlier view.
void TestView3dWalk::geoPositionToolHandsBackTheAddress()
{
    m_stub.clear();
    // The operator left the 3D view turning; the map-only tool neither offers the switch nor
    // turns on a drag, and the view turns again afterwards.
    QVERIFY(findVisibleItem(currentScreen(), QStringLiteral("modeButton")));
    QVERIFY(tapNamed(QStringLiteral("modeButton")));
    QTRY_COMPARE(value(QStringLiteral("window3d.mode3dType")).toInt(), 2);
    // Without a place of its own the map starts at the address the operator used last.
    CApplicationSettingsLastAddress::instance()->saveLastAddressPosition(
            QStringLiteral("Lindenweg 3"), QStringLiteral("Musterstadt"), QString());
    QVERIFY(openWithProbe(QStringLiteral("View3d::GeoPosTool"), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral("/search")).size() > 0, 10000);
    QVERIFY2(m_stub.requests().filter(QStringLiteral("Musterstadt")).size() > 0,
             qPrintable(m_stub.requests().join(QLatin1Char(' '))));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("okButton")), 10000);
    QVERIFY(value(QStringLiteral("window3d.map.navigationMode")).toBool());
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("modeButton")));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("splitViewButton")));
    QCOMPARE(value(QStringLiteral("window3d.mode3dType")).toInt(), 1);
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
    QCOMPARE(value(QStringLiteral("window3d.mode3dType")).toInt(), 2);
    QVERIFY(tapNamed(QStringLiteral("modeButton")));
    QTRY_COMPARE(value(QStringLiteral("window3d.mode3dType")).toInt(), 1);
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
    QVERIFY(projectionMapAnswered());
    QVERIFY(!enabledNamed(QStringLiteral("projMapSelectButton")));
    QVERIFY(tapPlaced(QStringLiteral("projMapSystem0")));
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

// A place searched for after a tap on another: the system chosen for the first place is offered
// no longer and Select waits for a new choice; the first place's address is neither handed back
// nor stored with the second place's position.
void TestView3dWalk::projectionMapForgetsWhatAnEarlierPlaceGave()
{
    // The last-address keys as a select after a tap leaves them.
    m_stub.setPlace(48.137, 11.575);
    QVERIFY(openWithProbe(QStringLiteral("ProjectManagment::ProjectionSelectionMapScreen"),
                          QString()));
    QVERIFY(tapNamed(QStringLiteral("projMap")));
    QVERIFY(projectionMapAnswered());
    const QString chosen = QStringLiteral("pageStack.currentItem.currentEpsgCode");
    QVERIFY(tapPlaced(QStringLiteral("projMapSystem0")));
    QTRY_COMPARE_WITH_TIMEOUT(value(chosen + QStringLiteral(".code")).toInt(), 25832, 5000);
    QVERIFY(tapNamed(QStringLiteral("projMapSelectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe.m_calls, 1, 5000);

    // Munich chosen, then Vienna searched for: only zone 33 covers it.
    QVERIFY(openWithProbe(QStringLiteral("ProjectManagment::ProjectionSelectionMapScreen"),
                          QString()));
    QVERIFY(tapNamed(QStringLiteral("projMap")));
    QVERIFY(projectionMapAnswered());
    QVERIFY(tapPlaced(QStringLiteral("projMapSystem0")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("projMapSelectButton")), 5000);
    m_stub.setPlace(48.2082, 16.3738);
    auto *input = findVisibleItem(currentScreen(), QStringLiteral("inputField"));
    QVERIFY(input);
    tap(input);
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), 5000);
    QTest::keyClick(m_application.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArray("Wien"))
        QTest::keyClick(m_application.mainWindow(), c);
    QCOMPARE(input->property("text").toString(), QStringLiteral("Wien"));
    QVERIFY(tapNamed(QStringLiteral("projMapSearchButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(value(QStringLiteral("pageStack.currentItem.geocodeModel.lastLongitude"))
                             .toDouble()
                     - 16.3738)
                    < 1e-6,
            10000);
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.currentEpsgCodes.length")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.currentEpsgCodes[0].code")).toInt(),
             25833);
    QVERIFY(value(chosen + QStringLiteral(" === null")).toBool());
    QVERIFY(!enabledNamed(QStringLiteral("projMapSelectButton")));
    shot(QStringLiteral("view3dwalk-projection-map-searched.png"));

    QVERIFY(tapPlaced(QStringLiteral("projMapSystem0")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("projMapSelectButton")), 5000);
    QVERIFY(tapNamed(QStringLiteral("projMapSelectButton")));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe.m_calls, 1, 5000);
    const QVariantMap result = m_probe.m_result.toMap();
    QCOMPARE(result.value(QStringLiteral("epsgCode")).toInt(), 25833);
    QVERIFY2(!result.contains(QStringLiteral("countryCode")),
             qPrintable(result.value(QStringLiteral("countryCode")).toString()));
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
                                 "keys=['PROJ_MAP_LAST_LONGITUDE','LASTADDRESSPOSITIONLONG']\n"
                                 "print('|'.join(s[k].strip('\"') for k in keys))"),
                  settings.fileName()});
    QVERIFY(python.waitForFinished(30000));
    const QString output = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    const QStringList fields = output.split(QLatin1Char('|'));
    QVERIFY2(fields.size() == 2, qPrintable(output));
    QVERIFY(std::abs(fields.at(0).toDouble() - 16.3738) < 1e-6);
    // Where Munich's address was last stored, not Vienna.
    QVERIFY2(std::abs(fields.at(1).toDouble() - 11.575) < 1e-6, qPrintable(output));
}

// The layers panel's photo button: the 3D view is grabbed, a red frame flashes over it, and the
// picture is kept with the project: a document row of the 3D photo folder with the scale in its
// metadata (sqlite3), and the file, a picture of the view's size showing the pipes.
void TestView3dWalk::photoOfThe3dViewIsKeptWithTheProject()
{
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM DOCU")), QStringLiteral("0"));
    QVERIFY(tapNamed(QStringLiteral("leftLayersPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("create3DPhotoButton")), 5000);
    QTest::qWait(400);
    // The flash lasts 600 ms, which a slow frame of the software renderer may step over: its
    // strongest showing is recorded.
    auto *flash = value(QStringLiteral("window3d.screenShootArea")).value<QQuickItem *>();
    QVERIFY(flash);
    flash = flash->findChild<QQuickItem *>(QStringLiteral("photoFlashFrame"));
    QVERIFY(flash);
    QCOMPARE(flash->opacity(), 0.0);
    double strongest = 0;
    // The recording ends with this function, however it ends.
    QObject recording;
    connect(flash, &QQuickItem::opacityChanged, &recording,
            [&] { strongest = std::max(strongest, double(flash->opacity())); });
    QVERIFY(tapNamed(QStringLiteral("create3DPhotoButton")));
    QTRY_VERIFY_WITH_TIMEOUT(strongest > 0.5, 5000);
    QVERIFY(!value(QStringLiteral("window3d.screenshotPending")).toBool());
    shot(QStringLiteral("view3dwalk-3d-photo-flash.png"));
    QString row;
    QTRY_VERIFY_WITH_TIMEOUT(
            !(row = stored(QStringLiteral("SELECT DOC_Type || '|' || DOC_FilePath || '|' || "
                                          "DOC_FileName || '|' || DOC_MetaData FROM DOCU")))
                     .isEmpty(),
            10000);
    const QStringList fields = row.split(QLatin1Char('|'));
    QVERIFY2(fields.size() == 4, qPrintable(row));
    QCOMPARE(fields.at(0), QStringLiteral("PIC"));
    QCOMPARE(fields.at(1), QStringLiteral("Picture/Project/"));
    // No inspection is active: the scale alone.
    QVERIFY2(QRegularExpression(QStringLiteral("^Scale=1:[1-9][0-9]*$"))
                     .match(fields.at(3))
                     .hasMatch(),
             qPrintable(fields.at(3)));
    const QString file = m_project->projectPath() + fields.at(1) + fields.at(2);
    QImage photo(file);
    QVERIFY2(!photo.isNull(), qPrintable(file));
    photo.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-photo.png")));
    QCOMPARE(photo.size(), view3dRect().size());
    // The pipes are in it (the labels over them come and go with the placements).
    QVERIFY2(countPipePixels(photo, photo.rect()) > 10,
             qPrintable(QString::number(countPipePixels(photo, photo.rect()))));
    QTRY_COMPARE_WITH_TIMEOUT(flash->opacity(), 0.0, 3000);
    // The command has ended: a second photo is a file of its own.
    QVERIFY(openLayer(QStringLiteral("create3DPhotoButton")));
    QTRY_COMPARE_WITH_TIMEOUT(
            stored(QStringLiteral("SELECT COUNT(DISTINCT DOC_FileName) FROM DOCU")),
            QStringLiteral("2"), 10000);
}

// The 3D/2D photo tool as the as-built plan's preview opens it: OK takes a new photo cut to the
// dashed frame (613 by 572 pixels inside its border) and closes with true; opened for the first
// photo, it writes that one's file again, without a new document row.
void TestView3dWalk::photoToolTakesAndRetakesThePlanPhoto()
{
    QVERIFY(waitForTheNetwork());
    const QString documents = QStringLiteral("SELECT COUNT(*) FROM DOCU");
    const QString before = stored(documents);
    // The plan options chose red manholes.
    QVERIFY(openWithProbe(QStringLiteral("View3d::NodeSelectionScreen"),
                          QStringLiteral("state: \"take3D2DPhoto\", sectionTypeColorPaletteMap: "
                                         "({ MANHOLECOLOR: \"#ff0000\" }),")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.photoAreaDashedRectangleVisible")).toBool(), 5000);
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.bottomPanel.headerText")).toString(),
             QStringLiteral("Project name: Network3d"));
    // The tool's row offers the jumps: its address input opens, and Cancel is back on the tool
    // with its photo frame.
    QVERIFY(tapInPanel(QStringLiteral("goToTargetPopupButton"),
                       QStringLiteral("goToAddressButton")));
    QVERIFY(waitForScreen(QStringLiteral("Input::GpsAddressInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeSelectionScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.photoAreaDashedRectangleVisible")).toBool(), 5000);
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("goToAddressButton")));
    QVERIFY(findVisibleItem(currentScreen(), QStringLiteral("layersPopupButton")));
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-photo-tool.png"));
    // The frame pushes the compass right: the bar after it keeps clear of the zoom button and
    // inside the view.
    auto *view = qobject_cast<QQuickItem *>(value(QStringLiteral("window3d")).value<QObject *>());
    QVERIFY(view);
    const QStringList topRight{QStringLiteral("compassButton"), QStringLiteral("floorsButton"),
                               QStringLiteral("floorButton1"),  QStringLiteral("floorButton2"),
                               QStringLiteral("floorButton3"),  QStringLiteral("floorButton4"),
                               QStringLiteral("zoomInButton")};
    QVERIFY(findVisibleItem(view, QStringLiteral("floorButton4")));
    const QStringList crowded = overlapping(topRight, view);
    QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey, 15000));
    QCOMPARE(m_probe.m_calls, 1);
    QCOMPARE(m_probe.m_result, QVariant(true));
    QCOMPARE(stored(documents), QString::number(before.toInt() + 1));
    const QString newest = stored(QStringLiteral(
            "SELECT DOC_FilePath || DOC_FileName FROM DOCU ORDER BY rowid DESC LIMIT 1"));
    QImage photo(m_project->projectPath() + newest);
    QCOMPARE(photo.size(), QSize(613, 572));
    photo.save(shotFolder().filePath(QStringLiteral("view3dwalk-plan-photo.png")));
    // The manholes' covers in red, from full red where the light falls to a third of it.
    const auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 80 && c.green() < 30 && c.blue() < 30;
            }
        return count;
    };
    QVERIFY2(redPixels(photo) > 50, qPrintable(QString::number(redPixels(photo))));
    // Left, the tool gives the manholes back the design's colours.
    QCOMPARE(value(QStringLiteral("window3d.sceneRoot.materialNode.warm")).value<QColor>(),
             QColor::fromRgbF(0.25, 0.25, 0.25));

    // The first photo again, in its own file.
    const QString first = stored(
            QStringLiteral("SELECT DOC_FilePath || DOC_FileName FROM DOCU ORDER BY rowid LIMIT 1"));
    const QDateTime written = QFileInfo(m_project->projectPath() + first).lastModified();
    QVERIFY(written.isValid());
    QTest::qWait(20);
    QVERIFY(openWithProbe(QStringLiteral("View3d::NodeSelectionScreen"),
                          QStringLiteral("state: \"take3D2DPhoto\", fileIndex: 0,")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.photoAreaDashedRectangleVisible")).toBool(), 5000);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey, 15000));
    QCOMPARE(m_probe.m_result, QVariant(true));
    QCOMPARE(stored(documents), QString::number(before.toInt() + 1));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_project->projectPath() + first).lastModified() > written,
                             5000);
    QCOMPARE(QImage(m_project->projectPath() + first).size(), QSize(613, 572));
    QVERIFY(!value(QStringLiteral("window3d.photoAreaDashedRectangleVisible")).toBool());
}

// The node selection tool opened for a pipe end that is a node of the project: the node is
// selected, and its address becomes the last used one, where the map tools start next time.
// Opened while the camera still turns and cancelled once the centring on the node has ended, the
// tool leaves the camera where the turn brought it (the map steps after it need the view whole).
void TestView3dWalk::nodeSelectionKeepsTheAddressAndCancelLeavesTheCamera()
{
    QVERIFY(waitForTheNetwork());
    const QString camera = QStringLiteral("window3d.scene3d.camera.");
    // Where the turn between the top view and 3D brings the camera from here.
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    const QVariantList turned = turnedCamera();
    QVERIFY(!turned.isEmpty());
    QVERIFY2(!sameCamera(cameraState(), turned), qPrintable(describeCamera(turned)));

    CApplicationSettingsLastAddress *last = CApplicationSettingsLastAddress::instance();
    last->saveLastAddressPosition(QStringLiteral("Old Lane"), QStringLiteral("Bonn"),
                                  QStringLiteral("Germany"));
    // The same turn again, the tool opened while it runs.
    value(camera + QStringLiteral("toggle2dTopView()"));
    QVERIFY(openWithProbe(
            QStringLiteral("View3d::NodeSelectionScreen"),
            QStringLiteral("firstNodeProperties: ({ id: \"n4\", name: \"N4\", wkt: "
                           "\"POINT ZM (500000 5700010 112.5 8)\", anyNodePlaced: true, "
                           "nodeType: \"NOD\", hasPosition: function() { return true } }),"
                           "secondNodeProperties: ({ id: \"\", name: \"\", wkt: \"\", "
                           "anyNodePlaced: true, nodeType: \"\", "
                           "hasPosition: function() { return false } }),")));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n4"), 5000);
    // The centring on the node has ended: the camera looks down on it.
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    const QVector3D n4 = placeOf(QStringLiteral("n4"));
    const QVector3D centre = value(camera + QStringLiteral("viewCenter")).value<QVector3D>();
    QVERIFY2(QVector2D(centre.x() - n4.x(), centre.z() - n4.z()).length() < 0.01,
             qPrintable(QStringLiteral("%1, %2").arg(centre.x()).arg(centre.z())));
    QCOMPARE(last->loadLastAddressPosition(),
             (QStringList{QStringLiteral("Elm Row 5"), QStringLiteral("Kassel"),
                          QStringLiteral("Germany")}));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!m_probe.m_result.isValid() || m_probe.m_result.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(selectedGuid().isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(cameraStill(), 5000);
    QVERIFY2(sameCamera(cameraState(), turned),
             qPrintable(describeCamera(cameraState()) + QStringLiteral(" instead of ")
                        + describeCamera(turned)));
}

// A building outline on the map, drawn as the building tool does (no button opens that tool
// yet): two corners give a line and one side length, the third the polygon; a double tap on a
// corner deletes it, and in removal mode a tap on the outline takes the building away.
void TestView3dWalk::buildingOutlineIsDrawnOnTheMap()
{
    const QString map = QStringLiteral("window3d.map");
    const QString drawn = map + QStringLiteral(".buildingUnderConstruction");
    QVERIFY(waitForTheNetwork());
    // The points the building tool hands over are the 3D view's, which the map background shares.
    auto *mapItem = qobject_cast<QQuickItem *>(value(map).value<QObject *>());
    QVERIFY(mapItem);
    const QList<QPointF> corners{{400, 150}, {700, 150}, {700, 400}, {400, 400}};
    value(map + QStringLiteral(".startBuilding()"));
    for (int i = 0; i < 2; ++i)
        value(map
              + QStringLiteral(".addVertex(Qt.point(%1, %2))")
                        .arg(corners.at(i).x())
                        .arg(corners.at(i).y()));
    QCOMPARE(value(drawn + QStringLiteral(".mapPoints.length")).toInt(), 2);
    QVERIFY(value(drawn + QStringLiteral(".helperShape.visible")).toBool());
    QVERIFY(!value(drawn + QStringLiteral(".shape.visible")).toBool());
    QVERIFY(value(drawn + QStringLiteral(".firstLengthLabel.visible")).toBool());
    QVERIFY(!value(drawn + QStringLiteral(".secondLengthLabel.visible")).toBool());
    // The side's length is the distance between the two corners on the earth.
    const double side = value(QStringLiteral("%1.toCoordinateWrapper(Qt.point(400, 150), false)"
                                             ".distanceTo(%1.toCoordinateWrapper(Qt.point(700, "
                                             "150), false))")
                                      .arg(map))
                                .toDouble();
    QVERIFY2(side > 1, qPrintable(QString::number(side)));
    QVERIFY(std::abs(value(drawn + QStringLiteral(".firstLengthLabel.length.value")).toDouble()
                     - side)
            < 1e-3);
    QCOMPARE(value(drawn + QStringLiteral(".firstLengthLabel.length.text")).toString(),
             QStringLiteral("%1 m").arg(qRound(side)));
    for (int i = 2; i < 4; ++i)
        value(map
              + QStringLiteral(".addVertex(Qt.point(%1, %2))")
                        .arg(corners.at(i).x())
                        .arg(corners.at(i).y()));
    QVERIFY(value(drawn + QStringLiteral(".shape.visible")).toBool());
    QVERIFY(!value(drawn + QStringLiteral(".helperShape.visible")).toBool());
    QVERIFY(value(drawn + QStringLiteral(".secondLengthLabel.visible")).toBool());
    QCOMPARE(value(drawn + QStringLiteral(".shape.path.length")).toInt(), 4);
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-building-drawn.png"));
    value(map + QStringLiteral(".finishBuilding()"));
    QCOMPARE(value(map + QStringLiteral(".buildings.length")).toInt(), 1);
    QVERIFY(value(map + QStringLiteral(".buildingUnderConstruction === null")).toBool());
    QVERIFY(!value(map + QStringLiteral(".buildings[0].mapPoints[0].shape.visible")).toBool());

    // The corners show for changes; a double tap deletes the last one. The scene over the map
    // takes no taps meanwhile, as for a screen that uses the map alone.
    value(QStringLiteral("window3d.scene3d.enabled = false"));
    value(map + QStringLiteral(".startVertexModification()"));
    QVERIFY(value(map + QStringLiteral(".buildings[0].mapPoints[3].shape.visible")).toBool());
    QTest::qWait(300);
    doubleTap(mapItem->mapToScene(corners.at(3)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(value(map + QStringLiteral(".buildings[0].mapPoints.length")).toInt(),
                              3, 3000);
    QCOMPARE(value(map + QStringLiteral(".buildings[0].shape.path.length")).toInt(), 3);
    QVERIFY(value(map + QStringLiteral(".buildings[0].shape.visible")).toBool());
    value(map + QStringLiteral(".finishVertexModification()"));
    QVERIFY(!value(map + QStringLiteral(".buildings[0].mapPoints[0].shape.visible")).toBool());

    // In removal mode a tap inside the outline removes the building.
    value(map + QStringLiteral(".startBuildingRemoval()"));
    QTest::qWait(200);
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      mapItem->mapToScene(QPointF(620, 220)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(value(map + QStringLiteral(".buildings.length")).toInt(), 0, 3000);
    value(map + QStringLiteral(".finishBuildingRemoval()"));
    value(QStringLiteral("window3d.scene3d.enabled = true"));
    shot(QStringLiteral("view3dwalk-building-removed.png"));
}

// Close in, past the tile server's last zoom level (19) by more than the four levels Qt Location
// draws from the last level's tiles, the map still shows under the network; zoomed out again it
// is as before.
void TestView3dWalk::mapShowsWhenZoomedInClose()
{
    QVERIFY(waitForTheNetwork());
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    value(QStringLiteral("window3d.scene3d.cameraStates.push()"));
    QQuickItem *zoom = findVisibleItem(currentScreen(), QStringLiteral("zoomInButton"));
    QVERIFY(zoom);
    const QPoint from = zoom->mapToScene(QPointF(32, 32)).toPoint();
    const double before =
            value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
    // 0.98^160: the camera comes 25 times closer, about 4.6 zoom levels.
    QTest::mousePress(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 16; ++step)
        QTest::mouseMove(m_application.mainWindow(), from + QPoint(-step, 10 * step), 20);
    QTest::mouseRelease(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                        from + QPoint(-16, 160));
    const double after =
            value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble();
    QVERIFY2(after < before / 20, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    const double zoomLevel = -8
                             + std::log2(40075016.686 * std::cos(latitudeOf(5700005) * M_PI / 180)
                                         / value(QStringLiteral("window3d.map.mapItem."
                                                                "metersPerPixelLatitude"))
                                                   .toDouble());
    QVERIFY2(zoomLevel > 23.5, qPrintable(QString::number(zoomLevel)));
    // A strip along the view's left edge, clear of the network, the compass and the scale.
    const QRect view = view3dRect();
    const QRect strip(view.left() + 10, view.top() + 150, 60, view.height() - 300);
    QImage frame;
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired(); QTest::qWait(200)) {
        frame = windowPicture();
        if (countTilePixels(frame, strip) > strip.width() * strip.height() * 9 / 10)
            break;
    }
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-map-close.png")));
    QVERIFY2(countTilePixels(frame, strip) > strip.width() * strip.height() * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 at zoom %3")
                                .arg(countTilePixels(frame, strip))
                                .arg(strip.width() * strip.height())
                                .arg(zoomLevel)));
    value(QStringLiteral("window3d.scene3d.cameraStates.popAndRestore()"));
    QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble()
                     - before)
                    < 1e-3 * before,
            5000);
}

// Three map positions saved from the layers panel, a name given twice refused with a message box
// that leaves the typed name; one position deleted after the question. Message boxes closing over
// the screens neither double the list nor bring the deleted position back, in the list and in
// the file.
void TestView3dWalk::savedPositionsKeepWhatIsLeft()
{
    QFile::remove(Tavrin::QmlWrapper::OfflinePositionListModel::filePath());
    const QString saveKey = QStringLiteral("Input::SaveOfflinePositionScreen");
    const QString manageKey = QStringLiteral("Input::OfflinePositionManagementScreen");
    const QString screen = QStringLiteral("pageStack.currentItem.");
    // None saved yet: the list says so.
    QVERIFY(openLayer(QStringLiteral("offlinePositionManagementButton")));
    QVERIFY(waitForScreen(manageKey));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("noPositionsText")), 5000);
    shot(QStringLiteral("view3dwalk-positions-none.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QWindow *window = m_application.mainWindow();
    const auto typeName = [this, window](const QString &name) {
        if (!tapNamed(QStringLiteral("nameInput")))
            return false;
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : name)
            QTest::keyClick(window, key.toLatin1());
        return true;
    };
    for (const QString &name :
         {QStringLiteral("Depot"), QStringLiteral("Yard"), QStringLiteral("Gate")}) {
        QVERIFY(openLayer(QStringLiteral("saveOfflinePositionButton")));
        QVERIFY(waitForScreen(saveKey));
        QVERIFY(typeName(name));
        if (name == QLatin1String("Gate"))
            shot(QStringLiteral("view3dwalk-save-position.png"));
        QVERIFY(tapNamed(QStringLiteral("saveButton")));
        QVERIFY(waitForScreen(homeKey));
    }
    QCOMPARE(savedPositionNames(), QStringList({"Depot", "Yard", "Gate"}));

    QVERIFY(openLayer(QStringLiteral("saveOfflinePositionButton")));
    QVERIFY(waitForScreen(saveKey));
    QVERIFY(typeName(QStringLiteral("Yard")));
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QCOMPARE(messageText(), QStringLiteral("A offline map with the same name exists already"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(saveKey));
    QCOMPARE(value(screen + "nameInput.text").toString(), QStringLiteral("Yard"));
    QCOMPARE(value(screen + "nameInput.color").value<QColor>(), QColor(Qt::red));
    QCOMPARE(value(screen + "positions.rowCount()").toInt(), 3);
    shot(QStringLiteral("view3dwalk-save-position-duplicate.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(savedPositionNames(), QStringList({"Depot", "Yard", "Gate"}));

    QVERIFY(openLayer(QStringLiteral("offlinePositionManagementButton")));
    QVERIFY(waitForScreen(manageKey));
    QQuickItem *rows = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((rows = findVisible(currentScreen(), QStringLiteral("positionList")))
                                     && rows->property("count").toInt() == 3,
                             5000);
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("noPositionsText")));
    QVERIFY(tapPlaced(QStringLiteral("positionCheck1")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "positions.selectedNum").toInt(), 1, 5000);
    shot(QStringLiteral("view3dwalk-positions-ticked.png"));
    QVERIFY(tapNamed(QStringLiteral("deleteButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(manageKey));
    QTRY_COMPARE_WITH_TIMEOUT(rows->property("count").toInt(), 2, 5000);
    // Another question over the list, answered No.
    QVERIFY(tapPlaced(QStringLiteral("positionCheck0")));
    QTRY_COMPARE_WITH_TIMEOUT(value(screen + "positions.selectedNum").toInt(), 1, 5000);
    QVERIFY(tapNamed(QStringLiteral("deleteButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(manageKey));
    QTest::qWait(300);
    QCOMPARE(rows->property("count").toInt(), 2);
    QCOMPARE(value(screen + "positions.rowCount()").toInt(), 2);
    QCOMPARE(savedPositionNames(), QStringList({"Depot", "Gate"}));
    shot(QStringLiteral("view3dwalk-positions-left.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(savedPositionNames(), QStringList({"Depot", "Gate"}));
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
    // The extra information, switched off and on again by the operator, beside the video.
    const QString active = QStringLiteral("globalCommands.toggleExtraInfoRegions.active");
    const QString left = QStringLiteral("extraInfoRegionLeftSide.visible");
    for (int tap = 0; tap < 2; ++tap) {
        const bool before = value(active).toBool();
        QVERIFY(tapNamed(QStringLiteral("dashboardExtraInfo")));
        QTRY_COMPARE_WITH_TIMEOUT(value(active).toBool(), !before, 5000);
    }
    if (!value(active).toBool())
        QVERIFY(tapNamed(QStringLiteral("dashboardExtraInfo")));
    QTRY_VERIFY_WITH_TIMEOUT(value(left).toBool(), 5000);
    QTest::qWait(1000);
    shot(QStringLiteral("view3dwalk-video-page.png"));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    // Nothing of it over the 3D window.
    QTRY_VERIFY_WITH_TIMEOUT(!value(left).toBool(), 5000);
    QVERIFY(!value(QStringLiteral("extraInfoRegionRightSide.visible")).toBool());
    QVERIFY(!value(active).toBool());
    QTest::qWait(500);
    shot(QStringLiteral("view3dwalk-3d-page-after-extra-information.png"));
    const QRect area = view3dRect();
    const QImage frame = waitForGreen(area, 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view-again.png")));
    QVERIFY2(countPipePixels(frame, area) > 20,
             qPrintable(QString::number(countPipePixels(frame, area))));
}

// Once the 3D view was shown, the screens without it are drawn only when something on them
// changes (the video page's no-signal picture once a second), not again and again for the 3D
// view kept aside; shown again, the 3D view draws what the moved camera sees.
void TestView3dWalk::hidden3dViewLeavesTheWindowStill()
{
    QVERIFY(value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool());
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuScreenKey()));
    // The menu's slide in ends first.
    QTest::qWait(1000);
    const int onMenu = framesDrawnIn(1000);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    QTest::qWait(1000);
    const int onVideoPage = framesDrawnIn(1000);
    qInfo("frames in a second: %d on the menu, %d on the video page", onMenu, onVideoPage);
    // A few: the clock's colon and the video's picture change once a second each.
    QVERIFY2(onMenu <= 5, qPrintable(QString::number(onMenu)));
    QVERIFY2(onVideoPage <= 5, qPrintable(QString::number(onVideoPage)));

    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.view3dPlaceholder.visible")).toBool(),
            5000);
    const QRect area = view3dRect();
    const QImage before = waitForGreen(area, 20).copy(area);
    const int far = countPipePixels(before, before.rect());
    QVERIFY2(far > 20, qPrintable(QString::number(far)));
    const double zoomed = dragZoomIn(30);
    QVERIFY2(zoomed < 0.9, qPrintable(QString::number(zoomed)));
    // The pipes are drawn where the closer camera sees them: most of their pixels move.
    QImage after;
    int moved = 0;
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired() && moved <= far / 2;
         QTest::qWait(200)) {
        after = windowPicture().copy(area);
        moved = countMovedPipePixels(before, after);
    }
    after.save(shotFolder().filePath(QStringLiteral("view3dwalk-3d-view-shown-again.png")));
    QVERIFY2(moved > far / 2, qPrintable(QStringLiteral("%1 of %2").arg(moved).arg(far)));
}

// With a 3D project the overview's home button is the 3D view alone on the 3D page.
void TestView3dWalk::overviewHomeShowsThe3dViewAlone()
{
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("isOnLeftDashboard()"), 5000);
    QVERIFY(openOverview());
    QQuickItem *home = findVisibleItem(currentScreen(), QStringLiteral("overviewHomeButton"));
    QVERIFY(home);
    QCOMPARE(home->property("text").toString(), QStringLiteral("HOME\nFULL\n3D\nVIEW"));
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-overview-3d-home.png"));
    QVERIFY(tapNamed(QStringLiteral("overviewHomeButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isOnLeftDashboard()"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("view3dPlaceholder.visible")
                                     && !onHomeScreen("videoPlaceholder.visible"),
                             5000);
    const QImage frame = waitForGreen(view3dRect(), 20);
    frame.save(shotFolder().filePath(QStringLiteral("view3dwalk-overview-3d-home-done.png")));
}

// The overview's Enter Inspection of a 3D project checks the start node's place and opens the
// 3D page with the video beside the 3D view.
void TestView3dWalk::overviewEntersTheInspectionBesideTheVideo()
{
    QVERIFY(openOverview());
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("enterInspectionButton")), 5000);
    QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
    // A pipe whose direction is not known yet is turned by the operator first.
    if (waitForScreen(QStringLiteral("View3d::StartPipeRotationScreen"), 2000)) {
        shot(QStringLiteral("view3dwalk-enter-pipe-rotation.png"));
        QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    }
    QVERIFY2(waitForScreen(homeKey), qPrintable(currentKey()));
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isOnLeftDashboard()") && onHomeScreen("isSplitView()"),
                             5000);
    QVERIFY(!upstreamNode().isEmpty() && !downstreamNode().isEmpty());
    // The view switch is for the 3D view alone.
    QVERIFY(!enabledNamed(QStringLiteral("leftSwitchViewPopup")));
    QTest::qWait(500);
    shot(QStringLiteral("view3dwalk-enter-inspection-split.png"));
}

// The go-to panel's jumps put the view's centre on the section's upstream node, its downstream
// node and the crawler's place in the section.
void TestView3dWalk::goToPanelJumpsToTheSectionAndItsNodes()
{
    QVERIFY(waitForTheNetwork());
    const QVector3D up = placeOf(upstreamNode());
    const QVector3D down = placeOf(downstreamNode());
    // The earlier step moved the section's start node; its nodes are a few metres apart.
    QVERIFY2((up - down).length() > 1,
             qPrintable(
                     value(QStringLiteral("merivane.appStateData.activeInspection.id()")).toString()
                     + QLatin1Char(' ') + upstreamNode() + QLatin1Char(' ') + downstreamNode()));
    QVERIFY(tapNamed(QStringLiteral("leftGoToPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("leftGoToNodeUpstream")), 5000);
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-goto-panel.png"));
    for (const char *name :
         {"leftGoToCamera", "leftGoToCurrentInspection", "leftGoToAddress", "leftGoToGps",
          "leftGoToPosition", "leftGoToSection", "leftGoToNodeUpstream", "leftGoToNodeDownstream"})
        QVERIFY2(findVisibleItem(currentScreen(), QLatin1String(name)), name);
    QVERIFY(!enabledNamed(QStringLiteral("leftGoToCurrentInspection")));
    QVERIFY(tapNamed(QStringLiteral("leftGoToNodeUpstream")));
    QTRY_VERIFY_WITH_TIMEOUT((viewCenter() - up).length() < 0.05, 5000);
    waitForGreen(view3dRect(), 5)
            .save(shotFolder().filePath(QStringLiteral("view3dwalk-goto-upstream.png")));

    QVERIFY(goTo(QStringLiteral("leftGoToNodeDownstream")));
    QTRY_VERIFY_WITH_TIMEOUT((viewCenter() - down).length() < 0.05, 5000);
    waitForGreen(view3dRect(), 5)
            .save(shotFolder().filePath(QStringLiteral("view3dwalk-goto-downstream.png")));

    QVERIFY(goTo(QStringLiteral("leftGoToSection")));
    QTRY_VERIFY_WITH_TIMEOUT((viewCenter() - down).length() > 0.1 * (up - down).length(), 5000);
    QVERIFY2(viewCenterFromLine(up, down) < 0.6,
             qPrintable(QString::number(viewCenterFromLine(up, down))));
    waitForGreen(view3dRect(), 5)
            .save(shotFolder().filePath(QStringLiteral("view3dwalk-goto-section.png")));
}

// The operation tools of the 3D page: the pipe direction and inclination open their screen for
// the inspection's section whatever is selected, in the 3D view alone; beside the video no tool
// has an object.
void TestView3dWalk::pipeToolsWorkOnTheActiveStructure()
{
    QVERIFY(onHomeScreen("isSplitView()"));
    QVERIFY(value(QStringLiteral("merivane.appStateData.activeStructure.valid")).toBool());
    // The scene draws the structure's pipe for the inspection, under the inspection's id.
    const QString section =
            value(QStringLiteral("merivane.appStateData.activeInspection.id()")).toString();
    QCOMPARE(value(QStringLiteral("window3d.scene3d.sceneRoot.getRenderableByDomainGuid('%1')"
                                  ".type")
                           .arg(section))
                     .toString(),
             QStringLiteral("section"));
    // A node selected, not the section (beside the video it may lie outside the 3D view).
    const QString node = upstreamNode();
    value(QStringLiteral("window3d.scene3d.sceneRoot.selectOneByDomainGuid('%1')").arg(node));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), node, 5000);
    QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));
    QTest::qWait(400);
    shot(QStringLiteral("view3dwalk-operation-tools-split.png"));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("pipeRotationButton")));
    QVERIFY(!findVisibleItem(currentScreen(), QStringLiteral("pipeInclinationButton")));
    QVERIFY(!enabledNamed(QStringLiteral("xyPositioningButton")));
    QVERIFY(!enabledNamed(QStringLiteral("elevationButton")));
    QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));

    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("videoPlaceholder.visible"), 5000);
    // The switch of the view takes the selection away; the node is selected again.
    value(QStringLiteral("window3d.scene3d.sceneRoot.selectOneByDomainGuid('%1')").arg(node));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), node, 5000);
    struct Tool
    {
        const char *button;
        bool north;
    };
    for (const Tool &tool :
         {Tool{"pipeRotationButton", true}, Tool{"pipeInclinationButton", false}}) {
        QVERIFY(tapNamed(QStringLiteral("leftOperationToolsPopup")));
        QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QLatin1String(tool.button)), 5000);
        QVERIFY(enabledNamed(QStringLiteral("xyPositioningButton")));
        QTest::qWait(400);
        if (tool.north)
            shot(QStringLiteral("view3dwalk-operation-tools-3d.png"));
        QVERIFY(tapNamed(QLatin1String(tool.button)));
        QVERIFY(waitForScreen(QStringLiteral("View3d::StartPipeRotationScreen")));
        // Direction from above; inclination level across the pipe, once the centring has run.
        QTRY_VERIFY_WITH_TIMEOUT(
                !value(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                                .toBool()
                        && value(QStringLiteral("window3d.scene3d.camera.viewType")).toInt()
                                   == (tool.north ? 1 : 2),
                5000);
        if (!tool.north) {
            const QVector3D view =
                    value(QStringLiteral("window3d.scene3d.camera.viewVector")).value<QVector3D>();
            const QVector3D pipe = value(QStringLiteral("screenManager._stackView.currentItem"
                                                        ".structureRenderable.direction()"))
                                           .value<QVector3D>();
            QVERIFY2(std::abs(view.normalized().y()) < 1e-3
                             && std::abs(QVector3D::dotProduct(view.normalized(), pipe)) < 1e-3,
                     qPrintable(
                             QStringLiteral("%1 %2 %3").arg(view.x()).arg(view.y()).arg(view.z())));
        }
        QCOMPARE(value(QStringLiteral("screenManager._stackView.currentItem"
                                      ".structureRenderable.guid"))
                         .toString(),
                 section);
        QCOMPARE(value(QStringLiteral("screenManager._stackView.currentItem"
                                      ".startAsNorthDirection"))
                         .toBool(),
                 tool.north);
        // The tool keeps its view: the view switch offers no other while it is open.
        QVERIFY(tapNamed(QStringLiteral("switchViewPopupButton")));
        QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("view3dButton")),
                                 5000);
        for (const char *view : {"view2dTopButton", "view2dFrontButton", "view3dButton"})
            QVERIFY2(!enabledNamed(QLatin1String(view)), view);
        if (tool.north) {
            QTest::qWait(400);
            shot(QStringLiteral("view3dwalk-pipe-tool-views.png"));
        }
        QVERIFY(tapNamed(QStringLiteral("switchViewPopupButton")));
        QVERIFY(tapNamed(QStringLiteral("cancelButton")));
        QVERIFY(waitForScreen(homeKey));
    }
    // Back beside the video, with nothing selected, as the later steps expect.
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QTRY_VERIFY_WITH_TIMEOUT(selectedGuid().isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("leftVideoRecording")),
                             5000);
}

// The 3D window's split button is the full pipe view: the 3D view alone pauses the running
// recording, back beside the video it records again; in the 3D view alone, Go-To Camera turns
// the following of the crawler on and off.
void TestView3dWalk::fullPipeViewPausesAndResumesTheRecording()
{
    // The recording button takes a tap once the recorder's state has stood for a moment (the
    // second tap of a double tap undoes nothing): the operator taps again until it is taken.
    const auto operatorTaps = [this](const QString &state) {
        for (int tap = 0; tap < 20 && recorderState() != state; ++tap) {
            if (!tapNamed(QStringLiteral("leftVideoRecording")))
                return false;
            if (QTest::qWaitFor([&] { return recorderState() == state; }, 1000))
                break;
        }
        return recorderState() == state;
    };
    for (const char *media :
         {"Video/Sec", "Video/Nod", "Pictures/Sec", "Pictures/Nod", "Documents"})
        QVERIFY(QDir().mkpath(m_project->projectPath() + QLatin1String(media)));
    QVERIFY(onHomeScreen("isSplitView()"));
    QVERIFY(tapNamed(QStringLiteral("leftVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("2"), 15000);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("3"), 20000);
    QVERIFY(onHomeScreen("view3dPlaceholder.visible"));
    QVERIFY(!onHomeScreen("videoPlaceholder.visible"));
    QVERIFY(value(QStringLiteral("pageStack.currentItem.dashboardContentItem.dashboardLeftPage."
                                 "fullPipeViewCommand.text"))
                    .toString()
            == QLatin1String("Disable Full Pipe View"));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("leftSwitchViewPopup")), 20000);
    shot(QStringLiteral("view3dwalk-full-pipe-view-paused.png"));

    // Camera flights are waited for as conditions: a loaded machine draws them slowly. A tap
    // that reached the panel while its slide still ran starts no flight: the operator taps again.
    const QVector3D down = placeOf(downstreamNode());
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        QVERIFY(goTo(QStringLiteral("leftGoToNodeDownstream")));
        arrived = QTest::qWaitFor([&] { return (viewCenter() - down).length() < 0.05; }, 20000);
    }
    QVERIFY2(arrived, qPrintable(QStringLiteral("view centre %1 m from the downstream node")
                                         .arg((viewCenter() - down).length())));
    QVERIFY(!value(QStringLiteral("window3d.scene3d.cameraFollow.active")).toBool());
    // The crawler stands at the section's start, away from the middle of the view.
    QVERIFY2(crawlerFromViewMiddle() > 30, qPrintable(QString::number(crawlerFromViewMiddle())));
    QVERIFY(goTo(QStringLiteral("leftGoToCamera")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("GlobalNav.cameraFollow")).toBool(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("window3d.scene3d.cameraFollow.active")).toBool(),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.animationsScheduler.isAnimationRunning()"))
                     .toBool(),
            20000);
    // The camera moved over the crawler: it shows in the middle of the view.
    QTRY_VERIFY2_WITH_TIMEOUT(crawlerFromViewMiddle() < 6,
                              qPrintable(QString::number(crawlerFromViewMiddle())), 20000);
    waitForGreen(view3dRect(), 5)
            .save(shotFolder().filePath(QStringLiteral("view3dwalk-goto-camera.png")));
    QVERIFY(goTo(QStringLiteral("leftGoToCamera")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("GlobalNav.cameraFollow")).toBool(), 20000);

    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("2"), 20000);
    QVERIFY(onHomeScreen("isSplitView()"));
    shot(QStringLiteral("view3dwalk-full-pipe-view-resumed.png"));

    // A pause the operator chose outlasts the full pipe view: leaving it resumes only the pause
    // the view made itself. The view switches and the recorder's answer come in the same tap.
    QVERIFY(operatorTaps(QStringLiteral("3")));
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!onHomeScreen("videoPlaceholder.visible"), 5000);
    QCOMPARE(recorderState(), QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("splitViewButton")), 20000);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QCOMPARE(recorderState(), QStringLiteral("3"));
    // The operator's own tap continues it.
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("leftVideoRecording")),
                             5000);
    QVERIFY(operatorTaps(QStringLiteral("2")));
}

// The recording runs on home only while the video shows: back from the menu to the 3D view
// alone it stays paused, the home command's video page continues it, and the 3D view alone
// slid to pauses it again.
void TestView3dWalk::fullPipeViewKeepsTheRecordingPausedBehindOtherScreens()
{
    const auto videoShown = [this] {
        return onHomeScreen("videoPlaceholder.visible");
    };
    QCOMPARE(recorderState(), QStringLiteral("2"));
    QVERIFY(onHomeScreen("isSplitView()"));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("splitViewButton")), 20000);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("3"), 20000);
    QVERIFY(!videoShown());

    // The screens' entry is where a paused recording continues: home's entry has run once home
    // shows.
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuScreenKey()));
    QCOMPARE(recorderState(), QStringLiteral("3"));
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(onHomeScreen("view3dPlaceholder.visible"));
    QVERIFY(!videoShown());
    QCOMPARE(recorderState(), QStringLiteral("3"));
    shot(QStringLiteral("view3dwalk-full-pipe-view-back-from-menu.png"));

    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuScreenKey()));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(videoShown() && !onHomeScreen("view3dPlaceholder.visible"), 5000);
    QCOMPARE(recorderState(), QStringLiteral("2"));

    // The 3D page opens as it was left: the 3D view alone.
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            onHomeScreen("isOnLeftDashboard()") && onHomeScreen("view3dPlaceholder.visible"), 5000);
    QVERIFY(!videoShown());
    QCOMPARE(recorderState(), QStringLiteral("3"));

    // Beside the video again, recording, as the later steps expect.
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("splitViewButton")), 20000);
    QVERIFY(tapNamed(QStringLiteral("splitViewButton")));
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QCOMPARE(recorderState(), QStringLiteral("2"));
    value(QStringLiteral("window3d.scene3d.sceneRoot.deselectAll()"));
    QTRY_VERIFY_WITH_TIMEOUT(findVisibleItem(currentScreen(), QStringLiteral("leftVideoRecording")),
                             5000);
}

// Near a lateral, its button leaves the inspection: the running recording is stopped after a
// question, and once it has ended the overview shows the lateral selected.
void TestView3dWalk::lateralButtonStopsTheRecordingThenShowsTheOverview()
{
    QCOMPARE(recorderState(), QStringLiteral("2"));
    QVERIFY(showLateralButton());
    shot(QStringLiteral("view3dwalk-lateral-button.png"));
    QVERIFY(tapNamed(QStringLiteral("lateralQuickAccessButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().startsWith(QLatin1String("A video recording is currently in progress")),
             qPrintable(messageText()));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    // The recording's end waits for the encoder, which a loaded machine slows.
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != homeKey, 60000);
    QVERIFY(!value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool());
    QVERIFY(waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.selectedDBObject.id()")).toString(),
            QStringLiteral("l1"), 5000);
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.shownTab")).toInt(), 1);
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-lateral-overview.png"));
    emit Tavrin::View3d::GlobalNav::instance()->lateralNotInProximity();
    QVERIFY(tapNamed(QStringLiteral("overviewHomeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// A recording whose file meets the storage limit as it is closed is kept as the inspection's
// video, with the full storage's box; the overview with the lateral comes after its OK.
void TestView3dWalk::lateralButtonShowsTheFailedRecordingEndThenTheOverview()
{
    QVERIFY(openOverview());
    QVERIFY(tapNamed(QStringLiteral("tab0")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("S1")), 5000);
    QVERIFY2(enterInspectionOf(*this, QStringLiteral("S1")), qPrintable(currentKey()));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeInspection.id()")).toString(),
            QStringLiteral("i1"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(onHomeScreen("isSplitView()"), 5000);
    QVERIFY(tapNamed(QStringLiteral("leftVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("2"), 15000);
    QTest::qWait(1000);
    // A second tap pauses the recording: nothing more reaches the file until its end, once the
    // encoder has written what it holds.
    QVERIFY(tapNamed(QStringLiteral("leftVideoRecording")));
    QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("3"), 5000);
    const QString clip = value(QStringLiteral("merivane.videoRecorder.fileName")).toString();
    // The encoder's last frames reach the file a while after the pause, later on a loaded
    // machine: the file's size counts once it has stood still for a second.
    qint64 size = -1;
    QDeadlineTimer settled(30000);
    for (qint64 seen = QFileInfo(clip).size(); !settled.hasExpired(); seen = size) {
        QTest::qWait(1000);
        size = QFileInfo(clip).size();
        if (size == seen)
            break;
    }
    QVERIFY2(size > 0, qPrintable(clip));
    QVERIFY(showLateralButton());
    QVERIFY(tapNamed(QStringLiteral("lateralQuickAccessButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(messageText().startsWith(QLatin1String("A video recording is currently in progress")));
    {
        // Room for what is still to come, but less than the recorder's 12 MB reserve: the file
        // counts as full when it is closed. What is to come is every frame the paused encoder
        // and its queue still hold, more of them on a loaded machine; the reserve is there for
        // them, and a megabyte of room was too little.
        FileSizeLimit limit(rlim_t(size + 8 * 1024 * 1024));
        QVERIFY(limit.active());
        QVERIFY(tapNamed(QStringLiteral("yesButton")));
        QTRY_COMPARE_WITH_TIMEOUT(recorderState(), QStringLiteral("0"), 60000);
    }
    // What was recorded before the storage filled is kept as the inspection's video, and the
    // box says so.
    const QString message = QStringLiteral("screenManager._stackView.currentItem.uiMessage.");
    QTRY_VERIFY_WITH_TIMEOUT(
            value(message + QStringLiteral("body"))
                    .toString()
                    .startsWith(QLatin1String("The sdcard is full: the recording was stopped.")),
            5000);
    QVERIFY2(value(message + QStringLiteral("body"))
                     .toString()
                     .contains(QLatin1String("kept as the video of the inspection")),
             qPrintable(value(message + QStringLiteral("body")).toString()));
    QCOMPARE(value(message + QStringLiteral("title")).toString(),
             QStringLiteral("VERY LOW STORAGE"));
    QVERIFY(!value(QStringLiteral("merivane.appStateData.activeInspection.valid")).toBool());
    QVERIFY(!value(QStringLiteral("waitingBox_Main.visible")).toBool());
    // The overview with the lateral waits behind the box: it shows after the OK.
    int boxes = 0;
    for (; boxes < 3 && currentKey() == QLatin1String("MessageBox"); ++boxes) {
        QTest::qWait(300);
        QCOMPARE(currentKey(), QStringLiteral("MessageBox"));
        if (boxes == 0)
            shot(QStringLiteral("view3dwalk-lateral-recording-error.png"));
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QTest::qWait(300);
    }
    QVERIFY(boxes >= 1);
    QVERIFY2(waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")),
             qPrintable(currentKey()));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.selectedDBObject.id()")).toString(),
            QStringLiteral("l1"), 5000);
    QTest::qWait(300);
    shot(QStringLiteral("view3dwalk-lateral-error-overview.png"));
    emit Tavrin::View3d::GlobalNav::instance()->lateralNotInProximity();
    QVERIFY(tapNamed(QStringLiteral("overviewHomeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// A step that failed half-way leaves its screen, its pop-ups or the stub's failure behind: the
// later steps start at home all the same.
void TestView3dWalk::cleanup()
{
    if (!QTest::currentTestFailed())
        return;
    m_stub.setErrorStatus(200);
    if (!goHome())
        qWarning("not back home after a failed step: %s", qPrintable(currentKey()));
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
