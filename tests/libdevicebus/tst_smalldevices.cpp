/*
 * Feeds frames to the small device classes and checks the signals, stored values, capabilities and
 * outgoing frames that result. A device is made in a ModelFixture from a class id and a node id.
 * Frames reach it through receive, which relies on the identifier to find the device, or through
 * deliver, which names the device. What the device sends comes back from sent() as "identifier:hex
 * bytes". Reading that record also empties it, so a bare call to sent() discards what was sent
 * before the step of interest.
 */
#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/devices/duviravo.h"
#include "libdevicebus/devices/elevator.h"
#include "libdevicebus/devices/extralight.h"
#include "libdevicebus/devices/kelm.h"
#include "libdevicebus/devices/rotationunit.h"
#include "libdevicebus/devices/tfc.h"

#include "modelfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <limits>

using namespace velk::devicelib;

namespace {
// Puts the height into bytes 0 and 1, low byte first, and the percentage into byte 5. A height of
// -3 is 0xFFFD as 16 bits and becomes FD FF. The length must be at least 2, as the height is
// written without a check.
QByteArray heightFrame(short height, int percent, int length = 6)
{
    QByteArray bytes(length, '\0');
    bytes[0] = char(height & 0xFF);
    bytes[1] = char((height >> 8) & 0xFF);
    // A frame of 4 bytes has no room for the percentage, so the short-frame row gets its height
    // and nothing more.
    if (length > 5)
        bytes[5] = char(percent);
    return bytes;
}
} // namespace

class TestSmallDevices : public QObject
{
    Q_OBJECT
private slots:
    void controlPanelInput();
    void controlPanelVideoBypassAndCapabilities();
    void elevatorCommands();
    void elevatorHeight_data();
    void elevatorHeight();
    void elevatorStopsOnceAtHalfTravel();
    void elevatorCapabilities_data();
    void elevatorCapabilities();
    void extraLight_data();
    void extraLight();
    void temperatureSensor();
    void fibreConverterAndRotationUnit();
    void backyardCounters();
};

void TestSmallDevices::controlPanelInput()
{
    ModelFixture f;
    ControlPanel *panel = f.make<ControlPanel>(120, 20);
    QVERIFY(panel);
    QSignalSpy x1(panel, &ControlPanel::joystick1XChanged);
    QSignalSpy y1(panel, &ControlPanel::joystick1YChanged);
    QSignalSpy x2(panel, &ControlPanel::joystick2XChanged);
    QSignalSpy hardware1(panel, &ControlPanel::hardware1ButtonChanged);
    QSignalSpy button1(panel, &ControlPanel::joystick1ButtonChanged);
    QSignalSpy io(panel, &ControlPanel::ioControl);
    // The length is given because the literal contains zero bytes; without it the array would end
    // after two bytes. Byte 0 is 10, byte 1 is 0xFB, which read as signed is 251 - 256 = -5, and
    // byte 6 sets the first hardware button.
    const QByteArray input("\x0a\xfb\x00\x00\x00\x00\x01\x00", 8);
    f.receive(2116, input); // routed: the frame of the panel's node 20
    QCOMPARE(x1.takeFirst().first().toInt(), 10);
    QCOMPARE(y1.takeFirst().first().toInt(), -5);
    // The second joystick's axis arrives as 0, the value it already had, so it does not signal.
    QVERIFY(x2.isEmpty());
    QCOMPARE(hardware1.takeFirst().first().toBool(), true);
    QCOMPARE(io.takeFirst(), QVariantList({10, -5, 0, 0, false, false, true, false}));
    // The same frame again: the signals of single values stay silent because nothing changed,
    // while ioControl is emitted for the repeated frame too. The count is 1 because the first
    // emission was taken out of the spy above.
    f.receive(2116, input);
    QVERIFY(x1.isEmpty() && y1.isEmpty() && hardware1.isEmpty());
    QCOMPARE(io.count(), 1);

    f.receive(2116, QByteArray("\x0a\xfb\x00\x00\x01\x00\x01\x00", 8));
    f.receive(2116, QByteArray("\x0a\xfb\x00\x00\x02\x00\x01\x00", 8)); // raw 1 -> 2
    // Both raw values read as true, yet the step from 1 to 2 signals as well, so the change is
    // judged on the raw byte and not on the boolean.
    QCOMPARE(button1.count(), 2);
    QCOMPARE(button1.last().first().toBool(), true);
    QVERIFY(panel->joystick1Button());

    io.clear();
    // Had these 7 bytes been decoded, the axis would now be 0x30 = 48; it keeps the 10 of the last
    // full frame.
    f.receive(2116, QByteArray("\x30\x30\x30\x30\x00\x00\x00", 7)); // too short
    QVERIFY(io.isEmpty());
    QCOMPARE(panel->joystick1XJoystick1X(), 10);

    QSignalSpy position(panel, &ControlPanel::position6dChanged);
    // One byte is a complete position report and is read as signed: 0xFD is -3. The second, equal
    // report must not signal again.
    f.receive(2132, QByteArray(1, char(-3)));
    f.receive(2132, QByteArray(1, char(-3)));
    QCOMPARE(position.count(), 1);
    QCOMPARE(panel->position6d(), -3);
    QSignalSpy link(panel, &Device::brrStatusChanged);
    f.receive(916, QByteArray(6, '\1')); // the panel's own link status frames are not decoded
    QVERIFY(link.isEmpty());
}

