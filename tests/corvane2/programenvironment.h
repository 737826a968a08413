#pragma once

#include "bootsplash.h"
#include "corvaneapplication.h"

#include "../libprojectdb/sqlite3tool.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicesystem/mosquittobroker.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libsharedbase/system/commandrunner.h"
#include "testsupport/copytree.h"
#include "testsupport/stallwatch.h"
#include "testsupport/udevtestbed.h"
#include "testsupport/xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

// The system commands the program runs (mount, umount, date, ...) are recorded and never reach
// the machine, where a test may run as root. mount and umount of the USB stick put its line into
// the test's mount table and take it out, as the unit's mount configuration does.
class RecordingCommandRunner : public Tavrin::Shared::ICommandRunner
{
public:
    QString table;
    QString stickLine;

    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int) override
    {
        QMutexLocker locker(&m_mutex);
        m_calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        Tavrin::Shared::CommandResult result;
        result.started = true;
        if (!stickLine.isEmpty()
            && (program == QLatin1String("mount") || program == QLatin1String("umount"))) {
            QStringList lines = readTable();
            const bool mounted = lines.contains(stickLine);
            const bool mounting = program == QLatin1String("mount");
            result.exitCode = mounted == mounting ? 32 : 0;
            if (mounting)
                lines << stickLine;
            else
                lines.removeAll(stickLine);
            lines.removeDuplicates();
            writeTable(lines);
        }
        return result;
    }

    QStringList calls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls;
    }

    QStringList readTable() const
    {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void writeTable(const QStringList &lines) const
    {
        QFile file(table);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
};

// USB disks come from the udev testbed of the drive tests: the test restarts itself under
// umockdev-run once, before anything else. False when it could not.
inline bool runUnderUdevTestbed(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    if (runUnderUdevTestbed(CORVANE_TEST_SOURCE_DIR "/../libsharedbase/data/usbdisks.umockdev",
                            arguments))
        return true;
    fprintf(stderr, "umockdev-run could not be started\n");
    return false;
}

// What the real program needs around it in a test, set up before its application object exists:
// an X server of the test's own with the virtual keyboard as input method (as the program's entry
// point sets it), a copy of the fixture root as the program's root, a broker on a free loopback
// port and the settings that point the device system at it. Everything lives as long as this.
class ProgramEnvironment
{
public:
    // False after naming on standard error, under the test's name, what did not start.
    // Without a camera the fallback frame is the live picture, drawn at that rate: the software
    // renderer draws the whole window for each (about 40 ms of processor time), most of a walk's
    // time, so walks that only look at screens show it once a second; a walk that records it
    // asks for a rate its clips need (the unit keeps 30).
    bool start(const char *testName, int fallbackFramesPerSecond = 1)
    {
        const QString display = m_xvfb.start(1280, 800);
        if (display.isEmpty()) {
            fprintf(stderr, "%s: Xvfb did not start\n", testName);
            return false;
        }
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
        if (!m_root.isValid()
            || !TestSupport::copyTree(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/root"),
                                      m_root.path())) {
            fprintf(stderr, "%s: the fixture root was not copied\n", testName);
            return false;
        }
        qputenv("CORVANE_ROOT", m_root.path().toUtf8());
        if (!m_broker.start()) {
            fprintf(stderr, "%s: the broker did not start\n", testName);
            return false;
        }
        QDir(m_root.path()).mkpath(QStringLiteral("etc"));
        m_commands.table = m_root.path() + QStringLiteral("/etc/mtab");
        m_commands.writeTable({QStringLiteral("/dev/mmcblk0p2 / ext4 rw 0 0")});
        Tavrin::Shared::ICommandRunner::place(&m_commands);
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("100"));
        settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(m_broker.port()));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        Velk::Multimedia::VideoInputPipeline::setFallbackFrameRate(fallbackFramesPerSecond);
        // The map's servers on a loopback port nothing listens on: no request leaves the machine.
        settings.setValue(QStringLiteral("OSM_TILE_HOST"), QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(QStringLiteral("OSM_GEOCODING_HOST"),
                          QStringLiteral("http://127.0.0.1:9"));
        return true;
    }

    ~ProgramEnvironment() { Tavrin::Shared::ICommandRunner::place(nullptr); }

    // A FAT32 stick at /media/usbdrive of the root, mounted; the test runs under the udev
    // testbed (runUnderUdevTestbed), which lists the stick as /dev/sdb. Its folder, or "".
    QString addUsbDrive()
    {
        const QDir root(m_root.path());
        if (!root.mkpath(QStringLiteral("dev")) || !root.mkpath(QStringLiteral("media/usbdrive")))
            return QString();
        QProcess mkfs;
        mkfs.start(QStringLiteral("mkfs.fat"),
                   {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("32"),
                    root.filePath(QStringLiteral("dev/sdb1")), QStringLiteral("40000")});
        if (!mkfs.waitForFinished(30000) || mkfs.exitCode() != 0)
            return QString();
        m_commands.stickLine = QStringLiteral("/dev/sdb1 /media/usbdrive vfat rw,relatime 0 0");
        m_commands.writeTable(m_commands.readTable() << m_commands.stickLine);
        return root.filePath(QStringLiteral("media/usbdrive"));
    }

    // The stick pulled (its mount line gone, nothing to mount) or put back in.
    void setUsbDrivePlugged(bool plugged)
    {
        if (!plugged && !m_commands.stickLine.isEmpty()) {
            m_pulledLine = m_commands.stickLine;
            m_commands.stickLine.clear();
            QStringList lines = m_commands.readTable();
            lines.removeAll(m_pulledLine);
            m_commands.writeTable(lines);
        } else if (plugged && !m_pulledLine.isEmpty()) {
            m_commands.stickLine = m_pulledLine;
            m_pulledLine.clear();
            m_commands.writeTable(m_commands.readTable() << m_commands.stickLine);
        }
    }

    QString rootPath() const { return m_root.path(); }
    const RecordingCommandRunner &commands() const { return m_commands; }

private:
    XvfbDisplay m_xvfb;
    QTemporaryDir m_root;
    MosquittoBroker m_broker;
    RecordingCommandRunner m_commands;
    QString m_pulledLine;
};

