/*
 * Feeds raw bytes to the frame receiver and compares the answers, messages and characters it
 * reports, in order, through a recording sink. A frame is STX (2), code, class, length low byte,
 * length high byte, payload and ETX (3). The receiver keeps its state between reads, so a frame
 * may arrive in pieces, and a half-finished one has to be completed, reset or abandoned. The last
 * test goes the other way and builds a frame from a message.
 */
#include "libremoteserver/framereceiver.h"

#include <QTest>

using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::FrameReceiver;

namespace FramesTest {

// Records what the receiver finds, in one line per event: "ACK", "NACK", "MSG code class
// length payload-hex", "CHR c".
class RecordingSink : public FrameReceiver::Sink
{
public:
    void sendAck() override { events << QStringLiteral("ACK"); }
    void sendNack() override { events << QStringLiteral("NACK"); }
    void messageReceived(const CommandMessage &message) override
    {
        // The payload comes last, so a message without one ends in a space, as in "MSG 48 1 0 ".
        events << QStringLiteral("MSG %1 %2 %3 %4")
                          .arg(message.cmdId)
                          .arg(message.grpId)
                          .arg(message.length)
                          .arg(QString::fromLatin1(message.data.toHex()));
    }
    void printableReceived(char printable) override
    {
        // The cast to quint8 keeps bytes above 127 from turning negative where char is signed, so
        // 0xE9 becomes U+00E9.
        events << QStringLiteral("CHR ") + QChar(quint8(printable));
    }
    bool accepts(const CommandMessage &message) override
    {
        // Asked about a well-formed frame; a refusal makes the receiver answer NACK instead of
        // passing the message on.
        return !refusedCodes.contains(message.cmdId);
    }
    // Answers and messages share one list, so the tests also prove that the ACK comes before its
    // message.
    QStringList events;
    QList<int> refusedCodes;
};

// Takes ints so that values above 127 need no cast at the call, and zero bytes do not cut the
// array short.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

} // namespace FramesTest

using namespace FramesTest;

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void splitIntoSingleBytes();
    void nackDropsTheRestOfTheRead();
    void resetForgetsAHalfFrame();
    void refusedFrameKeepsTheRead();
    void abandonAnswersAHalfFrame();
    void outgoingFrame();
};

void TestFrames::frames_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("read 0x30") << bytes({2, 0x30, 1, 0, 0, 3}) << QStringList{"ACK", "MSG 48 1 0 "};
    // The length of 3 decides where the payload ends, so the 2 and 3 inside it are data and not
    // the start or end of a frame.
    QTest::newRow("payload with STX and ETX")
            << bytes({2, 0x90, 2, 3, 0, 2, 3, 0x41, 3}) << QStringList{"ACK", "MSG 144 2 3 020341"};
    QTest::newRow("two frames in one read")
            << bytes({2, 1, 0, 0, 0, 3, 2, 2, 0, 1, 0, 9, 3})
            << QStringList{"ACK", "MSG 1 0 0 ", "ACK", "MSG 2 0 1 09"};
    QTest::newRow("class 3") << bytes({2, 1, 3}) << QStringList{"NACK"};
    QTest::newRow("wrong end byte") << bytes({2, 1, 0, 1, 0, 7, 4}) << QStringList{"NACK"};
    // After the 9 in place of ETX, both the letter A and the complete frame behind it are lost: no
    // CHR and no second answer.
    QTest::newRow("wrong end byte drops the rest of the read")
            << bytes({2, 1, 0, 0, 0, 9, 'A', 2, 5, 1, 0, 0, 3}) << QStringList{"NACK"};
    QTest::newRow("code 0 is silent") << bytes({2, 0, 0, 0, 0, 3}) << QStringList();
    // Code 0 gets no answer, but unlike a NACK it does not cost the rest of the read, so the next
    // frame is served.
    QTest::newRow("code 0 then a frame")
            << bytes({2, 0, 1, 0, 0, 3, 2, 5, 1, 0, 0, 3}) << QStringList{"ACK", "MSG 5 1 0 "};
    // The control bytes 13, 10, 6 and 0x15 are swallowed, while 0x7F and 0xE9 count as printable.
    QTest::newRow("characters outside frames")
            << bytes({'A', 'B', 13, 10, 6, 0x15, 0x7F, 0xE9})
            << QStringList{"CHR A", "CHR B", QStringLiteral("CHR \x7f"),
                           QStringLiteral("CHR ") + QChar(0xE9)};
    // Length bytes 0 and 1 give 0 + 1 * 256 = 256, which fails if the high byte is ignored.
    QTest::newRow("length above 255")
            << bytes({2, 7, 2, 0, 1}) + QByteArray(256, 'x') + bytes({3})
            << QStringList{"ACK", "MSG 7 2 256 " + QString(QByteArray(256, 'x').toHex())};
}

