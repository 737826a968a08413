// The operator's walk over the dashboard of the real program under an X server of the test's
// own, with a camera on the device bus behind a simulated serial gateway: the panels of the video
// page opened by taps, the light changed through the device front, the full-screen view entered
// by a double tap on the video and left by another. Every step is saved as a picture (in the
// folder of CORVANE_SCREENSHOT_DIR, else the test's working folder).

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libdevicebus/gatewaybox.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString fullScreenKey = QStringLiteral("FullScreen::FullScreen");
// The device bus's full stop: control group 1, type 62 of the unit's node, to every device.
const QString fullStopFrame = QStringLiteral("CAC 996;3;0;19;1");
GatewayBox *gateway = nullptr;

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
    void panelsOpenFromTheirButtons_data();
    void panelsOpenFromTheirButtons();
    void lightChangeReachesTheCamera();
    void measurementPanelOpensTheOnePointLaser();
    void driveStopReachesTheBus();
    void cameraZoomFollowsTheHeldSlider();
    void fullScreenAndBackKeepsTheExtraInformation_data();
    void fullScreenAndBackKeepsTheExtraInformation();

private:
    void doubleTapAt(QPoint point)
    {
        QWindow *window = m_application.mainWindow();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    }
};

void TestDashboardWalk::initTestCase()
{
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
    QTRY_VERIFY_WITH_TIMEOUT(value(expanded).toBool(), 10000);
    shot(QStringLiteral("dashboard-%1.png").arg(panel));
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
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
    QTRY_VERIFY_WITH_TIMEOUT(value(expanded).toBool(), 10000);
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
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(window, centre + QPoint(0, direction * step * 15), 10);
        const int speed = value(QStringLiteral("Velk.camera.zoomSpeed")).toInt();
        // Up (negative y) zooms in: the camera gets the negated slider value.
        QVERIFY2(direction < 0 ? speed < 0 : speed > 0, qPrintable(QString::number(speed)));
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

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_dashboardwalk"))
        return 1;
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(1500, 50);
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    // A camera head on the device bus behind a simulated serial gateway.
    NodeSimulator simulator({threeNodes().constFirst()});
    PseudoTerminal pty;
    if (!pty.isValid())
        return 1;
    useSerialGateway(pty.slaveName());
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        GatewayBox box(pty, simulator);
        gateway = &box;
        TestDashboardWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        gateway = nullptr;
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    BootSplash::setLauncher({});
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    return status;
}

#include "tst_dashboardwalk.moc"
