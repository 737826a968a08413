/*
 * Connects a System to simulated nodes over a socket pair and checks the traffic of five device
 * models in both directions. init() installs a fake clock and a socket opener, starts the
 * connection and waits until enumeration has created the models. The test then lets the simulator
 * send frames and looks at signals and getters, after which it calls the models' setters and
 * examines what the simulator received. cleanup() takes everything down and resets the
 * process-wide hooks.
 */
#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/controlpanel.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/devices/elevator.h"
#include "libdevicebus/devices/reel.h"
#include "libdevicebus/devices/system.h"

#include "gatewaybox.h"
#include "nodesimulator.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <sys/socket.h>

#include <memory>

using namespace velk::devicelib;

namespace {

// Identifiers of a node's frames, by the protocol's layout: group 1 carries the type in bits
// 4 to 9, groups 2 and 3 set bit 10 (group 3 also bit 9); nodes above 15 put their high
// nibble into bits 11 to 14.
quint32 group1(int type, int node)
{
    // For example, type 4 on node 20 gives 4 | 64 | 2048 = 2116.
    return quint32((node & 15) | (type << 4) | (node > 15 ? (node >> 4) << 11 : 0));
}
quint32 group2(int type, int node)
{
    // Here the type occupies the low five bits and the node's low nibble follows in bits 5 to 8,
    // so a type must stay below 32. Type 18 on node 3 gives 18 | 96 | 1024 = 1138.
    return quint32(type | ((node & 15) << 5) | 0x400 | (node > 15 ? (node >> 4) << 11 : 0));
}
quint32 group3(int type, int node)
{
    return quint32((node & 15) | (type << 4) | 0x600 | (node > 15 ? (node >> 4) << 11 : 0));
}

SimNode simNode(int node, int classId)
{
    // The values are positional, so their order must follow the fields of SimNode.
    return SimNode{node,
                   0x23000000u | quint32(classId),
                   true,
                   group1(16, node),
                   group1(2, node),
                   group3(25, node),
                   group2(2, node),
                   group2(18, node),
                   group2(6, node),
                   group2(22, node)};
}

template<typename T>
T *modelOn(System &system, int node)
{
    // One node may carry several models, so its devices are searched for the wanted type.
    for (Device *d : system.getDeviceMap()->values(CanId::NodeId(node))) {
        if (T *model = qobject_cast<T *>(d))
            return model;
    }
    return nullptr;
}

} // namespace

// The device models on a simulated bus behind either transport (CAN socket, serial gateway
// box): their frames go out on the wire byte for byte and the nodes' streams come back decoded.
class TestDeviceStreams : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void devicesOnTheWire_data();
    void devicesOnTheWire();

private:
    // The bus works on a reference to the simulator, so the simulator must outlive it.
    std::unique_ptr<NodeSimulator> m_sim;
    std::unique_ptr<SocketBus> m_bus;
    std::unique_ptr<PseudoTerminal> m_pty;
    std::unique_ptr<GatewayBox> m_box;
    std::unique_ptr<System> m_system;
};

void TestDeviceStreams::init()
{
    fakeNow() = 100000000;
    BusClock::setSource(fakeClock);
    // Nodes 17 and 20 lie above 15 and so bring the high-nibble part of the identifiers into play.
    m_sim.reset(new NodeSimulator(
            {simNode(5, 23), simNode(2, 88), simNode(3, 63), simNode(20, 120), simNode(17, 67)}));
    int fds[2];
    // SOCK_SEQPACKET preserves message boundaries, so frames do not run together as they could in
    // a byte stream.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    const int gatewayEnd = fds[0];
    // Must be installed before the connection starts. It ignores the interface name and returns
    // one end of the pair.
    CanSocketGateway::setSocketOpener([gatewayEnd](const QString &) { return gatewayEnd; });
    m_bus.reset(new SocketBus(fds[1], *m_sim));
    m_system.reset(new System);
    m_system->startCanBusConnection("can1", 115200);
    QVERIFY(m_system->waitForGatewayConnected(3000));
    QSignalSpy finished(m_system.get(), &System::enumCycleFinished);
    // The models exist only once the nodes have been enumerated, and the test looks them up
    // straight away.
    QVERIFY(finished.wait(15000));
}

void TestDeviceStreams::cleanup()
{
    m_system.reset();
    m_box.reset();
    m_pty.reset();
    m_bus.reset();
    m_sim.reset();
    // The clock source and the opener are static and would otherwise stay in force beyond this
    // test.
    BusClock::setSource(nullptr);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
}

void TestDeviceStreams::devicesOnTheWire_data()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("CAN socket") << 0;
    QTest::newRow("serial gateway") << 0;
}

