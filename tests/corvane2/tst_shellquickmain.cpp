// The shell's QML (screen manager, controls, commands, tables, design images) over the program's
// own registrations and the QML bridge's, inside the core application, offscreen with the
// software scene graph. A screen registry of the tests
// (shellfakes/screenresources) stands in for the program's so that the screen manager opens the
// tests' screens.

#include "qmlregistration.h"
#include "velkqmlnamespace.h"

#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libqmlbridge/testapplication.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/locale/globallocaledata.h"
#include "libtranslation/ctranslator.h"

#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQuickTest>

// A suite may bring a fixture object of its own.
#ifdef CORVANE_TEST_FIXTURE
#include CORVANE_TEST_FIXTURE_HEADER
#endif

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
        QmlRegistration::registerGeospatialTypes();
        // The core application's folders and template manager, as at the program's start.
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path());
        Tavrin::AppLogic::CoreApplication::instance()->init();
        Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
#ifdef CORVANE_TEST_DEVICE_LOCALE
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
                QLocale(QStringLiteral(CORVANE_TEST_DEVICE_LOCALE)));
#endif
        // The operator's language, apart from the unit's number and date format.
#ifdef CORVANE_TEST_LANGUAGE_LOCALE
        Tavrin::Translation::CTranslator::instance()->setCurrentLocale(
                QLocale(QStringLiteral(CORVANE_TEST_LANGUAGE_LOCALE)));
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Later import paths come first: the tests' registry before the program's.
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/shellfakes"));
        QQmlContext *context = engine->rootContext();
        Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*engine);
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
#ifdef CORVANE_TEST_FIXTURE
        m_fixture.publish(context);
#endif
    }

    void cleanupTestCase()
    {
        Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
    }

private:
    QTemporaryDir m_home;
    VelkQmlNamespace m_velk;
    SettingsFileReader m_settingsFile;
#ifdef CORVANE_TEST_FIXTURE
    CORVANE_TEST_FIXTURE m_fixture;
#endif
};

int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    QuickSetup setup;
    return quick_test_main_with_setup(argc, argv, "corvane2shell", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_shellquickmain.moc"
