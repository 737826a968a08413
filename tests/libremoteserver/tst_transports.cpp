/*
 * Drives the TCP server and the serial adaptor from the controller's side, with real loopback
 * sockets and a pseudo-terminal pair, and the port watcher with a folder of plain files. A test
 * writes raw frame bytes, reads back what the unit answers and counts the signals that came out of
 * the receiver. Both ends live in one thread, so the server only acts while the test lets the
 * event loop run; that is why state is mostly awaited with QTRY macros. State that must hold as
 * soon as a call returns is checked directly instead.
 */
#include "controllerlink.h"

#include "libremoteserver/serialadaptor.h"
#include "libremoteserver/serialportwatcher.h"
#include "libremoteserver/tcpserver.h"
#include "testsupport/logcapture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::SerialAdaptor;
using Velk::Pelagon::SerialPortWatcher;
using Velk::Pelagon::TcpServer;

namespace TransportsTest {

// Takes ints so that values above 127, such as 0x98, can stand in the braces without a narrowing
// error. Zero bytes are kept, since each value is appended on its own.
QByteArray frameBytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Answers every read command with a frame of the same code and class, as the responder does.
void answerReads(TcpServer &server)
{
    // The server is sender and context at once, so the connection and the captured reference end
    // together with it.
    QObject::connect(&server, &TcpServer::receivedValidMessage, &server,
                     [&server](const CommandMessage &message) {
                         if (message.grpId != 1)
                             return;
                         CommandMessage answer;
                         answer.cmdId = message.cmdId;
                         answer.grpId = 1;
                         // The explicit size keeps the two zero bytes; without it the literal
                         // would end after 0x48 and no longer match the length of 4.
                         answer.data = QByteArray("\x41\x48\x00\x00", 4);
                         answer.length = 4;
                         server.writeMessage(answer);
                     });
}

// True means only that the TCP handshake is done. The server may not have accepted the socket yet,
// so callers wait for hasClient() before they rely on it.
bool connectTo(QTcpSocket &socket, int port)
{
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(5000);
}

} // namespace TransportsTest

using namespace TransportsTest;

// QtTest runs the private slots as tests, with init() and cleanup() around each data row as well
// as each plain test, so no receiver state passes from one row to the next.
class TestTransports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listensOnlyWhenAsked();
    void tcpFraming_data();
    void tcpFraming();
    void tcpSplitIntoSingleBytes();
    void ackPrecedesTheAnswer();
    void takeoverClosesTheOldClient();
    void allowedPeers();
    void listeningPort();
    void watcherPrefersTheSecondAdapter();
    void serialLine();
    void baudRate();

private:
    std::unique_ptr<TcpServer> m_server;
    // The port really bound, read back after listening starts; the requested port is 0.
    int m_port = 0;
};

void TestTransports::init()
{
    m_server = std::make_unique<TcpServer>();
    m_server->setListenAddress(QHostAddress::LocalHost);
    // Port 0 lets the system pick a free port, so a run does not collide with another server on
    // the machine. The number is known only once listening has begun.
    m_server->setListeningPort(0);
    m_server->setListening(true);
    QVERIFY(m_server->isListening());
    m_port = m_server->listeningPort();
    QVERIFY(m_port > 0);
}

void TestTransports::cleanup()
{
    m_server.reset();
}

void TestTransports::listensOnlyWhenAsked()
{
    // A server of its own, because the one from init() is already listening.
    TcpServer server;
    server.setListeningPort(0);
    QVERIFY(!server.isListening());
    server.setListening(true);
    QVERIFY(server.isListening());
    const int port = server.listeningPort();
    QTcpSocket client;
    QVERIFY(connectTo(client, port));
    QTRY_VERIFY(server.hasClient());
    // Stopping closes the served controller and the port.
    server.setListening(false);
    // The server's own state must have changed when setListening() returns. The client learns of
    // it through its socket, so its state is awaited below.
    QVERIFY(!server.isListening());
    QVERIFY(!server.hasClient());
    QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
    QTcpSocket late;
    QVERIFY(!connectTo(late, port));
}