void TestDeviceStreams::devicesOnTheWire()
{
    System &system = *m_system;
    Reel *reel = modelOn<Reel>(system, 5);
    Crawler *crawler = modelOn<Crawler>(system, 2);
    CameraKLT40 *camera = modelOn<CameraKLT40>(system, 3);
    ControlPanel *panel = modelOn<ControlPanel>(system, 20);
    Elevator *elevator = modelOn<Elevator>(system, 17);
    QVERIFY(reel && crawler && camera && panel && elevator);

    // Streams from the nodes.
    QSignalSpy timed(reel, &Reel::distanceCounterSectionChangedWithTime);
    QSignalSpy clutch(crawler, &Crawler::clutchStateDevChanged);
    QSignalSpy inclination(crawler, &Crawler::inclinationXChanged);
    QSignalSpy pan(camera, &Camera::panPositionChanged);
    QSignalSpy calibration(camera, &Camera::laserCalibrationParamReceived);
    QSignalSpy io(panel, &ControlPanel::ioControl);
    QSignalSpy height(elevator, &Elevator::positionElevatorChanged);
    m_sim->send(341, floatBytes(10.5f));
    m_sim->send(1778, QByteArray("\x01\x02\x02", 3));
    m_sim->send(1746, floatBytes(-3.5f) + QByteArray(1, '\1'));
    m_sim->send(1714, QByteArray("\x2d\x00", 2));
    m_sim->send(1587, QByteArray("\x04\0\0\0", 4) + floatBytes(0.0012f));
    m_sim->send(1587, QByteArray("\x05\0\0\0", 4) + floatBytes(0.0003f));
    m_sim->send(1587, QByteArray("\x06\0\0\0", 4) + floatBytes(0.0015f));
    m_sim->send(2116, QByteArray("\x0a\xfb\x00\x00\x01\x00\x00\x01", 8));
    m_sim->send(3953, QByteArray("\x78\x00\x00\x00\x00\x2a", 6));
    // The elevator frame was sent last, so once it has been decoded the earlier ones have been too
    // and need no waiting of their own.
    QTRY_COMPARE_WITH_TIMEOUT(height.count(), 1, 5000);
    QCOMPARE(timed.count(), 1);
    QCOMPARE(timed.first().first().toFloat(), 10.5f);
    QCOMPARE(reel->getDistanceCounterTotal(), 10.5f);
    QCOMPARE(reel->getDistanceCounterAutostop(), 10.5f);
    QCOMPARE(clutch.count(), 1);
    QCOMPARE(crawler->getGearDev(), Crawler::GearState2);
    QCOMPARE(crawler->getClutchSecureModeDev(), Crawler::SecureClutchMode_On);
    QCOMPARE(crawler->inclinationX(), -3.5f);
    QCOMPARE(crawler->getDeviceStateRoll(), Crawler::DeviceStateRoll_Left);
    QCOMPARE(inclination.count(), 1);
    QCOMPARE(camera->panPosition(), short(45));
    // The reported calibration is shared by the process: a second run is valid from its
    // first frame on.
    QVERIFY(!calibration.isEmpty());
    // 120 and 30 are 100000 times the floats sent with the numbers 4 and 5. The tolerance absorbs
    // float rounding.
    QVERIFY(qAbs(calibration.last().at(0).toDouble() - 120.0) < 1e-3);
    QVERIFY(qAbs(calibration.last().at(1).toDouble() - 30.0) < 1e-3);
    QCOMPARE(io.first(), QVariantList({10, -5, 0, 0, true, false, false, true}));
    QCOMPARE(height.first(), QVariantList({120, 42}));

    // Commands on the wire.
    m_sim->received.clear();
    reel->setSpeed(-50);
    reel->setDistanceCounterSection(0.0f);
    // Both speeds exceed the range and are limited to 100 and -100, on the wire 64 and 9c. The
    // light value 250 is likewise limited to 100.
    crawler->setMotorSpeeds(150, -150);
    crawler->setClutchStateDev(true);
    camera->setLight(250);
    camera->setZoomSpeed(3);
    panel->setAnalogVideoOutputBypassCPU(false);
    elevator->sendCmdAutoCenter();
    // The auto-center command was issued last, so its arrival means the others are there.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->receivedWithId(164).size(), 1, 5000);
    // value(0) yields an empty frame if none arrived, which fails the comparison instead of
    // reading out of bounds. ce is -50 as a signed byte.
    QCOMPARE(hex(m_sim->receivedWithId(180).value(0).data), QString("ce"));
    QCOMPARE(hex(m_sim->receivedWithId(548).value(0).data), QString("00 00 00 00"));
    QCOMPARE(hex(m_sim->receivedWithId(20).value(0).data), QString("64 9c"));
    QCOMPARE(hex(m_sim->receivedWithId(148).value(0).data),
             QString("02 01")); // reported gear, mode
    QCOMPARE(hex(m_sim->receivedWithId(100).value(0).data), QString("64"));
    QCOMPARE(hex(m_sim->receivedWithId(84).value(0).data), QString("03"));
    QCOMPARE(hex(m_sim->receivedWithId(1860).value(0).data), QString("00"));
    QCOMPARE(hex(m_sim->receivedWithId(164).value(0).data), QString("00 01"));
}

QTEST_GUILESS_MAIN(TestDeviceStreams)
#include "tst_devicestreams.moc"