void TestSmallDevices::controlPanelVideoBypassAndCapabilities()
{
    ModelFixture f;
    // The spy has to exist before make, because the panel is announced while it is being made.
    QSignalSpy added(f.system.get(), &System::addedRealDeviceControlPanel);
    ControlPanel *panel = f.make<ControlPanel>(120, 20);
    // The front objects attach to the panel on its announcement.
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().value<CanId::NodeId>(), CanId::NodeId(20));
    QSignalSpy bypass(panel, &ControlPanel::analogVideoOutputBypassCPUChanged);
    panel->setAnalogVideoOutputBypassCPU(true);
    panel->setAnalogVideoOutputBypassCPU(false);
    // Each call sends its frame, but the signal comes just once, with false. Setting true on the
    // new panel is sent without being reported as a change.
    QCOMPARE(f.sent(), QStringList({"1860:01", "1860:00"}));
    QCOMPARE(bypass.count(), 1);
    QCOMPARE(bypass.first().first().toBool(), false);
    panel->sendBRRStatus(6, 1, 2, 0, 513);
    // The last argument takes two bytes, low byte first: 513 is 0x0201 and goes out as 01 02.
    QCOMPARE(f.sent(), QStringList({"916:06 01 02 00 01 02"}));
    QCOMPARE(f.capabilities(), QList<int>({131, 132}));
    QCOMPARE(ControlPanel::find(f.system.get()), panel);

    // A second fixture keeps the capabilities of the class 120 panel out of this list, which shows
    // that class 90 does not bring 132.
    ModelFixture other;
    QVERIFY(other.make<ControlPanel>(90, 20));
    QCOMPARE(other.capabilities(), QList<int>({131}));
}

void TestSmallDevices::elevatorCommands()
{
    ModelFixture f;
    Elevator *elevator = f.make<Elevator>(85, 17);
    QVERIFY(elevator);
    QSignalSpy speed(elevator, &Elevator::speedChanged);
    // Speeds are limited to -100 to 100 before they are compared with the current one. So 150
    // becomes 100, equals the current speed and sends nothing, while -120 becomes -100, which is
    // 0x9C as a byte.
    elevator->setSpeed(100);
    elevator->setSpeed(150); // the same clamped speed
    elevator->setSpeed(-120);
    QCOMPARE(f.sent(), QStringList({"164:64 00", "164:9c 00"}));
    // Centring has no such filter: both calls send a frame, with speed 0 in the first byte and 1
    // in the second.
    elevator->sendCmdAutoCenter();
    elevator->sendCmdAutoCenter();
    QCOMPARE(f.sent(), QStringList({"164:00 01", "164:00 01"}));
    QCOMPARE(speed.count(), 4);
    QCOMPARE(elevator->speed(), 0);
    // The height goes out as 16 bits, low byte first: -300 is 0xFED4 and gives D4 FE. The second
    // argument follows in the third byte and is 0 when left out.
    elevator->sendCmdPositionHeigh(-300, 1);
    elevator->sendCmdPositionHeigh(40);
    QCOMPARE(f.sent(), QStringList({"631:d4 fe 01 00", "631:28 00 00 00"}));
}

