#include "libnetcontrol/networkmanager.h"

#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/settingssecret.h"

#include <QNetworkConfigurationManager>
#include <QNetworkProxy>
#include <QProcess>

using Tavrin::Logging::CLogger;

namespace Tavrin::Network {

namespace {

const QString proxyPasswordKey = QStringLiteral("PROXY_PASSWORD");

NetworkManager::CommandRunner &commandRunner()
{
    static NetworkManager::CommandRunner runner = [](const QString &program,
                                                     const QStringList &arguments) {
        return QProcess::execute(program, arguments);
    };
    return runner;
}

} // namespace

NetworkManager *NetworkManager::instance()
{
    static NetworkManager manager;
    return &manager;
}

// Deprecated in Qt 5.15, but what the update client asks whether the unit is online.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
QNetworkConfigurationManager *NetworkManager::getNetworkConfigurationManager()
{
    static QNetworkConfigurationManager manager;
    return &manager;
}
QT_WARNING_POP

void NetworkManager::setCommandRunner(CommandRunner runner)
{
    commandRunner() = std::move(runner);
}

NetworkManager::NetworkManager(QObject *parent) : QObject(parent)
{
    setNetworkProxy();
    setServerNTP();
}

void NetworkManager::setNetworkProxy()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    QNetworkProxy proxy;
    if (settings->getCustomSetting(QStringLiteral("PROXY_ACTIVE"), QStringLiteral("OFF"))
        == QLatin1String("ON")) {
        const QString host =
                settings->getCustomSetting(QStringLiteral("PROXY_HOST_NAME"), QString());
        const QString port = settings->getCustomSetting(QStringLiteral("PROXY_PORT"), QString());
        QString user = settings->getCustomSetting(QStringLiteral("PROXY_USER"), QString());
        const QString domain =
                settings->getCustomSetting(QStringLiteral("PROXY_USER_DOMAIN"), QString());
        const QString password = proxyPassword();
        proxy.setType(QNetworkProxy::HttpProxy);
        proxy.setHostName(host);
        proxy.setPort(quint16(port.toUShort()));
        if (!user.isEmpty()) {
            if (!domain.isEmpty())
                user = domain + QLatin1Char('\\') + user;
            proxy.setUser(user);
            if (!password.isEmpty())
                proxy.setPassword(password);
        }
    }
    QNetworkProxy::setApplicationProxy(proxy);
}

// Without a key a typed password has no protected form; storing that empty form would wipe the
// working password and tell nobody, so the stored one stays and the caller hears of it.
bool NetworkManager::setProxyPassword(const QString &password)
{
    const QString protectedForm = SettingsSecret::protect(password);
    if (!password.isEmpty() && protectedForm.isEmpty()) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("NetworkManager"),
                            QStringLiteral("The proxy password cannot be stored protected; the "
                                           "stored one is kept"));
        return false;
    }
    CApplicationSettings::instance()->setCustomSetting(proxyPasswordKey, protectedForm);
    return true;
}

// A password an earlier version left in clear text is still used, and stored protected at once;
// without a key it stays as it is rather than being lost.
QString NetworkManager::proxyPassword()
{
    CApplicationSettings *settings = CApplicationSettings::instance();
    const QString stored = settings->getCustomSetting(proxyPasswordKey, QString());
    if (!stored.isEmpty() && !SettingsSecret::isProtected(stored)) {
        const QString protectedForm = SettingsSecret::protect(stored);
        if (!protectedForm.isEmpty())
            settings->setCustomSetting(proxyPasswordKey, protectedForm);
    }
    return SettingsSecret::reveal(stored);
}

// ConnMan's automatic time and time-zone updates go manual; failures change nothing and are
// not reported. Each command goes as the words its one-line form splits into, so no quoting or
// shell stands between the text and busctl.
void NetworkManager::setServerNTP()
{
    const QString program = QStringLiteral("busctl");
    for (const char *property : {"TimeUpdates", "TimezoneUpdates"}) {
        commandRunner()(program,
                        {QStringLiteral("--system"), QStringLiteral("call"),
                         QStringLiteral("net.connman"), QStringLiteral("/"),
                         QStringLiteral("net.connman.Clock"), QStringLiteral("SetProperty"),
                         QStringLiteral("sv"), QLatin1String(property), QStringLiteral("s"),
                         QStringLiteral("manual")});
    }
}

} // namespace Tavrin::Network
