/*
 * Checks the CAN message class and its factory against a table of identifiers and against
 * hand-picked numbers. The identifier tests go both ways: group, type and node are encoded to a
 * number, and a message built from that number must give the same three parts back. The payload
 * tests write eight bytes through one integer or float type and read them through another, which
 * pins byte order, length tracking and range checks. The remaining tests cover the reset, the
 * debug text and the hardware time. Each test builds its own messages, so none depends on the
 * order in which they run.
 */
#include "libdevicebus/bus/canmsgfactory.h"

#include <QFile>
#include <QMetaEnum>
#include <QtTest>

using namespace velk::devicelib;

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data. Renaming one half of such a pair leaves the other without its rows or its test.
class TestCanMsg : public QObject
{
    Q_OBJECT
private slots:
    void enumerationSizes_data();
    void enumerationSizes();
    void everyMessageIdRoundTrips();
    void tellingValues_data();
    void tellingValues();
    void decode_data();
    void decode();
    void extendedId_data();
    void extendedId();
    void typedAccess();
    void outOfRangeAccess_data();
    void outOfRangeAccess();
    void floatAndSignedValues();
    void clearResets();
    void debugLine_data();
    void debugLine();
    void factoryMakesEmptyMessages();
};

void TestCanMsg::enumerationSizes_data()
{
    // The column names and types must match the QFETCH calls in the test, because they are looked
    // up by name at run time.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    // Counts names, not distinct values, so two identifiers sharing a number count twice. The same
    // 789 closes everyMessageIdRoundTrips, so adding an identifier means changing both numbers and
    // the table.
    QTest::newRow("MsgId") << "MsgId" << 789;
    QTest::newRow("NodeId") << "NodeId" << 45;
    QTest::newRow("MsgType") << "MsgType" << 34;
    QTest::newRow("MsgGroup") << "MsgGroup" << 4;
}

void TestCanMsg::enumerationSizes()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    const QMetaObject &mo = CanId::staticMetaObject;
    const int index = mo.indexOfEnumerator(name.toLatin1().constData());
    // indexOfEnumerator gives -1 for an enum that is not registered with the meta-object system,
    // so this must be checked before the index is used.
    QVERIFY(index >= 0);
    QCOMPARE(mo.enumerator(index).keyCount(), count);
}

// The table file holds group, type and node per name; the encoder and decoder under test
// must agree with it for every identifier.
void TestCanMsg::everyMessageIdRoundTrips()
{
    // The macro is joined to the path at compile time and therefore has to be a string literal.
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/src/libdevicebus/tables/data/canmsgids.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QMetaEnum msgIds = QMetaEnum::fromType<CanId::MsgId>();
    // Counts data rows only. Blank and comment lines leave it alone, so it doubles as the index of
    // the matching enumerator.
    int rows = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splitting keeps empty parts, so two spaces in a row give a fifth field and fail the size
        // check.
        const QList<QByteArray> f = line.split(' ');
        QCOMPARE(f.size(), 4);
        const QByteArray name = f[0];
        const auto group = CanId::MsgGroup(f[1].toInt());
        const auto type = CanId::MsgType(f[2].toInt());
        const auto node = CanId::NodeId(f[3].toInt());
        bool ok = false;
        // Looks up by name, because a number can belong to several names: 1603 has at least two.
        const int value = msgIds.keyToValue(name.constData(), &ok);
        QVERIFY2(ok, name.constData());
        QCOMPARE(msgIds.key(rows), name.constData()); // declaration order kept
        QCOMPARE(int(CanMsgFactory::encodeId(group, type, node)), value);
        // The decoding half starts from the number alone, so it cannot borrow anything from the
        // encoding call above.
        CanMsg msg(CanId::MsgId(value), nullptr);
        QCOMPARE(msg.getGroupId(), group);
        QCOMPARE(int(msg.getType()), int(type));
        QCOMPARE(int(msg.getNodeId()), int(node));
        ++rows;
    }
    // Without this a table cut short would still pass, as the loop checks only the rows it finds.
    QCOMPARE(rows, 789);
}

