/*
 * Tests the CAN gateway on a serial line: its start-up dialogue, the change from text lines to CAN
 * messages and back, and its signals for open, close and error. A pseudo terminal stands in for
 * the port. Where the far end has to answer or send, a GatewayBox sits on it; elsewhere the test
 * reads the master end itself. Each test makes its own terminal and gateway, so no state passes
 * from one test or row to the next.
 */
#include "libdevicebus/bus/canserialgateway.h"

#include "gatewaybox.h"
#include "testsupport/queuedsignalcounter.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velk::devicelib;

class TestSerialGateway : public QObject
{
    Q_OBJECT
private slots:
    void dialogue_data();
    void dialogue();
    void receivedLines_data();
    void receivedLines();
    void sendWritesCacLines();
    void sendFromAnotherThread();
    void openErrorsAndDefaults();
    void closeIsPassedOn();
};

// The version is taken from the identification, without its V, when it has three parts; with two,
// as in V4.5, or none at all it is 0.0.0.
void TestSerialGateway::dialogue_data()
{
    QTest::addColumn<QByteArray>("identification");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::newRow("KRV1") << QByteArray("KRV1 V1.2.3") << "KRV1"
                          << "1.2.3";
    QTest::newRow("two-part version") << QByteArray("NEVQ-Ex1 V4.5") << "NEVQ-Ex1"
                                      << "0.0.0";
    QTest::newRow("name only") << QByteArray("GAV51_HD") << "GAV51_HD"
                               << "0.0.0";
}

void TestSerialGateway::dialogue()
{
    QFETCH(QByteArray, identification);
    QFETCH(QString, name);
    QFETCH(QString, version);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    NodeSimulator sim;
    // Locals are destroyed in reverse order, so the gateway goes first, then the box, and last the
    // simulator and the terminal the box was given.
    GatewayBox box(pty, sim, identification);
    CanSerialGateway gateway;
    QSignalSpy opened(&gateway, &CanGateway::opened);
    gateway.open(pty.slaveName());
    QVERIFY(gateway.isConnected());
    QVERIFY(opened.wait(2000));
    // VER comes from the gateway itself; the other two follow once the box has answered with its
    // identification. The filter is cleared before the routing starts.
    QTRY_COMPARE_WITH_TIMEOUT(box.lines, QStringList({"VER", "CLEARRTFILTER", "STARTCANRT"}), 2000);
    QCOMPARE(gateway.getGatewayName(), name);
    QCOMPARE(gateway.getGatewayVersion(), version);
    // every identification line starts the routing again
    box.writeLine(identification);
    QTRY_COMPARE_WITH_TIMEOUT(box.lines.size(), 5, 2000);
    QCOMPARE(box.lines.mid(3), QStringList({"CLEARRTFILTER", "STARTCANRT"}));
}

void TestSerialGateway::receivedLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("frame") << QByteArray("CAC 996;3;0;19;1") << true << 996
                           << QByteArray("\x00\x13\x01", 3);
    QTest::newRow("extended, empty") << QByteArray("CAC 2116;0") << true << 2116 << QByteArray();
    QTest::newRow("unknown first word") << QByteArray("HELLO 996;0") << false << 0 << QByteArray();
    // SerialMsg::toCanMsg() would make an empty frame of such a line, so the gateway has to reject
    // it beforehand.
    QTest::newRow("count mismatch") << QByteArray("CAC 996;3;0;19") << false << 0 << QByteArray();
    QTest::newRow("identifier 0") << QByteArray("CAC 0;0") << false << 0 << QByteArray();
    QTest::newRow("garbage bytes") << QByteArray("CAC \xff\xfe;;;") << false << 0 << QByteArray();
    QTest::newRow("help output") << QByteArray("HELP lists the commands") << false << 0
                                 << QByteArray();
}

void TestSerialGateway::receivedLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, delivered);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    NodeSimulator sim;
    GatewayBox box(pty, sim);
    CanSerialGateway gateway;
    QSignalSpy opened(&gateway, &CanGateway::opened);
    QSignalSpy received(&gateway, &CanGateway::messageReceived);
    gateway.open(pty.slaveName(), 115200);
    QVERIFY(opened.wait(2000));
    // ignoreMessage() also makes the test fail when the warning doesn't come, and it has to be set
    // before the line is written.
    if (!delivered && line.startsWith("CAC")) // other lines are ignored without a word
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped malformed gateway line"));
    box.writeLine(line);
    box.writeLine("CAC 1;0"); // a good line after it shows the reading went on
    // The lines arrive in order, so once the good one has come, the one before it has been dealt
    // with: 2 messages if it was delivered, 1 if not.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), delivered ? 2 : 1, 2000);
    if (!delivered)
        return;
    const CanMsgSPtr msg = received.first().at(0).value<CanMsgSPtr>();
    QCOMPARE(int(msg->getId()), id);
    QCOMPARE(msg->getLength(), data.size());
    for (int i = 0; i < data.size(); ++i)
        QCOMPARE(msg->getData<unsigned char>(i), uchar(data.at(i)));
    QCOMPARE(msg->getHwTimeInNanoSec(), 0);
}

