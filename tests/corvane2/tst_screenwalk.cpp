// From the home screen of the real program to every screen of the registry by taps, under an X
// server of the test's own. Each route is what an operator presses from home; the walk records
// the route that reached each key and a picture of the screen (in the folder of
// CORVANE_SCREENSHOT_DIR, else the working folder), and fails for a key no route reaches, for a
// route that ends elsewhere and for a screen that logs QML warnings on its way up.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "screenwalk/deviceroutes.h"
#include "screenwalk/inputroutes.h"
#include "screenwalk/linkroutes.h"
#include "screenwalk/measurementroutes.h"
#include "screenwalk/observationroutes.h"
#include "screenwalk/overviewroutes.h"
#include "screenwalk/projectroutes.h"
#include "screenwalk/screenroute.h"
#include "screenwalk/startroutes.h"
#include "screenwalk/view3droutes.h"

#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libprojectdb/projectfixture.h"

#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// What the program logs while a route runs: QML warnings and components that did not load.
QMutex logMutex;
QStringList qmlProblems;
QtMessageHandler previousHandler = nullptr;
// The walk's devices and update service, made in main.
DeviceRoutesEnvironment *walkDevices = nullptr;

void recordQmlProblems(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QmlProblemLog::isQmlProblem(type, context, message)) {
        QMutexLocker locker(&logMutex);
        qmlProblems.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

QStringList takeQmlProblems()
{
    QMutexLocker locker(&logMutex);
    QStringList taken;
    taken.swap(qmlProblems);
    return taken;
}

QList<Route> routes()
{
    auto second = [](const char *key, const char *button) {
        return Route{QString::fromLatin1(key),
                     {QStringLiteral("menu:1"), QStringLiteral("tap:") + QLatin1String(button)}};
    };
    auto first = [](const char *key, const char *button) {
        return Route{QString::fromLatin1(key),
                     {QStringLiteral("menu:0"), QStringLiteral("tap:") + QLatin1String(button)}};
    };
    QList<Route> all = {
            {QStringLiteral("Screens::InspectionScreen"), {}},
            {QStringLiteral("Velk::DashboardMenuScreen"), {QStringLiteral("tap:menuButton")}},
            second("Settings::LanguageSettingsScreen", "languageSettingsButton"),
            second("OsdSettings::OsdSettingsDisplayOverviewScreen", "osdSettingsButton"),
            {QStringLiteral("OsdSettings::OsdSettingsTableScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:osdSettingsButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsDisplayOverviewScreen"),
              QStringLiteral("tap:poolButton")}},
            second("Settings::SettingsPlusScreen", "advancedSettingsButton"),
            second("UpdateSettings::UpdateMenuScreen", "managingUpdatesButton"),
            second("Screens::AtexMonitorScreen", "atexMonitorButton"),
            second("Diagnostic::SystemDeviceScreen", "systemDeviceOverviewButton"),
            second("Diagnostic::LoggedMessagesScreen", "loggedMessagesButton"),
            second("Diagnostic::ServiceAreaScreen", "serviceAreaButton"),
            second("Devices::CameraControlScreen", "cameraControlButton"),
            second("Devices::ReelControlScreen", "reelControlButton"),
            second("Devices::CrawlerControlScreen", "crawlerControlButton"),
            {QStringLiteral("Impressum::VelkImpressumScreen"),
             {QStringLiteral("tap:logoTouchArea")}},
            {QStringLiteral("Settings::LimitedSettingsPlusScreen"),
             {QStringLiteral("tap:logoTouchArea"),
              QStringLiteral("screen:Impressum::VelkImpressumScreen"),
              QStringLiteral("tap:openLimitedSettingsButton")}},
            {QStringLiteral("FullScreen::FullScreen"), {QStringLiteral("dtap:videoPlaceholder")}},
            first("ProjectManagment::ProjectManagmentScreen", "openProjectManagementButton"),
            first("ProjectManagment::ProjectCreationScreen", "openProjectCreationButton"),
            first("ContactManagement::ContactManagementScreen", "openContactManagementButton"),
            {QStringLiteral("Web::TavrinWebScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openProjectManagementButton"),
              QStringLiteral("screen:ProjectManagment::ProjectManagmentScreen"),
              QStringLiteral("tap:importExportButton"), QStringLiteral("tap:cloudButton")}},
            // A project on the card, as copied there: loaded and kept open.
            {QStringLiteral("ProjectManagment::ProjectEditScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openProjectManagementButton"),
              QStringLiteral("screen:ProjectManagment::ProjectManagmentScreen"),
              QStringLiteral("text:Main_Street_Walk"), QStringLiteral("tap:loadButton")}},
            {QStringLiteral("Validator::ValidateProject"),
             loadWalkProject()
                     + QStringList{QStringLiteral("tap:overviewHomeButton"),
                                   QStringLiteral("screen:Screens::InspectionScreen"),
                                   QStringLiteral("menu:0"),
                                   QStringLiteral("tap:editProjectDataButton"),
                                   QStringLiteral("screen:ProjectManagment::ProjectEditScreen"),
                                   QStringLiteral("tap:validateButton")}},
            first("ProjectOverview::ProjectOverviewScreen", "openProjectOverviewButton"),
            first("Autonaming::AutonamingScreen", "openAutonamingButton"),
            {QStringLiteral("Autonaming::EditKeyFormatScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openAutonamingButton"),
              QStringLiteral("screen:Autonaming::AutonamingScreen"),
              QStringLiteral("tap:keyFormatArea")}},
            {QStringLiteral("ContactManagement::EditContactScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openContactManagementButton"),
              QStringLiteral("screen:ContactManagement::ContactManagementScreen"),
              QStringLiteral("tap:createButton")}},
            {QStringLiteral("Input::FileDialogScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openContactManagementButton"),
              QStringLiteral("screen:ContactManagement::ContactManagementScreen"),
              QStringLiteral("tap:importExportButton"), QStringLiteral("tap:exportButton"),
              QStringLiteral("screen:MessageBox"), QStringLiteral("tap:yesButton")}},
            {QStringLiteral("ContactManagement::ContactsExportScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:openContactManagementButton"),
              QStringLiteral("screen:ContactManagement::ContactManagementScreen"),
              QStringLiteral("tap:importExportButton"), QStringLiteral("tap:exportButton"),
              QStringLiteral("screen:MessageBox"), QStringLiteral("tap:yesButton"),
              QStringLiteral("screen:Input::FileDialogScreen"),
              QStringLiteral("tap:selectButton")}},
            {QStringLiteral("Input::ValueInputScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:serviceAreaButton"),
              QStringLiteral("screen:Diagnostic::ServiceAreaScreen"),
              QStringLiteral("tap:serviceSettingsButton")}},
            {QStringLiteral("CameraSettings::CameraSettingsProfilesScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:cameraControlButton"),
              QStringLiteral("screen:Devices::CameraControlScreen"),
              QStringLiteral("tap:slideRightButton"), QStringLiteral("tap:CameraSettingsPopup")}},
            {QStringLiteral("CameraSettings::CameraSettingsTableScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:cameraControlButton"),
              QStringLiteral("screen:Devices::CameraControlScreen"),
              QStringLiteral("tap:slideRightButton"), QStringLiteral("tap:CameraSettingsPopup"),
              QStringLiteral("screen:CameraSettings::CameraSettingsProfilesScreen"),
              QStringLiteral("tap:CameraSettingsTable")}},
            {QStringLiteral("OsdSettings::OsdSettingsProfilesScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:osdSettingsButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsDisplayOverviewScreen"),
              QStringLiteral("tap:profilesButton")}},
            {QStringLiteral("Settings::WebSettingsScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:advancedSettingsButton"),
              QStringLiteral("screen:Settings::SettingsPlusScreen"),
              QStringLiteral("tap:webSettingsButton")}},
            {QStringLiteral("OsdSettings::FavoriteInputScreen"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:osdSettingsButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsDisplayOverviewScreen"),
              QStringLiteral("tap:poolButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsTableScreen"),
              QStringLiteral("text:Free Text"), QStringLiteral("text:add text")}},
            {QStringLiteral("OsdSettings::GeneralPreview"),
             {QStringLiteral("menu:1"), QStringLiteral("tap:osdSettingsButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsDisplayOverviewScreen"),
              QStringLiteral("tap:poolButton"),
              QStringLiteral("screen:OsdSettings::OsdSettingsTableScreen"),
              QStringLiteral("text:General"), QStringLiteral("tap:transparencyPreview")}},
    };
    // The groups of screens with routes of their own.
    // In this order: the observation, overview and 3D routes work in the walk's project as the
    // routes before leave it open; the project routes load projects of their own.
    all += measurementRoutes();
    all += deviceRoutes();
    all += observationRoutes();
    all += overviewRoutes();
    all += view3dRoutes();
    all += linkRoutes();
    all += inputRoutes();
    all += projectRoutes();
    all += startRoutes();
    return all;
}

