/*
 * Turns device prototypes into model objects and checks which models result, what they announce,
 * what they send and how they decode incoming frames. Every test row starts with a new System
 * joined to a RecordingGateway, and prototype() supplies a bare Device with a chosen class id,
 * node and function bits. That prototype goes through DeviceFactory, through System::createDevice
 * or straight into a model's constructor. Outgoing frames are read back from the gateway as text,
 * while incoming ones are handed to receiveCanMsg and observed with signal spies. The methods
 * ending in _data supply the rows for the test they are named after.
 */
#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/appendix.h"
#include "libdevicebus/devices/cameraklt44.h"
#include "libdevicebus/devices/cutterlma41.h"
#include "libdevicebus/devices/cutterlmb42.h"
#include "libdevicebus/devices/cutterlmc43.h"
#include "libdevicebus/devices/devicefactory.h"
#include "libdevicebus/devices/joystickleft.h"
#include "libdevicebus/devices/joystickright.h"
#include "libdevicebus/devices/system.h"

#include "recordinggateway.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <functional>

using namespace velk::devicelib;

namespace {
// The factory's choice as the protocol documentation lists it.
const QMap<QString, QList<int>> modelClasses = {
        {"Crawler", {2,  11, 22, 26,  36,  39,  55,  57,  59,  62, 79,
                     80, 81, 88, 107, 116, 122, 125, 126, 143, 146}},
        {"Elevator+Crawler", {3, 4, 27, 28, 40, 41}},
        {"Camera",
         {5, 6, 7, 8, 25, 31, 32, 44, 45, 58, 60, 74, 75, 78, 93, 103, 118, 138, 141, 152}},
        {"ControlPanel", {9, 10, 51, 52, 53, 70, 89, 90, 102, 110, 120, 134}},
        {"RotationUnit", {12, 13, 29, 30, 42, 43}},
        {"Reel", {14, 15, 16, 21, 23, 34,  35,  47,  48,  56,  64,  65,
                  76, 83, 91, 92, 96, 100, 101, 114, 121, 137, 139, 140}},
        {"Kelm", {61, 69, 109}},
        {"CameraKLT40", {63, 123, 131}},
        {"Elevator", {67, 85, 130, 132}},
        {"ExtraLight", {68, 71, 72, 127}},
        {"JoystickLeft", {86}},
        {"JoystickRight", {87}},
        {"CameraBRT35", {108, 136}},
        {"Duviravo", {112, 147}},
        {"Appendix", {145}},
        {"CameraKLT60", {151}},
        {"Tfc", {153}},
        {"CameraKLT44", {154}},
        {"CutterLMC43", {155, 158}},
        {"CutterLMB42", {156, 159}},
        {"CutterLMA41", {157, 160}},
};

// className() carries the namespace, so only the part after the last "::" is kept:
// velk::devicelib::Crawler becomes "Crawler", the spelling used in modelClasses.
QString shortName(const QObject *o)
{
    return QString::fromLatin1(o->metaObject()->className()).section("::", -1);
}
} // namespace

// Lets a test data column store the callable in a QVariant. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::function<void(Cutter *)>)

class TestDeviceFactory : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modelOfEveryClassId_data();
    void modelOfEveryClassId();
    void elevatorAndCrawlerShareANode();
    void prepareOnlyResets();
    void cutterCapabilities_data();
    void cutterCapabilities();
    void cutterSends_data();
    void cutterSends();
    void cutterDecodes_data();
    void cutterDecodes();
    void batteryOnlyOnLmc43();
    void joysticks();
    void appendix_data();
    void appendix();
    void cameraKlt44();
    void lookups();

private:
    // Node 35 is CNODEID_CUTTER, so tests that leave the node out work on the cutter's node.
    Device prototype(int classId, int node = 35, quint32 functionBits = 0);
    System *m_system = nullptr;
    RecordingGateway *m_gateway = nullptr;
};

// Qt Test runs this before each data row as well as before each plain test, so registrations and
// recorded frames never carry over from one row to the next.
void TestDeviceFactory::init()
{
    m_system = new System;
    m_gateway = new RecordingGateway;
    m_system->setGateway(m_gateway);
}

// The System keeps the gateway it was given in init(), so the System goes first and the gateway
// outlives it.
void TestDeviceFactory::cleanup()
{
    delete m_system;
    delete m_gateway;
}

