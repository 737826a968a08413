// The shell's QML (screen manager, controls, commands, tables, design images) over the program's
// own registrations, offscreen with the software scene graph. A screen registry of the tests
// (shellfakes/screenresources) stands in for the program's so that the screen manager opens the
// tests' screens.

#include "merivanecontextstandin.h"
#include "qmlregistration.h"
#include "velkqmlnamespace.h"

#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QtQuickTest>

// Reads the settings file as other tools do: with Python's configparser.
class SettingsFileReader : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString read(const QString &section, const QString &key) const
    {
        const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"))
                                     .fileName();
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import configparser, sys\n"
                                     "c = configparser.ConfigParser(interpolation=None)\n"
                                     "c.read(sys.argv[1])\n"
                                     "print(c.get(sys.argv[2], sys.argv[3]), end='')"),
                      file, section, key});
        if (!python.waitForFinished(30000) || python.exitCode() != 0)
            return QStringLiteral("<unreadable>");
        return QString::fromUtf8(python.readAllStandardOutput());
    }
};

class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // No OpenGL on the test machines.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        QmlRegistration::registerProgramTypes();
        QmlRegistration::registerBridgeStandIns();
        QmlRegistration::registerGeospatialTypes();
#ifdef CORVANE_TEST_DEVICE_LOCALE
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
                QLocale(QStringLiteral(CORVANE_TEST_DEVICE_LOCALE)));
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Later import paths come first: the tests' registry before the program's.
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/shellfakes"));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("merivane"), &m_merivane);
        context->setContextProperty(QStringLiteral("Velk"), &m_velk);
        context->setContextProperty(QStringLiteral("settingsFile"), &m_settingsFile);
        context->setContextProperty(QStringLiteral("appSettingsStore"),
                                    CApplicationSettings::instance());
        context->setContextProperty(
                QStringLiteral("shellTestScreens"),
                QUrl::fromLocalFile(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/shell/screens/"))
                        .toString());
        QmlRegistration::setDevelopmentProperties(context);
        QmlRegistration::setBuildProperties(context);
    }

private:
    MerivaneContextStandIn m_merivane;
    VelkQmlNamespace m_velk;
    SettingsFileReader m_settingsFile;
};

QUICK_TEST_MAIN_WITH_SETUP(corvane2shell, QuickSetup)

#include "tst_shellquickmain.moc"
