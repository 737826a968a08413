/*
 * Runs System with a real transport against simulated nodes and compares the bytes on the wire
 * with the resulting device objects and signals. Outgoing frames pass through the gateway to the
 * simulator, which records them and answers, and the answers come back through the event loop.
 * Checks on replies therefore wait, with a timeout. Device timeouts use a fake clock that moves
 * just when a test advances it. The clock and the socket opener are global, so they are set before
 * System starts and reset after each test.
 */
#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/cutter.h"
#include "libdevicebus/devices/system.h"

#include "gatewaybox.h"
#include "nodesimulator.h"
#include "sendtable.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <sys/socket.h>

using namespace velk::devicelib;

namespace {
// A device that counts every frame the registry hands it.
class Probe : public Device
{
public:
    using Device::Device;
    // In order of arrival and with repeats, so a frame handed over twice would show.
    QList<int> ids;
    // Does not call the base class, so the probe records frames without reacting to them.
    void receiveCanMsg(CanMsgSPtr msg) override { ids << int(msg->getId()); }
};
} // namespace

// The whole stack: registry, transport and the simulated nodes, over a socket pair carrying
// CAN frames or over a pseudo-terminal with the simulated gateway box.
class TestStack : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void identifyRouteAndWatch_data();
    void identifyRouteAndWatch();
    void sendTableOnTheWire_data();
    void sendTableOnTheWire();
};

void TestStack::init()
{
    // The clock stands still from here on, so a slow machine cannot make a device time out by
    // itself.
    fakeNow() = 100000000;
    BusClock::setSource(fakeClock);
}

void TestStack::cleanup()
{
    BusClock::setSource(nullptr);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
}

// The same checks run over both transports, which have to give the same result above the gateway.
void TestStack::identifyRouteAndWatch_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("CAN socket") << false;
    QTest::newRow("serial gateway") << true;
}