// Keys no route reaches yet, each with the reason; a key reached while listed here fails the
// walk, so the list only shrinks. The keys "not built yet" are opened by no button, command or
// screen of the program.
const QHash<QString, QString> &notReachedYet()
{
    static const QHash<QString, QString> keys = {
            {QStringLiteral("ProjectOverview::CreateNodeObjectScreen"),
             QStringLiteral("opened by no command: manholes use the file under the key without "
                            "\"Node\"")},
            {QStringLiteral("ProjectOverview::EditNodeObjectScreen"),
             QStringLiteral("opened by no command: manholes use the file under the key without "
                            "\"Node\"")},
            {QStringLiteral("Input::TimeScreen"),
             QStringLiteral("nothing in the program opens it: time fields are edited in their "
                            "own spin wheels")},
            {QStringLiteral("NetworkProxySettingsScreen"),
             QStringLiteral("on the unit only: off the unit the network page is empty, so no "
                            "proxy row is there to tap (corvane2.networksettings opens it)")},
    };
    return keys;
}

QStringList registryKeys()
{
    QFile registry(QStringLiteral(":/qml/screenresources/Resources.js"));
    if (!registry.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(registry.readAll());
    QStringList keys;
    QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("\"([A-Za-z0-9]+(?:::[A-Za-z0-9]+)?)\"\\s*:"))
                    .globalMatch(text);
    while (it.hasNext())
        keys.append(it.next().captured(1));
    return keys;
}

