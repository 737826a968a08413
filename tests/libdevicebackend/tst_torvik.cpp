/*
 * Drives MeasurementTorvik through its states with fake camera, crawler, panel and reel, and
 * checks the device calls, MQTT messages and data files that result. Each test starts from fresh
 * fakes handed out through MeasurementDevices; tests that need a recording device replace the fake
 * MQTT client by a real one on a Mosquitto broker of their own. A run goes from elevator and
 * camera preparation to ready, then to measuring, pause and end. The ToF type waits for a sink's
 * feedback before it measures, the laser type does not. Later tests cover file numbering, the
 * sample queue and the JSON records.
 */
#include "measurementfakes.h"

#include "libdevicesystem/mosquittobroker.h"
#include "testsupport/logcapture.h"

#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/measurement/tofrecords.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using Velk::Library::CVelkMqtt;
using Velk::Library::IVelkCamera;
using Velk::Measurement::CameraHead;
using Velk::Measurement::MeasurementDevices;
using Velk::Measurement::MeasurementTorvik;

namespace TorvikTest {

// The calls of one name to a fake, in order.
QList<QVariantList> argsOf(const InterfaceFakeBase &fake, const QString &name)
{
    // The list is empty when the call never came, so a test that takes first() or last() from it
    // relies on at least one such call.
    QList<QVariantList> out;
    for (const FakeCall &call : fake.calls) {
        if (call.name == name)
            out.append(call.args);
    }
    return out;
}

QString jsonLine(int state, int type)
{
    QJsonObject object{{"state", state}, {"type", type}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// The state payloads the watcher saw, as "state/type".
QStringList statesSeen(const MosquittoWatcher &watcher)
{
    // Only the state number is added, not the type. Camera id and calibration go into the same
    // list with marks of their own, so one comparison covers the order across all three topics. A
    // state payload that is not a JSON object counts as "0".
    QStringList out;
    for (const auto &line : watcher.lines()) {
        if (line.topic == "system/features/torvik/state") {
            const QJsonObject o = QJsonDocument::fromJson(line.payload.toUtf8()).object();
            out.append(QString::number(o.value("state").toInt()));
        } else if (line.topic == "system/features/torvik/cameraId") {
            out.append("id:" + line.payload);
        } else if (line.topic == "system/features/torvik/laserCalibration") {
            out.append("cal");
        }
    }
    return out;
}

} // namespace TorvikTest

using namespace TorvikTest;

// Qt Test uses one object for all the tests and runs init() and cleanup() around each test and
// each data row. The project directory therefore lives through the whole run, and only its Torvik
// folder is emptied in between.
class TestTorvik : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tofRunOverTheBroker();
    void laserRunPreparesAndPutsTheCameraBack();
    void losingTheLastSinkPauses();
    void feedbackWithoutASinkIsIgnored();
    void failedDataFileEntersError();
    void recordWriteFailureIsReportedOnce();
    void redoStopsThePreparationAndDiscardsOnlyProjectFiles();
    void refusedCameras_data();
    void refusedCameras();
    void fileNumbering();
    void aNewScanStartsAtMetreZero();
    void queueKeepsTheNewest();
    void takeAndClearUnderLoad();
    void records();

private:
    // Makes the fakes and the given client the devices that the measurement code gets. The client
    // is not owned and must stay alive until the devices are cleared or placed again.
    void placeDevices(Velk::Library::IVelkMqtt *mqtt);
    // Swaps the fake MQTT client for a real, connected one. The tests call it before they
    // construct their MeasurementTorvik.
    void startClient();
    void announceSink(const QString &device);
    // Its heartbeats stop: disconnected at the client's next check.
    void loseSink();
    void prepare(MeasurementTorvik &torvik);
    // Ends in a slash, so file names can be appended directly.
    QString torvikFolder() const { return m_project.path() + "/Module/Laser/Torvik/"; }

    std::unique_ptr<MosquittoBroker> m_broker;
    std::unique_ptr<CVelkMqtt> m_mqtt;
    std::unique_ptr<MeasurementCamera> m_camera;
    std::unique_ptr<FakeIVelkCapability> m_capability;
    std::unique_ptr<FakeIVelkCrawler> m_crawler;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<FakeIVelkReel> m_reel;
    std::unique_ptr<FakeIVelkMqtt> m_fakeMqtt;
    std::unique_ptr<OverlaySwitch> m_overlay;
    QTemporaryDir m_project;
    // Kept apart from m_project so that a test can point the measurement at a folder that does not
    // exist.
    QString m_projectFolder;
    CameraHead m_head{true, 151};
    int m_messages = 0;
    // The messages handed out by showTorvikDeviceMessage. They have no parent here, so init() and
    // cleanup() delete them.
    QList<Tavrin::UiMessenger::UiMessage *> m_shown;
    // The MQTT client's clock, which stands still unless a test moves it.
    qint64 m_mqttNow = 1000000;
};

void TestTorvik::init()
{
    m_camera = std::make_unique<MeasurementCamera>();
    m_capability = std::make_unique<FakeIVelkCapability>();
    m_crawler = std::make_unique<FakeIVelkCrawler>();
    m_panel = std::make_unique<FakeIVelkControlPanel>();
    m_reel = std::make_unique<FakeIVelkReel>();
    m_fakeMqtt = std::make_unique<FakeIVelkMqtt>();
    m_overlay = std::make_unique<OverlaySwitch>();
    // In decimal this is 9895937, the form in which the id is expected on MQTT and in the data
    // file.
    m_camera->values.insert("getCameraId", 0x970001u);
    m_panel->values.insert("isJoystickEnabled", true);
    QVERIFY(QDir().mkpath(torvikFolder()));
    m_projectFolder = m_project.path() + "/";
    m_head = CameraHead{true, 151};
    m_messages = 0;
    qDeleteAll(m_shown);
    m_shown.clear();
    // Has to come after the fakes are made: the MQTT pointer is passed by value, while the other
    // devices are looked up through this at each call.
    placeDevices(m_fakeMqtt.get());
}

void TestTorvik::cleanup()
{
    // The placed devices hold a plain pointer to the client, so they are cleared before the client
    // goes. The client in turn goes before the broker it is connected to.
    MeasurementDevices::clear();
    m_mqtt.reset();
    m_broker.reset();
    qDeleteAll(m_shown);
    m_shown.clear();
    // Left-over files would shift the numbering: the next test expects its first data file to be
    // TOF_0001.json.
    QDir(torvikFolder()).removeRecursively();
}

void TestTorvik::placeDevices(Velk::Library::IVelkMqtt *mqtt)
{
    MeasurementDevices devices;
    devices.camera = [this]() {
        return m_camera.get();
    };
    devices.capability = [this]() {
        return m_capability.get();
    };
    devices.crawler = [this]() {
        return m_crawler.get();
    };
    devices.controlPanel = [this]() {
        return m_panel.get();
    };
    devices.reel = [this]() {
        return m_reel.get();
    };
    // Captures the pointer itself, so a change of client takes effect only through another
    // placeDevices() call, as startClient() makes.
    devices.mqtt = [mqtt]() {
        return mqtt;
    };
    devices.cameraHead = [this]() {
        return m_head;
    };
    // Always succeeds with fixed values, so a calibration is at hand whenever the preparation asks
    // for one.
    devices.laserCalibration = [](double &slope, double &intercept) {
        slope = 150000;
        intercept = 250000;
        return true;
    };
    devices.projectFolder = [this]() {
        return m_projectFolder;
    };
    // Each call counts and hands out a new message, which lets the tests check that a fault is
    // reported once and not repeatedly.
    devices.showTorvikDeviceMessage = [this]() {
        ++m_messages;
        auto *message = new Tavrin::UiMessenger::UiMessage;
        m_shown.append(message);
        return message;
    };
    MeasurementDevices::place(devices);
}

void TestTorvik::startClient()
{
    m_broker = std::make_unique<MosquittoBroker>();
    QVERIFY(m_broker->start());
    // The broker must be running before its port goes into the settings, and the port must be
    // there before the client starts, so that the client reaches this broker.
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(m_broker->port()));
    m_mqtt = std::make_unique<CVelkMqtt>();
    // One heartbeat keeps a sink connected until the test moves the clock on.
    m_mqttNow = 1000000;
    // The clock reads the field at each call, so moving m_mqttNow is enough to let heartbeats
    // expire without real waiting.
    m_mqtt->setClock([this] { return m_mqttNow; });
    m_mqtt->startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(m_mqtt->client()->isConnectedToHost(), 10000);
    // Places the devices a second time, now with the real client in place of the fake one from
    // init().
    placeDevices(m_mqtt.get());
}