void TestCanMsg::tellingValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("expected");
    // Literal numbers guard against the enum and the table drifting together, which the round trip
    // would not notice.
    QTest::newRow("livestatus camera") << int(CanId::CMSG_LIVESTATUS_CAMERA) << 35;
    QTest::newRow("control ctrlint") << int(CanId::CMSG_CONTROL_CTRLINT) << 996;
    QTest::newRow("sendsnr ctrlint") << int(CanId::CMSG_SENDSNR_CTRLINT) << 468;
    QTest::newRow("setcncmd ctrlint") << int(CanId::CMSG_SETCNCMD_CTRLINT) << 1158;
    QTest::newRow("extnd led ctrl") << int(CanId::CMSG_EXTND_LED_CTRL) << 1604;
    QTest::newRow("livestatus psreel") << int(CanId::CMSG_LIVESTATUS_PSREEL) << 2080;
    QTest::newRow("spindle feedback") << int(CanId::CMSG_SPINDLE_USER_FEEDBACK_CUTTER) << 5667;
    QTest::newRow("datatransfer response")
            << int(CanId::CMSG_DATATRANSFER_RESPONSE_EXTRALIGHT) << 1603;
    QTest::newRow("extnd led response") << int(CanId::CMSG_EXTND_LED_RESPONSE) << 1603;
    QTest::newRow("datatransfer bytes") << int(CanId::CMSG_DATATRANSFER_BYTES_EXTRALIGHT) << 1604;
    QTest::newRow("camera temp") << int(CanId::CMSG_CAMERATEMP) << 1651;
    QTest::newRow("cutter control") << int(CanId::CMSG_CUTTER_CONTROL_CTRLINT) << 948;
    QTest::newRow("camera light") << int(CanId::CMSG_CAMERALIGHT) << 100;
    QTest::newRow("power mode") << int(CanId::CMSG_POWERMODE_CTRLINT) << 1844;
    QTest::newRow("read node id") << int(CanId::CMSG_READNODEID_CTRLINT) << 276;
    QTest::newRow("request data") << int(CanId::CMSG_REQUEST_DATA_CTRLINT) << 1924;
    QTest::newRow("buttons left") << int(CanId::CMSG_BUTTONSTATE_PLM7100L) << 2103;
    QTest::newRow("battery cutter") << int(CanId::CMSG_BATTERY_STATUS_CUTTER) << 5907;
    QTest::newRow("no id") << int(CanId::CMSG_NO_CANID) << 0;
}

void TestCanMsg::tellingValues()
{
    QFETCH(int, id);
    QFETCH(int, expected);
    QCOMPARE(id, expected);
}

void TestCanMsg::decode_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("id");
    // The first three rows show the layout. Group 3 is 3*512 + type*16 + node, so 1536 + 112 + 3 =
    // 1651. Group 2 swaps the parts: 2*512 + node*32 + type = 1024 + 128 + 6 = 1158. In group 1,
    // node 16 keeps its low four bits at the bottom and puts the rest from bit 11 up: 2048 + 2*16
    // = 2080.
    QTest::newRow("3,7,3") << 3 << 7 << 3 << 1651;
    QTest::newRow("2,6,4") << 2 << 6 << 4 << 1158;
    QTest::newRow("1,2,16") << 1 << 2 << 16 << 2080;
    // An id of -1 means no number is compared and only the parts must survive. These rows use
    // large types and nodes, such as type 63 in group 1 and node 255.
    QTest::newRow("2,2,35") << 2 << 2 << 35 << -1;
    QTest::newRow("1,63,255") << 1 << 63 << 255 << -1;
    QTest::newRow("3,31,255") << 3 << 31 << 255 << -1;
    QTest::newRow("2,31,0") << 2 << 31 << 0 << -1;
}

void TestCanMsg::decode()
{
    QFETCH(int, group);
    QFETCH(int, type);
    QFETCH(int, node);
    QFETCH(int, id);
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::MsgGroup(group), CanId::MsgType(type),
                                                 CanId::NodeId(node));
    if (id >= 0)
        QCOMPARE(int(msg->getId()), id);
    QCOMPARE(int(msg->getGroupId()), group);
    QCOMPARE(int(msg->getType()), type);
    QCOMPARE(int(msg->getNodeId()), node);
    // Four bits hold nodes 0 to 15, so node 16 is the first that needs the extended form.
    QCOMPARE(msg->hasExtendedId(), node > 15);
}

void TestCanMsg::extendedId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("node");
    // Zero is the empty identifier: it reports group 0 and node -1 rather than node 0.
    QTest::newRow("zero") << 0 << false << 0 << -1;
    // 2047 is the largest value that fits in 11 bits, and 2048 the first extended one, where the
    // extra bit adds 16 to the node.
    QTest::newRow("2047") << 2047 << false << 3 << 15;
    QTest::newRow("2048") << 2048 << true << 1 << 16;
    QTest::newRow("bits above 14 ignored") << (0x8000 | 996) << true << 1 << 4;
}

