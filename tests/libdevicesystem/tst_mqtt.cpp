/*
 * Runs CVelkMqtt against a mosquitto broker that is started afresh for each test. A test publishes
 * through the broker, the client takes the messages in, and the test then looks at the device
 * list, the signals, the operator messages or the log. Delivery is asynchronous, so the checks
 * poll with the QTRY macros, and many tests publish a last harmless message whose arrival shows
 * that the earlier ones were handled. The settings and the UiMessenger history are process-wide,
 * so init() prepares them before a test makes its client.
 */
#include "mosquittobroker.h"

#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/monitors/systemmonitor.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Velk::Library;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;

namespace {

// Counts over the whole history, which init() clears, so the result covers the running test only.
int mqttMessagesWithCode(quint32 errorCode)
{
    int count = 0;
    for (UiMessage *m : UiMessenger::instance()->history()) {
        if (m->getErrorCode() == errorCode)
            ++count;
    }
    return count;
}

// The peak memory of this process so far, in KiB.
qint64 peakMemoryKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For a line like "VmHWM: 51200 kB", mid(6) drops the label, trimmed() the padding, and
        // the first part gives 51200. The mark never falls, so the difference of two calls is the
        // growth of the peak between them.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

// QtTest runs the test slots in the order of declaration, with init() before and cleanup() after
// each one, or around each row where a slot ending in _data supplies rows.
class TestMqtt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void heartbeatEverySecond();
    void peerConnectedFollowsHeartbeats();
    void heartbeatListsADeviceAtOnce();
    void repeatedAttributeChangesListOnce();
    void retainedMessagesWaitForTheBroker();
    void rpiMessageReachesFirstMatchingDevice();
    void crawlerCanErrorOncePerRisingEdge();
    void otherTopicsArePassedOn();
    void clientErrorShownOncePerLoss();
    void clientErrorHeldBackShowsOnce();
    void hostileAttributesRefused_data();
    void hostileAttributesRefused();
    void madeUpDevicesKeepTheListBounded();

private:
    // Makes a new client and waits until it is connected. Tests that need the first connection to
    // fail build m_mqtt themselves instead.
    void startClient()
    {
        m_mqtt.reset(new CVelkMqtt);
        m_mqtt->startMqttClient();
        QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->client()->isConnectedToHost(), 10000);
    }

    QScopedPointer<MosquittoBroker> m_broker;
    QScopedPointer<CVelkMqtt> m_mqtt;
};

// A failed check in here makes QtTest skip the test function, so no test goes on without a broker.
// The port is stored before any client exists.
void TestMqtt::init()
{
    m_broker.reset(new MosquittoBroker);
    QVERIFY(m_broker->start());
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(m_broker->port()));
    UiMessenger::instance()->clearHistory();
}

void TestMqtt::cleanup()
{
    // The on-screen flag is process-wide: answer what this test left open.
    for (UiMessage *m : UiMessenger::instance()->history()) {
        if (m->getErrorCode() == 0x80300033u)
            m->finish(Tavrin::Base::UiMessageTypes::Accepted);
    }
    // The client goes first: if the broker stopped under a living client, that client could report
    // the loss and open a new message after the loop has answered the old ones.
    m_mqtt.reset();
    m_broker.reset();
}

void TestMqtt::heartbeatEverySecond()
{
    MosquittoWatcher watcher;
    QVERIFY(watcher.start(m_broker->port(), "#"));
    startClient();
    QTRY_VERIFY_WITH_TIMEOUT(watcher.linesOn("devices/RT850-1/heartbeat").size() >= 5, 15000);
    const QList<MosquittoWatcher::Line> beats = watcher.linesOn("devices/RT850-1/heartbeat");
    for (const MosquittoWatcher::Line &beat : beats) // mosquitto_sub shows no payload as "(null)"
        QVERIFY2(beat.payload.isEmpty() || beat.payload == "(null)", qPrintable(beat.payload));
    // Four periods of the 1000 ms timer; the bounds leave room for a loaded machine.
    const qint64 span = beats.at(4).atMs - beats.at(0).atMs;
    QVERIFY2(span >= 3600 && span <= 6000, qPrintable(QString::number(span)));
}

