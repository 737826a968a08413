/*
 * Drives the NetworkManager singleton through real settings and checks what comes out: the
 * process-wide Qt application proxy, the bytes in the settings file, the log, and an HTTP request
 * sent through a proxy on loopback. Values go in through store() or setProxyPassword(),
 * setNetworkProxy() turns them into the application proxy, and the test reads that proxy back. The
 * recording busctl must be on PATH before the first instance() call, because creating the
 * singleton runs clock commands. Settings, application proxy and singleton outlive each test
 * function, so a test first sets the keys its checks depend on.
 */
#include "libnetcontrol/networkmanager.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/settingssecret.h"
#include "testsupport/logcapture.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using Tavrin::Network::NetworkManager;

namespace {

// An HTTP proxy on loopback that asks for Basic credentials and records what it is sent.
class ChallengingProxy : public QTcpServer
{
public:
    // Starts listening at once, on a port the system picks, which the test then reads with
    // serverPort(). A failed listen() shows only through isListening(), so the caller has to check
    // that before using the port.
    ChallengingProxy()
    {
        // One newConnection signal may stand for several waiting connections, so the loop takes
        // them until nextPendingConnection() returns null. The sockets stay children of the server
        // and are freed with it.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
        listen(QHostAddress::LocalHost);
    }

    // Request lines of all complete heads, including those answered with 407. A login that needs a
    // challenge therefore leaves more entries here than in credentials.
    QList<QByteArray> requests;
    QList<QByteArray> credentials; // decoded Proxy-Authorization values

private:
    // Collects bytes per socket until a whole request head is there, then answers 407 without
    // credentials and 200 with them. Only the head is parsed, which is enough for the GET requests
    // sent here.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // A head can arrive in several pieces. Until the blank line that ends it is found, the
        // bytes stay in the buffer and the next readyRead continues from there.
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        // The 4 extra bytes are the blank line's own "\r\n\r\n". What follows is kept, since the
        // client may send its second try on the same connection.
        buffer.remove(0, end + 4);
        requests << head.left(head.indexOf("\r\n"));
        QByteArray authorization;
        for (const QByteArray &line : head.split('\n')) {
            // Header names and the scheme name are case-insensitive, so a lower-cased copy is
            // compared. The value is cut from the original line, because Base64 is case-sensitive:
            // the prefix is 27 characters long, and trimmed() drops the "\r" that splitting at
            // "\n" leaves behind.
            if (line.toLower().startsWith("proxy-authorization: basic "))
                authorization = QByteArray::fromBase64(line.mid(27).trimmed());
        }
        // The challenge is what makes the client send its credentials. The zero Content-Length
        // tells it that the reply is complete, so it need not wait for the connection to close.
        if (authorization.isEmpty()) {
            socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"corvane\"\r\n"
                          "Content-Length: 0\r\n\r\n");
            return;
        }
        // Recorded only after the request line has gone into requests, so a non-empty credentials
        // list means that requests is not empty either.
        credentials << authorization;
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndone");
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Asks QSettings for the path instead of spelling it out. Organisation and application name must
// match those CApplicationSettings writes under, or the tests that read the raw file would look at
// another one.
QString settingsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
            .fileName();
}

// Writes straight to the settings, past NetworkManager. A password stored this way is left in
// clear text, which is how the legacy tests set up their starting point; setProxyPassword() is the
// way to a protected one.
void store(const QString &key, const QString &value)
{
    CApplicationSettings::instance()->setCustomSetting(key, value);
}

} // namespace

// Qt Test runs the slots in the order they are declared, with initTestCase() before the others and
// each _data slot just before its test.
class TestNetworkManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clockCommandsRunOncePerProcess();
    void proxyFromSettings_data();
    void proxyFromSettings();
    void credentialsReachChallengingProxy_data();
    void credentialsReachChallengingProxy();
    void passwordIsNeverStoredInClear();
    void legacyClearPasswordIsProtected();
    void legacyClearPasswordSurvivesMissingKey();
    void unprotectablePasswordKeepsStoredOne();

private:
    // Deleted with the test object. Besides holding busctl, it serves two tests as a place where
    // no key folder can be made, because busctl is a file.
    QTemporaryDir m_bin;
    QString m_busctlLog;
};

