/*
 * Exercises CanSocketGateway over a local socket pair in place of a CAN interface. The socket
 * opener hands one end to the gateway, and the tests read and write raw can_frame records at the
 * other. Sequenced packets keep record boundaries, so one send is one frame, as on a CAN socket.
 * The opener is shared by all gateways and must be set before open; cleanup resets it for the next
 * test. Some checks replace the message handler or standard output for a while and put it back.
 */
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/system.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

#include <linux/can.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using namespace velk::devicelib;

namespace {
// Packs one frame as the kernel would deliver it. The length field is taken as given and not
// derived from the data, so malformed frames can be built: record(0x123, 9, "\x01") claims 9 bytes
// and carries one. At most 8 bytes are copied, and the rest stays zero.
QByteArray record(quint32 canId, int dlc, const QByteArray &data)
{
    can_frame f;
    std::memset(&f, 0, sizeof(f));
    f.can_id = canId;
    f.can_dlc = quint8(dlc);
    std::memcpy(f.data, data.constData(), size_t(qMin(8, data.size())));
    return QByteArray(reinterpret_cast<const char *>(&f), sizeof(f));
}

// Global, because a message handler is a plain function and cannot capture anything.
int warningsAbout = 0;
QtMessageHandler previousHandler = nullptr;
// Counts the matching warnings and passes every message on, so the test library still sees them.
// previousHandler must hold the handler that was replaced.
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains("closed by the other end"))
        ++warningsAbout;
    previousHandler(type, context, text);
}
} // namespace

class TestSocketGateway : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receive_data();
    void receive();
    void incompleteRecordIsReported();
    void timeStamps();
    void send_data();
    void send();
    void closeKeepsTheDescriptor();
    void peerGoneStopsReading();
    void noCanInterface_data();
    void noCanInterface();
    void startUpWithoutBusFailsInTime_data();
    void startUpWithoutBusFailsInTime();

private:
    // Not a slot, so it is not run as a test of its own. A failed check in it leaves just this
    // helper; the calling test goes on.
    void openGateway();
    // The first end passes to the gateway on opening, the second stays with the test. A value of
    // -1 in the second marks it as closed.
    int m_fds[2] = {-1, -1};
    // Made in init but not opened, so a test can change the opener or attach spies first. cleanup
    // deletes it.
    CanSocketGateway *m_gateway = nullptr;
};

void TestSocketGateway::init()
{
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, m_fds), 0);
    const int fd = m_fds[0];
    // The descriptor is captured by value, since the opener is called later, after init has
    // returned.
    CanSocketGateway::setSocketOpener([fd](const QString &) { return fd; });
    m_gateway = new CanSocketGateway;
}

void TestSocketGateway::cleanup()
{
    delete m_gateway; // closes m_fds[0]
    // The check is needed because peerGoneStopsReading closes this end itself; closing the number
    // again could hit an unrelated descriptor that has reused it.
    if (m_fds[1] >= 0)
        ::close(m_fds[1]);
    m_fds[1] = -1;
    // Without the reset, the next gateway would be given a descriptor that is already closed.
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
}

void TestSocketGateway::openGateway()
{
    QSignalSpy opened(m_gateway, &CanGateway::opened);
    QSignalSpy connectedChanged(m_gateway, &CanGateway::connectedChanged);
    m_gateway->open("can1");
    // The signals are counted without running the event loop, so open must have emitted them by
    // the time it returns.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(connectedChanged.size(), 1);
    QVERIFY(m_gateway->isConnected());
    QCOMPARE(m_gateway->getPortname(), QString("can1"));
}

