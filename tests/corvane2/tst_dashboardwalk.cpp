// The operator's walk over the dashboard of the real program under an X server of the test's
// own, with a camera on the device bus behind a simulated serial gateway and a software camera's
// test pattern as the live picture: the panels of the video page opened by taps, the light
// changed through the device front, the full-screen view entered by a double tap on the video and
// left by another, a recording with a photo and its stop, the camera control and settings
// screens, the overlay profiles, the section counter, and a card project's inspection entered from
// the overview, recorded, with the observation button opening its observation entry. Every step is
// saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's working folder).

#include "../libqmlbridge/observationfixture.h"
#include "cameraonthebus.h"

#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libprojectdb/projectfixture.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString fullScreenKey = QStringLiteral("FullScreen::FullScreen");
const QString entryKey = QStringLiteral("Observation::ObservationScreen");
// The card's project of the walk: a section with one inspection, coded with the small observation
// catalog of the QML bridge tests.
const QString walkProject = QStringLiteral("Dashboard_Walk");
const QString walkProjectRows = QStringLiteral(
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
        "('dw-j1', 'Job', 'TVI', 1);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('dw-s1', 'prj-Dashboard_Walk', 'SEC', 'S-Dash', 1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_Catalog_REF, INS_StartDate, INS_SortOrder) VALUES "
        "('dw-i1', 'dw-s1', 'SEC', 'I-Dash', 1, 'cat-obs', '2026-12-01 09:00:00', 1);");
// The device bus's full stop: control group 1, type 62 of the unit's node, to every device.
const QString fullStopFrame = QStringLiteral("CAC 996;3;0;19;1");
// The crawler's motor speeds, left and right (signed bytes): control group 1, type 1 of the
// unit's node.
QString motorFrame(int speed)
{
    const int byte = quint8(qint8(speed));
    return QStringLiteral("CAC 20;2;%1;%1").arg(byte);
}
GatewayBox *gateway = nullptr;
CameraOnTheBus *bus = nullptr;
// The database file of the walk's project, read beside the program.
QString walkDatabase;
// The camera profile that the walk edits, beside the unit's default one.
QString walkCameraProfile;
const char *const measurementExpanded =
        "screenManager._stackView.currentItem.dashboardContentItem.dashboardCenterPage"
        ".measurementPanel.expanded";

// A profile of the overlay with the total and section distance counters of the reel on it; the
// section counter in the last row, where its caption and value need more than one line.
bool writeCounterProfile(const QString &path)
{
    QString counters;
    const struct
    {
        const char *source;
        int column;
        int row;
    } places[] = {{"TOTAL_DISTANCE_COUNTER", 1, 3}, {"SECTION_DISTANCE_COUNTER", 30, 26}};
    for (const auto &place : places) {
        counters += QStringLiteral("    <SYSTEMTEXT>\n"
                                   "        <COL>%3</COL>\n"
                                   "        <ROW>%1</ROW>\n"
                                   "        <FGCOLOR>#ffffffff</FGCOLOR>\n"
                                   "        <BGCOLOR>#ff0000ff</BGCOLOR>\n"
                                   "        <VISIBLE>true</VISIBLE>\n"
                                   "        <SHOWCAPTION>true</SHOWCAPTION>\n"
                                   "        <SOURCE>API</SOURCE>\n"
                                   "        <COL_Bound_Column>%2</COL_Bound_Column>\n"
                                   "        <HEIGHT>1</HEIGHT>\n"
                                   "        <WIDTH>20</WIDTH>\n"
                                   "        <ALIGN>LEFT</ALIGN>\n"
                                   "    </SYSTEMTEXT>\n")
                            .arg(place.row)
                            .arg(QLatin1String(place.source))
                            .arg(place.column);
    }
    // The free text box, hidden, as the shipped profiles carry it.
    const QString freeText = QStringLiteral("    <FREETEXT>\n"
                                            "        <COL>0</COL>\n"
                                            "        <ROW>24</ROW>\n"
                                            "        <FGCOLOR>#ffffffff</FGCOLOR>\n"
                                            "        <BGCOLOR>#ff0000ff</BGCOLOR>\n"
                                            "        <VISIBLE>false</VISIBLE>\n"
                                            "        <TIMEOUT>0</TIMEOUT>\n"
                                            "        <DEFAULT_LINE_NUMBER>3</DEFAULT_LINE_NUMBER>\n"
                                            "    </FREETEXT>\n");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<PROFILE readonly=\"false\" name=\"\">\n")
                             + counters + freeText + QStringLiteral("</PROFILE>\n"))
                                    .toUtf8();
    return file.write(text) == text.size() && file.flush();
}

} // namespace

class TestDashboardWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestDashboardWalk(CorvaneApplication &application)
        : ProgramWalker(application, 300) { }

private slots:
    void initTestCase();
    void homeShowsTheDashboard();
    void homeLaysItsPartsOnTheGrid();
    void hdmiButtonSelectsMirroring();
    void panelsOpenFromTheirButtons_data();
    void panelsOpenFromTheirButtons();
    void distanceCountersAndThePanelBelowThemTakeTurns();
    void colourModeColoursThePanels();
    void lightChangeReachesTheCamera();
    void rightJoystickActsOncePerAxisChange();
    void measurementPanelOpensTheOnePointLaser();
    void measurementPanelOpensItsTools_data();
    void measurementPanelOpensItsTools();
    void pushStickUserStickByTaps_data();
    void pushStickUserStickByTaps();
    void crackScreenFocusPanelMovesTheFocus();
    void photoAssistantDragMovesTheMesh();
    void driveStopReachesTheBus();
    void cameraZoomFollowsTheHeldSlider();
    void fullScreenAndBackKeepsTheExtraInformation_data();
    void fullScreenAndBackKeepsTheExtraInformation();
    void fullScreenPanelsOpenBesideTheirButtons_data();
    void fullScreenPanelsOpenBesideTheirButtons();
    void fullScreenGivesWayToTheScreensItOpens();
    void recordPhotoAndStop();
    void fullScreenPhotoFlashFramesTheVideo();
    void cameraControlShowsTheLivePicture();
    void cameraProfileThatCannotBeSavedIsTold();
    void overlayProfilesFromTheOverlaySettings();
    void overlayCounterTogglesShowAndHideTheirElements();
    void overlayTablesByTaps();
    void freeTextOverAStillOfTheLivePicture();
    void sectionCounterSetByTheOperator();
    void projectVideoNotStoredWhenTheProjectClosesIsTold();
    void observationShortcutOfAnInspection();
    void overlayInspectionTablesWithTheProject();
    void inclinationRunFromTheMeasurementPanel();
    // Before the cutter: with a cutter present the measurement tools are not offered.
    void focusHoldKeepsThePagesStill();
    void reelModeByTaps();
    void boxesOverTheMeasurementScreens_data();
    void boxesOverTheMeasurementScreens();
    void crawlerClutchAndGearsByTaps();
    void cutterPanelDrivesTheCutter();
    void cruiseControlByTaps();
    void crawlerControlScreenByTaps();
    void reelControlScreenByTaps();

private:
    // The red pixels on a photo flash frame's line, one pixel inside its edge; buttons and the
    // status bar cover parts of it, the live picture has red of its own.
    static int redOnFrameLine(const QImage &picture, QQuickItem *frame)
    {
        int red = 0;
        const QRect line =
                frame->mapRectToScene(QRectF(1, 1, frame->width() - 2, frame->height() - 2))
                        .toRect();
        const auto count = [&](int x, int y) {
            if (!picture.rect().contains(x, y))
                return;
            const QColor seen(picture.pixel(x, y));
            red += seen.red() > 200 && seen.green() < 60 && seen.blue() < 60;
        };
        for (int x = line.left(); x <= line.right(); ++x) {
            count(x, line.top());
            count(x, line.bottom());
        }
        for (int y = line.top() + 1; y < line.bottom(); ++y) {
            count(line.left(), y);
            count(line.right(), y);
        }
        return red;
    }

    // From home's measurement panel, opened once it stands at its full size, the screen of
    // that button; false where a step did not come.
    bool openMeasurementScreen(const QString &button, const QString &key)
    {
        QmlProblemLog::take();
        const QString expanded = QLatin1String(measurementExpanded);
        if (!value(expanded).toBool() && !tapNamed(QStringLiteral("dashboardMeasurementPopup")))
            return false;
        for (QDeadlineTimer deadline(5000); !panelStandsOpen(expanded); QTest::qWait(50)) {
            if (deadline.hasExpired())
                return false;
        }
        QTest::qWait(400);
        return tapNamed(button) && waitForScreen(key);
    }

    // The observation catalog of the walk project's inspection.
    ObservationProject m_catalog;

    // Where the overlay's shown elements cover one another or the camera's own time stamp in
    // the picture ("a over b"), each named by its text; empty while there is no element shown.
    QStringList overlayCrowding(int *shown) const
    {
        auto *model = qobject_cast<QAbstractItemModel *>(
                value(QStringLiteral("VideoOverlayElementListModel")).value<QObject *>());
        QList<QPair<QString, QRectF>> placed;
        const double width = Velk::VideoOverlay::VideoOverlayPainter::FrameWidth;
        const double height = Velk::VideoOverlay::VideoOverlayPainter::FrameHeight;
        for (int row = 0; model && row < model->rowCount(); ++row) {
            QObject *element = model->data(model->index(row, 0)).value<QObject *>();
            if (!element || !element->property("visible").toBool())
                continue;
            const QRectF rect(element->property("x").toDouble(), element->property("y").toDouble(),
                              element->property("width").toDouble(),
                              element->property("height").toDouble());
            if (rect.width() > 0 && rect.height() > 0)
                placed.append(
                        {QLatin1Char('"') + element->property("text").toString() + QLatin1Char('"'),
                         rect});
        }
        *shown = placed.size();
        const QRectF stamp = CameraOnTheBus::timeStampArea();
        placed.append({QStringLiteral("the camera's time"),
                       QRectF(stamp.x() * width, stamp.y() * height, stamp.width() * width,
                              stamp.height() * height)});
        QStringList found;
        for (int i = 0; i < placed.size(); ++i) {
            for (int j = i + 1; j < placed.size(); ++j) {
                const QRectF common = placed.at(i).second.intersected(placed.at(j).second);
                if (common.width() > 0 && common.height() > 0)
                    found << placed.at(i).first + QStringLiteral(" over ") + placed.at(j).first;
            }
        }
        return found;
    }
    // The overlay's texts shown, none over another nor over the camera's time stamp.
    void overlayTextsKeepClear()
    {
        int shown = 0;
        QTRY_VERIFY_WITH_TIMEOUT((overlayCrowding(&shown), shown > 0), 10000);
        const QStringList crowded = overlayCrowding(&shown);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
    }

    // What the engine warned of since the last look; none is the only good answer.
    static void noQmlProblems()
    {
        const QStringList problems = QmlProblemLog::take();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void doubleTapAt(QPoint point)
    {
        QWindow *window = m_application.mainWindow();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    }
    QObject *object(const QString &expression) { return value(expression).value<QObject *>(); }
    // Holding the record button stops the recording; the video file is written.
    void stopRecordingByHolding(QObject *recorder, const QString &video)
    {
        QVERIFY(holdNamed(QStringLiteral("dashboardVideoRecording")));
        QTRY_COMPARE_WITH_TIMEOUT(recorder->property("state").toInt(), 0, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(
                value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(), 0, 15000);
        QVERIFY2(QFileInfo(video).size() > 0, qPrintable(video));
        QVERIFY(waitForScreen(homeKey));
    }
    // Holds the button down well past the press-and-hold time, which a loaded machine delays.
    bool holdNamed(const QString &name)
    {
        QQuickItem *item = findVisible(currentScreen(), name);
        if (!item)
            return false;
        QWindow *window = m_application.mainWindow();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(item));
        QTest::qWait(2500);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(item));
        return true;
    }
};

void TestDashboardWalk::initTestCase()
{
    QmlProblemLog::install();
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    // The bus's identification cycle finds the camera head.
    const QString found = QStringLiteral(
            "(function(){for(var k in Velk.capability)if(Velk.capability[k]===true)return true;"
            "return false})()");
    QDeadlineTimer deadline(15000);
    while (!value(found).toBool() && !deadline.hasExpired())
        QTest::qWait(100);
}

void TestDashboardWalk::homeShowsTheDashboard()
{
    for (const char *name : {"dashboardVideoRecording", "dashboardPhoto", "dashboardNewObservation",
                             "dashboardLightPopup", "dashboardFocusPopup", "dashboardZoomPopup",
                             "dashboardMacroPopup", "dashboardMeasurementPopup",
                             "dashboardOsdSettings", "dashboardReelPopup", "dashboardExtraInfo"})
        QVERIFY2(findVisible(currentScreen(), QLatin1String(name)), name);
    // Without a crawler the battery pop-up holds the crawler's cell.
    QVERIFY(findVisible(currentScreen(), QStringLiteral("dashboardBatteryPopup")));
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("dashboardCrawlerPopup")));
    shot(QStringLiteral("dashboard-home.png"));
    // The shipped profile's text at the picture's top left.
    overlayTextsKeepClear();
}

// The home screen's parts where the layout grid puts them: the command panel's content between
// its columns, the split view centred in it 10 above its top, the page view at the grid's left
// edge, the distance counters at column 7 and the extra information regions moved into the
// content at columns 1 and 9 less 10.
void TestDashboardWalk::homeLaysItsPartsOnTheGrid()
{
    QVERIFY(waitForScreen(homeKey));
    const QString home = QStringLiteral("screenManager._stackView.currentItem");
    const auto sceneX = [this, &home](const QString &item) {
        return value(QStringLiteral("(function(){var i=%1.%2;return i.mapToItem(null,0,0).x})()")
                             .arg(home, item))
                .toDouble();
    };
    const auto gridX = [this](int column) {
        return value(QStringLiteral("Raster.rootItem.mapToItem(null,Raster.calcWidth(%1),0).x")
                             .arg(column))
                .toDouble();
    };
    const double cell = 114;
    const double contentX = sceneX(QStringLiteral("commandPanel.content"));
    const double contentWidth =
            value(home + QStringLiteral(".commandPanel.content.width")).toDouble();
    QCOMPARE(contentX, gridX(1));
    QCOMPARE(contentX, sceneX(QStringLiteral("commandPanel.leftPanel")) + cell);
    QCOMPARE(contentX + contentWidth, sceneX(QStringLiteral("commandPanel.rightPanel")));
    QCOMPARE(contentX + contentWidth, gridX(10));

    // Video only: centred with half the handle's width to the left (anchors keep whole pixels).
    const double splitX = sceneX(QStringLiteral("splitView"));
    const double splitWidth = value(home + QStringLiteral(".splitView.width")).toDouble();
    const double offset = splitX + splitWidth / 2 - (contentX + contentWidth / 2);
    QVERIFY2(qAbs(offset + 12.5) <= 0.5, qPrintable(QString::number(offset)));
    QCOMPARE(
            value(home
                  + QStringLiteral(".splitView.mapToItem(%1.commandPanel.content,0,0).y").arg(home))
                    .toDouble(),
            -10.0);

    QCOMPARE(sceneX(QStringLiteral("dashboardPageView")), gridX(0));
    QCOMPARE(sceneX(QStringLiteral("slidingPanel_GeneralDistanceCounters")), gridX(7));

    for (const auto &[region, column] : {std::pair<const char *, int>{"extraInfoRegionLeftSide", 1},
                                         {"extraInfoRegionRightSide", 9}}) {
        const QString name = QLatin1String(region);
        QVERIFY2(value(QStringLiteral("%1.parent === %2.commandPanel.content").arg(name, home))
                         .toBool(),
                 region);
        QCOMPARE(value(QStringLiteral("%1.mapToItem(null,0,0).x").arg(name)).toDouble(),
                 gridX(column) - 10);
    }
}