void TestMqtt::peerConnectedFollowsHeartbeats()
{
    qint64 now = 1000000;
    startClient();
    // Replaced before the heartbeat is published, so the beat is stamped with 1000000 and the test
    // moves time by changing now, without waiting.
    m_mqtt->setClock([&now] { return now; });
    QVERIFY(m_broker->publish("devices/peer1/heartbeat", {}));
    QTRY_COMPARE_WITH_TIMEOUT(m_mqtt->getDeviceList().value("peer1").value("connected"),
                              QString("true"), 10000);

    // Exactly at the limit the peer still counts as connected; one millisecond later it does not.
    // Even a minute after that it keeps its entry and has lost only the connected state.
    now += CVelkMqtt::HeartbeatTimeoutMs;
    m_mqtt->checkDeviceList();
    QCOMPARE(m_mqtt->getDeviceList().value("peer1").value("connected"), QString("true"));
    now += 1;
    m_mqtt->checkDeviceList();
    QCOMPARE(m_mqtt->getDeviceList().value("peer1").value("connected"), QString("false"));
    now += 60000;
    m_mqtt->checkDeviceList();
    QVERIFY(m_mqtt->getDeviceList().contains("peer1"));
}

void TestMqtt::heartbeatListsADeviceAtOnce()
{
    startClient();
    // Looked at right after the client has handled the heartbeat, before any device check.
    bool listedWhenHeard = false;
    bool heard = false;
    // The list is read inside the slot, because polling it from the test would also pass if a
    // later periodic check had added the device.
    connect(m_mqtt->client(), &MqttClient::received, this,
            [&](const QString &topic, const QByteArray &) {
                if (topic != QLatin1String("devices/peer9/heartbeat") || heard)
                    return;
                heard = true;
                const MqttDeviceList list = m_mqtt->getDeviceList();
                listedWhenHeard = list.value("peer9").value("connected") == QLatin1String("true");
            });
    QVERIFY(m_broker->publish("devices/peer9/heartbeat", {}));
    QTRY_VERIFY_WITH_TIMEOUT(heard, 10000);
    QVERIFY(listedWhenHeard);
}