// Rows that expect no delivery fill in id and data just as placeholders; receive returns before it
// looks at them.
void TestSocketGateway::receive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("standard") << record(0x123, 3, "\x01\x02\x03") << true << 0x123
                              << QByteArray("\x01\x02\x03");
    // The extended flag is part of can_id on the socket but must not show up in the message's
    // identifier.
    QTest::newRow("extended") << record(0x1234 | CAN_EFF_FLAG, 1, "\x09") << true << 0x1234
                              << QByteArray("\x09");
    QTest::newRow("no data") << record(996, 0, QByteArray()) << true << 996 << QByteArray();
    QTest::newRow("identifier 0") << record(0, 2, "\x01\x02") << false << 0 << QByteArray();
    // The data field holds 8 bytes, so a frame that claims 9 has to be dropped rather than read
    // past its end.
    QTest::newRow("length 9") << record(0x123, 9, "\x01") << false << 0 << QByteArray();
    // Reading an empty record returns 0, the same result as a closed connection. The gateway must
    // not stop reading because of it.
    QTest::newRow("empty record") << QByteArray() << false << 0 << QByteArray();
    // The bit 0x20000000 marks an error frame, and the low bits must not be taken for identifier
    // 4.
    QTest::newRow("error frame") << record(0x20000004, 8, "\x01") << false << 0 << QByteArray();
    // A remote request for the cutter's spindle feedback asks for data and carries none.
    QTest::newRow("remote request, extended")
            << record(5667 | CAN_EFF_FLAG | CAN_RTR_FLAG, 8, QByteArray()) << false << 0
            << QByteArray();
    QTest::newRow("remote request, standard")
            << record(0x123 | CAN_RTR_FLAG, 3, QByteArray()) << false << 0 << QByteArray();
}

// Sends the row's record and then a marker frame. The socket keeps the order, so once the marker
// has arrived the record before it has been dealt with, and a dropped record shows without waiting
// for a timeout.
void TestSocketGateway::receive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, delivered);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    openGateway();
    QSignalSpy received(m_gateway, &CanGateway::messageReceived);
    QCOMPARE(::send(m_fds[1], bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
    // a well-formed frame after it shows the gateway kept reading
    const QByteArray marker = record(0x7FF, 1, "\x55");
    QCOMPARE(::send(m_fds[1], marker.constData(), size_t(marker.size()), 0),
             ssize_t(marker.size()));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), delivered ? 2 : 1, 2000);
    const CanMsgSPtr last = received.last().at(0).value<CanMsgSPtr>();
    QCOMPARE(int(last->getId()), 0x7FF);
    // For a dropped record the first message is the marker itself, so the checks below would
    // compare the wrong frame.
    if (!delivered)
        return;
    const CanMsgSPtr msg = received.first().at(0).value<CanMsgSPtr>();
    QCOMPARE(int(msg->getId()), id);
    QCOMPARE(msg->getLength(), data.size());
    for (int i = 0; i < data.size(); ++i)
        QCOMPARE(msg->getData<unsigned char>(i), uchar(data.at(i)));
}

// Ten bytes are less than a can_frame. The gateway reports them on standard output and not through
// a signal, so descriptor 1 is pointed at a temporary file while the record is read.
void TestSocketGateway::incompleteRecordIsReported()
{
    openGateway();
    QSignalSpy received(m_gateway, &CanGateway::messageReceived);
    QTemporaryFile out;
    QVERIFY(out.open());
    // Text still buffered from before would otherwise end up in the file and spoil the exact
    // comparison.
    fflush(stdout);
    const int saved = ::dup(1);
    ::dup2(out.handle(), 1);
    QCOMPARE(::send(m_fds[1], "0123456789", 10, 0), ssize_t(10));
    // No signal tells that the record was rejected, so the event loop simply runs for a fixed
    // time.
    QTest::qWait(200);
    // The report may still sit in the buffer and has to reach the file before descriptor 1 is put
    // back.
    fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    QCOMPARE(received.size(), 0);
    // The duplicated descriptor shares its file offset with the file object, so the offset now
    // stands behind the written text.
    out.seek(0);
    QCOMPARE(out.readAll(), QByteArray("read incomplete frame: 10\n"));
}

