#include "libsystemcontrol/cabstractsystemcapabilitiesbackend.h"
#include "libsystemcontrol/cabstractsystemcontrolbackend.h"
#include "libsystemcontrol/csystemcapabilities.h"
#include "libsystemcontrol/csystemcontrol.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::SystemControl;
using Tavrin::View3d::Vector3D;

// Answers from fields and records every call it gets.
class RecordingSystemBackend : public CAbstractSystemControlBackend
{
public:
    bool isInitialized() const override
    {
        calls << "isInitialized";
        return initialised;
    }
    bool isControlAccessEnabled() const override
    {
        calls << "isControlAccessEnabled";
        return accessEnabled;
    }
    BatteryPower batteryPower() const override { return 77; }
    InclinationValue inclination() const override { return 12.5f; }
    CSystemControl::PowerSupplyType powerSupplyType() const override
    {
        return CSystemControl::PowerSupplyTypeBattery;
    }
    CSystemControl::PressureState systemPressureState() const override
    {
        return CSystemControl::PressureStateTooLow;
    }
    CSystemControl::TemperatureState systemTemperatureState() const override
    {
        return CSystemControl::TemperatureStateTooHigh;
    }
    DistanceValue distanceCounter1() const override { return counter1; }
    void setDistanceCounter1(double value) override
    {
        calls << "setDistanceCounter1 " + QString::number(value);
        counter1 = value;
    }
    DistanceValue distanceCounter2() const override { return 2.25; }
    void setDistanceCounter2(double value) override
    {
        calls << "setDistanceCounter2 " + QString::number(value);
    }
    DistanceValue autostopDistanceCounter() const override { return 3.5; }
    void setAutostopDistanceCounter(double value) override
    {
        calls << "setAutostopDistanceCounter " + QString::number(value);
    }
    DistanceValue satCounter() const override { return 4.75; }
    void setSatCounter(double value) override
    {
        calls << "setSatCounter " + QString::number(value);
    }
    void stopMovement() override { calls << "stopMovement"; }

    QStringList setterCalls() const
    {
        QStringList result = calls;
        result.removeAll("isInitialized");
        result.removeAll("isControlAccessEnabled");
        return result;
    }

    bool initialised = true;
    bool accessEnabled = true;
    double counter1 = 1.0;
    mutable QStringList calls;
};

class CapabilitiesBackend : public CAbstractSystemCapabilitiesBackend
{
public:
    bool inclinationSensorAvailable() const override { return true; }
    bool distanceCounter1Available() const override { return true; }
    bool distanceCounter2Available() const override { return false; }
};

class TestSystemControl : public QObject
{
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void uninitialisedBackendIsNotAskedForAccess();
    void settersOnlyOnChangeWhileActive();
    void backendSignalsReachFront();
    void replacedBackendIsCutOff();
    void capabilities();
};

void TestSystemControl::readings_data()
{
    QTest::addColumn<int>("backendKind"); // 0 none, 1 not initialised, 2 no access, 3 active
    QTest::addColumn<bool>("active");
    QTest::newRow("no backend") << 0 << false;
    QTest::newRow("not initialised") << 1 << false;
    QTest::newRow("access disabled") << 2 << false;
    QTest::newRow("active") << 3 << true;
}

void TestSystemControl::readings()
{
    QFETCH(int, backendKind);
    QFETCH(bool, active);
    CSystemControl control;
    RecordingSystemBackend backend;
    backend.initialised = backendKind != 1;
    backend.accessEnabled = backendKind != 2;
    if (backendKind)
        control.setBackend(&backend);

    QCOMPARE(control.controlActive(), active);
    QCOMPARE(control.batteryPower(), active ? 77 : 0);
    QCOMPARE(control.inclination(), active ? 12.5f : 0.0f);
    QCOMPARE(control.powerSupplyType(), active ? CSystemControl::PowerSupplyTypeBattery
                                               : CSystemControl::PowerSupplyTypeUnknown);
    QCOMPARE(control.systemPressureState(), active ? CSystemControl::PressureStateTooLow
                                                   : CSystemControl::PressureStateNotAvailable);
    QCOMPARE(control.systemTemperatureState(),
             active ? CSystemControl::TemperatureStateTooHigh
                    : CSystemControl::TemperatureStateNotAvailable);
    QCOMPARE(control.distanceCounter1(), active ? 1.0 : 0.0);
    QCOMPARE(control.distanceCounter2(), active ? 2.25 : 0.0);
    QCOMPARE(control.autoStopCounter(), active ? 3.5 : 0.0);
    QCOMPARE(control.satCounter(), active ? 4.75 : 0.0);
    QCOMPARE(control.property("batteryPower").toInt(), active ? 77 : 0);
    QCOMPARE(control.property("satCounter").toDouble(), active ? 4.75 : 0.0);

    control.setDistanceCounter1(9);
    control.setDistanceCounter2(9);
    control.setAutoStopCounter(9);
    control.setSatCounter(9);
    control.stopMovement();
    const QStringList expected =
            active ? QStringList{"setDistanceCounter1 9", "setDistanceCounter2 9",
                                 "setAutostopDistanceCounter 9", "setSatCounter 9", "stopMovement"}
                   : QStringList{};
    QCOMPARE(backend.setterCalls(), expected);
}

void TestSystemControl::uninitialisedBackendIsNotAskedForAccess()
{
    CSystemControl control;
    RecordingSystemBackend backend;
    backend.initialised = false;
    control.setBackend(&backend);
    QVERIFY(!control.controlActive());
    QCOMPARE(control.batteryPower(), 0);
    QVERIFY(!backend.calls.contains("isControlAccessEnabled"));
}

