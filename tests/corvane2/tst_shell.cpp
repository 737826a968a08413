// The program's start-up pieces that need no window: the unit's version file, the stored device
// settings, the UI helper's clock and file operations, the touch filter, the link diagnosis tick.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "interfacefakes.h"
#include "keybordlocalchanger.h"
#include "overlaysetup.h"
#include "quickitemhelper.h"
#include "startupsettings.h"
#include "toucheventfilter.h"
#include "uicontrolsplugin.h"
#include "uihelper.h"

#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include <QInputMethod>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using Velk::Library::IVelkSetting;

namespace {

// True means the file opened and the whole text was accepted. The file closes when it goes out of
// scope, so a read that follows sees the text. Folders are not created here, so writing into a
// missing folder gives false.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The marker text keeps a missing file apart from an empty one: a comparison with an empty array
// fails when the file could not be opened.
QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A window that counts what reaches it.
class CountingWindow : public QWindow
{
public:
    int mouse = 0;
    int doubleClicks = 0;
    int touches = 0;
    int keys = 0;

protected:
    // Counts by event type before handing the event on, so the window still behaves as a plain
    // QWindow. An event that an application-wide filter swallows does not get this far and is not
    // counted.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            ++mouse;
            break;
        case QEvent::MouseButtonDblClick:
            ++doubleClicks;
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            ++touches;
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            ++keys;
            break;
        default:
            break;
        }
        return QWindow::event(event);
    }
};

// The PHY of a test: the values of one tick.
class ScriptedDiagnosis : public Velk::Diagnosis::BrrDiagnosis
{
public:
    ScriptedDiagnosis() : BrrDiagnosis(QStringLiteral("eth1")) { }
    int sqi = 0;
    int link = 0;
    // A negative id means that no counter is due in this tick. 0 is a real counter id, which the
    // row "counter due, no panel" relies on.
    int counterId = -1;
    int counterValue = 0;
    QList<QList<int>> reported;

    int getSQIValue() override { return sqi; }
    int getLinkStatus() override { return link; }
    int nextErrorCounterId() override { return counterId; }
    // The id is ignored: the same scripted value comes back whichever counter is asked for.
    int readErrorCounter(int) override { return counterValue; }
    void brrStatusChangedForDevice(uchar portId, uchar linkState, uchar quality, uchar errorId,
                                   ushort value) override
    {
        // The five values are widened to int so that one list holds them in argument order and can
        // be compared as a whole. The counter value is a ushort, so 300 arrives uncut, which it
        // would not in a uchar.
        reported.append({portId, linkState, quality, errorId, value});
    }
};

// An item whose shape is the circle inside its rectangle.
class RoundItem : public QQuickItem
{
public:
    // Compares squared distances, so no root is needed, and a point on the rim counts as inside.
    // The radius comes from the width alone, so the shape fits its rectangle only when the item is
    // square, as in the 50 by 50 item of topMostItem.
    bool contains(const QPointF &point) const override
    {
        const QPointF centre(width() / 2, height() / 2);
        const QPointF d = point - centre;
        return d.x() * d.x() + d.y() * d.y() <= (width() / 2) * (width() / 2);
    }
};

// Items join the parent's child list in the order of the calls, and the cases with equal z depend
// on that order. The rectangle is in the parent's coordinates. The item is returned so that the
// caller can name it in the same statement.
QQuickItem *child(QQuickItem *parent, QQuickItem *item, const QRectF &rect, qreal z,
                  bool visible = true)
{
    item->setParentItem(parent);
    item->setPosition(rect.topLeft());
    item->setSize(rect.size());
    item->setZ(z);
    item->setVisible(visible);
    return item;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, and init() runs before
// each of those runs.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unitVersion_data();
    void unitVersion();
    void deviceSettingsFromStore_data();
    void deviceSettingsFromStore();
    void clockAnnouncesHourAtMinuteZero();
    void clockAnnouncesEachChangeOnce();
    void createDir();
    void copyFileReplacesAndKeepsOldOnFailure();
    void settingsFileAvailableFixedAtFirstRead_data();
    void settingsFileAvailableFixedAtFirstRead();
    void touchFilterSwallowsPointerInputButKeys();
    void linkStateTick_data();
    void linkStateTick();
    void bootSplashLauncherRecords();
    void topMostItem_data();
    void topMostItem();
    void keyboardMaps_data();
    void keyboardMaps();
    void keyboardMapLoadedOnLocaleChange();
    void controlsPluginIsStatic();
    void controlsPluginHoldsItsBundle();
    void overlayProfileFilesAtStart();
    void legendProfilesCopiedOnlyWhenMissing();
    void overlaySetUpSwitch_data();
    void overlaySetUpSwitch();
    void angleDisplayReachesReel_data();
    void angleDisplayReachesReel();
};