void TestCanMsg::extendedId()
{
    QFETCH(int, id);
    QFETCH(bool, extended);
    QFETCH(int, group);
    QFETCH(int, node);
    CanMsg msg(CanId::MsgId(id), nullptr);
    QCOMPARE(msg.hasExtendedId(), extended);
    QCOMPARE(int(msg.getGroupId()), group);
    QCOMPARE(int(msg.getNodeId()), node);
    if (id == 0)
        QCOMPARE(int(msg.getType()), 0);
}

void TestCanMsg::typedAccess()
{
    CanMsg msg;
    // The index counts elements of the given type, not bytes: 16-bit element 3 covers bytes 6 and
    // 7, low byte first. The length grows to the end of the written element, here 8.
    msg.setData<unsigned short>(3, 0x1234);
    QCOMPARE(msg.getData<unsigned char>(6), (unsigned char)0x34);
    QCOMPARE(msg.getData<unsigned char>(7), (unsigned char)0x12);
    QCOMPARE(msg.getLength(), 8);
    msg.setData<unsigned char>(0, 1);
    QCOMPARE(msg.getLength(), 8); // never lowered

    CanMsg other;
    other.setData<unsigned int>(1, 0xA1B2C3D4u);
    QCOMPARE(other.getLength(), 8);
    QCOMPARE(other.getData<unsigned char>(4), (unsigned char)0xD4);
    // Bytes 4 to 7 hold D4 C3 B2 A1, so the 16-bit element at bytes 6 and 7 reads 0xA1B2.
    QCOMPARE(other.getData<unsigned short>(3), (unsigned short)0xA1B2);
    other.setData<unsigned char>(0, 9);
    QCOMPARE(other.getLength(), 8);

    CanMsg small;
    small.setData<short>(1, -2);
    QCOMPARE(small.getLength(), 4);
    QCOMPARE(small.getData<unsigned char>(2), (unsigned char)0xFE);
    QCOMPARE(small.getData<unsigned char>(3), (unsigned char)0xFF);
    QCOMPARE(small.getData<short>(1), short(-2));
    QCOMPARE(small.getData<unsigned char>(5), (unsigned char)0); // reading ignores the length
}

void TestCanMsg::outOfRangeAccess_data()
{
    QTest::addColumn<QString>("what");
    // The type is a template argument and cannot come from a data row, so a tag selects the
    // branch. In each row the element lies outside the eight bytes; 16-bit index 4 would start at
    // byte 8.
    QTest::newRow("u16 at 4") << "u16";
    QTest::newRow("u8 at 8") << "u8";
    QTest::newRow("s8 at -1") << "s8";
    QTest::newRow("u32 at 2") << "u32";
    QTest::newRow("s32 at 2") << "s32";
    QTest::newRow("float at 2") << "float";
    QTest::newRow("s16 at 4") << "s16";
}

void TestCanMsg::outOfRangeAccess()
{
    QFETCH(QString, what);
    CanMsg msg;
    if (what == "u16") {
        // A read out of range yields -1 converted to the type, which is 65535 here and 255 for a
        // byte.
        QCOMPARE(msg.getData<unsigned short>(4), (unsigned short)65535);
        msg.setData<unsigned short>(4, 1);
    } else if (what == "u8") {
        QCOMPARE(msg.getData<unsigned char>(8), (unsigned char)255);
        msg.setData<unsigned char>(8, 1);
    } else if (what == "s8") {
        QCOMPARE(msg.getData<signed char>(-1), (signed char)-1);
        msg.setData<signed char>(-1, 1);
    } else if (what == "u32") {
        QCOMPARE(msg.getData<unsigned int>(2), 4294967295u);
        msg.setData<unsigned int>(2, 7);
    } else if (what == "s32") {
        QCOMPARE(msg.getData<int>(2), -1);
        msg.setData<int>(2, 7);
    } else if (what == "float") {
        QCOMPARE(msg.getData<float>(2), -1.0f);
        msg.setData<float>(2, 7.0f);
    } else {
        QCOMPARE(msg.getData<short>(4), short(-1));
        msg.setData<short>(4, 7);
    }
    // The rejected write must leave no trace, neither in the length nor in the bytes.
    QCOMPARE(msg.getLength(), 0);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(msg.getData<unsigned char>(i), (unsigned char)0);
}