// A recording device on the broker, as the client counts it: its flag retained (the client may
// not have subscribed yet when the test publishes), and connected by its heartbeats, which an
// empty payload cannot leave retained, so they are sent until one has come through.
void TestTorvik::announceSink(const QString &device)
{
    QVERIFY(m_broker->publish("devices/" + device + "/torvik_sink", {"1"}, true));
    // The whole map is compared, so both entries must be there and no other. An unknown device
    // gives an empty map, which keeps the loop going.
    const QMap<QString, QString> counted{{"torvik_sink", "1"}, {"connected", "true"}};
    QElapsedTimer clock;
    clock.start();
    // Sends a heartbeat about every 50 ms for at most 10 s. Heartbeats that arrive before the
    // client has subscribed are lost, hence the repeats.
    while (m_mqtt->getDeviceList().value(device) != counted && clock.elapsed() < 10000) {
        QVERIFY(m_broker->publish("devices/" + device + "/heartbeat", {}));
        QTest::qWait(50);
        m_mqtt->checkDeviceList();
    }
    // Fails after a timeout and prints the map as it then stands.
    QCOMPARE(m_mqtt->getDeviceList().value(device), counted);
}

void TestTorvik::loseSink()
{
    // One millisecond past the timeout is enough to expire the last heartbeat. The check is called
    // directly, so the test need not wait for the client's own timer.
    m_mqttNow += CVelkMqtt::HeartbeatTimeoutMs + 1;
    m_mqtt->checkDeviceList();
}