// The files of the keys listed as not built yet: a screen that opens one of them on its own (the
// overview after a project is accepted) fails to load it until it is built, which is no fault of
// the route.
QStringList filesNotBuiltYet()
{
    QFile registry(QStringLiteral(":/qml/screenresources/Resources.js"));
    if (!registry.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(registry.readAll());
    QStringList files;
    QRegularExpressionMatchIterator it =
            QRegularExpression(
                    QStringLiteral("\"([A-Za-z0-9]+::[A-Za-z0-9]+)\"\\s*:\\s*\"([^\"]+)\""))
                    .globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (notReachedYet().value(match.captured(1)) == QLatin1String("not built yet"))
            files.append(match.captured(2).mid(QStringLiteral("qrc:///").size()));
    }
    return files;
}

QStringList withoutScreensNotBuiltYet(const QStringList &problems)
{
    static const QStringList files = filesNotBuiltYet();
    QStringList kept;
    for (const QString &problem : problems) {
        const bool notBuilt = std::any_of(files.begin(), files.end(), [&](const QString &file) {
            return problem.contains(QLatin1String("component not ready")) && problem.contains(file);
        });
        if (!notBuilt)
            kept.append(problem);
    }
    return kept;
}

// The rows of the walk's fixture project: the job, and what the groups' routes need.
QString walkFixtureRows()
{
    QString rows = QStringLiteral(
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type) VALUES ('j1', 'Job', 'TVI');");
    rows += observationFixtureRows();
    rows += overviewFixtureRows();
    rows += view3dFixtureRows();
    rows += linkFixtureRows();
    return rows;
}

QString pictureName(const QString &key)
{
    QString name = key;
    name.replace(QLatin1String("::"), QLatin1String("-"));
    return QStringLiteral("walk-") + name + QStringLiteral(".png");
}

} // namespace

