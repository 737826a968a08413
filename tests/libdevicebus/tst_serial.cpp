/*
 * Tests the serial link against a pseudo terminal, whose master end plays the far side, and the
 * conversion between text lines and CAN messages. The link tests open a Serial on the slave name,
 * usually wait for opened() before they exchange lines, and compare what signal spies or the
 * master end have gathered. Signals that come from the port or a timer need a running event loop,
 * so these tests wait with wait(), QTRY_COMPARE, qWait() or a QEventLoop. The conversion tests
 * need no port and build their messages straight from table rows.
 */
#include "libdevicebus/bus/serial.h"
#include "libdevicebus/bus/serialmsg.h"

#include "pseudoterminal.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <poll.h>
#include <thread>

using namespace velk::devicelib;

class TestSerial : public QObject
{
    Q_OBJECT
private slots:
    void openingDelayDropsEarlyBytes();
    void longLineIsCutAtTheBound_data();
    void longLineIsCutAtTheBound();
    void sendLineWritesCrLf();
    void linesFromAnotherThreadKeepTheirOrder();
    void openErrors();
    void closeAlwaysSignals();
    void reopenWithinTheDelaySignalsOpenedOnce();
    void lostPortIsToldAndClosed();
    void toCanMsg_data();
    void toCanMsg();
    void fromCanMsg_data();
    void fromCanMsg();
    void commandOfLine_data();
    void commandOfLine();
    void textOfCommand_data();
    void textOfCommand();
    void wellFormedLine_data();
    void wellFormedLine();
};

// Sends one line while the opening delay runs and one after opened(). As the first entry in
// received is the second line, the early one was dropped and not just held back until the delay
// ended.
void TestSerial::openingDelayDropsEarlyBytes()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    QSignalSpy received(&serial, &Serial::received);
    QElapsedTimer clock;
    clock.start();
    serial.open(pty.slaveName());
    QVERIFY(serial.isOpen());
    QVERIFY(pty.write("noise from before\r\n"));
    QVERIFY(opened.wait(2000));
    // The 10 ms of slack let a timer that fires a little early pass.
    QVERIFY2(clock.elapsed() >= Serial::OpeningDelayMs - 10,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(pty.write("VER\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 2000);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("VER\r\n"));
}

// A line longer than the bound goes on cut to its first 1,023 bytes; the rest up to its
// end is dropped, and the next line arrives whole.
void TestSerial::longLineIsCutAtTheBound_data()
{
    // The length leaves out the two bytes of the line end: 1,021 + 2 is just the bound of 1,023,
    // while 1,022 + 2 is one more, so that line is cut between its CR and its LF and keeps 1,022
    // times x and the CR.
    QTest::addColumn<int>("length");
    QTest::newRow("1,500 bytes") << 1498;
    QTest::newRow("exactly the bound with its line end") << 1021;
    QTest::newRow("one past the bound") << 1022;
    QTest::newRow("32 MiB") << 32 * 1024 * 1024;
}

void TestSerial::longLineIsCutAtTheBound()
{
    QFETCH(int, length);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    QSignalSpy received(&serial, &Serial::received);
    serial.open(pty.slaveName(), 115200);
    QVERIFY(opened.wait(2000));
    QByteArray bytes(length, 'x');
    bytes += "\r\nCAC 996;0\r\n";
    // The far end writes from a thread of its own while this one reads.
    std::atomic<bool> written{false};
    // The lambda holds bytes and written by reference, so the thread must end before they go out
    // of scope. A write may take fewer bytes than offered, and done moves on by what was really
    // taken; a failed write leaves it alone, and the loop polls for room again.
    std::thread writer([&] {
        qint64 done = 0;
        while (done < bytes.size()) {
            pollfd p{pty.masterFd(), POLLOUT, 0};
            ::poll(&p, 1, 100);
            const ssize_t n = ::write(pty.masterFd(), bytes.constData() + done,
                                      size_t(qMin<qint64>(bytes.size() - done, 65536)));
            if (n > 0)
                done += n;
        }
        written = true;
    });
    // A real event loop: it wakes as soon as the line has bytes, so the reading keeps pace.
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (written && received.size() >= 2)
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool twoLines = written && received.size() >= 2;
    // QVERIFY returns from the function when it fails. The verdict is therefore stored first and
    // the thread joined before it is checked, because destroying a std::thread that is still
    // joinable ends the program.
    writer.join();
    QVERIFY(twoLines);
    // Gives a surplus signal time to arrive, so the later count of exactly two can catch the tail
    // of the long line being passed on as a line of its own.
    QTest::qWait(50);
    const QByteArray first = received.at(0).at(0).toByteArray();
    if (length + 2 <= Serial::MaxLineLength) {
        QCOMPARE(first, QByteArray(length, 'x') + "\r\n");
    } else {
        QCOMPARE(first.size(), Serial::MaxLineLength);
        QCOMPARE(first, bytes.left(Serial::MaxLineLength));
    }
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(1).at(0).toByteArray(), QByteArray("CAC 996;0\r\n"));
}

// Both sendLine() and send() add the CR LF: 14 + 2 bytes for the first text and 3 + 2 for the
// second make the 21 that are read. An empty line is not reported as an error.
void TestSerial::sendLineWritesCrLf()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    QSignalSpy errors(&serial, &Serial::error);
    serial.open(pty.slaveName());
    QVERIFY(opened.wait(2000));
    serial.sendLine("CAC 1158;2;5;0");
    serial.send("VER");
    serial.sendLine(QByteArray());
    QCOMPARE(pty.read(21, 2000), QByteArray("CAC 1158;2;5;0\r\nVER\r\n"));
    QVERIFY(errors.isEmpty());
}