// The shipped default overlay profiles replace edited ones; the operator's default camera
// profile stays, and is provided only when missing.
void TestShell::overlayProfileFilesAtStart()
{
    QTemporaryDir config;
    QTemporaryDir settings;
    // The code under test gets folder names that end in a slash, and the paths below are built by
    // plain joining, so the slash has to be part of the name.
    const QString configDir = config.path() + QLatin1Char('/');
    const QString settingsDir = settings.path() + QLatin1Char('/');
    const QString crawler = QStringLiteral("Velk crawler system - default.xml");
    const QString push = QStringLiteral("Velk push camera system - default.xml");
    const QString camera = QStringLiteral("VelkCameraSystemDefault.xml");
    QVERIFY(writeText(configDir + crawler, "shipped crawler"));
    QVERIFY(writeText(configDir + push, "shipped push"));
    QVERIFY(writeText(configDir + camera, "shipped camera"));

    // The settings folder is empty at this point. The checks on osd/ and camera/ can pass only if
    // the two calls create these folders themselves.
    OverlaySetUp::refreshDefaultOverlayProfiles(configDir, settingsDir);
    OverlaySetUp::provideDefaultCameraProfile(configDir, settingsDir);
    QCOMPARE(readText(settingsDir + "osd/" + crawler), QByteArray("shipped crawler"));
    QCOMPARE(readText(settingsDir + "osd/" + push), QByteArray("shipped push"));
    QCOMPARE(readText(settingsDir + "camera/" + camera), QByteArray("shipped camera"));

    // These writes succeed only because the first pass has made the folders. The same two calls
    // then stand for a second program start with files changed in between.
    QVERIFY(writeText(settingsDir + "osd/" + crawler, "edited crawler"));
    QVERIFY(writeText(settingsDir + "camera/" + camera, "edited camera"));
    OverlaySetUp::refreshDefaultOverlayProfiles(configDir, settingsDir);
    OverlaySetUp::provideDefaultCameraProfile(configDir, settingsDir);
    // The two rules part here: the overlay profile is back to the shipped text, while the camera
    // profile keeps the edit.
    QCOMPARE(readText(settingsDir + "osd/" + crawler), QByteArray("shipped crawler"));
    QCOMPARE(readText(settingsDir + "camera/" + camera), QByteArray("edited camera"));

    // A shipped file that cannot be read leaves the one in place.
    QVERIFY(QFile::remove(configDir + push));
    // Only the push profile has lost its source. Code that removed the old copy before opening the
    // source would leave the marker text of readText here.
    OverlaySetUp::refreshDefaultOverlayProfiles(configDir, settingsDir);
    QCOMPARE(readText(settingsDir + "osd/" + push), QByteArray("shipped push"));
}

// The four source files cover one case each: new.json is copied, edited.json is kept as the target
// has it, capital.JSON is left out because the suffix is matched with its letter case, and
// other.txt has the wrong suffix.
void TestShell::legendProfilesCopiedOnlyWhenMissing()
{
    QTemporaryDir config;
    QTemporaryDir settings;
    const QString configDir = config.path() + QLatin1Char('/');
    const QString settingsDir = settings.path() + QLatin1Char('/');
    const QString source = configDir + "asBuiltPlanLegendProfiles/";
    const QString target = settingsDir + "asBuiltPlanLegendProfiles/";
    QVERIFY(QDir().mkpath(source));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(writeText(source + "new.json", "new"));
    QVERIFY(writeText(source + "edited.json", "shipped"));
    QVERIFY(writeText(source + "capital.JSON", "capital"));
    QVERIFY(writeText(source + "other.txt", "other"));
    QVERIFY(writeText(target + "edited.json", "operator's"));

    OverlaySetUp::copyLegendProfiles(configDir, settingsDir);
    QCOMPARE(readText(target + "new.json"), QByteArray("new"));
    QCOMPARE(readText(target + "edited.json"), QByteArray("operator's"));
    QVERIFY(!QFile::exists(target + "capital.JSON"));
    QVERIFY(!QFile::exists(target + "other.txt"));
}