class TestScreenWalk : public QObject
{
    Q_OBJECT

public:
    explicit TestScreenWalk(CorvaneApplication &application)
        : m_application(application), m_walker(application, 250)
    { }

private slots:
    void initTestCase();
    void cleanupTestCase()
    {
        walkDevices->disconnect();
        qInstallMessageHandler(previousHandler);
    }
    void routeReachesItsScreen_data();
    void routeReachesItsScreen();
    // Last: what the routes reached, against the registry.
    void everyKeyIsReached();

private slots:
    void noteShownScreen();

private:
    bool runStep(const QString &step);

    CorvaneApplication &m_application;
    ProgramWalker m_walker;
    QHash<QString, QString> m_reached;
    // Every screen the screen manager showed, in order: a screen that closes by itself (an
    // export that ends at once) counts as reached when it was shown.
    QStringList m_shown;
};

void TestScreenWalk::initTestCase()
{
    // Over the test log's own handler, which the test run installs.
    previousHandler = qInstallMessageHandler(recordQmlProblems);
    walkDevices->connect();
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(m_application.mainWindow());
    QVERIFY(m_walker.openShotFolder());
    // The program starts as the unit's first start: its question is the first screen reached,
    // and the operator completes it before the walk goes on from home. A question left from the
    // start is answered first.
    const QString firstStart = QStringLiteral("Settings::FirstStartupSettingsScreen");
    QVERIFY2(m_walker.waitForScreen(firstStart, 20000), qPrintable(m_walker.currentKey()));
    QTest::qWait(1000);
    m_walker.answerMessageBoxes();
    QVERIFY(m_walker.waitForScreen(firstStart));
    m_walker.shot(pictureName(firstStart));
    for (const QString &step : firstStartSteps()) {
        // Before the answer: every language of the opened list can be reached, the last one
        // too. Its rows stay made once opened, so the steps on the other list come first.
        if (step == QLatin1String("tap:confirmButton")) {
            QQuickItem *languages =
                    m_walker.findVisible(m_walker.currentScreen(), QStringLiteral("languageList"));
            QVERIFY(languages);
            QVERIFY(m_walker.tapNamed(QStringLiteral("captionArea"), languages));
            QTRY_VERIFY_WITH_TIMEOUT(languages->property("isExpanded").toBool(), 5000);
            QVERIFY(m_walker.wholeListReachable(languages));
            QVERIFY(m_walker.tapNamed(QStringLiteral("captionArea"), languages));
            QTRY_VERIFY_WITH_TIMEOUT(!languages->property("isExpanded").toBool(), 5000);
        }
        QVERIFY2(runStep(step),
                 qPrintable(step + QStringLiteral(" failed on ") + m_walker.currentKey()));
    }
    m_reached.insert(firstStart, QStringLiteral("first start"));
    QCOMPARE(m_walker.value(QStringLiteral("merivane.appSettings.languageCode")).toString(),
             QStringLiteral("en_GB"));
    QCOMPARE(m_walker.value(QStringLiteral("merivane.appSettings.localeCode")).toString(),
             QStringLiteral("de_DE"));
    QVERIFY(m_walker.waitForScreen(ProgramWalker::homeScreenKey()));
    QObject *screens = m_walker.value(QStringLiteral("screenManager")).value<QObject *>();
    QVERIFY(screens);
    QVERIFY(connect(screens, SIGNAL(ongoingScreenKeyChanged()), this, SLOT(noteShownScreen())));
    const QStringList atStart = takeQmlProblems();
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart.join(QLatin1Char('\n'))));
}

void TestScreenWalk::routeReachesItsScreen_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("steps");
    for (const Route &route : routes())
        QTest::newRow(qPrintable(route.key)) << route.key << route.steps;
}