// While the output may mirror or stream, the HDMI button offers mirroring and a tap selects it
// on the device; the next tap goes back to live streaming.
void TestDashboardWalk::hdmiButtonSelectsMirroring()
{
    QmlProblemLog::take();
    // 3: mirroring or live, as the settings screen sets it; the device then streams live (1).
    value(QStringLiteral("Velk.setting.hdmiState = 3"));
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.setting.hdmiState")).toInt(), 1, 5000);
    QQuickItem *hdmi = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(hdmi = findVisible(currentScreen(), QStringLiteral("dashboardHdmi")),
                             5000);
    QVERIFY(hdmi->property("text").toString().contains(QLatin1String("MIRRORING")));
    QVERIFY(tapNamed(QStringLiteral("dashboardHdmi")));
    // 2: mirroring.
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.setting.hdmiState")).toInt(), 2, 5000);
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    hdmi = findVisible(currentScreen(), QStringLiteral("dashboardHdmi"));
    QVERIFY(hdmi);
    QTRY_VERIFY_WITH_TIMEOUT(hdmi->property("text").toString().contains(QLatin1String("LIVE")),
                             5000);
    shot(QStringLiteral("dashboard-hdmi.png"));
    QVERIFY(tapNamed(QStringLiteral("dashboardHdmi")));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.setting.hdmiState")).toInt(), 1, 5000);
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

void TestDashboardWalk::panelsOpenFromTheirButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("zoom") << "dashboardZoomPopup"
                          << "zoomPanel";
    QTest::newRow("measurement") << "dashboardMeasurementPopup"
                                 << "measurementPanel";
    QTest::newRow("macros") << "dashboardMacroPopup"
                            << "macroPanel";
    QTest::newRow("focus") << "dashboardFocusPopup"
                           << "focusPanel";
}

void TestDashboardWalk::panelsOpenFromTheirButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage.%1.expanded")
                                     .arg(panel);
    QQuickItem *item = findVisible(currentScreen(), button);
    QVERIFY(item);
    if (!item->isEnabled())
        QFAIL("the button's device is not on the simulated bus");
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    shot(QStringLiteral("dashboard-%1.png").arg(panel));
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
}

// The distance counters, opened from the status bar, and the reel panel below them are not open
// together: whichever stands open last closes the other.
void TestDashboardWalk::distanceCountersAndThePanelBelowThemTakeTurns()
{
    QmlProblemLog::take();
    const QString home = QStringLiteral("screenManager._stackView.currentItem");
    const QString counters =
            home + QStringLiteral(".slidingPanel_GeneralDistanceCounters.expanded");
    const QString reel =
            home + QStringLiteral(".dashboardContentItem.dashboardCenterPage.reelPanel.expanded");
    // No reel on the simulated bus: its panel is opened as its button would open it.
    value(reel + QStringLiteral(" = true"));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(reel), 5000);
    QVERIFY(tapNamed(QStringLiteral("distanceTouchArea"), windowItem()));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(counters), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!value(reel).toBool(), 5000);
    shot(QStringLiteral("dashboard-distance-counters.png"));
    value(reel + QStringLiteral(" = true"));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(reel), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!value(counters).toBool(), 5000);
    shot(QStringLiteral("dashboard-reel-over-counters.png"));
    value(reel + QStringLiteral(" = false"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(reel).toBool(), 5000);
    noQmlProblems();
}

// With the colour mode on, the macro panel's buttons are those of the camera group.
void TestDashboardWalk::colourModeColoursThePanels()
{
    QmlProblemLog::take();
    const QString mode = QStringLiteral("merivane.appSettings.buttonsColorMode");
    const QString before = value(mode).toString();
    value(mode + QStringLiteral(" = \"ON\""));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage.macroPanel"
                                            ".expanded");
    QVERIFY(tapNamed(QStringLiteral("dashboardMacroPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    QQuickItem *macro = findVisible(currentScreen(), QStringLiteral("macro1"));
    QVERIFY(macro);
    QCOMPARE(macro->property("imageBackgroundSource").toUrl(),
             value(QStringLiteral("design.misc.button.backgroundBlue")).toUrl());
    shot(QStringLiteral("dashboard-colour-mode.png"));
    QVERIFY(tapNamed(QStringLiteral("dashboardMacroPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
    value(QStringLiteral("%1 = \"%2\"").arg(mode, before));
    QCOMPARE(value(mode).toString(), before);
    noQmlProblems();
}

// The light panel's slider, dragged by the operator, changes the camera's light: the new value
// goes out on the bus to the camera head.
void TestDashboardWalk::lightChangeReachesTheCamera()
{
    if (!value(QStringLiteral("Velk.capability.cameraLightAvailable")).toBool())
        QFAIL("the simulated camera offers no light");
    QVERIFY(tapNamed(QStringLiteral("dashboardLightPopup")));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".lightPanel.expanded");
    const QString panel = QStringLiteral("screenManager._stackView.currentItem"
                                         ".dashboardContentItem.dashboardCenterPage.lightPanel");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    // The panel's opening has ended when it has its full width.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(panel + QStringLiteral(".width === ") + panel + QStringLiteral(".fullWidth"))
                    .toBool(),
            10000);
    QQuickItem *slider = findVisible(currentScreen(), QStringLiteral("lightIntensity"));
    QVERIFY(slider);
    const int before = value(QStringLiteral("Velk.camera.lightIntensity")).toInt();
    const int linesBefore = gateway->lines.size();
    QWindow *window = m_application.mainWindow();
    const QPointF from(before <= 50 ? slider->width() * 0.1 : slider->width() * 0.9,
                       slider->height() / 2);
    const QPointF to(before <= 50 ? slider->width() * 0.8 : slider->width() * 0.2,
                     slider->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, slider->mapToScene(from).toPoint());
    for (int step = 1; step <= 10; ++step) {
        const QPointF at = from + (to - from) * (step / 10.0);
        QTest::mouseMove(window, slider->mapToScene(at).toPoint(), 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, slider->mapToScene(to).toPoint());
    const int after = value(QStringLiteral("Velk.camera.lightIntensity")).toInt();
    QVERIFY2(qAbs(after - before) > 20,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    const QString frameEnd = QStringLiteral(";1;%1").arg(after);
    QTRY_VERIFY_WITH_TIMEOUT(!gateway->lines.mid(linesBefore)
                                      .filter(QStringLiteral("CAC "))
                                      .filter(frameEnd)
                                      .isEmpty(),
                             3000);
    shot(QStringLiteral("dashboard-lightPanel.png"));
    QVERIFY(tapNamed(QStringLiteral("dashboardLightPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
}

// The control panel's right joystick on home, without a crawler, raises the light by its
// vertical deflection: a horizontal move with the vertical one held does not raise it again.
void TestDashboardWalk::rightJoystickActsOncePerAxisChange()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!value(QStringLiteral("Velk.capability.crawlerInGeneralAvailable")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.controlPanel.joystickEnabled")).toBool(),
                             5000);
    QmlProblemLog::take();
    const QString light = QStringLiteral("Velk.camera.lightIntensity");
    value(light + QStringLiteral(" = 10"));
    QCOMPARE(value(light).toInt(), 10);
    // The panel stands upright: its second joystick is the right one.
    const auto move = [this](int x, int y) {
        value(QStringLiteral("Velk.controlPanel.on_io_ctrl_data(0, 0, %1, %2, false, false, "
                             "false, false)")
                      .arg(x)
                      .arg(y));
        return value(QStringLiteral("Velk.controlPanel.rightJoystick_X")).toInt() == x
               && value(QStringLiteral("Velk.controlPanel.rightJoystick_Y")).toInt() == y;
    };
    // 35 above the threshold of 30 of a range of 70: half of 50 more.
    QVERIFY(move(0, 65));
    QCOMPARE(value(light).toInt(), 35);
    QVERIFY(move(50, 65));
    QCOMPARE(value(light).toInt(), 35);
    QVERIFY(move(-50, 65));
    QCOMPARE(value(light).toInt(), 35);
    QVERIFY(move(-50, 100));
    QCOMPARE(value(light).toInt(), 85);
    QVERIFY(move(0, 0));
    QCOMPARE(value(light).toInt(), 85);
    noQmlProblems();
}

void TestDashboardWalk::measurementPanelOpensTheOnePointLaser()
{
    QVERIFY(tapNamed(QStringLiteral("dashboardMeasurementPopup")));
    QTest::qWait(400);
    QQuickItem *button =
            findVisible(currentScreen(), QStringLiteral("commandButton_Diameter1Point"));
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    const int linesBefore = gateway->lines.size();
    QVERIFY(tapNamed(QStringLiteral("commandButton_Diameter1Point")));
    QVERIFY(waitForScreen(QStringLiteral("Measurement::Diameter1PointLaserScreen")));
    // A screen without joystick control stops every drive on the bus.
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(fullStopFrame), 10000);
    shot(QStringLiteral("measurement-1point.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")) || tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(homeKey));
}

void TestDashboardWalk::measurementPanelOpensItsTools_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    const QString measurement = QStringLiteral("Measurement::");
    QTest::newRow("three points") << "commandButton_Diameter3Points"
                                  << measurement + "Diameter3PointsLaserScreen";
    QTest::newRow("push stick") << "commandButton_DiameterPushStick"
                                << measurement + "DiameterPushStickScreen";
    QTest::newRow("cracks") << "commandButton_CracksScreen" << measurement + "CracksScreen";
    QTest::newRow("helical scan") << "commandButton_TorvikScreen" << measurement + "TorvikScreen";
    QTest::newRow("water level") << "commandButton_WaterLevel" << measurement + "WaterLevel";
    QTest::newRow("branch angle") << "commandButton_BranchAngle" << measurement + "BranchAngle";
    QTest::newRow("cross section") << "commandButton_CrossSection" << measurement + "CrossSection";
    QTest::newRow("bend angle") << "commandButton_BendAngle" << measurement + "BendAngle";
    QTest::newRow("clock") << "commandButton_Clock" << measurement + "Clock";
    QTest::newRow("branch diameter")
            << "commandButton_DiameterMeshScreen" << measurement + "DiameterMeshScreen";
}

// Each tool of the measurement panel opens its screen over the live picture; Cancel (or the
// helical scan's close) comes back home.
void TestDashboardWalk::measurementPanelOpensItsTools()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".measurementPanel.expanded");
    if (!value(expanded).toBool())
        QVERIFY(tapNamed(QStringLiteral("dashboardMeasurementPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 5000);
    QTest::qWait(400);
    QQuickItem *tool = findVisible(currentScreen(), button);
    QVERIFY(tool);
    QVERIFY2(tool->isEnabled(), "the simulated camera does not offer the tool");
    QmlProblemLog::take();
    QVERIFY(tapNamed(button));
    QVERIFY(waitForScreen(key));
    shot(QStringLiteral("measurement-%1.png").arg(key.mid(key.indexOf(QLatin1Char(':')) + 2)));
    const QStringList problems = QmlProblemLog::take();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    bool left = false;
    for (const char *way : {"cancelButton", "closeButton", "backButton"}) {
        QQuickItem *item = findVisible(currentScreen(), QLatin1String(way));
        if (item && item->isEnabled()) {
            tap(item);
            left = true;
            break;
        }
    }
    QVERIFY2(left, "no way back");
    if (waitForScreen(QStringLiteral("MessageBox"), 1500))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
}

void TestDashboardWalk::pushStickUserStickByTaps_data()
{
    QTest::addColumn<bool>("inch");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("length");
    // Cancel leaves the stick of 160 mm chosen before.
    QTest::newRow("cancel") << false << QStringLiteral("123") << false << 2 << 160.0;
    QTest::newRow("millimetres") << false << QStringLiteral("123") << true << 5 << 123.0;
    // Under a locale with the decimal comma the input hands the value back with a comma.
    QTest::newRow("inch with a decimal comma")
            << true << QStringLiteral("5,5") << true << 5 << 139.7;
}

// The push-stick screen's user stick: its length asked on the value input screen in the display
// unit; a confirmed value makes it the stick, Cancel keeps the stick chosen before.
void TestDashboardWalk::pushStickUserStickByTaps()
{
    QFETCH(bool, inch);
    QFETCH(QString, typed);
    QFETCH(bool, confirmed);
    QFETCH(int, type);
    QFETCH(double, length);
    using Tavrin::Shared::CProjectLocaleData;
    using Tavrin::Shared::GlobalLocaleData;
    CProjectLocaleData *project = CProjectLocaleData::instance();
    const Tavrin::Base::DistanceUnit unitBefore = project->distanceUnitType();
    const QLocale localeBefore = GlobalLocaleData::instance()->locale();
    QVERIFY2(!project->localeValid(), "the walk's locale is the project's");
    if (inch) {
        project->setUnitType(Tavrin::Base::Feet);
        GlobalLocaleData::instance()->setDeviceLocale(QLocale(QLocale::German, QLocale::Germany));
    }
    const auto restore = qScopeGuard([&] {
        project->setUnitType(unitBefore);
        GlobalLocaleData::instance()->setDeviceLocale(localeBefore);
    });
    const QString key = QStringLiteral("Measurement::DiameterPushStickScreen");
    QVERIFY(openMeasurementScreen(QStringLiteral("commandButton_DiameterPushStick"), key));
    const QString stick = QStringLiteral("Velk.measurementPushStick.");
    QVERIFY(tapNamed(QStringLiteral("stickSelection")));
    QVERIFY(tapNamed(QStringLiteral("choice2")));
    QTRY_COMPARE_WITH_TIMEOUT(value(stick + QStringLiteral("pushStickType")).toInt(), 2, 3000);
    QCOMPARE(value(stick + QStringLiteral("pushStickLength")).toDouble(), 160.0);

    QVERIFY(tapNamed(QStringLiteral("stickSelection")));
    QVERIFY(tapNamed(QStringLiteral("choice5")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QQuickItem *unit = findVisible(currentScreen(), QStringLiteral("valueInput"));
    QVERIFY(unit);
    QCOMPARE(unit->property("unit").toString(),
             inch ? QStringLiteral("inch") : QStringLiteral("mm"));
    QWindow *window = m_application.mainWindow();
    QVERIFY(tapNamed(QStringLiteral("valueInput")));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : typed)
        QTest::keyClick(window, key.toLatin1());
    if (inch)
        shot(QStringLiteral("pushstick-user-inch.png"));
    QVERIFY(tapNamed(confirmed ? QStringLiteral("okButton") : QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(key));
    QTRY_COMPARE_WITH_TIMEOUT(value(stick + QStringLiteral("pushStickType")).toInt(), type, 3000);
    QVERIFY2(qAbs(value(stick + QStringLiteral("pushStickLength")).toDouble() - length) < 0.001,
             qPrintable(value(stick + QStringLiteral("pushStickLength")).toString()));

    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (waitForScreen(QStringLiteral("MessageBox"), 1500))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// The crack screen's focus panel, opened while the run waits, moves the camera's focus: the
// focus command goes out on the bus to the camera head.
void TestDashboardWalk::crackScreenFocusPanelMovesTheFocus()
{
    QVERIFY(openMeasurementScreen(QStringLiteral("commandButton_CracksScreen"),
                                  QStringLiteral("Measurement::CracksScreen")));
    QQuickItem *button = findVisible(currentScreen(), QStringLiteral("focusButton"));
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), "the simulated camera has no focus");
    tap(button);
    QQuickItem *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(panel = findVisible(currentScreen(), QStringLiteral("focusPanel")),
                             5000);
    shot(QStringLiteral("cracks-focus.png"));
    QWindow *window = m_application.mainWindow();
    const int linesBefore = gateway->lines.size();
    QQuickItem *up = findVisible(panel, QStringLiteral("focusUp"));
    if (up && up->isEnabled()) {
        // Held: the focus moves until the release stops it. Focus speed: group 1, type 21.
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(up));
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.focusSpeed")).toInt(), 100,
                                  3000);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(up));
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.focusSpeed")).toInt(), 0, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(
                gateway->lines.mid(linesBefore).filter(QStringLiteral("CAC 340;")).size() >= 2,
                3000);
    } else {
        // One focus step: group 1, type 18.
        QQuickItem *pulse = findVisible(panel, QStringLiteral("focusPulseUp"));
        QVERIFY(pulse && pulse->isEnabled());
        tap(pulse);
        QTRY_VERIFY_WITH_TIMEOUT(
                !gateway->lines.mid(linesBefore).filter(QStringLiteral("CAC 292;")).isEmpty(),
                3000);
    }
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (waitForScreen(QStringLiteral("MessageBox"), 1500))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// One finger on a photo assistant screen drags the mesh: its offset follows the finger.
void TestDashboardWalk::photoAssistantDragMovesTheMesh()
{
    QVERIFY(openMeasurementScreen(QStringLiteral("commandButton_WaterLevel"),
                                  QStringLiteral("Measurement::WaterLevel")));
    QQuickItem *area = findVisible(currentScreen(), QStringLiteral("screenshotArea"));
    QVERIFY(area);
    const QString offset = QStringLiteral("screenManager._stackView.currentItem.currentXY.x");
    QCOMPARE(value(offset).toInt(), 0);
    QWindow *window = m_application.mainWindow();
    const QPoint from = scenePoint(area);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window, from - QPoint(step * 10, 0), 10);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from - QPoint(60, 0));
    QTRY_COMPARE_WITH_TIMEOUT(value(offset).toInt(), 60, 3000);
    shot(QStringLiteral("waterlevel-dragged.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// The stop that a drive button's release and the home screen's leave run goes out on the bus.
void TestDashboardWalk::driveStopReachesTheBus()
{
    const int linesBefore = gateway->lines.size();
    QVERIFY(value(QStringLiteral("globalCommands.driveStop.execute(); true")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(fullStopFrame), 10000);
}

// The camera zoom slider zooms while held (up: in, down: out) and stops at release.
void TestDashboardWalk::cameraZoomFollowsTheHeldSlider()
{
    if (!value(QStringLiteral("Velk.capability.cameraZoomSpeedAvailable")).toBool())
        QFAIL("the simulated camera has no zoom");
    QVERIFY(tapNamed(QStringLiteral("dashboardZoomPopup")));
    QQuickItem *slider = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            slider = findVisible(currentScreen(), QStringLiteral("cameraZoomSlider")), 5000);
    QTest::qWait(300);
    QWindow *window = m_application.mainWindow();
    const QPoint centre =
            slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
    for (const int direction : {-1, 1}) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
        // The moves count once the slider holds the press (late on a busy machine).
        QTRY_VERIFY_WITH_TIMEOUT(slider->property("isSliderPressed").toBool(), 10000);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window, centre + QPoint(0, direction * step * 15), 10);
        // Up (negative y) zooms in: the camera gets the negated slider value, once the slider
        // has taken the moves (a busy machine hands them over late).
        int speed = 0;
        QTRY_VERIFY2_WITH_TIMEOUT((speed = value(QStringLiteral("Velk.camera.zoomSpeed")).toInt(),
                                   direction < 0 ? speed < 0 : speed > 0),
                                  qPrintable(QString::number(speed)), 15000);
        if (direction < 0)
            shot(QStringLiteral("dashboard-zoom-held.png"));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            centre + QPoint(0, direction * 120));
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.zoomSpeed")).toInt(), 0, 2000);
    }
    QVERIFY(tapNamed(QStringLiteral("dashboardZoomPopup")));
}

void TestDashboardWalk::fullScreenAndBackKeepsTheExtraInformation_data()
{
    QTest::addColumn<bool>("extraInfo");
    QTest::newRow("extra information off") << false;
    QTest::newRow("extra information on") << true;
}

// A double tap on the video opens the full-screen view, another closes it; the extra
// information is shown there and afterwards as before, and its stored setting never changes.
void TestDashboardWalk::fullScreenAndBackKeepsTheExtraInformation()
{
    QFETCH(bool, extraInfo);
    const QString active = QStringLiteral("globalCommands.toggleExtraInfoRegions.active");
    if (value(active).toBool() != extraInfo)
        QVERIFY(tapNamed(QStringLiteral("dashboardExtraInfo")));
    QTRY_COMPARE_WITH_TIMEOUT(value(active).toBool(), extraInfo, 10000);
    const QString stored = value(QStringLiteral("merivane.appSettings.showExtraInfo")).toString();
    QCOMPARE(stored, extraInfo ? QStringLiteral("active") : QStringLiteral("inactive"));

    QQuickItem *video = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
    QVERIFY(video);
    doubleTapAt(scenePoint(video));
    QVERIFY(waitForScreen(fullScreenKey));
    QVERIFY(value(QStringLiteral("statusBar.isFullScreenMode")).toBool());
    QVERIFY(value(active).toBool());
    QCOMPARE(value(QStringLiteral("merivane.appSettings.showExtraInfo")).toString(), stored);
    QQuickItem *light = findVisible(currentScreen(), QStringLiteral("fullScreenLightPopup"));
    QVERIFY(light);
    QCOMPARE(light->isEnabled(),
             value(QStringLiteral("Velk.capability.cameraLightAvailable")).toBool());
    shot(QStringLiteral("fullscreen-%1.png").arg(extraInfo ? "extra" : "plain"));

    doubleTapAt(QPoint(640, 400));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!value(QStringLiteral("statusBar.isFullScreenMode")).toBool());
    QCOMPARE(value(active).toBool(), extraInfo);
    QCOMPARE(value(QStringLiteral("merivane.appSettings.showExtraInfo")).toString(), stored);
    shot(QStringLiteral("dashboard-after-fullscreen-%1.png").arg(extraInfo ? "extra" : "plain"));
}

