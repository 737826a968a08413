#include "libdevicebus/devices/reel.h"

#include "modelfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace velk::devicelib;

Q_DECLARE_METATYPE(std::function<void(velk::devicelib::Reel *)>)

namespace {
QList<int> sortedNumbers(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}
} // namespace

class TestReel : public QObject
{
    Q_OBJECT
private slots:
    void sendTable_data();
    void sendTable();
    void speedAndPowerRequests();
    void receivedSettingsAreSigned();
    void windingDirection();
    void counterUpdateOrderAndTimeStamp();
    void oneCounterSourceAtATime_data();
    void oneCounterSourceAtATime();
    void counterReadingThatIsNoNumber_data();
    void counterReadingThatIsNoNumber();
    void trqCounterToldOfRealChangesOnly();
    void autostop_data();
    void autostop();
    void settingTheSectionCounter();
    void powerUnitFrames();
    void capabilities_data();
    void capabilities();
    void nodesAndLookup();
};

void TestReel::sendTable_data()
{
    using F = std::function<void(Reel *)>;
    QTest::addColumn<int>("node");
    QTest::addColumn<F>("call");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("speed 150") << 5 << F([](Reel *r) { r->setSpeed(150); })
                               << QStringList{"180:64"};
    QTest::newRow("speed -50") << 5 << F([](Reel *r) { r->setSpeed(-50); })
                               << QStringList{"180:ce"};
    QTest::newRow("power -5") << 5 << F([](Reel *r) { r->setPower(-5); }) << QStringList{"196:00"};
    QTest::newRow("manual mode") << 5 << F([](Reel *r) { r->setManualMode(true); })
                                 << QStringList{"308:01"};
    QTest::newRow("automatic mode")
            << 5 << F([](Reel *r) { r->setManualMode(false); }) << QStringList{"308:00"};
    QTest::newRow("internal panel")
            << 5 << F([](Reel *r) { r->setActiveControlPanel(Reel::ActiveControlPanelInternal); })
            << QStringList{"212:"};
    QTest::newRow("external panel")
            << 5 << F([](Reel *r) { r->setActiveControlPanel(Reel::ActiveControlPanelExternal); })
            << QStringList{};
    QTest::newRow("unwind delay") << 5 << F([](Reel *r) { r->setUnwindDelay(500); })
                                  << QStringList{"1572:02 00 00 00 f4 01 00 00"};
    QTest::newRow("power mode") << 5 << F([](Reel *r) {
        r->setPowerMode(Reel::PowerMode_PowerOff, 300);
    }) << QStringList{"1844:02 2c"};
    QTest::newRow("video source") << 5 << F([](Reel *r) { r->setVideoSource(-1); })
                                  << QStringList{"1684:ff"};
    QTest::newRow("external OSD") << 5 << F([](Reel *r) {
        r->setExternalOSD(Reel::SQ18BExtOSDEnabled, Reel::SQ18BExtOSDUnitFeet, 10, 90);
    }) << QStringList{"868:01 01 0a 5a"};
    QTest::newRow("shutdown mode")
            << 5 << F([](Reel *r) { r->setShutdownMode(Reel::SQ18BShutdownModeSoft); })
            << QStringList{"2356:01"};
    QTest::newRow("reverse direction")
            << 5 << F([](Reel *r) { r->setReelModeDirection(Reel::ReelMode_Reverse); })
            << QStringList{"996:10 16 05 00"};
    QTest::newRow("standard direction")
            << 5 << F([](Reel *r) { r->setReelModeDirection(Reel::ReelMode_Standard); })
            << QStringList{"996:10 16 04 00"};
    QTest::newRow("battery state request") << 5 << F([](Reel *r) { r->setAkkuStateRequestSQ18B(); })
                                           << QStringList{"996:05 16 01 00"};
    QTest::newRow("battery 1") << 5 << F([](Reel *r) { r->setAkku1ActiveSQ18B(); })
                               << QStringList{"996:05 16 02 00"};
    QTest::newRow("battery 2") << 5 << F([](Reel *r) { r->setAkku2ActiveSQ18B(); })
                               << QStringList{"996:05 16 03 00"};
    QTest::newRow("power supply") << 5 << F([](Reel *r) { r->setPowerSupplyActiveSQ18B(); })
                                  << QStringList{"996:05 16 04 00"};
    QTest::newRow("TRQ configuration")
            << 5 << F([](Reel *r) { r->requestCurrentTRQSystemConfiguration(); })
            << QStringList{"996:1d 16 01 00"};
    QTest::newRow("start update") << 5 << F([](Reel *r) { r->sendStartUpdate(); })
                                  << QStringList{"372:05"};
    QTest::newRow("update finished")
            << 5 << F([](Reel *r) { r->sendUpdateFinished(); }) << QStringList{"372:01"};
    QTest::newRow("life status") << 5 << F([](Reel *r) { r->sendLiveStatus(); })
                                 << QStringList{"36:"};
    QTest::newRow("learning mode") << 5 << F([](Reel *r) { r->setRemoteControlLearningMode(); })
                                   << QStringList{"3078:20 1c ff 00 00 00 00 00"};
    QTest::newRow("SAT counter") << 5 << F([](Reel *r) { r->setDistanceCounterSAT(1.5f); })
                                 << QStringList{"724:00 00 c0 3f"};
    QTest::newRow("total counter, not sent")
            << 5 << F([](Reel *r) { r->setDistanceCounterTotal(3.0f); }) << QStringList{};
    QTest::newRow("TRQ counter, not sent")
            << 5 << F([](Reel *r) { r->setDistanceCounterTRQ(3.0f); }) << QStringList{};
    QTest::newRow("link status") << 5 << F([](Reel *r) { r->sendBRRStatus(1, 2, 3, 4, 0x1234); })
                                 << QStringList{"2973:01 02 03 04 34 12"};
    QTest::newRow("atex query, node 13") << 13 << F([](Reel *r) { r->sendAtexCertifiedQuery(); })
                                         << QStringList{"996:05 18 05 00"};
    QTest::newRow("atex query, node 5") << 5 << F([](Reel *r) { r->sendAtexCertifiedQuery(); })
                                        << QStringList{"996:05 18 05 00"};
    QTest::newRow("atex query, node 16") << 16 << F([](Reel *r) { r->sendAtexCertifiedQuery(); })
                                         << QStringList{"996:10 18 05 00"};
}

