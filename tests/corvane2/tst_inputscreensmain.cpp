#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml>
#include <QtQuickTest>

// The input screens with the real validators and UI tools and the QML bridge as in the program,
// and stand-ins for the shell, the
// device system's GPS and the 3D view's floor navigation (fakes/).
class InputScreensSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_bridge.initialize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        m_bridge.setupEngine(engine);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"},
                              {"Velk", "FakeVelkGps.qml"},
                              {"FloorNav", "FakeFloorNav.qml"}});
        publishShellObjects(engine);
        // A projects folder that holds one customer-variant project, for the rename's checks.
        const QString root = m_bridge.home() + QStringLiteral("/renameroot");
        if (!QDir().mkpath(root + QStringLiteral("/B_Glenmar_Y")))
            qFatal("no projects folder for the rename checks");
        engine->rootContext()->setContextProperty(QStringLiteral("renameProjectsRoot"), root);
    }

    void cleanupTestCase() { m_bridge.finalize(); }

private:
    BridgeContext m_bridge;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_inputscreens, InputScreensSetup)

#include "tst_inputscreensmain.moc"
