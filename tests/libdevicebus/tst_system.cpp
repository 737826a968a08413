/*
 * Drives a System registry through hand-built CAN frames and a clock the test moves, then checks
 * the devices it creates, the signals it emits and the frames it sends. Frames enter through
 * receiveCanMsg(), while RecordingGateway collects the outgoing ones as text until a test takes
 * them, so taking them also clears the slate for the next step. Timer slots are invoked by name
 * instead of waiting for real timers, which makes tick counts and silent periods exact. The tests
 * share a fixture that init() rebuilds, and the keep-alive ones depend on the exact order of clock
 * steps, life frames and checks.
 */
#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/canserialgateway.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/settingranges.h"
#include "libdevicebus/devices/system.h"

#include "recordinggateway.h"
#include "testsupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace velk::devicelib;

namespace {
// Builds the announcement payload: node, three version bytes, then optionally the device id with
// its low byte first. For node 35 and id 0x2300009B the bytes are 23 01 02 03 9B 00 00 23. Without
// the id only four bytes remain and deviceId is ignored, which makes the registry ask for it.
QByteArray announce(int node, quint32 deviceId, bool withId)
{
    QByteArray b;
    b += char(node);
    b += char(1);
    b += char(2);
    b += char(3);
    if (withId) {
        for (int i = 0; i < 4; ++i)
            b += char((deviceId >> (8 * i)) & 0xFF);
    }
    return b;
}

// Gives the frame identifier for an announcement. The node is encoded here as well as in the
// payload's first byte, so a test can make the two disagree.
int announceId(int node)
{
    return int(CanMsgFactory::encodeId(CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_SENDNODEID,
                                       CanId::NodeId(node)));
}

int responseId(int node)
{
    return int(CanMsgFactory::encodeId(CanId::CMSGGRP_3, CanId::CMSGTYPE_GRP3_RESPONSE_DATA,
                                       CanId::NodeId(node)));
}

// Takes a plain number, so the keep-alive tests can loop over nodes or use ones for which they
// have no named constant.
int lifeId(int node)
{
    return int(CanMsgFactory::encodeId(CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_LIVESTATUS,
                                       CanId::NodeId(node)));
}
} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a data-driven one. A slot ending in _data supplies the rows for the slot of the same
// name without that ending, so the two must be renamed together.
class TestSystem : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gatewaySelection_data();
    void gatewaySelection();
    void configuredPort();
    void routingToListeners();
    void nodeAnnouncedWithDeviceId();
    void nodeAnnouncedWithoutDeviceId();
    void strayAnswersChangeNothing_data();
    void strayAnswersChangeNothing();
    void identificationCycleTicks_data();
    void identificationCycleTicks();
    void newNodeRestartsTheCycle();
    void keepAlive();
    void lateCheckResetsInsteadOfReporting();
    void lostDeviceStaysLostOverAReset_data();
    void lostDeviceStaysLostOverAReset();
    void warningEventOnce();
    void capabilities();
    void fullStopAndNoGateway();

private:
    // Runs the registry's periodic step the given number of times. The direct connection makes
    // each step complete before the next begins, so no event loop is involved.
    void tick(int count);
    System *m_system = nullptr;
    RecordingGateway *m_gateway = nullptr;
};

// The fake clock is installed before the System is built, so that times it reads from BusClock
// come from the test. Its value counts milliseconds.
void TestSystem::init()
{
    fakeNow() = 5000000;
    BusClock::setSource(fakeClock);
    m_system = new System;
    m_gateway = new RecordingGateway;
    m_system->setGateway(m_gateway);
}

// The test owns both objects. The registry goes first because it holds a pointer to the gateway,
// and the clock source is reset last, once nothing is left that could read it.
void TestSystem::cleanup()
{
    delete m_system;
    delete m_gateway;
    BusClock::setSource(nullptr);
}

void TestSystem::tick(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(m_system, "onTimerNodeDevice", Qt::DirectConnection));
}