void TestReel::sendTable()
{
    QFETCH(int, node);
    QFETCH(std::function<void(Reel *)>, call);
    QFETCH(QStringList, expected);
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, node);
    QVERIFY(reel);
    call(reel);
    QCOMPARE(f.sent(), expected);
}

void TestReel::speedAndPowerRequests()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(64, 5);
    QSignalSpy speed(reel, &Reel::speedChanged);
    reel->setSpeed(150);
    reel->setSpeed(150); // compared unclamped with the stored 100: sent again
    reel->setSpeed(100);
    QCOMPARE(f.sent(), QStringList({"180:64", "180:64"}));
    QCOMPARE(speed.count(), 2);
    QCOMPARE(reel->speed(), 100);
    reel->setPower(-5);
    reel->setPower(0);
    QCOMPARE(f.sent(), QStringList({"196:00"}));
    QCOMPARE(reel->power(), 0);
}

void TestReel::receivedSettingsAreSigned()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(64, 5);
    QSignalSpy speed(reel, &Reel::speedChanged);
    QSignalSpy manual(reel, &Reel::manualModeChanged);
    QSignalSpy panel(reel, &Reel::activeControlPanelChanged);
    f.deliver(reel, 180, QByteArray(1, char(0xCE))); // what setSpeed(-50) sends: winding in
    QCOMPARE(reel->speed(), -50);
    f.deliver(reel, 182, QByteArray(1, char(0xCE)));
    QCOMPARE(speed.count(), 1);
    f.deliver(reel, 198, QByteArray(1, char(200)));
    QCOMPARE(reel->power(), 200);
    f.deliver(reel, 310, QByteArray(1, char(2))); // anything but 1 is automatic
    f.deliver(reel, 308, QByteArray(1, char(1)));
    QCOMPARE(manual.count(), 1);
    QVERIFY(reel->manualMode());
    f.deliver(reel, 214, QByteArray());
    f.deliver(reel, 214, QByteArray());
    QCOMPARE(panel.count(), 2);
    QCOMPARE(reel->getActiveControlPanel(), Reel::ActiveControlPanelExternal);
    QVERIFY(f.sent().isEmpty());
}

