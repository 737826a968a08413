/*
 * Drives CVelkLibrary through its static calls, from the empty state through initialize to
 * finalize, against simulated devices and an MQTT broker started by the test. The devices are
 * reached over a socket pair, over a pseudo terminal or not at all. init prepares the settings and
 * the message history before each test, and cleanup takes the library down again, because its
 * objects are reached through static calls and would otherwise carry over into the next test.
 * Results are read from the getters and from the UI messages left in the history.
 */
#include "atexbus.h"
#include "mosquittobroker.h"

#include "libdevicebus/devices/velkdevicelib.h"
#include "libdevicebus/gatewaybox.h"
#include "libdevicebus/pseudoterminal.h"
#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/cvelkreel.h"
#include "libdevicesystem/monitors/snapshotprovider.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;

namespace {

// QSettings objects for the same organisation and application share their values within a process,
// so a later reader sees the port at once. The value outlives the test that sets it, which is why
// init puts it back to can1.
void setBusPort(const QString &port)
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("CANBUS_PORT"), port);
}

// Recognises the message by a fragment of its text, so rewording it makes the count 0. The history
// is cumulative; the count covers a single test only because init clears it.
int noDeviceMessages()
{
    int count = 0;
    for (UiMessage *m : UiMessenger::instance()->history()) {
        if (m->getBody().contains(QLatin1String("No connection to the devices")))
            ++count;
    }
    return count;
}

} // namespace

class TestFacade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nullBeforeInitialize();
    void connectedGatewayReturnsAfterFirstCheck();
    void withoutCanReturnsWithinItsBound();
    void serialGatewayThroughThePortSetting();
    void initializeQueuedBeforeBuildsNothingTwice();

private:
    MosquittoBroker m_broker;
};

void TestFacade::init()
{
    UiMessenger::instance()->clearHistory();
    // One test object serves all test functions, so the first init starts the broker and later
    // ones reuse it; port 0 is taken as not started yet. It has to run before its port can be
    // written to the settings below.
    if (m_broker.port() == 0)
        QVERIFY(m_broker.start());
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(m_broker.port()));
    // Two tests lower this wait and the setting outlives them, so each test starts again from ten
    // seconds.
    CApplicationSettings::instance()->setCustomSetting("CAN_GATEWAY_WAIT_MS", "10000");
    setBusPort("can1");
}

// QtTest runs this after a failed test too. The library goes down while the socket opener is still
// in place; the empty opener then replaces the lambda, which holds a descriptor of the finished
// test.
void TestFacade::cleanup()
{
    CVelkLibrary::finalize();
    velk::devicelib::CanSocketGateway::setSocketOpener({});
}

void TestFacade::nullBeforeInitialize()
{
    QCOMPARE(CVelkLibrary::getLibraryVersion(), QString("0.0.2"));
    QVERIFY(!CVelkLibrary::isInitialized());
    QVERIFY(!CVelkLibrary::getSystemDevices());
    QVERIFY(!CVelkLibrary::getATEXMonitor());
    QVERIFY(!CVelkLibrary::getSystemMonitor());
    QVERIFY(!CVelkLibrary::getCapability());
    QVERIFY(!CVelkLibrary::getReel());
    QVERIFY(!CVelkLibrary::getKelm());
    QVERIFY(!CVelkLibrary::getControlPanel());
    QVERIFY(!CVelkLibrary::getSystem());
    QVERIFY(!CVelkLibrary::getCamera());
    QVERIFY(!CVelkLibrary::getCrawler());
    QVERIFY(!CVelkLibrary::getPower());
    QVERIFY(!CVelkLibrary::getCameraPositionSensor());
    QVERIFY(!CVelkLibrary::getSetting());
    QVERIFY(!CVelkLibrary::getMqtt());
    QVERIFY(!CVelkLibrary::getCutter());
    QVERIFY(!CVelkLibrary::getSnapshotProvider());
    QVERIFY(!CVelkLibrary::checkGatewayHandler());
    CVelkLibrary::finalize(); // nothing to do, nothing breaks
    QVERIFY(!CVelkLibrary::getSystemDevices());
    QCOMPARE(CVelkLibrary::instance(), CVelkLibrary::instance());
}