// Only the exact lower-case names select a socket; "CAN1" is taken as a serial port. A serial name
// may carry a baud rate after a semicolon: "/dev/ttyS1;57600" gives port /dev/ttyS1 at 57600,
// without it the caller's 9600 applies, and an unreadable number gives 0. The baud column is not
// compared in socket rows.
void TestSystem::gatewaySelection_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("socket");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("baud");
    QTest::newRow("can0") << "can0" << true << "can0" << 0;
    QTest::newRow("can1") << "can1" << true << "can1" << 0;
    QTest::newRow("serial") << "/dev/ttyS1" << false << "/dev/ttyS1" << 9600;
    QTest::newRow("serial with baud") << "/dev/ttyS1;57600" << false << "/dev/ttyS1" << 57600;
    QTest::newRow("serial, bad baud") << "/dev/ttyS1;abc" << false << "/dev/ttyS1" << 0;
    QTest::newRow("upper case CAN1") << "CAN1" << false << "CAN1" << 9600;
}

void TestSystem::gatewaySelection()
{
    QFETCH(QString, portName);
    QFETCH(bool, socket);
    QFETCH(QString, port);
    QFETCH(int, baud);
    // A registry of its own, because the one from init() already has a gateway and the signal
    // count has to start from nothing.
    System system;
    QSignalSpy changed(&system, &System::gatewayChanged);
    system.createCanbusAndGateway(portName, 9600);
    CanGateway *gateway = system.getGateway();
    QVERIFY(gateway);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!gateway->printMsgs());
    if (socket) {
        auto *g = qobject_cast<CanSocketGateway *>(gateway);
        QVERIFY(g);
        QCOMPARE(g->getPortname(), port);
    } else {
        auto *g = qobject_cast<CanSerialGateway *>(gateway);
        QVERIFY(g);
        QCOMPARE(g->getPortname(), port);
        QCOMPARE(g->getBaudrate(), baud);
    }
}

void TestSystem::configuredPort()
{
    // Asking for the port also stores the default, which the next compare reads back from the
    // settings. This needs the key to be absent, or already can1, when the test starts.
    QCOMPARE(System::configuredPortName(), QString("can1"));
    QSettings settings("Ostrel", "Tavrin Merivane");
    QCOMPARE(settings.value("SETTINGS_CUSTOM/CANBUS_PORT").toString(), QString("can1"));
    settings.setValue("SETTINGS_CUSTOM/CANBUS_PORT", "/dev/ttymxc2;57600");
    settings.sync();
    QCOMPARE(System::configuredPortName(), QString("/dev/ttymxc2;57600"));
    // Removes the key again so that the next run meets the default and not this serial port.
    settings.remove("SETTINGS_CUSTOM/CANBUS_PORT");
}

void TestSystem::routingToListeners()
{
    Device prototype(m_system);
    prototype.setNodeId(CanId::CNODEID_CAMERA);
    m_system->createDevice(prototype); // a plain device: registers its own node
    Device *camera = m_system->getDevice(CanId::CNODEID_CAMERA);
    QVERIFY(camera);
    camera->registerNode(CanId::CNODEID_Tarrock);
    camera->registerNode(CanId::CNODEID_Tarrock); // kept once
    QSignalSpy life(camera, &Device::lifeStatus);

    int delivered = 0;
    // Counts every frame routed to it, whichever node sent it. It overrides the whole receive
    // method, so it emits no life status of its own.
    struct Probe : Device
    {
        using Device::Device;
        int *count = nullptr;
        void receiveCanMsg(CanMsgSPtr) override { ++*count; }
    };
    auto *probe = new Probe(m_system);
    probe->count = &delivered;
    probe->setNodeId(CanId::CNODEID_CAMERA);
    // The probe joins the map under the camera's node and never calls registerNode() here: it
    // receives frames through the registrations made for that node. The camera stays reachable
    // beside it, as its own life status signal further down shows.
    m_system->getDeviceMap()->insert(CanId::CNODEID_CAMERA, probe);

    m_system->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_Tarrock, QByteArray()));
    QCOMPARE(delivered, 1); // once, though registered twice
    QCOMPARE(life.size(), 0); // the camera's base ignores other nodes' life status
    m_system->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_CAMERA, QByteArray()));
    QCOMPARE(delivered, 2);
    QCOMPARE(life.size(), 1);
    m_system->receiveCanMsg(frame(CanId::CMSG_LIVESTATUS_REEL, QByteArray())); // nobody listens
    QCOMPARE(delivered, 2);
    // The length is given explicitly because the payload starts with zero bytes, at which a plain
    // C string would end.
    m_system->receiveCanMsg(frame(responseId(3), QByteArray("\x00\x00\x0b\x00\x01\x01", 6)));
    QCOMPARE(delivered, 2); // response data stays with the registry
}

