/*
 * Runs a Python HTTPS service as a child process and shares one temporary folder with it. start()
 * fills that folder with keys, certificates and JSON files, launches the process and takes the
 * port from the first line it prints. From then on the setters rewrite the JSON files, and the
 * readers parse the logs of requests found in the same folder. The web address holds the port, so
 * configureClient() belongs after a successful start().
 */
#pragma once

#include "libsettings/capplicationsettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The password of the fake service's user "alice" (see defaultConfig).
const QString alicePassword = QStringLiteral("pa&ss=word ü");

// The fake cloud service (fake_cloud_service.py) on 127.0.0.1 with a certificate issued at
// start by a test CA made with openssl. The client is told only the web address and the CA.
class FakeCloudService
{
public:
    // Started at once; what does not start fails the running test function.
    FakeCloudService()
    {
        // The macro leaves only this constructor when it fails; it records the failure for the
        // test function that is running.
        const QString error = start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Not started yet: for a program that must know the service's address before a test
    // function runs, where the test macros cannot report.
    struct NotStarted
    { };
    explicit FakeCloudService(NotStarted) { }

    // Makes the CAs and the server's certificate and starts the service; what failed, or "".
    QString start()
    {
        // Keys, certificates, settings and logs all live in this folder, so nothing can begin
        // without it.
        if (!m_dir.isValid())
            return QStringLiteral("no state folder");
        // Two unrelated CAs are made, but only "ca" signs the server's certificate. A client that
        // is given "otherca" finds no chain to it.
        QString error = makeCa(QStringLiteral("ca"));
        if (error.isEmpty())
            error = makeCa(QStringLiteral("otherca"));
        // Each step runs only while error is empty, so the first failure is the one returned.
        // -nodes leaves the key unencrypted, and no passphrase is asked for.
        if (error.isEmpty())
            error = openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                             "-nodes", "-keyout", path("server.key"), "-out", path("server.csr"),
                             "-subj", "/CN=127.0.0.1"});
        if (!error.isEmpty())
            return error;
        // The client connects to an IP address, so the certificate must name it as an IP entry in
        // subjectAltName; the CN alone is no match for current TLS clients.
        QFile ext(path("server.ext"));
        if (!ext.open(QIODevice::WriteOnly)
            || ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n")
                       < 0)
            return QStringLiteral("server.ext not written");
        // Closing flushes the text to disk before openssl, a separate process, reads it.
        ext.close();
        error = openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                         path("ca.key"), "-CAcreateserial", "-out", path("server.pem"), "-days",
                         "2", "-extfile", path("server.ext")});
        // Both JSON files are in place before the service is launched.
        if (error.isEmpty())
            error = writeJson("config.json", QJsonDocument(defaultConfig()));
        if (error.isEmpty())
            error = writeJson("faults.json", QJsonDocument(QJsonArray()));
        if (!error.isEmpty())
            return error;
        // Error output goes straight to the test's own, while standard output stays readable here
        // for the port line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
                QStringLiteral("python3"),
                {QStringLiteral(CORVANE_SOURCE_DIR "/tests/libcloudclient/fake_cloud_service.py"),
                 QStringLiteral("--state"), m_dir.path(), QStringLiteral("--cert"),
                 path("server.pem"), QStringLiteral("--key"), path("server.key")});
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("python3 did not start");
        QByteArray line;
        // The line may arrive in pieces, so they are joined until the newline. 100 waits of 200 ms
        // give the service about 20 seconds.
        for (int i = 0; i < 100 && !line.endsWith('\n'); ++i) {
            m_process.waitForReadyRead(200);
            line += m_process.readLine();
        }
        // An empty line, after a timeout or an early exit, fails this check too.
        if (!line.startsWith("PORT "))
            return QStringLiteral("the service did not name its port: ")
                   + QString::fromLocal8Bit(line);
        // "PORT 40123\n" loses its first five characters and the newline, which leaves 40123.
        m_port = line.mid(5).trimmed().toInt();
        return QString();
    }

    ~FakeCloudService()
    {
        // The process must be gone before the members are destroyed, as the state folder is
        // removed with them.
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Returns a new object at each call, so a test can change its copy and hand it to setConfig().
    // Of the two users only bob has a twoFactor entry.
    static QJsonObject defaultConfig()
    {
        QJsonObject alice{{"password", alicePassword},  {"firstName", "Alice"},
                          {"lastName", "Adler"},        {"companyId", "c-42"},
                          {"role", "COMPANY_OPERATOR"}, {"expiresIn", 3600}};
        QJsonObject bob{{"password", "bobpass"},
                        {"twoFactor", "424242"},
                        {"role", "END_USER"},
                        {"companyId", "c-7"},
                        {"expiresIn", 3600}};
        return QJsonObject{{"users", QJsonObject{{"alice", alice}, {"bob", bob}}},
                           {"clientId", "unit-client-7"},
                           {"secretKey", "s3cr3t-signing-key"}};
    }

    QString webBaseUrl() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_port); }
    QString caFile() const { return path("ca.pem"); }
    QString otherCaFile() const { return path("otherca.pem"); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString bucketDir(const QString &bucket) const { return path("buckets/" + bucket); }

    // Points the client's settings at this service.
    void configureClient(const QString &caFile = QString()) const
    {
        // The settings are one instance for the whole process: the last call decides for later
        // tests as well.
        CApplicationSettings *settings = CApplicationSettings::instance();
        settings->setCustomSetting(QStringLiteral("TavrinWebUrl"), webBaseUrl());
        // The parameter hides the method of the same name, hence this->. Empty selects the CA that
        // signed the server's certificate.
        settings->setCustomSetting(QStringLiteral("TavrinCloudCaCertificates"),
                                   caFile.isEmpty() ? this->caFile() : caFile);
    }

    // Replaces the whole configuration and merges nothing, so tests start from defaultConfig() and
    // add to it.
    void setConfig(const QJsonObject &config)
    {
        const QString error = writeJson("config.json", QJsonDocument(config));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Replaces the whole list; an empty array takes out the faults set before.
    void setFaults(const QJsonArray &faults)
    {
        const QString error = writeJson("faults.json", QJsonDocument(faults));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Lets the requests held by a fault with "holdUntil" of that name go on.
    void release(const QString &name) const
    {
        // The file's existence is the signal: opening it for writing creates it, and nothing is
        // written.
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> result;
        QFile file(path("requests.jsonl"));
        // Without a log file the list is empty, the same as when no request was logged.
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            // Blank lines are skipped; a line that is not valid JSON still adds an empty object.
            if (!line.trimmed().isEmpty())
                result.append(QJsonDocument::fromJson(line).object());
        }
        return result;
    }

    QList<QJsonObject> requestsTo(const QString &path) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &request : requests()) {
            // The whole path must be equal, unlike the pattern search in arrivals().
            if (request.value("path").toString() == path)
                result.append(request);
        }
        return result;
    }

    void clearRequests() const
    {
        QFile::remove(path("requests.jsonl"));
        QFile::remove(path("arrivals.jsonl"));
    }

    // How many requests to paths matching the pattern have come in, answered or not.
    int arrivals(const QString &pattern) const
    {
        QFile file(path("arrivals.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        // The expression is not anchored: "putfile" also counts "api/bucket/putfile". Use ^ and $
        // for a whole path.
        const QRegularExpression expression(pattern);
        int count = 0;
        while (!file.atEnd()) {
            const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
            if (expression.match(line.value("path").toString()).hasMatch())
                ++count;
        }
        return count;
    }

private:
    QString makeCa(const QString &name)
    {
        // -x509 gives a self-signed certificate at once, without a request file. The name sets
        // both files: "ca" becomes ca.key and ca.pem.
        return openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", path(name + ".key"), "-out", path(name + ".pem"),
                        "-days", "2", "-subj", "/CN=Corvane Test " + name, "-addext",
                        "basicConstraints=critical,CA:TRUE", "-addext",
                        "keyUsage=critical,keyCertSign,cRLSign"});
    }

    // What failed, or "".
    static QString openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        // This is also false when openssl could not be started, so a missing program ends here.
        if (!process.waitForFinished(30000))
            return QStringLiteral("openssl did not finish");
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("openssl failed: ")
                   + QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }

    // Written whole, then renamed over the old file: the service never reads half of it.
    QString writeJson(const char *name, const QJsonDocument &document)
    {
        // The temporary file lies beside its target, so the rename stays within one folder.
        QFile file(path(QLatin1String(name)) + QStringLiteral(".tmp"));
        const QByteArray bytes = document.toJson();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QStringLiteral("%1 not written").arg(QLatin1String(name));
        file.close();
        // QFile::rename does not overwrite an existing file, so the old one has to go first.
        QFile::remove(path(QLatin1String(name)));
        if (!file.rename(path(QLatin1String(name))))
            return QStringLiteral("%1 not renamed").arg(QLatin1String(name));
        return QString();
    }

    // Declared before m_process and therefore destroyed after it: the folder outlives the process
    // that uses it.
    QTemporaryDir m_dir;
    QProcess m_process;
    // 0 until start() has read the port.
    int m_port = 0;
};
