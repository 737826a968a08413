// The operator's way through the real program under an X server of the test's own, by mouse
// clicks on the items as they lie on the window: the SD card question at start, a message from
// the UI message bus, the dashboard menu from home, each screen of its second page and back,
// home, and a tap beside the buttons; with a project open, a custom key format typed in. Every
// screen reached is saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's
// working folder) for the developer to look at.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/tcpserver.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/system/commandrunner.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>

#include <QtTest>
#include <functional>
#include <memory>

namespace {

Velk::Library::RecordingOsActions *osActions = nullptr;

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString menuKey = QStringLiteral("Velk::DashboardMenuScreen");

// The text of an element of the project file, as xmllint reads it.
QString xpath(const QString &file, const QString &element)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--xpath"), QStringLiteral("string(//%1)").arg(element), file});
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("<xmllint did not end>");
    return QString::fromUtf8(xmllint.readAllStandardOutput()).trimmed();
}

// The clock commands as real processes (the stand-ins the test puts first on the path); every
// other command to the environment's recording runner.
class ClockCommandRunner : public Tavrin::Shared::ICommandRunner
{
public:
    explicit ClockCommandRunner(ICommandRunner *others) : m_others(others) { }

    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int timeoutMs) override
    {
        if (program == QLatin1String("date") || program == QLatin1String("hwclock"))
            return m_processes.run(program, arguments, timeoutMs);
        return m_others->run(program, arguments, timeoutMs);
    }

private:
    ICommandRunner *m_others;
    Tavrin::Shared::ProcessCommandRunner m_processes;
};

} // namespace

class TestMenuWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestMenuWalk(CorvaneApplication &application) : ProgramWalker(application) { }

private slots:
    void initTestCase();
    void sdCardQuestionAnsweredAtStart();
    void messageFromTheBusShowsAndIsAnswered_data();
    void messageFromTheBusShowsAndIsAnswered();
    void newUpdateMessageRemindsLater();
    void menuOpensFromHome();
    void secondPageButtonOpensItsScreen_data();
    void secondPageButtonOpensItsScreen();
    void homeReturnsFromTheMenu();
    void deviceOverviewArrowsScrollTheList();
    void tapBesideTheButtonsClosesTheMenu();
    void legalScreenLeadsToTheNetworkSettings();
    void advancedSettingsAskForShutdownOnlyWhenLeft();
    void advancedSettingsListsReachTheUnit_data();
    void advancedSettingsListsReachTheUnit();
    void languageScreenListsChosenByTaps();
    void timeSetFromTheLanguageScreen();
    void refusedFactoryResetKeepsTheUnitOn();
    void coreDumpSwitchAsksForRebootOnlyWhenStored_data();
    void coreDumpSwitchAsksForRebootOnlyWhenStored();
    void displayOrientationTurnsTheContent_data();
    void displayOrientationTurnsTheContent();
    void mirroredPictureShowsTheCursorAWhile();
    void secondScreenWindowMirrorsOrShowsTheVideo();
    void keyboardLocalesFollowTheLanguage_data();
    void keyboardLocalesFollowTheLanguage();
    // Last: the shut-down cover stays.
    void powerOffClosesTheProjectAndShowsTheCover();

private:
    // From the open menu: the section format made custom, its text item typed by keys, saved;
    // ends at home.
    void keyFormatTypedByKeys(const QString &projectFile);
};

void TestMenuWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(m_application.mainWindow());
    QVERIFY(openShotFolder());
}

// The fixture's card reports an unclean file system: the repair question waits on top of home,
// and Yes, tapped, asks for the repair and the reboot. The start has no device bus: its message,
// sent before the screens stood, comes too, over or under the question.
void TestMenuWalk::sdCardQuestionAnsweredAtStart()
{
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    const QString question = QStringLiteral("SDCard file system contains errors.");
    QStringList others;
    for (int i = 0; i < 3 && !messageText().startsWith(question); ++i) {
        others << messageText();
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    }
    QVERIFY2(messageText().startsWith(question), qPrintable(messageText()));
    shot(QStringLiteral("sdcard-question.png"));
    osActions->clearRecords();
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QTest::qWait(300);
    for (int i = 0; i < 3 && currentKey() == QLatin1String("MessageBox"); ++i) {
        others << messageText();
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QTest::qWait(300);
    }
    QVERIFY2(others.join(QLatin1Char('\n')).contains(QLatin1String("No connection to the devices")),
             qPrintable(others.join(QLatin1Char('\n'))));
    QVERIFY(waitForScreen(homeKey));
    const QStringList records = osActions->records();
    QVERIFY2(records.filter(QStringLiteral("filesystemstatus")).size() == 1,
             qPrintable(records.join(QLatin1Char('\n'))));
    QVERIFY2(records.filter(QStringLiteral("reboot")).size() == 1,
             qPrintable(records.join(QLatin1Char('\n'))));
    shot(QStringLiteral("home.png"));
}

void TestMenuWalk::messageFromTheBusShowsAndIsAnswered_data()
{
    using Tavrin::Base::UiMessageTypes;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("picture");
    QTest::newRow("device error") << 0 << "okButton" << int(UiMessageTypes::Accepted)
                                  << "message-error.png";
    QTest::newRow("question, no") << 1 << "noButton" << int(UiMessageTypes::Rejected)
                                  << "message-question.png";
    QTest::newRow("question, yes") << 1 << "yesButton" << int(UiMessageTypes::Accepted) << "";
    QTest::newRow("sent warning") << 2 << "okButton" << int(UiMessageTypes::Accepted)
                                  << "message-warning.png";
}

// A message sent from C++ through the bus comes up as the message box over home; the operator's
// tap reaches the sender as the message's result.
void TestMenuWalk::messageFromTheBusShowsAndIsAnswered()
{
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(QString, picture);
    using Tavrin::UiMessenger::UiMessage;
    using Tavrin::UiMessenger::UiMessenger;
    QVERIFY(waitForScreen(homeKey));
    UiMessenger *bus = UiMessenger::instance();
    QPointer<UiMessage> message;
    if (kind == 0) {
        message = bus->error(QStringLiteral("Reel"), QStringLiteral("Reel motor overcurrent."),
                             0x80200011u);
    } else if (kind == 1) {
        message = bus->question(QStringLiteral("USB export"),
                                QStringLiteral("The file exists. Replace it?"));
    } else {
        message = new UiMessage;
        message->setTitle(QStringLiteral("ATEX"));
        message->setBody(QStringLiteral("Pressure in the camera head is low."));
        message->setLevel(Tavrin::Base::UiMessageTypes::Warning);
        bus->send(message);
    }
    QVERIFY(message);
    int answered = -1;
    connect(message, &UiMessage::finished, this,
            [&answered](Tavrin::Base::UiMessageTypes::MsgResult r) { answered = int(r); });
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QQuickItem *body = findVisible(currentScreen(), QStringLiteral("bodyText"));
    QVERIFY(body);
    QCOMPARE(body->property("text").toString(), message->getBody());
    if (!picture.isEmpty())
        shot(picture);
    QVERIFY(tapNamed(button));
    QTRY_COMPARE_WITH_TIMEOUT(answered, result, 5000);
    QVERIFY(waitForScreen(homeKey));
}