void TestReel::windingDirection()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(64, 5);
    QSignalSpy direction(reel, &Reel::reelModeDirectionChanged);
    reel->setReelModeDirection(Reel::ReelMode_Reverse);
    reel->setReelModeDirection(Reel::ReelMode_Reverse); // told again, also when unchanged
    QCOMPARE(direction.count(), 2);
    QCOMPARE(reel->reelModeDirection(), Reel::ReelMode_Reverse);
    reel->setReelModeDirection(Reel::ReelModeDirection(7)); // anything else is standard
    QCOMPARE(f.sent(), QStringList({"996:10 16 05 00", "996:10 16 05 00", "996:10 16 04 00"}));
    QCOMPARE(int(reel->reelModeDirection()), 7);
}

void TestReel::counterUpdateOrderAndTimeStamp()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    f.deliver(reel, 341, floatBytes(10.0f));
    reel->setDistanceCounterTotal(50.0f);
    reel->setDistanceCounterAutostop(30.0f);
    QCOMPARE(reel->getOffsetAutostop(), 20.0f);

    QStringList order;
    connect(reel, &Reel::distanceCounterTotalChanged, this,
            [&](float v) { order << QString("total %1").arg(v); });
    connect(reel, &Reel::distanceCounterSectionChanged, this,
            [&](float v) { order << QString("section %1").arg(v); });
    connect(reel, &Reel::distanceCounterSectionChangedWithTime, this,
            [&](float v, qulonglong t) { order << QString("timed %1 %2").arg(v).arg(t); });
    connect(reel, &Reel::distanceCounterAutostopChanged, this,
            [&](float v) { order << QString("autostop %1").arg(v); });
    CanMsgSPtr msg = frame(341, floatBytes(10.5f));
    msg->setHwTime(timeval{12, 345});
    reel->receiveCanMsg(msg);
    QCOMPARE(order, QStringList({"total 50.5", "section 10.5", "timed 10.5 12000345000",
                                 "autostop 30.5"}));
    order.clear();
    reel->receiveCanMsg(msg); // the same value
    QVERIFY(order.isEmpty());

    reel->stubIncrementMeterCounter(-0.5f); // no time stamp
    QCOMPARE(order, QStringList({"total 50", "section 10", "autostop 30"}));
}

void TestReel::oneCounterSourceAtATime_data()
{
    QTest::addColumn<int>("capability");
    QTest::addColumn<int>("frameId");
    QTest::addColumn<bool>("moves");
    const int none = -1;
    const int dovrel = Device::Capability_DovrelConnected;
    const int trq = Device::Capability_CrevlanX;
    QTest::newRow("reel alone: meter counter 1") << none << 341 << true;
    QTest::newRow("reel alone: meter counter 4") << none << 389 << false;
    QTest::newRow("reel alone: TRQ counter") << none << 2397 << false;
    QTest::newRow("reel termination: meter counter 1") << dovrel << 341 << false;
    QTest::newRow("reel termination: meter counter 4") << dovrel << 389 << true;
    QTest::newRow("reel termination: TRQ counter") << dovrel << 2397 << false;
    QTest::newRow("TRQ unit: meter counter 1") << trq << 341 << false;
    QTest::newRow("TRQ unit: meter counter 4") << trq << 389 << false;
    QTest::newRow("TRQ unit: TRQ counter") << trq << 2397 << true;
}

void TestReel::oneCounterSourceAtATime()
{
    QFETCH(int, capability);
    QFETCH(int, frameId);
    QFETCH(bool, moves);
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    if (capability >= 0)
        f.system->registerCapability(reel, Device::Capability(capability));
    QSignalSpy trq(reel, &Reel::distanceCounterTRQChanged);
    f.deliver(reel, frameId, floatBytes(4.25f));
    QCOMPARE(reel->getDistanceCounterSection(), moves ? 4.25f : 0.0f);
    QCOMPARE(reel->getDistanceCounterTotal(), moves ? 4.25f : 0.0f);
    QCOMPARE(trq.count(), moves && frameId == 2397 ? 1 : 0);
    QCOMPARE(reel->getDistanceCounterTRQ(), 0.0f); // reported, not stored
}

