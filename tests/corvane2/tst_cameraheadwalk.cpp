// The operator's walk over home with a KLT60 camera head, which has light rings and
// time-of-flight sensors, on the device bus behind a simulated serial gateway: the rings set from
// the light panels of home and of the full-screen view and the circular and non-circular
// measurements started from the measurement panel, all by taps, each reaching the bus, the results
// on the overlay and a failed measurement told to the operator; the overlay's angle display
// and analog video settings reach an SQ18B reel and the control panel plugged in later. Every step
// is saved as a picture.

#include "cameraonthebus.h"

#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString fullScreenKey = QStringLiteral("FullScreen::FullScreen");
const QString fullScreenPanel = QStringLiteral("screenManager._stackView.currentItem.commandPanel");
const QString centrePage =
        QStringLiteral("screenManager._stackView.currentItem.dashboardContentItem"
                       ".dashboardCenterPage");
// Camera group 3 (KLT60 head, class 151), on node 3 as the walks' other heads.
constexpr quint32 klt60DeviceId = 0x03000097u;
// The camera's time-of-flight result: status, kind, then two unsigned 16-bit values.
constexpr quint32 tofResultFrame = 1763;
// The overlay profile beside the shipped ones whose angle display of the SQ18B reel counts in
// feet: the shipped push camera profile with that one value changed.
const QString feetProfile = QStringLiteral("SQ18B in feet");
const QString shippedProfile = QStringLiteral("Velk push camera system - default");
GatewayBox *gateway = nullptr;
CameraOnTheBus *bus = nullptr;

QByteArray tofResult(int status, int kind, int first, int second)
{
    QByteArray data;
    data += char(status);
    data += char(kind);
    data += char(first & 0xFF);
    data += char(first >> 8);
    data += char(second & 0xFF);
    data += char(second >> 8);
    return data;
}

} // namespace

class TestCameraHeadWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestCameraHeadWalk(CorvaneApplication &application) : ProgramWalker(application, 300)
    { }

private slots:
    void initTestCase();
    void ringsFromTheLightPanel_data();
    void ringsFromTheLightPanel();
    void timeOfFlightFromTheMeasurementPanel_data();
    void timeOfFlightFromTheMeasurementPanel();
    void externalOverlayReachesTheSq18bReel_data();
    void externalOverlayReachesTheSq18bReel();
    void analogVideoSwitchReachesTheControlPanel();

private:
    static void noQmlProblems()
    {
        const QStringList problems = QmlProblemLog::take();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    // Drags an upright slider from near its bottom up, as a finger does.
    void dragUp(QQuickItem *slider)
    {
        QWindow *window = m_application.mainWindow();
        const QPointF from(slider->width() / 2, slider->height() * 0.9);
        const QPointF to(slider->width() / 2, slider->height() * 0.2);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier,
                          slider->mapToScene(from).toPoint());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window,
                             slider->mapToScene(from + (to - from) * (step / 10.0)).toPoint(), 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                            slider->mapToScene(to).toPoint());
    }
    // The panel behind its pop-up button opened by a tap, at its full size.
    bool openPanel(const QString &button, const QString &panel)
    {
        const QString expanded =
                centrePage + QLatin1Char('.') + panel + QStringLiteral(".expanded");
        if (!value(expanded).toBool() && !tapNamed(button))
            return false;
        return QTest::qWaitFor([&] { return panelStandsOpen(expanded); }, 10000);
    }
};

void TestCameraHeadWalk::initTestCase()
{
    QmlProblemLog::install();
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    // The bus's identification cycle finds the head and its sensors.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("Velk.capability.camera4RadialTOFSensorsAvailable")).toBool(),
            15000);
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
}

void TestCameraHeadWalk::ringsFromTheLightPanel_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("home") << false << "dashboardLightPopup" << centrePage + ".lightPanel";
    QTest::newRow("full screen") << true << "fullScreenLightPopup"
                                 << fullScreenPanel + ".lightPanel";
}