// The variable works by being non-empty, not by its meaning: even "no" disables the set-up. Set
// but empty counts as not set.
void TestShell::overlaySetUpSwitch_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("any text") << QByteArray("no") << true;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestShell::overlaySetUpSwitch()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, disabled);
    qputenv("QJ2_DISABLE_OSD_INIT", value);
    QCOMPARE(OverlaySetUp::isDisabled(), disabled);
    qunsetenv("QJ2_DISABLE_OSD_INIT");
    QVERIFY(!OverlaySetUp::isDisabled());
}

void TestShell::angleDisplayReachesReel_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("unit");
    // Only the exact text "metric" gives 0. Any other text, including "Metric" and the empty one,
    // ends up as 1.
    QTest::newRow("metric") << "metric" << 0;
    QTest::newRow("imperial") << "imperial" << 1;
    QTest::newRow("letter case counts") << "Metric" << 1;
    QTest::newRow("empty") << "" << 1;
}

// A change of the overlay's angle display settings goes to the reel with its state, unit, row
// and column.
void TestShell::angleDisplayReachesReel()
{
    QFETCH(QString, units);
    QFETCH(int, unit);
    Tavrin::VideoOverlay::CVideoOverlayControl control;
    Tavrin::VideoOverlay::CVideoOverlayCapabilities capabilities;
    Tavrin::VideoOverlay::CVideoOverlayManager manager(control, capabilities);
    // State, row and column are set before the connection exists, so these changes do not reach
    // the reel and the single call expected below comes from the units alone.
    manager.setSq18bState(true);
    manager.setSq18bRow(3);
    manager.setSq18bCol(4);
    // Starts from the opposite unit so that the later setSq18bUnits is a real change. For the row
    // "metric" the manager goes from "imperial" to "metric"; for the other rows it starts at
    // "metric".
    manager.setSq18bUnits(units == QLatin1String("metric") ? QStringLiteral("imperial")
                                                           : QStringLiteral("metric"));
    FakeIVelkReel reel;
    CorvaneApplication::connectSq18bDisplay(manager, &reel);
    // Connecting without a reel must be harmless: it may neither crash nor add a second call to
    // the one expected below.
    CorvaneApplication::connectSq18bDisplay(manager, nullptr);
    manager.setSq18bUnits(units);
    QCOMPARE(reel.callNames(), QStringList({"setExternalOSD"}));
    // The order of the arguments is state, unit, row, column. The row "metric" gives true, 0, 3,
    // 4.
    const QVariantList args = reel.calls.first().args;
    QCOMPARE(args.at(0).toBool(), true);
    QCOMPARE(args.at(1).toInt(), unit);
    QCOMPARE(args.at(2).toInt(), 3);
    QCOMPARE(args.at(3).toInt(), 4);
}

void TestShell::init()
{
    // Reading a missing key stores its default: every case starts from an empty store.
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    // Removing a group name drops the keys below it as well, so values stored by an earlier row
    // cannot leak into the next one.
    settings.remove(QStringLiteral("SETTINGS_CUSTOM"));
    settings.sync();
}

void TestShell::unitVersion_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("version");
    // The first line lacks the prefix and is skipped. "RT850 2.15.0 " matches regardless of letter
    // case, and what remains after the prefix is trimmed to "2.15.0".
    QTest::newRow("second line, capital prefix, trailing blank")
            << QByteArray("Angstrom v2019\nRT850 2.15.0 \n") << QString("2.15.0");
    QTest::newRow("first matching line wins")
            << QByteArray("rt850 1.0\nrt850 2.0\n") << QString("1.0");
    QTest::newRow("prefix and blanks only") << QByteArray("rt850    \n") << QString();
    // The prefix needs a blank after it: in "rt8501.0" a digit follows directly, so the line does
    // not count.
    QTest::newRow("no prefix") << QByteArray("rt8501.0\nversion 3\n") << QString();
    // The prefix is taken out wherever it stands in the line, not just at the start: "rt850 2.1
    // rt850 beta" becomes "2.1 beta".
    QTest::newRow("every occurrence removed")
            << QByteArray("rt850 2.1 rt850 beta\n") << QString("2.1 beta");
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestShell::unitVersion()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, version);
    QTemporaryDir dir;
    const QString path = dir.filePath("angstrom-version");
    QVERIFY(writeText(path, content));
    QCOMPARE(StartupSettings::readUnitVersion(path), version);
    // A missing file gives the same empty version as an empty file, so a caller cannot tell the
    // two apart.
    QCOMPARE(StartupSettings::readUnitVersion(dir.filePath("missing")), QString());
}