void TestReel::counterReadingThatIsNoNumber_data()
{
    QTest::addColumn<int>("frameId");
    QTest::addColumn<QByteArray>("reading");
    const QByteArray allOnes(4, char(0xFF)); // what a node without a value sends
    const QByteArray infinity = floatBytes(std::numeric_limits<float>::infinity());
    QTest::newRow("meter counter 1, all ones") << 341 << allOnes;
    QTest::newRow("meter counter 1, infinity") << 341 << infinity;
    QTest::newRow("meter counter 4, all ones") << 389 << allOnes;
    QTest::newRow("TRQ counter, all ones") << 2397 << allOnes;
}

void TestReel::counterReadingThatIsNoNumber()
{
    QFETCH(int, frameId);
    QFETCH(QByteArray, reading);
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    if (frameId == 389)
        f.system->registerCapability(reel, Device::Capability_DovrelConnected);
    else if (frameId == 2397)
        f.system->registerCapability(reel, Device::Capability_CrevlanX);
    f.deliver(reel, frameId, floatBytes(2.0f));
    reel->setDistanceCounterAutostop(2.0f); // the stop point at total 0
    QSignalSpy total(reel, &Reel::distanceCounterTotalChanged);
    f.deliver(reel, frameId, reading);
    QCOMPARE(total.count(), 0);
    f.deliver(reel, frameId, floatBytes(1.5f)); // winding in again
    QCOMPARE(reel->getDistanceCounterSection(), 1.5f);
    QCOMPARE(reel->getDistanceCounterTotal(), 1.5f);
    QCOMPARE(reel->getDistanceCounterAutostop(), 1.5f);
    reel->stubIncrementMeterCounter(std::numeric_limits<float>::quiet_NaN());
    f.deliver(reel, frameId, floatBytes(0.0f));
    QCOMPARE(reel->getDistanceCounterTotal(), 0.0f);
    QCOMPARE(reel->getDistanceCounterAutostop(), 0.0f); // reaches the stop point
}

// The TRQ unit repeats its reading: only a finite reading that moves the section counter is
// passed on.
void TestReel::trqCounterToldOfRealChangesOnly()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    f.system->registerCapability(reel, Device::Capability_CrevlanX);
    QSignalSpy trq(reel, &Reel::distanceCounterTRQChanged);
    const QByteArray allOnes(4, char(0xFF));
    for (const QByteArray &reading : {floatBytes(4.25f), floatBytes(4.25f), allOnes,
                                      floatBytes(std::numeric_limits<float>::infinity()),
                                      floatBytes(4.25f), floatBytes(5.0f), floatBytes(5.0f)})
        f.deliver(reel, 2397, reading);
    QList<float> told;
    for (const QList<QVariant> &args : qAsConst(trq))
        told << args.first().toFloat();
    QCOMPARE(told, QList<float>({4.25f, 5.0f}));
    QCOMPARE(reel->getDistanceCounterSection(), 5.0f);
}

void TestReel::autostop_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("autostop");
    QTest::addColumn<int>("emitted");
    QTest::newRow("stop point 30 m before") << "counter" << 30.0f << 20.0f << 30.0f << 1;
    QTest::newRow("beyond the total") << "counter" << 80.0f << 0.0f << 50.0f << 1;
    QTest::newRow("negative request") << "counter" << -1.0f << 0.0f << 50.0f << 1;
    QTest::newRow("offset 20") << "offset" << 20.0f << 20.0f << 30.0f << 1;
    QTest::newRow("offset beyond the total") << "offset" << 70.0f << 0.0f << 50.0f << 1;
    QTest::newRow("no stop point") << "offset" << -1.0f << -1.0f << 0.0f << 0;
}

void TestReel::autostop()
{
    QFETCH(QString, call);
    QFETCH(float, value);
    QFETCH(float, offset);
    QFETCH(float, autostop);
    QFETCH(int, emitted);
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    reel->setDistanceCounterTotal(50.0f);
    QSignalSpy changed(reel, &Reel::distanceCounterAutostopChanged);
    if (call == "counter")
        reel->setDistanceCounterAutostop(value);
    else
        reel->setOffsetAutostop(value);
    QCOMPARE(reel->getOffsetAutostop(), offset);
    QCOMPARE(reel->getDistanceCounterAutostop(), autostop);
    QCOMPARE(changed.count(), emitted);
    // Without a stop point recalculating changes nothing.
    reel->recalculateDistanceCounterAutostop();
    QCOMPARE(changed.count(), offset == Reel::NoAutostopOffset ? 0 : emitted + 1);
    QVERIFY(f.sent().isEmpty());
}