// The device id is put together by OR: the class id fills the low byte and the function bits must
// already be shifted into place. Class 145 with function 4 gives 0x23000000 | 0x40000 | 0x91 =
// 0x23040091.
Device TestDeviceFactory::prototype(int classId, int node, quint32 functionBits)
{
    Device p(m_system);
    p.setNodeId(CanId::NodeId(node));
    p.setDeviceId(0x23000000u | functionBits | quint32(classId));
    // The first argument ends up in the lowest byte: 2, 5, 1 reads back from getVersion() as
    // 0x010502.
    p.setVersion(2, 5, 1);
    return p;
}

void TestDeviceFactory::modelOfEveryClassId_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QStringList>("models");
    // Walks the whole byte range, so ids that are absent from the table are tested too: they must
    // give a single plain Device.
    for (int c = 0; c < 256; ++c) {
        QStringList models{"Device"};
        // A key with a plus sign stands for several models made from one id, in that order: class
        // 3 expects "Elevator" and then "Crawler".
        for (auto it = modelClasses.cbegin(); it != modelClasses.cend(); ++it) {
            if (it.value().contains(c))
                models = it.key().split('+');
        }
        QTest::addRow("%d", c) << c << models;
    }
}

void TestDeviceFactory::modelOfEveryClassId()
{
    QFETCH(int, classId);
    QFETCH(QStringList, models);
    // getDevices only builds the objects. They belong to the caller, and they have the prototype's
    // node, class, version and System but still Status_None.
    const QList<Device *> made = DeviceFactory::getDevices(prototype(classId));
    QStringList names;
    for (Device *d : made) {
        names << shortName(d);
        QCOMPARE(d->getNodeId(), CanId::CNODEID_CUTTER);
        QCOMPARE(int(d->getClassId()), classId);
        QCOMPARE(d->getVersion(), 0x010502u);
        QCOMPARE(d->getSystem(), m_system);
        QCOMPARE(d->getStatus(), Device::Status_None);
    }
    qDeleteAll(made);
    // The names are copies, so they can be compared after the devices are gone. The list
    // comparison also checks the order and the number of models.
    QCOMPARE(names, models);
}

// Class 3 makes two models for one node. They have to live side by side under the same key, next
// to a device that was there before.
void TestDeviceFactory::elevatorAndCrawlerShareANode()
{
    QSignalSpy crawler(m_system, &System::addedRealDeviceCrawler);
    QSignalSpy elevator(m_system, &System::addedRealDeviceElevator);
    QMultiMap<CanId::NodeId, Device *> devices;
    Device *earlier = new Device(prototype(0, 2));
    devices.insert(CanId::CNODEID_Tarrock, earlier);
    DeviceFactory::createFromPrototype(devices, prototype(3, 2));
    // QMultiMap::values lists the most recently inserted entry first. The factory inserts Elevator
    // and then Crawler, so they come back reversed, with the earlier device last.
    const QList<Device *> node2 = devices.values(CanId::CNODEID_Tarrock);
    QCOMPARE(node2.size(), 3);
    QCOMPARE(shortName(node2.at(0)), QString("Crawler"));
    QCOMPARE(shortName(node2.at(1)), QString("Elevator"));
    QCOMPARE(node2.at(2), earlier);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(node2.at(i)->getStatus(), Device::Status_Initializing);
    QCOMPARE(crawler.size(), 1);
    QCOMPARE(elevator.size(), 1);
    // Each of the two models sends its own frame, hence the same text twice. The first data byte
    // is the node, here 02.
    QCOMPARE(m_gateway->takeSentText(), QStringList({"996:02 12 01", "996:02 12 01"}));
    // Both registered their node: a frame of node 2 reaches both (and not the unregistered one).
    QSignalSpy life0(node2.at(0), &Device::lifeStatus);
    QSignalSpy life1(node2.at(1), &Device::lifeStatus);
    *m_system->getDeviceMap() = devices;
    m_system->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_Tarrock, QByteArray()));
    QCOMPARE(life0.size(), 1);
    QCOMPARE(life1.size(), 1);
}