// From the screen's entry to ReadyToMeasure.
void TestTorvik::prepare(MeasurementTorvik &torvik)
{
    // The shortest interval, so the stepwise camera preparation passes quickly. The first press
    // confirms the elevator and the second starts the preparation, which runs on in the event
    // loop; that is why only the last state is waited for.
    torvik.setTickInterval(1);
    torvik.setTorvikState(MeasurementTorvik::PrepareElevator);
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::PrepareCamera);
    torvik.playButtonPressed(false);
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::ReadyToMeasure, 20000);
}

void TestTorvik::tofRunOverTheBroker()
{
    startClient();
    MosquittoWatcher watcher;
    // Started before the MeasurementTorvik exists, because the expected list begins with the state
    // 0 that precedes the preparation.
    QVERIFY(watcher.start(m_broker->port(), "system/features/torvik/#", true));
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    prepare(torvik);
    QVERIFY(QFile::exists(torvikFolder() + "TOF_0001.json"));

    // An outside recording device announces itself.
    announceSink("sink1");
    // With false the button starts, pauses or resumes; with true, as further down, it ends the
    // run. A ToF run does not move the crawler yet: it first waits for the sink to say that it
    // records.
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::WaitingForRecording);
    QVERIFY(m_broker->publish("system/features/torvik/feedback", {"{\"state\":\"recording\"}"}));
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::Measuring, 10000);
    QCOMPARE(argsOf(*m_crawler, "setCrawlerSpeed").last().first().toInt(), -20);
    QVERIFY(m_crawler->callNames().contains("setCruiseControlOn"));
    QCOMPARE(m_panel->callNames().last(), QString("setJoystickEnabled"));

    // The counter reading comes first, so the samples after it are placed at 1.5 m. It also
    // becomes a record of its own in the file and on MQTT, but not an entry in the sample queue.
    emit m_reel->distanceCounterSectionChangedWithTime(1.5f, 100);
    emit m_camera->tofDataReceived(10, 500, 1, 101);
    emit m_camera->tofDataReceived(20, 510, 4, 102); // looks along the pipe: dropped
    // The largest 64-bit value. A double cannot hold it exactly, so it shows that timestamps
    // travel as JSON strings without losing digits.
    emit m_camera->tofDataReceived(30, 520, 2, Q_UINT64_C(18446744073709551615));
    // Three samples came in and the one with sensor number 4 was dropped, which leaves two.
    QCOMPARE(torvik.getTofTorvikData()->lockedSize(), 2);
    QCOMPARE(torvik.getTofTorvikData()->first().meterCounter, 1.5f);

    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Paused);
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::WaitingForRecording);
    QVERIFY(m_broker->publish("system/features/torvik/feedback", {"{\"state\":\"recording\"}"}));
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::Measuring, 10000);
    // A sample after the pause must go to the same file, behind the earlier records.
    emit m_camera->tofDataReceived(40, 530, 3, 103);
    torvik.playButtonPressed(true);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::End);
    // Ending the run closes the file and empties the queue, before the close button is pressed.
    QVERIFY(!torvik.isDataFileOpen());
    QCOMPARE(torvik.getTofTorvikData()->lockedSize(), 0);
    torvik.closeButtonPressed();

    // 1 and 2 are the two preparations, with camera id and calibration sent during the second.
    // Then come 3 ready, 4 waiting and 5 measuring, 6 for the pause, 4 and 5 again after the
    // resume, 7 for the end and 0 after the close button.
    const QStringList expected = {
            "0", "1", "2", "id:" + QString::number(0x970001u), "cal", "3", "4", "5", "6", "4",
            "5", "7", "0"};
    QTRY_COMPARE_WITH_TIMEOUT(statesSeen(watcher), expected, 10000);

    // A late subscriber sees the current state at once.
    MosquittoWatcher late;
    QVERIFY(late.start(m_broker->port(), "system/features/torvik/state", true));
    // Exactly one line: the broker keeps only the last retained message of a topic, not the
    // history.
    QTRY_COMPARE_WITH_TIMEOUT(late.lines().size(), 1, 10000);
    QCOMPARE(QJsonDocument::fromJson(late.lines().first().payload.toUtf8()).object(),
             (QJsonObject{{"state", 0}, {"type", 0}}));

    // The data file is JSON with the records in arrival order, as they went over MQTT.
    QProcess jq;
    // jq prints each record compactly on a line of its own with its keys in file order, so the
    // lines can be compared with the MQTT payloads as text. It also fails on a file that is not
    // valid JSON.
    jq.start("jq", {"-c", ".TofData[]", torvikFolder() + "TOF_0001.json"});
    QVERIFY(jq.waitForFinished(10000));
    QCOMPARE(jq.exitCode(), 0);
    const QStringList fileRecords =
            QString::fromUtf8(jq.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList sent;
    for (const auto &line : watcher.linesOn("system/features/torvik/data"))
        sent.append(line.payload);
    QCOMPARE(fileRecords, sent);
    // One counter reading, two samples before the pause and one after it.
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent.at(0), QString("{\"metercounter\":1.5,\"payloadId\":1,\"timestamp\":\"100\"}"));
    QCOMPARE(sent.at(2), QString("{\"angle\":30,\"distance\":520,\"payloadId\":2,"
                                 "\"timestamp\":\"18446744073709551615\",\"tofId\":2}"));
    QProcess header;
    header.start("jq", {"-r", ".MeasurementInfo.Camera", torvikFolder() + "TOF_0001.json"});
    QVERIFY(header.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(header.readAllStandardOutput()).trimmed(),
             QString::number(0x970001u));
}

