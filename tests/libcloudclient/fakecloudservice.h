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
    FakeCloudService()
    {
        QVERIFY(m_dir.isValid());
        makeCa(QStringLiteral("ca"));
        makeCa(QStringLiteral("otherca"));
        openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", path("server.key"), "-out", path("server.csr"), "-subj",
                 "/CN=127.0.0.1"});
        QFile ext(path("server.ext"));
        QVERIFY(ext.open(QIODevice::WriteOnly));
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
        ext.close();
        openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                 path("ca.key"), "-CAcreateserial", "-out", path("server.pem"), "-days", "2",
                 "-extfile", path("server.ext")});
        setConfig(defaultConfig());
        setFaults(QJsonArray());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
                QStringLiteral("python3"),
                {QStringLiteral(CORVANE_SOURCE_DIR "/tests/libcloudclient/fake_cloud_service.py"),
                 QStringLiteral("--state"), m_dir.path(), QStringLiteral("--cert"),
                 path("server.pem"), QStringLiteral("--key"), path("server.key")});
        QVERIFY(m_process.waitForStarted(10000));
        QByteArray line;
        for (int i = 0; i < 100 && !line.endsWith('\n'); ++i) {
            m_process.waitForReadyRead(200);
            line += m_process.readLine();
        }
        QVERIFY2(line.startsWith("PORT "), line.constData());
        m_port = line.mid(5).trimmed().toInt();
    }

    ~FakeCloudService()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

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
        CApplicationSettings *settings = CApplicationSettings::instance();
        settings->setCustomSetting(QStringLiteral("TavrinWebUrl"), webBaseUrl());
        settings->setCustomSetting(QStringLiteral("TavrinCloudCaCertificates"),
                                   caFile.isEmpty() ? this->caFile() : caFile);
    }

    void setConfig(const QJsonObject &config) { writeJson("config.json", QJsonDocument(config)); }
    void setFaults(const QJsonArray &faults) { writeJson("faults.json", QJsonDocument(faults)); }

    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> result;
        QFile file(path("requests.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (!line.trimmed().isEmpty())
                result.append(QJsonDocument::fromJson(line).object());
        }
        return result;
    }

    QList<QJsonObject> requestsTo(const QString &path) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &request : requests()) {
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
    void makeCa(const QString &name)
    {
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", path(name + ".key"), "-out", path(name + ".pem"), "-days",
                 "2", "-subj", "/CN=Corvane Test " + name, "-addext",
                 "basicConstraints=critical,CA:TRUE", "-addext",
                 "keyUsage=critical,keyCertSign,cRLSign"});
    }

    void openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    }

    void writeJson(const char *name, const QJsonDocument &document)
    {
        QFile file(path(QLatin1String(name)) + QStringLiteral(".tmp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document.toJson());
        file.close();
        QFile::remove(path(QLatin1String(name)));
        QVERIFY(file.rename(path(QLatin1String(name))));
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