void TestStack::identifyRouteAndWatch()
{
    QFETCH(bool, serial);
    // The order of declaration matters: locals are destroyed in reverse, so System goes first,
    // then the gateway box and the terminal it refers to, and the simulator last.
    NodeSimulator sim;
    std::unique_ptr<SocketBus> bus;
    std::unique_ptr<PseudoTerminal> pty;
    std::unique_ptr<GatewayBox> box;
    System system;
    if (serial) {
        pty.reset(new PseudoTerminal);
        QVERIFY(pty->isValid());
        box.reset(new GatewayBox(*pty, sim));
        system.startCanBusConnection(pty->slaveName() + ";115200", 9600);
    } else {
        int fds[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
        const int gatewayEnd = fds[0];
        CanSocketGateway::setSocketOpener([gatewayEnd](const QString &) { return gatewayEnd; });
        // The simulated bus is attached before System starts, so it is there to answer the first
        // query.
        bus.reset(new SocketBus(fds[1], sim));
        system.startCanBusConnection("can1", 115200);
    }
    QVERIFY(system.waitForGatewayConnected(3000));
    QSignalSpy finished(&system, &System::enumCycleFinished);
    QVERIFY(finished.wait(15000));
    // The start-up commands must come in this order. Later lines are left out of the comparison.
    if (serial)
        QCOMPARE(box->lines.mid(0, 3), QStringList({"VER", "CLEARRTFILTER", "STARTCANRT"}));

    // Three nodes, the joystick through the device id request.
    QCOMPARE(system.getDeviceCount(), 3);
    const QMap<int, QString> models{{3, "CameraKLT44"}, {23, "JoystickLeft"}, {35, "CutterLMC43"}};
    for (auto it = models.cbegin(); it != models.cend(); ++it) {
        Device *d = system.getDevice(CanId::NodeId(it.key()));
        QVERIFY(d);
        // The class name includes its namespaces; the part after the last "::" is compared.
        QCOMPARE(QString(d->metaObject()->className()).section("::", -1), it.value());
        QCOMPARE(d->getVersion(), 0x010502u);
    }
    QCOMPARE(sim.received.first().id, 1844u);
    QCOMPARE(hex(sim.received.first().data), QString("01 00"));
    // The answers restart the cycle, which asks once more; known nodes change nothing then.
    QCOMPARE(sim.receivedWithId(276).size(), 2);
    // Just one node needs this request: 0x17 is 23, the joystick.
    const QList<RawFrame> requests = sim.receivedWithId(1924);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(hex(requests.first().data), QString("17 01 0a 00 00 00 00 00"));
    QStringList control;
    for (const RawFrame &f : sim.receivedWithId(996))
        control << hex(f.data);
    // These are hexadecimal node numbers: 17 is the joystick's 23, and 23 is the cutter's 35.
    for (const char *node : {"03", "17", "23"}) {
        QVERIFY2(control.contains(QString(node) + " 12 01"), node);
        // Exactly once for each node, although the cycle ran twice: a known node is not set up
        // again.
        for (const char *sub : {" 18 05 00", " 18 03 00", " 18 04 00"})
            QCOMPARE(control.count(QString(node) + sub), 1);
    }
    QCOMPARE(control.count("17 12 01"), 2); // placeholder, then the joystick itself
    QStringList serials;
    for (const RawFrame &f : sim.receivedWithId(468))
        serials << hex(f.data);
    // Sorted because the order in which the nodes are handled is not part of the check.
    serials.sort();
    QCOMPARE(serials, QStringList({"03 00 03 00", "03 00 17 00", "03 00 23 00"}));

    // Generic requests and their replies.
    Device *camera = system.getDevice(CanId::CNODEID_CAMERA);
    auto *cutter = qobject_cast<Cutter *>(system.getDevice(CanId::CNODEID_CUTTER));
    QVERIFY(cutter);
    camera->sendAppInfoRequest();
    // The status changes when the reply has come back through the transport, so it is polled while
    // events run.
    QTRY_COMPARE_WITH_TIMEOUT(camera->getStatus(), Device::Status_Operational, 3000);
    QVERIFY(camera->isBootloaderInstalled());
    QSignalSpy setup(cutter, &Device::setupParamChanged);
    cutter->sendGetRequestParam(SetupId::EV_STDCOUNTER, SetupId::SetupDataInt16);
    QVERIFY(setup.wait(3000));
    QCOMPARE(setup.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_CUTTER);
    QCOMPARE(setup.at(0).at(1).value<SetupId::Id>(), SetupId::EV_STDCOUNTER);
    QCOMPARE(setup.at(0).at(2).value<SetupId::DataType>(), SetupId::SetupDataInt16);
    QCOMPARE(setup.at(0).at(3).value<QVariant>().toInt(), 1234);
    QCOMPARE(hex(sim.receivedWithId(5222).first().data), QString("c6 02 01 00"));
    // There is a SocketBus just in the socket run; over the serial line the pointer is null.
    if (!serial)
        QVERIFY(bus->extended.last()); // node 35's own identifier is extended

    // Routing: the cutter's frames reach it, and a listener registered on another node.
    auto *probe = new Probe(&system);
    probe->setNodeId(CanId::NodeId(40));
    // The probe is entered by hand because no simulated node 40 answers. registerNode then makes
    // it a listener for the cutter's frames.
    system.getDeviceMap()->insert(CanId::NodeId(40), probe);
    system.registerNode(CanId::CNODEID_CUTTER, CanId::NodeId(40));
    QSignalSpy spindle(cutter, &Cutter::cutterSpindleFeedbackChanged);
    // The frame carries a little-endian float, 0x41200000 = 10.0, followed by 0x03E8 = 1000. The
    // signal passes them the other way round, the integer first.
    sim.send(5667, QByteArray("\x00\x00\x20\x41\xe8\x03\x00\x00", 8));
    QVERIFY(spindle.wait(3000));
    QCOMPARE(spindle.at(0).at(0).toInt(), 1000);
    QCOMPARE(spindle.at(0).at(1).toFloat(), 10.0f);
    QCOMPARE(probe->ids, QList<int>{5667});
    // Node 40 sends no life status, so it is taken out before the timeouts below are checked.
    system.getDeviceMap()->remove(CanId::NodeId(40), probe);

    // A device lost and back.
    QSignalSpy lost(&system, &System::deviceLostErrorOccurred);
    QSignalSpy back(&system, &System::deviceReemergedOccurred);
    QSignalSpy cameraLife(camera, &Device::lifeStatus);
    QSignalSpy cutterLife(cutter, &Device::lifeStatus);
    // Starts the ages of all devices at the same moment, called 0 here. Camera and cutter report
    // at 15000. At the check at 20000 they have been silent for 5000 and the joystick for 20000,
    // so the joystick alone is lost.
    system.resetDevicesTimeout();
    fakeNow() += 15000;
    sim.sendLifeStatus(3);
    sim.sendLifeStatus(35);
    // The frames must have arrived before the clock moves on, or they would count as received at a
    // later time.
    QTRY_VERIFY_WITH_TIMEOUT(cameraLife.size() == 1 && cutterLife.size() == 1, 3000);
    fakeNow() += 5000;
    // Calls the slot by name instead of waiting for its timer, which runs on real time. The result
    // is checked because a renamed slot would otherwise go unnoticed.
    QVERIFY(QMetaObject::invokeMethod(&system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_PLM7100L);
    fakeNow() += 10000;
    sim.sendLifeStatus(35);
    QTRY_COMPARE_WITH_TIMEOUT(cutterLife.size(), 2, 3000);
    // This is 40000 on that scale. The cutter reported at 30000, the camera last at 15000, so the
    // camera has now been silent for 25000.
    fakeNow() += 10000;
    QVERIFY(QMetaObject::invokeMethod(&system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    QCOMPARE(lost.size(), 2); // the camera now; the joystick is not reported twice
    QCOMPARE(lost.at(1).at(0).value<CanId::NodeId>(), CanId::CNODEID_CAMERA);
    QVERIFY(back.isEmpty());
    fakeNow() += 5000;
    sim.sendLifeStatus(3);
    sim.sendLifeStatus(35);
    QTRY_VERIFY_WITH_TIMEOUT(cameraLife.size() == 2 && cutterLife.size() == 3, 3000);
    // Both nodes reported at 45000 and are checked at 60000. A silence of 15000 is still
    // tolerated, so the camera is back and nothing new is lost.
    fakeNow() += 15000;
    QVERIFY(QMetaObject::invokeMethod(&system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.at(0).at(0).value<CanId::NodeId>(), CanId::CNODEID_CAMERA);
    QCOMPARE(lost.size(), 2);
}

void TestStack::sendTableOnTheWire_data()
{
    // The shared helper supplies the rows, each with a call to make on a device and the one frame
    // expected from it.
    addDeviceSendTableRows();
}

// What the simulated bus receives, byte for byte, through the registry and the CAN socket.
void TestStack::sendTableOnTheWire()
{
    QFETCH(std::function<void(Device *)>, call);
    QFETCH(QString, expected);
    NodeSimulator sim(QList<SimNode>{}); // nobody answers: only the registry's own queries
    int fds[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    const int gatewayEnd = fds[0];
    CanSocketGateway::setSocketOpener([gatewayEnd](const QString &) { return gatewayEnd; });
    SocketBus bus(fds[1], sim);
    System system;
    system.startCanBusConnection("can1", 115200);
    QVERIFY(system.waitForGatewayConnected(3000));
    // Made directly and not found by the cycle, as no node answers. It needs a node id before the
    // call, since the frames are addressed with it.
    Device device(&system);
    device.setNodeId(CanId::CNODEID_CAMERA);
    call(&device);
    // Leaves out the registry's own queries, 1844 and 276. The list is built anew at each poll, so
    // frames that arrive late are seen.
    auto sent = [&sim] {
        QStringList out;
        for (const RawFrame &f : sim.received) {
            if (f.id != 1844 && f.id != 276)
                out << QString::number(f.id) + ":" + hex(f.data);
        }
        return out;
    };
    // The whole list is compared, so a second frame sent along with the expected one would fail
    // the row.
    QTRY_COMPARE_WITH_TIMEOUT(sent(), QStringList{expected}, 3000);
    const quint32 id = expected.section(':', 0, 0).toUInt();
    // The flags are kept beside the frames, in the same order, so one index serves both lists.
    // Identifiers up to 2047 fit into 11 bits and must go out without the flag: 996 is standard,
    // 5222 extended.
    for (int i = 0; i < sim.received.size(); ++i) {
        if (sim.received.at(i).id == id)
            QCOMPARE(bus.extended.at(i), id > 2047); // the extended-frame flag on the wire
    }
}

QTEST_GUILESS_MAIN(TestStack)
#include "tst_stack.moc"