// A newer version offered: the message with its three answers; "Remind me later", tapped,
// mutes the offer until tomorrow and leaves home as it was.
void TestMenuWalk::newUpdateMessageRemindsLater()
{
    Velk::Backend::UpdateNotifier *notifier = Velk::Backend::CVelkBackend::getUpdateNotifier();
    QVERIFY(notifier);
    QVERIFY(!notifier->isUpdatingMuted());
    emit notifier->newerVersionAvailable({{QStringLiteral("Version"), QStringLiteral("2.16.0")}});
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QQuickItem *body = findVisible(currentScreen(), QStringLiteral("bodyText"));
    QVERIFY(body);
    QVERIFY2(body->property("text").toString().endsWith(QStringLiteral("New version: 2.16.0")),
             qPrintable(body->property("text").toString()));
    for (int i = 0; i < 3; ++i)
        QVERIFY(findVisible(currentScreen(), QStringLiteral("actionButton%1").arg(i)));
    shot(QStringLiteral("message-update.png"));
    QVERIFY(tapNamed(QStringLiteral("actionButton2")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(notifier->isUpdatingMuted());
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
}

void TestMenuWalk::menuOpensFromHome()
{
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(tapNamed(QStringLiteral("menuButton")));
    QVERIFY(waitForScreen(menuKey));
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("screenManager._stackView.currentItem.menuPageView.currentIndex"))
                     .toInt(),
             0);
    shot(QStringLiteral("menu-page1.png"));
    // Slid by its button to the second page.
    QVERIFY(tapNamed(QStringLiteral("slideRightButton")));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.menuPageView.currentIndex"))
                    .toInt(),
            1, 5000);
    QTest::qWait(400);
    shot(QStringLiteral("menu-page2.png"));
    // Back from the menu: home.
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(homeKey));
}

void TestMenuWalk::secondPageButtonOpensItsScreen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("picture");
    const QList<QStringList> rows = {
            {"languageSettingsButton", "Settings::LanguageSettingsScreen", "language.png"},
            {"osdSettingsButton", "OsdSettings::OsdSettingsDisplayOverviewScreen", "osd.png"},
            {"advancedSettingsButton", "Settings::SettingsPlusScreen", "advancedsettings.png"},
            {"managingUpdatesButton", "UpdateSettings::UpdateMenuScreen", "updates.png"},
            {"atexMonitorButton", "Screens::AtexMonitorScreen", "atex.png"},
            {"systemDeviceOverviewButton", "Diagnostic::SystemDeviceScreen", "systemdevices.png"},
            {"loggedMessagesButton", "Diagnostic::LoggedMessagesScreen", "loggedmessages.png"},
            {"serviceAreaButton", "Diagnostic::ServiceAreaScreen", "servicearea.png"},
            {"cameraControlButton", "Devices::CameraControlScreen", "cameracontrol.png"},
            {"reelControlButton", "Devices::ReelControlScreen", "reelcontrol.png"},
            {"crawlerControlButton", "Devices::CrawlerControlScreen", "crawlercontrol.png"}};
    for (const QStringList &row : rows)
        QTest::newRow(qPrintable(row.at(0))) << row.at(0) << row.at(1) << row.at(2);
}

// Each button of the second page opens its screen over the menu; the screen's back button
// returns to the menu.
void TestMenuWalk::secondPageButtonOpensItsScreen()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, picture);
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(button));
    QVERIFY2(waitForScreen(key),
             qPrintable(key + QStringLiteral(" did not open; current: ") + currentKey()));
    // The screen lies over the menu, once.
    QCOMPARE(value(QStringLiteral("screenManager.previousItemName()")).toString(), menuKey);
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 3);
    QTest::qWait(300);
    shot(picture);
    if (key == QLatin1String("Screens::AtexMonitorScreen")) {
        // Its on/off button is a command of the left column like every other screen's, offered
        // only for a full ATEX system.
        QQuickItem *onOff = findVisible(currentScreen(), QStringLiteral("atexMonitorOnOffButton"));
        QVERIFY(onOff);
        QVERIFY2(QString::fromLatin1(onOff->metaObject()->className())
                         .startsWith(QLatin1String("CommandButton")),
                 onOff->metaObject()->className());
        QVERIFY(!onOff->isEnabled());
    }
    if (!tapNamed(QStringLiteral("backButton")))
        QVERIFY2(tapNamed(QStringLiteral("cancelButton")), "no way back from the screen");
    QVERIFY2(waitForScreen(menuKey), qPrintable(currentKey()));
}

// The CAN list is wider than the page: an arrow on either side says so, can be seen on the
// white page and takes the list to that side when tapped.
void TestMenuWalk::deviceOverviewArrowsScrollTheList()
{
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("systemDeviceOverviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("Diagnostic::SystemDeviceScreen")));
    QQuickItem *flick = findVisible(currentScreen(), QStringLiteral("canFlick"));
    QVERIFY(flick);
    QTRY_VERIFY(flick->width() > 0);
    const auto contentX = [flick] {
        return flick->property("contentX").toReal();
    };
    const qreal end = flick->property("contentWidth").toReal() - flick->width();
    QVERIFY(end > 0);
    QCOMPARE(contentX(), 0.0);
    QVERIFY(!findVisible(currentScreen(), QStringLiteral("canScrollLeft")));
    QQuickItem *right = findVisible(currentScreen(), QStringLiteral("canScrollRight"));
    QVERIFY(right);
    QVERIFY2(right->width() >= 24, qPrintable(QString::number(right->width())));
    shot(QStringLiteral("systemdevices-arrow.png"));

    tap(right);
    QTRY_COMPARE(contentX(), end);
    QTRY_VERIFY(!findVisible(currentScreen(), QStringLiteral("canScrollRight")));
    QQuickItem *left = findVisible(currentScreen(), QStringLiteral("canScrollLeft"));
    QVERIFY(left);
    QTest::qWait(100);
    shot(QStringLiteral("systemdevices-scrolled.png"));
    tap(left);
    QTRY_COMPARE(contentX(), 0.0);

    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(menuKey));
}

void TestMenuWalk::homeReturnsFromTheMenu()
{
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QCOMPARE(value(QStringLiteral("pageStack.depth")).toInt(), 1);
}

// A tap on an empty spot of either page closes the menu; a tap on a section header too.
void TestMenuWalk::tapBesideTheButtonsClosesTheMenu()
{
    for (int page = 0; page < 2; ++page) {
        QVERIFY(openMenuAtPage(page));
        QQuickItem *pageItem =
                findVisible(currentScreen(), page == 0 ? QStringLiteral("dashboardMenuCenterPage")
                                                       : QStringLiteral("dashboardMenuLeftPage"));
        QVERIFY(pageItem);
        // Column 0, row 3: no button there on either page.
        tap(pageItem, QPointF(57, 3 * 114 + 57));
        QVERIFY2(waitForScreen(homeKey), qPrintable(QString::number(page)));
    }
}