void TestReel::settingTheSectionCounter()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(23, 5);
    reel->setDistanceCounterTotal(15.0f);
    reel->setOffsetAutostop(5.0f);
    QCOMPARE(reel->getDistanceCounterAutostop(), 10.0f);
    reel->setDistanceCounterSection(0.0f);
    QCOMPARE(f.sent(), QStringList({"548:00 00 00 00"}));
    // At 20 m or less the stop point moves to the reel.
    QCOMPARE(reel->getDistanceCounterAutostop(), 0.0f);
    QCOMPARE(reel->getOffsetAutostop(), 15.0f);
    QCOMPARE(reel->getDistanceCounterTotal(), 15.0f);

    f.system->registerCapability(reel, Device::Capability_CrevlanX);
    reel->setDistanceCounterSection(2.0f);
    QVERIFY(f.sent().isEmpty());
    f.system->registerCapability(reel, Device::Capability_DovrelConnected);
    reel->setDistanceCounterSection(3.0f);
    QCOMPARE(f.sent(), QStringList({"836:00 00 40 40"}));
    QCOMPARE(reel->getDistanceCounterSection(), 3.0f);
}

void TestReel::powerUnitFrames()
{
    ModelFixture f;
    Reel *reel = f.make<Reel>(101, 5);
    QSignalSpy akku(reel, &Reel::akkuVoltage);
    f.deliver(reel, 405, floatBytes(12.5f) + QByteArray(1, char(2)));
    QCOMPARE(akku.count(), 1);
    QCOMPARE(akku.first().at(0).toFloat(), 12.5f);
    QCOMPARE(reel->psState(), 2);
    QCOMPARE(reel->akku1voltage(), 12.5f);

    QSignalSpy akku2(reel, &Reel::akkuVoltage2);
    f.deliver(reel, 437, QByteArray("\x02\x50\x00\x00", 4) + floatBytes(11.0f));
    f.deliver(reel, 437, QByteArray("\x03\x40\x00\x00", 4) + floatBytes(9.0f));
    QCOMPARE(akku2.count(), 2);
    QCOMPARE(akku2.last().at(2).toInt(), 3);
    QCOMPARE(reel->akku2voltage(), 11.0f);
    QCOMPARE(reel->akku2percentCharge(), 0x50);
    QCOMPARE(reel->akku1voltage(), 12.5f); // battery 3 is stored nowhere

    QSignalSpy state(reel, &Reel::akkuState);
    f.deliver(reel, 453, QByteArray("\x01\x02\x01\x03", 4));
    QCOMPARE(state.first(), QVariantList({1, 2, 1, 3}));
    QCOMPARE(reel->activeAkku(), 1);

    QSignalSpy current(reel, &Reel::supplyCurrentChanged);
    QSignalSpy voltage(reel, &Reel::supplyVoltageChanged);
    f.deliver(reel, 1557, floatBytes(24.0f) + QByteArray("\xfe\xff", 2));
    QCOMPARE(reel->supplyCurrent(), -2);
    QCOMPARE(reel->supplyVoltage(), 24.0f);
    QCOMPARE(current.count(), 1);
    QCOMPARE(voltage.count(), 1);

    QSignalSpy shutdown(reel, &Reel::shutdownModeChanged);
    f.deliver(reel, 2356, QByteArray(1, char(2)));
    f.deliver(reel, 2356, QByteArray(1, char(2)));
    QCOMPARE(shutdown.count(), 2);
    QCOMPARE(reel->shutdownMode(), Reel::SQ18BShutdownModeHard);

    QSignalSpy smart(reel, &Reel::smartBatteryState);
    f.deliver(reel, 2413, QByteArray("\x34\x12\x50\x60\x01\x00\x02\x01", 8));
    QCOMPARE(smart.first(), QVariantList({0x1234, 0x50, 0x60, 1, 0x0102}));
    QSignalSpy power(reel, &Reel::powerStateTRQ);
    f.deliver(reel, 2429, QByteArray(1, char(7)));
    QCOMPARE(power.first().first().toInt(), 7);
    QSignalSpy boot(reel, &Reel::bootModeTRQChanged);
    f.deliver(reel, 2445, QByteArray("\x09\x09\x09\x09\x09\x09\x02", 7));
    QCOMPARE(reel->getBootModeTRQ(), Reel::eBM_Dovrel);
    QCOMPARE(boot.count(), 1);

    QSignalSpy link(reel, &Device::brrStatusChanged);
    f.deliver(reel, 2960, QByteArray("\x07\x01\x05\x00\x10\x00", 6));
    QCOMPARE(link.count(), 1);
    QCOMPARE(link.first().at(4).value<ushort>(), ushort(16));
    QSignalSpy sat(reel, &Reel::distanceCounterSATChanged);
    f.deliver(reel, 347, floatBytes(2.0f));
    f.deliver(reel, 347, floatBytes(2.0f));
    QCOMPARE(sat.count(), 1);
    QCOMPARE(reel->getDistanceCounterSAT(), 2.0f);
}