void TestMqtt::repeatedAttributeChangesListOnce()
{
    startClient();
    int changesOfPeer = 0;
    connect(m_mqtt.data(), &IVelkMqtt::deviceListChanged, this,
            [&changesOfPeer](const MqttDeviceList &list) {
                if (list.contains("peer2"))
                    ++changesOfPeer;
            });
    QVERIFY(m_broker->publish("devices/peer2/display_name", {"Cam", "Cam"}));
    QVERIFY(m_broker->publish("devices/peer2/version", {"1.2"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_mqtt->getDeviceList().value("peer2").value("version"),
                              QString("1.2"), 10000);
    // Three messages, two changes: the first "Cam" creates the entry, the second equals the stored
    // value and emits nothing, and the version is the second change.
    QCOMPARE(changesOfPeer, 2);
    const QMap<QString, QString> peer = m_mqtt->getDeviceList().value("peer2");
    QCOMPARE(peer.value("display_name"), QString("Cam"));
    QCOMPARE(peer.value("connected"), QString("false"));
}

void TestMqtt::retainedMessagesWaitForTheBroker()
{
    startClient();
    QVERIFY(m_broker->publish("devices/piA/product_id", {"117440530"}));
    QVERIFY(m_broker->publish("devices/piB/product_id", {"117440530"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().contains("piB"), 10000);

    m_broker->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!m_mqtt->client()->isConnectedToHost(), 10000);
    // With the broker away each call returns 0, whether the message is kept or not. The last
    // argument, retain, decides that: the version is sent without it and is lost, as checked
    // further down.
    QCOMPARE(m_mqtt->sendDevicesMessage("product_id", 17, true), ushort(0));
    QCOMPARE(m_mqtt->sendDevicesMessage("display_name", "Panel", true), ushort(0));
    QCOMPARE(m_mqtt->sendDevicesMessage("version", "2.0.0", false), ushort(0));
    QCOMPARE(m_mqtt->sendRpiMessage("requestLatency", 300, true), ushort(0));

    QList<QStringList> seen; // the unit's own attributes as they come back, in order
    connect(m_mqtt.data(), &IVelkMqtt::deviceListChanged, this,
            [&seen](const MqttDeviceList &list) { seen.append(list.value("RT850-1").keys()); });
    QVERIFY(m_broker->start());
    MosquittoWatcher watcher;
    QVERIFY(watcher.start(m_broker->port(), "rpi/#"));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->client()->isConnectedToHost(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
            m_mqtt->getDeviceList().value("RT850-1").value("display_name") == "Panel", 10000);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.lines().size(), 2, 10000);

    QCOMPARE(m_mqtt->getDeviceList().value("RT850-1").value("product_id"), QString("17"));
    QVERIFY(!m_mqtt->getDeviceList().value("RT850-1").contains("version"));
    QVERIFY(seen.size() >= 2);
    // The first change after the reconnection shows product_id without display_name, so the kept
    // messages went out in the order of the calls.
    QVERIFY(seen.at(0).contains("product_id"));
    QVERIFY(!seen.at(0).contains("display_name"));
    QStringList rpi;
    for (const MosquittoWatcher::Line &line : watcher.lines())
        rpi.append(line.topic + ' ' + line.payload);
    // Sorted because the order of arrival is not under test. With retain the message goes to both
    // devices with the matching product id; without it, as in the next test, to one.
    rpi.sort();
    QCOMPARE(rpi, QStringList({"rpi/piA/requestLatency 300", "rpi/piB/requestLatency 300"}));
}

void TestMqtt::rpiMessageReachesFirstMatchingDevice()
{
    startClient();
    QCOMPARE(m_mqtt->sendRpiMessage("requestRestart", QString(), false), ushort(0));
    QVERIFY(m_broker->publish("devices/piB/product_id", {"117440530"}));
    QVERIFY(m_broker->publish("devices/other/product_id", {"5"}));
    // piA comes last and with blanks around the number, yet it is the one chosen: the blanks do
    // not count, and first means first by id, not by arrival.
    QVERIFY(m_broker->publish("devices/piA/product_id", {"  117440530 "}));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().contains("piA"), 10000);

    MosquittoWatcher watcher;
    QVERIFY(watcher.start(m_broker->port(), "#"));
    QVERIFY(m_mqtt->sendRpiMessage("requestRestart", QString(), false) != 0);
    // Sent after the request, so once the marker is seen, a stray request to piB or other would
    // have been seen too.
    QVERIFY(m_mqtt->sendMqttMessage("marker/done", QVariant("1"), false) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.linesOn("marker/done").isEmpty(), 10000);
    QCOMPARE(watcher.linesOn("rpi/piA/requestRestart").size(), 1);
    QCOMPARE(watcher.linesOn("rpi/piB/requestRestart").size(), 0);
    QCOMPARE(watcher.linesOn("rpi/other/requestRestart").size(), 0);
}

void TestMqtt::crawlerCanErrorOncePerRisingEdge()
{
    startClient();
    QSignalSpy passedOn(m_mqtt.data(), &IVelkMqtt::mqttMessageReceived);
    // The sequence has two rising edges, the first and the fourth value; the repeated true opens
    // no second message. The flag itself follows the last value.
    QVERIFY(m_broker->publish("crawler/system/can_error", {"true", "true", "false", "true"}));
    QVERIFY(m_broker->publish("crawler/zoom/rotation", {"1"}));
    QTRY_VERIFY_WITH_TIMEOUT(!passedOn.isEmpty(), 10000);
    QCOMPARE(mqttMessagesWithCode(0x80300037u), 2);
    QVERIFY(m_mqtt->isCrawlerCanError());
    QCOMPARE(passedOn.count(), 1); // the CAN error topic itself is not passed on
}

void TestMqtt::otherTopicsArePassedOn()
{
    startClient();
    QSignalSpy passedOn(m_mqtt.data(), &IVelkMqtt::mqttMessageReceived);
    QVERIFY(m_broker->publish("crawler/zoom/zoomRectangleChanged", {"10,20,970,560"}));
    // With only two levels this names no attribute of a device, so it is neither listed nor passed
    // on: three messages are published and two signals expected.
    QVERIFY(m_broker->publish("devices/short", {"x"}));
    QVERIFY(m_broker->publish("rt850/jitterbuffer/requestLatency", {"120"}));
    QTRY_COMPARE_WITH_TIMEOUT(passedOn.count(), 2, 10000);
    QCOMPARE(passedOn.at(0).at(0).toString(), QString("crawler/zoom/zoomRectangleChanged"));
    QCOMPARE(passedOn.at(0).at(1).toByteArray(), QByteArray("10,20,970,560"));
    QCOMPARE(passedOn.at(1).at(1).toInt(), 120);
    QVERIFY(!m_mqtt->getDeviceList().contains("short"));
}

// The client retries every second: one box per loss of the broker, however often the operator
// answers it, and one more only after a connection was made and lost again.
void TestMqtt::clientErrorShownOncePerLoss()
{
    m_broker->stop();
    m_mqtt.reset(new CVelkMqtt);
    QSignalSpy errors(m_mqtt->client(), &MqttClient::error);
    // Counted as they come: an answered message deletes itself.
    int shown = 0;
    // Kept in a variable so that it can be cut at the end: the slot writes to the local shown,
    // while its context, the test object, outlives this function.
    const QMetaObject::Connection counting = connect(
            UiMessenger::instance(), &UiMessenger::displayNotification, this,
            [&shown](UiMessage *message) { shown += message->getErrorCode() == 0x80300033u; });
    const auto boxes = [&shown] {
        return shown;
    };
    m_mqtt->startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 3, 15000); // reconnection keeps failing
    QCOMPARE(boxes(), 1);

    // Answered: the retries that follow are logged, not shown.
    UiMessenger::instance()->currentMessage()->finish(Tavrin::Base::UiMessageTypes::Accepted);
    int before = errors.count();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= before + 3, 15000);
    QCOMPARE(boxes(), 1);

    // Back, then lost again: one box more.
    QVERIFY(m_broker->start());
    // A successful connection shows no box but arms the next one: the loss below takes the count
    // from 1 to 2.
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->client()->isConnectedToHost(), 15000);
    QCOMPARE(boxes(), 1);
    m_broker->stop();
    before = errors.count();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= before + 3, 15000);
    QCOMPARE(boxes(), 2);
    disconnect(counting);
}