void TestDashboardWalk::fullScreenPanelsOpenBesideTheirButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    // Where the panel's bottom stands against its button's bottom, in grid cells (down
    // positive); a horizontal focus panel in its button's row.
    QTest::addColumn<int>("bottomCells");
    QTest::newRow("light") << "fullScreenLightPopup"
                           << "lightPanel" << 1;
    QTest::newRow("focus") << "fullScreenFocusPopup"
                           << "focusPanel" << 0;
    QTest::newRow("zoom") << "fullScreenZoomPopup"
                          << "zoomPanel" << -1;
}

// The full-screen view's pop-up panels open right of their buttons in the left column, the
// light panel reaching a cell below its button and the zoom panel ending a cell above its own.
// The view also shows the video as high as the main window's video container.
void TestDashboardWalk::fullScreenPanelsOpenBesideTheirButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(int, bottomCells);
    QmlProblemLog::take();
    QQuickItem *video = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
    QVERIFY(video);
    doubleTapAt(scenePoint(video));
    QVERIFY(waitForScreen(fullScreenKey));

    QQuickItem *held = findVisible(windowItem(), QStringLiteral("flickableVideoOutput"));
    QQuickItem *container = findVisible(windowItem(), QStringLiteral("videoOutputContainer"));
    QVERIFY(held && container);
    QCOMPARE(held->parentItem(), container);
    QCOMPARE(held->height(), container->height());
    const double ratio = value(QStringLiteral("Raster.videoRatio")).toDouble();
    const bool hd = value(QStringLiteral("Velk.uiHelper.isVersionHd")).toBool();
    QCOMPARE(held->width(), (hd ? container->height() : container->height() - 26) / ratio);

    const QString expanded =
            QStringLiteral("screenManager._stackView.currentItem.commandPanel.%1.expanded")
                    .arg(panel);
    QQuickItem *item = findVisible(currentScreen(), button);
    QVERIFY(item);
    if (!item->isEnabled())
        QFAIL("the button's device is not on the simulated bus");
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    shot(QStringLiteral("fullscreen-%1.png").arg(panel));
    QQuickItem *opened = value(expanded.chopped(9)).value<QQuickItem *>();
    QVERIFY(opened);
    const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF shown = opened->mapRectToScene(QRectF(0, 0, opened->width(), opened->height()));
    const double cell = value(QStringLiteral("Raster.rasterSize")).toDouble();
    QCOMPARE(shown.left(), at.right());
    QCOMPARE(shown.bottom(), at.bottom() + bottomCells * cell);
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);

    doubleTapAt(QPoint(640, 400));
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// A screen opened from the full-screen view opens over home: the view closes first, and going
// back from that screen leads home. Here the recording button without a project, whose word comes
// before the project management.
void TestDashboardWalk::fullScreenGivesWayToTheScreensItOpens()
{
    QVERIFY(!value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool());
    value(QStringLiteral("merivane.appSettings.startProjectInfoShown = false"));
    QQuickItem *video = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
    QVERIFY(video);
    doubleTapAt(scenePoint(video));
    QVERIFY(waitForScreen(fullScreenKey));
    QVERIFY(tapNamed(QStringLiteral("fullScreenVideoRecording")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    const QString fullScreenOnStack =
            QStringLiteral("screenManager._stackView.find(function(screen) { return screen._key "
                           "=== \"%1\" }) !== null")
                    .arg(fullScreenKey);
    QVERIFY(!value(fullScreenOnStack).toBool());
    QVERIFY(!value(QStringLiteral("statusBar.isFullScreenMode")).toBool());
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QVERIFY(!value(fullScreenOnStack).toBool());
    // The project management shows no back button of its own: the back command of the others.
    QVERIFY(value(QStringLiteral("globalCommands.goBack.execute(); true")).toBool());
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!value(QStringLiteral("statusBar.isFullScreenMode")).toBool());
    value(QStringLiteral("merivane.appSettings.startProjectInfoShown = false"));
}

// Without a project the recording button opens the project management, after a word the first
// time; in the easy project mode it creates a project and records; the photo button takes a photo
// of the live video; the observation button needs an inspection, which a simple project has not;
// holding the recording button stops the recording, and the video is written.
void TestDashboardWalk::recordPhotoAndStop()
{
    QVERIFY(!value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool());
    value(QStringLiteral("merivane.appSettings.easyProjectMode = false"));
    value(QStringLiteral("merivane.appSettings.startProjectInfoShown = false"));
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("record-without-project.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QVERIFY(value(QStringLiteral("merivane.appSettings.startProjectInfoShown")).toBool());
    QVERIFY(value(QStringLiteral("globalCommands.goToHome.execute(); true")).toBool());
    QVERIFY(waitForScreen(homeKey));

    // The easy project mode is an operator's setting of the project management.
    value(QStringLiteral("merivane.appSettings.easyProjectMode = true"));
    QObject *recorder = object(QStringLiteral("merivane.videoRecorder"));
    QVERIFY(recorder);
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.simpleProjectActive")).toBool(), 15000);
    // 2: the recorder records.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->property("state").toInt(), 2, 15000);
    const QString video = recorder->property("fileName").toString();
    QVERIFY2(!video.isEmpty(), "the recording has no file");
    shot(QStringLiteral("recording.png"));

    QObject *photos = object(QStringLiteral("merivane.photoCreationHandler"));
    QVERIFY(photos);
    QSignalSpy photoCreated(photos, SIGNAL(photoCreated(QString)));
    QSignalSpy photoFailed(photos, SIGNAL(errorOccurred(Tavrin::Base::CErrorCode)));
    // The window as it is the moment the red frame shows: the flash lasts only 500 ms.
    QQuickItem *frame = currentScreen()->findChild<QQuickItem *>(QStringLiteral("photoFlashFrame"));
    QVERIFY(frame);
    QVERIFY(!frame->isVisible());
    QImage flash;
    const QMetaObject::Connection flashShown =
            connect(frame, &QQuickItem::visibleChanged, this, [&]() {
                if (frame->isVisible() && flash.isNull())
                    flash = m_application.mainWindow()->grabWindow();
            });
    QVERIFY(tapNamed(QStringLiteral("dashboardPhoto")));
    QTRY_VERIFY_WITH_TIMEOUT(photoCreated.count() + photoFailed.count() > 0, 15000);
    QCOMPARE(photoFailed.count(), 0);
    const QString photo = photoCreated.constFirst().constFirst().toString();
    QVERIFY2(QFileInfo(photo).size() > 0, qPrintable(photo));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(!flash.isNull(), 15000);
    disconnect(flashShown);
    flash.save(shotFolder().filePath(QStringLiteral("photo-flash.png")));
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), 5000);
    const QImage after = m_application.mainWindow()->grabWindow();
    const int redDuringFlash = redOnFrameLine(flash, frame);
    const int redAfter = redOnFrameLine(after, frame);
    QVERIFY2(redDuringFlash - redAfter >= 400,
             qPrintable(QStringLiteral("%1 red during the flash, %2 after")
                                .arg(redDuringFlash)
                                .arg(redAfter)));

    QQuickItem *observation =
            findVisible(currentScreen(), QStringLiteral("dashboardNewObservation"));
    QVERIFY(observation);
    QVERIFY(!observation->isEnabled());

    stopRecordingByHolding(recorder, video);
    if (QTest::currentTestFailed())
        return;
    shot(QStringLiteral("recording-stopped.png"));
}