// prepareFromPrototype puts the model into the map and sends the 996 frame, but goes no further:
// the status stays Status_None, no capability is registered and no added signal is emitted.
// createFromPrototype, by contrast, leaves its devices in Status_Initializing and announces them.
void TestDeviceFactory::prepareOnlyResets()
{
    QSignalSpy left(m_system, &System::addedRealDeviceLeftJoystick);
    QMultiMap<CanId::NodeId, Device *> devices;
    DeviceFactory::prepareFromPrototype(devices, prototype(86, 23));
    QCOMPARE(devices.size(), 1);
    QCOMPARE(shortName(devices.first()), QString("JoystickLeft"));
    QCOMPARE(devices.first()->getStatus(), Device::Status_None);
    QVERIFY(m_system->getCapabilities().isEmpty());
    QCOMPARE(left.size(), 0);
    // Node 23 is 0x17 in the first data byte.
    QCOMPARE(m_gateway->takeSentText(), QStringList{"996:17 12 01"});
}

// The plain and the HD class of a cutter share one model class, for example 155 and 158 are both
// CutterLMC43. They can be told apart only by the second capability.
void TestDeviceFactory::cutterCapabilities_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QList<int>>("capabilities");
    QTest::newRow("LMC43") << 155
                           << QList<int>{Device::Capability_Cutter, Device::Capability_CutterLMC43};
    QTest::newRow("LMB42") << 156
                           << QList<int>{Device::Capability_Cutter, Device::Capability_CutterLMB42};
    QTest::newRow("LMA41") << 157
                           << QList<int>{Device::Capability_Cutter, Device::Capability_CutterLMA41};
    QTest::newRow("LMC43 HD") << 158
                              << QList<int>{Device::Capability_Cutter,
                                            Device::Capability_CutterLMC43_HD};
    QTest::newRow("LMB42 HD") << 159
                              << QList<int>{Device::Capability_Cutter,
                                            Device::Capability_CutterLMB42_HD};
    QTest::newRow("LMA41 HD") << 160
                              << QList<int>{Device::Capability_Cutter,
                                            Device::Capability_CutterLMA41_HD};
}

void TestDeviceFactory::cutterCapabilities()
{
    QFETCH(int, classId);
    QFETCH(QList<int>, capabilities);
    QSignalSpy added(m_system, &System::addedRealDeviceCutter);
    m_system->createDevice(prototype(classId));
    QList<int> got;
    // The enumerators are cast to int to match the column type. Since whole lists are compared, a
    // surplus capability fails the test just as a missing one does.
    for (Device::Capability c : m_system->getCapabilities())
        got << int(c);
    QCOMPARE(got, capabilities);
    QCOMPARE(added.size(), 1);
    // The added signal carries the node id as its first argument, here the default node 35.
    QCOMPARE(added.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_CUTTER);
}

// Expected text is the frame identifier, a colon and the data bytes in hex. In the eight-byte
// commands byte 0 selects the command, byte 1 holds the first argument and byte 7 the second, with
// zeros between.
void TestDeviceFactory::cutterSends_data()
{
    QTest::addColumn<std::function<void(Cutter *)>>("call");
    QTest::addColumn<QString>("expected");
    using F = std::function<void(Cutter *)>;
    // The lambda is wrapped in F because the value streamed into a row must have exactly the
    // column's type, and a lambda has a type of its own. 17 is sent as 0x11 and -5 as its two's
    // complement byte 0xfb.
    QTest::newRow("manual movement")
            << F([](Cutter *c) { c->sendManualMovementControlMsg(17, -5); })
            << "948:31 11 00 00 00 00 00 fb";
    QTest::newRow("fan") << F([](Cutter *c) { c->sendFanControlMsg(16, 1); })
                         << "948:25 10 00 00 00 00 00 01";
    QTest::newRow("enable") << F([](Cutter *c) { c->sendCutterEnableMsg(0, 1); })
                            << "948:20 00 00 00 00 00 00 01";
    // Shares command byte 0x20 with the enable row; the two differ only in their argument bytes.
    // 200 goes out as 0xc8.
    QTest::newRow("speed") << F([](Cutter *c) { c->sendCutterSpeedMsg(1, 200); })
                           << "948:20 01 00 00 00 00 00 c8";
    QTest::newRow("operation mode") << F([](Cutter *c) { c->sendOperationModeControlMsg(1, 1); })
                                    << "948:30 01 00 00 00 00 00 01";
    // The light command has its own identifier and a single data byte, 50 = 0x32, without a
    // command byte in front.
    QTest::newRow("light") << F([](Cutter *c) { c->sendLightControlMsg(50); }) << "100:32";
}