// Boxes held back while nobody can see them (the start) come once, not once per retry.
void TestMqtt::clientErrorHeldBackShowsOnce()
{
    m_broker->stop();
    // Held before the client starts, so at least three failures pass with nothing shown. The
    // release then gives one box, not one for each failure.
    UiMessenger::instance()->holdNotifications();
    m_mqtt.reset(new CVelkMqtt);
    QSignalSpy errors(m_mqtt->client(), &MqttClient::error);
    QSignalSpy shown(UiMessenger::instance(), &UiMessenger::displayNotification);
    m_mqtt->startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 3, 15000);
    QCOMPARE(shown.count(), 0);
    UiMessenger::instance()->releaseNotifications();
    QTRY_COMPARE(shown.count(), 1);
    UiMessenger::instance()->currentMessage()->finish(Tavrin::Base::UiMessageTypes::Accepted);
    // The box shown on release is the one for this loss, so further failures after the answer add
    // none.
    const int before = errors.count();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= before + 2, 15000);
    QCOMPARE(shown.count(), 1);
}

void TestMqtt::hostileAttributesRefused_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("logged");
    QTest::newRow("display name of 4 MiB") << "devices/big/display_name" << QByteArray(4 << 20, 'x')
                                           << "big" << false << "value longer than 256 bytes";
    // The limit is inclusive: 256 bytes are stored, while the 4 << 20 = 4194304 bytes above are
    // refused.
    QTest::newRow("value of 256 bytes")
            << "devices/fits/display_name" << QByteArray(256, 'x') << "fits" << true << "";
    QTest::newRow("empty device id")
            << "devices//product_id" << QByteArray("5") << "" << false << "empty device id";
    QTest::newRow("device id of 65 characters")
            << "devices/" + QString(65, 'd') + "/version" << QByteArray("1") << QString(65, 'd')
            << false << "device id longer than 64 characters";
    QTest::newRow("product id NaN") << "devices/nan/product_id" << QByteArray("NaN") << "nan"
                                    << false << "value is no decimal number";
    QTest::newRow("product id between blanks")
            << "devices/spaced/product_id" << QByteArray(" 117440530 ") << "spaced" << true << "";
    QTest::newRow("sink flag yes") << "devices/sink/torvik_sink" << QByteArray("yes") << "sink"
                                   << false << "value is no decimal number";
    // A peer cannot declare itself connected: the attribute is refused even with a well-formed
    // value.
    QTest::newRow("connected without a heartbeat")
            << "devices/fake/connected" << QByteArray("true") << "fake" << false
            << "the connected state comes from heartbeats only";
}