void TestSerial::linesFromAnotherThreadKeepTheirOrder()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    serial.open(pty.slaveName());
    QVERIFY(opened.wait(2000));
    QByteArray expected;
    for (int i = 0; i < 200; ++i)
        expected += "CAC " + QByteArray::number(i) + ";0\r\n";
    QThread *sender = QThread::create([&serial] {
        for (int i = 0; i < 200; ++i)
            serial.sendLine("CAC " + QByteArray::number(i) + ";0");
    });
    sender->start();
    // The reading comes before wait(), which blocks this thread, the one the Serial lives in,
    // without running its events.
    const QByteArray got = pty.read(expected.size(), 5000);
    QVERIFY(sender->wait(5000));
    delete sender;
    QCOMPARE(got, expected);
}

void TestSerial::openErrors()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy errors(&serial, &Serial::error);
    QSignalSpy opened(&serial, &Serial::opened);
    serial.open(pty.slaveName());
    serial.open(pty.slaveName());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QString("serial port already opened at ") + pty.slaveName().mid(5)); // without /dev/
    QVERIFY(serial.isOpen());

    Serial missing;
    QSignalSpy missingErrors(&missing, &Serial::error);
    QSignalSpy missingOpened(&missing, &Serial::opened);
    missing.open("/dev/does-not-exist-tty");
    QCOMPARE(missingErrors.size(), 1);
    QVERIFY(missingErrors.at(0).at(0).toString().startsWith("couldn't open serial port "));
    QVERIFY(!missing.isOpen());
    QVERIFY(!missingOpened.wait(400));
    // Four letters and the CR LF make the 6 bytes in the message that follows.
    missing.sendLine("lost");
    QCOMPARE(missingErrors.size(), 2);
    QCOMPARE(missingErrors.at(1).at(0).toString(),
             QString("couldn't write 6 bytes. Bytes written: 0"));
}

// closed() comes from close() even on a link that was never opened, so a receiver can't take the
// signal as proof that a port had been open. A close within the opening delay also calls off the
// pending opened().
void TestSerial::closeAlwaysSignals()
{
    Serial serial;
    QSignalSpy closed(&serial, &Serial::closed);
    serial.close();
    QCOMPARE(closed.size(), 1);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QSignalSpy opened(&serial, &Serial::opened);
    serial.open(pty.slaveName());
    serial.close(); // before the opening delay ends: no opened() afterwards
    QCOMPARE(closed.size(), 2);
    QVERIFY(!serial.isOpen());
    QVERIFY(!opened.wait(400));
}

// A close and a new open while the first opening delay runs: the first delay no longer counts,
// so opened() comes once, a whole delay after the second open.
void TestSerial::reopenWithinTheDelaySignalsOpenedOnce()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    serial.open(pty.slaveName());
    QTest::qWait(Serial::OpeningDelayMs / 2);
    // A machine slow enough to let the first delay end within the wait has its opened()
    // rightly; what follows must still add exactly one.
    const int early = opened.size();
    serial.close();
    // Started with the second open: a first delay that still counted would end about half a delay
    // from here and fail the check on the elapsed time.
    QElapsedTimer clock;
    clock.start();
    serial.open(pty.slaveName());
    QVERIFY(serial.isOpen());
    QVERIFY(opened.wait(2000));
    QVERIFY2(clock.elapsed() >= Serial::OpeningDelayMs - 10,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!opened.wait(2 * Serial::OpeningDelayMs));
    QCOMPARE(opened.size(), early + 1);
}