void TestShell::deviceSettingsFromStore_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("hdmi");
    QTest::addColumn<bool>("joystick");
    // These are the defaults for missing keys: JPEG, full brightness, orientation 0, HDMI state 0
    // and no joystick assignment.
    QTest::newRow("nothing stored") << QVariantMap() << "image/jpeg" << 100 << 0 << 0 << false;
    QTest::newRow("joystick 1") << QVariantMap{{"JOYSTICK_ASSIGNMENT", "1"}} << "image/jpeg" << 100
                                << 0 << 0 << true;
    // A stored text other than "0" switches the assignment on, so "yes" works like "1".
    QTest::newRow("joystick yes") << QVariantMap{{"JOYSTICK_ASSIGNMENT", "yes"}} << "image/jpeg"
                                  << 100 << 0 << 0 << true;
    QTest::newRow("joystick 0") << QVariantMap{{"JOYSTICK_ASSIGNMENT", "0"}} << "image/jpeg" << 100
                                << 0 << 0 << false;
    // The enum texts are turned into numbers on the way to the device: "Down" becomes 2 and
    // "Mirroring" becomes 2.
    QTest::newRow("stored values") << QVariantMap{{"IMAGE_CODEC", "image/png"},
                                                  {"BRIGHTNESS", "40"},
                                                  {"DisplayOrientation", "Down"},
                                                  {"HdmiState", "Mirroring"}}
                                   << "image/png" << 40 << 2 << 2 << false;
    // The default applies to a missing key, not to a bad value: "bright" is not a number and gives
    // brightness 0 instead of 100.
    QTest::newRow("unknown texts give Auto, Off and 0")
            << QVariantMap{{"BRIGHTNESS", "bright"},
                           {"DisplayOrientation", "Sideways"},
                           {"HdmiState", "On"}}
            << "image/jpeg" << 0 << 0 << 0 << false;
}

void TestShell::deviceSettingsFromStore()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, format);
    QFETCH(int, brightness);
    QFETCH(int, orientation);
    QFETCH(int, hdmi);
    QFETCH(bool, joystick);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        CApplicationSettings::instance()->setCustomSetting(it.key(), it.value().toString());

    FakeIVelkSetting setting;
    FakeIVelkControlPanel panel;
    StartupSettings::applyDeviceSettings(&setting, &panel);

    // The whole list of names is compared, so an extra, missing or reordered setter fails here.
    // That also makes the fixed indexes 0 to 3 below valid.
    QCOMPARE(setting.callNames(), QStringList({"setPictureFormat", "setDisplayBrightness",
                                               "setDisplayOrientation", "setHdmiState"}));
    QCOMPARE(setting.calls.at(0).args.at(0).toString(), format);
    QCOMPARE(setting.calls.at(1).args.at(0).toInt(), brightness);
    QCOMPARE(setting.calls.at(2).args.at(0).toInt(), orientation);
    QCOMPARE(setting.calls.at(3).args.at(0).toInt(), hdmi);
    QCOMPARE(panel.callNames(), QStringList({"setJoystickAssignment"}));
    QCOMPARE(panel.calls.at(0).args.at(0).toBool(), joystick);
    // A missing device object is skipped.
    StartupSettings::applyDeviceSettings(nullptr, nullptr);
}

void TestShell::clockAnnouncesHourAtMinuteZero()
{
    UiHelper helper;
    QTime now(10, 0);
    // The lambda holds a reference to the local time, so assigning to now moves the helper's clock
    // without waiting. The variable has to outlive the updates.
    helper.setTimeSource([&now] { return now; });
    QSignalSpy hours(&helper, &UiHelper::clockHoursChanged);
    QSignalSpy minutes(&helper, &UiHelper::clockMinutesChanged);
    // Before the first update both values are 0. At 10:00 the minute therefore equals its starting
    // value, and code that looked at the hour only after a minute change would miss the 10.
    QCOMPARE(helper.clockHours(), 0);
    QCOMPARE(helper.clockMinutes(), 0);
    helper.updateClock();
    // Started during minute 0: the hour shows at once although the minute did not change.
    QCOMPARE(helper.clockHours(), 10);
    QCOMPARE(hours.count(), 1);
    QCOMPARE(minutes.count(), 0);
    // A clock set back by whole hours.
    now = QTime(7, 0);
    // From 10:00 to 7:00 the minute stays 0 again, so the hour has to be compared on its own, and
    // with a smaller value counting as a change too.
    helper.updateClock();
    QCOMPARE(helper.clockHours(), 7);
}