void TestScreenWalk::routeReachesItsScreen()
{
    QFETCH(QString, key);
    QFETCH(QStringList, steps);
    const QString from = m_walker.currentKey();
    QVERIFY2(m_walker.goHome(), qPrintable(QStringLiteral("no way home from ") + from));
    const QStringList leaving = withoutScreensNotBuiltYet(takeQmlProblems());
    QVERIFY2(leaving.isEmpty(), qPrintable(QStringLiteral("on the way home from ") + from
                                           + QLatin1Char('\n') + leaving.join(QLatin1Char('\n'))));
    m_shown.clear();
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        QVERIFY2(runStep(step),
                 qPrintable(step + QStringLiteral(" failed on ") + m_walker.currentKey()
                            + QLatin1Char(' ') + m_walker.messageText()));
        // A screen a route waits for on its way is reached by taps as well.
        const QString onTheWay =
                step.startsWith(QLatin1String("screen:")) ? step.mid(7) : QString();
        if (!onTheWay.isEmpty() && !m_reached.contains(onTheWay)) {
            m_walker.shot(pictureName(onTheWay));
            m_reached.insert(onTheWay, steps.mid(0, i + 1).join(QLatin1String(" > ")));
        }
    }
    // A screen that loads a project or draws a plan takes more than ten seconds on two busy
    // cores, as the steps on its way may.
    const bool onTop = m_walker.waitForScreen(key, m_shown.contains(key) ? 1000 : 30000);
    if (!onTop && !m_shown.contains(key))
        m_walker.shot(QStringLiteral("failed-") + pictureName(key));
    QVERIFY2(onTop || m_shown.contains(key),
             qPrintable(key + QStringLiteral(" did not open; on top: ") + m_walker.currentKey()
                        + QLatin1Char(' ') + m_walker.messageText()));
    m_walker.shot(pictureName(key));
    // The operator reads the screen's caption in the status bar whole.
    if (QQuickItem *caption = m_walker.findNamed(QStringLiteral("statusBarCaption")))
        QVERIFY2(!caption->property("truncated").toBool(),
                 qPrintable(caption->property("text").toString()));
    const QStringList problems = withoutScreensNotBuiltYet(takeQmlProblems());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    m_reached.insert(key,
                     steps.isEmpty() ? QStringLiteral("(home)") : steps.join(QLatin1String(" > ")));
}