// The topics the scan sent on the fake client, with their payloads as text.
static QStringList sentOn(const InterfaceFakeBase &mqtt, const QString &topic)
{
    QStringList out;
    for (const QVariantList &args : argsOf(mqtt, "sendMqttMessage")) {
        if (args.at(0).toString() == topic)
            out.append(QString::fromUtf8(args.at(1).toByteArray()));
    }
    return out;
}

void TestTorvik::laserRunPreparesAndPutsTheCameraBack()
{
    // The values the camera reports before the run. They differ from one another, so a mix-up on
    // restoring would show. The light intensity is left unset and is expected back as 0.
    m_capability->values.insert("isCameraLedsAvailable", true);
    m_capability->values.insert("isCameraFocusAutoManualAvailable", true);
    m_camera->values.insert("getExtraLightIntensity", QVariant::fromValue(uchar(12)));
    m_camera->values.insert("getLedsIntensityFar", 40);
    m_camera->values.insert("getLedsIntensityLateral", 7);
    m_camera->values.insert("getPanPosition", QVariant::fromValue(short(15)));
    m_camera->values.insert("getTiltPosition", QVariant::fromValue(short(-5)));
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::Laser);
    // Reaches the crawler as -20 below, so the fraction is cut off; rounding would give -21.
    torvik.setTorvikCruiseSpeed(-20.7f);
    prepare(torvik);
    // Dark lights and LEDs are lit for the positioning, then everything but the laser goes out.
    QCOMPARE(argsOf(*m_camera, "setLightIntensity").first().first().toInt(), 30);
    QCOMPARE(argsOf(*m_camera, "setLightIntensity").last().first().toInt(), 0);
    QCOMPARE(argsOf(*m_camera, "setLedsIntensityNear").first().first().toInt(), 30);
    QCOMPARE(argsOf(*m_camera, "setLedsIntensityLateral").last().first().toInt(), 0);
    QCOMPARE(argsOf(*m_camera, "setTiltPosition").last().first().toInt(), 90);
    // The preparation alone must not ask for SEI data; the request belongs to the measuring.
    QCOMPARE(sentOn(*m_fakeMqtt, "crawler/stream/requestSeiTransmission"), QStringList());

    // The laser type goes straight to measuring, with no sink to wait for. The overlay is off from
    // here until the end of the run.
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Measuring);
    QVERIFY(!m_overlay->enabled);
    QCOMPARE(argsOf(*m_crawler, "setCrawlerSpeed").last().first().toInt(), -20);
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Paused);
    // A pause keeps the stream's SEI data coming.
    QCOMPARE(sentOn(*m_fakeMqtt, "crawler/stream/requestSeiTransmission"), QStringList{"true"});
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Measuring);
    // Forgets the calls of the preparation, so that the checks below see only what the end of the
    // run sets.
    m_camera->calls.clear();
    torvik.playButtonPressed(true);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::End);
    // The end takes back the request that this run made, so "false" follows the single "true".
    QCOMPARE(sentOn(*m_fakeMqtt, "crawler/stream/requestSeiTransmission"),
             (QStringList{"true", "false"}));
    QVERIFY(m_overlay->enabled);
    QCOMPARE(argsOf(*m_camera, "setLightIntensity").last().first().toInt(), 0);
    QCOMPARE(argsOf(*m_camera, "setExtraLightIntensity").last().first().toInt(), 12);
    QCOMPARE(argsOf(*m_camera, "setLedsIntensityFar").last().first().toInt(), 40);
    QCOMPARE(argsOf(*m_camera, "setLedsIntensityLateral").last().first().toInt(), 7);
    // Tilt back first, then pan.
    const QStringList names = m_camera->callNames();
    QVERIFY(names.lastIndexOf("setTiltPosition") < names.lastIndexOf("setPanPosition"));
    QCOMPARE(argsOf(*m_camera, "setTiltPosition").last().first().toInt(), -5);
    QCOMPARE(argsOf(*m_camera, "setPanPosition").last().first().toInt(), 15);
    torvik.closeButtonPressed();

    // The stream already carries its SEI data: the next run asks neither on nor off.
    emit m_fakeMqtt->mqttMessageReceived("crawler/stream/seiTransmission", QVariant(true));
    // Cleared so that the requests of the first run do not count in the second, which reuses the
    // same object after its close button.
    m_fakeMqtt->calls.clear();
    prepare(torvik);
    torvik.playButtonPressed(false);
    torvik.playButtonPressed(true);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::End);
    QCOMPARE(sentOn(*m_fakeMqtt, "crawler/stream/requestSeiTransmission"), QStringList());
}