void TestShell::clockAnnouncesEachChangeOnce()
{
    UiHelper helper;
    QTime now(13, 59);
    helper.setTimeSource([&now] { return now; });
    QSignalSpy hours(&helper, &UiHelper::clockHoursChanged);
    QSignalSpy minutes(&helper, &UiHelper::clockMinutesChanged);
    helper.updateClock();
    // The second update sees the same 13:59 and must stay silent; the counts of 1 come from the
    // first update, which moved both values away from 0.
    helper.updateClock();
    QCOMPARE(minutes.count(), 1);
    QCOMPARE(hours.count(), 1);
    now = QTime(14, 0);
    helper.updateClock();
    QCOMPARE(minutes.last().at(0).toInt(), 0);
    QCOMPARE(hours.last().at(0).toInt(), 14);
    QCOMPARE(minutes.count(), 2);
    QCOMPARE(hours.count(), 2);
}

void TestShell::createDir()
{
    QTemporaryDir dir;
    UiHelper helper;
    const QString existing = dir.filePath("existing");
    QVERIFY(QDir().mkdir(existing));
    QVERIFY(writeText(existing + "/keep", "kept"));
    // An existing folder counts as success and its content stays untouched.
    QVERIFY(helper.createDir(existing));
    QCOMPARE(readText(existing + "/keep"), QByteArray("kept"));
    QVERIFY(helper.createDir(dir.filePath("new")));
    QVERIFY(QFileInfo(dir.filePath("new")).isDir());
    // One level is created at most. With the parent missing the call fails and leaves no part of
    // the path behind.
    QVERIFY(!helper.createDir(dir.filePath("missing/child")));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

void TestShell::copyFileReplacesAndKeepsOldOnFailure()
{
    QTemporaryDir dir;
    UiHelper helper;
    const QString source = dir.filePath("source");
    const QString dest = dir.filePath("dest");
    QVERIFY(writeText(source, "new content"));
    QVERIFY(writeText(dest, "old content"));
    // QFile::copy refuses an existing destination, so a plain call to it would not pass this
    // check.
    QVERIFY(helper.copyFile(source, dest));
    QCOMPARE(readText(dest), QByteArray("new content"));
    // A failed copy leaves the destination as it was.
    QVERIFY(writeText(dest, "old content"));
    QVERIFY(!helper.copyFile(dir.filePath("no such source"), dest));
    QCOMPARE(readText(dest), QByteArray("old content"));
    // Source and destination are the two files expected. Hidden files are listed as well, so a
    // temporary file left by the failed copy would raise the count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QVERIFY(!helper.copyFile(source, dir.filePath("missing/dest")));
}

void TestShell::settingsFileAvailableFixedAtFirstRead_data()
{
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<bool>("available");
    QTest::newRow("missing") << "" << false;
    QTest::newRow("a regular file") << "file" << true;
    QTest::newRow("a folder of that name") << "folder" << false;
}

// Whether the application state settings existed when the program started: the answer of the
// first read holds for the whole run, whatever happens to the file afterwards.
void TestShell::settingsFileAvailableFixedAtFirstRead()
{
    QFETCH(QString, atStart);
    QFETCH(bool, available);
    QTemporaryDir root;
    // The prefix moves the looked-up path into the temporary folder, so the real settings of the
    // machine play no part. It has to be set before the helper is asked for the first time.
    qputenv("CORVANE_ROOT", root.path().toUtf8());
    const QString folder = root.path() + QStringLiteral("/media/sdcard/.config/Ostrel");
    const QString path = folder + QStringLiteral("/Tavrin Merivane.conf");
    QVERIFY(QDir().mkpath(folder));
    if (atStart == QLatin1String("file"))
        QVERIFY(writeText(path, "[General]\n"));
    else if (atStart == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    UiHelper helper;
    QCOMPARE(helper.settingsFileAvailable(), available);
    // Turns the situation round after the first read: an existing file goes, while a missing file
    // or a folder gives way to a real file. removeRecursively also returns true when there is
    // nothing to remove, which the row "missing" needs.
    if (available)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(QDir(path).removeRecursively() && writeText(path, "[General]\n"));
    QCOMPARE(helper.settingsFileAvailable(), available);
    QCOMPARE(helper.property("settingsFileAvailable").toBool(), available);
    // The answer is kept per helper object. A new helper looks at the disk again and sees the
    // changed situation, hence the opposite value.
    QCOMPARE(UiHelper().settingsFileAvailable(), !available);
    qunsetenv("CORVANE_ROOT");
}

void TestShell::touchFilterSwallowsPointerInputButKeys()
{
    CountingWindow window;
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTouchDevice *touchScreen = QTest::createTouchDevice();

    auto input = [&] {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        // A touch sequence sends its event when the temporary object dies at the end of the
        // statement, so press and release arrive as two separate events.
        QTest::touchEvent(&window, touchScreen).press(0, QPoint(20, 20), &window);
        QTest::touchEvent(&window, touchScreen).release(0, QPoint(20, 20), &window);
        QTest::keyClick(&window, Qt::Key_A);
    };

    // A run without the filter shows that mouse and key input reaches the window at all. Without
    // it, the zeros below could also come from input that was never delivered.
    input();
    QVERIFY(window.mouse > 0);
    QVERIFY(window.doubleClicks > 0);
    QVERIFY(window.keys > 0);

    TouchEventFilter filter;
    // A filter on the application object sees events before the window's event() does, so what it
    // swallows does not reach the counters.
    qApp->installEventFilter(&filter);
    window.mouse = window.doubleClicks = window.touches = window.keys = 0;
    input();
    qApp->removeEventFilter(&filter);
    QCOMPARE(window.mouse, 0);
    QCOMPARE(window.doubleClicks, 0);
    QCOMPARE(window.touches, 0);
    // One key click is a press and a release, which makes two events.
    QCOMPARE(window.keys, 2);
}

void TestShell::linkStateTick_data()
{
    QTest::addColumn<int>("counterId");
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<int>("toDiagnosis");
    QTest::addColumn<int>("toPanel");
    QTest::newRow("counter due, panel") << 3 << true << 1 << 1;
    QTest::newRow("no counter, panel") << -1 << true << 0 << 1;
    QTest::newRow("counter due, no panel") << 0 << false << 1 << 0;
}

void TestShell::linkStateTick()
{
    QFETCH(int, counterId);
    QFETCH(bool, withPanel);
    QFETCH(int, toDiagnosis);
    QFETCH(int, toPanel);
    ScriptedDiagnosis diagnosis;
    diagnosis.sqi = 5;
    diagnosis.link = 1;
    diagnosis.counterId = counterId;
    diagnosis.counterValue = 300;
    FakeIVelkControlPanel panel;
    // One tick reports on two paths: to the diagnosis object only when a counter is due, and to
    // the panel whenever there is one.
    CorvaneApplication::reportLinkState(diagnosis, withPanel ? &panel : nullptr);
    QCOMPARE(diagnosis.reported.size(), toDiagnosis);
    if (toDiagnosis)
        QCOMPARE(diagnosis.reported.first(), QList<int>({6, 1, 5, counterId, 300}));
    // The panel is told about the link even when no counter is due, as the row with id -1 expects
    // one call.
    QCOMPARE(panel.calls.size(), toPanel);
    if (toPanel) {
        QCOMPARE(panel.calls.first().name, QString("sendBrrDiagnoseState"));
        QCOMPARE(panel.calls.first().args.at(0).toInt(), 6);
        QCOMPARE(panel.calls.first().args.at(1).toInt(), 1);
        QCOMPARE(panel.calls.first().args.at(2).toInt(), 5);
        QCOMPARE(panel.calls.first().args.at(4).toInt(), 300);
    }
}

void TestShell::bootSplashLauncherRecords()
{
    QStringList recorded;
    BootSplash::setLauncher([&recorded](const QString &program, const QStringList &arguments) {
        // The bar between the arguments shows where one ends: "PROGRESS 65" is passed as a single
        // argument, not as two.
        recorded.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char('|')));
        return true;
    });
    BootSplash::setProgress(65);
    BootSplash::end();
    // A value or a second end after the end goes nowhere.
    BootSplash::setProgress(95);
    BootSplash::end();
    // The launcher is static and refers to the local list, so it has to be taken out before this
    // function returns.
    BootSplash::setLauncher({});
    QCOMPARE(recorded, QStringList({"psplash-write PROGRESS 65", "psplash-write QUIT"}));
    // Without the client program under the root prefix nothing is started.
    qputenv("CORVANE_ROOT", QTemporaryDir().path().toUtf8());
    // The temporary folder was deleted at the end of the statement above, so the prefix points to
    // a path that no longer exists and no client program is found.
    QCOMPARE(BootSplash::clientProgram(), QString());
    qunsetenv("CORVANE_ROOT");
}

