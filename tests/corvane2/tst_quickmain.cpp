#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include "libnetcontrol/networkmanager.h"
#include "libsettings/settingssecret.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

using Tavrin::Network::NetworkManager;

// Lets a test take the settings key's place away, as a full or read-only data folder does: the
// key file then lies below a plain file and cannot be made.
class SettingsKeyPlace : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool makeUnwritable()
    {
        m_saved = SettingsSecret::keyFilePath();
        const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
        QFile file(blocker);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
        SettingsSecret::setKeyFilePath(blocker + QStringLiteral("/settings.key"));
        return true;
    }
    Q_INVOKABLE void restore()
    {
        if (!m_saved.isEmpty())
            SettingsSecret::setKeyFilePath(m_saved);
    }

private:
    QTemporaryDir m_dir;
    QString m_saved;
};

// What the shell gives the screens: the QML bridge's context object as in the program, the
// network manager, and a stand-in for the screen manager (fakes/).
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
        m_bridge.initialize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        m_bridge.setupEngine(engine);
        context->setContextProperty(QStringLiteral("isEmbeddedBuild"), CORVANE_EMBEDDED_BUILD);
        // The fake network settings module lies on the import path.
        context->setContextProperty(QStringLiteral("hasNetworkSettingsModule"),
                                    CORVANE_EMBEDDED_BUILD);
        context->setContextProperty(QStringLiteral("NetworkController"),
                                    NetworkManager::instance());
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"}});
        context->setContextProperty(QStringLiteral("settingsKeyPlace"), &m_keyPlace);
#ifdef CORVANE_SCREENSHOT_DIR
        QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
        context->setContextProperty(QStringLiteral("screenshotDir"),
                                    QStringLiteral(CORVANE_SCREENSHOT_DIR));
#endif
    }

    void cleanupTestCase()
    {
        m_bridge.finalize();
    }

private:
    BridgeContext m_bridge;
    SettingsKeyPlace m_keyPlace;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2, QuickSetup)

#include "tst_quickmain.moc"
