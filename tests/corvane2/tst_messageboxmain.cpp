#include "corvane2/qmlfakes.h"

#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libuimessenger/uimessenger.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

using namespace Tavrin::UiMessenger;

// The message box screen over the real message bus, with stand-ins for the shell (fakes/).
class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // No OpenGL on the test machines.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        Tavrin::QmlWrapper::QmlWrapperLibrary::registerTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("appSettingsStore"), nullptr);
        publishFakes(engine, {{"merivane", "FakeMerivane.qml"},
                              {"screenManager", "FakeScreenManager.qml"},
                              {"statusBar", "FakeStatusBar.qml"}});
        publishShellObjects(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2, QuickSetup)

#include "tst_messageboxmain.moc"