// A ring's slider, dragged by the operator, sets the four rings together on the head: the
// moved one at its new value, the other three as they were.
void TestCameraHeadWalk::ringsFromTheLightPanel()
{
    QFETCH(bool, fullScreen);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QmlProblemLog::take();
    QVERIFY(waitForScreen(homeKey));
    if (fullScreen) {
        QQuickItem *video = findVisible(currentScreen(), QStringLiteral("videoPlaceholder"));
        QVERIFY(video);
        doubleTap(scenePoint(video));
        QVERIFY(waitForScreen(fullScreenKey));
    }
    // Each row starts from dark rings, so that a drag always moves its ring.
    value(QStringLiteral("Velk.camera.setRingsIntensity(0, 0, 0, 0)"));
    QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("Velk.camera.ring3Intensity")).toInt(), 0, 3000);
    const QString expanded = panel + QStringLiteral(".expanded");
    QVERIFY(tapNamed(button));
    QVERIFY(QTest::qWaitFor([&] { return panelStandsOpen(expanded); }, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(panel + QStringLiteral(".width === ") + panel + QStringLiteral(".fullWidth"))
                    .toBool(),
            10000);
    QQuickItem *lights = value(panel).value<QQuickItem *>();
    QVERIFY(lights);
    for (const char *ring :
         {"ring1Intensity", "ring2Intensity", "ring3Intensity", "ring4Intensity"})
        QVERIFY2(findVisible(lights, QLatin1String(ring)), ring);
    QQuickItem *slider = findVisible(lights, QStringLiteral("ring3Intensity"));
    const int linesBefore = gateway->lines.size();
    dragUp(slider);
    const int ring3 = value(QStringLiteral("Velk.camera.ring3Intensity")).toInt();
    QVERIFY2(ring3 > 20, qPrintable(QString::number(ring3)));
    QCOMPARE(value(QStringLiteral("Velk.camera.ring1Intensity")).toInt(), 0);
    // The rings' frame: four bytes, one a ring.
    const QString frame = QStringLiteral("CAC 388;4;0;0;%1;0").arg(ring3);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(frame), 3000);
    QQuickItem *first = findVisible(lights, QStringLiteral("ring1Intensity"));
    dragUp(first);
    const int ring1 = value(QStringLiteral("Velk.camera.ring1Intensity")).toInt();
    QVERIFY2(ring1 > 20, qPrintable(QString::number(ring1)));
    QCOMPARE(value(QStringLiteral("Velk.camera.ring3Intensity")).toInt(), ring3);
    QTRY_VERIFY_WITH_TIMEOUT(
            gateway->lines.mid(linesBefore)
                    .contains(QStringLiteral("CAC 388;4;%1;0;%2;0").arg(ring1).arg(ring3)),
            3000);
    shot(QStringLiteral("camerahead-lightPanel%1.png")
                 .arg(fullScreen ? QStringLiteral("-fullscreen") : QString()));
    QVERIFY(tapNamed(button));
    QTRY_VERIFY_WITH_TIMEOUT(!value(expanded).toBool(), 10000);
    if (fullScreen) {
        doubleTap(QPoint(640, 400));
        QVERIFY(waitForScreen(homeKey));
    }
    noQmlProblems();
}

void TestCameraHeadWalk::timeOfFlightFromTheMeasurementPanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("profileReloaded");
    QTest::newRow("circular") << "commandButton_TofCircular" << 2 << tofResult(0, 2, 305, 0)
                              << "DIAMETER: 305mm" << false;
    QTest::newRow("non-circular") << "commandButton_TofNoncircular" << 3
                                  << tofResult(0, 3, 400, 612) << "HEIGHT: 400mm WIDTH: 612mm"
                                  << false;
    QTest::newRow("circular, failed")
            << "commandButton_TofCircular" << 2 << tofResult(1, 2, 0, 0) << "" << false;
    QTest::newRow("non-circular, failed")
            << "commandButton_TofNoncircular" << 3 << tofResult(1, 3, 0, 0) << "" << false;
    // Leaving the overlay settings without keeping the changes loads the profile again, which
    // replaces its free text element.
    QTest::newRow("circular, after the profile was loaded again")
            << "commandButton_TofCircular" << 2 << tofResult(0, 2, 280, 0) << "DIAMETER: 280mm"
            << true;
}

// A tap asks the head for the measurement; its answer is shown on the overlay of the live
// picture, and a failed one in a message to the operator.
void TestCameraHeadWalk::timeOfFlightFromTheMeasurementPanel()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QByteArray, result);
    QFETCH(QString, shown);
    QFETCH(bool, profileReloaded);
    QmlProblemLog::take();
    QVERIFY(waitForScreen(homeKey));
    // What the live picture shows: the free text element of the overlay's current profile.
    const QString freeText = QStringLiteral("VideoOverlayElementListModel.freeText.text");
    if (profileReloaded) {
        const QString name = QStringLiteral("VideoOverlayElementListModel.freeText.objectName");
        value(name + QStringLiteral(" = 'beforeReload'"));
        value(QStringLiteral("VideoOverlayProfiles.revertCurrentProfile()"));
        QTRY_VERIFY_WITH_TIMEOUT(value(name).toString() != QLatin1String("beforeReload"), 5000);
    }
    QVERIFY(openPanel(QStringLiteral("dashboardMeasurementPopup"),
                      QStringLiteral("measurementPanel")));
    QQuickItem *tool = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tool = findVisible(currentScreen(), button)) && tool->isEnabled(),
                             5000);
    value(freeText + QStringLiteral(" = ''"));
    const int linesBefore = gateway->lines.size();
    tap(tool);
    const QString request = QStringLiteral("CAC 932;2;0;%1").arg(kind);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore).contains(request), 5000);
    bus->send(tofResultFrame, result);
    if (shown.isEmpty()) {
        QVERIFY(waitForScreen(QStringLiteral("MessageBox"), 5000));
        shot(QStringLiteral("camerahead-%1.png")
                     .arg(QString(button).remove("commandButton_") + QStringLiteral("Failed")));
        answerMessageBoxes();
        QVERIFY(waitForScreen(homeKey));
        QCOMPARE(value(freeText).toString(), QString());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(value(freeText).toString(), shown, 5000);
        QTest::qWait(300);
        shot(QStringLiteral("camerahead-%1.png").arg(QString(button).remove("commandButton_")));
    }
    noQmlProblems();
}