void TestFrames::frames()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, events);
    FrameReceiver receiver;
    RecordingSink sink;
    receiver.feed(input, sink);
    QCOMPARE(sink.events, events);
    // Good, bad and silent input alike must leave the receiver ready for a new frame.
    QCOMPARE(receiver.state(), FrameReceiver::Idle);
}

void TestFrames::splitIntoSingleBytes()
{
    const QByteArray frame = bytes({2, 0x95, 2, 4, 0, 1, 2, 3, 4, 3});
    FrameReceiver receiver;
    RecordingSink sink;
    // Each byte is a read of its own, so the frame is only found if the state survives from one
    // feed to the next.
    for (char byte : frame)
        receiver.feed(QByteArray(1, byte), sink);
    QCOMPARE(sink.events, QStringList({"ACK", "MSG 149 2 4 01020304"}));
}

void TestFrames::nackDropsTheRestOfTheRead()
{
    FrameReceiver receiver;
    RecordingSink sink;
    // The good frame after the bad class byte is in the same read: dropped with it.
    receiver.feed(bytes({2, 1, 3, 2, 1, 0, 0, 0, 3}), sink);
    QCOMPARE(sink.events, QStringList{"NACK"});
    // Only the read with the error is dropped; the next one starts clean.
    receiver.feed(bytes({2, 1, 0, 0, 0, 3}), sink);
    QCOMPARE(sink.events, QStringList({"NACK", "ACK", "MSG 1 0 0 "}));
}

void TestFrames::resetForgetsAHalfFrame()
{
    FrameReceiver receiver;
    RecordingSink sink;
    receiver.feed(bytes({2, 0x30, 1, 2}), sink);
    QCOMPARE(receiver.state(), FrameReceiver::WaitingForLengthHigh);
    // Without this, the 0 below would complete the length as 2, x and y would be the payload and 3
    // would end the old frame.
    receiver.reset();
    // What the next peer sends starts afresh instead of completing the old frame.
    receiver.feed(bytes({0, 'x', 'y', 3}), sink);
    QCOMPARE(sink.events, QStringList({"CHR x", "CHR y"}));
}

void TestFrames::refusedFrameKeepsTheRead()
{
    FrameReceiver receiver;
    RecordingSink sink;
    sink.refusedCodes = {0x30};
    // Well formed but refused: NACK, and the frame after it in the same read is still served.
    receiver.feed(bytes({2, 0x30, 2, 1, 0, 9, 3, 2, 0x31, 1, 0, 0, 3}), sink);
    QCOMPARE(sink.events, QStringList({"NACK", "ACK", "MSG 49 1 0 "}));
    QCOMPARE(receiver.state(), FrameReceiver::Idle);
}

void TestFrames::abandonAnswersAHalfFrame()
{
    FrameReceiver receiver;
    RecordingSink sink;
    // With no frame begun there is nothing to answer: it returns false and sends nothing.
    QVERIFY(!receiver.abandon(sink));
    QVERIFY(sink.events.isEmpty());
    // A length of 65,535 announced, then silence.
    receiver.feed(bytes({2, 0x30, 1, 0xFF, 0xFF}), sink);
    QVERIFY(receiver.abandon(sink));
    QCOMPARE(sink.events, QStringList{"NACK"});
    // The abandoned length must be forgotten too, or these bytes would be taken as part of the
    // 65,535 still awaited.
    receiver.feed(bytes({2, 0x30, 1, 0, 0, 3}), sink);
    QCOMPARE(sink.events, QStringList({"NACK", "ACK", "MSG 48 1 0 "}));
}

void TestFrames::outgoingFrame()
{
    CommandMessage message;
    message.cmdId = 0x30;
    message.grpId = 1;
    message.data = bytes({0x41, 0x48, 0, 0});
    message.length = 4;
    QCOMPARE(message.toFrame(), bytes({2, 0x30, 1, 4, 0, 0x41, 0x48, 0, 0, 3}));
    // The length field goes out as it stands.
    message.length = 0x0102;
    // 0x0102 is sent low byte first, as 2 and then 1, at offsets 3 and 4 behind STX, code and
    // class, although the payload still has four bytes.
    QCOMPARE(message.toFrame().mid(3, 2), bytes({2, 1}));
}

QTEST_APPLESS_MAIN(TestFrames)
#include "tst_frames.moc"