// The status bar's logo opens the legal information; its "Open Network Settings" the advanced
// settings reduced to their network page.
void TestMenuWalk::legalScreenLeadsToTheNetworkSettings()
{
    QVERIFY(waitForScreen(homeKey));
    QQuickItem *logo =
            findVisible(m_application.mainWindow()->contentItem(), QStringLiteral("logoTouchArea"));
    QVERIFY(logo);
    tap(logo);
    QVERIFY(waitForScreen(QStringLiteral("Impressum::VelkImpressumScreen")));
    shot(QStringLiteral("legal.png"));
    QVERIFY(tapNamed(QStringLiteral("openLimitedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::LimitedSettingsPlusScreen")));
    QTest::qWait(200);
    shot(QStringLiteral("networksettings.png"));
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(QStringLiteral("Impressum::VelkImpressumScreen")));
    // The network settings keep the logo a button: it leads to the legal information again.
    QVERIFY(tapNamed(QStringLiteral("openLimitedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::LimitedSettingsPlusScreen")));
    QVERIFY(value(QStringLiteral("statusBar.velkIpressumButtomVisible")).toBool());
    logo = findVisible(m_application.mainWindow()->contentItem(), QStringLiteral("logoTouchArea"));
    QVERIFY(logo);
    tap(logo);
    QVERIFY(waitForScreen(QStringLiteral("Impressum::VelkImpressumScreen")));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// The factory reset, confirmed, cannot set the unit's logo aside: a box says so, nothing is
