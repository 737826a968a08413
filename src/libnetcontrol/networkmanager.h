#pragma once

#include "libnetcontrol/libnetcontrol_export.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QNetworkConfigurationManager;

namespace Tavrin::Network {

// The process-wide network manager, also the QML context property "NetworkController". Lives
// on the GUI thread; its first instance() applies the proxy and switches the clock to manual.
class LIBNETCONTROL_EXPORT NetworkManager : public QObject
{
    Q_OBJECT

public:
    // Runs a program with its arguments to the end and returns its exit code.
    using CommandRunner = std::function<int(const QString &program, const QStringList &arguments)>;

    static NetworkManager *instance();
    static QNetworkConfigurationManager *getNetworkConfigurationManager();
    // For tests and other platforms; the default runs the program with QProcess.
    static void setCommandRunner(CommandRunner runner);

    explicit NetworkManager(QObject *parent = nullptr);

    // Installs the stored proxy as the application-wide proxy, or no proxy unless
    // "PROXY_ACTIVE" is "ON".
    Q_INVOKABLE void setNetworkProxy();
    // Stores the proxy password in protected form; never logged. Call setNetworkProxy() after.
    // False when the password cannot be protected: the stored one is then kept.
    Q_INVOKABLE bool setProxyPassword(const QString &password);
    void setServerNTP();

private:
    static QString proxyPassword();
};

} // namespace Tavrin::Network
