#include "libdevicebus/devices/crawler.h"

#include "modelfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace velk::devicelib;

Q_DECLARE_METATYPE(std::function<void(velk::devicelib::Crawler *)>)

class TestCrawler : public QObject
{
    Q_OBJECT
private slots:
    void sendTable_data();
    void sendTable();
    void motorSpeedsStoreTheRequest();
    void clutchPicksAGear_data();
    void clutchPicksAGear();
    void clutchStateHandshake();
    void reports();
    void inclination_data();
    void inclination();
    void yawCorrectionNeverReversesAMotor_data();
    void yawCorrectionNeverReversesAMotor();
    void capabilities_data();
    void capabilities();
    void nodesAndLookup();
};

void TestCrawler::sendTable_data()
{
    using F = std::function<void(Crawler *)>;
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("node");
    QTest::addColumn<F>("call");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("speeds") << 62 << 2 << F([](Crawler *c) { c->setMotorSpeeds(150, -150); })
                            << QStringList{"20:64 9c"};
    QTest::newRow("left speed") << 62 << 2 << F([](Crawler *c) { c->setMotorSpeedLeft(-20); })
                                << QStringList{"20:ec 00"};
    QTest::newRow("pitch calibration")
            << 62 << 33 << F([](Crawler *c) { c->setPitchCalibration(); })
            << QStringList{"996:21 16 05 00"};
    QTest::newRow("clutch state, data request")
            << 62 << 33 << F([](Crawler *c) { c->requestClutchState(); })
            << QStringList{"1924:21 00 01 01"};
    QTest::newRow("clutch state, class 126 on node 33")
            << 126 << 33 << F([](Crawler *c) { c->requestClutchState(); })
            << QStringList{"996:02 16 03"};
    QTest::newRow("active camera")
            << 62 << 2 << F([](Crawler *c) { c->setActiveCamera(2); }) << QStringList{"580:02"};
    QTest::newRow("light") << 62 << 2 << F([](Crawler *c) {
        c->setLight(180);
        c->setLight(180);
    }) << QStringList{"100:64", "100:64"};
    QTest::newRow("extra light") << 62 << 2 << F([](Crawler *c) {
        c->setFixExtraLight(200);
        QCOMPARE(int(c->fixExtraLight()), 200);
        c->setFixExtraLight(200);
    }) << QStringList{"116:64", "324:64"};
    QTest::newRow("locator") << 62 << 2 << F([](Crawler *c) {
        c->sendLocatorConfig(false, Device::LocatorFrequency_512_Crawler);
    }) << QStringList{"612:00 0a"};
    QTest::newRow("insertion unit") << 116 << 2 << F([](Crawler *c) {
        c->setInsertionRollSpeed(-300);
        c->setInsertionPitchSpeed(40);
        c->setInsertionToHome();
    }) << QStringList{"676:d4 fe", "692:28 00", "500:00 00"};
    QTest::newRow("link status") << 62 << 2
                                 << F([](Crawler *c) { c->sendBRRStatus(5, 1, 9, 0, 7); })
                                 << QStringList{"2974:05 01 09 00 07 00"};
}

void TestCrawler::sendTable()
{
    QFETCH(int, classId);
    QFETCH(int, node);
    QFETCH(std::function<void(Crawler *)>, call);
    QFETCH(QStringList, expected);
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(classId, node);
    QVERIFY(crawler);
    call(crawler);
    QCOMPARE(f.sent(), expected);
}

void TestCrawler::motorSpeedsStoreTheRequest()
{
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(62, 2);
    crawler->setMotorSpeeds(150, -150);
    crawler->setMotorSpeeds(150, -150);
    QCOMPARE(crawler->getMotorSpeedLeft(), 150);
    QCOMPARE(crawler->getMotorSpeedRight(), -150);
    crawler->setMotorSpeeds(100, -100);
    QCOMPARE(f.sent(), QStringList({"20:64 9c", "20:64 9c"}));
    crawler->setMotorSpeedRight(-100);
    QVERIFY(f.sent().isEmpty());
}

void TestCrawler::clutchPicksAGear_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with a second gear") << 88 << "148:02 00";
    QTest::newRow("without") << 62 << "148:01 00";
}

void TestCrawler::clutchPicksAGear()
{
    QFETCH(int, classId);
    QFETCH(QString, expected);
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(classId, 2);
    QSignalSpy clutch(crawler, &Crawler::clutchStateDevChanged);
    crawler->setClutchStateDev(true);
    QCOMPARE(f.sent(), QStringList({expected}));
    const int gear = crawler->getGearDev();
    crawler->setClutchStateDev(false);
    QCOMPARE(f.sent(), QStringList({"148:00 00"}));
    QCOMPARE(int(crawler->getGearDev()), gear);
    crawler->setClutchSecureModeDev(Crawler::SecureClutchMode_On);
    crawler->setGearDev(Crawler::GearState1);
    QCOMPARE(f.sent(),
             QStringList({QString("148:%1 01").arg(gear, 2, 10, QChar('0')), "148:01 01"}));
    QVERIFY(clutch.isEmpty()); // the state comes back from the crawler only
}