void TestReel::capabilities_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("function");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("23") << 23 << 0 << QList<int>{103, 113, 111};
    QTest::newRow("64") << 64 << 0 << QList<int>{103, 105, 106, 107, 114, 104, 108, 113};
    QTest::newRow("65") << 65 << 0 << QList<int>{103, 113};
    QTest::newRow("91") << 91 << 0 << QList<int>{103, 129, 113};
    QTest::newRow("92") << 92 << 0 << QList<int>{103, 107, 105, 106, 113};
    QTest::newRow("101") << 101 << 0 << QList<int>{103, 111, 109, 110, 112, 113};
    QTest::newRow("139") << 139 << 0 << QList<int>{103, 113, 135, 136, 111, 109, 110};
    QTest::newRow("121") << 121 << 0 << QList<int>{103, 105, 106, 107, 104, 113};
    QTest::newRow("121 with fibre") << 121 << 0x80 << QList<int>{103, 105, 106, 107, 104, 113, 115};
    QTest::newRow("14") << 14 << 0 << QList<int>{};
}

void TestReel::capabilities()
{
    QFETCH(int, classId);
    QFETCH(int, function);
    QFETCH(QList<int>, expected);
    ModelFixture f;
    QVERIFY(f.make<Reel>(classId, 5, quint32(function)));
    QCOMPARE(f.capabilities(), sortedNumbers(expected));
}

void TestReel::nodesAndLookup()
{
    ModelFixture f;
    QVERIFY(!Reel::find(f.system.get()));
    QVERIFY(Reel::findAll(nullptr).isEmpty());
    QSignalSpy added(f.system.get(), &System::addedRealDeviceReel);
    Reel *reel = f.make<Reel>(23, 16);
    QCOMPARE(added.count(), 1);
    QCOMPARE(Reel::find(f.system.get()), reel);
    // A reel on node 16 hears the reel node 5 (meter counter 1 is its frame) but not the
    // control unit's own node 4.
    f.receive(341, floatBytes(1.0f));
    QCOMPARE(reel->getDistanceCounterSection(), 1.0f);
    f.receive(180, QByteArray(1, char(20)));
    QCOMPARE(reel->speed(), 0);
    f.receive(182, QByteArray(1, char(20))); // the external panel's, node 6
    QCOMPARE(reel->speed(), 20);

    // A reel on node 5 hears the power supply (node 1), the reel's power unit (node 16) and
    // the external panel (node 6).
    ModelFixture five;
    Reel *reel5 = five.make<Reel>(23, 5);
    QSignalSpy link(reel5, &Device::brrStatusChanged);
    five.receive(1553, floatBytes(24.0f) + QByteArray("\x02\x00", 2));
    QCOMPARE(reel5->supplyCurrent(), 2);
    five.receive(2960, QByteArray("\x07\x01\x05\x00\x10\x00", 6));
    QCOMPARE(link.count(), 1);
    five.receive(182, QByteArray(1, char(30)));
    QCOMPARE(reel5->speed(), 30);

    // A reel on any other node, the TRQ unit's 29 here, hears the reel node 5.
    ModelFixture other;
    Reel *trq = other.make<Reel>(139, 29);
    other.receive(1557, floatBytes(12.0f) + QByteArray("\x03\x00", 2));
    QCOMPARE(trq->supplyVoltage(), 12.0f);
}

QTEST_GUILESS_MAIN(TestReel)
#include "tst_reel.moc"