// An empty heightSignal means that no signal may come at all. The position is still checked in
// those rows and must keep its starting value of 0.
void TestSmallDevices::elevatorHeight_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    QTest::addColumn<QVariantList>("heightSignal");
    // The percentage 130 is stored as 0x82, which would be negative as a signed byte. Expecting
    // 100 therefore checks that it is read as unsigned and then limited, for the stored position
    // as well as for the signal.
    QTest::newRow("percent limited") << heightFrame(120, 130) << 100 << QVariantList{120, 100};
    // A negative height discards the whole frame, including its valid percentage of 40.
    QTest::newRow("negative height") << heightFrame(-3, 40) << 0 << QVariantList{};
    QTest::newRow("short frame") << heightFrame(50, 0, 4) << 0 << QVariantList{};
    QTest::newRow("ordinary") << heightFrame(77, 33) << 33 << QVariantList{77, 33};
}

void TestSmallDevices::elevatorHeight()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, position);
    QFETCH(QVariantList, heightSignal);
    ModelFixture f;
    Elevator *elevator = f.make<Elevator>(67, 17);
    QSignalSpy height(elevator, &Elevator::positionElevatorChanged);
    f.deliver(elevator, 3953, bytes);
    QCOMPARE(elevator->position(), position);
    // The spy may be empty here, and first() must not be called on an empty list.
    QCOMPARE(height.isEmpty() ? QVariantList() : height.first(), heightSignal);
}

// Checks that rising to half travel stops the lift once, and that it can then go on upwards. The
// starting position is 0, so the first report, 40, is still below the half.
void TestSmallDevices::elevatorStopsOnceAtHalfTravel()
{
    ModelFixture f;
    Elevator *elevator = f.make<Elevator>(67, 17); // registers the automatic stop
    elevator->setSpeed(60);
    f.sent();
    f.deliver(elevator, 3953, heightFrame(40, 40));
    QVERIFY(f.sent().isEmpty());
    f.deliver(elevator, 3953, heightFrame(55, 55));
    QCOMPARE(f.sent(), QStringList({"164:00 00"}));
    // The lift is set moving again, so the silence at 70 comes from the position and not from a
    // lift already at rest. Both 55 and 70 lie above the half.
    elevator->setSpeed(60);
    f.sent();
    f.deliver(elevator, 3953, heightFrame(70, 70));
    QVERIFY(f.sent().isEmpty());
    // After dropping to 45 the stop can act again, and reaching exactly 50 is enough. The two
    // reports together may cause one stop, no more.
    f.deliver(elevator, 3953, heightFrame(45, 45));
    f.deliver(elevator, 3953, heightFrame(50, 50));
    QCOMPARE(f.sent(), QStringList({"164:00 00"}));

    // Without the automatic stop the lift passes half its travel at the operator's speed.
    ModelFixture plain;
    Elevator *plugIn = plain.make<Elevator>(132, 17, 0, 8);
    plugIn->setSpeed(60);
    plain.sent();
    plain.deliver(plugIn, 3953, heightFrame(55, 55));
    QVERIFY(plain.sent().isEmpty());
    QCOMPARE(plugIn->speed(), 60);
}

void TestSmallDevices::elevatorCapabilities_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("major");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("67, version 7") << 67 << 7 << QList<int>{120, 137};
    QTest::newRow("130, version 8") << 130 << 8 << QList<int>{120, 137, 138};
    // Version 9 is higher than the 8 of the rows with 138, yet class 85 does not get it. The class
    // decides along with the version.
    QTest::newRow("85") << 85 << 9 << QList<int>{120, 137};
    QTest::newRow("132, version 8") << 132 << 8 << QList<int>{99, 120, 122, 138};
}

void TestSmallDevices::elevatorCapabilities()
{
    QFETCH(int, classId);
    QFETCH(int, major);
    QFETCH(QList<int>, expected);
    ModelFixture f;
    QVERIFY(f.make<Elevator>(classId, 17, 0, major));
    QCOMPARE(f.capabilities(), expected);

    // Beside a crawler (class 3) the elevator registers nothing; the crawler does.
    ModelFixture pair;
    // The elevator object exists, but find returns null, so code that holds a crawler of this
    // class must not count on finding an elevator beside it.
    QVERIFY(pair.make<Elevator>(3, 2));
    QVERIFY(pair.make<Crawler>(3, 2));
    QVERIFY(Elevator::find(pair.system.get()) == nullptr);
}