// A recording busctl first on the path; the system bus is never touched.
void TestNetworkManager::initTestCase()
{
    m_busctlLog = m_bin.filePath("busctl.log");
    QFile script(m_bin.filePath("busctl"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // "$*" joins the arguments, so each call adds one line to the log. The exit status 3 makes
    // each call look failed, yet the clock test expects both commands: a failing first one must
    // not keep the second from being run.
    script.write("#!/bin/sh\necho \"$*\" >> \"" + m_busctlLog.toUtf8() + "\"\nexit 3\n");
    script.close();
    // A newly written file is not executable, and without the owner's execute bit the search along
    // PATH would pass over it to the system's own busctl.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Put in front so that this busctl wins, with the old PATH kept behind it for everything else.
    // Child processes inherit the changed environment.
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
}

void TestNetworkManager::clockCommandsRunOncePerProcess()
{
    // The settings file outlasts a run, so the switch is set before the singleton is first created
    // instead of relying on what was left there.
    store("PROXY_ACTIVE", "OFF");
    NetworkManager *first = NetworkManager::instance();
    QCOMPARE(NetworkManager::instance(), first);
    QFile log(m_busctlLog);
    // The log exists only once busctl has been run, so opening it already proves a call. It is
    // read right after instance() returns, which means the commands must have finished by then.
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Comparing the whole list catches missing, repeated and reordered calls alike; the second
    // instance() above must not have added a line. SkipEmptyParts drops the empty piece after the
    // last newline.
    QCOMPARE(QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts),
             QStringList({"--system call net.connman / net.connman.Clock SetProperty sv "
                          "TimeUpdates s manual",
                          "--system call net.connman / net.connman.Clock SetProperty sv "
                          "TimezoneUpdates s manual"}));
    QVERIFY(NetworkManager::getNetworkConfigurationManager());
    QCOMPARE(NetworkManager::getNetworkConfigurationManager(),
             NetworkManager::getNetworkConfigurationManager());
}

void TestNetworkManager::proxyFromSettings_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedPort");
    QTest::addColumn<QString>("expectedUser");
    QTest::addColumn<QString>("expectedPassword");
    const int http = QNetworkProxy::HttpProxy;
    const int none = QNetworkProxy::NoProxy; // what a default proxy installs
    // Domain and user are joined by one backslash: "corp" and "op" give corp\op, written with two
    // in the source.
    QTest::newRow("on, domain user") << "ON"
                                     << "8080"
                                     << "op"
                                     << "corp"
                                     << "pw" << http << 8080 << "corp\\op"
                                     << "pw";
    // Only the exact upper-case "ON" switches the proxy on. Otherwise the default proxy is
    // installed, so port, user and password come back as 0 and empty although all of them are set.
    QTest::newRow("lower-case on") << "on"
                                   << "8080"
                                   << "op"
                                   << ""
                                   << "pw" << none << 0 << ""
                                   << "";
    QTest::newRow("off") << "OFF"
                         << "8080"
                         << "op"
                         << ""
                         << "pw" << none << 0 << ""
                         << "";
    // A user is passed on even when there is no password to go with it.
    QTest::newRow("user without password") << "ON"
                                           << "3128"
                                           << "op"
                                           << ""
                                           << "" << http << 3128 << "op"
                                           << "";
    // Without a user the rest of the login is dropped: neither the domain "corp" nor the password
    // "pw" may show up in the proxy.
    QTest::newRow("password without user") << "ON"
                                           << "3128"
                                           << ""
                                           << "corp"
                                           << "pw" << http << 3128 << ""
                                           << "";
    // A port that is no number becomes 0, and the proxy is still installed as an HTTP proxy.
    QTest::newRow("port of letters") << "ON"
                                     << "proxy"
                                     << ""
                                     << ""
                                     << "" << http << 0 << ""
                                     << "";
}

void TestNetworkManager::proxyFromSettings()
{
    QFETCH(QString, active);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, domain);
    QFETCH(QString, password);
    QFETCH(int, type);
    QFETCH(int, expectedPort);
    QFETCH(QString, expectedUser);
    QFETCH(QString, expectedPassword);
    store("PROXY_ACTIVE", active);
    store("PROXY_HOST_NAME", "proxy.corp.example");
    store("PROXY_PORT", port);
    store("PROXY_USER", user);
    store("PROXY_USER_DOMAIN", domain);
    // Goes through the manager so that the password is stored protected. The rows with an empty
    // password depend on this call too, since it clears the one left by the row before.
    NetworkManager::instance()->setProxyPassword(password);
    // Started after the password was set, so the check at the end covers what setNetworkProxy()
    // writes to the log.
    LogCapture log;
    NetworkManager::instance()->setNetworkProxy();

    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(int(proxy.type()), type);
    QCOMPARE(int(proxy.port()), expectedPort);
    QCOMPARE(proxy.user(), expectedUser);
    QCOMPARE(proxy.password(), expectedPassword);
    if (type == QNetworkProxy::HttpProxy)
        QCOMPARE(proxy.hostName(), QString("proxy.corp.example"));
    // Every string contains the empty one, so a row without a password would fail this check for
    // no reason.
    if (!password.isEmpty())
        QVERIFY(!log.content().contains(password));
}