// A QML expression evaluated in the context of the engine's first root object (the main window);
// an error is logged and gives an invalid value.
inline QVariant mainWindowValue(QQmlApplicationEngine *engine, const QString &expression)
{
    QObject *root = engine->rootObjects().value(0);
    if (!root)
        return QVariant();
    QQmlExpression evaluated(engine->contextForObject(root), root, expression);
    const QVariant value = evaluated.evaluate();
    if (evaluated.hasError())
        qWarning("%s", qPrintable(evaluated.error().toString()));
    return value;
}

// The first visible item of that name under the root, depth first.
inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findVisibleItem(child, name))
            return found;
    }
    return nullptr;
}

// Points the device system at a serial gateway on that terminal, waiting long enough for it.
inline void useSerialGateway(const QString &terminal)
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("CANBUS_PORT"), terminal + QStringLiteral(";115200"));
    settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("10000"));
}

// Every warning of the QML engine the program logs, and every "component not ready", collected
// from its install on (before the test run's own handler, which it passes on to). Not only those
// that name a QML file: the engine's own ("QQmlComponent: ...", "<Unknown File>: ...", its
// logging categories) name none.
class QmlProblemLog
{
public:
    static void install() { previous() = qInstallMessageHandler(&QmlProblemLog::record); }
    static bool isQmlProblem(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
    {
        if (message.contains(QLatin1String("component not ready"), Qt::CaseInsensitive))
            return true;
        if (type == QtDebugMsg || type == QtInfoMsg)
            return false;
        const QLatin1String category(context.category ? context.category : "");
        return message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String("file:/"))
               || message.startsWith(QLatin1String("<Unknown File>"))
               || message.startsWith(QLatin1String("QQml"))
               || message.startsWith(QLatin1String("QQuick"))
               || message.startsWith(QLatin1String("QML "))
               || category.startsWith(QLatin1String("qt.qml"))
               || category.startsWith(QLatin1String("qt.quick"));
    }
    static QStringList take()
    {
        QMutexLocker locker(&mutex());
        QStringList taken;
        taken.swap(problems());
        return taken;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (isQmlProblem(type, context, message)) {
            QMutexLocker locker(&mutex());
            problems().append(message);
        }
        if (previous())
            previous()(type, context, message);
    }
    static QMutex &mutex()
    {
        static QMutex instance;
        return instance;
    }
    static QStringList &problems()
    {
        static QStringList instance;
        return instance;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler instance = nullptr;
        return instance;
    }
};