void TestDeviceFactory::cutterSends()
{
    QFETCH(std::function<void(Cutter *)>, call);
    QFETCH(QString, expected);
    // The base class is enough here, since the send methods do not depend on a concrete cutter
    // model. The cutter reaches m_gateway through the System held by the prototype.
    Cutter cutter(prototype(157));
    call(&cutter);
    QCOMPARE(m_gateway->takeSentText(), QStringList{expected});
}

void TestDeviceFactory::cutterDecodes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("args");
    // Multi-byte values are little-endian: 00 00 c0 3f is the float 1.5 and 10 27 00 00 is 10000.
    // The signal delivers them in the opposite order to the frame. The explicit length is needed
    // because the literal contains zero bytes, at which QByteArray would otherwise stop.
    QTest::newRow("spindle") << 5667 << QByteArray("\x00\x00\xc0\x3f\x10\x27\x00\x00", 8)
                             << "cutterSpindleFeedbackChanged" << QVariantList{10000, 1.5f};
    // A first byte of 5 must arrive as true, not just a 1; the second byte is passed on as a
    // number.
    QTest::newRow("fan") << 5891 << QByteArray("\x05\x02", 2) << "fanStatusChanged"
                         << QVariantList{true, 2};
    // The two bytes form a signed 16-bit value: 0xfc18 is -1000.
    QTest::newRow("tilt") << 5923 << QByteArray("\x18\xfc", 2) << "cutterTiltChanged"
                          << QVariantList{-1000};
    QTest::newRow("pan") << 5939 << QByteArray("\xe8\x03", 2) << "cutterPanChanged"
                         << QVariantList{1000};
    QTest::newRow("mode") << 5955 << QByteArray("\x04", 1) << "cutterModeChanged"
                          << QVariantList{4};
    // The raw byte is reduced to on or off, so 7 is reported as 1.
    QTest::newRow("axis auto 7") << 5971 << QByteArray("\x07", 1) << "cutterAxisAutoChanged"
                                 << QVariantList{1};
    QTest::newRow("axis auto 0") << 5971 << QByteArray("\x00", 1) << "cutterAxisAutoChanged"
                                 << QVariantList{0};
    // A frame that is not specific to cutters has to reach the base class handling, which reports
    // the node id 35. It carries no data bytes.
    QTest::newRow("life status to the base") << int(CanMsgFactory::encodeId(
            CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_LIVESTATUS, CanId::CNODEID_CUTTER))
                                             << QByteArray() << "lifeStatus" << QVariantList{35};
}

void TestDeviceFactory::cutterDecodes()
{
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, signal);
    QFETCH(QVariantList, args);
    CutterLMB42 cutter(prototype(156));
    const QMetaObject *mo = cutter.metaObject();
    int index = -1;
    // Signals are given by name so that the rows can share one test body. methodCount() includes
    // inherited methods, so signals declared in a base class are found as well.
    for (int i = 0; i < mo->methodCount(); ++i) {
        if (mo->method(i).name() == signal.toLatin1())
            index = i;
    }
    // A misspelled signal name in a row ends here, before an invalid index is used.
    QVERIFY(index >= 0);
    QSignalSpy spy(&cutter, mo->method(index));
    QSignalSpy battery(&cutter, &Cutter::batteryStatusChanged);
    cutter.receiveCanMsg(frame(id, bytes));
    QCOMPARE(spy.size(), 1);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant got = spy.at(0).at(i);
        // The type of the expected value selects the conversion, so the signal's own argument may
        // be of another type as long as it converts. Only as many arguments are compared as the
        // row lists.
        if (args.at(i).userType() == QMetaType::Float)
            QCOMPARE(got.toFloat(), args.at(i).toFloat());
        else if (args.at(i).userType() == QMetaType::Bool)
            QCOMPARE(got.toBool(), args.at(i).toBool());
        else
            QCOMPARE(got.toInt(), args.at(i).toInt());
    }
    QCOMPARE(battery.size(), 0);
}