void TestCanMsg::floatAndSignedValues()
{
    CanMsg msg;
    // 3.0f is 0x40400000, stored low byte first as 00 00 40 40.
    msg.setData<float>(1, 3.0f);
    QCOMPARE(msg.getData<unsigned char>(4), (unsigned char)0x00);
    QCOMPARE(msg.getData<unsigned char>(5), (unsigned char)0x00);
    QCOMPARE(msg.getData<unsigned char>(6), (unsigned char)0x40);
    QCOMPARE(msg.getData<unsigned char>(7), (unsigned char)0x40);
    QCOMPARE(msg.getData<float>(1), 3.0f);
    msg.setData<int>(0, -100000);
    QCOMPARE(msg.getData<int>(0), -100000);
    // The same four bytes read unsigned: 4294967296 - 100000 = 4294867296.
    QCOMPARE(msg.getData<unsigned int>(0), 4294867296u);
    msg.setData<signed char>(0, -5);
    QCOMPARE(msg.getData<unsigned char>(0), (unsigned char)0xFB);
}

void TestCanMsg::clearResets()
{
    CanMsg msg(CanId::CMSG_CONTROL_CTRLINT, nullptr);
    msg.setData<unsigned int>(1, 0xFFFFFFFFu);
    msg.clear();
    QCOMPARE(int(msg.getId()), 0);
    QCOMPARE(msg.getLength(), 0);
    // Reads ignore the length, so a zero length alone would not prove that the old bytes are gone.
    QCOMPARE(msg.getData<unsigned int>(1), 0u);
}

void TestCanMsg::debugLine_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expectedParts");
    QTest::newRow("empty data") << int(CanId::CMSG_CONTROL_CTRLINT) << QByteArray()
                                << QStringList{"CanMsg:",
                                               "msgId = CanId::CMSG_CONTROL_CTRLINT",
                                               "nodeId = CanId::CNODEID_CTRLINT",
                                               "msgType = CanId::CMSGTYPE_GRP1_CONTROL",
                                               "msgGroup = CanId::CMSGGRP_1",
                                               "dataLength = 0",
                                               "data ="};
    // The type name is looked up by value alone, without regard to the group, so value 2 prints
    // the first name declared for it even in a group 2 message.
    QTest::newRow("group 2 type 2 prints the first name")
            << int(CanMsgFactory::encodeId(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_SENDSTATUS,
                                           CanId::CNODEID_CAMERA))
            << QByteArray("\x01\xff", 2)
            << QStringList{"msgType = CanId::CMSGTYPE_GRP1_LIVESTATUS", "dataLength = 2",
                           "data = 1 255"};
    QTest::newRow("shared value prints the first in order")
            << 1603 << QByteArray("\x07", 1)
            << QStringList{"msgId = CanId::CMSG_EXTND_LED_RESPONSE", "data = 7"};
}

void TestCanMsg::debugLine()
{
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expectedParts);
    CanMsg msg(CanId::MsgId(id), nullptr);
    // The cast keeps 0xff at 255 where char is signed. Each write also raises the length, so two
    // bytes give dataLength = 2.
    for (int i = 0; i < bytes.size(); ++i)
        msg.setData<unsigned char>(i, uchar(bytes[i]));
    QString text;
    QDebug(&text) << msg;
    // Has to come before simplified(), which turns line breaks into spaces and would hide them.
    QVERIFY2(!text.contains('\n'), qPrintable(text));
    const QString flat = text.simplified().remove(QStringLiteral("velk::devicelib::"));
    int at = 0;
    for (const QString &part : expectedParts) {
        const int found = flat.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part + " not in order in: " + flat));
        // Continues after the match, so the parts must appear in the listed order without
        // overlapping.
        at = found + part.size();
    }
    // Relies on simplified() having trimmed trailing blanks, and proves that no byte values follow
    // when the length is 0.
    if (bytes.isEmpty())
        QVERIFY2(flat.endsWith("data ="), qPrintable(flat));
}

void TestCanMsg::factoryMakesEmptyMessages()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETCNCMD_CTRLINT);
    QVERIFY(msg);
    QCOMPARE(msg->parent(), nullptr);
    QCOMPARE(msg->getLength(), 0);
    QCOMPARE(msg->getHwTimeInNanoSec(), 0);
    timeval t{2, 5};
    msg->setHwTime(t);
    // Seconds and microseconds are combined: 2 * 1000000000 + 5 * 1000 = 2000005000.
    QCOMPARE(msg->getHwTimeInNanoSec(), 2000005000LL);
    // An invalid group gives the zero identifier, whatever type and node come with it here.
    QCOMPARE(CanMsgFactory::createCanMsg(CanId::CMSGGRP_INVALID, CanId::MsgType(5),
                                         CanId::CNODEID_CAMERA)
                     ->getId(),
             CanId::CMSG_NO_CANID);
}

// Runs without a GUI application, so no display is needed. The moc include below it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCanMsg)
#include "tst_canmsg.moc"