// cleared and the unit is not shut down.
void TestMenuWalk::refusedFactoryResetKeepsTheUnitOn()
{
    const QString userData =
            QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")) + QStringLiteral("/media/userdata");
    QVERIFY(QDir().mkpath(userData));
    const QString logo = userData + QStringLiteral("/logo_velk.png");
    const QString blocker = userData + QStringLiteral("/.factoryreset-keep");
    for (const QString &path : {logo, blocker}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    }
    Velk::Library::IVelkPower *power = Velk::Library::CVelkLibrary::getPower();
    QVERIFY(power);
    QVERIFY(!power->isShutdownActive());
    Velk::Library::IVelkSetting *setting = Velk::Library::CVelkLibrary::getSetting();
    QVERIFY(setting);
    QList<int> resets;
    QObject receiver;
    connect(setting, &Velk::Library::IVelkSetting::factoryResetChanged, &receiver,
            [&resets](Velk::Library::IVelkSetting::ResetType type) { resets.append(int(type)); });

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(tapNamed(QStringLiteral("factoryResetButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    const auto bodyText = [this]() {
        QQuickItem *body = findVisible(currentScreen(), QStringLiteral("bodyText"));
        return body ? body->property("text").toString() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(bodyText().contains(QStringLiteral("could not be carried out")), 5000);
    shot(QStringLiteral("factoryreset-refused.png"));
    QVERIFY(!power->isShutdownActive());
    QVERIFY(QFile::exists(logo));
    // The full reset was asked for.
    QVERIFY(!resets.isEmpty());
    QCOMPARE(resets.first(), int(Velk::Library::IVelkSetting::ResetAll));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(!power->isShutdownActive());
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QFile::remove(blocker);
    QFile::remove(logo);
}

void TestMenuWalk::coreDumpSwitchAsksForRebootOnlyWhenStored_data()
{
    QTest::addColumn<bool>("storable");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");

    QTest::newRow("stored") << true << "Reboot required"
                            << "noButton";
    // The flag's place taken by a folder: the unit cannot write the setting.
    QTest::newRow("cannot be stored") << false << "Core dump setting not changed"
                                      << "okButton";
}

// The core dump switch of the service area, tapped: a reboot is asked for only when the unit
// stored the new setting; else the operator is told that nothing changed.
void TestMenuWalk::coreDumpSwitchAsksForRebootOnlyWhenStored()
{
    QFETCH(bool, storable);
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    const QString flag = QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"))
                         + QStringLiteral("/usr/local/corvane2/settings/coredumpenabledstatus");
    QFile::remove(flag);
    QDir(flag).removeRecursively();
    QVERIFY(QDir().mkpath(storable ? QFileInfo(flag).path() : flag));
    // Removed, the flag reads as off again.
    const auto cleanUp = qScopeGuard([&flag] {
        QFile::remove(flag);
        QDir(flag).removeRecursively();
    });
    Velk::Library::SystemMonitor *monitor = Velk::Library::CVelkLibrary::getSystemMonitor();
    Velk::Library::IVelkSystem *system = Velk::Library::CVelkLibrary::getSystem();
    Velk::Library::IVelkPower *power = Velk::Library::CVelkLibrary::getPower();
    QVERIFY(monitor && system && power);
    QVERIFY(!system->getCoreDumpEnabled());

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("serviceAreaButton")));
    QVERIFY(waitForScreen(QStringLiteral("Diagnostic::ServiceAreaScreen")));
    // The maker's level, as its access code gives it.
    monitor->setServiceAreaState(Velk::Library::SystemMonitor::ServiceAreaVelkService);
    QTRY_VERIFY_WITH_TIMEOUT(findVisible(currentScreen(), QStringLiteral("coreDumpButton")), 5000);
    QVERIFY(tapNamed(QStringLiteral("coreDumpButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QQuickItem *title = findVisible(currentScreen(), QStringLiteral("captionText"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), caption);
    QCOMPARE(system->getCoreDumpEnabled(), storable);
    shot(storable ? QStringLiteral("coredump-reboot.png") : QStringLiteral("coredump-refused.png"));
    QVERIFY(tapNamed(answer));
    QVERIFY(waitForScreen(QStringLiteral("Diagnostic::ServiceAreaScreen")));
    QVERIFY(!power->isShutdownActive());
    QVERIFY(goHome());
}

// The advanced settings' tabs by taps: a changed OSD margin asks for the shutdown when the
// operator leaves the screen, not when the value input of a further margin opens over it.
void TestMenuWalk::advancedSettingsAskForShutdownOnlyWhenLeft()
{
    QWindow *window = m_application.mainWindow();
    Velk::Library::IVelkPower *power = Velk::Library::CVelkLibrary::getPower();
    QVERIFY(power);
    QVERIFY(!power->isShutdownActive());
    value(QStringLiteral("merivane.appSettings.setCustomSetting('OSD_TOP_MARGIN', 0)"));
    const QString marginExpression =
            QStringLiteral("merivane.appSettings.getCustomSetting('OSD_TOP_MARGIN', -1)");
    const QString tabExpression = QStringLiteral("screenManager._stackView.currentItem.currentTab");

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    shot(QStringLiteral("advancedsettings-system.png"));
    QVERIFY(tapText(QStringLiteral("ZEM\nSettings")));
    QTRY_COMPARE_WITH_TIMEOUT(value(tabExpression).toInt(), 3, 5000);
    QVERIFY(findVisible(currentScreen(), QStringLiteral("zemPortField")));
    shot(QStringLiteral("advancedsettings-zem.png"));

    // The tab shows and drives the program's own remote control server.
    Velk::Pelagon::Runner *runner = m_application.remoteServer();
    QVERIFY(runner);
    QQuickItem *interfaces = findVisible(currentScreen(), QStringLiteral("zemInterfaceList"));
    QVERIFY(interfaces);
    QCOMPARE(interfaces->property("currentIndex").toInt(), int(runner->interface()));
    // Opens the list and taps a row once the rows below have made room for the open list: a tap
    // sent before that lands on the row that stood there.
    const auto choose = [&](QQuickItem *list, const QString &rowBelow, int row) {
        QQuickItem *below = findVisible(currentScreen(), rowBelow);
        if (!below || !tapNamed(QStringLiteral("captionArea"), list))
            return false;
        const auto room = [&] {
            return list->property("isExpanded").toBool()
                   && below->mapToScene(QPointF(0, 0)).y()
                              >= list->mapToScene(QPointF(0, list->height())).y() - 1;
        };
        QDeadlineTimer deadline(5000);
        while (!room() && !deadline.hasExpired())
            QTest::qWait(20);
        return room() && tapNamed(QStringLiteral("comboItem%1").arg(row), list);
    };
    const QString baudList = QStringLiteral("zemBaudrateList");
    QVERIFY(choose(interfaces, baudList, 1));
    QTRY_COMPARE_WITH_TIMEOUT(runner->interface(), Velk::Pelagon::Runner::Tcp, 5000);
    QCOMPARE(CApplicationSettings::instance()->getCustomSetting(QStringLiteral("ZEM_INTERFACE"),
                                                                QString()),
             QStringLiteral("Tcp"));
    QVERIFY(runner->tcpServer()->isListening());
    QTRY_VERIFY_WITH_TIMEOUT(!interfaces->property("isExpanded").toBool(), 5000);

    // A port that another program holds: the operator is told that nothing listens there.
    const QString storedPort = CApplicationSettings::instance()->getCustomSetting(
            QStringLiteral("ZEM_TCP_PORT"), QString());
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, 0));
        const QString held = QString::number(holder.serverPort());
        QVERIFY(tapNamed(QStringLiteral("zemPortField")));
        QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
        QVERIFY(tapNamed(QStringLiteral("valueInput")));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar digit : held)
            QTest::keyClick(window, digit.toLatin1());
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
        shot(QStringLiteral("advancedsettings-zem-port-held.png"));
        QCOMPARE(messageText(),
                 QStringLiteral("The remote control cannot listen on TCP port %1. Choose another "
                                "port.")
                         .arg(held));
        QVERIFY(!runner->zemTcpListening());
        QVERIFY(tapNamed(QStringLiteral("okButton")));
        QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    }
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("ZEM_TCP_PORT"), storedPort);
    runner->setZemTcpPort(storedPort.toInt());
    QVERIFY(runner->zemTcpListening());

    QVERIFY(choose(interfaces, baudList, 0));
    QTRY_COMPARE_WITH_TIMEOUT(runner->interface(), Velk::Pelagon::Runner::Serial, 5000);
    QCOMPARE(CApplicationSettings::instance()->getCustomSetting(QStringLiteral("ZEM_INTERFACE"),
                                                                QString()),
             QStringLiteral("Serial"));
    QVERIFY(!runner->tcpServer()->isListening());
    QTRY_VERIFY_WITH_TIMEOUT(!interfaces->property("isExpanded").toBool(), 5000);

    QQuickItem *bauds = findVisible(currentScreen(), baudList);
    QVERIFY(bauds);
    QCOMPARE(bauds->property("currentIndex").toInt(), 3);
    QCOMPARE(runner->baudrate(), 9600);
    for (const int row : {0, 3}) {
        QVERIFY(choose(bauds, QStringLiteral("zemPortField"), row));
        QTRY_COMPARE_WITH_TIMEOUT(runner->baudrate(), row == 0 ? 1200 : 9600, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!bauds->property("isExpanded").toBool(), 5000);
    }
    // The baud rates reach past the screen's bottom: dragged, the page shows the last one.
    QVERIFY(tapNamed(QStringLiteral("captionArea"), bauds));
    QTRY_VERIFY_WITH_TIMEOUT(bauds->property("isExpanded").toBool(), 5000);
    QVERIFY(wholeListReachable(bauds));
    QVERIFY(tapNamed(QStringLiteral("captionArea"), bauds));
    QTRY_VERIFY_WITH_TIMEOUT(!bauds->property("isExpanded").toBool(), 5000);
    QVERIFY(tapText(QStringLiteral("Video")));
    QTRY_COMPARE_WITH_TIMEOUT(value(tabExpression).toInt(), 1, 5000);
    shot(QStringLiteral("advancedsettings-video.png"));
    // The screen is kept from an earlier visit: it shows the margin stored since.
    QQuickItem *topMargin = findVisible(currentScreen(), QStringLiteral("marginField0"));
    QVERIFY(topMargin);
    QCOMPARE(topMargin->property("text").toString(), QStringLiteral("0"));

    QVERIFY(tapNamed(QStringLiteral("marginField0")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("valueInput")));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char key : {'1', '2'})
        QTest::keyClick(window, key);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(value(marginExpression).toInt(), 12, 5000);
    QQuickItem *field = findVisible(currentScreen(), QStringLiteral("marginField0"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("12"));

    // The reset button asks, and yes puts the unit's default margins back.
    QVERIFY(tapNamed(QStringLiteral("resetMarginsButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().startsWith(QLatin1String("Do you want to reset the OSD output margins")),
             qPrintable(messageText()));
    QVERIFY(tapNamed(QStringLiteral("yesButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    const int topDefault =
            value(QStringLiteral(
                          "merivane.appSettings.getCustomSetting('OSD_TOP_MARGIN_DEFAULT', -1)"))
                    .toInt();
    QTRY_COMPARE_WITH_TIMEOUT(value(marginExpression).toInt(), topDefault, 5000);
    QCOMPARE(field->property("text").toString(), QString::number(topDefault));

    // A further margin's input opens without a question and goes back to the settings.
    QVERIFY(tapNamed(QStringLiteral("marginField1")));
    QVERIFY(waitForScreen(QStringLiteral("Input::ValueInputScreen")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY2(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")),
             qPrintable(currentKey() + QLatin1Char(' ') + messageText()));

    // Leaving asks; No keeps the unit on.
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().startsWith(QLatin1String("Osd output margins changed")),
             qPrintable(messageText()));
    shot(QStringLiteral("advancedsettings-leave.png"));
    QVERIFY(tapNamed(QStringLiteral("noButton")));
    QVERIFY(waitForScreen(menuKey));
    QVERIFY(!power->isShutdownActive());

    // Unchanged, the screen is left without a question.
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(tapNamed(QStringLiteral("backButton")));
    QVERIFY(waitForScreen(menuKey));
    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(!power->isShutdownActive());
    value(QStringLiteral("merivane.appSettings.setCustomSetting('OSD_TOP_MARGIN', 0)"));
}

// Each list of the advanced settings, chosen by taps, stores its key and reaches the unit's own
// device settings, control panel and video recorder. The rows run in order: each second row
// puts the unit back.
void TestMenuWalk::advancedSettingsListsReachTheUnit_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("unitExpression");
    QTest::addColumn<QString>("unitValue");
    const QString system = QStringLiteral("System");
    const QString video = QStringLiteral("Video");
    QTest::newRow("PNG") << system << "pictureList" << 0 << "IMAGE_CODEC"
                         << "image/png"
                         << "Velk.setting.pictureFormat"
                         << "image/png";
    QTest::newRow("JPG") << system << "pictureList" << 1 << "IMAGE_CODEC"
                         << "image/jpeg"
                         << "Velk.setting.pictureFormat"
                         << "image/jpeg";
    QTest::newRow("orientation down") << system << "orientationList" << 2 << "DisplayOrientation"
                                      << "Down"
                                      << "Velk.setting.displayOrientation"
                                      << "2";
    QTest::newRow("orientation auto") << system << "orientationList" << 0 << "DisplayOrientation"
                                      << "Auto"
                                      << "Velk.setting.displayOrientation"
                                      << "0";
    // The fourth choice is live streaming with the mirroring-or-live switch on.
    QTest::newRow("HDMI live/mirroring")
            << system << "hdmiList" << 3 << "HdmiState"
            << "MirroringOrLive"
            << "Velk.setting.hdmiState + ' ' + Velk.setting.mirroringOrLiveEnabled"
            << "1 true";
    QTest::newRow("HDMI mirroring")
            << system << "hdmiList" << 2 << "HdmiState"
            << "Mirroring"
            << "Velk.setting.hdmiState + ' ' + Velk.setting.mirroringOrLiveEnabled"
            << "2 false";
    QTest::newRow("HDMI off")
            << system << "hdmiList" << 0 << "HdmiState"
            << "Off"
            << "Velk.setting.hdmiState + ' ' + Velk.setting.mirroringOrLiveEnabled"
            << "0 false";
    QTest::newRow("joystick right") << system << "joystickList" << 1 << "JOYSTICK_ASSIGNMENT"
                                    << "1"
                                    << "Velk.controlPanel.joystickAssignment"
                                    << "true";
    QTest::newRow("joystick left") << system << "joystickList" << 0 << "JOYSTICK_ASSIGNMENT"
                                   << "0"
                                   << "Velk.controlPanel.joystickAssignment"
                                   << "false";
    // The idle recorder offers its qualities 0 to 2 and stores the one chosen.
    QTest::newRow("720p") << video << "recordingQualityList" << 1 << "RECORDING_QUALITY"
                          << "1"
                          << "merivane.videoRecorder.recordingQuality"
                          << "1";
    QTest::newRow("576p") << video << "recordingQualityList" << 2 << "RECORDING_QUALITY"
                          << "2"
                          << "merivane.videoRecorder.recordingQuality"
                          << "2";
    QTest::newRow("1080p") << video << "recordingQualityList" << 0 << "RECORDING_QUALITY"
                           << "0"
                           << "merivane.videoRecorder.recordingQuality"
                           << "0";
}

void TestMenuWalk::advancedSettingsListsReachTheUnit()
{
    QFETCH(QString, tab);
    QFETCH(QString, list);
    QFETCH(int, item);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, unitExpression);
    QFETCH(QString, unitValue);
    const QString storedExpression =
            QStringLiteral("String(merivane.appSettings.getCustomSetting('%1', ''))").arg(key);

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("advancedSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::SettingsPlusScreen")));
    QVERIFY(tapText(tab));
    QQuickItem *choices = findVisible(currentScreen(), list);
    QVERIFY(choices);
    QVERIFY(choices->isEnabled());
    QVERIFY(tapNamed(QStringLiteral("captionArea"), choices));
    QTRY_VERIFY_WITH_TIMEOUT(choices->property("isExpanded").toBool(), 5000);
    // The open list's row grows over its choices at the next layout; until then the row below
    // still lies over them and would take the tap.
    QQuickItem *row = choices->parentItem() ? choices->parentItem()->parentItem() : nullptr;
    QVERIFY(row && row->parentItem());
    const QList<QQuickItem *> rows = row->parentItem()->childItems();
    const int next = rows.indexOf(row) + 1;
    if (next < rows.size())
        QTRY_VERIFY_WITH_TIMEOUT(rows.at(next)->y() >= row->y() + choices->height(), 5000);
    shot(QStringLiteral("advancedsettings-%1.png").arg(list));
    // A choice below the window's edge is dragged up first, as the operator does.
    QQuickItem *choice = findVisible(choices, QStringLiteral("comboItem%1").arg(item));
    QVERIFY(choice);
    const int height = m_application.mainWindow()->height();
    QVERIFY(dragUntil(QPoint(scenePoint(choice).x(), height - 150), -200, [&] {
        return choice->mapToScene(QPointF(0, choice->height())).y() <= height - 20;
    }));
    tap(choice);
    QTRY_COMPARE_WITH_TIMEOUT(value(storedExpression).toString(), stored, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(value(unitExpression).toString(), unitValue, 5000);
    QCOMPARE(choices->property("currentIndex").toInt(), item);
    // Without a screen named HDMI1 the unit asks for a restart after an HDMI mode.
    answerMessageBoxes();
    QVERIFY(goHome());
}

// The language screen's lists by taps: the unit system changes the stored locale, and every
// language of the open list can be reached.
void TestMenuWalk::languageScreenListsChosenByTaps()
{
    const QString localeExpression = QStringLiteral("merivane.appSettings.localeCode");
    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("languageSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::LanguageSettingsScreen")));
    shot(QStringLiteral("language-screen.png"));
    const QString before = value(localeExpression).toString();
    // The screen reaches the program's own participant models, whose template loader follows
    // the template the language choice sets; without them a choice would switch nothing.
    auto *models = currentScreen()->property("metaModels").value<QObject *>();
    QVERIFY(models);
    auto *loader = models->property("templateLoader").value<QObject *>();
    QVERIFY(loader);
    QCOMPARE(loader->property("templateId").toString(), models->property("templateId").toString());
    QCOMPARE(models->property("templateLoading").toBool(),
             loader->property("templateStatus").toInt() == 1);

    QQuickItem *locales = findVisible(currentScreen(), QStringLiteral("localeList"));
    QVERIFY(locales);
    QVERIFY(tapNamed(QStringLiteral("captionArea"), locales));
    QTRY_VERIFY_WITH_TIMEOUT(locales->property("isExpanded").toBool(), 5000);
    QVERIFY(tapText(QStringLiteral("Imperial")));
    QTRY_COMPARE_WITH_TIMEOUT(value(localeExpression).toString(), QStringLiteral("en_US"), 5000);
    // Without a project the stored locale is the one in force, with its distance unit.
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin::Shared::CLocaleSupport::getCurrentLocale().name(),
                              QStringLiteral("en_US"), 5000);
    QCOMPARE(Tavrin::Shared::CLocaleSupport::getDistanceUnitString(), QStringLiteral("ft"));
    QVERIFY(tapNamed(QStringLiteral("captionArea"), locales));
    QTRY_VERIFY_WITH_TIMEOUT(locales->property("isExpanded").toBool(), 5000);
    QVERIFY(tapText(QStringLiteral("Metric")));
    QTRY_COMPARE_WITH_TIMEOUT(value(localeExpression).toString(), QStringLiteral("de_DE"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(Tavrin::Shared::CLocaleSupport::getCurrentLocale().name(),
                              QStringLiteral("de_DE"), 5000);
    QCOMPARE(Tavrin::Shared::CLocaleSupport::getDistanceUnitString(), QStringLiteral("m"));
    QCOMPARE(Tavrin::Shared::CLocaleSupport::distanceValueToLocalizedString(1.25, true, true),
             QStringLiteral("1,25 m"));

    QQuickItem *languages = findVisible(currentScreen(), QStringLiteral("languageList"));
    QVERIFY(languages);
    QVERIFY(tapNamed(QStringLiteral("captionArea"), languages));
    QTRY_VERIFY_WITH_TIMEOUT(languages->property("isExpanded").toBool(), 5000);
    QTest::qWait(300);
    shot(QStringLiteral("language-list-open.png"));
    QCOMPARE(languages->property("count").toInt(), 30);
    QVERIFY(wholeListReachable(languages));
    QVERIFY(tapNamed(QStringLiteral("captionArea"), languages));
    QTRY_VERIFY_WITH_TIMEOUT(!languages->property("isExpanded").toBool(), 5000);

    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
    value(localeExpression + QStringLiteral(" = '") + before + QStringLiteral("'"));
}

// The time field, finished with DONE, sets the clock through the clock commands (stand-ins first
// on the path, each call recorded); one that refuses tells the operator and the field shows the
// clock again, not the time it refused.
void TestMenuWalk::timeSetFromTheLanguageScreen()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString record = bin.filePath(QStringLiteral("record"));
    const QString failing = bin.filePath(QStringLiteral("fail"));
    for (const char *name : {"date", "hwclock"}) {
        QFile script(bin.filePath(QString::fromLatin1(name)));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "line=${0##*/}\n"
                     "for a in \"$@\"; do line=\"$line|$a\"; done\n"
                     "echo \"$line\" >> \"${0%/*}/record\"\n"
                     "[ -f \"${0%/*}/fail\" ] && { echo refused >&2; exit 1; }\n"
                     "exit 0\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    Tavrin::Shared::ICommandRunner *recording = Tavrin::Shared::ICommandRunner::current();
    ClockCommandRunner clockCommands(recording);
    Tavrin::Shared::ICommandRunner::place(&clockCommands);
    const auto restore = qScopeGuard([&] {
        Tavrin::Shared::ICommandRunner::place(recording);
        qputenv("PATH", path);
    });
    const auto calls = [&] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                       : QStringList();
    };

    QVERIFY(openMenuAtPage(1));
    QVERIFY(tapNamed(QStringLiteral("languageSettingsButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::LanguageSettingsScreen")));
    QQuickItem *screen = currentScreen();
    QQuickItem *timeInput = findVisible(screen, QStringLiteral("timeInput"));
    QVERIFY(timeInput);
    QVERIFY(tapNamed(QStringLiteral("timeText"), timeInput));
    QTRY_VERIFY_WITH_TIMEOUT(timeInput->property("dialogVisible").toBool(), 5000);
    QQuickItem *overlay = findVisible(screen, QStringLiteral("timeOverlay"));
    QVERIFY(overlay);
    QVERIFY(tapNamed(QStringLiteral("doneButton"), overlay));
    QTRY_COMPARE_WITH_TIMEOUT(calls().size(), 2, 10000);
    QVERIFY2(QRegularExpression(QStringLiteral("^date\\|-u\\|-s\\|\\d\\d:\\d\\d:\\d\\d$"))
                     .match(calls().first())
                     .hasMatch(),
             qPrintable(calls().first()));
    QCOMPARE(calls().last(), QStringLiteral("hwclock|--systohc|--utc"));

    // Refused: an hour other than the clock's is entered and not kept.
    QVERIFY(QFile(failing).open(QIODevice::WriteOnly));
    QVERIFY(tapNamed(QStringLiteral("timeText"), timeInput));
    QTRY_VERIFY_WITH_TIMEOUT(timeInput->property("dialogVisible").toBool(), 5000);
    QQuickItem *hours = findVisible(overlay, QStringLiteral("hoursWheel"));
    QVERIFY(hours);
    const int entered = (QTime::currentTime().hour() + 12) % 24;
    QVERIFY(hours->setProperty("value", entered));
    QVERIFY(tapNamed(QStringLiteral("doneButton"), overlay));
    QVERIFY(waitForScreen(QStringLiteral("MessageBox")));
    QVERIFY2(messageText().contains(QLatin1String("could not be set")), qPrintable(messageText()));
    shot(QStringLiteral("clock-not-set.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(QStringLiteral("Settings::LanguageSettingsScreen")));
    QCOMPARE(calls().size(), 3);
    QVERIFY(calls().last().startsWith(QLatin1String("date|")));
    QVERIFY(timeInput->property("currentTime").toDateTime().time().hour() != entered);

    QVERIFY(tapNamed(QStringLiteral("homeButton")));
    QVERIFY(waitForScreen(homeKey));
}

// A custom section format: its text item typed key by key, as the operator types it.
void TestMenuWalk::keyFormatTypedByKeys(const QString &projectFile)
{
    QVERIFY(tapNamed(QStringLiteral("openAutonamingButton")));
    QVERIFY(waitForScreen(QStringLiteral("Autonaming::AutonamingScreen")));
    QQuickItem *sectionRow = findVisible(currentScreen(), QStringLiteral("formatRow0"));
    QVERIFY(sectionRow);
    QVERIFY(tapNamed(QStringLiteral("keyFormatArea"), sectionRow));
    QVERIFY(waitForScreen(QStringLiteral("Autonaming::EditKeyFormatScreen")));
    QVERIFY(tapNamed(QStringLiteral("formatSelector")));
    QTest::qWait(300);
    QVERIFY(tapText(QStringLiteral("CUSTOM")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("screenManager._stackView.currentItem.custom")).toBool(), 5000);
    QVERIFY(value(QStringLiteral("(function(){var s=screenManager._stackView.currentItem;"
                                 "s.items=[{type:'field',value:'OBJ_FromNode_REF'},"
                                 "{type:'text',value:'-'},{type:'field',value:'OBJ_ToNode_REF'}];"
                                 "return s.items.length===3})()"))
                    .toBool());
    QTest::qWait(300);
    QQuickItem *textRow = findVisible(currentScreen(), QStringLiteral("itemRow1"));
    QQuickItem *input = textRow ? findVisible(textRow, QStringLiteral("textInput")) : nullptr;
    QVERIFY(input);
    tap(input);
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), 5000);
    QTest::keyClick(m_application.mainWindow(), Qt::Key_End);
    for (const char c : {'a', 'b', 'c'})
        QTest::keyClick(m_application.mainWindow(), c);
    // The row is the same, still being typed into.
    QCOMPARE(findVisible(currentScreen(), QStringLiteral("itemRow1")), textRow);
    QVERIFY(input->hasActiveFocus());
    QCOMPARE(input->property("text").toString(), QStringLiteral("-abc"));
    // No hardware keyboard on the unit: the panel stands at the bottom of the window.
    const QString panelUp = QStringLiteral(
            "virtualKeyboard.state === 'StateVisible' && virtualKeyboard.height > 0"
            " && virtualKeyboard.y + virtualKeyboard.height === appWindow_Root.height");
    QTRY_VERIFY_WITH_TIMEOUT(value(panelUp).toBool(), 5000);
    shot(QStringLiteral("key-format-typed.png"));
    // With a hardware keyboard plugged in, the panel stays below the window for the same field.
    value(QStringLiteral("Qt.inputMethod.hide()"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    const QString devices = QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"))
                            + QStringLiteral("/proc/bus/input/devices");
    QVERIFY(QDir().mkpath(QFileInfo(devices).path()));
    QFile keyboard(devices);
    QVERIFY(keyboard.open(QIODevice::WriteOnly));
    keyboard.write("I: Bus=0003 Vendor=046d Product=c31c\nN: Name=\"USB Keyboard\"\n"
                   "H: Handlers=sysrq kbd event0 leds\n\n"
                   "I: Bus=0003 Vendor=046d Product=c31c\nN: Name=\"USB Keyboard Consumer\"\n"
                   "H: Handlers=kbd event1\n");
    keyboard.close();
    QVERIFY(input->hasActiveFocus());
    value(QStringLiteral("Qt.inputMethod.show()"));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    QVERIFY(!value(QStringLiteral("virtualKeyboard.isOpen")).toBool());
    QVERIFY(value(QStringLiteral("virtualKeyboard.state === ''")).toBool());
    QVERIFY(value(QStringLiteral("virtualKeyboard.y === appWindow_Root.height")).toBool());
    QVERIFY(QFile::remove(devices));
    // The keyboard put away, as its own key does, before the save button under it.
    value(QStringLiteral("Qt.inputMethod.hide()"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("Qt.inputMethod.visible")).toBool(), 5000);
    QVERIFY(tapNamed(QStringLiteral("saveButton")));
    QVERIFY(waitForScreen(QStringLiteral("Autonaming::AutonamingScreen")));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.sectionDefaultKeyFormat")).toString(),
             QStringLiteral("{OBJ_FromNode_REF}-abc{OBJ_ToNode_REF}"));
    QCOMPARE(value(QStringLiteral("merivane.appSettings.autoNamingFormat")).toString(),
             QStringLiteral("99"));
    QCOMPARE(xpath(projectFile, QStringLiteral("AutonamingCustomSectionFormat")),
             QStringLiteral("{OBJ_FromNode_REF}-abc{OBJ_ToNode_REF}"));
    QVERIFY(findText(QStringLiteral("{OBJ_FromNode_REF}-abc{OBJ_ToNode_REF}")));
    shot(QStringLiteral("key-format-saved.png"));
    QVERIFY(goHome());
}

void TestMenuWalk::displayOrientationTurnsTheContent_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("angle");
    // Auto 0, Up 1, Down 2.
    QTest::newRow("up") << 1 << false << 0;
    QTest::newRow("down") << 2 << false << 180;
    QTest::newRow("auto") << 0 << false << 0;
    QTest::newRow("auto, panel reversed") << 0 << true << 180;
    QTest::newRow("up, panel reversed") << 1 << true << 0;
}

// The whole content turns with the display orientation, clockwise over an animation.
void TestMenuWalk::displayOrientationTurnsTheContent()
{
    QFETCH(int, orientation);
    QFETCH(bool, reversed);
    QFETCH(int, angle);
    QVERIFY(waitForScreen(homeKey));
    QQuickItem *content = m_application.mainWindow()->contentItem();
    const QString rotation =
            QStringLiteral("(appWindow_Root.contentItem.rotation % 360 + 360) % 360");
    const int before = value(QStringLiteral("Velk.setting.displayOrientation")).toInt();
    QList<qreal> seen;
    const QMetaObject::Connection watch =
            connect(content, &QQuickItem::rotationChanged, this,
                    [&seen, content] { seen.append(content->rotation()); });
    value(QStringLiteral("Velk.controlPanel.bPanelOrientationReverse = %1")
                  .arg(reversed ? QStringLiteral("true") : QStringLiteral("false")));
    value(QStringLiteral("Velk.setting.displayOrientation = %1").arg(orientation));
    QTRY_COMPARE_WITH_TIMEOUT(value(rotation).toInt(), angle, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(content->rotation(), qreal(angle), 5000);
    disconnect(watch);
    if (angle == 180) {
        shot(QStringLiteral("orientation-turned.png"));
        QVERIFY2(seen.size() > 2, "the turn is not animated");
        for (const qreal step : seen)
            QVERIFY2(step >= 0.0 && step <= 180.0, qPrintable(QString::number(step)));
    }
    value(QStringLiteral("Velk.controlPanel.bPanelOrientationReverse = false"));
    value(QStringLiteral("Velk.setting.displayOrientation = %1").arg(before));
    QTRY_COMPARE_WITH_TIMEOUT(value(rotation).toInt(), 0, 5000);
}

// Mirrored onto the second screen, the pointer shows as an image that follows it and goes 5 s
// after the last move; without the mirror it stays hidden.
void TestMenuWalk::mirroredPictureShowsTheCursorAWhile()
{
    QVERIFY(waitForScreen(homeKey));
    QWindow *window = m_application.mainWindow();
    QVERIFY(!value(QStringLiteral("viewport.layer.enabled")).toBool());
    QTest::mouseMove(window, QPoint(300, 300));
    QTest::mouseMove(window, QPoint(320, 310));
    QVERIFY(!value(QStringLiteral("cursor.visible")).toBool());

    value(QStringLiteral("Velk.setting.hdmiState = 2"));
    // Without a second screen the unit asks for a restart first.
    if (waitForScreen(QStringLiteral("MessageBox"), 3000))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
    QVERIFY(value(QStringLiteral("viewport.layer.enabled")).toBool());
    QTest::mouseMove(window, QPoint(400, 300));
    QTest::mouseMove(window, QPoint(410, 320));
    QTRY_VERIFY_WITH_TIMEOUT(value(QStringLiteral("cursor.visible && cursor.x === 410"
                                                  " && cursor.y === 320"))
                                     .toBool(),
                             5000);
    QVERIFY(value(QStringLiteral("periodicMouseCheck.running")).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("cursor.visible")).toBool(), 10000);

    value(QStringLiteral("Velk.setting.hdmiState = 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!value(QStringLiteral("viewport.layer.enabled")).toBool(), 5000);
    QTest::mouseMove(window, QPoint(500, 300));
    QTest::mouseMove(window, QPoint(510, 310));
    QVERIFY(!value(QStringLiteral("cursor.visible")).toBool());
}

// The second screen's window of the program's file, as start-up would make it on a screen
// named HDMI1: the mirror of the viewport at the screen's height with the viewport's aspect
// ratio while mirroring, the live video while streaming, nothing while off.
void TestMenuWalk::secondScreenWindowMirrorsOrShowsTheVideo()
{
    QVERIFY(waitForScreen(homeKey));
    QQmlComponent component(m_application.engine(), QUrl(QStringLiteral("qrc:///qml/hdmi.qml")));
    std::unique_ptr<QObject> created(component.create());
    QVERIFY2(created, qPrintable(component.errorString()));
    auto *hdmi = qobject_cast<QQuickWindow *>(created.get());
    QVERIFY(hdmi);
    std::function<QQuickItem *(QQuickItem *, const QString &)> named =
            [&named](QQuickItem *item, const QString &name) -> QQuickItem * {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = named(child, name))
                return found;
        }
        return nullptr;
    };
    QQuickItem *mirror = named(hdmi->contentItem(), QStringLiteral("shaderEffectHdmi"));
    QQuickItem *video = named(hdmi->contentItem(), QStringLiteral("videoItemHdmi"));
    QVERIFY(mirror);
    QVERIFY(video);
    QQuickItem *viewport =
            named(m_application.mainWindow()->contentItem(), QStringLiteral("viewport"));
    QVERIFY(viewport);
    QCOMPARE(value(QStringLiteral("Velk.setting.hdmiState")).toInt(), 0);
    QVERIFY(!mirror->isVisible());
    QVERIFY(!video->isVisible());
    hdmi->resize(1920, 1080);

    // As start-up does: the window shown, its source set at once, before the screen has
    // given the window its size.
    hdmi->show();
    QVERIFY(QMetaObject::invokeMethod(hdmi, "setSourceRectangle",
                                      Q_ARG(QVariant, QVariant::fromValue(viewport))));
    QTRY_COMPARE_WITH_TIMEOUT(mirror->height(), 1080.0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(mirror->width(), 1080.0 * viewport->width() / viewport->height(),
                              5000);
    QCOMPARE(hdmi->property("mirrorSource").value<QQuickItem *>(), viewport);

    for (const int state : {2, 1, 0}) {
        value(QStringLiteral("Velk.setting.hdmiState = %1").arg(state));
        if (waitForScreen(QStringLiteral("MessageBox"), 3000))
            answerMessageBoxes();
        QVERIFY(waitForScreen(homeKey));
        QCOMPARE(value(QStringLiteral("Velk.setting.hdmiState")).toInt(), state);
        QCOMPARE(mirror->isVisible(), state == 2);
        QCOMPARE(video->isVisible(), state == 1);
        // Set again after the change, the mirror samples the viewport.
        QCOMPARE(mirror->property("source").value<QQuickItem *>(), viewport);
    }
}

void TestMenuWalk::keyboardLocalesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("active");
    QTest::newRow("Norwegian") << "no_NO"
                               << "nb_NO" << QStringList{"nb_NO", "is_IS"};
    QTest::newRow("Serbian") << "sr_SP"
                             << "sr_SP" << QStringList{"sr_SP", "en_GB", "ru_RU"};
    QTest::newRow("unknown") << "xx_XX"
                             << "en_GB" << QStringList{"en_GB"};
}

// A language chosen in the settings gives the virtual keyboard its locale and its layouts.
void TestMenuWalk::keyboardLocalesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(QStringList, active);
    const QString before = value(QStringLiteral("merivane.appSettings.languageCode")).toString();
    value(QStringLiteral("merivane.appSettings.languageCode = '%1'").arg(language));
    const QString chosen = value(QStringLiteral("merivane.appSettings.languageCode")).toString();
    const QString keyboardLocale =
            value(QStringLiteral("VirtualKeyboardSettings.locale")).toString();
    const QStringList keyboardActive =
            value(QStringLiteral("VirtualKeyboardSettings.activeLocales")).toStringList();
    value(QStringLiteral("merivane.appSettings.languageCode = '%1'").arg(before));
    QCOMPARE(chosen, language);
    QCOMPARE(keyboardLocale, locale);
    QCOMPARE(keyboardActive, active);
    if (waitForScreen(QStringLiteral("MessageBox"), 500))
        answerMessageBoxes();
    QVERIFY(waitForScreen(homeKey));
}