// The far end goes away (a gateway unplugged): the link says so and closes, instead of staying
// open without ever reading again.
void TestSerial::lostPortIsToldAndClosed()
{
    // Held by pointer so that the far end can be destroyed while the Serial still has the slave
    // open.
    auto pty = std::make_unique<PseudoTerminal>();
    QVERIFY(pty->isValid());
    Serial serial;
    QSignalSpy opened(&serial, &Serial::opened);
    QSignalSpy closed(&serial, &Serial::closed);
    QSignalSpy errors(&serial, &Serial::error);
    serial.open(pty->slaveName());
    QVERIFY(opened.wait(2000));
    const QString name = pty->slaveName().mid(5); // without /dev/
    pty.reset();
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 5000);
    QVERIFY(!serial.isOpen());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QString("serial port lost at ") + name);
    // Closing it again later tells only the close.
    serial.close();
    QCOMPARE(closed.size(), 2);
    QCOMPARE(errors.size(), 1);
}

// Holds bad lines as well as good ones, because the conversion is lenient: what can't be used
// becomes 0, is cut or is left out, and the id is kept where it can be read.
void TestSerial::toCanMsg_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    // The explicit length is needed: without it the QByteArray would end at the zero byte.
    QTest::newRow("two bytes") << QByteArray("CAC 1158;2;5;0\r\n") << 1158
                               << QByteArray("\x05\x00", 2);
    QTest::newRow("count mismatch") << QByteArray("CAC 1158;3;5;0") << 1158 << QByteArray();
    QTest::newRow("no data") << QByteArray("CAC 36;0") << 36 << QByteArray();
    QTest::newRow("bare keyword") << QByteArray("CAC") << 0 << QByteArray();
    QTest::newRow("nine bytes") << QByteArray("CAC 20;9;1;2;3;4;5;6;7;8;9") << 20
                                << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08");
    // 300 - 256 = 44 = 0x2c: the low byte of the value is kept.
    QTest::newRow("300 is 44") << QByteArray("CAC 996;1;300") << 996 << QByteArray("\x2c");
    QTest::newRow("not a number") << QByteArray("CAC abc;1;7") << 0 << QByteArray("\x07");
    QTest::newRow("negative count") << QByteArray("CAC 5;-1") << 5 << QByteArray();
    // The largest 32-bit int, to which nothing can be added without an overflow.
    QTest::newRow("largest count") << QByteArray("CAC 5;2147483647;1") << 5 << QByteArray();
    QTest::newRow("three frames") << QByteArray("CAC 996;3;0;19;1\r\n") << 996
                                  << QByteArray("\x00\x13\x01", 3);
}

// A frame comes back even for a line that makes no sense, so a caller who wants to reject such
// lines has to ask isWellFormedCanLine().
void TestSerial::toCanMsg()
{
    QFETCH(QByteArray, line);
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    SerialMsg msg(line);
    CanMsgSPtr frame = msg.toCanMsg();
    QVERIFY(frame);
    QCOMPARE(int(frame->getId()), id);
    QCOMPARE(frame->getLength(), data.size());
    for (int i = 0; i < data.size(); ++i)
        QCOMPARE(frame->getData<unsigned char>(i), uchar(data.at(i)));
}

void TestSerial::fromCanMsg_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("line");
    // 2080 lies above 2047, the largest 11-bit CAN identifier, so this frame needs the extended
    // format.
    QTest::newRow("extended, one byte") << 2080 << QByteArray("\x07") << QByteArray("CAC 2080;1;7");
    QTest::newRow("empty") << 1158 << QByteArray() << QByteArray("CAC 1158;0");
    QTest::newRow("two bytes") << 1158 << QByteArray("\x05\x00", 2) << QByteArray("CAC 1158;2;5;0");
    // Bytes are written as unsigned decimals: 0x80 gives 128, not -128.
    QTest::newRow("high bytes") << 996 << QByteArray("\xff\x80", 2)
                                << QByteArray("CAC 996;2;255;128");
}

void TestSerial::fromCanMsg()
{
    QFETCH(int, id);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, line);
    CanMsgSPtr frame(new CanMsg(CanId::MsgId(id), nullptr));
    // No length is set here: it follows from the bytes set, as the count in the expected line
    // shows.
    for (int i = 0; i < data.size(); ++i)
        frame->setData<unsigned char>(i, uchar(data.at(i)));
    QSharedPointer<SerialMsg> msg = SerialMsg::fromCanMsg(frame);
    QCOMPARE(msg->getCommand(), SerialMsg::CMD_CAC);
    QCOMPARE(msg->getText(), line);
    // and back
    CanMsgSPtr back = SerialMsg(line + "\r\n").toCanMsg();
    QCOMPARE(int(back->getId()), id);
    QCOMPARE(back->getLength(), data.size());
}

