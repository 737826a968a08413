#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/capplicationsettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

// The photo assistant's screens over the real item, registered by the QML bridge as in the
// program; the shell's objects are stand-ins.
class PhotoAssistSetup : public QObject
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
        QQmlContext *context = engine->rootContext();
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

QUICK_TEST_MAIN_WITH_SETUP(corvane2, PhotoAssistSetup)

#include "tst_photoassistquickmain.moc"
