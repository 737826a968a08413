#pragma once

// A mosquitto broker of the test's own on a free loopback port, and the command-line clients
// that watch and feed it.

#include "testsupport/childprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

class MosquittoBroker
{
public:
    ~MosquittoBroker() { stop(); }

    quint16 port() const { return m_port; }

    // Starts on the given port, or on a free one the first time.
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        if (m_port == 0) {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            m_port = probe.serverPort();
        }
        const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // "user root": run as root, it would change to the mosquitto user, which clears the
        // request to die with the test.
        file.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence "
                                  "false\nuser root\n")
                           .arg(m_port)
                           .toUtf8());
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), config});
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Publishes every line as one message on the topic (mosquitto_pub -l); an empty list sends
    // one message without payload.
    bool publish(const QString &topic, const QStringList &lines, bool retain = false) const
    {
        QStringList args{"-h", "127.0.0.1", "-p", QString::number(m_port), "-t", topic};
        if (retain)
            args << "-r";
        QProcess pub;
        if (lines.isEmpty()) {
            args << "-n";
            pub.start(QStringLiteral("mosquitto_pub"), args);
        } else {
            args << "-l";
            pub.start(QStringLiteral("mosquitto_pub"), args);
            pub.waitForStarted(10000);
            pub.write((lines.join('\n') + '\n').toUtf8());
            pub.closeWriteChannel();
        }
        return pub.waitForFinished(10000) && pub.exitCode() == 0;
    }

    // Publishes the whole payload as one message (mosquitto_pub -s), any size, any bytes.
    bool publishBytes(const QString &topic, const QByteArray &payload) const
    {
        QProcess pub;
        pub.start(QStringLiteral("mosquitto_pub"),
                  {"-h", "127.0.0.1", "-p", QString::number(m_port), "-t", topic, "-s"});
        pub.waitForStarted(10000);
        pub.write(payload);
        pub.closeWriteChannel();
        return pub.waitForFinished(30000) && pub.exitCode() == 0;
    }

    // Publishes one message per pair, in order, over one connection of a publisher written
    // here in Python from the MQTT 3.1.1 packet layout: thousands of topics in a second.
    bool publishAll(const QList<QPair<QString, QByteArray>> &messages) const
    {
        static const char script[] = R"(
import socket, sys
def field(b): return len(b).to_bytes(2, "big") + b
def packet(kind, body):
    n, size = len(body), b""
    while True:
        digit, n = n % 128, n // 128
        size += bytes([digit | (128 if n else 0)])
        if not n: break
    return bytes([kind]) + size + body
link = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
link.sendall(packet(0x10, field(b"MQTT") + b"\x04\x02\x00\x3c" + field(b"hostile-peer")))
if link.recv(4)[:1] != b"\x20": sys.exit(1)
out = []
for line in sys.stdin.buffer:
    topic, payload = line.rstrip(b"\n").split(b" ", 1)
    out.append(packet(0x30, field(topic) + bytes.fromhex(payload.decode())))
link.sendall(b"".join(out) + packet(0xE0, b""))
link.close()
)";
        QByteArray input;
        for (const auto &message : messages)
            input += message.first.toUtf8() + ' ' + message.second.toHex() + '\n';
        QProcess pub;
        pub.start(QStringLiteral("python3"), {"-c", script, QString::number(m_port)});
        pub.waitForStarted(10000);
        pub.write(input);
        pub.closeWriteChannel();
        return pub.waitForFinished(60000) && pub.exitCode() == 0;
    }

private:
    QTemporaryDir m_dir;
    ChildProcess m_process;
    quint16 m_port = 0;
};

// mosquitto_sub -v on a topic filter: each line "topic payload", with the time it arrived.
class MosquittoWatcher
{
public:
    struct Line
    {
        QString topic;
        QString payload;
        qint64 atMs;
    };

    // hexPayloads: payloads travel as hex digits, so one with line feeds stays one line.
    bool start(quint16 port, const QString &filter, bool hexPayloads = false)
    {
        m_clock.start();
        m_hex = hexPayloads;
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        QStringList args{"-h", "127.0.0.1", "-p", QString::number(port), "-t", filter};
        args << (hexPayloads ? QStringList{"-F", "%t %x"} : QStringList{"-v"});
        m_process.start(QStringLiteral("mosquitto_sub"), args);
        if (!m_process.waitForStarted(10000))
            return false;
        QTest::qWait(300); // let it subscribe
        return true;
    }

    ~MosquittoWatcher()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QList<Line> lines() const { return m_lines; }
    QList<Line> linesOn(const QString &topic) const
    {
        QList<Line> out;
        for (const Line &l : m_lines) {
            if (l.topic == topic)
                out.append(l);
        }
        return out;
    }

private:
    void read()
    {
        m_buffer += m_process.readAllStandardOutput();
        int end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
            const int space = line.indexOf(' ');
            QString payload = space < 0 ? QString() : line.mid(space + 1);
            if (m_hex)
                payload = QString::fromUtf8(QByteArray::fromHex(payload.toLatin1()));
            m_lines.append({space < 0 ? line : line.left(space), payload, m_clock.elapsed()});
        }
    }

    ChildProcess m_process;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    QList<Line> m_lines;
    bool m_hex = false;
};