void TestCameraHeadWalk::externalOverlayReachesTheSq18bReel_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("unit");
    QTest::newRow("metric") << shippedProfile << 0;
    QTest::newRow("feet") << feetProfile << 1;
}

// The angle display settings of the overlay's general tab go to an SQ18B reel on the bus: shown
// or not, the unit of the profile (0 metric, 1 anything else), row and column.
void TestCameraHeadWalk::externalOverlayReachesTheSq18bReel()
{
    QFETCH(QString, profile);
    QFETCH(int, unit);
    QmlProblemLog::take();
    if (!value(QStringLiteral("Velk.capability.reelExternalOSDAvailable")).toBool()) {
        // An SQ18B reel (class 101) on node 5.
        bus->plugIn({5, 0x05000065u, true, 261, 37, 1941, 1186, 1202, 1190, 1206});
        QTRY_VERIFY_WITH_TIMEOUT(
                value(QStringLiteral("Velk.capability.reelExternalOSDAvailable")).toBool(), 15000);
        if (waitForScreen(QStringLiteral("MessageBox"), 3000))
            answerMessageBoxes();
    }
    QVERIFY(waitForScreen(homeKey));
    Tavrin::VideoOverlay::VideoOverlayProfilesModel *profiles =
            m_application.overlayManager().getProfilesModel();
    QVERIFY(profiles);
    profiles->setProfileByName(profile);
    QCOMPARE(value(QStringLiteral("VideoOverlayProfiles.currentProfile.caption")).toString(),
             profile);
    const int linesBefore = gateway->lines.size();
    value(QStringLiteral("VideoOverlayElementListModel.sq18Row = 10"));
    value(QStringLiteral("VideoOverlayElementListModel.sq18Col = 90"));
    value(QStringLiteral("VideoOverlayElementListModel.sq18State = true"));
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore)
                                     .contains(QStringLiteral("CAC 868;4;1;%1;10;90").arg(unit)),
                             5000);
    value(QStringLiteral("VideoOverlayElementListModel.sq18State = false"));
    QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore)
                                     .contains(QStringLiteral("CAC 868;4;0;%1;10;90").arg(unit)),
                             5000);
    profiles->setProfileByName(shippedProfile);
    noQmlProblems();
}

// The overlay's analog video switch (its general tab) goes to the unit's control panel as the
// video state frame (group 3, type 20): 1 lets the analog output bypass the processor.
void TestCameraHeadWalk::analogVideoSwitchReachesTheControlPanel()
{
    QmlProblemLog::take();
    QVERIFY(waitForScreen(homeKey));
    // The unit's control panel (class 134) on node 6; a switch made while the panel still
    // announces itself reaches it once it is there.
    bus->plugIn({6, 0x06000086u, true, 262, 38, 1942, 1218, 1234, 1222, 1238});
    const QString analog = QStringLiteral("VideoOverlayElementListModel.analogVideo");
    const bool before = value(analog).toBool();
    for (const bool on : {!before, before}) {
        const int linesBefore = gateway->lines.size();
        value(analog + QStringLiteral(" = ")
              + (on ? QStringLiteral("true") : QStringLiteral("false")));
        QTRY_VERIFY_WITH_TIMEOUT(gateway->lines.mid(linesBefore)
                                         .contains(QStringLiteral("CAC 1860;1;%1").arg(on ? 1 : 0)),
                                 15000);
    }
    if (waitForScreen(QStringLiteral("MessageBox"), 1000))
        answerMessageBoxes();
    noQmlProblems();
}

// Before the overlay is set up (the application's first queued call): the feet profile beside
// the shipped one in the settings folder.
bool writeFeetProfile()
{
    QFile shipped(CApplicationDirectories::readonlyConfigDirectory() + shippedProfile
                  + QStringLiteral(".xml"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = shipped.readAll();
    const QByteArray metric("<SQ18B_Units>metric</SQ18B_Units>");
    if (!text.contains(metric))
        return false;
    text.replace(metric, QByteArray("<SQ18B_Units>feet</SQ18B_Units>"));
    const QString folder = CApplicationDirectories::settingsDirectory() + QStringLiteral("osd");
    QFile feet(folder + QLatin1Char('/') + feetProfile + QStringLiteral(".xml"));
    return QDir().mkpath(folder) && feet.open(QIODevice::WriteOnly)
           && feet.write(text) == text.size();
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_cameraheadwalk"))
        return 1;
    CameraOnTheBus head(QStringLiteral("smpte"), 10, klt60DeviceId);
    if (!head.isValid())
        return 1;
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        if (!writeFeetProfile()) {
            fprintf(stderr, "tst_cameraheadwalk: the feet profile was not written\n");
            return 1;
        }
        gateway = &head.connect();
        bus = &head;
        TestCameraHeadWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        gateway = nullptr;
        bus = nullptr;
        head.disconnect();
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    return status;
}

#include "tst_cameraheadwalk.moc"