void TestSystem::nodeAnnouncedWithDeviceId()
{
    // Collects both signals in one list, since two separate spies could count them but not show
    // which came first. The signal for the device type must precede the general one with the node
    // number.
    QStringList order;
    connect(m_system, &System::addedRealDeviceCutter, this, [&order] { order << "cutter"; });
    connect(m_system, &System::addedRealDeviceNodeID, this,
            [&order](CanId::NodeId n) { order << QString("node %1").arg(int(n)); });
    m_system->receiveCanMsg(frame(announceId(35), announce(35, 0x2300009B, true)));
    QCOMPARE(order, QStringList({"cutter", "node 35"}));
    Device *cutter = m_system->getDevice(CanId::CNODEID_CUTTER);
    QVERIFY(cutter);
    QCOMPARE(QString(cutter->metaObject()->className()), QString("velk::devicelib::CutterLMC43"));
    // The version is read low byte first from the payload's 01 02 03.
    QCOMPARE(cutter->getVersion(), 0x030201u);
    QCOMPARE(cutter->getStatus(), Device::Status_Initializing);
    // Recorded frames read as a decimal identifier, a colon and the bytes in hex, so node 35
    // appears as 23.
    QCOMPARE(m_gateway->takeSentText(), QStringList{"996:23 12 01"});
    // A second answer of a known node changes nothing.
    m_system->receiveCanMsg(frame(announceId(35), announce(35, 0x2300009B, true)));
    QCOMPARE(m_system->getDeviceCount(), 1);
    QVERIFY(m_gateway->takeSent().isEmpty());
}

// An announcement without a device id is handled in two steps. The node first gets a plain Device
// as placeholder and is asked for its id, with no added signal yet; the answer then swaps in the
// specific type and emits the signals.
void TestSystem::nodeAnnouncedWithoutDeviceId()
{
    QSignalSpy added(m_system, &System::addedRealDeviceNodeID);
    QSignalSpy left(m_system, &System::addedRealDeviceLeftJoystick);
    m_system->receiveCanMsg(frame(announceId(23), announce(23, 0, false)));
    QCOMPARE(m_system->getDeviceCount(), 1);
    Device *placeholder = m_system->getDevice(CanId::CNODEID_PLM7100L);
    QCOMPARE(QString(placeholder->metaObject()->className()), QString("velk::devicelib::Device"));
    QCOMPARE(added.size(), 0);
    QCOMPARE(m_gateway->takeSentText(),
             QStringList({"996:17 12 01", "1924:17 01 0a 00 00 00 00 00"}));

    // Bytes four to seven hold the device id, low byte first: 56 00 00 17 gives 0x17000056. The
    // third byte, 0a, is the requested item and matches the one in the query sent above.
    m_system->receiveCanMsg(
            frame(responseId(23), QByteArray("\x17\x01\x0a\x00\x56\x00\x00\x17", 8)));
    QCOMPARE(m_system->getDeviceCount(), 1);
    Device *joystick = m_system->getDevice(CanId::CNODEID_PLM7100L);
    QCOMPARE(QString(joystick->metaObject()->className()),
             QString("velk::devicelib::JoystickLeft"));
    QCOMPARE(joystick->getDeviceId(), 0x17000056u);
    QCOMPARE(joystick->getMajorVersion(), 1);
    QCOMPARE(added.size(), 1);
    QCOMPARE(left.size(), 1);
    QCOMPARE(placeholder->parent(), m_system); // replaced, not deleted
    QCOMPARE(m_gateway->takeSentText(), QStringList{"996:17 12 01"});

    // Answered again: the node already has its devices.
    m_system->receiveCanMsg(
            frame(responseId(23), QByteArray("\x17\x01\x0a\x00\x56\x00\x00\x17", 8)));
    QCOMPARE(m_system->getDeviceCount(), 1);
    QCOMPARE(added.size(), 1);
}