void TestCrawler::clutchStateHandshake()
{
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(88, 2);
    QStringList order;
    connect(crawler, &Crawler::clutchStateDevChanged, this,
            [&](bool on) { order << QString("clutch %1").arg(on); });
    connect(crawler, &Crawler::gearDevChanged, this,
            [&](Crawler::GearState g) { order << QString("gear %1").arg(int(g)); });
    connect(crawler, &Crawler::clutchSecureModeDevChanged, this,
            [&](Crawler::SecureClutchMode m) { order << QString("secure %1").arg(int(m)); });
    crawler->requestClutchState();
    QCOMPARE(f.sent(), QStringList({"996:02 16 03"}));
    f.receive(1778, bytes({1, 2, 2}));
    f.receive(1778, bytes({1, 2, 2})); // the same answer signals again
    QCOMPARE(order,
             QStringList({"clutch 1", "gear 2", "secure 1", "clutch 1", "gear 2", "secure 1"}));
    f.receive(1778, bytes({3, 1, 0}));
    QVERIFY(!crawler->getClutchStateDev());
    QCOMPARE(int(crawler->getClutchSecureModeDev()), -1);
}

void TestCrawler::reports()
{
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(62, 2);
    QSignalSpy voltage(crawler, &Crawler::voltageChanged);
    f.receive(18, floatBytes(24.5f));
    f.receive(18, floatBytes(24.5f));
    QCOMPARE(voltage.count(), 1);
    QCOMPARE(crawler->voltage(), 24.5f);

    QStringList order;
    connect(crawler, &Crawler::current5VChanged, this,
            [&](int v) { order << QString("5V %1").arg(v); });
    connect(crawler, &Crawler::current12VChanged, this,
            [&](int v) { order << QString("12V %1").arg(v); });
    f.receive(1554, bytes({0x2C, 0x01, 0x64, 0x00}));
    QCOMPARE(order, QStringList({"5V 100", "12V 300"}));
    f.receive(1602, bytes({0xF6, 0xFF, 0x0A, 0x00}));
    QCOMPARE(crawler->motorCurrentLeft(), -10);
    QCOMPARE(crawler->motorCurrentRight(), 10);
    f.receive(1618, bytes({0x10, 0x00, 0xF0, 0xFF}));
    QCOMPARE(crawler->motorRevolutionLeft(), 16);
    QCOMPARE(crawler->motorRevolutionRight(), -16);

    QSignalSpy roll(crawler, &Crawler::insertionRollChanged);
    QSignalSpy pitch(crawler, &Crawler::insertionPitchChanged);
    f.receive(1826, bytes({0xFB, 0xFF}));
    f.receive(1842, bytes({0x05, 0x00}));
    QCOMPARE(roll.first().first().value<short>(), short(-5));
    QCOMPARE(pitch.first().first().value<short>(), short(5));
    QSignalSpy link(crawler, &Device::brrStatusChanged);
    f.deliver(crawler, 2974, bytes({5, 1, 9, 2, 0x34, 0x12}));
    QCOMPARE(link.first().at(4).value<ushort>(), ushort(0x1234));

    QSignalSpy frequency(crawler, &Crawler::locatorFrequencyChanged);
    crawler->setLocatorFrequency(Device::LocatorFrequency_640_Crawler);
    crawler->setLocatorFrequency(Device::LocatorFrequency_640_Crawler);
    QCOMPARE(frequency.count(), 1);
    QCOMPARE(crawler->readStorageLocatorFrequency(), Device::LocatorFrequency_640_Crawler);
    QVERIFY(f.sent().isEmpty());
}

void TestCrawler::inclination_data()
{
    QTest::addColumn<int>("frameId");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("changes");
    QTest::newRow("Y, 0.005 away") << 1730 << 10.005f << false;
    QTest::newRow("Y, 0.02 away") << 1730 << 10.02f << true;
    QTest::newRow("X, 0.005 away") << 1746 << 10.005f << false;
    QTest::newRow("X, 0.02 away") << 1746 << 9.98f << true;
}