void TestTorvik::losingTheLastSinkPauses()
{
    startClient();
    announceSink("sink2");
    MosquittoWatcher watcher;
    QVERIFY(watcher.start(m_broker->port(), "system/features/torvik/state", true));
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    prepare(torvik);
    torvik.playButtonPressed(false);
    QVERIFY(m_broker->publish("system/features/torvik/feedback", {"{\"state\":\"recording\"}"}));
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::Measuring, 10000);
    loseSink();
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::Paused, 10000);
    // One message for the lost sink. The loss also stops the camera's macro and sets the crawler
    // speed to 0.
    QCOMPARE(m_messages, 1);
    QVERIFY(m_camera->callNames().contains("stopMacro"));
    QCOMPARE(argsOf(*m_crawler, "setCrawlerSpeed").last().first().toInt(), 0);
    // Compares from the last "5" on, so the preparation states do not matter. The paused state is
    // expected twice.
    QTRY_COMPARE_WITH_TIMEOUT(statesSeen(watcher).mid(statesSeen(watcher).lastIndexOf("5")),
                              (QStringList{"5", "6", "6"}), 10000);
    // A short press resumes toward the device that was counted when the run started.
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::WaitingForRecording);
    torvik.cancelButtonPressed();
}

void TestTorvik::feedbackWithoutASinkIsIgnored()
{
    startClient();
    announceSink("sink3");
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    prepare(torvik);
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::WaitingForRecording);
    // Not JSON, and another state: nothing.
    QVERIFY(m_broker->publish("system/features/torvik/feedback", {"recording", "{\"state\":1}"}));
    // The sink goes; any client's "recording" must not start the crawler now.
    loseSink();
    // The message shows that the measurement has noticed the loss. Only then is the feedback sent,
    // otherwise it could arrive while the sink still counts.
    QTRY_COMPARE_WITH_TIMEOUT(m_messages, 1, 10000);
    QVERIFY(m_broker->publish("system/features/torvik/feedback", {"{\"state\":\"recording\"}"}));
    // Nothing visible happens when feedback is ignored, so the test gives the message a fixed time
    // to arrive before it looks at the state.
    QTest::qWait(500);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::WaitingForRecording);
    QVERIFY(!m_crawler->callNames().contains("setCruiseControlOn"));
    torvik.cancelButtonPressed();
}