// Frame 5907 is decoded by CutterLMC43 but must leave CutterLMA41 silent, although both derive
// from Cutter and share its signal.
void TestDeviceFactory::batteryOnlyOnLmc43()
{
    CutterLMC43 lmc(prototype(155));
    QSignalSpy spy(&lmc, &Cutter::batteryStatusChanged);
    lmc.receiveCanMsg(frame(5907, QByteArray("\x01\x50\x00\x00\x00\x00\x00\x80", 8)));
    // The counterpart to the frame above: the third signal argument follows the top bit of the
    // last byte. 0x80 gives 1, while 0x7f, with all the other bits set, gives 0.
    lmc.receiveCanMsg(frame(5907, QByteArray("\x02\x40\x00\x00\x00\x00\x00\x7f", 8)));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).value<uchar>(), uchar(1));
    QCOMPARE(spy.at(0).at(1).value<uchar>(), uchar(0x50));
    QCOMPARE(spy.at(0).at(2).value<uchar>(), uchar(1));
    QCOMPARE(spy.at(1).at(2).value<uchar>(), uchar(0));
    CutterLMA41 lma(prototype(157));
    QSignalSpy none(&lma, &Cutter::batteryStatusChanged);
    lma.receiveCanMsg(frame(5907, QByteArray("\x01\x50\x00\x00\x00\x00\x00\x80", 8)));
    QCOMPARE(none.size(), 0);
}

void TestDeviceFactory::joysticks()
{
    QSignalSpy leftAdded(m_system, &System::addedRealDeviceLeftJoystick);
    QSignalSpy rightAdded(m_system, &System::addedRealDeviceRightJoystick);
    m_system->createDevice(prototype(86, 23));
    m_system->createDevice(prototype(87, 22));
    QCOMPARE(leftAdded.size(), 1);
    QCOMPARE(rightAdded.size(), 1);
    QCOMPARE(m_system->whoHasCapability(Device::Capability_JoystickLeft).size(), 1);
    QCOMPARE(m_system->whoHasCapability(Device::Capability_JoystickRight).size(), 1);
    // Each joystick registers only the capability for its own side, not the general one.
    QVERIFY(!m_system->hasCapability(Device::Capability_Joystick));

    auto *left = qobject_cast<JoystickLeft *>(m_system->getDevice(CanId::CNODEID_PLM7100L));
    auto *right = qobject_cast<JoystickRight *>(m_system->getDevice(CanId::CNODEID_PLM7100R));
    // qobject_cast gives null for a missing device or one of another class, so this must hold
    // before the pointers are used.
    QVERIFY(left && right);
    QSignalSpy leftButtons(left, &Joystick::buttonStateChanged);
    QSignalSpy leftStick(left, &Joystick::joystickStateChanged);
    QSignalSpy leftCounter(left, &Joystick::incrementalCounterValueCnaged);
    QSignalSpy leftLife(left, &Device::lifeStatus);
    QSignalSpy rightStick(right, &Joystick::joystickStateChanged);
    // 01 80 is little-endian 0x8001, as a signed 16-bit value -32767; the third byte goes through
    // unchanged. The identifier depends on the node: 2103 belongs to node 23 and 2102 to node 22.
    left->receiveCanMsg(frame(2103, QByteArray("\x01\x80\x05", 3)));
    left->receiveCanMsg(frame(2102, QByteArray("\x01\x80\x05", 3))); // the right one's
    // Three signed axis bytes, including both extremes: ff is -1, 7f is 127 and 80 is -128.
    left->receiveCanMsg(frame(2119, QByteArray("\xff\x7f\x80", 3)));
    // The 0xfe in byte 1 must stay unsigned, unlike the axis values.
    left->receiveCanMsg(frame(2135, QByteArray("\x02\xfe\x03", 3)));
    left->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_PLM7100L, QByteArray()));
    right->receiveCanMsg(frame(2118, QByteArray("\x01\x02\x03", 3)));
    QCOMPARE(leftButtons.size(), 1);
    QCOMPARE(leftButtons.at(0).at(0).value<short>(), short(-32767));
    QCOMPARE(leftButtons.at(0).at(1).value<uchar>(), uchar(5));
    QCOMPARE(leftStick.size(), 1);
    QCOMPARE(leftStick.at(0).at(0).value<signed char>(), (signed char)-1);
    QCOMPARE(leftStick.at(0).at(1).value<signed char>(), (signed char)127);
    QCOMPARE(leftStick.at(0).at(2).value<signed char>(), (signed char)-128);
    QCOMPARE(leftCounter.size(), 1);
    QCOMPARE(leftCounter.at(0).at(1).value<uchar>(), uchar(0xfe));
    QCOMPARE(leftLife.size(), 0); // joysticks skip the standard node handling
    QCOMPARE(rightStick.size(), 1);

    // The base Joystick has the signals but does not decode this frame; the decoding comes with
    // the left and right classes.
    Joystick plain(prototype(86, 23));
    QSignalSpy plainButtons(&plain, &Joystick::buttonStateChanged);
    plain.receiveCanMsg(frame(2103, QByteArray("\x01\x80\x05", 3)));
    QCOMPARE(plainButtons.size(), 0);
}