void TestSmallDevices::extraLight_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("hardwareId");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("68, standard") << 68 << 1 << QList<int>{116};
    // Class 68 is the one tried with two hardware ids: changing the id from 1 to 2 adds 118 while
    // the class stays the same.
    QTest::newRow("68, rear-view camera") << 68 << 2 << QList<int>{116, 118};
    QTest::newRow("71") << 71 << 0 << QList<int>{116, 118};
    QTest::newRow("72") << 72 << 0 << QList<int>{116, 117};
    QTest::newRow("127") << 127 << 0 << QList<int>{116, 118, 119};
}

void TestSmallDevices::extraLight()
{
    QFETCH(int, classId);
    QFETCH(int, hardwareId);
    QFETCH(QList<int>, expected);
    ModelFixture f;
    QSignalSpy added(f.system.get(), &System::addedRealDeviceExtraLight);
    ExtraLight *light = f.make<ExtraLight>(classId, 18, 0, 2, hardwareId);
    QVERIFY(light);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.first().first().value<CanId::NodeId>(), CanId::NodeId(18));
    QCOMPARE(f.capabilities(), expected);
    QSignalSpy changed(light, &ExtraLight::lightChanged);
    // 200 is limited to 100, which is 0x64. Unlike Elevator::setSpeed, the setter sends and
    // signals again for an unchanged value.
    light->setLight(200);
    light->setLight(200);
    QCOMPARE(f.sent(), QStringList({"116:64", "116:64"}));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(int(light->light()), 100);
    QCOMPARE(ExtraLight::find(f.system.get()), light);
}

void TestSmallDevices::temperatureSensor()
{
    ModelFixture f;
    QVERIFY(!Kelm::find(f.system.get()));
    // The temperature front attaches on this report.
    QSignalSpy announced(f.system.get(), &System::addedRealDeviceKelm);
    Kelm *kelm = f.make<Kelm>(61, 13);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().value<CanId::NodeId>(), CanId::NodeId(13));
    QCOMPARE(f.capabilities(), QList<int>({123}));
    QCOMPARE(Kelm::find(f.system.get()), kelm);
    QSignalSpy celsius(kelm, &Device::floatTemperature);
    QSignalSpy whole(kelm, &Device::temperature);
    // The first four bytes are a little-endian float: 0x41C80000 is 25.0. The fifth byte names the
    // kind of measurement, and 0x10 is the one that leads to floatTemperature.
    f.receive(1629, QByteArray("\x00\x00\xc8\x41\x10", 5));
    QCOMPARE(celsius.count(), 1);
    QCOMPARE(celsius.first().first().toFloat(), 25.0f);
    f.receive(1629, QByteArray("\x00\x00\xc8\x41\x11", 5)); // another measurement kind
    QCOMPARE(celsius.count(), 1);
    // The integer signal of the base class stays silent for both frames; listeners need
    // floatTemperature.
    QVERIFY(whole.isEmpty());
}

void TestSmallDevices::fibreConverterAndRotationUnit()
{
    ModelFixture f;
    Tfc *tfc = f.make<Tfc>(153, 34);
    QCOMPARE(f.capabilities(), QList<int>({140}));
    QCOMPARE(Tfc::find(f.system.get()), tfc);
    QSignalSpy life(tfc, &Device::lifeStatus);
    // The life status identifier is computed from group, type and node, and the frame needs no
    // data to count.
    f.receive(CanMsgFactory::encodeId(CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_LIVESTATUS,
                                      CanId::NodeId(34)),
              QByteArray());
    QCOMPARE(life.count(), 1);

    ModelFixture g;
    RotationUnit *rotation = g.make<RotationUnit>(12, 10);
    QVERIFY(rotation);
    QVERIFY(g.capabilities().isEmpty());
    QSignalSpy rotationLife(rotation, &Device::lifeStatus);
    // Other frames given to the unit must not pass for a sign of life; just the life status frame
    // below raises the count.
    g.deliver(rotation, 1722, QByteArray(2, '\1'));
    g.deliver(rotation, 26, QByteArray(4, '\1'));
    QCOMPARE(rotationLife.count(), 0);
    g.deliver(rotation,
              CanMsgFactory::encodeId(CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_LIVESTATUS,
                                      CanId::NodeId(10)),
              QByteArray());
    QCOMPARE(rotationLife.count(), 1);
}