void TestFacade::connectedGatewayReturnsAfterFirstCheck()
{
    AtexBus bus;
    int fds[2];
    // SOCK_SEQPACKET keeps message boundaries, so one write is one read at the other end, as on a
    // raw CAN socket. fds[0] goes to the library through the opener, fds[1] to the simulated bus.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    const int gatewayEnd = fds[0];
    velk::devicelib::CanSocketGateway::setSocketOpener(
            [gatewayEnd](const QString &) { return gatewayEnd; });
    bus.bus.reset(new SocketBus(fds[1], bus.sim));

    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(CVelkLibrary::initialize());
    const qint64 took = elapsed.elapsed();
    // The lower bound shows that at least one check interval was waited; the upper one shows that
    // initialize returned on success instead of using up the 10000 ms allowed by init.
    QVERIFY2(took >= CVelkLibrary::GatewayCheckIntervalMs && took < 3000,
             qPrintable(QString::number(took)));
    QVERIFY(CVelkLibrary::checkGatewayHandler());
    QCOMPARE(noDeviceMessages(), 0);

    velk::devicelib::System *system = CVelkLibrary::getSystemDevices();
    Velk::Atex::ATEXMonitor *monitor = CVelkLibrary::getATEXMonitor();
    IVelkMqtt *mqtt = CVelkLibrary::getMqtt();
    QVERIFY(system && monitor && mqtt);
    QCOMPARE(velk::devicelib::VelkDeviceLib::getSystem(), system);
    QTRY_VERIFY_WITH_TIMEOUT(static_cast<CVelkMqtt *>(mqtt)->client()->isConnectedToHost(), 10000);

    // The monitor was there before the bus: it saw the first identification cycle.
    QTRY_COMPARE_WITH_TIMEOUT(monitor->devices().size(), 3, 15000);

    // A repeated initialize has to succeed and leave the existing objects in place: callers may
    // hold these pointers.
    QVERIFY(CVelkLibrary::initialize());
    QCOMPARE(CVelkLibrary::getSystemDevices(), system);
    QCOMPARE(CVelkLibrary::getATEXMonitor(), monitor);
    QCOMPARE(CVelkLibrary::getMqtt(), mqtt);

    // The objects attached to their devices before the bus came up.
    QVERIFY(CVelkLibrary::getCapability()->isCrawlerInGeneralAvailable());
    QVERIFY(static_cast<CVelkReel *>(CVelkLibrary::getReel())->reelDevice());
    QVERIFY(static_cast<CVelkCrawler *>(CVelkLibrary::getCrawler())->crawlerDevice());

    QStringList deleted;
    const QList<QPair<QObject *, QString>> watched{
            {CVelkLibrary::getCapability(), "capability"},
            {CVelkLibrary::getReel(), "reel"},
            {CVelkLibrary::getKelm(), "kelm"},
            {CVelkLibrary::getControlPanel(), "panel"},
            {CVelkLibrary::getSystem(), "system"},
            {CVelkLibrary::getCamera(), "camera"},
            {CVelkLibrary::getCrawler(), "crawler"},
            {CVelkLibrary::getPower(), "power"},
            {CVelkLibrary::getCutter(), "cutter"},
            {CVelkLibrary::getSetting(), "setting"},
            {CVelkLibrary::getCameraPositionSensor(), "position"},
            {CVelkLibrary::getSystemMonitor(), "monitor"},
            {CVelkLibrary::getSnapshotProvider(), "snapshots"},
    };
    for (const auto &w : watched) {
        QVERIFY2(w.first, qPrintable(w.second));
        // destroyed is emitted from QObject's own destructor, when the derived part is already
        // gone, so the lambda only records a name and never touches the object.
        const QString name = w.second;
        connect(w.first, &QObject::destroyed, this, [&deleted, name] { deleted << name; });
    }
    connect(monitor, &QObject::destroyed, this, [&deleted] { deleted << "atex"; });
    connect(system, &QObject::destroyed, this, [&deleted] { deleted << "bus"; });
    connect(mqtt, &QObject::destroyed, this, [&deleted] { deleted << "mqtt"; });
    CVelkLibrary::finalize();
    // The exact order is compared. The objects from "setting" to "atex" go before "bus", and
    // "mqtt", "cutter" and "snapshots" after it, so moving one deletion in finalize fails here
    // even if nothing crashes.
    QCOMPARE(deleted, QStringList({"setting", "position", "power", "crawler", "camera", "system",
                                   "panel", "kelm", "reel", "capability", "monitor", "atex", "bus",
                                   "mqtt", "cutter", "snapshots"}));
    QVERIFY(!CVelkLibrary::getSystemDevices());
    QVERIFY(!CVelkLibrary::getMqtt());
    QVERIFY(!velk::devicelib::VelkDeviceLib::getSystem());
}

