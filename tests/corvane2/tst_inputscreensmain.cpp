#include "corvane2/qmlfakes.h"

#include "libqmlbridge/qmlwrapperlibrary.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml>
#include <QtQuickTest>

// The input screens with the real validators and UI tools, and stand-ins for the shell, the
// device system's GPS and the 3D view's floor navigation (fakes/).
class InputScreensSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        Tavrin::QmlWrapper::QmlWrapperLibrary::registerTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        engine->rootContext()->setContextProperty(QStringLiteral("appSettingsStore"), nullptr);
        publishFakes(engine, {{"merivane", "FakeMerivane.qml"},
                              {"screenManager", "FakeScreenManager.qml"},
                              {"Velk", "FakeVelkGps.qml"},
                              {"FloorNav", "FakeFloorNav.qml"}});
        publishShellObjects(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2_inputscreens, InputScreensSetup)

#include "tst_inputscreensmain.moc"