// Points the video input at the loopback camera stream only.
inline void useLoopbackCamera()
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("VELK_CAMERA_STREAM_ADDRESS"), QStringLiteral("127.0.0.1"));
}

// The next start is the unit's first: the first-start screen asks for language and units, and
// no project of an earlier run is remembered (the last one, the creation form's last choices).
inline void askFirstStartQuestions()
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.remove(QStringLiteral("ApplicationState/LastProjectPath"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("TRUE"));
    for (const char *key :
         {"PROJECT_COUNTRY", "PROJECT_LANGUAGE", "PROJECT_STANDARD", "PROJECT_TYPE"})
        settings.remove(QLatin1String(key));
}

// The operator at the real program's window: values of the main window's QML context, the screen
// manager's current screen, taps where the items lie, and pictures of the window (in the folder
// of CORVANE_SCREENSHOT_DIR, else the test's working folder). A walk's test class derives from it.
class ProgramWalker
{
public:
    // settleMs: how long a picture waits for the screen's moves to end.
    explicit ProgramWalker(CorvaneApplication &application, int settleMs = 100)
        : m_application(application), m_settleMs(settleMs)
    { }

    QVariant value(const QString &expression) const
    {
        return mainWindowValue(m_application.engine(), expression);
    }
    QString currentKey() const
    {
        return value(QStringLiteral("screenManager.currentItemName()")).toString();
    }
    QQuickItem *currentScreen() const
    {
        return value(QStringLiteral("screenManager._stackView.currentItem")).value<QQuickItem *>();
    }
    static QQuickItem *findVisible(QQuickItem *root, const QString &name)
    {
        return findVisibleItem(root, name);
    }
    static QPoint scenePoint(QQuickItem *item, QPointF at = QPointF(-1, -1))
    {
        if (at.x() < 0)
            at = QPointF(item->width() / 2, item->height() / 2);
        return item->mapToScene(at).toPoint();
    }
    // A click where the operator would tap: the centre of the item, or a point of it.
    void tap(QQuickItem *item, QPointF at = QPointF(-1, -1)) const
    {
        QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier,
                          scenePoint(item, at));
    }
    // A finger's drags from a point by `dy` (up when negative), repeated until `done` holds or
    // a few drags have not brought it.
    template<typename Done>
    bool dragUntil(QPoint from, int dy, Done done) const
    {
        QWindow *window = m_application.mainWindow();
        for (int drag = 0; drag < 8 && !done(); ++drag) {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from + QPoint(0, dy * step / 10), 10);
            // Held still before it lets go: no flick runs on after the drag.
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy), 300);
            QTest::qWait(100);
        }
        return done();
    }
    // Whether the open drop-down list `list` (a combo box) can be dragged until its last row
    // stands whole on the window, and back until its caption does.
    bool wholeListReachable(QQuickItem *list) const
    {
        const int count = list->property("count").toInt();
        QQuickItem *first = findVisible(list, QStringLiteral("comboItem0"));
        QQuickItem *last = findVisible(list, QStringLiteral("comboItem%1").arg(count - 1));
        if (!first || !last)
            return false;
        const auto top = [](QQuickItem *item) {
            return item->mapToScene(QPointF(0, 0)).y();
        };
        const auto bottom = [](QQuickItem *item) {
            return item->mapToScene(QPointF(0, item->height())).y();
        };
        const int height = m_application.mainWindow()->height();
        // Start on the list's first row: the drag moves what lies under the finger.
        const QPoint start(scenePoint(first).x(), height - 150);
        if (!dragUntil(start, -400, [&] { return bottom(last) <= height; })) {
            qWarning("last row of %s at %g", qPrintable(list->objectName()), bottom(last));
            return false;
        }
        const QPoint back(start.x(), 200);
        return dragUntil(back, 400, [&] { return top(list) >= 94; });
    }
    // The item under the current screen, or under `under`.
    bool tapNamed(const QString &name, QQuickItem *under = nullptr) const
    {
        QQuickItem *item = findVisible(under ? under : currentScreen(), name);
        if (!item) {
            qWarning("no visible %s on %s", qPrintable(name), qPrintable(currentKey()));
            return false;
        }
        tap(item);
        return true;
    }
    // True once the current screen is the one asked for and shown.
    bool waitForScreen(const QString &key, int timeoutMs = 10000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            QQuickItem *screen = currentScreen();
            if (currentKey() == key && screen && screen->isVisible())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    static QString homeScreenKey() { return QStringLiteral("Screens::InspectionScreen"); }
    static QString menuScreenKey() { return QStringLiteral("Velk::DashboardMenuScreen"); }
    QQuickItem *windowItem() const { return m_application.mainWindow()->contentItem(); }

    // On the current screen, else anywhere on the window (the status bar, the home frame); an
    // item of a page slid out of view is no item to tap.
    QQuickItem *findNamed(const QString &name) const
    {
        QQuickItem *item = findVisible(currentScreen(), name);
        if (!item || !onWindow(item))
            item = findVisible(windowItem(), name);
        return item && onWindow(item) ? item : nullptr;
    }
    bool onWindow(QQuickItem *item) const
    {
        return QRectF(QPointF(0, 0), QSizeF(windowItem()->width(), windowItem()->height()))
                .contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    }
    // Of the items of those names shown on the window, the pairs that overlap ("a over b") and
    // those that reach past `area` ("a cut"), where an area is given: what one covers, or the
    // edge cuts, the operator neither reads nor taps.
    QStringList overlapping(const QStringList &names, QQuickItem *area = nullptr) const
    {
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QList<QPair<QString, QRectF>> shown;
        for (const QString &name : names) {
            QQuickItem *item = findVisible(windowItem(), name);
            if (item && item->width() > 0 && item->height() > 0)
                shown.append({name, sceneRect(item)});
        }
        QStringList found;
        for (int i = 0; i < shown.size(); ++i) {
            const QRectF &rect = shown.at(i).second;
            if (area && !sceneRect(area).contains(rect))
                found << shown.at(i).first + QStringLiteral(" cut");
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRectF common = rect.intersected(shown.at(j).second);
                if (common.width() > 0 && common.height() > 0)
                    found << shown.at(i).first + QStringLiteral(" over ") + shown.at(j).first;
            }
        }
        return found;
    }
    // The first visible, enabled item on the current screen whose "text" is that text.
    QQuickItem *findText(const QString &text) const { return findText(currentScreen(), text); }
    bool tapText(const QString &text) const
    {
        QQuickItem *item = findText(text);
        if (!item) {
            qWarning("no visible \"%s\" on %s", qPrintable(text), qPrintable(currentKey()));
            return false;
        }
        tap(item);
        return true;
    }
    void doubleTap(QPoint point) const
    {
        auto *window = m_application.mainWindow();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, point);
    }

    // What the message box on top says, or "". A box whose caption or body is cut fails the
    // test: the operator must read the whole of it.
    QString messageText() const
    {
        if (currentKey() != QLatin1String("MessageBox"))
            return QString();
        checkMessageShownWhole();
        QQuickItem *body = findVisible(currentScreen(), QStringLiteral("bodyText"));
        return body ? body->property("text").toString() : QString();
    }
    void checkMessageShownWhole() const
    {
        for (const char *name : {"captionText", "bodyText"}) {
            QQuickItem *text = findVisible(currentScreen(), QLatin1String(name));
            if (!text)
                continue;
            const bool cut = text->property("truncated").toBool()
                             || text->property("contentHeight").toReal() > text->height() + 1
                             || text->property("contentWidth").toReal() > text->width() + 1;
            if (cut) {
                const QByteArray what = QByteArray("the message box's ") + name
                                        + " is cut: " + text->property("text").toString().toUtf8();
                QTest::qFail(what.constData(), __FILE__, __LINE__);
            }
        }
    }
    // Message boxes left on top are answered as the operator would: OK, else No; a form left on
    // the way home gives up its input.
    void answerMessageBoxes() const
    {
        for (int i = 0; i < 4 && currentKey() == QLatin1String("MessageBox"); ++i) {
            checkMessageShownWhole();
            QQuickItem *answer = findVisible(currentScreen(), QStringLiteral("okButton"));
            if (!answer && messageText().contains(QLatin1String("discard your input")))
                answer = findVisible(currentScreen(), QStringLiteral("yesButton"));
            if (!answer)
                answer = findVisible(currentScreen(), QStringLiteral("noButton"));
            if (!answer)
                return;
            // Until the box has gone: a box slow to close on a busy machine is not answered
            // twice, which would tap what lies under it.
            const QPointer<QQuickItem> box(currentScreen());
            tap(answer);
            (void)QTest::qWaitFor([&] { return !box || currentScreen() != box; }, 5000);
            QTest::qWait(150);
        }
    }
    // Back to home by the buttons a screen offers: home, else back, cancel, exit or close, a few
    // times; the cloud screen, logged in, is left by logging out.
    bool goHome() const
    {
        for (int i = 0; i < 8; ++i) {
            answerMessageBoxes();
            if (currentKey() == homeScreenKey()
                && value(QStringLiteral("pageStack.depth")).toInt() == 1)
                return true;
            // The waiting box covers every screen; the operator cancels it first.
            QQuickItem *box = findVisible(windowItem(), QStringLiteral("waitingBox_Main"));
            QQuickItem *boxCancel =
                    box ? findVisible(box, QStringLiteral("cancelButton")) : nullptr;
            if (boxCancel) {
                tap(boxCancel);
                QTest::qWait(200);
                continue;
            }
            const QPointer<QQuickItem> screen(currentScreen());
            const int depth = value(QStringLiteral("pageStack.depth")).toInt();
            const auto wayOut = [this]() -> QQuickItem * {
                for (const char *way :
                     {"homeButton", "overviewHomeButton", "backButton", "cancelButton",
                      "exitButton", "closeButton", "logoutButton"}) {
                    QQuickItem *item = findVisible(currentScreen(), QLatin1String(way));
                    if (item && item->isEnabled())
                        return item;
                }
                return nullptr;
            };
            if (QQuickItem *item = wayOut()) {
                tap(item);
            } else {
                // A screen at work offers no way out until it ends with a box of its own (the
                // contacts export copying to the stick), or until its way out is enabled again
                // (a 3D tool while the camera still turns): wait for either or another screen.
                if (!QTest::qWaitFor(
                            [&] {
                                return !screen || currentScreen() != screen
                                       || currentKey() == QLatin1String("MessageBox") || wayOut();
                            },
                            15000))
                    return false;
                continue;
            }
            // Until the screen has changed: a screen slow to close on a busy machine is not
            // left twice, which would tap what lies under it.
            (void)QTest::qWaitFor(
                    [&] {
                        return !screen || currentScreen() != screen
                               || value(QStringLiteral("pageStack.depth")).toInt() != depth;
                    },
                    5000);
            QTest::qWait(200);
        }
        return waitForScreen(homeScreenKey(), 10000);
    }
    // The dashboard menu, slid to that page (0 the first).
    bool openMenuAtPage(int page) const
    {
        const QString index =
                QStringLiteral("screenManager._stackView.currentItem.menuPageView.currentIndex");
        answerMessageBoxes();
        if (currentKey() != menuScreenKey()) {
            if (!tapNamed(QStringLiteral("menuButton")) || !waitForScreen(menuScreenKey()))
                return false;
        }
        for (int i = 0; i < 4 && value(index).toInt() != page; ++i) {
            const int before = value(index).toInt();
            if (!tapNamed(before < page ? QStringLiteral("slideRightButton")
                                        : QStringLiteral("slideLeftButton")))
                return false;
            QDeadlineTimer deadline(5000);
            while (value(index).toInt() == before && !deadline.hasExpired())
                QTest::qWait(20);
        }
        // The page view's move ends before the tap: a press on a moving page stops it and taps
        // nothing. The move takes its frames, many more than its time on a busy machine.
        const QString view = QStringLiteral("screenManager._stackView.currentItem.menuPageView");
        (void)QTest::qWaitFor(
                [&] {
                    return !value(view + QStringLiteral(".moving")).toBool()
                           && qAbs(value(view + QStringLiteral(".contentX")).toDouble()
                                   - value(index).toInt()
                                             * value(view + QStringLiteral(".width")).toDouble())
                                      < 0.5;
                },
                5000);
        QTest::qWait(100);
        return value(index).toInt() == page;
    }

    // Questions left from the start (the card's state) answered, as the operator would; true
    // once home shows.
    bool answerStartQuestions() const
    {
        for (int i = 0; i < 3 && currentKey() == QLatin1String("MessageBox"); ++i) {
            if (!tapNamed(QStringLiteral("okButton")))
                tapNamed(QStringLiteral("noButton"));
            QTest::qWait(200);
        }
        return waitForScreen(QStringLiteral("Screens::InspectionScreen"));
    }
    QDir shotFolder() const { return m_shots; }
    // The pictures' folder, made when missing; false when it cannot be.
    bool openShotFolder()
    {
        const QByteArray folder = qgetenv("CORVANE_SCREENSHOT_DIR");
        m_shots = QDir(folder.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(folder));
        if (!m_shots.mkpath(QStringLiteral(".")))
            return false;
        qInfo("screenshots in %s", qPrintable(m_shots.absolutePath()));
        return true;
    }
    QImage shot(const QString &name) const
    {
        QTest::qWait(m_settleMs);
        const QImage image = windowPicture();
        // Quality 80 is zlib's fastest level: a few times quicker than the default for pictures
        // only looked at, a little larger.
        if (!image.save(m_shots.filePath(name), "PNG", 80))
            qWarning("screenshot %s not saved", qPrintable(name));
        return image;
    }
    // How many times the window was drawn and shown in that time (its buffer swaps, counted on
    // the render thread).
    int framesDrawnIn(int msecs) const
    {
        auto frames = std::make_shared<std::atomic<int>>(0);
        const QMetaObject::Connection counting = QObject::connect(
                m_application.mainWindow(), &QQuickWindow::frameSwapped, m_application.mainWindow(),
                [frames] { frames->fetch_add(1); }, Qt::DirectConnection);
        QTest::qWait(msecs);
        QObject::disconnect(counting);
        return frames->load();
    }

    // The sliding panel whose "expanded" property the path names stands open: expanded and at its
    // full size. Its slide is slow on a loaded machine, and a tap while it moves lands on what it
    // passes over.
    bool panelStandsOpen(const QString &expandedPath) const
    {
        const QString suffix = QStringLiteral(".expanded");
        QObject *panel = expandedPath.endsWith(suffix)
                                 ? value(expandedPath.chopped(suffix.size())).value<QObject *>()
                                 : nullptr;
        if (!panel || !panel->property("expanded").toBool())
            return false;
        const bool horizontal = panel->property("orientation").toInt() == Qt::Horizontal;
        const QVariant full = panel->property(horizontal ? "fullWidth" : "fullHeight");
        if (!full.isValid())
            return true;
        const double size = panel->property(horizontal ? "width" : "height").toDouble();
        if (qAbs(size - full.toDouble()) >= 0.5)
            return false;
        // Its opening has ended, and told so, only once its move has stopped: the size is within
        // half a pixel of the full one a frame earlier.
        return !value(QStringLiteral("(function (p) { for (var i = 0; i < p.transitions.length; "
                                     "++i) if (p.transitions[i].running) return true; return "
                                     "false })(%1)")
                              .arg(expandedPath.chopped(suffix.size())))
                        .toBool();
    }

    // The window as the X server shows it. Not QQuickWindow::grabWindow under the threaded render
    // loop: its grab syncs and draws outside the loop's frames, and a Scene3D frame prepared next
    // can then wait for good for a draw the render thread never makes.
    QImage windowPicture() const
    {
        auto *window = m_application.mainWindow();
        const QImage picture = window->screen()
                                       ? window->screen()->grabWindow(window->winId()).toImage()
                                       : QImage();
        return picture.isNull() ? window->grabWindow() : picture;
    }