void TestSocketGateway::timeStamps()
{
    openGateway();
    QSignalSpy received(m_gateway, &CanGateway::messageReceived);
    const QByteArray bytes = record(0x123, 0, QByteArray());
    ::send(m_fds[1], bytes.constData(), size_t(bytes.size()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 2000);
    // Without time stamps enabled on the socket the message carries 0, which stands for no time
    // known.
    QCOMPARE(received.at(0).at(0).value<CanMsgSPtr>()->getHwTimeInNanoSec(), 0);

    const int on = 1;
    // Set on the gateway's end, because the kernel stamps for the receiving socket. This works on
    // the open gateway and affects frames read from now on.
    QCOMPARE(::setsockopt(m_fds[0], SOL_SOCKET, SO_TIMESTAMP, &on, sizeof(on)), 0);
    timeval before;
    gettimeofday(&before, nullptr);
    ::send(m_fds[1], bytes.constData(), size_t(bytes.size()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 2000);
    const qint64 stamp = received.at(1).at(0).value<CanMsgSPtr>()->getHwTimeInNanoSec();
    // Converts seconds and microseconds to nanoseconds: 2 s and 5 us give 2000005000. Both times
    // come from the system clock, so the stamp cannot lie before the start unless that clock is
    // set back.
    const qint64 start = qint64(before.tv_sec) * 1000000000LL + qint64(before.tv_usec) * 1000LL;
    QVERIFY2(stamp >= start && stamp < start + 5000000000LL,
             qPrintable(QString::number(stamp - start)));
}

void TestSocketGateway::send_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("canId");
    QTest::newRow("standard 996") << 996 << QByteArray("\x00\x13\x01", 3) << quint32(0x3E4);
    // 2116 is 0x844 and exceeds 0x7FF, the largest 11-bit identifier, so the extended flag
    // 0x80000000 is added. The next row checks the limit itself.
    QTest::newRow("extended 2116") << 2116 << QByteArray() << quint32(0x80000844);
    QTest::newRow("2047 stays standard") << 2047 << QByteArray("\xff") << quint32(0x7FF);
}

void TestSocketGateway::send()
{
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(quint32, canId);
    openGateway();
    CanMsgSPtr msg(new CanMsg(CanId::MsgId(id), nullptr));
    // Setting the bytes also gives the message its length: three bytes set must arrive as a length
    // of 3, and none as 0.
    for (int i = 0; i < data.size(); ++i)
        msg->setData<unsigned char>(i, uchar(data.at(i)));
    m_gateway->sendMessage(msg);
    can_frame f;
    std::memset(&f, 0xAA, sizeof(f));
    // Not waiting here demands that sendMessage has written the frame before it returns.
    QCOMPARE(::recv(m_fds[1], &f, sizeof(f), MSG_DONTWAIT), ssize_t(sizeof(f)));
    QCOMPARE(f.can_id, canId);
    QCOMPARE(int(f.can_dlc), data.size());
    // Unused data bytes must go out as zero and not as leftover memory.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(int(f.data[i]), i < data.size() ? int(uchar(data.at(i))) : 0);
}

// close() closes the socket but keeps its descriptor number, the notifiers and the
// connected state; the number stays taken, so a file opened afterwards never receives
// the frames still sent.
void TestSocketGateway::closeKeepsTheDescriptor()
{
    openGateway();
    QSignalSpy closed(m_gateway, &CanGateway::closed);
    QSignalSpy received(m_gateway, &CanGateway::messageReceived);
    m_gateway->close();
    QVERIFY(m_gateway->isConnected());
    QCOMPARE(closed.size(), 0);
    char buffer[16];
    // A result of 0 is the end of the stream: the connection is really shut although the gateway
    // still counts as connected.
    QCOMPARE(::recv(m_fds[1], buffer, sizeof(buffer), MSG_DONTWAIT), ssize_t(0)); // peer closed
    m_gateway->close();
    QVERIFY(m_gateway->isConnected());

    // A new file takes the lowest free descriptor number. Had close released the socket's number,
    // this file would probably get it and the frame sent below would be written into it.
    QTemporaryFile later;
    QVERIFY(later.open());
    m_gateway->sendMessage(CanMsgSPtr(new CanMsg(CanId::CMSG_CONTROL_CTRLINT, nullptr)));
    QVERIFY(later.flush());
    QCOMPARE(QFileInfo(later.fileName()).size(), qint64(0));
    // The notifiers watch nothing that ever becomes readable.
    QTest::qWait(100);
    QCOMPARE(received.size(), 0);

    // A new open makes a new socket.
    int next[2];
    // The first of the new ends goes to the gateway through the opener, the second is the test's
    // and is closed at the end.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, next), 0);
    CanSocketGateway::setSocketOpener([&next](const QString &) { return next[0]; });
    QSignalSpy opened(m_gateway, &CanGateway::opened);
    m_gateway->open();
    QCOMPARE(opened.size(), 1);
    const QByteArray frame = record(0x123, 1, "\x07");
    QCOMPARE(::send(next[1], frame.constData(), size_t(frame.size()), 0), ssize_t(frame.size()));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 2000);
    ::close(next[1]);
}