void TestSystemControl::settersOnlyOnChangeWhileActive()
{
    CSystemControl control;
    RecordingSystemBackend backend;
    control.setBackend(&backend);
    QSignalSpy counter1(&control, &CSystemControl::distanceCounter1Changed);
    control.setDistanceCounter1(1.0);
    control.setDistanceCounter2(2.25);
    control.setAutoStopCounter(3.5);
    control.setSatCounter(4.75);
    QCOMPARE(backend.setterCalls(), QStringList());
    control.setDistanceCounter1(1.0000001);
    QCOMPARE(backend.setterCalls(), QStringList{"setDistanceCounter1 1"});
    QCOMPARE(counter1.count(), 0); // the front emits nothing of its own
    QVERIFY(control.setProperty("distanceCounter1", 5.5));
    QCOMPARE(backend.counter1, 5.5);
}

void TestSystemControl::backendSignalsReachFront()
{
    CSystemControl control;
    RecordingSystemBackend backend;
    QSignalSpy active(&control, &CSystemControl::controlActiveChanged);
    control.setBackend(&backend);
    QCOMPARE(active.count(), 0); // attaching emits nothing

    QStringList seen;
    auto record = [&](const char *name) {
        return [&seen, name] {
            seen << name;
        };
    };
    connect(&control, &CSystemControl::controlActiveChanged, record("controlActive"));
    connect(&control, &CSystemControl::batteryPowerChanged, record("battery"));
    connect(&control, &CSystemControl::inclinationChanged, record("inclination"));
    connect(&control, &CSystemControl::distanceCounter1Changed, record("counter1"));
    connect(&control, &CSystemControl::distanceCounter2Changed, record("counter2"));
    connect(&control, &CSystemControl::autoStopCounterChanged, record("autoStop"));
    connect(&control, &CSystemControl::satCounterChanged, record("sat"));
    connect(&control, &CSystemControl::powerSupplyTypeChanged, record("power"));
    connect(&control, &CSystemControl::systemPressureStateChanged, record("pressure"));
    connect(&control, &CSystemControl::systemTemperatureStateChanged, record("temperature"));

    emit backend.initialized();
    emit backend.finalized();
    emit backend.batteryPowerChanged();
    emit backend.inclinationChanged();
    emit backend.distanceCounter1Changed();
    emit backend.distanceCounter2Changed();
    emit backend.distanceAutoStopChanged();
    emit backend.powerSupplyTypeChanged();
    emit backend.systemPressureStateChanged();
    emit backend.systemTemperatureStateChanged();
    QCOMPARE(seen,
             QStringList({"controlActive", "controlActive", "battery", "inclination", "counter1",
                          "sat", "counter2", "autoStop", "power", "pressure", "temperature"}));

    QSignalSpy position(&control, &CSystemControl::latestCameraSensorPositionChanged);
    emit backend.latestCameraSensorPositionChanged(Vector3D<double>(1.5, -2.0, 3.25), 7.5f);
    QCOMPARE(position.count(), 1);
    const auto sent = position.at(0).at(0).value<Vector3D<double>>();
    QCOMPARE(sent.x, 1.5);
    QCOMPARE(sent.y, -2.0);
    QCOMPARE(sent.z, 3.25);
    QCOMPARE(position.at(0).at(1).toFloat(), 7.5f);
}

void TestSystemControl::replacedBackendIsCutOff()
{
    CSystemControl control;
    RecordingSystemBackend first;
    RecordingSystemBackend second;
    control.setBackend(&first);
    control.setBackend(&second);
    QSignalSpy sat(&control, &CSystemControl::satCounterChanged);
    QSignalSpy active(&control, &CSystemControl::controlActiveChanged);
    emit first.distanceCounter1Changed();
    emit first.initialized();
    QCOMPARE(sat.count(), 0);
    QCOMPARE(active.count(), 0);
    emit second.distanceCounter1Changed();
    QCOMPARE(sat.count(), 1);
    control.setBackend(nullptr);
    emit second.distanceCounter1Changed();
    QCOMPARE(sat.count(), 1);
    QVERIFY(!control.controlActive());
}

void TestSystemControl::capabilities()
{
    CSystemCapabilities capabilities;
    QVERIFY(!capabilities.inclinationSensorAvailable());
    QVERIFY(!capabilities.distanceCounter1Available());
    QVERIFY(!capabilities.distanceCounter2Available());
    CapabilitiesBackend first;
    CapabilitiesBackend second;
    QSignalSpy inclination(&capabilities, &CSystemCapabilities::inclinationSensorAvailableChanged);
    QSignalSpy counter2(&capabilities, &CSystemCapabilities::distanceCounter2AvailableChanged);
    capabilities.setBackend(&first);
    QCOMPARE(inclination.count(), 0);
    QVERIFY(capabilities.inclinationSensorAvailable());
    QVERIFY(capabilities.distanceCounter1Available());
    QVERIFY(!capabilities.distanceCounter2Available());
    emit first.inclinationSensorAvailableChanged();
    emit first.distanceCounter2AvailableChanged();
    QCOMPARE(inclination.count(), 1);
    QCOMPARE(counter2.count(), 1);
    capabilities.setBackend(&second);
    emit first.inclinationSensorAvailableChanged();
    QCOMPARE(inclination.count(), 1);
}

QTEST_GUILESS_MAIN(TestSystemControl)
#include "tst_systemcontrol.moc"