void TestSerialGateway::sendWritesCacLines()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    CanSerialGateway gateway;
    QSignalSpy opened(&gateway, &CanGateway::opened);
    gateway.open(pty.slaveName());
    QVERIFY(opened.wait(2000));
    // VER has to be read first, or the next check would get it instead of its own line. Nobody
    // answers it here, so sending doesn't depend on a finished dialogue.
    QCOMPARE(pty.readLine(1000), QByteArray("VER\r\n"));
    CanMsgSPtr msg(new CanMsg(CanId::MsgId(2116), nullptr));
    gateway.sendMessage(msg);
    QCOMPARE(pty.readLine(1000), QByteArray("CAC 2116;0\r\n"));
    CanMsgSPtr withData(new CanMsg(CanId::CMSG_CONTROL_CTRLINT, nullptr));
    withData->setData<unsigned char>(0, 0);
    withData->setData<unsigned char>(1, 19);
    withData->setData<unsigned char>(2, 1);
    gateway.sendMessage(withData);
    QCOMPARE(pty.readLine(1000), QByteArray("CAC 996;3;0;19;1\r\n"));
}

void TestSerialGateway::sendFromAnotherThread()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QThread gatewayThread;
    auto *gateway = new CanSerialGateway;
    gateway->moveToThread(&gatewayThread);
    // The gateway belongs to the other thread now and must not be deleted from this one;
    // deleteLater() at the thread's end does it there.
    connect(&gatewayThread, &QThread::finished, gateway, &QObject::deleteLater);
    QueuedSignalCounter opened(gateway, &CanGateway::opened);
    gatewayThread.start();
    // Queued, so that open() runs in the gateway's thread. The method is looked up by name at run
    // time, and a mismatch would show up as a missing opened().
    QMetaObject::invokeMethod(gateway, "open", Qt::QueuedConnection,
                              Q_ARG(QString, pty.slaveName()), Q_ARG(int, 115200));
    QVERIFY(opened.wait(2000));
    QCOMPARE(pty.readLine(1000), QByteArray("VER\r\n"));
    QByteArray expected;
    // The ids begin at 1, as 0 isn't a valid identifier in a CAC line.
    for (int i = 1; i <= 50; ++i) {
        gateway->sendMessage(CanMsgSPtr(new CanMsg(CanId::MsgId(i), nullptr))); // this thread
        expected += "CAC " + QByteArray::number(i) + ";0\r\n";
    }
    QCOMPARE(pty.read(expected.size(), 3000), expected);
    gatewayThread.quit();
    QVERIFY(gatewayThread.wait(3000));
}

void TestSerialGateway::openErrorsAndDefaults()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    CanSerialGateway gateway;
    QSignalSpy errors(&gateway, &CanGateway::error);
    gateway.open(pty.slaveName());
    QCOMPARE(gateway.getBaudrate(), 115200);
    gateway.open();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.at(0).at(0).toString().startsWith("serial port already opened at "));

    CanSerialGateway missing;
    QSignalSpy missingErrors(&missing, &CanGateway::error);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open serial port"));
    missing.open("/dev/no-such-gateway", 57600);
    // The rate asked for is kept even though the open failed.
    QCOMPARE(missing.getBaudrate(), 57600);
    QVERIFY(!missing.isConnected());
    QCOMPARE(missingErrors.size(), 1);
    QVERIFY(missingErrors.at(0).at(0).toString().startsWith("couldn't open serial port "));
}

void TestSerialGateway::closeIsPassedOn()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    CanSerialGateway gateway;
    QSignalSpy opened(&gateway, &CanGateway::opened);
    QSignalSpy closed(&gateway, &CanGateway::closed);
    QSignalSpy connectedChanged(&gateway, &CanGateway::connectedChanged);
    gateway.open(pty.slaveName());
    QVERIFY(opened.wait(2000));
    gateway.close();
    QCOMPARE(closed.size(), 1);
    // One change for the open and one for the close.
    QCOMPARE(connectedChanged.size(), 2);
    QVERIFY(!gateway.isConnected());
}

QTEST_GUILESS_MAIN(TestSerialGateway)
#include "tst_serialgateway.moc"