void TestShell::topMostItem_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("expected");
    QTest::newRow("greater z wins") << QPointF(15, 15) << "high";
    QTest::newRow("equal z: earlier child") << QPointF(75, 15) << "firstEqual";
    // The hidden item has the greatest z of all and covers the point, yet it is passed over.
    QTest::newRow("hidden child never") << QPointF(150, 15) << "";
    QTest::newRow("inside the round child's shape") << QPointF(225, 25) << "round";
    // Inside the round item the point is (1, 1), which is 24 away from the centre on both axes:
    // 576 + 576 = 1152, more than 25 squared = 625. So contains() says no and the item beneath is
    // found, although its z is lower.
    QTest::newRow("corner outside the round child's shape") << QPointF(201, 1) << "underRound";
    QTest::newRow("nothing there") << QPointF(500, 500) << "";
    // In the parent's coordinates the grandchild covers x from 300 to 340, so the point lies on
    // it. Its holder is only 1 by 1 and is missed, and the search does not go deeper.
    QTest::newRow("grandchild not searched") << QPointF(310, 10) << "";
}

void TestShell::topMostItem()
{
    QFETCH(QPointF, point);
    QFETCH(QString, expected);
    QQuickItem parent;
    parent.setSize(QSizeF(400, 400));
    child(&parent, new QQuickItem, QRectF(0, 0, 50, 50), 1)->setObjectName("low");
    child(&parent, new QQuickItem, QRectF(10, 10, 20, 20), 2)->setObjectName("high");
    // firstEqual and secondEqual share rectangle and z, so the order of these two lines alone
    // decides which one is expected.
    child(&parent, new QQuickItem, QRectF(60, 0, 30, 30), 1)->setObjectName("firstEqual");
    child(&parent, new QQuickItem, QRectF(60, 0, 30, 30), 1)->setObjectName("secondEqual");
    child(&parent, new QQuickItem, QRectF(140, 0, 30, 30), 9, false)->setObjectName("hidden");
    child(&parent, new QQuickItem, QRectF(200, 0, 50, 50), 0)->setObjectName("underRound");
    child(&parent, new RoundItem, QRectF(200, 0, 50, 50), 5)->setObjectName("round");
    QQuickItem *holder = child(&parent, new QQuickItem, QRectF(300, 0, 1, 1), 0);
    holder->setObjectName("holder");
    child(holder, new QQuickItem, QRectF(0, 0, 40, 40), 0)->setObjectName("grandchild");

    QuickItemHelper helper;
    QQuickItem *found = helper.topMostItemAtPos(&parent, point.x(), point.y());
    QCOMPARE(found ? found->objectName() : QString(), expected);
    // Neither a null parent nor one without children may crash; both give null.
    QVERIFY(!helper.topMostItemAtPos(nullptr, 0, 0));
    QQuickItem empty;
    QVERIFY(!helper.topMostItemAtPos(&empty, 0, 0));
}