// The function number sits in the device id from bit 16 upwards. Functions 4 and 5 give the
// KPNT_HD capability; for function 1 and for no function the device must register nothing at all.
void TestDeviceFactory::appendix_data()
{
    QTest::addColumn<quint32>("functionBits");
    QTest::addColumn<bool>("kpnt");
    QTest::newRow("function 4") << (4u << 16) << true;
    QTest::newRow("function 5") << (5u << 16) << true;
    QTest::newRow("function 1") << (1u << 16) << false;
    QTest::newRow("none") << 0u << false;
}

void TestDeviceFactory::appendix()
{
    QFETCH(quint32, functionBits);
    QFETCH(bool, kpnt);
    m_system->createDevice(prototype(145, 33, functionBits));
    QCOMPARE(m_system->hasCapability(Device::Capability_KPNT_HD), kpnt);
    QCOMPARE(m_system->getCapabilities().size(), kpnt ? 1 : 0);
}

void TestDeviceFactory::cameraKlt44()
{
    QSignalSpy camera(m_system, &System::addedRealDeviceCamera);
    QSignalSpy klt(m_system, &System::addedRealDeviceCameraKLT);
    // One camera is announced by both the general camera signal and the KLT one. QTest::toString
    // returns an array made with new[], so the check below holds it in a unique_ptr<char[]> to
    // release it.
    m_system->createDevice(prototype(154, 3));
    // Its own model capabilities on top of those of every camera-block camera.
    for (Device::Capability capability :
         {Device::Capability_Camera, Device::Capability_CameraZoomSpeed,
          Device::Capability_CameraSetDefaultValue, Device::Capability_CameraHD,
          Device::Capability_CameraKLT44, Device::Capability_CameraTamronModule})
        QVERIFY2(m_system->hasCapability(capability),
                 std::unique_ptr<char[]>(QTest::toString(capability)).get());
    QVERIFY(!m_system->hasCapability(Device::Capability_CameraKLT40));
    QVERIFY(CameraKLT44::find(m_system));
    QCOMPARE(camera.size(), 1);
    QCOMPARE(klt.size(), 1);
}

void TestDeviceFactory::lookups()
{
    // Lookups accept a null System and report nothing found, as they do for a System without
    // devices.
    QCOMPARE(Cutter::find(nullptr), nullptr);
    QVERIFY(Cutter::findAll(nullptr).isEmpty());
    QCOMPARE(CutterLMC43::find(nullptr), nullptr);
    QCOMPARE(CameraKLT44::find(nullptr), nullptr);
    QCOMPARE(Cutter::find(m_system), nullptr);
    m_system->createDevice(prototype(155, 35));
    m_system->createDevice(prototype(157, 36));
    QCOMPARE(Cutter::findAll(m_system).size(), 2);
    Cutter *first = Cutter::find(m_system);
    QVERIFY(first);
    QCOMPARE(first, m_system->whoHasCapability(Device::Capability_Cutter).first());
    QCOMPARE(first->getNodeId(), CanId::NodeId(36)); // the later registration comes first
    // Found although the LMA41 was registered later, because each model class searches for its own
    // kind.
    QVERIFY(CutterLMC43::find(m_system));
    QCOMPARE(CutterLMB42::find(m_system), nullptr);
    QCOMPARE(CutterLMA41::findAll(m_system).size(), 1);
    // A device that registered the capability but is no cutter is not returned as one.
    Device plain(prototype(0, 40));
    plain.registerCapability(Device::Capability_Cutter);
    // The plain device is now the latest registration and so the first holder of the capability.
    // The result is null although two cutters are still registered: find does not go on to the
    // next holder.
    QCOMPARE(Cutter::find(m_system), nullptr);
}

// Runs the tests with an event loop but without a GUI. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDeviceFactory)
#include "tst_devicefactory.moc"