void TestCrawler::inclination()
{
    QFETCH(int, frameId);
    QFETCH(float, value);
    QFETCH(bool, changes);
    ModelFixture f;
    Crawler *crawler = f.make<Crawler>(62, 2);
    QSignalSpy x(crawler, &Crawler::inclinationXChanged);
    QSignalSpy y(crawler, &Crawler::inclinationYChanged);
    QSignalSpy roll(crawler, &Crawler::deviceStateRollChanged);
    f.receive(frameId, floatBytes(10.0f) + bytes({2}));
    f.receive(frameId, floatBytes(value) + bytes({2}));
    const float stored = frameId == 1730 ? crawler->inclinationY() : crawler->inclinationX();
    QCOMPARE(stored, changes ? value : 10.0f);
    QCOMPARE((frameId == 1730 ? y : x).count(), changes ? 2 : 1);
    QCOMPARE(roll.count(), frameId == 1746 ? 1 : 0);
}

void TestCrawler::yawCorrectionNeverReversesAMotor_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("correction");
    QTest::addColumn<int>("expected");
    QTest::newRow("half speed: none") << 50 << -10 << 50;
    QTest::newRow("full speed forward") << 100 << -10 << 90;
    QTest::newRow("full speed backward") << -100 << -10 << -90;
    QTest::newRow("standing") << 0 << -10 << 0;
    // A correction that a signed byte would wrap into reverse is limited instead.
    QTest::newRow("forward, large correction") << 100 << 50 << 100;
    QTest::newRow("backward, large correction") << -100 << 50 << -100;
    QTest::newRow("forward, far beyond") << 100 << -250 << -100;
}

void TestCrawler::yawCorrectionNeverReversesAMotor()
{
    QFETCH(int, speed);
    QFETCH(int, correction);
    QFETCH(int, expected);
    QCOMPARE(Crawler::yawCorrectedSpeed(speed, correction), expected);
}

void TestCrawler::capabilities_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("major");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("2") << 2 << 0 << 2 << QList<int>{78, 96, 116, 88, 93, 91};
    QTest::newRow("62, smart locator")
            << 62 << 1 << 2 << QList<int>{78, 81, 80, 88, 93, 95, 89, 84, 91, 99};
    QTest::newRow("79 without rear view")
            << 79 << 0 << 2 << QList<int>{78, 88, 93, 95, 89, 84, 85, 86, 91};
    QTest::newRow("125 with rear view")
            << 125 << 4 << 2 << QList<int>{100, 99, 78, 88, 93, 95, 89, 84, 85, 86, 91, 80};
    QTest::newRow("88, version 7")
            << 88 << 0 << 7
            << QList<int>{78, 82, 83, 92, 116, 121, 81, 80, 88, 93, 95, 89, 84, 85, 86, 90, 91};
    QTest::newRow("126, version 8")
            << 126 << 0 << 8 << QList<int>{100, 99, 78, 82, 83, 92, 116, 121, 81, 80,
                                           88,  93, 95, 89, 84, 85, 86,  90,  91, 138};
    QTest::newRow("143") << 143 << 0 << 2
                         << QList<int>{100, 78, 139, 101, 80, 88, 91, 93, 95, 89, 84, 99};
    QTest::newRow("146") << 146 << 0 << 2 << QList<int>{100, 84, 78, 79};
    QTest::newRow("81") << 81 << 0 << 2 << QList<int>{124, 126};
    QTest::newRow("57") << 57 << 0 << 2 << QList<int>{};
}

void TestCrawler::capabilities()
{
    QFETCH(int, classId);
    QFETCH(int, function);
    QFETCH(int, major);
    QFETCH(QList<int>, expected);
    ModelFixture f;
    QSignalSpy added(f.system.get(), &System::addedRealDeviceCrawler);
    QVERIFY(f.make<Crawler>(classId, 2, quint32(function), major));
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    QCOMPARE(f.capabilities(), expected);
    QCOMPARE(added.count(), 1);
}

void TestCrawler::nodesAndLookup()
{
    ModelFixture f;
    QVERIFY(!Crawler::find(f.system.get()));
    Crawler *crawler = f.make<Crawler>(62, 2);
    QCOMPARE(Crawler::find(f.system.get()), crawler);
    QSignalSpy life(crawler, &Device::lifeStatus);
    f.receive(CanMsgFactory::encodeId(CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_LIVESTATUS,
                                      CanId::NodeId(2)),
              QByteArray());
    QCOMPARE(life.count(), 1);
    QVERIFY(f.sent().isEmpty());

    // The crawler on node 2 also hears its second node 30, which sends its link status.
    QSignalSpy link(crawler, &Device::brrStatusChanged);
    f.receive(2974, bytes({5, 1, 9, 2, 0x34, 0x12}));
    QCOMPARE(link.count(), 1);
    QCOMPARE(link.first().at(4).value<ushort>(), ushort(0x1234));
}

QTEST_GUILESS_MAIN(TestCrawler)
#include "tst_crawler.moc"