void TestShell::keyboardMaps_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("file");
    QTest::newRow("United States") << int(QLocale::UnitedStates) << "qwerty/uk.qmap";
    QTest::newRow("Germany") << int(QLocale::Germany) << "qwertz/de-latin1.qmap";
    // The texts are compared as they stand, so the double slash is part of the expected value. As
    // a path it leads to the same file as a single one.
    QTest::newRow("France keeps its double slash")
            << int(QLocale::France) << "azerty//fr-latin1.qmap";
    QTest::newRow("Norway") << int(QLocale::Norway) << "qwerty/no-latin1.qmap";
    QTest::newRow("Poland") << int(QLocale::Poland) << "qwerty/pl4.qmap";
    QTest::newRow("United Kingdom falls back") << int(QLocale::UnitedKingdom) << "qwerty/uk.qmap";
    QTest::newRow("no country") << int(QLocale::AnyCountry) << "qwerty/uk.qmap";
}

void TestShell::keyboardMaps()
{
    QFETCH(int, country);
    QFETCH(QString, file);
    QCOMPARE(Velk::KeybordLocalChanger::mapFileFor(QLocale::Country(country)), file);
}

void TestShell::keyboardMapLoadedOnLocaleChange()
{
    QTemporaryDir root;
    qputenv("CORVANE_ROOT", root.path().toUtf8());
    QCOMPARE(Velk::KeybordLocalChanger::mapDirectory(), root.path() + "/usr/local/corvane2/qmaps/");
    QStringList loaded;
    // The loader is static and writes into a local list, so it is reset right after the call under
    // test. It answers true as if the map had been loaded.
    Velk::KeybordLocalChanger::setMapLoader([&loaded](const QString &path) {
        loaded.append(path);
        return true;
    });
    Velk::KeybordLocalChanger changer;
    changer.onLocalChanged();
    Velk::KeybordLocalChanger::setMapLoader({});
    // The expected map is worked out from the locale that the input method has now, so the test
    // does not depend on the language of the machine it runs on.
    const QLocale::Country country = QGuiApplication::inputMethod()->locale().country();
    QCOMPARE(loaded, QStringList({root.path() + "/usr/local/corvane2/qmaps/"
                                  + Velk::KeybordLocalChanger::mapFileFor(country)}));
    // Without the platform's loader (not on EGLFS) nothing is loaded and nothing breaks.
    changer.onLocalChanged();
    qunsetenv("CORVANE_ROOT");
}