void TestTorvik::failedDataFileEntersError()
{
    LogCapture log;
    // This folder is never created, so the data file cannot be opened.
    m_projectFolder = m_project.path() + "/missing/";
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    // The same steps as prepare(), which cannot be used here because it waits for ReadyToMeasure.
    torvik.setTickInterval(1);
    torvik.setTorvikState(MeasurementTorvik::PrepareElevator);
    torvik.playButtonPressed(false);
    torvik.playButtonPressed(false);
    QTRY_VERIFY_WITH_TIMEOUT(!torvik.isPreparing(), 20000);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Error);
    QCOMPARE(m_messages, 1);
    QVERIFY2(log.content().contains("[TorvikMeasurement]Failed to create Torvik TOF data storage "
                                    "file:"),
             qPrintable(log.content()));
    // The play button does not lead out of Error; only the cancel button returns to None.
    torvik.playButtonPressed(false);
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::Error);
    torvik.cancelButtonPressed();
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::None);
}

void TestTorvik::recordWriteFailureIsReportedOnce()
{
    LogCapture log;
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    // On Linux /dev/full can be opened, but writing to it fails as if the disk were full. That
    // gives write errors without filling a real one.
    QVERIFY(torvik.createDataStorageFile("/dev/full"));
    for (int i = 0; i < 3; ++i)
        torvik.onToFDataReceived(quint16(i), 100, 1, quint64(i));
    QCOMPARE(m_messages, 1);
    QCOMPARE(log.content().count("Failed to write Torvik TOF data"), 1);
    // A failed write does not cost the sample its place in the queue, so readers of the queue
    // still get all three.
    QCOMPARE(torvik.getTofTorvikData()->lockedSize(), 3); // still queued
    torvik.closeToFDataFile();
}

void TestTorvik::redoStopsThePreparationAndDiscardsOnlyProjectFiles()
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("keep.mp4");
    QFile(outside).open(QIODevice::WriteOnly);
    QVERIFY(QFile::exists(outside));
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::Laser);
    // A long interval keeps the preparation running until the redo button is pressed.
    torvik.setTickInterval(1000);
    torvik.setTorvikState(MeasurementTorvik::PrepareElevator);
    torvik.playButtonPressed(false);
    torvik.playButtonPressed(false);
    QVERIFY(torvik.isPreparing());
    // The path begins with the project folder but leads out of it. With /tmp/a as project and
    // /tmp/b as the other directory, /tmp/a/Module/Laser/Torvik/../../../../b/keep.mp4 is
    // /tmp/b/keep.mp4. A check that compared only the beginning of the text would let the file be
    // deleted.
    torvik.setVideofilePath(m_project.path() + "/Module/Laser/Torvik/../../../" + "../"
                            + QFileInfo(elsewhere.path()).fileName() + "/keep.mp4");
    torvik.redoButtonPressed();
    QVERIFY(!torvik.isPreparing());
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::PrepareCamera);
    QVERIFY(QFile::exists(outside));
    // The path is forgotten even though its file was left alone, so a later discard does not meet
    // it again.
    QVERIFY(torvik.videofilePath().isEmpty());

    // A video of the project and its index go.
    const QString video = torvikFolder() + "scan.mp4";
    const QString index = torvikFolder() + "scan.txt";
    QFile(video).open(QIODevice::WriteOnly);
    QFile(index).open(QIODevice::WriteOnly);
    torvik.setVideofilePath(video);
    // The index has the video's name with the ending .txt, and both are discarded together.
    QCOMPARE(torvik.getIndexFilepath(), index);
    torvik.cancelButtonPressed();
    QVERIFY(!QFile::exists(video));
    QVERIFY(!QFile::exists(index));
    QCOMPARE(torvik.torvikState(), MeasurementTorvik::None);
    // The camera was put back once: pan and tilt restored by the redo only.
    QCOMPARE(argsOf(*m_camera, "setTiltPosition").size(), 1);
}

void TestTorvik::refusedCameras_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("vantrel");
    QTest::addColumn<bool>("accepted");
    // Class 63 is accepted only with the extra hardware flag, 123 and 154 are accepted without it,
    // and 108 is refused.
    QTest::newRow("KLT40 without Vantrel") << 63 << false << false;
    QTest::newRow("KLT40 with Vantrel") << 63 << true << true;
    QTest::newRow("KLT40 HD mainboard") << 123 << false << true;
    QTest::newRow("KLT44") << 154 << false << true;
    QTest::newRow("BRT35") << 108 << false << false;
}