// In the full-screen view of a simple project the photo button takes a photo; the red frame
// flashes around the enlarged video where the screen shows it: from the video container's one
// side to its other, from under the status bar to the screen's bottom.
void TestDashboardWalk::fullScreenPhotoFlashFramesTheVideo()
{
    QVERIFY(value(QStringLiteral("merivane.appStateData.simpleProjectActive")).toBool());
    QQuickItem *video = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
    QVERIFY(video);
    doubleTapAt(scenePoint(video));
    QVERIFY(waitForScreen(fullScreenKey));
    QQuickItem *frame = currentScreen()->findChild<QQuickItem *>(QStringLiteral("photoFlashFrame"));
    QQuickItem *container = findVisible(windowItem(), QStringLiteral("videoOutputContainer"));
    QVERIFY(frame && container);
    QVERIFY(!frame->isVisible());
    const QRectF framed = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
    const QRectF screenArea = currentScreen()->mapRectToScene(
            QRectF(0, 0, currentScreen()->width(), currentScreen()->height()));
    const QRectF containerArea =
            container->mapRectToScene(QRectF(0, 0, container->width(), container->height()));
    QCOMPARE(framed.left(), containerArea.left());
    QCOMPARE(framed.right(), containerArea.right());
    QCOMPARE(framed.top(), screenArea.top());
    QCOMPARE(framed.bottom(), screenArea.bottom());

    QObject *photos = object(QStringLiteral("merivane.photoCreationHandler"));
    QVERIFY(photos);
    QSignalSpy photoCreated(photos, SIGNAL(photoCreated(QString)));
    QSignalSpy photoFailed(photos, SIGNAL(errorOccurred(Tavrin::Base::CErrorCode)));
    QImage flash;
    const QMetaObject::Connection flashShown =
            connect(frame, &QQuickItem::visibleChanged, this, [&]() {
                if (frame->isVisible() && flash.isNull())
                    flash = m_application.mainWindow()->grabWindow();
            });
    QVERIFY(tapNamed(QStringLiteral("fullScreenPhoto")));
    QTRY_VERIFY_WITH_TIMEOUT(photoCreated.count() + photoFailed.count() > 0, 15000);
    QCOMPARE(photoFailed.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!flash.isNull(), 15000);
    disconnect(flashShown);
    flash.save(shotFolder().filePath(QStringLiteral("fullscreen-photo-flash.png")));
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), 5000);
    const QImage after = m_application.mainWindow()->grabWindow();
    const int redDuringFlash = redOnFrameLine(flash, frame);
    const int redAfter = redOnFrameLine(after, frame);
    QVERIFY2(redDuringFlash - redAfter >= 400,
             qPrintable(QStringLiteral("%1 red during the flash, %2 after")
                                .arg(redDuringFlash)
                                .arg(redAfter)));

    doubleTapAt(QPoint(640, 400));
    QVERIFY(waitForScreen(homeKey));
}

// The camera control screen, opened from the menu's second page, takes the live picture into its
// video area; the profiles screen's command panel comes back to it; home takes the picture back.
void TestDashboardWalk::cameraControlShowsTheLivePicture()
{
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(QStringLiteral("Velk::DashboardMenuScreen")));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("cameraControlButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::CameraControlScreen")));
    QQuickItem *area = findVisible(currentScreen(), QStringLiteral("videoArea"));
    QVERIFY(area);
    QQuickItem *video = findVisible(area, QStringLiteral("flickableVideoOutput"));
    QVERIFY2(video, "the live picture is not in the video area");
    const QRectF shown = video->mapRectToItem(area, QRectF(0, 0, video->width(), video->height()));
    QVERIFY2(QRectF(0, 0, area->width(), area->height()).adjusted(-1, -1, 1, 1).contains(shown)
                     && shown.width() >= area->width() - 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
    // The whole test pattern fills the area: its white bar at the left edge and its blue bar at
    // the right one (the black fallback, or a picture shifted or cut, has neither).
    QTest::qWait(500);
    const QImage picture = m_application.mainWindow()->grabWindow();
    const auto at = [&](qreal x) {
        return QColor(picture.pixel(
                area->mapToScene(QPointF(area->width() * x, area->height() / 4)).toPoint()));
    };
    const QColor left = at(0.05);
    const QColor right = at(0.95);
    QVERIFY2(left.red() > 150 && left.green() > 150 && left.blue() > 150, qPrintable(left.name()));
    QVERIFY2(right.blue() > 150 && right.red() < 100 && right.green() < 100,
             qPrintable(right.name()));
    shot(QStringLiteral("cameracontrol-live.png"));
    // The locator panel: the transmitter and its three frequencies, disabled on a camera
    // without a locator.
    QVERIFY(tapNamed(QStringLiteral("LocatorPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("(function(){var p=screenManager._stackView"
                                                  ".currentItem.leftPage.panels[3];"
                                                  "return p.expanded&&p.width===p.fullWidth})()"))
                                     .toBool(),
                             5000);
    for (const char *name : {"locatorOnOff", "locator512Hz", "locator640Hz", "locator33k"}) {
        QQuickItem *button = findVisible(currentScreen(), QLatin1String(name));
        QVERIFY2(button && !button->isEnabled(), name);
    }
    shot(QStringLiteral("cameracontrol-locator.png"));
    QVERIFY(tapNamed(QStringLiteral("LocatorPopup")));

    // The optical settings of the centre page: the profiles, from there the settings table.
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTest::qWait(500);
    QVERIFY(tapNamed(QStringLiteral("CameraSettingsPopup")));
    QVERIFY(waitForScreen(QStringLiteral("CameraSettings::CameraSettingsProfilesScreen")));
    shot(QStringLiteral("camerasettings-profiles.png"));
    QVERIFY(tapNamed(QStringLiteral("CameraSettingsTable")));
    QVERIFY(waitForScreen(QStringLiteral("CameraSettings::CameraSettingsTableScreen")));
    QVERIFY(findVisible(currentScreen(), QStringLiteral("parameter_EXPOSURE_MODE")));
    shot(QStringLiteral("camerasettings-table.png"));
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(QStringLiteral("CameraSettings::CameraSettingsProfilesScreen")));
    // Without changes back asks nothing; the camera control screen then opens on its centre page.
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::CameraControlScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.pageView.currentIndex"))
                    .toInt(),
            1, 5000);
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QQuickItem *home = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
    QVERIFY(home);
    QVERIFY(findVisible(home, QStringLiteral("flickableVideoOutput")));
}