// Each row breaks one condition for accepting an answer: a known node, item 0a, a device still
// without its id, a full length, or a payload that names the node in the identifier. The
// complete-node row carries an id ending in 57 rather than 9B, so accepting it would be a real
// change.
void TestSystem::strayAnswersChangeNothing_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("response for an unknown node")
            << responseId(9) << QByteArray("\x09\x01\x0a\x00\x56\x00\x00\x17", 8);
    QTest::newRow("response item 11")
            << responseId(35) << QByteArray("\x23\x01\x0b\x00\x56\x00\x00\x17", 8);
    QTest::newRow("response for a complete node")
            << responseId(35) << QByteArray("\x23\x01\x0a\x00\x57\x00\x00\x17", 8);
    QTest::newRow("short announcement") << announceId(7) << QByteArray("\x07\x01", 2);
    QTest::newRow("announcement naming another node") << announceId(7) << announce(8, 0x9B, true);
    QTest::newRow("empty response") << responseId(35) << QByteArray();
}

void TestSystem::strayAnswersChangeNothing()
{
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    m_system->receiveCanMsg(frame(announceId(35), announce(35, 0x2300009B, true)));
    // Drops what the valid announcement caused to be sent, so the last check sees only replies to
    // the stray frame.
    m_gateway->takeSent();
    Device *before = m_system->getDevice(CanId::CNODEID_CUTTER);
    QSignalSpy added(m_system, &System::addedRealDeviceNodeID);
    m_system->receiveCanMsg(frame(id, bytes));
    QCOMPARE(m_system->getDeviceCount(), 1);
    // Comparing pointers also catches a device replaced by another for the same node, which the
    // count alone would miss.
    QCOMPARE(m_system->getDevice(CanId::CNODEID_CUTTER), before);
    QCOMPARE(added.size(), 0);
    QVERIFY(m_gateway->takeSent().isEmpty());
}

void TestSystem::identificationCycleTicks_data()
{
    QTest::addColumn<int>("devices");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("five") << 5;
}

// Counts the ticks of a full identification cycle, which the announcements alone set going. The
// cost is fixed apart from two ticks per device: 70 for one, 72 for two, 78 for five.
void TestSystem::identificationCycleTicks()
{
    QFETCH(int, devices);
    for (int n = 0; n < devices; ++n)
        m_system->receiveCanMsg(frame(announceId(10 + n), announce(10 + n, 0, true)));
    m_gateway->takeSent();
    QSignalSpy finished(m_system, &System::enumCycleFinished);
    int ticks = 0;
    // The limit turns a cycle that never finishes into a failed compare instead of an endless
    // loop.
    while (finished.isEmpty() && ticks < 1000) {
        tick(1);
        ++ticks;
    }
    QCOMPARE(ticks, 68 + 2 * devices);
    // The order matters: two general frames, then three requests for each node in turn, and only
    // after the last node one 468 frame per node. With one device, node 10, those are three 996
    // frames starting with 0a and then "468:03 00 0a 00".
    QStringList expected{"1844:01 00", "276:"};
    for (int n = 0; n < devices; ++n) {
        const QString node = QString::asprintf("%02x", 10 + n);
        expected << "996:" + node + " 18 05 00"
                 << "996:" + node + " 18 03 00"
                 << "996:" + node + " 18 04 00";
    }
    for (int n = 0; n < devices; ++n)
        expected << QString::asprintf("468:03 00 %02x 00", 10 + n);
    QCOMPARE(m_gateway->takeSentText(), expected);
    // Further ticks after the end must neither send anything nor announce a second end.
    tick(5);
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_gateway->takeSent().isEmpty());
}