void TestTransports::tcpFraming_data()
{
    // Each row gives the bytes sent, the exact reply and the number of valid messages. A frame is
    // 2, code, class, length with the low byte first, data, 3; the replies are 6 for ACK and 0x15
    // for NACK.
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("messages");
    QTest::newRow("execute") << frameBytes({2, 1, 0, 0, 0, 3}) << frameBytes({6}) << 1;
    QTest::newRow("two frames in one write")
            << frameBytes({2, 1, 0, 0, 0, 3, 2, 9, 2, 2, 0, 2, 3, 3}) << frameBytes({6, 6}) << 2;
    // The class is refused as soon as its byte arrives: three bytes are enough for the NACK, with
    // no length or end byte sent.
    QTest::newRow("class 3") << frameBytes({2, 1, 3}) << frameBytes({0x15}) << 0;
    QTest::newRow("wrong end") << frameBytes({2, 1, 2, 0, 0, 9}) << frameBytes({0x15}) << 0;
    // Code 0 gets neither ACK nor NACK, although the frame is otherwise complete.
    QTest::newRow("code 0") << frameBytes({2, 0, 2, 0, 0, 3}) << QByteArray() << 0;
}

void TestTransports::tcpFraming()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    QFETCH(int, messages);
    QSignalSpy received(m_server.get(), &TcpServer::receivedValidMessage);
    QTcpSocket client;
    QVERIFY(connectTo(client, m_port));
    QTRY_VERIFY(m_server->hasClient());
    client.write(sent);
    QVERIFY(client.waitForBytesWritten(5000));
    // Silence has no byte count to wait for, so the rows without an answer need the quiet read.
    if (answer.isEmpty())
        QCOMPARE(readQuietly(client), QByteArray());
    else
        QCOMPARE(readFromUnit(client, answer.size()), answer);
    QCOMPARE(received.count(), messages);
    // The second frame carries 2 and 3 as data, the same values as the start and end bytes. It
    // arrives whole only if the length, not the first 3, decides where the data ends.
    if (messages == 2) {
        const auto second = received.at(1).at(0).value<CommandMessage>();
        QCOMPARE(second.cmdId, quint8(9));
        QCOMPARE(second.data, frameBytes({2, 3}));
    }
}

void TestTransports::tcpSplitIntoSingleBytes()
{
    QSignalSpy received(m_server.get(), &TcpServer::receivedValidMessage);
    QSignalSpy typed(m_server.get(), &TcpServer::printableCharReceived);
    QTcpSocket client;
    QVERIFY(connectTo(client, m_port));
    QTRY_VERIFY(m_server->hasClient());
    // 'A' and 'B' come before the frame and are reported as typed characters, while 13 and 10 are
    // not. Then follows a class 2 frame with code 0x98, length 2 and data 2, 3, whose bytes must
    // not count as typed.
    const QByteArray stream = frameBytes({'A', 'B', 13, 10, 2, 0x98, 2, 2, 0, 2, 3, 3});
    for (char byte : stream) {
        client.write(&byte, 1);
        client.waitForBytesWritten(5000);
        // Runs the event loop between bytes, so that the server can read the stream in small
        // pieces rather than in one block.
        QTest::qWait(2);
    }
    QCOMPARE(readFromUnit(client, 1), frameBytes({6}));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().value<CommandMessage>().data, frameBytes({2, 3}));
    QCOMPARE(typed.count(), 2);
    QCOMPARE(typed.at(0).at(0).value<char>(), 'A');
    QCOMPARE(typed.at(1).at(0).value<char>(), 'B');
}

void TestTransports::ackPrecedesTheAnswer()
{
    // The answer is written while the signal is still being delivered, so the ACK must have been
    // sent before the signal for 6 to come first.
    answerReads(*m_server);
    QTcpSocket client;
    QVERIFY(connectTo(client, m_port));
    QTRY_VERIFY(m_server->hasClient());
    client.write(frameBytes({2, 0x30, 1, 0, 0, 3}));
    // Eleven bytes: one ACK, five of frame head, four of data and the end byte.
    QCOMPARE(readFromUnit(client, 11), frameBytes({6, 2, 0x30, 1, 4, 0, 0x41, 0x48, 0, 0, 3}));
}