void TestNetworkManager::credentialsReachChallengingProxy_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QList<QByteArray>>("credentials");
    // Loopback targets bypass any proxy: the first row names a host that only the proxy
    // reaches, so no name is looked up. The second goes straight to a closed loopback port.
    QTest::newRow("ON") << "ON"
                        << "http://cloud.corvane.test/resource"
                        << QList<QByteArray>{"corp\\op:s3cret pass!"};
    QTest::newRow("on") << "on"
                        << "http://127.0.0.1:9/resource" << QList<QByteArray>{};
}

// Sends a real GET under the installed proxy settings. In the "ON" row the request must reach the
// proxy with the right login, in the "on" row the proxy must see nothing at all.
void TestNetworkManager::credentialsReachChallengingProxy()
{
    QFETCH(QString, active);
    QFETCH(QString, url);
    QFETCH(QList<QByteArray>, credentials);
    // A new proxy for each row, so its lists start empty and its port is known before the settings
    // are written.
    ChallengingProxy proxy;
    QVERIFY(proxy.isListening());
    store("PROXY_ACTIVE", active);
    store("PROXY_HOST_NAME", "127.0.0.1");
    store("PROXY_PORT", QString::number(proxy.serverPort()));
    store("PROXY_USER", "op");
    store("PROXY_USER_DOMAIN", "corp");
    NetworkManager::instance()->setProxyPassword(QString::fromUtf8("s3cret pass!"));
    NetworkManager::instance()->setNetworkProxy();

    // Has no proxy of its own and therefore uses the application proxy that setNetworkProxy() has
    // just installed.
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The proxy lives in this same thread, so the wait must run the event loop: a blocking wait
    // would keep it from ever answering. 30000 ms is only the upper limit.
    QVERIFY(finished.wait(30000));
    QCOMPARE(proxy.credentials, credentials);
    if (credentials.isEmpty()) {
        // With the proxy off the request goes directly to the closed port, so it has to fail and
        // must leave no trace at the proxy.
        QVERIFY(proxy.requests.isEmpty());
        QVERIFY(reply->error() != QNetworkReply::NoError);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("done"));
        // Plain HTTP through a proxy names the full URL in the request line, not just the path.
        // first() needs a non-empty list, which the credentials check above has already ensured.
        QCOMPARE(proxy.requests.first(), "GET " + url.toUtf8() + " HTTP/1.1");
    }
    // A failed check returns before this line; the reply is then freed by the manager, its parent.
    delete reply;
}

void TestNetworkManager::passwordIsNeverStoredInClear()
{
    NetworkManager::instance()->setProxyPassword("Unique-Proxy-Secret-42");
    // Read from disk and not through the settings object, because the point is what a reader of
    // the file would find. The password must have been written out by the time setProxyPassword()
    // returns.
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Must hold before the two negative checks mean anything: an empty or wrong file would pass
    // those as well.
    QVERIFY(content.contains("PROXY_PASSWORD"));
    QVERIFY(!content.contains("Unique-Proxy-Secret-42"));
    // Base64 is an encoding that anyone can reverse, so a password in that form would still count
    // as clear.
    QVERIFY(!content.contains(QByteArray("Unique-Proxy-Secret-42").toBase64()));
    const QString stored =
            CApplicationSettings::instance()->getCustomSetting("PROXY_PASSWORD", QString());
    QVERIFY(SettingsSecret::isProtected(stored));
    QCOMPARE(SettingsSecret::reveal(stored), QString("Unique-Proxy-Secret-42"));
}

void TestNetworkManager::legacyClearPasswordIsProtected()
{
    store("PROXY_ACTIVE", "ON");
    // The user is needed: without one setNetworkProxy() drops the password and the comparison
    // below would see an empty string.
    store("PROXY_USER", "op");
    store("PROXY_USER_DOMAIN", "");
    store("PROXY_PASSWORD", "Legacy-Clear-Pass-7");
    // One call does two things here: it installs the clear password in the proxy and writes it
    // back to the settings in protected form.
    NetworkManager::instance()->setNetworkProxy();
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QString("Legacy-Clear-Pass-7"));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Legacy-Clear-Pass-7"));
    // Read again from its protected form.
    NetworkManager::instance()->setNetworkProxy();
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QString("Legacy-Clear-Pass-7"));
}