protected:
    CorvaneApplication &m_application;

private:
    static QQuickItem *findText(QQuickItem *root, const QString &text)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->isEnabled() && root->property("text").toString() == text)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = findText(child, text))
                return found;
        }
        return nullptr;
    }

    int m_settleMs;
    QDir m_shots;
};

// The file of the recording's clip, by its "CLI" row, which the recording's end writes after the
// encoder (waited for up to 20 s): in the clip's own folder, else in the project's section video
// folder (projectFolder ends in "/"). Empty while no such row exists.
inline QString recordedClip(const QString &database, const QString &projectFolder)
{
    QString row;
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QTest::qWait(200)) {
        row = runSqlite3(database, QStringLiteral("SELECT coalesce(OMM_FilePath, '') || '|' || "
                                                  "OMM_FileName FROM SECOBSMM WHERE OMM_Type = "
                                                  "'CLI'"))
                      .trimmed();
        if (!row.isEmpty())
            break;
    }
    const QStringList parts = row.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return QString();
    return parts.at(0).isEmpty() ? projectFolder + QStringLiteral("Video/Sec/") + parts.at(1)
                                 : QDir(parts.at(0)).filePath(parts.at(1));
}

// Waits until the global pool runs no task (the program's start-up tasks) for at most that long.
// Not the pool's waitForDone: in Qt 5 that also ends its threads, and Qt 3D, which runs its jobs
// on them, keeps a change queue per thread that its shut-down reads after they are freed.
inline void waitForPoolTasks(int msecs)
{
    QDeadlineTimer deadline(msecs);
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 && !deadline.hasExpired())
        QThread::msleep(20);
}

// A walk's run: the program with the boot splash's launcher and the system's actions recorded, the
// walk's test class over it, and the threads' work ended before the program goes. prepare may
// set what the recorded system actions answer.
template<typename Walk>
int runProgramWalk(int argc, char *argv[],
                   const std::function<void(Velk::Library::RecordingOsActions &)> &prepare = {})
{
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(1500, 50);
    Velk::Library::RecordingOsActions actions(QString::fromLocal8Bit(qgetenv("CORVANE_ROOT")));
    if (prepare)
        prepare(actions);
    Velk::Library::CVelkOsDefinitions::setOsActions(&actions);
    int status = 0;
    {
        CorvaneApplication application(argc, argv);
        // Well inside every walk's time-out: a stuck walk names its threads' stacks.
        TestSupport::StallWatch watch(120);
        Walk test(application);
        status = QTest::qExec(&test, argc, argv);
        waitForPoolTasks(10000);
    }
    BootSplash::setLauncher({});
    Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
    return status;
}