void TestTransports::takeoverClosesTheOldClient()
{
    // Must exist before the first connection, since the log lines counted at the end are written
    // as the clients arrive.
    LogCapture log;
    answerReads(*m_server);
    QSignalSpy received(m_server.get(), &TcpServer::receivedValidMessage);
    QTcpSocket first;
    QVERIFY(connectTo(first, m_port));
    QTRY_VERIFY(m_server->hasClient());
    // Half a frame from the first controller.
    first.write(frameBytes({2, 0x30, 1}));
    first.waitForBytesWritten(5000);
    // Gives the server time to read the half frame before the second controller replaces the
    // first; otherwise there would be no partial state to drop.
    QTest::qWait(100);
    QTcpSocket second;
    QVERIFY(connectTo(second, m_port));
    QTRY_COMPARE(first.state(), QAbstractSocket::UnconnectedState);
    // The rest of the old frame does not complete it: "0 0 3" outside a frame is nothing.
    second.write(frameBytes({0, 0, 3}));
    second.waitForBytesWritten(5000);
    // Joined to 2, 0x30, 1 these bytes would form a complete read command of length 0 and draw an
    // ACK. Silence shows that the partial frame went with the old client.
    QCOMPARE(readQuietly(second), QByteArray());
    QCOMPARE(received.count(), 0);
    second.write(frameBytes({2, 0x30, 1, 0, 0, 3}));
    QCOMPARE(readFromUnit(second, 11).left(1), frameBytes({6}));
    QCOMPARE(received.count(), 1);
    const QStringList lines = log.texts("[Log][info   ]", QStringLiteral("RemoteOverlayServer"));
    // The client's port number differs from run to run, so the filters stop at the colon. Two
    // connections give one line of each kind.
    QCOMPARE(lines.filter(QStringLiteral("takes over from 127.0.0.1:")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("connected from 127.0.0.1:")).size(), 1);
}

void TestTransports::allowedPeers()
{
    LogCapture log;
    m_server->setAllowedPeers({QHostAddress(QStringLiteral("10.1.2.3"))});
    QTcpSocket refused;
    // Connecting succeeds even for a refused peer, because the address is checked after the
    // handshake; the refusal shows as the close that follows.
    QVERIFY(connectTo(refused, m_port));
    QTRY_COMPARE(refused.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!m_server->hasClient());
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("RemoteOverlayServer"))
                     .filter(QStringLiteral("not allowed, closed: 127.0.0.1"))
                     .size(),
             1);
    m_server->setAllowedPeers({QHostAddress(QStringLiteral("10.1.2.3")), QHostAddress::LocalHost});
    QTcpSocket allowed;
    QVERIFY(connectTo(allowed, m_port));
    QTRY_VERIFY(m_server->hasClient());
    allowed.write(frameBytes({2, 1, 0, 0, 0, 3}));
    QCOMPARE(readFromUnit(allowed, 1), frameBytes({6}));
    // Narrowing the list closes a served controller outside it.
    m_server->setAllowedPeers({QHostAddress(QStringLiteral("10.1.2.3"))});
    QVERIFY(!m_server->hasClient());
    QTRY_COMPARE(allowed.state(), QAbstractSocket::UnconnectedState);
}

void TestTransports::listeningPort()
{
    TcpServer server;
    QCOMPARE(server.listeningPort(), TcpServer::DefaultPort);
    server.setListenAddress(QHostAddress::LocalHost);
    server.setListeningPort(0);
    server.setListening(true);
    const int chosen = server.listeningPort();
    QVERIFY(chosen > 0 && chosen != TcpServer::DefaultPort);
    // The same port again changes nothing.
    server.setListeningPort(0);
    // Binding to 0 afresh would in all likelihood give another number, so an unchanged port shows
    // that the running server was left alone.
    QCOMPARE(server.listeningPort(), chosen);
    QTcpSocket client;
    QVERIFY(connectTo(client, chosen));
}

void TestTransports::watcherPrefersTheSecondAdapter()
{
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    SerialPortWatcher watcher(QStringLiteral("ttyUSB1"));
    watcher.setDeviceFolder(dev.path());
    QSignalSpy connected(&watcher, &SerialPortWatcher::serialPortConnected);
    QSignalSpy disconnected(&watcher, &SerialPortWatcher::serialPortDisconnected);
    // The test calls checkPorts() itself and never runs the event loop, so each step below is the
    // result of one direct check.
    watcher.checkPorts();
    QCOMPARE(connected.count(), 0);
    for (const char *name : {"ttyUSB0", "ttyUSB1"}) {
        QFile device(dev.filePath(QLatin1String(name)));
        QVERIFY(device.open(QIODevice::WriteOnly));
    }
    watcher.checkPorts();
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().toString(), QStringLiteral("ttyUSB1"));
    // A switch to the other adapter while connected is not reported.
    QVERIFY(QFile::remove(dev.filePath(QStringLiteral("ttyUSB1"))));
    watcher.checkPorts();
    // Only portName() shows the switch. Code that follows the signals alone does not learn that
    // the device is now ttyUSB0; the disconnect comes when no adapter is left.
    QCOMPARE(connected.count(), 1);
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(watcher.portName(), QStringLiteral("ttyUSB0"));
    QVERIFY(QFile::remove(dev.filePath(QStringLiteral("ttyUSB0"))));
    watcher.checkPorts();
    QCOMPARE(disconnected.count(), 1);
}