void TestScreenWalk::everyKeyIsReached()
{
    const QStringList keys = registryKeys();
    QVERIFY(keys.size() > 50);
    QStringList faults;
    for (const QString &key : keys) {
        const bool reached = m_reached.contains(key);
        const bool listed = notReachedYet().contains(key);
        if (reached && listed)
            faults.append(key + QStringLiteral(" is reached now; take it off the list"));
        else if (!reached && !listed)
            faults.append(key + QStringLiteral(" is reached by no route"));
    }
    for (auto it = m_reached.constBegin(); it != m_reached.constEnd(); ++it)
        qInfo("%s: %s", qPrintable(it.key()), qPrintable(it.value()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestScreenWalk::noteShownScreen()
{
    QObject *screens = m_walker.value(QStringLiteral("screenManager")).value<QObject *>();
    if (screens)
        m_shown.append(screens->property("ongoingScreenKey").toString());
}

bool TestScreenWalk::runStep(const QString &step)
{
    const int colon = step.indexOf(QLatin1Char(':'));
    const QString kind = step.left(colon);
    const QString argument = step.mid(colon + 1);
    bool done = false;
    if (kind == QLatin1String("menu")) {
        done = m_walker.openMenuAtPage(argument.toInt());
    } else if (kind == QLatin1String("tap") || kind == QLatin1String("tapif")) {
        // A button may show a moment after the step before it (a project that is closing, a
        // login on two busy cores).
        QQuickItem *item = m_walker.findNamed(argument);
        for (QDeadlineTimer deadline(kind == QLatin1String("tap") ? 10000 : 0);
             !item && !deadline.hasExpired();) {
            QTest::qWait(50);
            item = m_walker.findNamed(argument);
        }
        // A command that is busy (a plan still drawn on two busy cores) takes no tap yet: the
        // operator waits until its button is enabled.
        QPointer<QQuickItem> waited(item);
        for (QDeadlineTimer deadline(30000);
             waited && !waited->isEnabled() && !deadline.hasExpired();)
            QTest::qWait(50);
        item = waited.data();
        if (item)
            m_walker.tap(item);
        else if (kind == QLatin1String("tap"))
            qWarning("no visible %s on %s", qPrintable(argument),
                     qPrintable(m_walker.currentKey()));
        done = item != nullptr || kind == QLatin1String("tapif");
    } else if (kind == QLatin1String("text")) {
        // A list fills a moment after its screen shows, the more so on a busy machine.
        (void)QTest::qWaitFor([&] { return m_walker.findText(argument) != nullptr; }, 10000);
        done = m_walker.tapText(argument);
    } else if (kind == QLatin1String("dtap")) {
        QQuickItem *item = m_walker.findNamed(argument);
        for (QDeadlineTimer deadline(10000); !item && !deadline.hasExpired();) {
            QTest::qWait(50);
            item = m_walker.findNamed(argument);
        }
        if (item) {
            m_walker.doubleTap(
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
            done = true;
        }
    } else if (kind == QLatin1String("keys")) {
        // Typed on the unit's keyboard into the field that has the focus, once a field has it:
        // on two busy cores the tap before gives the focus a moment later, and keys typed before
        // that are lost.
        auto *window = qobject_cast<QQuickWindow *>(m_application.mainWindow());
        const auto focusedText = [window]() -> QVariant {
            QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
            return focused ? focused->property("text") : QVariant();
        };
        const bool focused = QTest::qWaitFor([&] { return focusedText().isValid(); }, 5000);
        const QString before = focusedText().toString();
        for (const QChar c : argument)
            QTest::keyClick(m_application.mainWindow(), c.toLatin1());
        done = QTest::qWaitFor([&] { return focusedText().toString() == before + argument; }, 5000);
        if (!done)
            qWarning("typed %d keys %s, the focused field holds %d characters",
                     int(argument.size()), focused ? "into a field" : "with no field focused",
                     int(focusedText().toString().size()));
    } else if (kind == QLatin1String("screen")) {
        // A plan drawn or a project loaded on two busy cores takes more than ten seconds.
        done = m_walker.waitForScreen(argument, 30000);
    }
    QTest::qWait(100);
    return done;
}

int main(int argc, char *argv[])
{
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    ProgramEnvironment environment;
    if (!environment.start("tst_screenwalk"))
        return 1;
    askFirstStartQuestions();
    FakeCloudService cloud{FakeCloudService::NotStarted{}};
    const QString cloudError = startWalkCloudService(cloud);
    if (!cloudError.isEmpty()) {
        fprintf(stderr, "tst_screenwalk: the cloud service did not start: %s\n",
                qPrintable(cloudError));
        return 1;
    }
    const QString usbDrive = environment.addUsbDrive();
    if (usbDrive.isEmpty())
        return 1;
    DeviceRoutesEnvironment devices;
    if (!devices.start())
        return 1;
    walkDevices = &devices;
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(
                environment.rootPath() + QStringLiteral("/media/sdcard/Tavrin-Projects"),
                QStringLiteral("Main_Street_Walk"), walkFixtureRows(), QString(), fixture)) {
        fprintf(stderr, "tst_screenwalk: the fixture project was not made\n");
        return 1;
    }
    if (!installObservationCatalog(environment.rootPath())
        || !makeObservationFixtureFiles(fixture.folder)) {
        fprintf(stderr, "tst_screenwalk: the observation catalog or media files were not made\n");
        return 1;
    }
    if (!prepareProjectFixtureFiles(QString::fromLocal8Bit(argv[0]),
                                    environment.rootPath()
                                            + QStringLiteral("/media/sdcard/Tavrin-Projects"),
                                    usbDrive)) {
        fprintf(stderr, "tst_screenwalk: the project screens' files were not made\n");
        return 1;
    }
    if (!prepareStartFixtureFiles(environment.rootPath()
                                  + QStringLiteral("/media/sdcard/Tavrin-Projects"))) {
        fprintf(stderr, "tst_screenwalk: the Glenmar and remark projects were not made\n");
        return 1;
    }
    return runProgramWalk<TestScreenWalk>(argc, argv);
}

#include "tst_screenwalk.moc"