// An edited camera profile whose file cannot be written: "Yes, save" before choosing another
// profile tells the operator and keeps the edited profile current with its edits.
void TestDashboardWalk::cameraProfileThatCannotBeSavedIsTold()
{
    QmlProblemLog::take();
    QVERIFY(value(QStringLiteral("(function() { var m = CameraProfiles;"
                                 " for (var i = 0; i < m.rowCount(); ++i)"
                                 "  if (m.data(m.index(i, 0)).caption === 'Walk day')"
                                 "   return m.setCurrentCameraProfileByIndex(i);"
                                 " return false })()"))
                    .toBool());
    QCOMPARE(value(QStringLiteral("CameraProfiles.currentCameraProfile.caption")).toString(),
             QStringLiteral("Walk day"));
    QVERIFY(value(QStringLiteral("CameraProfiles.setCameraParameter('GAIN', '9')")).toBool());
    QVERIFY(value(QStringLiteral("CameraProfiles.isCurrentCameraProfileChanged()")).toBool());
    // A folder in the file's place: no write, not even root's, replaces it.
    QVERIFY(QFile::remove(walkCameraProfile));
    QVERIFY(QDir().mkpath(walkCameraProfile + QStringLiteral("/kept")));

    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(QStringLiteral("Velk::DashboardMenuScreen")));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("cameraControlButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::CameraControlScreen")));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTest::qWait(500);
    QVERIFY(tapNamed(QStringLiteral("CameraSettingsPopup")));
    QVERIFY(waitForScreen(QStringLiteral("CameraSettings::CameraSettingsProfilesScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("VelkCameraSystemDefault")), 5000);
    QVERIFY(tapText(QStringLiteral("VelkCameraSystemDefault")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(findText(QStringLiteral("Do you want to save the changes on the current Camera "
                                    "profile?")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            currentKey() == QLatin1String("MessageBox")
                    && findText(QStringLiteral("The camera profile could not be saved.")),
            5000);
    shot(QStringLiteral("camerasettings-save-failed.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("CameraSettings::CameraSettingsProfilesScreen")));
    QCOMPARE(value(QStringLiteral("CameraProfiles.currentCameraProfile.caption")).toString(),
             QStringLiteral("Walk day"));
    QVERIFY(value(QStringLiteral("CameraProfiles.isCurrentCameraProfileChanged()")).toBool());

    // Dropped on leaving, so the walk goes on without a question.
    QVERIFY(QDir(walkCameraProfile).removeRecursively());
    value(QStringLiteral("CameraProfiles.revertCurrentCameraProfile()"));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The overlay settings, opened from the dashboard, lead to the overlay profiles and back.
void TestDashboardWalk::overlayProfilesFromTheOverlaySettings()
{
    const QString overview = QStringLiteral("OsdSettings::OsdSettingsDisplayOverviewScreen");
    QVERIFY(tapNamed(QStringLiteral("dashboardOsdSettings")));
    QVERIFY(waitForScreen(overview));
    QVERIFY(tapNamed(QStringLiteral("profilesButton")));
    QVERIFY(waitForScreen(QStringLiteral("OsdSettings::OsdSettingsProfilesScreen")));
    QVERIFY(findVisible(currentScreen(), QStringLiteral("profileRow0")));
    shot(QStringLiteral("osd-profiles.png"));
    // Its own profiles button closes it; the overlay's changes were not touched here.
    QVERIFY(tapNamed(QStringLiteral("profilesButton")));
    QVERIFY(waitForScreen(overview));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    if (currentKey() == QLatin1String("MessageBox"))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The overlay's element tables of the counters' profile, opened from the overview: each tab by
// its tab, and a system text's preview back on the overview with that element selected and shown.
void TestDashboardWalk::overlayTablesByTaps()
{
    QmlProblemLog::take();
    const QString overview = QStringLiteral("OsdSettings::OsdSettingsDisplayOverviewScreen");
    const QString tables = QStringLiteral("OsdSettings::OsdSettingsTableScreen");
    QVERIFY(tapNamed(QStringLiteral("dashboardOsdSettings")));
    QVERIFY(waitForScreen(overview));
    QVERIFY(tapNamed(QStringLiteral("poolButton")));
    QVERIFY(waitForScreen(tables));
    const QString tab = QStringLiteral("screenManager._stackView.currentItem.currentTab");
    const QStringList tabTexts = {
            QStringLiteral("System Text"),     QStringLiteral("Static Text"),
            QStringLiteral("Inspection Text"), QStringLiteral("Insp. Text Static"),
            QStringLiteral("Node Insp. Text"), QStringLiteral("Node Insp. Static"),
            QStringLiteral("Free Picture"),    QStringLiteral("Free Text"),
            QStringLiteral("General")};
    for (int i = tabTexts.size() - 1; i >= 0; --i) {
        QVERIFY2(tapText(tabTexts.at(i)), qPrintable(tabTexts.at(i)));
        QTRY_COMPARE_WITH_TIMEOUT(value(tab).toInt(), i, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(
                value(QStringLiteral("screenManager._stackView.currentItem.table(%1) !== null")
                              .arg(i))
                        .toBool(),
                5000);
        shot(QStringLiteral("osd-table-%1.png").arg(i));
    }
    // The free text's fields are named by their columns, as in the element tables.
    QVERIFY(tapText(tabTexts.at(7)));
    QTRY_COMPARE_WITH_TIMEOUT(value(tab).toInt(), 7, 5000);
    for (const char *name : {"preview", "timeout", "row", "column", "text", "background"})
        QVERIFY2(findText(QLatin1String(name)), name);
    // The general tab's column headers each read on their own, none written into the next.
    QVERIFY(tapText(tabTexts.last()));
    QTRY_COMPARE_WITH_TIMEOUT(value(tab).toInt(), int(tabTexts.size() - 1), 5000);
    const auto textRect = [](QQuickItem *item) {
        return item->mapRectToScene(
                QRectF(0, 0, item->property("paintedWidth").toReal(), item->height()));
    };
    for (const auto &pair : {qMakePair(QStringLiteral("preview"), QStringLiteral("value")),
                             qMakePair(QStringLiteral("visible"), QStringLiteral("row"))}) {
        QQuickItem *left = findText(pair.first);
        QQuickItem *right = findText(pair.second);
        QVERIFY2(left && right, qPrintable(pair.first));
        QVERIFY2(textRect(left).right() < textRect(right).left(),
                 qPrintable(pair.first + QStringLiteral(" runs into ") + pair.second));
    }
    // The general preview: the whole overlay over the live picture, its general values beside
    // it and not under the picture.
    QVERIFY(tapNamed(QStringLiteral("transparencyPreview")));
    QVERIFY(waitForScreen(QStringLiteral("OsdSettings::GeneralPreview")));
    QQuickItem *foreground =
            findVisible(currentScreen(), QStringLiteral("generalForegroundButton"));
    QVERIFY(foreground);
    auto *previewLayer =
            value(QStringLiteral("screenManager._stackView.currentItem.selectionLayer"))
                    .value<QQuickItem *>();
    QVERIFY(previewLayer);
    QTest::qWait(500);
    shot(QStringLiteral("osd-general-preview.png"));
    const QImage previewPicture = m_application.mainWindow()->grabWindow();
    const QColor buttonShown = QColor(previewPicture.pixel(
            foreground->mapToScene(QPointF(foreground->width() - 8, 8)).toPoint()));
    QCOMPARE(buttonShown.name(), foreground->property("color").value<QColor>().name());
    const QColor previewMiddle = QColor(previewPicture.pixel(
            previewLayer->mapToScene(QPointF(previewLayer->width() / 2, previewLayer->height() / 3))
                    .toPoint()));
    QVERIFY2(qMax(previewMiddle.red(), qMax(previewMiddle.green(), previewMiddle.blue())) > 150,
             qPrintable(previewMiddle.name()));
    QVERIFY(tapNamed(QStringLiteral("closeButton")));
    QVERIFY(waitForScreen(tables));
    QVERIFY(tapText(tabTexts.first()));
    QCOMPARE(value(tab).toInt(), 0);
    const QString systemTable = QStringLiteral("screenManager._stackView.currentItem.table(0)");
    QTRY_VERIFY_WITH_TIMEOUT(value(systemTable + QStringLiteral(".proxy.rowCount()")).toInt() > 0,
                             5000);
    const QString firstCaption =
            value(systemTable + QStringLiteral(".elementAt(0).caption")).toString();
    QVERIFY(tapNamed(QStringLiteral("previewCell")));
    QVERIFY(waitForScreen(overview));
    const QString selected = QStringLiteral("screenManager._stackView.currentItem.selectedElement");
    QTRY_VERIFY_WITH_TIMEOUT(value(selected + QStringLiteral(" !== null")).toBool(), 5000);
    QCOMPARE(value(selected + QStringLiteral(".caption")).toString(), firstCaption);
    QCOMPARE(value(selected + QStringLiteral(".type")).toInt(), 1);
    QVERIFY(value(selected + QStringLiteral(".visible")).toBool());
    // The elements are arranged over the live picture: the test pattern's bright bars in the
    // middle of the selection layer, not a black area.
    auto *layer = value(QStringLiteral("screenManager._stackView.currentItem.selectionLayer"))
                          .value<QQuickItem *>();
    QVERIFY(layer);
    QTest::qWait(500);
    shot(QStringLiteral("osd-overview-preview.png"));
    const QImage picture = m_application.mainWindow()->grabWindow();
    const QColor middle = QColor(picture.pixel(
            layer->mapToScene(QPointF(layer->width() / 2, layer->height() / 3)).toPoint()));
    QVERIFY2(qMax(middle.red(), qMax(middle.green(), middle.blue())) > 150,
             qPrintable(middle.name()));
    QQuickItem *holder = findVisible(currentScreen(), QStringLiteral("videoHolder"));
    QVERIFY(holder);
    QVERIFY(findVisible(holder, QStringLiteral("flickableVideoOutput")));
    // Taps reach the elements over the picture: beside them the selection clears, on the
    // element it comes back.
    QObject *element = value(selected).value<QObject *>();
    QVERIFY(element);
    tap(layer, QPointF(layer->width() * 0.97, layer->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(value(selected + QStringLiteral(" === null")).toBool(), 3000);
    const qreal scaleX = layer->property("scaleX").toReal();
    const qreal scaleY = layer->property("scaleY").toReal();
    tap(layer, QPointF((element->property("x").toReal() + element->property("width").toReal() / 2)
                               * scaleX,
                       (element->property("y").toReal() + element->property("height").toReal() / 2)
                               * scaleY));
    QTRY_VERIFY_WITH_TIMEOUT(value(selected + QStringLiteral(" === null")).toBool() == false, 3000);
    QCOMPARE(value(selected + QStringLiteral(".caption")).toString(), firstCaption);
    noQmlProblems();
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    if (QTest::qWaitFor([this] { return currentKey() == QLatin1String("MessageBox"); }, 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The free text button opens the free text screen over a still of the live picture.
void TestDashboardWalk::freeTextOverAStillOfTheLivePicture()
{
    QmlProblemLog::take();
    const QString key = QStringLiteral("OsdSettings::FreeTextPopupScreen");
    QVERIFY(tapNamed(QStringLiteral("dashboardFreeText")));
    QVERIFY(waitForScreen(key));
    const QString still = QStringLiteral("screenManager._stackView.currentItem.stillPicture");
    QTRY_VERIFY_WITH_TIMEOUT(!value(still).toString().isEmpty(), 5000);
    QTest::qWait(500);
    shot(QStringLiteral("osd-free-text.png"));
    // The test pattern's bars below the lines, above the keyboard: not a plain screen.
    QQuickItem *background = findVisible(currentScreen(), QStringLiteral("stillPicture"));
    QVERIFY(background);
    const QImage picture = m_application.mainWindow()->grabWindow();
    const QColor middle = QColor(picture.pixel(
            background->mapToScene(QPointF(background->width() / 2, background->height() * 0.62))
                    .toPoint()));
    QVERIFY2(qMax(middle.red(), qMax(middle.green(), middle.blue())) > 150,
             qPrintable(middle.name()));
    noQmlProblems();
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (QTest::qWaitFor([this] { return currentKey() == QLatin1String("MessageBox"); }, 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
}

// A profile with both distance counters on the overlay, chosen in the overlay profiles: the
// counters panel's overlay toggles then hide and show each counter's element.
void TestDashboardWalk::overlayCounterTogglesShowAndHideTheirElements()
{
    QmlProblemLog::take();
    const QString total = QStringLiteral("globalCommands.toggleOsdTotalDistanceCounter");
    const QString section = QStringLiteral("globalCommands.toggleOsdSectionDistanceCounter");
    QVERIFY(!value(total + QStringLiteral(".executionEnabled")).toBool());
    QVERIFY(tapNamed(QStringLiteral("dashboardOsdSettings")));
    QVERIFY(waitForScreen(QStringLiteral("OsdSettings::OsdSettingsDisplayOverviewScreen")));
    QVERIFY(tapNamed(QStringLiteral("profilesButton")));
    QVERIFY(waitForScreen(QStringLiteral("OsdSettings::OsdSettingsProfilesScreen")));
    QTRY_VERIFY_WITH_TIMEOUT(findText(QStringLiteral("Walk counters")), 5000);
    QVERIFY(tapText(QStringLiteral("Walk counters")));
    QTRY_VERIFY_WITH_TIMEOUT(value(total + QStringLiteral(".executionEnabled")).toBool(), 10000);
    QVERIFY(value(section + QStringLiteral(".executionEnabled")).toBool());
    QVERIFY(goHome());
    // The section counter of the last row lies whole inside the picture it is drawn on.
    const QString sectionElement = section + QStringLiteral(".element.");
    QTRY_VERIFY_WITH_TIMEOUT(
            value(sectionElement + QStringLiteral("text")).toString().contains(QLatin1String(":")),
            5000);
    const QRectF placed(value(sectionElement + QStringLiteral("x")).toDouble(),
                        value(sectionElement + QStringLiteral("y")).toDouble(),
                        value(sectionElement + QStringLiteral("width")).toDouble(),
                        value(sectionElement + QStringLiteral("height")).toDouble());
    QVERIFY(placed.width() > 0 && placed.height() > 0);
    overlayTextsKeepClear();
    QVERIFY2(QRectF(0, 0, Velk::VideoOverlay::VideoOverlayPainter::FrameWidth,
                    Velk::VideoOverlay::VideoOverlayPainter::FrameHeight)
                     .contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));

    QQuickWindow *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    QQuickItem *distances = findVisible(window->contentItem(), QStringLiteral("distanceTouchArea"));
    QVERIFY(distances);
    const QString panel = QStringLiteral("screenManager._stackView.currentItem"
                                         ".slidingPanel_GeneralDistanceCounters.expanded");
    for (const QString &toggle : {total, section}) {
        const QString shown = toggle + QStringLiteral(".element.enabled");
        QVERIFY(value(shown).toBool());
        const QString button = toggle == total ? QStringLiteral("osdTotDistCount")
                                               : QStringLiteral("osdSecDistCount");
        for (const bool after : {false, true}) {
            if (!value(panel).toBool())
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(distances));
            QTRY_VERIFY_WITH_TIMEOUT(value(panel).toBool(), 5000);
            QTest::qWait(400);
            if (!after && toggle == total)
                shot(QStringLiteral("dashboard-counters-overlay.png"));
            QVERIFY(tapNamed(button));
            QTRY_COMPARE_WITH_TIMEOUT(value(shown).toBool(), after, 3000);
            QCOMPARE(value(toggle + QStringLiteral(".active")).toBool(), after);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!value(panel).toBool(), 5000);
    noQmlProblems();
}

// The status bar's distances open the counters panel; its section counter button asks for a new
// value, which the status bar then shows.
void TestDashboardWalk::sectionCounterSetByTheOperator()
{
    QQuickWindow *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    QVERIFY(window);
    QQuickItem *distances = findVisible(window->contentItem(), QStringLiteral("distanceTouchArea"));
    QVERIFY(distances);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(distances));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("screenManager._stackView.currentItem"
                                                  ".slidingPanel_GeneralDistanceCounters.expanded"))
                                     .toBool(),
                             5000);
    QTest::qWait(400);
    shot(QStringLiteral("dashboard-counters.png"));
    QVERIFY(tapNamed(QStringLiteral("setSecDistCount")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("valueInput")));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char key : {'1', '2', '.', '5'})
        QTest::keyClick(window, key);
    shot(QStringLiteral("counter-input.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.sectionDistanceCounter.localizedDistanceValue"))
                    .toDouble(),
            12.5, 5000);
    QQuickItem *section = findVisible(window->contentItem(), QStringLiteral("sectionDistanceText"));
    QVERIFY(section);
    QTRY_VERIFY_WITH_TIMEOUT(section->property("text").toString().contains(QStringLiteral("12")),
                             5000);
}

// The project closed from the menu while its video records: the recording stops under no
// recording command. When the video's row cannot be written (the database refuses it), the
// operator is told on the bus, and the recorder and the video creation handler end idle.
void TestDashboardWalk::projectVideoNotStoredWhenTheProjectClosesIsTold()
{
    QVERIFY(value(QStringLiteral("merivane.appStateData.simpleProjectActive")).toBool());
    QVERIFY(waitForScreen(homeKey));
    QObject *recorder = object(QStringLiteral("merivane.videoRecorder"));
    QVERIFY(recorder);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.startSimpleVideoRecording.executionEnabled"))
                    .toBool(),
            5000);
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    // 2: the recorder records.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->property("state").toInt(), 2, 15000);
    const QString video = recorder->property("fileName").toString();
    const int documents = video.indexOf(QLatin1String("/Misc/Docu/"));
    QVERIFY2(documents > 0, qPrintable(video));
    // The project's database beside its meta database.
    const QDir databases(video.left(documents) + QStringLiteral("/DB"));
    QStringList files;
    for (const QString &name : databases.entryList({QStringLiteral("*.db3")}, QDir::Files)) {
        if (!name.endsWith(QLatin1String("_Meta.db3")))
            files << name;
    }
    QVERIFY2(files.size() == 1, qPrintable(files.join(QLatin1Char(' '))));
    const QString database = databases.filePath(files.first());
    bool ok = false;
    runSqlite3(database,
               QStringLiteral("CREATE TRIGGER walk_refuses_videos BEFORE INSERT ON DOCU BEGIN "
                              "SELECT RAISE(ABORT, 'refused by the walk'); END;"),
               &ok);
    QVERIFY(ok);
    const auto dropTrigger = qScopeGuard([database] {
        runSqlite3(database, QStringLiteral("DROP TRIGGER IF EXISTS walk_refuses_videos;"));
    });

    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().startsWith(QLatin1String("A video recording is currently in progress")),
             qPrintable(messageText()));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    // The recording's end waits for the encoder, which a loaded machine slows.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->property("state").toInt(), 0, 60000);
    const QString message = QStringLiteral("screenManager._stackView.currentItem.uiMessage.");
    // 0x10208: the video creation handler's database error.
    QTRY_COMPARE_WITH_TIMEOUT(value(message + QStringLiteral("errorCode")).toUInt(), 0x10208u,
                              15000);
    QCOMPARE(value(message + QStringLiteral("level")).toInt(), 0);
    QVERIFY(!messageText().isEmpty());
    shot(QStringLiteral("project-video-not-stored.png"));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("merivane.videoCreationHandler.state")).toInt(),
                              0, 15000);
    QCOMPARE(recorder->property("state").toInt(), 0);
    // The file is kept where it was recorded.
    QVERIFY2(QFileInfo(video).size() > 0, qPrintable(video));
    answerMessageBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool(), 10000);
}

// A project of the card with a section and its inspection, loaded in the project management and
// entered from the overview by taps. While the inspection records, home's observation button opens
// the observation entry for that inspection at once; holding the record button stops the video.
void TestDashboardWalk::observationShortcutOfAnInspection()
{
    QVERIFY(m_catalog.installCatalog());
    value(QStringLiteral("merivane.appSettings.easyProjectMode = false"));
    QVERIFY(openMenuAtPage(0));
    // The easy project of the recording step is closed first.
    if (value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool()) {
        QVERIFY(tapNamed(QStringLiteral("closeProjectButton")));
        for (int i = 0; i < 3 && waitForScreen(QStringLiteral("MessageBox"), 2000); ++i) {
            if (!tapNamed(QStringLiteral("yesButton")))
                QVERIFY(tapNamed(QStringLiteral("okButton")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
                !value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool(),
                10000);
        QVERIFY(openMenuAtPage(0));
    }
    QVERIFY(tapNamed(QStringLiteral("openProjectManagementButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectManagmentScreen")));
    QVERIFY(tapText(walkProject));
    QVERIFY(tapNamed(QStringLiteral("loadButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectManagment::ProjectEditScreen"), 15000));
    QVERIFY(tapNamed(QStringLiteral("acceptButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen"), 15000));
    // The overview lists its structures once the project's lists are read.
    QTRY_VERIFY_WITH_TIMEOUT(findNamed(QStringLiteral("structureRow0")), 10000);
    QVERIFY(tapNamed(QStringLiteral("structureRow0")));
    const QString enter =
            QStringLiteral("screenManager._stackView.currentItem.enterInspectionCommand");
    QTRY_VERIFY_WITH_TIMEOUT(value(enter + QStringLiteral(".executionEnabled")).toBool(), 10000);
    shot(QStringLiteral("observation-overview.png"));
    QVERIFY(tapNamed(QStringLiteral("enterInspectionButton")));
    QVERIFY(waitForScreen(homeKey));
    const QString inspection =
            QStringLiteral("merivane.appStateData.activeInspection.readValue('INS_PK')");
    QTRY_COMPARE_WITH_TIMEOUT(value(inspection).toString(), QStringLiteral("dw-i1"), 5000);

    QObject *recorder = object(QStringLiteral("merivane.videoRecorder"));
    QVERIFY(recorder);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.startVideoRecording.executionEnabled")).toBool(),
            5000);
    QVERIFY(tapNamed(QStringLiteral("dashboardVideoRecording")));
    // 2: the recorder records.
    QTRY_COMPARE_WITH_TIMEOUT(recorder->property("state").toInt(), 2, 15000);
    const QString video = recorder->property("fileName").toString();
    QVERIFY2(!video.isEmpty(), "the recording has no file");

    QQuickItem *observation =
            findVisible(currentScreen(), QStringLiteral("dashboardNewObservation"));
    QVERIFY(observation);
    QVERIFY(observation->isEnabled());
    shot(QStringLiteral("observation-recording.png"));
    QVERIFY(tapNamed(QStringLiteral("dashboardNewObservation")));
    // While recording nothing is asked: the entry opens, for the entered inspection.
    QVERIFY(waitForScreen(entryKey));
    QCOMPARE(value(QStringLiteral("screenManager._stackView.currentItem.inspectionObject"
                                  ".readValue('INS_PK')"))
                     .toString(),
             QStringLiteral("dw-i1"));
    QVERIFY(!value(QStringLiteral("screenManager._stackView.currentItem.observationObject.valid"))
                     .toBool());
    // The entry offers the inspection's catalog.
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("observationRow0")), 5000);
    shot(QStringLiteral("observation-entry.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(recorder->property("state").toInt(), 2);

    // The laser helical scan films a video of its own: it asks first, and no leaves the
    // inspection's recording as it was.
    QVERIFY(tapNamed(QStringLiteral("dashboardMeasurementPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(QLatin1String(measurementExpanded)), 5000);
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("commandButton_TorvikScreen")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("torvik-asks-to-stop.png"));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
    QTest::qWait(500);
    QCOMPARE(currentKey(), homeKey);
    QCOMPARE(recorder->property("state").toInt(), 2);
    QCOMPARE(recorder->property("fileName").toString(), video);
    // -1: the scan was not started.
    QCOMPARE(value(QStringLiteral("Velk.measurementTorvik.torvikState")).toInt(), -1);
    if (value(QLatin1String(measurementExpanded)).toBool())
        QVERIFY(tapNamed(QStringLiteral("dashboardMeasurementPopup")));

    stopRecordingByHolding(recorder, video);
    if (QTest::currentTestFailed())
        return;
    // The recording carries the overlay as the live picture has it, the section counter of the
    // last row among it: its last frame, to look at.
    const QString frameFile =
            shotFolder().filePath(QStringLiteral("observation-recorded-frame.png"));
    QFile::remove(frameFile);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-sseof"),
                  QStringLiteral("-1"), QStringLiteral("-i"), video, QStringLiteral("-frames:v"),
                  QStringLiteral("1"), frameFile});
    QVERIFY(ffmpeg.waitForFinished(30000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());
    QVERIFY(!QImage(frameFile).isNull());
}

// The entered inspection's inclination run by the measurement panel's taps: backward is refused
// at distance 0 with its message; forward makes the record, which takes the counter's points and
// its end; a second run asks before it replaces the points, and a backward run ends itself at 0.
// With the project of a catalog loaded, the overlay's four inspection tables are open to the
// operator, and the overview offers the inspection simulations.
void TestDashboardWalk::overlayInspectionTablesWithTheProject()
{
    QmlProblemLog::take();
    QVERIFY(value(QStringLiteral("merivane.appStateData.activeProject.valid")).toBool());
    QVERIFY(!value(QStringLiteral("merivane.appStateData.simpleProjectActive")).toBool());
    const QString overview = QStringLiteral("OsdSettings::OsdSettingsDisplayOverviewScreen");
    QVERIFY(tapNamed(QStringLiteral("dashboardOsdSettings")));
    QVERIFY(waitForScreen(overview));
    QQuickItem *simulation =
            findVisible(currentScreen(), QStringLiteral("sectionSimulationButton"));
    QVERIFY(simulation);
    QTRY_VERIFY_WITH_TIMEOUT(simulation->isEnabled(), 5000);
    QVERIFY(tapNamed(QStringLiteral("poolButton")));
    QVERIFY(waitForScreen(QStringLiteral("OsdSettings::OsdSettingsTableScreen")));
    const QString screen = QStringLiteral("screenManager._stackView.currentItem");
    const QStringList tabs = {
            QStringLiteral("Inspection Text"), QStringLiteral("Insp. Text Static"),
            QStringLiteral("Node Insp. Text"), QStringLiteral("Node Insp. Static")};
    for (int i = 0; i < tabs.size(); ++i) {
        QVERIFY2(tapText(tabs.at(i)), qPrintable(tabs.at(i)));
        QTRY_COMPARE_WITH_TIMEOUT(value(screen + QStringLiteral(".currentTab")).toInt(), i + 2,
                                  5000);
        QTRY_VERIFY_WITH_TIMEOUT(
                value(screen + QStringLiteral(".table(%1) !== null").arg(i + 2)).toBool(), 5000);
        QVERIFY2(!value(screen + QStringLiteral(".table(%1).covered").arg(i + 2)).toBool(),
                 qPrintable(tabs.at(i)));
        // No cover's text is over the rows.
        QVERIFY(!findText(QStringLiteral("These elements are available after\nloading a Project "
                                         "with catalog!")));
    }
    shot(QStringLiteral("osd-table-inspection-project.png"));
    noQmlProblems();
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    if (QTest::qWaitFor([this] { return currentKey() == QLatin1String("MessageBox"); }, 2000))
        QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
}

void TestDashboardWalk::inclinationRunFromTheMeasurementPanel()
{
    QmlProblemLog::take();
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeInspection.readValue('INS_PK')"))
                    .toString(),
            QStringLiteral("dw-i1"), 5000);
    const auto sql = [](const QString &statement) {
        return runSqlite3(walkDatabase, statement);
    };
    const QString records =
            QStringLiteral("SELECT COUNT(*) FROM SECMES WHERE MES_Inspection_FK = 'dw-i1';");
    QCOMPARE(sql(records), QStringLiteral("0"));
    const QString counter =
            QStringLiteral("merivane.sectionDistanceCounter.localizedDistanceValue");
    // The counter reaches the writer through a queued call, handled before the next tap.
    const auto setCounter = [this, &counter](double metres) {
        value(counter + QStringLiteral(" = ") + QString::number(metres));
        QCoreApplication::processEvents();
    };
    const QString forward = QStringLiteral("Velk.uiHelper.forwardInclinationEnabled");
    const QString backward = QStringLiteral("Velk.uiHelper.backwardInclinationEnabled");
    const auto tapTool = [this](const QString &name) {
        if (!panelStandsOpen(QLatin1String(measurementExpanded))) {
            if (!tapNamed(QStringLiteral("dashboardMeasurementPopup")))
                return false;
            if (!QTest::qWaitFor(
                        [this] { return panelStandsOpen(QLatin1String(measurementExpanded)); },
                        5000))
                return false;
            QTest::qWait(400);
        }
        QQuickItem *button = findVisible(currentScreen(), name);
        if (!button || !button->isEnabled())
            return false;
        tap(button);
        return true;
    };

    setCounter(0);
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationBackward")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QStringLiteral("cannot start at 0")),
             qPrintable(messageText()));
    checkMessageShownWhole();
    shot(QStringLiteral("inclination-backward-at-0.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!value(backward).toBool());

    setCounter(1.0);
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationForward")));
    QTRY_VERIFY_WITH_TIMEOUT(value(forward).toBool(), 10000);
    QCOMPARE(currentKey(), homeKey);
    QTRY_COMPARE_WITH_TIMEOUT(sql(records), QStringLiteral("1"), 10000);
    const QString points =
            QStringLiteral("SELECT group_concat(MP_X_Value, ';') FROM (SELECT MP_X_Value FROM "
                           "SECMP JOIN SECMES ON MP_Measurement_FK = MES_PK WHERE "
                           "MES_Inspection_FK = 'dw-i1' ORDER BY MP_SortOrder);");
    // The writer reads the counter when the change reaches it: one change at a time.
    setCounter(1.5);
    QTRY_COMPARE_WITH_TIMEOUT(sql(points), QStringLiteral("1.5"), 10000);
    setCounter(2.0);
    QTRY_COMPARE_WITH_TIMEOUT(sql(points), QStringLiteral("1.5;2"), 10000);
    QVERIFY(panelStandsOpen(QLatin1String(measurementExpanded))
            || tapNamed(QStringLiteral("dashboardMeasurementPopup")));
    QTest::qWait(400);
    // The running direction shows active, the other cannot start meanwhile.
    QQuickItem *forwardButton =
            findVisible(currentScreen(), QStringLiteral("commandButton_InclinationForward"));
    QQuickItem *backwardButton =
            findVisible(currentScreen(), QStringLiteral("commandButton_InclinationBackward"));
    QVERIFY(forwardButton && backwardButton);
    QTRY_VERIFY_WITH_TIMEOUT(forwardButton->property("checked").toBool(), 3000);
    QVERIFY(forwardButton->isEnabled());
    QVERIFY(!backwardButton->isEnabled());
    shot(QStringLiteral("inclination-forward-running.png"));
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationStop")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(forward).toBool(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT MES_X_StartRef || ';' || MES_X_EndRef "
                                                 "FROM SECMES WHERE MES_Inspection_FK = "
                                                 "'dw-i1';")),
                              QStringLiteral("1;2"), 10000);

    // The inspection has its measurement now: a new run asks first, and no starts nothing.
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationForward")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    checkMessageShownWhole();
    shot(QStringLiteral("inclination-replace-question.png"));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(homeKey));
    QTest::qWait(300);
    QVERIFY(!value(forward).toBool());
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationBackward")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(value(backward).toBool(), 10000);
    setCounter(1.0);
    QTRY_COMPARE_WITH_TIMEOUT(sql(points), QStringLiteral("1"), 10000);
    setCounter(0);
    QTRY_VERIFY_WITH_TIMEOUT(!value(backward).toBool(), 10000);
    QCOMPARE(sql(records), QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT MES_X_StartRef || ';' || MES_X_EndRef "
                                                 "FROM SECMES WHERE MES_Inspection_FK = "
                                                 "'dw-i1';")),
                              QStringLiteral("2;0"), 10000);

    // A tap on the running direction's button stops its run.
    setCounter(3.0);
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationForward")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(value(forward).toBool(), 10000);
    QVERIFY(tapTool(QStringLiteral("commandButton_InclinationForward")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(forward).toBool(), 10000);
    QCOMPARE(currentKey(), homeKey);
    QTRY_COMPARE_WITH_TIMEOUT(sql(QStringLiteral("SELECT MES_X_StartRef || ';' || MES_X_EndRef "
                                                 "FROM SECMES WHERE MES_Inspection_FK = "
                                                 "'dw-i1';")),
                              QStringLiteral("3;3"), 10000);
    QCOMPARE(sql(records), QStringLiteral("1"));
    if (value(QLatin1String(measurementExpanded)).toBool())
        QVERIFY(tapNamed(QStringLiteral("dashboardMeasurementPopup")));
    noQmlProblems();
}

// A cutter plugged in: its pop-up takes the observation button's cell, and its panel's motor
// button, once the operator agrees to the warning, switches the cutter on over the bus.
void TestDashboardWalk::cutterPanelDrivesTheCutter()
{
    QmlProblemLog::take();
    // The LMC43 cutter of the simulated bus, on node 35.
    bus->plugIn(threeNodes().at(2));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.cutterInGeneralAvailable")).toBool(), 15000);
    // The unit tells the operator of the cutter that came.
    if (waitForScreen(QStringLiteral("MessageBox"), 5000)) {
        shot(QStringLiteral("cutter-connected.png"));
        answerMessageBoxes();
    }
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("dashboardCutterPopup")),
                             5000);
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("dashboardNewObservation")));
    QVERIFY(tapNamed(QStringLiteral("dashboardCutterPopup")));
    const QString panel = QStringLiteral("screenManager._stackView.currentItem"
                                         ".dashboardContentItem.dashboardCenterPage.cutterPanel");
    QTRY_VERIFY_WITH_TIMEOUT(value(panel + QStringLiteral(".expanded && ") + panel
                                   + QStringLiteral(".width === ") + panel
                                   + QStringLiteral(".fullWidth"))
                                     .toBool(),
                             10000);
    shot(QStringLiteral("dashboard-cutterPanel.png"));
    QQuickItem *motor = findVisible(currentScreen(), QStringLiteral("cutterMotor"));
    QVERIFY(motor);
    QVERIFY(motor->isEnabled());
    const int linesBefore = gateway->lines.size();
    tap(motor);
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("cutter-warning.png"));
    QVERIFY(tapNamed(QStringLiteral("yesButton")) || tapNamed(QStringLiteral("okButton")));
    // The cutter control: group 1, type 59, command 0x20 (32), switched on in its last byte.
    QTRY_VERIFY_WITH_TIMEOUT(!gateway->lines.mid(linesBefore)
                                      .filter(QStringLiteral("CAC 948;8;32;"))
                                      .filter(QRegularExpression(QStringLiteral(";1$")))
                                      .isEmpty(),
                             5000);
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// A held focus-speed button moves the focus and keeps the pages from swiping under the finger;
// the release stops the focus and lets them swipe again.
void TestDashboardWalk::focusHoldKeepsThePagesStill()
{
    QmlProblemLog::take();
    QVERIFY(tapNamed(QStringLiteral("dashboardFocusPopup")));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".focusPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    QQuickItem *pages = findVisible(currentScreen(), QStringLiteral("dashboardPageView"));
    QQuickItem *up = findVisible(currentScreen(), QStringLiteral("focusUp"));
    QVERIFY(pages && up);
    QVERIFY2(up->isEnabled(), "the simulated camera has no focus speed");
    QVERIFY(pages->property("interactive").toBool());
    QWindow *window = m_application.mainWindow();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, scenePoint(up));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.focusSpeed")).toInt(), 100, 3000);
    QVERIFY(!pages->property("interactive").toBool());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, scenePoint(up));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.focusSpeed")).toInt(), 0, 3000);
    QVERIFY(pages->property("interactive").toBool());
    QVERIFY(tapNamed(QStringLiteral("dashboardFocusPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
    noQmlProblems();
}

// The reel's mode by taps, against a reel with both modes on the simulated bus: each tap sends
// the reel's function code (group 1, type 19: 1 manual, 0 automatic) and stops everything. The
// counters panel resets the reel's total counter. Once a Duviravo termination is on the bus,
// neither the mode nor the autostop is offered.
void TestDashboardWalk::reelModeByTaps()
{
    QmlProblemLog::take();
    // A reel of class 92 on node 5.
    bus->plugIn({5, 0x0500005Cu, true, 261, 37, 1941, 1186, 1202, 1190, 1206});
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.reelAutoManualModeAvailable")).toBool(), 15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.reel.reelMode")).toInt(), 0, 5000);
    QVERIFY(tapNamed(QStringLiteral("dashboardReelPopup")));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".reelPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    QTest::qWait(300);
    QQuickItem *mode = findVisible(currentScreen(), QStringLiteral("reelModeButton"));
    QVERIFY(mode);
    QTRY_VERIFY_WITH_TIMEOUT(mode->isEnabled(), 3000);
    QVERIFY(!mode->property("checked").toBool());
    int linesBefore = gateway->lines.size();
    tap(mode);
    QTRY_VERIFY_WITH_TIMEOUT(
            gateway->lines.mid(linesBefore).contains(QStringLiteral("CAC 308;1;1")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(fullStopFrame), 5000);
    QCOMPARE(value(QStringLiteral("Velk.reel.reelMode")).toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(mode->property("checked").toBool(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("reelSpeedSlider")), 3000);
    QTest::qWait(300);
    shot(QStringLiteral("dashboard-reelManual.png"));
    linesBefore = gateway->lines.size();
    QTRY_VERIFY_WITH_TIMEOUT(mode->isEnabled(), 3000);
    tap(mode);
    QTRY_VERIFY_WITH_TIMEOUT(
            gateway->lines.mid(linesBefore).contains(QStringLiteral("CAC 308;1;0")), 5000);
    QCOMPARE(value(QStringLiteral("Velk.reel.reelMode")).toInt(), 0);
    QVERIFY(tapNamed(QStringLiteral("dashboardReelPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);

    // The total counter, reset from the counters panel.
    QQuickWindow *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
    QVERIFY(window);
    QVERIFY(value(QStringLiteral("merivane.overallDistanceCounter.distanceValue = 7.5; true"))
                    .toBool());
    QQuickItem *distances = findVisible(window->contentItem(), QStringLiteral("distanceTouchArea"));
    QVERIFY(distances);
    const QString counters = QStringLiteral("screenManager._stackView.currentItem"
                                            ".slidingPanel_GeneralDistanceCounters.expanded");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(distances));
    QTRY_VERIFY_WITH_TIMEOUT(value(counters).toBool(), 5000);
    QTest::qWait(400);
    // The screen names the panel's eight buttons, each with its command.
    const QPair<const char *, const char *> counterButtons[] = {
            {"setTotDistCountButton", "setDistanceCounter2"},
            {"resetTotDistCountButton", "resetTotalDistanceCounter"},
            {"osdTotDistCountButton", "toggleOsdTotalDistanceCounter"},
            {"setSecDistCountButton", "setDistanceCounter1"},
            {"resetSecDistCountButton", "resetSectionDistanceCounter"},
            {"osdSecDistCountButton", "toggleOsdSectionDistanceCounter"},
            {"autostopDistCountButton", "setDistanceCounterAutostop"},
            {"reelAutostopButton", "toggleReelAutostop"}};
    for (const auto &button : counterButtons) {
        const QString named = QStringLiteral("screenManager._stackView.currentItem.%1")
                                      .arg(QLatin1String(button.first));
        QVERIFY2(value(QStringLiteral("%1 !== undefined && %1.commandObject === globalCommands.%2 "
                                      "&& %1.visible")
                               .arg(named, QLatin1String(button.second)))
                         .toBool(),
                 button.first);
    }
    QQuickItem *reset = findVisible(currentScreen(), QStringLiteral("resetTotDistCount"));
    QVERIFY(reset);
    QVERIFY2(reset->isEnabled(), "the reel counts no distance");
    tap(reset);
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.overallDistanceCounter.distanceValue")).toDouble(), 0.0,
            3000);
    // A tap on the panel closes it; open again, it offers the autostop of this reel.
    QTRY_VERIFY_WITH_TIMEOUT(!value(counters).toBool(), 5000);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(distances));
    QTRY_VERIFY_WITH_TIMEOUT(value(counters).toBool(), 5000);
    QTest::qWait(400);
    shot(QStringLiteral("dashboard-countersWithReel.png"));
    QQuickItem *autostop = findVisible(currentScreen(), QStringLiteral("reelAutostop"));
    QVERIFY(autostop && autostop->isEnabled());

    // A Duviravo termination (class 112) on node 28.
    bus->plugIn({28, 0x1C000070u, true, 2316, 2092, 3996, 3458, 3474, 3462, 3478});
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.capability.backyardConnected")).toBool(),
                             15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(!mode->isEnabled(), 3000);
    QVERIFY(!autostop->isEnabled());
    if (value(counters).toBool())
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, scenePoint(distances));
    QTRY_VERIFY_WITH_TIMEOUT(!value(counters).toBool(), 5000);
    noQmlProblems();
}

