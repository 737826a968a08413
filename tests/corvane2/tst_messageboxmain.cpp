#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessageaction.h"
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
        // What the QML bridge registers in the program.
        qmlRegisterSingletonInstance("Tavrin.UiMessenger", 1, 0, "UiMessenger",
                                     UiMessenger::instance());
        qmlRegisterType<UiMessage>("Tavrin.UiMessenger", 1, 0, "UiMessage");
        qmlRegisterType<UiMessageAction>("Tavrin.UiMessenger", 1, 0, "UiMessageAction");
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("appSettingsStore"), nullptr);
        const QList<QPair<const char *, const char *>> objects = {
                {"merivane", "FakeMerivane.qml"},
                {"screenManager", "FakeScreenManager.qml"},
                {"statusBar", "FakeStatusBar.qml"}};
        for (const auto &object : objects) {
            QQmlComponent component(
                    engine, QUrl::fromLocalFile(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes/")
                                                + QLatin1String(object.second)));
            QObject *created = component.create(context);
            if (!created)
                qFatal("%s", qPrintable(component.errorString()));
            created->setParent(engine);
            context->setContextProperty(QLatin1String(object.first), created);
        }
    }
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2, QuickSetup)

#include "tst_messageboxmain.moc"