void TestSystem::newNodeRestartsTheCycle()
{
    m_system->receiveCanMsg(frame(announceId(10), announce(10, 0, true)));
    m_gateway->takeSent();
    QSignalSpy finished(m_system, &System::enumCycleFinished);
    // These 45 ticks stop just after the node list is taken, before any per-node request has gone
    // out, as the next compare confirms.
    tick(1 + 21 + 1 + 21 + 1); // power mode, wait, node query, wait, list taken
    QCOMPARE(m_gateway->takeSentText(), QStringList({"1844:01 00", "276:"}));
    // A node found in the middle of the walk starts the cycle again from the power mode frame.
    m_system->receiveCanMsg(frame(announceId(11), announce(11, 0, true)));
    m_gateway->takeSent();
    tick(1);
    QCOMPARE(m_gateway->takeSentText(), QStringList{"1844:01 00"});
    QVERIFY(finished.isEmpty());
    // Starts at one because the tick that sent the power mode frame already belongs to the new
    // cycle. The total is then 72, the same as for two nodes known from the beginning.
    int ticks = 1;
    while (finished.isEmpty() && ticks < 1000) {
        tick(1);
        ++ticks;
    }
    QCOMPARE(ticks, 68 + 2 * 2); // the whole cycle, over both nodes
    // Known nodes answering again do not restart it.
    m_system->receiveCanMsg(frame(announceId(10), announce(10, 0, true)));
    tick(30);
    QCOMPARE(finished.size(), 1);
}

// Checks run every 20 s on the fake clock. A device silent for the whole interval is reported lost
// once, and it is reported back at the first check after its frames resume, not when the frame
// arrives.
void TestSystem::keepAlive()
{
    for (int node : {3, 5, 9})
        m_system->receiveCanMsg(frame(announceId(node), announce(node, 0, true)));
    QSignalSpy lost(m_system, &System::deviceLostErrorOccurred);
    QSignalSpy back(m_system, &System::deviceReemergedOccurred);
    // Ends the cycle directly, without the ticks, and that moment is where the silence of all
    // three nodes is measured from.
    QVERIFY(QMetaObject::invokeMethod(m_system, "endIdentifyingNodeDevices"));
    auto check = [this] {
        QVERIFY(QMetaObject::invokeMethod(m_system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    };
    // At the first check nodes 3 and 5 have been silent for 5 s and node 9 for 20 s, so only node
    // 9 is lost.
    fakeNow() += 15000;
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    m_system->receiveCanMsg(frame(lifeId(5), QByteArray()));
    fakeNow() += 5000; // 20 s since the cycle ended
    check();
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).value<CanId::NodeId>(), CanId::NodeId(9));
    QVERIFY(m_system->getDevice(CanId::NodeId(9))->getTimeoutErrorOccured());

    // Now 40 s after the cycle, node 5 has been silent for 25 s and joins node 9, which is already
    // marked and not reported again.
    fakeNow() += 20000;
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    check();
    QCOMPARE(lost.size(), 2); // node 5 now; node 9 only once
    QCOMPARE(lost.at(1).at(0).value<CanId::NodeId>(), CanId::NodeId(5));
    QCOMPARE(back.size(), 0);

    // Node 9 speaks at 50 s and the check comes at 60 s. Ten seconds of silence is within the
    // limit, so it counts as back, while node 5 stays lost without a new report.
    fakeNow() += 10000;
    m_system->receiveCanMsg(frame(lifeId(9), QByteArray()));
    fakeNow() += 10000;
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    check();
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.at(0).at(0).value<CanId::NodeId>(), CanId::NodeId(9));
    QVERIFY(!m_system->getDevice(CanId::NodeId(9))->getTimeoutErrorOccured());
    QCOMPARE(lost.size(), 2);
    QCOMPARE(m_system->getDeviceCount(), 3); // nothing is removed
}