// Without a key the clear password cannot be protected; it stays as it is instead of being
// overwritten with nothing.
void TestNetworkManager::legacyClearPasswordSurvivesMissingKey()
{
    // Kept so that the real key path can be put back. The path is shared by the whole process, and
    // later tests need a key that works.
    const QString keyPath = SettingsSecret::keyFilePath();
    // A key folder below a regular file cannot be made.
    SettingsSecret::setKeyFilePath(m_bin.filePath("busctl/keys/settings.key"));
    store("PROXY_ACTIVE", "ON");
    store("PROXY_USER", "op");
    store("PROXY_USER_DOMAIN", "");
    store("PROXY_PASSWORD", "Legacy-Clear-Pass-8");
    NetworkManager::instance()->setNetworkProxy();
    const QString afterFirst = QNetworkProxy::applicationProxy().password();
    // The second call reads what the first one left behind. Had the first wiped the stored
    // password, afterFirst would still be right and only afterSecond would be empty.
    NetworkManager::instance()->setNetworkProxy();
    const QString afterSecond = QNetworkProxy::applicationProxy().password();
    const QString stored =
            CApplicationSettings::instance()->getCustomSetting("PROXY_PASSWORD", QString());
    // Results are gathered in locals and the path is restored before the first comparison, because
    // a failed QCOMPARE returns at once and would leave the unusable path to the tests that
    // follow.
    SettingsSecret::setKeyFilePath(keyPath);
    QCOMPARE(afterFirst, QString("Legacy-Clear-Pass-8"));
    QCOMPARE(afterSecond, QString("Legacy-Clear-Pass-8"));
    QCOMPARE(stored, QString("Legacy-Clear-Pass-8"));
    // Once the key can be made, the password is protected.
    NetworkManager::instance()->setNetworkProxy();
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QString("Legacy-Clear-Pass-8"));
    QVERIFY(SettingsSecret::isProtected(
            CApplicationSettings::instance()->getCustomSetting("PROXY_PASSWORD", QString())));
}

// A typed password that cannot be protected (no key can be made) must not wipe the one that
// works: the call says it failed, and the proxy keeps the stored password.
void TestNetworkManager::unprotectablePasswordKeepsStoredOne()
{
    store("PROXY_ACTIVE", "ON");
    store("PROXY_USER", "op");
    store("PROXY_USER_DOMAIN", "");
    QVERIFY(NetworkManager::instance()->setProxyPassword("Working-Pass-1"));
    // The protected form as stored, not the clear password, so the later comparison shows that the
    // setting was not rewritten at all.
    const QString before =
            CApplicationSettings::instance()->getCustomSetting("PROXY_PASSWORD", QString());

    const QString keyPath = SettingsSecret::keyFilePath();
    SettingsSecret::setKeyFilePath(m_bin.filePath("busctl/keys/settings.key"));
    LogCapture log;
    const bool stored = NetworkManager::instance()->setProxyPassword("Typed-Pass-2");
    // Put back before any check can return early, and before setNetworkProxy(), which needs the
    // real key to reveal the stored password.
    SettingsSecret::setKeyFilePath(keyPath);

    QVERIFY(!stored);
    // Exactly one error entry: the failure must be reported, but not repeated. The text must not
    // quote the password that was typed.
    QCOMPARE(log.texts("[Log][error", "NetworkManager").size(), 1);
    QVERIFY(!log.content().contains("Typed-Pass-2"));
    QCOMPARE(CApplicationSettings::instance()->getCustomSetting("PROXY_PASSWORD", QString()),
             before);
    NetworkManager::instance()->setNetworkProxy();
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QString("Working-Pass-1"));

    // Clearing needs no key and is stored as asked.
    QVERIFY(NetworkManager::instance()->setProxyPassword(QString()));
    NetworkManager::instance()->setNetworkProxy();
    QCOMPARE(QNetworkProxy::applicationProxy().password(), QString());
}

// The tests need an event loop for the sockets but no display, so a main without a GUI is enough.
QTEST_GUILESS_MAIN(TestNetworkManager)
#include "tst_networkmanager.moc"