// With a project open the menu offers closing it; the power front's request before power-off
// closes it, and its shut-down notice covers the screens.
void TestMenuWalk::powerOffClosesTheProjectAndShowsTheCover()
{
    QTemporaryDir folder;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            folder.path(), QStringLiteral("Walk"),
            QStringLiteral(
                    "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type) VALUES ('j1', 'Job', 'TVI');"),
            QString(), fixture));
    QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // As the project commands open it: through the state of the QML bridge.
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(project));
    Tavrin::AppState::instance()->setActiveJob(
            project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    const QString projectOpen = QStringLiteral("merivane.appStateData.activeProject.valid");
    // The state announces the project once its models are in step.
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("globalCommands.closeProject.available")).toBool(), 10000);
    QVERIFY(value(projectOpen).toBool());

    QVERIFY(openMenuAtPage(0));
    QVERIFY(findVisible(currentScreen(), QStringLiteral("closeProjectButton")));
    QVERIFY(findVisible(currentScreen(), QStringLiteral("openAutonamingButton")));
    shot(QStringLiteral("menu-page1-project.png"));
    keyFormatTypedByKeys(fixture.folder + QStringLiteral("project.zd"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitForScreen(homeKey));

    Velk::Library::IVelkPower *power = Velk::Library::CVelkLibrary::getPower();
    QVERIFY(power);
    emit power->closeProjectAndStopVideoChanged();
    QTRY_VERIFY_WITH_TIMEOUT(!value(projectOpen).toBool(), 10000);
    QVERIFY(!value(QStringLiteral("shutDownRect.visible")).toBool());
    emit power->showShutDownMessageChanged();
    QVERIFY(value(QStringLiteral("shutDownRect.visible")).toBool());
    shot(QStringLiteral("shutdown.png"));

    // The empty battery's cover: both of its lines centred on the screen.
    value(QStringLiteral("shutDownRect.visible = false"));
    emit power->showEmptyBatteryShutDownMessageChanged();
    QVERIFY(value(QStringLiteral("shutDownRectBatteryEmpty.visible")).toBool());
    QImage image;
    QList<QPair<int, int>> lines;
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // What the screen shows, not a picture drawn for the test.
                image = windowPicture();
                lines.clear();
                // Per band of rows with white text: its leftmost and rightmost white pixel.
                bool inBand = false;
                for (int y = 0; y < image.height(); ++y) {
                    int left = image.width();
                    int right = -1;
                    for (int x = 0; x < image.width(); ++x) {
                        if (qGray(image.pixel(x, y)) > 200) {
                            left = qMin(left, x);
                            right = qMax(right, x);
                        }
                    }
                    if (right < 0) {
                        inBand = false;
                        continue;
                    }
                    if (!inBand)
                        lines.append({left, right});
                    inBand = true;
                    lines.last().first = qMin(lines.last().first, left);
                    lines.last().second = qMax(lines.last().second, right);
                }
                return lines.size() == 2;
            }(),
            5000);
    shot(QStringLiteral("shutdown-battery.png"));
    for (const auto &line : lines)
        QVERIFY2(qAbs((line.first + line.second) / 2 - image.width() / 2) <= 4,
                 qPrintable(QStringLiteral("%1..%2").arg(line.first).arg(line.second)));
}

int main(int argc, char *argv[])
{
    ProgramEnvironment environment;
    if (!environment.start("tst_menuwalk"))
        return 1;
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(1500, 50);
    // The unit's programs are recorded, not run; the card's check says its file system is not
    // clean, so that the repair question comes at start.
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    actions.setOutput("Filesystem state:         not clean\n");
    osActions = &actions;
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        TestMenuWalk test(application);
        status = QTest::qExec(&test, argc, argv);
        QThreadPool::globalInstance()->waitForDone(10000);
    }
    BootSplash::setLauncher({});
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    return status;
}

#include "tst_menuwalk.moc"