// The first word decides the command and has to match in its case too. A word that isn't known
// gives CMD_Empty, the same as an empty line, so the command alone can't tell the two apart.
void TestSerial::commandOfLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("command");
    QTest::newRow("VER") << QByteArray("VER\r\n") << int(SerialMsg::CMD_GetVersion);
    QTest::newRow("CLEARRTFILTER")
            << QByteArray("CLEARRTFILTER") << int(SerialMsg::CMD_ClearRoutingFilter);
    QTest::newRow("lower case") << QByteArray("clearrtfilter\r\n") << int(SerialMsg::CMD_Empty);
    QTest::newRow("gateway KRV1") << QByteArray("KRV1 V1.2.3\r\n")
                                  << int(SerialMsg::CMD_GatewayInfo);
    QTest::newRow("gateway NEVQ-Ex2")
            << QByteArray("NEVQ-Ex2 V0.1.0") << int(SerialMsg::CMD_GatewayInfo);
    QTest::newRow("CAC") << QByteArray("CAC 1;0") << int(SerialMsg::CMD_CAC);
    QTest::newRow("empty") << QByteArray("\r\n") << int(SerialMsg::CMD_Empty);
    QTest::newRow("unknown") << QByteArray("HELLO there") << int(SerialMsg::CMD_Empty);
    QTest::newRow("STOPCANRT") << QByteArray("STOPCANRT") << int(SerialMsg::CMD_StopCanRouting);
    QTest::newRow("HELP") << QByteArray("HELP") << int(SerialMsg::CMD_GetHelp);
}

void TestSerial::commandOfLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, command);
    SerialMsg msg(line);
    QCOMPARE(int(msg.getCommand()), command);
    QCOMPARE(msg.getText(), line);
    // Guards the size of the keyword table: a keyword added there needs this number raised too.
    QCOMPARE(SerialMsg::keywordCount(), 22);
}

void TestSerial::textOfCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << int(SerialMsg::CMD_Empty) << QByteArray();
    QTest::newRow("cac") << int(SerialMsg::CMD_CAC) << QByteArray("CAC");
    QTest::newRow("ver") << int(SerialMsg::CMD_GetVersion) << QByteArray("VER");
    QTest::newRow("help") << int(SerialMsg::CMD_GetHelp) << QByteArray("HELP");
    QTest::newRow("start") << int(SerialMsg::CMD_StartCanRouting) << QByteArray("STARTCANRT");
    QTest::newRow("stop") << int(SerialMsg::CMD_StopCanRouting) << QByteArray("STOPCANRT");
    QTest::newRow("clear") << int(SerialMsg::CMD_ClearRoutingFilter) << QByteArray("CLEARRTFILTER");
    // Several words give CMD_GatewayInfo, as KRV1 and NEVQ-Ex2 do in commandOfLine_data(), so the
    // way back has to settle on one.
    QTest::newRow("gateway") << int(SerialMsg::CMD_GatewayInfo) << QByteArray("BEX51");
}

void TestSerial::textOfCommand()
{
    QFETCH(int, command);
    QFETCH(QByteArray, text);
    // The braces are needed: with parentheses the line would declare a function with a parameter
    // named command.
    SerialMsg msg{SerialMsg::Command(command)};
    QCOMPARE(msg.getText(), text);
    QCOMPARE(int(msg.getCommand()), command);
}

// Rows that toCanMsg() would still turn into a frame, such as the wrong count, the nine bytes or
// the value 300, fail here.
void TestSerial::wellFormedLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("frame") << QByteArray("CAC 996;3;0;19;1\r\n") << true;
    QTest::newRow("no data") << QByteArray("CAC 2116;0") << true;
    // 536,870,911 is 2^29 - 1, the largest extended CAN identifier; one more no longer fits into
    // 29 bits.
    QTest::newRow("largest id") << QByteArray("CAC 536870911;0") << true;
    QTest::newRow("id too large") << QByteArray("CAC 536870912;0") << false;
    QTest::newRow("id zero") << QByteArray("CAC 0;0") << false;
    QTest::newRow("negative id") << QByteArray("CAC -4;0") << false;
    QTest::newRow("count mismatch") << QByteArray("CAC 996;3;0;19") << false;
    QTest::newRow("nine bytes") << QByteArray("CAC 20;9;1;2;3;4;5;6;7;8;9") << false;
    QTest::newRow("byte too large") << QByteArray("CAC 996;1;300") << false;
    QTest::newRow("not numeric") << QByteArray("CAC 99x;0") << false;
    QTest::newRow("bare keyword") << QByteArray("CAC") << false;
    QTest::newRow("other command") << QByteArray("VER") << false;
}

void TestSerial::wellFormedLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, wellFormed);
    QCOMPARE(SerialMsg(line).isWellFormedCanLine(), wellFormed);
}

// Runs the tests under a QCoreApplication, which gives them an event loop without a display. The
// class with Q_OBJECT stands in a .cpp file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
