/*
 * Checks that CVelkCapability answers from the device system it is built on: capability properties
 * follow registration and unregistration, and one added node emits seven family signals in a fixed
 * order. Each test builds its own ModelFixture and declares it before the front, because the front
 * is given a raw pointer to the fixture's system and has to be destroyed first. Reading goes
 * partly through the getters and partly through the meta-object by property name, so a renamed
 * property or a changed notify signal fails here even when the C++ code still compiles.
 */
#include "libdevicebus/devices/kelm.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/fronts/cvelkcapability.h"

#include <QMetaProperty>
#include <QtTest>

using namespace Velk::Library;
using velk::devicelib::Device;

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first, to
// supply the rows for the slot without that suffix.
class TestCapability : public QObject
{
    Q_OBJECT

private slots:
    void everythingFalseWithoutDevices();
    void answersFromTheRegistry_data();
    void answersFromTheRegistry();
    void sevenSignalsPerAddedNode();
};

void TestCapability::everythingFalseWithoutDevices()
{
    ModelFixture f;
    CVelkCapability capability(f.system.get());
    const QMetaObject &meta = IVelkCapability::staticMetaObject;
    // Starting at propertyOffset() skips inherited properties such as objectName. Walking the
    // interface's meta-object means that a newly added bool property is covered without touching
    // this test.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.type() == QVariant::Bool)
            QVERIFY2(!property.read(&capability).toBool(), property.name());
    }
    QVERIFY(!capability.isCrawlerHDAvailable());
    QVERIFY(!capability.isCameraHorizontalModeAvailable());
    // A limit has no "unavailable" value of its own: without a device it reads 0.
    QCOMPARE(capability.cameraZoomSpeedMax(), 0);
}

// One device registers one capability; the property of that name turns true and is notified
// by its family's signal.
void TestCapability::answersFromTheRegistry_data()
{
    // The enum travels as a plain int, which QFETCH can handle without a metatype declaration, and
    // is cast back when it is registered.
    QTest::addColumn<int>("capability");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("notify");
    QTest::newRow("laser") << int(Device::Capability_CameraLaser) << "cameraLaserAvailable"
                           << "cameraChanged";
    QTest::newRow("camera, both names") << int(Device::Capability_Camera) << "cameraAvailable"
                                        << "cameraChanged";
    // The prefix of a name does not decide the signal: this reel property notifies through
    // systemChanged, while reelAkku2ControlAvailable below uses reelChanged.
    QTest::newRow("reverse mode is a system matter")
            << int(Device::Capability_ReelReverseMode) << "reelReverseModeAvailable"
            << "systemChanged";
    QTest::newRow("temperature sensor")
            << int(Device::Capability_kelmTemperatureSensor) << "objectTemperatureSensor"
            << "kelmChanged";
    QTest::newRow("left joystick")
            << int(Device::Capability_JoystickLeft) << "joystickLeftAvailable"
            << "joystickChanged";
    QTest::newRow("extra light 2") << int(Device::Capability_ExtraLight2) << "extraLight2Available"
                                   << "cameraChanged";
    QTest::newRow("KPNT") << int(Device::Capability_KPNT_HD) << "kpntConnected"
                          << "systemChanged";
    QTest::newRow("LMA41 HD") << int(Device::Capability_CutterLMA41_HD) << "cutterLMA41HDAvailable"
                              << "cutterChanged";
    QTest::newRow("SAT crawler") << int(Device::Capability_CrawlerSAT) << "crawlerSATAvailable"
                                 << "crawlerChanged";
    QTest::newRow("battery 2") << int(Device::Capability_ReelAkku2Control)
                               << "reelAkku2ControlAvailable"
                               << "reelChanged";
}

void TestCapability::answersFromTheRegistry()
{
    QFETCH(int, capability);
    QFETCH(QString, property);
    QFETCH(QString, notify);
    ModelFixture f;
    CVelkCapability front(f.system.get());
    Device device(f.system.get());
    // This check alone would also pass for a misspelt property, since an unknown name yields an
    // invalid QVariant that converts to false. The same read after registration is what proves the
    // name.
    QVERIFY(!front.property(qPrintable(property)).toBool());
    f.system->registerCapability(&device, Device::Capability(capability));
    QVERIFY(front.property(qPrintable(property)).toBool());

    const QMetaObject *meta = front.metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(qPrintable(property)));
    // notifySignal().name() is the bare name without a parameter list, so the rows hold
    // "cameraChanged" and not "cameraChanged()".
    QCOMPARE(QString::fromLatin1(p.notifySignal().name()), notify);
    QVERIFY(!p.isWritable());

    // The device was the only holder, so taking its registration back must turn the property false
    // again.
    f.system->unregisterCapability(&device, Device::Capability(capability));
    QVERIFY(!front.property(qPrintable(property)).toBool());
}

void TestCapability::sevenSignalsPerAddedNode()
{
    ModelFixture f;
    CVelkCapability front(f.system.get());
    QStringList order;
    // Builds one slot per signal, all appending to the same list. Separate signal spies would give
    // the counts but not the order between different signals.
    auto record = [&order](const char *name) {
        return [&order, name] {
            order << name;
        };
    };
    connect(&front, &IVelkCapability::systemChanged, this, record("system"));
    connect(&front, &IVelkCapability::cameraChanged, this, record("camera"));
    connect(&front, &IVelkCapability::crawlerChanged, this, record("crawler"));
    connect(&front, &IVelkCapability::reelChanged, this, record("reel"));
    connect(&front, &IVelkCapability::kelmChanged, this, record("kelm"));
    connect(&front, &IVelkCapability::cutterChanged, this, record("cutter"));
    connect(&front, &IVelkCapability::joystickChanged, this, record("joystick"));
    const QStringList once{"system", "camera", "crawler", "reel", "kelm", "cutter", "joystick"};

    QVERIFY(f.make<velk::devicelib::Kelm>(61, 13));
    // Comparing the whole list catches a missing, repeated or misplaced signal at once. There is
    // no wait before it, so the signals must have been emitted by the time make() returns.
    QCOMPARE(order, once);
    QVERIFY(front.isTemperatureSensorAvailable());

    order.clear();
    // The temperature sensor is already available here, yet the full set is expected again: the
    // signals announce an added node, not a changed answer.
    QVERIFY(f.make<velk::devicelib::Kelm>(69, 14));
    QCOMPARE(order, once);

    // A range comes with its capability.
    Device camera(f.system.get());
    // The last two arguments are the limits: 1 comes back as the minimum and 7 as the maximum,
    // both from the getter and from the property.
    f.system->registerCapability(&camera, Device::Capability_CameraZoomSpeed, 1, 7);
    QVERIFY(front.isCameraZoomSpeedAvailable());
    QCOMPARE(front.cameraZoomSpeedMin(), 1);
    QCOMPARE(front.cameraZoomSpeedMax(), 7);
    QCOMPARE(front.property("cameraZoomSpeedMax").toInt(), 7);
}

QTEST_GUILESS_MAIN(TestCapability)
#include "tst_capability.moc"
