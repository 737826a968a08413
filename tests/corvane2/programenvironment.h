#pragma once

#include "corvaneapplication.h"

#include "libdevicesystem/mosquittobroker.h"
#include "testsupport/copytree.h"
#include "testsupport/xvfbdisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// What the real program needs around it in a test, set up before its application object exists:
// an X server of the test's own with the virtual keyboard as input method (as the program's entry
// point sets it), a copy of the fixture root as the program's root, a broker on a free loopback
// port and the settings that point the device system at it. Everything lives as long as this.
class ProgramEnvironment
{
public:
    // False after naming on standard error, under the test's name, what did not start.
    bool start(const char *testName)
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
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("100"));
        settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(m_broker.port()));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        return true;
    }

private:
    XvfbDisplay m_xvfb;
    QTemporaryDir m_root;
    MosquittoBroker m_broker;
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
    bool tapNamed(const QString &name) const
    {
        QQuickItem *item = findVisible(currentScreen(), name);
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
    // The dashboard menu open at that page, from wherever the walk is; a message box a step
    // left behind is answered first, as the operator would. False when it did not get there.
    bool openMenuAtPage(int page) const
    {
        const QString menuKey = QStringLiteral("Velk::DashboardMenuScreen");
        const QString index =
                QStringLiteral("screenManager._stackView.currentItem.menuPageView.currentIndex");
        for (int i = 0; i < 3 && currentKey() == QLatin1String("MessageBox"); ++i) {
            if (!tapNamed(QStringLiteral("okButton")))
                return false;
            QTest::qWait(100);
        }
        if (currentKey() != menuKey
            && (!tapNamed(QStringLiteral("menuButton")) || !waitForScreen(menuKey)))
            return false;
        for (int turns = 0; turns < 4 && value(index).toInt() != page; ++turns) {
            const int before = value(index).toInt();
            const int step = before < page ? 1 : -1;
            if (!tapNamed(step > 0 ? QStringLiteral("slideRightButton")
                                   : QStringLiteral("slideLeftButton")))
                return false;
            QDeadlineTimer moved(5000);
            while (value(index).toInt() == before && !moved.hasExpired())
                QTest::qWait(20);
        }
        // The page view's move ends before the tap.
        QTest::qWait(400);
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
        const QImage image = m_application.mainWindow()->grabWindow();
        if (!image.save(m_shots.filePath(name)))
            qWarning("screenshot %s not saved", qPrintable(name));
        return image;
    }

protected:
    CorvaneApplication &m_application;

private:
    int m_settleMs;
    QDir m_shots;
};