void TestFacade::withoutCanReturnsWithinItsBound()
{
    CApplicationSettings::instance()->setCustomSetting("CAN_GATEWAY_WAIT_MS", "300");
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!CVelkLibrary::initialize());
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(noDeviceMessages(), 1);
    QVERIFY(CVelkLibrary::getSystemDevices());
    QVERIFY(CVelkLibrary::getATEXMonitor());
    // MQTT goes on without devices.
    auto *mqtt = static_cast<CVelkMqtt *>(CVelkLibrary::getMqtt());
    QTRY_VERIFY_WITH_TIMEOUT(mqtt->client()->isConnectedToHost(), 10000);
    // The first call reported false after its 300 ms, yet the objects exist, so this one returns
    // true and adds no second message.
    QVERIFY(CVelkLibrary::initialize());
    QCOMPARE(noDeviceMessages(), 1);
}

void TestFacade::serialGatewayThroughThePortSetting()
{
    NodeSimulator sim;
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    GatewayBox box(pty, sim);
    setBusPort(pty.slaveName() + ";115200");

    QVERIFY(CVelkLibrary::initialize());
    QTRY_COMPARE_WITH_TIMEOUT(CVelkLibrary::getSystemDevices()->getDeviceCount(), 3, 15000);
    // value(0) gives an empty string when no line has arrived, so a silent library fails the
    // comparison instead of reading past the list.
    QCOMPARE(box.lines.value(0), QString("VER"));
}

void TestFacade::initializeQueuedBeforeBuildsNothingTwice()
{
    // The zoom controller may call initialize from a queued call that runs inside the wait.
    CApplicationSettings::instance()->setCustomSetting("CAN_GATEWAY_WAIT_MS", "200");
    velk::devicelib::System *seenInside = nullptr;
    IVelkMqtt *mqttInside = nullptr;
    bool innerResult = false;
    // The zero timer fires as soon as initialize processes events while waiting. The captured
    // locals are still alive then, because the outer call has not returned.
    QTimer::singleShot(0, this, [&] {
        seenInside = CVelkLibrary::getSystemDevices();
        innerResult = CVelkLibrary::initialize();
        mqttInside = CVelkLibrary::getMqtt();
    });
    CVelkLibrary::initialize();
    // A null pointer here would mean that the timer never ran inside the wait, or ran before the
    // device system was built; either way the comparisons below would prove nothing.
    QVERIFY(seenInside);
    QVERIFY(innerResult);
    QCOMPARE(CVelkLibrary::getSystemDevices(), seenInside);
    QCOMPARE(CVelkLibrary::getMqtt(), mqttInside);
    QCOMPARE(velk::devicelib::VelkDeviceLib::getSystem(), seenInside);
}

QTEST_MAIN(TestFacade)
#include "tst_facade.moc"
