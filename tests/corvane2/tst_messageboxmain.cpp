#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include "libuimessenger/uimessenger.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

using namespace Tavrin::UiMessenger;

// The message box screen over the real message bus and the QML bridge as in the program, with
// stand-ins for the shell (fakes/).
class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // No OpenGL on the test machines.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_bridge.initialize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        m_bridge.setupEngine(engine);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"},
                              {"statusBar", "FakeStatusBar.qml"}});
        publishShellObjects(engine);
    }

    void cleanupTestCase() { m_bridge.finalize(); }

private:
    BridgeContext m_bridge;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2, QuickSetup)

#include "tst_messageboxmain.moc"
