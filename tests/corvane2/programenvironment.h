#pragma once

#include "libdevicesystem/mosquittobroker.h"
#include "testsupport/copytree.h"
#include "testsupport/xvfbdisplay.h"

#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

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
        // The map's servers on a loopback port nothing listens on: no request leaves the machine.
        settings.setValue(QStringLiteral("OSM_TILE_HOST"), QStringLiteral("http://127.0.0.1:9/"));
        settings.setValue(QStringLiteral("OSM_GEOCODING_HOST"),
                          QStringLiteral("http://127.0.0.1:9"));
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

// The screen manager's current screen of the main window, and its key.
inline QQuickItem *currentScreenItem(QQmlApplicationEngine *engine)
{
    return mainWindowValue(engine, QStringLiteral("screenManager._stackView.currentItem"))
            .value<QQuickItem *>();
}
inline QString currentScreenKey(QQmlApplicationEngine *engine)
{
    return mainWindowValue(engine, QStringLiteral("screenManager.currentItemName()")).toString();
}

// Waits up to ten seconds for the screen of that key to be current and shown.
inline bool waitForScreenKey(QQmlApplicationEngine *engine, const QString &key)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QQuickItem *screen = currentScreenItem(engine);
        if (currentScreenKey(engine) == key && screen && screen->isVisible())
            return true;
        QTest::qWait(20);
    }
    return false;
}

// A mouse click in the middle of the current screen's first visible item of that name.
inline bool tapVisibleNamed(QQmlApplicationEngine *engine, QWindow *window, const QString &name)
{
    QQuickItem *item = findVisibleItem(currentScreenItem(engine), name);
    if (!item) {
        qWarning("no visible %s on %s", qPrintable(name), qPrintable(currentScreenKey(engine)));
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
}

// Points the device system at a serial gateway on that terminal, waiting long enough for it.
inline void useSerialGateway(const QString &terminal)
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("CANBUS_PORT"), terminal + QStringLiteral(";115200"));
    settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("10000"));
}