// The controller on the far end of a pseudo-terminal pair, its near end linked as the adapter.
void TestTransports::serialLine()
{
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    const QString adapter = dev.filePath(QStringLiteral("ttyUSB1"));
    const QString controllerEnd = dev.filePath(QStringLiteral("controller"));
    QProcess socat;
    // Raw mode without echo matters here: a terminal in its normal mode could translate 13, treat
    // 3 as an interrupt or send bytes back to the writer.
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + adapter,
                                          QStringLiteral("pty,raw,echo=0,link=") + controllerEnd});
    QVERIFY(socat.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(adapter) && QFile::exists(controllerEnd), 5000);

    SerialAdaptor serial(QStringLiteral("/dev/ttyUSB1"), nullptr, dev.path(), 50);
    QTRY_VERIFY_WITH_TIMEOUT(serial.isOpen(), 5000);
    // The name was given as /dev/ttyUSB1, but the port opened is the link of that name in the
    // folder passed to the constructor.
    QCOMPARE(serial.openedPort(), adapter);
    QSignalSpy received(&serial, &SerialAdaptor::receivedValidMessage);
    QSignalSpy typed(&serial, &SerialAdaptor::printableCharReceived);

    QSerialPort controller;
    controller.setPortName(controllerEnd);
    QVERIFY2(controller.open(QIODevice::ReadWrite), qPrintable(controller.errorString()));
    // After the typed 'A' and 'B' comes a frame of length 3 with data 2, 3, 0, answered by 6. The
    // tail 2, 1, 7 has an unknown class and is answered by 0x15, so one message is counted.
    controller.write(frameBytes({'A', 'B', 13, 10, 2, 0x90, 2, 3, 0, 2, 3, 0, 3, 2, 1, 7}));
    controller.waitForBytesWritten(5000);
    QCOMPARE(readFromUnit(controller, 2), frameBytes({6, 0x15}));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().value<CommandMessage>().data, frameBytes({2, 3, 0}));
    QCOMPARE(typed.count(), 2);

    // Half a frame, then the adapter goes and comes back: the receiver starts afresh.
    controller.write(frameBytes({2, 0x30, 1}));
    controller.waitForBytesWritten(5000);
    QTest::qWait(100);
    controller.close();
    socat.terminate();
    QVERIFY(socat.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!serial.isOpen(), 5000);
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + adapter,
                                          QStringLiteral("pty,raw,echo=0,link=") + controllerEnd});
    QVERIFY(socat.waitForStarted(5000));
    // The test makes no call to reopen the port; the adaptor has to find the returned link by
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(serial.isOpen(), 5000);
    QVERIFY(controller.open(QIODevice::ReadWrite));
    controller.write(frameBytes({0, 0, 3}));
    controller.waitForBytesWritten(5000);
    QCOMPARE(readQuietly(controller), QByteArray());
    QCOMPARE(received.count(), 1);

    // Answers go out as frames.
    CommandMessage answer;
    answer.cmdId = 0x30;
    answer.grpId = 1;
    answer.data = frameBytes({0x41, 0x48, 0, 0});
    answer.length = 4;
    serial.writeMessage(answer);
    QCOMPARE(readFromUnit(controller, 10), answer.toFrame());
    controller.close();
    socat.terminate();
    // Lets the process end before its QProcess is destroyed, which would otherwise kill it with a
    // warning.
    socat.waitForFinished(5000);
}

void TestTransports::baudRate()
{
    QTemporaryDir dev;
    SerialAdaptor serial(QStringLiteral("/dev/ttyUSB1"), nullptr, dev.path(), 50);
    QSignalSpy changed(&serial, &SerialAdaptor::baudrateChanged);
    QCOMPARE(serial.baudrate(), 9600);
    // Setting the value already in use must not emit baudrateChanged, so the count stays 0 until a
    // different rate is set.
    serial.setBaudrate(9600);
    QCOMPARE(changed.count(), 0);
    serial.setBaudrate(115200);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(serial.property("baudrate").toInt(), 115200);
    QCOMPARE(serial.getPortNames().first(), QStringLiteral("disabled"));
    // The first entry is the "disabled" choice, not a device, so the name check starts after it.
    // With no further entries the loop has nothing to check.
    for (const QString &name : serial.getPortNames().mid(1))
        QVERIFY(name.contains(QLatin1String("ttyUSB")));
}

// Sockets, the child process and the waits need an application object with an event loop, which
// this macro creates.
QTEST_MAIN(TestTransports)
#include "tst_transports.moc"
