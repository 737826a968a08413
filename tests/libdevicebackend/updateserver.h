#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace UpdateTest {

// A self-signed certificate for 127.0.0.1, made with openssl.
inline bool makeCertificate(const QString &dir)
{
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                              dir + "/key.pem", "-out", dir + "/cert.pem", "-days", "2", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

// The update service of updateserver.py on a free loopback port, over that certificate; what it
// answers comes from the files set in its folder.
class UpdateServer
{
public:
    bool start(const QString &certDir)
    {
        if (!m_dir.isValid() || !QDir().mkpath(m_dir.filePath("packages")))
            return false;
        m_process.start("python3", {CORVANE_TEST_SOURCE_DIR "/../libdevicebackend/updateserver.py",
                                    m_dir.path(), certDir + "/cert.pem", certDir + "/key.pem"});
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < 20000)
            m_process.waitForReadyRead(500);
        m_port = m_process.readLine().trimmed().toUShort();
        return m_port != 0;
    }
    ~UpdateServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString base() const { return QString("https://127.0.0.1:%1/").arg(m_port); }
    // Outside a test function; false when the file was not written whole.
    bool write(const QString &name, const QByteArray &content)
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }
    void set(const QString &name, const QByteArray &content) { QVERIFY(write(name, content)); }
    void unset(const QString &name) { QFile::remove(m_dir.filePath(name)); }
    QByteArray requests() const
    {
        QFile f(m_dir.filePath("requests"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace UpdateTest