void TestTorvik::refusedCameras()
{
    QFETCH(int, classId);
    QFETCH(bool, vantrel);
    QFETCH(bool, accepted);
    m_head = CameraHead{true, classId};
    m_camera->values.insert("getHasVantrelHw", vantrel);
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    torvik.setTickInterval(1);
    // Starts one step later than prepare(), so a single press begins the camera preparation.
    torvik.setTorvikState(MeasurementTorvik::PrepareCamera);
    torvik.playButtonPressed(false);
    QTRY_VERIFY_WITH_TIMEOUT(!torvik.isPreparing(), 20000);
    QCOMPARE(torvik.torvikState(),
             accepted ? MeasurementTorvik::ReadyToMeasure : MeasurementTorvik::Error);
    // The refusal must come before the camera is changed: not one setter may have been called.
    if (!accepted) {
        for (const QString &name : m_camera->callNames())
            QVERIFY2(!name.startsWith("set"), qPrintable(name));
    }
    torvik.cancelButtonPressed();
}

void TestTorvik::fileNumbering()
{
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    // The temporary QFile creates an empty file and closes it at the end of the statement. Leaving
    // out 0002 makes a gap between the numbers.
    QVERIFY(QFile(torvikFolder() + "TOF_0001.json").open(QIODevice::WriteOnly));
    QVERIFY(QFile(torvikFolder() + "TOF_0003.json").open(QIODevice::WriteOnly));
    // The first free number is taken, not the highest plus one.
    QCOMPARE(torvik.generateToFDataFilePath(), torvikFolder() + "TOF_0002.json");
    // Closed before any record: the header, then "]" and "}".
    QVERIFY(torvik.createDataStorageFile(torvik.generateToFDataFilePath()));
    torvik.closeToFDataFile();
    QFile file(torvikFolder() + "TOF_0002.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Five lines, each ended by a newline, so the split yields a sixth, empty part.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QByteArray("{"));
    QVERIFY(lines.at(1).startsWith(" \"MeasurementInfo\": {\"Application\":"));
    QCOMPARE(lines.at(2), QByteArray("\"TofData\": ["));
    QCOMPARE(lines.at(3), QByteArray("]"));
    QCOMPARE(lines.at(4), QByteArray("}"));

    // Two records: the first as it is, the second on a line of its own after a comma.
    QVERIFY(torvik.createDataStorageFile(torvik.generateToFDataFilePath()));
    torvik.writeToFTorvikDataToFile("{\"a\":1}");
    torvik.writeToFTorvikDataToFile("{\"b\":2}");
    torvik.closeToFDataFile();
    // 0001 to 0003 exist by now, so the next free number is 0004.
    QFile second(torvikFolder() + "TOF_0004.json");
    QVERIFY(second.open(QIODevice::ReadOnly));
    // Skips the three header lines. The comma stands before each record but the first, so closing
    // the file needs no knowledge of which record was the last.
    QCOMPARE(second.readAll().split('\n').mid(3),
             (QList<QByteArray>{"{\"a\":1}", ",{\"b\":2}", "]", "}", ""}));
}

// The samples of a redone scan are placed from its own start, not at the last counter reading of
// the scan before; the redone scan writes a file of its own.
void TestTorvik::aNewScanStartsAtMetreZero()
{
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    torvik.setTorvikType(MeasurementTorvik::ToF);
    prepare(torvik);
    torvik.onSectionDistanceCounterChanged(12.5f, 1);
    torvik.onToFDataReceived(10, 500, 1, 2);
    // Taking the samples also empties the queue, so first() after the redo is a sample of the new
    // scan.
    QCOMPARE(torvik.takeToFTorvikData().first().meterCounter, 12.5f);

    torvik.redoButtonPressed();
    QVERIFY(QFile::exists(torvikFolder() + "TOF_0001.json"));
    // The redo went back to PrepareCamera, so one press is enough to prepare again.
    torvik.playButtonPressed(false);
    QTRY_COMPARE_WITH_TIMEOUT(torvik.torvikState(), MeasurementTorvik::ReadyToMeasure, 20000);
    QCOMPARE(torvik.dataFilePath(), torvikFolder() + "TOF_0002.json");
    torvik.onToFDataReceived(20, 510, 2, 3);
    // No counter reading has arrived since the redo. A kept reading would give 12.5 here.
    QCOMPARE(torvik.takeToFTorvikData().first().meterCounter, 0.0f);
    torvik.cancelButtonPressed();
}

void TestTorvik::queueKeepsTheNewest()
{
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    // The queue holds 20 samples. The 21st pushes out the oldest, so angles 2 to 21 remain.
    for (int i = 1; i <= 21; ++i)
        torvik.onToFDataReceived(quint16(i), 0, 1, quint64(i));
    const auto samples = torvik.takeToFTorvikData();
    QCOMPARE(samples.size(), 20);
    QCOMPARE(samples.first().angle, quint16(2));
    QCOMPARE(samples.last().angle, quint16(21));
    torvik.onToFDataReceived(7, 0, 1, 0);
    // Clearing drops the sample with angle 7, and the queue accepts new ones afterwards, which
    // leaves a size of 1.
    torvik.cleanToFTorvikData();
    torvik.onToFDataReceived(8, 0, 1, 0);
    QCOMPARE(torvik.getTofTorvikData()->lockedSize(), 1);
}

void TestTorvik::takeAndClearUnderLoad()
{
    MeasurementTorvik torvik(m_overlay.get(), nullptr);
    // Below 65536, so each sample number fits the 16-bit angle and identifies its sample.
    constexpr int total = 10000;
    std::atomic<bool> done{false};
    std::atomic<int> mostQueued{0};
    std::thread writer([&]() {
        for (int i = 0; i < total; ++i) {
            // Never overfill: a loss would then be the hand-over's.
            while (torvik.getTofTorvikData()->lockedSize() >= MeasurementTorvik::MaxQueuedSamples)
                std::this_thread::yield();
            MeasurementTorvik::TorvikTofdata sample;
            sample.angle = quint16(i);
            torvik.storeToFTorvikdata(sample);
        }
        done = true;
    });
    QVector<int> seen(total, 0);
    // done is read before the size. Once it is true nothing more is stored, so an empty queue then
    // really means the end; in the other order the last samples could be missed.
    while (!done || torvik.getTofTorvikData()->lockedSize() > 0) {
        const auto samples = torvik.takeToFTorvikData();
        mostQueued = qMax(mostQueued.load(), int(samples.size()));
        for (const auto &sample : samples)
            ++seen[sample.angle];
    }
    writer.join();
    // Each number was seen exactly once: a lost sample would leave a 0 and one handed out twice a
    // 2.
    QCOMPARE(seen.count(1), total);
    QVERIFY(mostQueued <= MeasurementTorvik::MaxQueuedSamples);
}

void TestTorvik::records()
{
    Json::ToFData sample;
    QVERIFY(sample.read("{\"angle\":7,\"distance\":9,\"payloadId\":2,\"timestamp\":\"5\","
                        "\"tofId\":3}"));
    QCOMPARE(sample.angle, quint16(7));
    QCOMPARE(sample.distance, quint16(9));
    QCOMPARE(sample.tofId, quint8(3));
    QCOMPARE(sample.timestamp, QString("5"));
    // Writing gives back the text that was read, with the same key order and the timestamp still a
    // string.
    QCOMPARE(sample.write(), QByteArray("{\"angle\":7,\"distance\":9,\"payloadId\":2,"
                                        "\"timestamp\":\"5\",\"tofId\":3}"));
    Json::DistanceCounter counter;
    QVERIFY(!counter.read("{broken"));
    QVERIFY(counter.read("{\"metercounter\":2.25}"));
    QCOMPARE(counter.meterCounter, 2.25f);
    // A key that is absent does not make the read fail; its field just stays empty.
    QCOMPARE(counter.timestamp, QString());

    // Numbers that do not fit their field are refused and leave the record as it was, instead
    // of wrapping into a plausible angle or distance.
    for (const char *hostile :
         {"{\"angle\":65536}", "{\"angle\":-1}", "{\"distance\":1e300}", "{\"tofId\":256}",
          "{\"angle\":7.5}", "{\"angle\":\"x\"}", "{\"payloadId\":70000}", "[1,2]"}) {
        QVERIFY2(!sample.read(hostile), hostile);
        QCOMPARE(sample.angle, quint16(7));
        QCOMPARE(sample.distance, quint16(9));
        QCOMPARE(sample.tofId, quint8(3));
    }
    // The largest values that fit are accepted, so the limit itself is still in range.
    QVERIFY(sample.read("{\"angle\":65535,\"tofId\":255}"));
    QCOMPARE(sample.angle, quint16(65535));
    QCOMPARE(sample.tofId, quint8(255));
    // 1e39 is above the largest float, about 3.4e38. In the last text the counter value is fine
    // and only payloadId is not, yet the old 2.25 stays: a record is taken over as a whole or not
    // at all.
    for (const char *hostile : {"{\"metercounter\":1e39}", "{\"metercounter\":\"2\"}",
                                "{\"metercounter\":2,\"payloadId\":-3}"}) {
        QVERIFY2(!counter.read(hostile), hostile);
        QCOMPARE(counter.meterCounter, 2.25f);
    }
}

// Creates the application object, whose event loop delivers the timers and network events the
// tests wait for. The .moc include is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestTorvik)
#include "tst_torvik.moc"