// A socket whose peer is gone stays readable for good. A gateway that kept watching it would warn
// again in each round of the event loop, so exactly one warning within 300 ms shows that reading
// stopped.
void TestSocketGateway::peerGoneStopsReading()
{
    openGateway();
    warningsAbout = 0;
    previousHandler = qInstallMessageHandler(countingHandler);
    ::close(m_fds[1]);
    m_fds[1] = -1;
    QTest::qWait(300);
    // Put back before the check, so that a failure is reported in the usual way.
    qInstallMessageHandler(previousHandler);
    QCOMPARE(warningsAbout, 1);
}

void TestSocketGateway::noCanInterface_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("can1") << "can1";
    // Linux interface names have room for 15 characters and the terminator; this one has 30 and
    // must end in the same error, not in a truncated name.
    QTest::newRow("name too long") << "can-interface-with-a-long-name";
}

void TestSocketGateway::noCanInterface()
{
    QFETCH(QString, name);
    // An empty opener makes the gateway open a real interface. The can1 row therefore needs a
    // machine that has no working interface of that name.
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
    CanSocketGateway gateway;
    QSignalSpy opened(&gateway, &CanGateway::opened);
    QSignalSpy errors(&gateway, &CanGateway::error);
    // Must come before open, which prints the warning. The test also fails if the announced
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open CAN interface"));
    gateway.open(name);
    QVERIFY(!gateway.isConnected());
    QCOMPARE(opened.size(), 0);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), "couldn't open CAN interface " + name);
}

QStringList waitWarnings;
// Keeps the wait warnings to itself and passes the rest on. The message about the CAN interface
// has to get through, because ignoreMessage expects it in the test library's handler.
void recordingWaitHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains("did not connect"))
        waitWarnings << text;
    else
        previousHandler(type, context, text);
}

// The gateway's error ends the wait early; the warning names the time really waited.
void TestSocketGateway::startUpWithoutBusFailsInTime_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("error while waiting") << 0;
    // The gateway thread fails to open long before the wait begins.
    QTest::newRow("error before the wait") << 500;
}

void TestSocketGateway::startUpWithoutBusFailsInTime()
{
    QFETCH(int, delayMs);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
    System system;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open CAN interface"));
    waitWarnings.clear();
    previousHandler = qInstallMessageHandler(recordingWaitHandler);
    QElapsedTimer clock;
    // Started before the connection, so the measured time includes the delay of the row. With 500
    // ms of delay the limit of 2000 still lies well below a full wait of 3000.
    clock.start();
    system.startCanBusConnection("can1", 115200);
    QThread::msleep(delayMs);
    const bool connected = system.waitForGatewayConnected(3000);
    const qint64 elapsed = clock.elapsed();
    qInstallMessageHandler(previousHandler);
    QVERIFY(!connected);
    QVERIFY2(elapsed < 2000, "the gateway's error ends the wait");
    QCOMPARE(waitWarnings.size(), 1);
    const QRegularExpressionMatch match =
            QRegularExpression("waited (\\d+) ms of 3000 ms").match(waitWarnings.first());
    QVERIFY2(match.hasMatch(), qPrintable(waitWarnings.first()));
    // The time named in the warning cannot exceed the time measured around it. A text that gave
    // the full 3000 ms after an early end would fail here.
    QVERIFY2(match.captured(1).toLongLong() <= elapsed, qPrintable(waitWarnings.first()));
}

QTEST_GUILESS_MAIN(TestSocketGateway)
#include "tst_socketgateway.moc"