void TestSmallDevices::backyardCounters()
{
    ModelFixture f;
    QSignalSpy added(f.system.get(), &System::addedRealDeviceBackyard);
    Duviravo *backyard = f.make<Duviravo>(112, 28);
    QCOMPARE(added.count(), 1);
    QCOMPARE(f.capabilities(), QList<int>({128, 133}));
    // Setting the total sends it to the device as a little-endian float, 10.0 being 00 00 20 41.
    // Setting the section sends nothing, as that counter is kept on this side.
    backyard->setBackyardTotalDistanceCounter(10.0f);
    backyard->setBackyardSectionDistanceCounter(2.0f);
    QCOMPARE(f.sent(), QStringList({"836:00 00 20 41"}));
    // One list collects both signals, so the order between them can be checked, which two separate
    // spies would not show.
    QStringList order;
    connect(backyard, &Duviravo::backyardSectionDistanceCounterChanged, this,
            [&](float v) { order << QString("section %1").arg(v); });
    connect(backyard, &Duviravo::backyardTotalDistanceCounterChanged, this,
            [&](float v) { order << QString("total %1").arg(v); });
    // The section grows by the increase of the total: 10.5 - 10.0 = 0.5, and 2.0 + 0.5 = 2.5. The
    // section is signalled before the total.
    f.deliver(backyard, 2396, floatBytes(10.5f));
    QCOMPARE(order, QStringList({"section 2.5", "total 10.5"}));
    f.deliver(backyard, 2396, floatBytes(10.5f));
    QCOMPARE(order.size(), 2);
    // Setting a counter signals it also when the value stays the same.
    backyard->setBackyardSectionDistanceCounter(2.5f);
    QCOMPARE(order.mid(2), QStringList({"section 2.5"}));
    // Zeroing the total leaves the section at 2.5 and gives later reports a new starting point:
    // 0.3 then adds 0.3 and makes 2.8.
    backyard->setBackyardTotalDistanceCounter(0.0f);
    backyard->setBackyardTotalDistanceCounter(0.0f);
    QCOMPARE(f.sent(), QStringList({"836:00 00 00 00", "836:00 00 00 00"}));
    QCOMPARE(order.mid(3), QStringList({"total 0", "total 0"}));
    QCOMPARE(backyard->getBackyardSectionDistanceCounter(), 2.5f);
    f.deliver(backyard, 2396, floatBytes(0.3f));
    QCOMPARE(backyard->getBackyardSectionDistanceCounter(), 2.8f);
    order.clear();
    f.deliver(backyard, 2396, QByteArray(4, char(0xFF))); // no number: the counters stay
    f.deliver(backyard, 2396, floatBytes(std::numeric_limits<float>::infinity()));
    QVERIFY(order.isEmpty());
    // This shows that the rejected reports did not replace the stored total: 0.5 - 0.3 = 0.2
    // brings the section from 2.8 to 3.0. A stored NaN or infinity would spoil the difference.
    f.deliver(backyard, 2396, floatBytes(0.5f));
    QCOMPARE(backyard->getBackyardSectionDistanceCounter(), 3.0f);
    QCOMPARE(backyard->getBackyardTotalDistanceCounter(), 0.5f);

    ModelFixture other;
    QSignalSpy otherAdded(other.system.get(), &System::addedRealDeviceBackyard);
    QVERIFY(other.make<Duviravo>(147, 28));
    // Class 147 is announced like class 112 but does not bring this capability, so the
    // announcement alone does not tell that it is there.
    QVERIFY(!other.system->hasCapability(Device::Capability_Backyard));
    QCOMPARE(otherAdded.count(), 1);
}

QTEST_GUILESS_MAIN(TestSmallDevices)
#include "tst_smalldevices.moc"
