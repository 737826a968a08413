#include "libdevicebus/devices/joystick.h"
#include "libdevicebus/devices/kelm.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkjoystick.h"
#include "libdevicesystem/fronts/cvelkkelm.h"
#include "testsupport/logcapture.h"

#include <QtTest>

using namespace Velk::Library;

namespace {

const QByteArray kelmCelsius25("\x00\x00\xc8\x41\x10", 5);
const char *const LogError = "[Log][error  ]";

} // namespace

class TestKelmJoystick : public QObject
{
    Q_OBJECT

private slots:
    void temperatureOncePerReading();
    void secondSensorOnlyLogged();
    void joysticksKeepTheFirstOfEachSide();
};

void TestKelmJoystick::temperatureOncePerReading()
{
    ModelFixture f;
    CVelkKelm kelm(f.system.get());
    QSignalSpy spy(&kelm, &IVelkKelm::kelmTemperatureChanged);
    f.receive(1629, kelmCelsius25); // no sensor yet
    QVERIFY(spy.isEmpty());

    QVERIFY(f.make<velk::devicelib::Kelm>(61, 13));
    kelm.initKelmTemperature(); // a second call adds no second connection
    f.receive(1629, kelmCelsius25);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), 25.0f);
}

void TestKelmJoystick::secondSensorOnlyLogged()
{
    LogCapture log;
    ModelFixture f;
    CVelkKelm kelm(f.system.get());
    QSignalSpy spy(&kelm, &IVelkKelm::kelmTemperatureChanged);
    auto *first = f.make<velk::devicelib::Kelm>(61, 13);
    QVERIFY(log.texts(LogError, "Start-up CAN nodeID").isEmpty());
    auto *second = f.make<velk::devicelib::Kelm>(69, 14);
    QVERIFY(first && second);
    QCOMPARE(log.texts(LogError, "Start-up CAN nodeID").size(), 1);
    QVERIFY(log.texts(LogError, "Start-up CAN nodeID")
                    .first()
                    .contains("onAddedRealDeviceKelm Kelm not present or already assigned"));

    ModelFixture::deliver(second, 1629, kelmCelsius25);
    QVERIFY(spy.isEmpty());
    ModelFixture::deliver(first, 1629, kelmCelsius25);
    QCOMPARE(spy.size(), 1);

    // A report for a node without a sensor.
    emit f.system->addedRealDeviceKelm(velk::devicelib::CanId::NodeId(40));
    QCOMPARE(log.texts(LogError, "Start-up CAN nodeID").size(), 2);
}

void TestKelmJoystick::joysticksKeepTheFirstOfEachSide()
{
    LogCapture log;
    ModelFixture f;
    CVelkJoystick joysticks(f.system.get());
    QVERIFY(!joysticks.leftJoystick() && !joysticks.rightJoystick());
    auto *left = f.make<velk::devicelib::Joystick>(86, 23);
    auto *right = f.make<velk::devicelib::Joystick>(87, 22);
    QVERIFY(left && right);
    QCOMPARE(joysticks.leftJoystick(), left);
    QCOMPARE(joysticks.rightJoystick(), right);
    QVERIFY(log.texts(LogError, "Start-up CAN nodeID").isEmpty());

    emit f.system->addedRealDeviceLeftJoystick(velk::devicelib::CanId::NodeId(23));
    emit f.system->addedRealDeviceRightJoystick(velk::devicelib::CanId::NodeId(22));
    QCOMPARE(joysticks.leftJoystick(), left);
    const QStringList lines = log.texts(LogError, "Start-up CAN nodeID");
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains("onAddedRealDeviceLeftJoystick Left Joystick not present or "
                                 "already assigned"));
    QVERIFY(lines.at(1).contains("onAddedRealDeviceRightJoystick Right Joystick not present or "
                                 "already assigned"));

    // Stick movements change nothing here and send nothing.
    emit left->joystickStateChanged(50, -20, 0);
    QVERIFY(f.sent().isEmpty());
}

QTEST_GUILESS_MAIN(TestKelmJoystick)
#include "tst_kelmjoystick.moc"