void TestMqtt::hostileAttributesRefused()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QString, device);
    QFETCH(bool, stored);
    QFETCH(QString, logged);
    LogCapture log;
    startClient();
    QVERIFY(m_broker->publishBytes(topic, payload));
    // The next good attribute is taken; by then the hostile one has been seen.
    QVERIFY(m_broker->publish("devices/marker/version", {"2"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().contains("marker"), 10000);
    const MqttDeviceList list = m_mqtt->getDeviceList();
    // A refused attribute must not leave an entry behind: the device is absent, not merely without
    // the value.
    QCOMPARE(list.contains(device), stored);
    if (stored)
        QCOMPARE(list.value(device).value("connected"), QString("false"));
    if (!logged.isEmpty())
        QVERIFY2(log.content().contains(logged), qPrintable(log.content()));
}

void TestMqtt::madeUpDevicesKeepTheListBounded()
{
    constexpr int MadeUp = 7000;
    startClient();
    // Placed before the monitor is built and asked for its update, and taken out at the end
    // because cleanup() deletes the client.
    FrontPeers::placeMqtt(m_mqtt.data());
    SystemMonitor monitor(nullptr, nullptr);
    monitor.triggerNetworkDevicesUpdate();
    QSignalSpy rows(&monitor, &SystemMonitor::infoNetworkDeviceMonitorUpdate);
    // A device alive by its heartbeats keeps its place through the flood.
    QVERIFY(m_broker->publish("devices/keeper/heartbeat", {}));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().value("keeper").value("connected") == "true",
                             10000);
    // The unit's own heartbeat comes back through the broker; the flood starts once it is listed.
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().contains(CVelkMqtt::clientIdentifier()),
                             10000);

    QList<QPair<QString, QByteArray>> flood;
    for (int i = 0; i < MadeUp; ++i)
        flood.append({QString("devices/made-up-%1/display_name").arg(i, 4, 10, QChar('0')),
                      QByteArray("Ghost")});
    // Published last, so once it is listed the flood has been handled. It also shows that a full
    // list still takes a new device, for which another entry makes way.
    flood.append({QStringLiteral("devices/zz-last/version"), QByteArray("1.0")});
    const qint64 before = peakMemoryKib();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_broker->publishAll(flood));
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->getDeviceList().contains("zz-last"), 30000);
    // The wait above allows 30 s, more than this limit of 20 s, so a slow run can still reach this
    // check and fail with the time it took.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(peakMemoryKib() - before < 64 * 1024);

    const MqttDeviceList list = m_mqtt->getDeviceList();
    // Of the 7000 made-up ids, plus keeper, zz-last and the unit, exactly MaxDevices remain, and
    // the two with heartbeats must be among them.
    QCOMPARE(list.size(), CVelkMqtt::MaxDevices);
    QVERIFY(list.contains("keeper"));
    QVERIFY(list.contains("RT850-1"));
    // Each new device changes about one row, not all of them.
    QVERIFY2(rows.size() < 3 * MadeUp, qPrintable(QString::number(rows.size())));
    FrontPeers::placeMqtt(nullptr);
}

QTEST_MAIN(TestMqtt)
#include "tst_mqtt.moc"
