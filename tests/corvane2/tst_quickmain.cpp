#include "libnetcontrol/networkmanager.h"
#include "libsettings/capplicationsettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

using Tavrin::Network::NetworkManager;

// What the shell gives the screens: the context objects, each with a stand-in where the real
// one is not built yet.
class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // No OpenGL on the test machines.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        // busctl is never run here; the system bus stays untouched.
        NetworkManager::setCommandRunner([](const QString &, const QStringList &) { return 0; });
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("isEmbeddedBuild"), CORVANE_EMBEDDED_BUILD);
        context->setContextProperty(QStringLiteral("NetworkController"),
                                    NetworkManager::instance());
        context->setContextProperty(QStringLiteral("appSettingsStore"),
                                    CApplicationSettings::instance());
        for (const char *name : {"merivane", "screenManager"}) {
            const QString file =
                    QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes/")
                    + (qstrcmp(name, "merivane") == 0 ? QStringLiteral("FakeMerivane.qml")
                                                      : QStringLiteral("FakeScreenManager.qml"));
            QQmlComponent component(engine, QUrl::fromLocalFile(file));
            QObject *object = component.create(context);
            if (!object)
                qFatal("%s", qPrintable(component.errorString()));
            object->setParent(engine);
            context->setContextProperty(QLatin1String(name), object);
        }
    }
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2, QuickSetup)

#include "tst_quickmain.moc"