// A check that comes 22501 ms after the start counts as late, where 20000 ms is on time. Silence
// over a late interval is not held against the devices: their timers restart at zero, and a loss
// is reported only at the next punctual check.
void TestSystem::lateCheckResetsInsteadOfReporting()
{
    m_system->receiveCanMsg(frame(announceId(3), announce(3, 0, true)));
    QVERIFY(QMetaObject::invokeMethod(m_system, "endIdentifyingNodeDevices"));
    QSignalSpy lost(m_system, &System::deviceLostErrorOccurred);
    fakeNow() += 22501;
    QVERIFY(QMetaObject::invokeMethod(m_system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    QCOMPARE(lost.size(), 0);
    QCOMPARE(m_system->getDevice(CanId::CNODEID_CAMERA)->getLifeStatusTimerElapsed(), 0);
    fakeNow() += 20000;
    QVERIFY(QMetaObject::invokeMethod(m_system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    QCOMPARE(lost.size(), 1);
}

void TestSystem::lostDeviceStaysLostOverAReset_data()
{
    QTest::addColumn<bool>("lateCheck");
    QTest::newRow("identification cycle ends") << false;
    QTest::newRow("keep-alive check comes late") << true;
}

// A restart of the timers makes a lost device look recently heard, since its elapsed time is short
// again. Both rows prove that this alone does not bring it back; only a frame from the device
// itself does.
void TestSystem::lostDeviceStaysLostOverAReset()
{
    QFETCH(bool, lateCheck);
    for (int node : {3, 5})
        m_system->receiveCanMsg(frame(announceId(node), announce(node, 0, true)));
    QVERIFY(QMetaObject::invokeMethod(m_system, "endIdentifyingNodeDevices"));
    QSignalSpy lost(m_system, &System::deviceLostErrorOccurred);
    QSignalSpy back(m_system, &System::deviceReemergedOccurred);
    auto check = [this] {
        QVERIFY(QMetaObject::invokeMethod(m_system, "onCheckBeepAliveTimer", Qt::DirectConnection));
    };
    fakeNow() += 15000;
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    fakeNow() += 5000;
    check();
    QCOMPARE(lost.size(), 1); // node 5 is silent
    Device *silent = m_system->getDevice(CanId::NodeId(5));
    QVERIFY(silent->getTimeoutErrorOccured());

    // The timers of every device restart: after a new node's cycle, or a check that came late.
    if (lateCheck) {
        // Late enough to restart the timers rather than judge them, so this check reports nothing.
        fakeNow() += 22501;
        check();
    } else {
        // Node 9 is new in this row only. In the other row its life frame below comes from a node
        // nobody registered and has no effect.
        fakeNow() += 2000;
        m_system->receiveCanMsg(frame(announceId(9), announce(9, 0, true)));
        QVERIFY(QMetaObject::invokeMethod(m_system, "endIdentifyingNodeDevices"));
    }
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    // At the next check node 5's timer shows only 5 s, well within the limit, so the lost mark
    // must be what keeps it from being reported back.
    fakeNow() += 5000;
    m_system->receiveCanMsg(frame(lifeId(3), QByteArray()));
    m_system->receiveCanMsg(frame(lifeId(9), QByteArray()));
    check();
    QVERIFY(back.isEmpty()); // still silent: not reported back
    QVERIFY(silent->getTimeoutErrorOccured());
    QCOMPARE(lost.size(), 1); // and not reported twice

    fakeNow() += 5000;
    m_system->receiveCanMsg(frame(lifeId(5), QByteArray()));
    fakeNow() += 5000;
    check();
    QCOMPARE(back.size(), 1); // its frames resumed
    QCOMPARE(back.at(0).at(0).value<CanId::NodeId>(), CanId::NodeId(5));
}

// The second call finds the warning already marked and emits nothing. Unlike a lost error, the
// warning is withdrawn by a timer reset followed by a check, with no life frame in between.
void TestSystem::warningEventOnce()
{
    m_system->receiveCanMsg(frame(announceId(3), announce(3, 0, true)));
    Device *d = m_system->getDevice(CanId::CNODEID_CAMERA);
    QSignalSpy warning(m_system, &System::deviceLostWarningOccurred);
    QSignalSpy back(m_system, &System::deviceReemergedOccurred);
    m_system->checkTimeoutWarningEvent(d);
    m_system->checkTimeoutWarningEvent(d);
    QCOMPARE(warning.size(), 1);
    m_system->resetDevicesTimeout();
    m_system->checkDevicesBeepAliveTimeOut();
    QCOMPARE(back.size(), 1);
    QVERIFY(!d->getTimeoutWarningOccured());
}

void TestSystem::capabilities()
{
    Device a(m_system);
    Device b(m_system);
    QVERIFY(!m_system->hasCapability(Device::Capability_Reel));
    QVERIFY(m_system->whoHasCapability(Device::Capability_Reel).isEmpty());
    m_system->registerCapability(&a, Device::Capability_Reel, 0, 100);
    m_system->registerCapability(&b, Device::Capability_Reel, 10, 50);
    m_system->registerCapability(&a, Device::Capability_Camera);
    // The device registered last comes first in the list.
    QCOMPARE(m_system->whoHasCapability(Device::Capability_Reel), (QList<Device *>{&b, &a}));
    // One entry per registration, grouped by capability, so Capability_Reel appears twice for its
    // two devices.
    QCOMPARE(m_system->getCapabilities(),
             (QList<Device::Capability>{Device::Capability_Camera, Device::Capability_Reel,
                                        Device::Capability_Reel}));
    // The range belongs to the capability, not to each device: the later registration with 10 to
    // 50 replaces 0 to 100. A capability registered without limits has no range object, and its
    // minimum and maximum read as 0.
    QCOMPARE(m_system->getSpecificSettingRangeMin(Device::Capability_Reel), 10);
    QCOMPARE(m_system->getSpecificSettingRangeMax(Device::Capability_Reel), 50);
    QCOMPARE(m_system->getSpecificSettingRange(Device::Capability_Camera), nullptr);
    QCOMPARE(m_system->getSpecificSettingRangeMin(Device::Capability_Camera), 0);
    QCOMPARE(m_system->getSpecificSettingRangeMax(Device::Capability_Camera), 0);
    m_system->unregisterCapability(&b, Device::Capability_Reel);
    QCOMPARE(m_system->whoHasCapability(Device::Capability_Reel), (QList<Device *>{&a}));
    // Unregistering one device drops the shared range even though the other still has the
    // capability; the earlier 0 to 100 does not return.
    QCOMPARE(m_system->getSpecificSettingRange(Device::Capability_Reel), nullptr);
}

void TestSystem::fullStopAndNoGateway()
{
    m_system->fullStop();
    // The first byte is 0 where the other 996 frames carry a node number.
    QCOMPARE(m_gateway->takeSentText(), QStringList{"996:00 13 01"});
    System bare;
    bare.fullStop(); // nothing to send through: logged, no crash
    QCOMPARE(bare.getGateway(), nullptr);
    QVERIFY(!bare.waitForGatewayConnected(10));
}

// Supplies main() with a QCoreApplication, so the tests need no display. The moc include after it
// is required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSystem)
#include "tst_system.moc"