void TestDashboardWalk::boxesOverTheMeasurementScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::newRow("water level") << "commandButton_WaterLevel"
                                 << "Measurement::WaterLevel";
    QTest::newRow("clock") << "commandButton_Clock"
                           << "Measurement::Clock";
    QTest::newRow("cracks") << "commandButton_CracksScreen"
                            << "Measurement::CracksScreen";
}

// A full stop and a remote control are shown where the operator is: over a measurement screen,
// not on the home screen under it. The remote control's box locks the joystick there, and a tap
// on it stops everything and gives the control back.
void TestDashboardWalk::boxesOverTheMeasurementScreens()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QVERIFY(openMeasurementScreen(button, key));
    const QString name = key.mid(key.indexOf(QLatin1Char(':')) + 2);
    // The boxes of the walk go after a second, not after the operator's six.
    QVERIFY(value(QStringLiteral("popUpArea.delay = 1000; true")).toBool());
    QVERIFY(value(QStringLiteral("Velk.system.fullStopActive = true; true")).toBool());
    QQuickItem *fullStop = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            fullStop = findVisible(currentScreen(), QStringLiteral("fullStopPopup")), 3000);
    shot(QStringLiteral("fullstop-%1.png").arg(name));
    QVERIFY(value(QStringLiteral("Velk.system.fullStopActive = false; true")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!fullStop->isVisible(), 10000);

    // The reel tells that the external control panel took over: group 1, type 13 of node 6.
    bus->send(214, QByteArray());
    QQuickItem *remote = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
            remote = findVisible(currentScreen(), QStringLiteral("remoteControlPopup")), 3000);
    QVERIFY(!value(QStringLiteral("Velk.controlPanel.joystickEnabled")).toBool());
    shot(QStringLiteral("remote-%1.png").arg(name));
    const int linesBefore = gateway->lines.size();
    tap(remote);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(fullStopFrame), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!remote->isVisible(), 3000);
    QVERIFY(value(QStringLiteral("Velk.reel.internalActiveControlAvailable")).toBool());

    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    if (waitForScreen(QStringLiteral("MessageBox"), 1500))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    // Home again, the boxes are its own once more.
    QVERIFY(value(QStringLiteral("Velk.system.fullStopActive = true; true")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(
            fullStop = findVisible(currentScreen(), QStringLiteral("fullStopPopup")), 3000);
    QVERIFY(value(QStringLiteral("Velk.system.fullStopActive = false; true")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!fullStop->isVisible(), 5000);
    QVERIFY(value(QStringLiteral("popUpArea.delay = 6000; true")).toBool());
    noQmlProblems();
}

// The crawler panel's clutch, gears and clutch save mode by taps, against a crawler with two
// gears and a secure clutch on the simulated bus: each tap sends the clutch frame (group 1,
// type 9: the gear, 0 for the clutch off, and the save mode), and the crawler's answer (its
// clutch state, group 3, type 15 of node 2: clutch, gear, save mode + 1) lets the next one go.
void TestDashboardWalk::crawlerClutchAndGearsByTaps()
{
    QmlProblemLog::take();
    int linesBefore = gateway->lines.size();
    // A crawler of class 88 on node 2, announcing itself with its device id.
    bus->plugIn({2, 0x02000058u, true, 258, 34, 1938, 1090, 1106, 1094, 1110});
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.crawlerGear2Available")).toBool(), 15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 5000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    const auto clutchFrames = [&](int from) {
        return gateway->lines.mid(from).filter(QRegularExpression(QStringLiteral("^CAC 148;")));
    };
    const auto answer = [](int clutch, int gear, int saveMode) {
        QByteArray state;
        state += char(clutch);
        state += char(gear);
        state += char(saveMode + 1);
        bus->send(1778, state);
    };
    // The crawler's clutch goes on a while after it came; its answer tells gear 2.
    QTRY_VERIFY_WITH_TIMEOUT(!clutchFrames(linesBefore).isEmpty(), 15000);
    answer(1, 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.crawler.allowNextClutchCmd")).toBool(),
                             3000);
    QCOMPARE(value(QStringLiteral("Velk.crawler.clutchState")).toInt(), 1);

    QVERIFY(tapNamed(QStringLiteral("dashboardCrawlerPopup")));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".crawlerPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    QTest::qWait(300);
    QQuickItem *speed = findVisible(currentScreen(), QStringLiteral("crawler5"));
    QQuickItem *slow = findVisible(currentScreen(), QStringLiteral("crawler6"));
    QQuickItem *clutch = findVisible(currentScreen(), QStringLiteral("crawler7"));
    QQuickItem *save = findVisible(currentScreen(), QStringLiteral("crawler8"));
    QVERIFY(speed && slow && clutch && save);
    QTRY_VERIFY_WITH_TIMEOUT(slow->property("checked").toBool(), 3000);
    shot(QStringLiteral("dashboard-crawlerGears.png"));

    // A tap on the button once it is enabled: the clutch frames it sent.
    const auto tapForFrames = [&](QQuickItem *button) {
        linesBefore = gateway->lines.size();
        if (!QTest::qWaitFor([button] { return button->isEnabled(); }, 3000))
            return QStringList{QStringLiteral("not enabled")};
        tap(button);
        // None coming is for the caller's comparison to tell.
        static_cast<void>(
                QTest::qWaitFor([&] { return !clutchFrames(linesBefore).isEmpty(); }, 5000));
        return clutchFrames(linesBefore);
    };
    const auto checked = [](QQuickItem *button) {
        return button->property("checked").toBool();
    };

    // Gear 2 with the clutch on: slow is engaged already and sends nothing.
    linesBefore = gateway->lines.size();
    tap(slow);
    QTest::qWait(800);
    QVERIFY2(clutchFrames(linesBefore).isEmpty(),
             qPrintable(clutchFrames(linesBefore).join(QLatin1Char('\n'))));
    // Speed: gear 1.
    QCOMPARE(tapForFrames(speed), QStringList{"CAC 148;2;1;0"});
    QVERIFY(!speed->isEnabled()); // until the crawler answers
    answer(1, 1, 0);
    QTRY_VERIFY_WITH_TIMEOUT(checked(speed), 3000);
    QVERIFY(!checked(slow));
    // Back to slow: gear 2.
    QCOMPARE(tapForFrames(slow), QStringList{"CAC 148;2;2;0"});
    answer(1, 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(checked(slow), 3000);

    // The save mode on and off, in gear 2.
    QCOMPARE(tapForFrames(save), QStringList{"CAC 148;2;2;1"});
    answer(1, 2, 1);
    QTRY_VERIFY_WITH_TIMEOUT(checked(save), 3000);
    QCOMPARE(tapForFrames(save), QStringList{"CAC 148;2;2;0"});
    answer(1, 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!checked(save), 3000);

    // The clutch off: no gear; the save mode is not offered without the clutch.
    QCOMPARE(tapForFrames(clutch), QStringList{"CAC 148;2;0;0"});
    answer(0, 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!checked(clutch), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!save->isEnabled(), 3000);
    QVERIFY(!checked(slow));
    // With the clutch off, speed sends gear 1.
    const QStringList offGear = tapForFrames(speed);
    QCOMPARE(offGear.size(), 1);
    QVERIFY2(offGear.constFirst().startsWith(QLatin1String("CAC 148;2;1;")),
             qPrintable(offGear.constFirst()));
    answer(0, 1, 0);
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.crawler.gearState")).toInt(), 1, 3000);
    // And the clutch on again.
    QCOMPARE(tapForFrames(clutch), QStringList{"CAC 148;2;1;0"});
    answer(1, 1, 0);
    QTRY_VERIFY_WITH_TIMEOUT(checked(clutch), 3000);
    QVERIFY(tapNamed(QStringLiteral("dashboardCrawlerPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);

    // This crawler's locator sends at 512 or 640 Hz, chosen by a tap on the camera control
    // screen's locator panel (the locator's configuration: group 1, type 38: on, frequency).
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(QStringLiteral("Velk::DashboardMenuScreen")));
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("cameraControlButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::CameraControlScreen")));
    QVERIFY(tapNamed(QStringLiteral("LocatorPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("(function(){var p=screenManager._stackView"
                                                  ".currentItem.leftPage.panels[3];"
                                                  "return p.expanded&&p.width===p.fullWidth})()"))
                                     .toBool(),
                             5000);
    QQuickItem *at640 = findVisible(currentScreen(), QStringLiteral("locator640Hz"));
    QQuickItem *at33k = findVisible(currentScreen(), QStringLiteral("locator33k"));
    QVERIFY(at640 && at33k);
    QVERIFY(at640->isEnabled());
    QVERIFY(!at33k->isEnabled());
    linesBefore = gateway->lines.size();
    tap(at640);
    QTRY_VERIFY_WITH_TIMEOUT(
            gateway->lines.mid(linesBefore).contains(QStringLiteral("CAC 612;2;1;6")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(at640->property("checked").toBool(), 3000);
    shot(QStringLiteral("cameracontrol-crawlerLocator.png"));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    // The dashboard's rear camera panel, one cell wide, switches the locator only.
    QVERIFY(tapNamed(QStringLiteral("dashboardRearCameraPopup")));
    const QString rear = QStringLiteral("screenManager._stackView.currentItem"
                                        ".dashboardContentItem.dashboardCenterPage"
                                        ".rearCameraPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(rear), 10000);
    QTest::qWait(300);
    QQuickItem *onOff = findVisible(currentScreen(), QStringLiteral("locatorOnOff"));
    QVERIFY(onOff && onOff->isEnabled());
    QVERIFY(onOff->property("checked").toBool());
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("locator640Hz")));
    shot(QStringLiteral("dashboard-rearCameraLocator.png"));
    linesBefore = gateway->lines.size();
    tap(onOff);
    QTRY_VERIFY_WITH_TIMEOUT(
            gateway->lines.mid(linesBefore).contains(QStringLiteral("CAC 612;2;0;0")), 5000);
    QVERIFY(tapNamed(QStringLiteral("dashboardRearCameraPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(rear).toBool(), 10000);
    noQmlProblems();
}

// The crawler panel's cruise control by taps: a speed chosen on its slider, the cruise control
// on drives the crawler at it; a tap on the resume while on stops everything and pauses it;
// the next tap resumes at the kept speed, and the crawler keeps driving.
void TestDashboardWalk::cruiseControlByTaps()
{
    QmlProblemLog::take();
    // The crawler of the walk's clutch and gears, else one of class 62 on node 2.
    if (!value(QStringLiteral("Velk.capability.crawlerSpeedControlAvailable")).toBool())
        bus->plugIn({2, 0x0200003Eu, true, 258, 34, 1938, 1090, 1106, 1094, 1110});
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.crawlerSpeedControlAvailable")).toBool(), 15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 5000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("dashboardCrawlerPopup")),
                             5000);
    QVERIFY(tapNamed(QStringLiteral("dashboardCrawlerPopup")));
    const QString expanded = QStringLiteral("screenManager._stackView.currentItem"
                                            ".dashboardContentItem.dashboardCenterPage"
                                            ".crawlerPanel.expanded");
    QTRY_VERIFY_WITH_TIMEOUT(panelStandsOpen(expanded), 10000);
    QTest::qWait(300);
    QQuickItem *resume = findVisible(currentScreen(), QStringLiteral("crawler16"));
    QQuickItem *onOff = findVisible(currentScreen(), QStringLiteral("crawler15"));
    QQuickItem *slider = findVisible(currentScreen(), QStringLiteral("cruiseSpeedSlider"));
    QVERIFY(resume && onOff && slider);
    // No speed chosen yet: neither can run.
    QCOMPARE(value(QStringLiteral("Velk.crawler.desiredCruiseSpeed")).toDouble(), 0.0);
    QVERIFY(!resume->isEnabled());
    QVERIFY(!onOff->isEnabled());

    // Up from the middle: forwards.
    QWindow *window = m_application.mainWindow();
    const QPoint centre = scenePoint(slider);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, centre - QPoint(0, step * 15), 10);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, 120));
    const int speed = qRound(value(QStringLiteral("Velk.crawler.desiredCruiseSpeed")).toDouble());
    QVERIFY2(speed > 20 && speed <= 100, qPrintable(QString::number(speed)));
    // Chosen only: off, or paused by an earlier full stop; the crawler stands.
    QVERIFY(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt() != 2);
    QCOMPARE(value(QStringLiteral("Velk.crawler.crawlerSpeed")).toInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(onOff->isEnabled(), 2000);

    int linesBefore = gateway->lines.size();
    tap(onOff);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(motorFrame(speed)), 5000);
    QCOMPARE(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt(), 2);
    QCOMPARE(qRound(value(QStringLiteral("Velk.crawler.savedCruiseSpeed")).toDouble()), speed);
    QTRY_VERIFY_WITH_TIMEOUT(resume->isEnabled(), 2000);
    QTest::qWait(300);
    shot(QStringLiteral("dashboard-crawlerPanel.png"));

    // Paused: the full stop goes out, the crawler stands.
    linesBefore = gateway->lines.size();
    tap(resume);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(fullStopFrame), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(motorFrame(0)), 5000);
    QCOMPARE(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("Velk.crawler.crawlerSpeed")).toInt(), 0);

    // Resumed at the kept speed; nothing stops it again.
    QVERIFY(resume->isEnabled());
    linesBefore = gateway->lines.size();
    tap(resume);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(motorFrame(speed)), 5000);
    QCOMPARE(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt(), 2);
    QTest::qWait(1500);
    const QStringList afterResume = gateway->lines.mid(linesBefore);
    QVERIFY2(!afterResume.contains(motorFrame(0)) && !afterResume.contains(fullStopFrame),
             qPrintable(afterResume.join(QLatin1Char('\n'))));
    QCOMPARE(value(QStringLiteral("Velk.crawler.crawlerSpeed")).toInt(), speed);

    // Off: the crawler stands and the chosen speed is gone.
    linesBefore = gateway->lines.size();
    tap(onOff);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(motorFrame(0)), 5000);
    QCOMPARE(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("Velk.crawler.desiredCruiseSpeed")).toDouble(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(!resume->isEnabled(), 2000);
    QVERIFY(tapNamed(QStringLiteral("dashboardCrawlerPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
    noQmlProblems();
}

// With a crawler of class 88 on the bus, the crawler screen offers its five commands; the yaw
// panel opens over the video, the anti-roll switch turns the front object's state, the clutch
// and gear buttons send only a change of gear or clutch, and the inclination zero asks before it
// acts.
void TestDashboardWalk::crawlerControlScreenByTaps()
{
    QmlProblemLog::take();
    if (!value(QStringLiteral("Velk.capability.crawlerGear2Available")).toBool())
        bus->plugIn({2, 0x02000058u, true, 258, 34, 1938, 1090, 1106, 1094, 1110});
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.crawlerGear2Available")).toBool(), 15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("crawlerControlButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::CrawlerControlScreen")));
    for (const char *name : {"clutchPopupButton", "elevatorPopupButton", "antiRollButton",
                             "pitchZeroButton", "yawPopupButton"}) {
        QQuickItem *button = findVisible(currentScreen(), QLatin1String(name));
        QVERIFY2(button, name);
        QTRY_VERIFY2(button->isEnabled(), name);
    }
    QVERIFY(tapNamed(QStringLiteral("yawPopupButton")));
    QTRY_VERIFY(findVisible(currentScreen(), QStringLiteral("leftYawSlider")));
    QTest::qWait(600);
    shot(QStringLiteral("crawlercontrol-yaw.png"));
    // The panel holds its button whole, and the button stops the cruise.
    QQuickItem *yawPanel = findVisible(currentScreen(), QStringLiteral("yawPanel"));
    QQuickItem *nullSpeed = findVisible(currentScreen(), QStringLiteral("nullSpeedButton"));
    QVERIFY(yawPanel && nullSpeed);
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QVERIFY2(sceneRect(yawPanel).contains(sceneRect(nullSpeed)),
             qPrintable(QStringLiteral("panel right %1, button right %2")
                                .arg(sceneRect(yawPanel).right())
                                .arg(sceneRect(nullSpeed).right())));
    tap(nullSpeed);
    QTRY_COMPARE(value(QStringLiteral("Velk.crawler.cruiseControlState")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("Velk.crawler.crawlerSpeed")).toInt(), 0);
    QVERIFY(tapNamed(QStringLiteral("yawPopupButton")));

    const int antiRoll = value(QStringLiteral("Velk.crawler.crawlerAntiRollState")).toInt();
    QVERIFY(tapNamed(QStringLiteral("antiRollButton")));
    QTRY_VERIFY(value(QStringLiteral("Velk.crawler.crawlerAntiRollState")).toInt() != antiRoll);
    QVERIFY(tapNamed(QStringLiteral("antiRollButton")));
    QTRY_COMPARE(value(QStringLiteral("Velk.crawler.crawlerAntiRollState")).toInt(), antiRoll);

    // The clutch and gears as on home: each tap sends the clutch frame (group 1, type 9), and
    // the crawler's answer (group 3, type 15 of node 2: clutch, gear, save mode + 1) lets the
    // next one go.
    const auto clutchFrames = [](int from) {
        return gateway->lines.mid(from).filter(QRegularExpression(QStringLiteral("^CAC 148;")));
    };
    const auto answer = [](int clutch, int gear) {
        QByteArray state;
        state += char(clutch);
        state += char(gear);
        state += char(1);
        bus->send(1778, state);
    };
    QVERIFY(tapNamed(QStringLiteral("clutchPopupButton")));
    QTRY_VERIFY(findVisible(currentScreen(), QStringLiteral("gear1Button")));
    QQuickItem *speed = findVisible(currentScreen(), QStringLiteral("gear1Button"));
    QQuickItem *slow = findVisible(currentScreen(), QStringLiteral("gear2Button"));
    QQuickItem *clutch = findVisible(currentScreen(), QStringLiteral("clutchOnOffButton"));
    QVERIFY(speed && slow && clutch);
    const auto checked = [](QQuickItem *button) {
        return button->property("checked").toBool();
    };
    int linesBefore = 0;
    const auto tapForFrames = [&](QQuickItem *button) {
        linesBefore = gateway->lines.size();
        if (!QTest::qWaitFor([button] { return button->isEnabled(); }, 3000))
            return QStringList{QStringLiteral("not enabled")};
        tap(button);
        static_cast<void>(
                QTest::qWaitFor([&] { return !clutchFrames(linesBefore).isEmpty(); }, 5000));
        return clutchFrames(linesBefore);
    };
    // The crawler reports its clutch on in gear 1.
    answer(1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Velk.crawler.allowNextClutchCmd")).toBool()
                                     && checked(speed) && checked(clutch),
                             7000);
    QVERIFY(!checked(slow));
    QTest::qWait(600);
    shot(QStringLiteral("crawlercontrol-clutch.png"));
    // Gear 1 is engaged: its tap sends nothing and leaves the clutch free at once.
    linesBefore = gateway->lines.size();
    tap(speed);
    QVERIFY2(clutch->isEnabled(), "the clutch waits for an answer to a gear already engaged");
    const int afterSpeed = linesBefore;
    QCOMPARE(tapForFrames(clutch), QStringList{"CAC 148;2;0;0"});
    QCOMPARE(clutchFrames(afterSpeed), QStringList{"CAC 148;2;0;0"});
    answer(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!checked(clutch), 3000);
    // With the clutch off, slow sends gear 2; the clutch on keeps it.
    const QStringList offGear = tapForFrames(slow);
    QCOMPARE(offGear.size(), 1);
    QVERIFY2(offGear.constFirst().startsWith(QLatin1String("CAC 148;2;2;")),
             qPrintable(offGear.constFirst()));
    answer(0, 2);
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.crawler.gearState")).toInt(), 2, 3000);
    QCOMPARE(tapForFrames(clutch), QStringList{"CAC 148;2;2;0"});
    answer(1, 2);
    QTRY_VERIFY_WITH_TIMEOUT(checked(slow) && checked(clutch), 3000);
    // Gear 2 engaged: nothing; then speed: gear 1.
    linesBefore = gateway->lines.size();
    tap(slow);
    QVERIFY2(speed->isEnabled(), "the gears wait for an answer to a gear already engaged");
    QCOMPARE(tapForFrames(speed), QStringList{"CAC 148;2;1;0"});
    answer(1, 1);
    QTRY_VERIFY_WITH_TIMEOUT(checked(speed) && !checked(slow), 3000);
    QVERIFY(tapNamed(QStringLiteral("clutchPopupButton")));

    QVERIFY(tapNamed(QStringLiteral("pitchZeroButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    shot(QStringLiteral("crawlercontrol-pitchzero.png"));
    answerMessageBoxes();
    QVERIFY(waitForScreen(QStringLiteral("Devices::CrawlerControlScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

// With a reel of class 92 on the bus, the reel screen's panels open beside their buttons and
// hold them whole.
void TestDashboardWalk::reelControlScreenByTaps()
{
    QmlProblemLog::take();
    if (!value(QStringLiteral("Velk.capability.reelAutoManualModeAvailable")).toBool())
        bus->plugIn({5, 0x0500005Cu, true, 261, 37, 1941, 1186, 1202, 1190, 1206});
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.reelAutoManualModeAvailable")).toBool(), 15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 2000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("reelControlButton")));
    QVERIFY(waitForScreen(QStringLiteral("Devices::ReelControlScreen")));
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const auto opensWhole = [&](const QString &button, const QString &panel,
                                const QStringList &inside, const QString &picture) {
        QQuickItem *b = findVisible(currentScreen(), button);
        if (!b || !QTest::qWaitFor([b] { return b->isEnabled(); }, 3000))
            return button + QStringLiteral(" not enabled");
        tap(b);
        QQuickItem *p = nullptr;
        if (!QTest::qWaitFor(
                    [&] {
                        p = findVisible(currentScreen(), panel);
                        return p && p->property("expanded").toBool();
                    },
                    5000))
            return panel + QStringLiteral(" did not open");
        QTest::qWait(600);
        shot(picture);
        for (const QString &name : inside) {
            QQuickItem *item = findVisible(currentScreen(), name);
            if (!item || !sceneRect(p).contains(sceneRect(item)))
                return name + QStringLiteral(" not wholly in ") + panel;
        }
        tap(b);
        return QString();
    };
    QCOMPARE(opensWhole(QStringLiteral("distanceCountersButton"),
                        QStringLiteral("distanceCountersPanel"), {},
                        QStringLiteral("reelcontrol-counters.png")),
             QString());
    // The autostop and the unwind delay belong to the reel alone: a backyard unit on the bus
    // (as the walk's earlier cases leave one) takes them away.
    const bool backyard = value(QStringLiteral("Velk.capability.backyardConnected")).toBool()
                          || value(QStringLiteral("Velk.capability.dovrelConnected")).toBool();
    if (backyard) {
        for (const char *name : {"autostopPopupButton", "unwindDelayPopupButton"}) {
            QQuickItem *button = findVisible(currentScreen(), QLatin1String(name));
            QVERIFY2(button && !button->isEnabled(), name);
        }
    } else {
        QCOMPARE(opensWhole(QStringLiteral("autostopPopupButton"), QStringLiteral("autostopPanel"),
                            {QStringLiteral("autostopOnOffButton"),
                             QStringLiteral("autostopDistanceButton")},
                            QStringLiteral("reelcontrol-autostop.png")),
                 QString());
        QCOMPARE(opensWhole(QStringLiteral("unwindDelayPopupButton"),
                            QStringLiteral("unwindDelayPanel"),
                            {QStringLiteral("unwindDelayButton"),
                             QStringLiteral("defaultDelayButton")},
                            QStringLiteral("reelcontrol-unwind.png")),
                 QString());
    }
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    noQmlProblems();
}

int main(int argc, char *argv[])
{
    // Its clips record the fallback picture where no camera frame comes: at 5 frames a second.
    ProgramEnvironment environment;
    if (!environment.start("tst_dashboardwalk", 5))
        return 1;
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(
                environment.rootPath() + QStringLiteral("/media/sdcard/Tavrin-Projects"),
                walkProject, walkProjectRows, QString(), fixture)) {
        fprintf(stderr, "tst_dashboardwalk: the fixture project was not made\n");
        return 1;
    }
    walkDatabase = fixture.database;
    // A writable camera profile with one parameter the walk can change.
    walkCameraProfile =
            environment.rootPath() + QStringLiteral("/media/userdata/camera/Walk day.xml");
    QDir().mkpath(QFileInfo(walkCameraProfile).absolutePath());
    {
        QFile profile(walkCameraProfile);
        if (!profile.open(QIODevice::WriteOnly)
            || profile.write(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROFILE readonly=\"false\">"
                       "<CAMERATEXT><VALUE>3</VALUE><PARAMETER>GAIN</PARAMETER>"
                       "</CAMERATEXT></PROFILE>\n")
                       < 0) {
            fprintf(stderr, "tst_dashboardwalk: the camera profile was not written\n");
            return 1;
        }
    }
    // An overlay profile with both distance counters, for the overlay toggles.
    if (!writeCounterProfile(environment.rootPath()
                             + QStringLiteral("/media/userdata/osd/Walk counters.xml"))) {
        fprintf(stderr, "tst_dashboardwalk: the overlay profile was not written\n");
        return 1;
    }
    // The media folders a project created from the prototype has.
    for (const char *media :
         {"Video/Sec", "Video/Nod", "Pictures/Sec", "Pictures/Nod", "Documents"})
        QDir().mkpath(fixture.folder + QString::fromLatin1(media));
    // The walk looks at the pictures, not at their rate.
    CameraOnTheBus head(QStringLiteral("smpte"), 10);
    if (!head.isValid())
        return 1;
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        gateway = &head.connect();
        bus = &head;
        TestDashboardWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        gateway = nullptr;
        bus = nullptr;
        head.disconnect();
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    return status;
}

#include "tst_dashboardwalk.moc"