void TestShell::controlsPluginIsStatic()
{
    const auto plugins = QPluginLoader::staticPlugins();
    // Searches by the class name in the plug-in's metadata, so no plug-in has to be created just
    // to find the right one.
    const auto found = std::find_if(plugins.begin(), plugins.end(), [](const QStaticPlugin &p) {
        return p.metaData().value(QStringLiteral("className")).toString()
               == QLatin1String("CUiControlsPlugin");
    });
    QVERIFY(found != plugins.end());
    const QJsonObject metaData = found->metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    QCOMPARE(metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("uri")),
             QJsonValue(QJsonArray{QStringLiteral("com.tavrin.uicontrols")}));
    // instance() creates the plug-in's root object on first use. The cast gives null if that
    // object is not a QML extension plug-in.
    auto *plugin = qobject_cast<QQmlExtensionPlugin *>(found->instance());
    QVERIFY(plugin);
    // Registers nothing: the controls come as resources.
    plugin->registerTypes("com.tavrin.uicontrols");
}

// The controls' bundle as the program's start and end register it (outside any namespace, as
// Qt's resource macros require).
static void registerControlsBundle()
{
    Q_INIT_RESOURCE(uicontrols);
}

static void unregisterControlsBundle()
{
    Q_CLEANUP_RESOURCE(uicontrols);
}

// This test has no program QML bundle beside it: the controls module is there only through the
// plug-in's bundle, registered at start and while a plug-in lives.
void TestShell::controlsPluginHoldsItsBundle()
{
    const QString qmldir = QStringLiteral(":/qml/controls/qmldir");
    QVERIFY(QFile::exists(qmldir));
    // Takes away the registration made at start, so that what is seen inside the block below can
    // come only from the plug-in object.
    unregisterControlsBundle();
    QVERIFY(!QFile::exists(qmldir));
    {
        CUiControlsPlugin plugin;
        // Declared after the plug-in, the file is closed before the plug-in goes and takes the
        // bundle with it.
        QFile file(qmldir);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("module controls"));
    }
    QVERIFY(!QFile::exists(qmldir));
    // Puts the registration from the start back, so the rest of the process finds the bundle as it
    // was before this test.
    registerControlsBundle();
    QVERIFY(QFile::exists(qmldir));
}

// Links the static plug-in in and registers it at start. Without this line controlsPluginIsStatic
// would not find it among the static plug-ins.
Q_IMPORT_PLUGIN(CUiControlsPlugin)

QTEST_MAIN(TestShell)

#include "tst_shell.moc"
