/*
 * Drives VideoInputController on a real VideoInputPipeline and checks the latency it sets, the
 * calls it makes on the devices and the MQTT messages it sends. Before a test runs, init() builds
 * a new painter and a new pipeline on a free local port; the test then builds its own controller
 * from devices(). The controller is local to the test, so it is gone before cleanup() destroys the
 * pipeline it points to. The fakes are members shared by all tests: they record calls, and a test
 * sets the answers of their getters by name. One test replaces the fake MQTT interface with a
 * connected client and a broker.
 */
#include "interfacefakes.h"
#include "libdevicesystem/mosquittobroker.h"
#include "testsupport/logcapture.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using Velk::Backend::ElementProfile;
using Velk::Library::IVelkCamera;
using Velk::Library::IVelkReel;
using Velk::Multimedia::VideoInputController;
using Velk::Multimedia::VideoInputDevices;
using Velk::Multimedia::VideoInputPipeline;

class TestInputController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void latencyRequestsOverTheBroker();
    void latencyFromTheDevices_data();
    void latencyFromTheDevices();
    void bootModeChangesSetTheLatencyOnce();
    void cameraSwitchLocksForTheResync();
    void switchesBeforeTheStartGoStraightToTheDevices();
    void switchesAtOnceTakeTurnsBehindOneBackground_data();
    void switchesAtOnceTakeTurnsBehindOneBackground();
    void destroyedDuringTheResyncWithoutWaiting();
    void startWithCameraRestartsWithTheChosenLatency();
    void lowLatencyRequestAndAnswer();
    void startChecks_data();
    void startChecks();
    void messagesToTheExtension();

private:
    int latencyOfBuffer() const;
    VideoInputDevices devices(Velk::Library::IVelkMqtt *mqtt);
    int sentLatencies() const;
    static QList<int> argumentsOf(const InterfaceFakeBase &fake, const QString &name);

    // The pipeline is built with a reference to the painter, so the painter is declared first:
    // members are destroyed in reverse order, and the pipeline goes before it.
    std::unique_ptr<Velk::VideoOverlay::VideoOverlayPainter> m_painter;
    std::unique_ptr<VideoInputPipeline> m_pipeline;
    FakeIVelkCapability m_capability;
    FakeIVelkReel m_reel;
    FakeIVelkCamera m_camera;
    FakeIVelkMqtt m_fakeMqtt;
};

void TestInputController::init()
{
    // Binding to port 0 lets the system pick a free UDP port. The number is read while the socket
    // is still bound, and the probe is closed before the pipeline is built, so it no longer holds
    // the port.
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    ElementProfile profile = ElementProfile::software();
    profile.setCameraPort(probe.localPort());
    probe.close();
    // The profile has to be current before the pipeline below is constructed, or the pipeline
    // would be built under the profile of the previous test.
    ElementProfile::setCurrent(profile);
    m_painter = std::make_unique<Velk::VideoOverlay::VideoOverlayPainter>();
    m_pipeline = std::make_unique<VideoInputPipeline>(*m_painter, 0, 0, 0, 0);
    // The fakes outlive the single test. Without this, the call counts and getter answers of one
    // test would leak into the next, for example a fibre converter that changes the expected
    // latency.
    m_capability.calls.clear();
    m_capability.values.clear();
    m_reel.calls.clear();
    m_reel.values.clear();
    m_camera.calls.clear();
    m_fakeMqtt.calls.clear();
}

void TestInputController::cleanup()
{
    // Same order as on destruction of the members: the pipeline goes while the painter it refers
    // to still exists.
    m_pipeline.reset();
    m_painter.reset();
}

// The struct holds functions rather than pointers, so a test can replace one entry, as the camera
// switch tests do with a capability that is null. The functions capture this test object, and the
// MQTT interface is the caller's choice; the caller keeps it alive as long as the controller.
VideoInputDevices TestInputController::devices(Velk::Library::IVelkMqtt *mqtt)
{
    VideoInputDevices devices;
    devices.capability = [this]() {
        return &m_capability;
    };
    devices.reel = [this]() {
        return &m_reel;
    };
    devices.camera = [this]() {
        return &m_camera;
    };
    devices.mqtt = [mqtt]() {
        return mqtt;
    };
    return devices;
}

// Reads the value from the GStreamer element itself, where jitterBufferLatency() asks the pipeline
// object. A missing element gives -1, which no test expects, so it shows up as a failed
// comparison.
int TestInputController::latencyOfBuffer() const
{
    GstElement *buffer = m_pipeline->element("buffer");
    if (!buffer)
        return -1;
    // g_object_get() writes through a pointer of the property's own type, so the variable stays a
    // guint and is converted on return.
    guint latency = 0;
    g_object_get(buffer, "latency", &latency, nullptr);
    gst_object_unref(buffer);
    return int(latency);
}

// Counts the latency messages recorded since init(). Tests that trigger several compare against a
// count taken before. value(0) yields an invalid variant for a call without arguments, so such a
// call is skipped.
int TestInputController::sentLatencies() const
{
    int count = 0;
    for (const FakeCall &call : m_fakeMqtt.calls) {
        if (call.name == QLatin1String("sendMqttMessage")
            && call.args.value(0).toString() == QLatin1String("rt850/jitterbuffer/latency"))
            ++count;
    }
    return count;
}

void TestInputController::latencyRequestsOverTheBroker()
{
    MosquittoBroker broker;
    QVERIFY(broker.start());
    // The port has to be in the settings before startMqttClient(), since the broker's port is
    // known only once it runs.
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(broker.port()));
    Velk::Library::CVelkMqtt mqtt;
    mqtt.startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(mqtt.client()->isConnectedToHost(), 10000);
    VideoInputController controller(m_pipeline.get(), devices(&mqtt));
    m_pipeline->start();
    // Nobody has asked for a latency yet. Checking the 250 here makes the 100 below a real change.
    QCOMPARE(latencyOfBuffer(), 250);

    QVERIFY(broker.publish("rt850/jitterbuffer/requestLatency", {"100"}));
    QTRY_COMPARE_WITH_TIMEOUT(latencyOfBuffer(), 100, 5000);
    // Republished for everyone who joins later.
    MosquittoWatcher late;
    // The watcher subscribes after the latency has changed, so a retained message is what lets it
    // see a value that was sent earlier.
    QVERIFY(late.start(broker.port(), "rt850/jitterbuffer/latency"));
    QTRY_VERIFY_WITH_TIMEOUT(!late.linesOn("rt850/jitterbuffer/latency").isEmpty(), 5000);
    QCOMPARE(late.linesOn("rt850/jitterbuffer/latency").last().payload, QStringLiteral("100"));

    LogCapture log;
    // Not a number, too large, negative, and a fraction: one log line for each of the four.
    // Waiting for the log lines gives the broker time to deliver them before the test checks that
    // nothing changed and nothing was republished.
    for (const char *bad : {"abc", "5000", "-1", "12.5"})
        QVERIFY(broker.publish("rt850/jitterbuffer/requestLatency", {bad}));
    QTRY_COMPARE_WITH_TIMEOUT(log.content().count(QStringLiteral("Latency request dropped")), 4,
                              5000);
    QCOMPARE(latencyOfBuffer(), 100);
    QCOMPARE(late.linesOn("rt850/jitterbuffer/latency").size(), 1);
}

void TestInputController::latencyFromTheDevices_data()
{
    QTest::addColumn<int>("bootMode");
    QTest::addColumn<bool>("fibre");
    QTest::addColumn<bool>("kpnt");
    QTest::addColumn<int>("latency");
    // The fibre converter is present as well, which alone would give 100. The 25 therefore also
    // fixes that boot mode 1 takes precedence over the converter.
    QTest::newRow("boot mode 1") << 1 << true << false << 25;
    QTest::newRow("fibre converter") << 0 << true << false << 100;
    QTest::newRow("neither") << 0 << false << false << 250;
    QTest::newRow("KPNT unit") << 0 << false << true << 25;
}

void TestInputController::latencyFromTheDevices()
{
    QFETCH(int, bootMode);
    QFETCH(bool, fibre);
    QFETCH(bool, kpnt);
    QFETCH(int, latency);
    m_reel.values["getBootModeTRQ"] = QVariant::fromValue(uchar(bootMode));
    m_reel.values["hasReelFiberConverter"] = fibre;
    m_capability.values["isKpntConnected"] = kpnt;
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    // 1 is none of the expected latencies, so the comparison below passes only if
    // configureLatency() really set a value. Setting it directly on the pipeline sends no message,
    // which keeps the count at 1.
    m_pipeline->setJitterBufferLatency(1);
    controller.configureLatency();
    QCOMPARE(m_pipeline->jitterBufferLatency(), latency);
    QCOMPARE(sentLatencies(), 1);
}

// configureLatency() runs on every restart, so it is called three times here. If each call added
// another connection to the boot mode signal, one change would send several messages instead of
// one.
void TestInputController::bootModeChangesSetTheLatencyOnce()
{
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    controller.configureLatency();
    controller.configureLatency();
    controller.configureLatency();
    const int before = sentLatencies();
    // No boot mode reading is stored in the fake, so the 25 comes from the mode carried by the
    // signal. Mode 3 with no converter and no KPNT unit then falls back to 250.
    emit m_reel.bootModeTRQChanged(1);
    QCOMPARE(m_pipeline->jitterBufferLatency(), 25);
    QCOMPARE(sentLatencies(), before + 1);
    emit m_reel.bootModeTRQChanged(3);
    QCOMPARE(m_pipeline->jitterBufferLatency(), 250);
    QCOMPARE(sentLatencies(), before + 2);
}

void TestInputController::cameraSwitchLocksForTheResync()
{
    // The capability function returns null here, and start() still has to bring the pipeline up:
    // the test goes on only after pipelineStarted().
    VideoInputDevices withoutCapability = devices(&m_fakeMqtt);
    withoutCapability.capability = []() {
        return nullptr;
    };
    VideoInputController controller(m_pipeline.get(), withoutCapability);
    controller.start();
    QTRY_VERIFY(controller.pipelineStarted());
    // Emitted on a pool thread: collected here through queued delivery, as the screens get it.
    QList<bool> locked;
    // Gone with this function, also when a check ends it early: no late delivery into the list.
    QObject receiver;
    connect(&controller, &VideoInputController::cameraSwitchLockedChanged, &receiver,
            [&locked](bool on) { locked.append(on); });
    QElapsedTimer timer;
    timer.start();
    controller.changeActiveCamera(IVelkCamera::ActiveCameraRearView);
    QTRY_VERIFY(controller.getCameraSwitchLocked());
    // The background alone covers the picture while the camera settles: the lock is told first,
    // then the background drawn.
    QTRY_VERIFY(!m_painter->isOsdEnabled() && m_painter->isBackgroundEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!controller.getCameraSwitchLocked(), 5000);
    // The time runs from before the request, so an unlock well short of two seconds fails here.
    QVERIFY(timer.elapsed() >= 1900);
    // The getter can already read unlocked while the queued signal is still waiting for this
    // thread's event loop, so the list is polled and not compared at once.
    QTRY_COMPARE(locked, (QList<bool>{true, false}));
    QVERIFY(m_painter->isOsdEnabled());
    QVERIFY(!m_painter->isBackgroundEnabled());
    QCOMPARE(m_camera.callNames(), QStringList{"setActiveCamera"});
    QCOMPARE(m_camera.calls.first().args.first().toInt(), int(IVelkCamera::ActiveCameraRearView));
    // Switching the camera also selects the internal video source, and that is the last thing the
    // reel is told.
    QCOMPARE(m_reel.calls.last().name, QStringLiteral("setVideoSource"));
    QCOMPARE(m_reel.calls.last().args.first().toInt(), int(IVelkReel::VideoSourceInternal));
}

// Collects the first argument of each call with this name, in call order. A matching call must
// have an argument, because first() may not be used on an empty list.
QList<int> TestInputController::argumentsOf(const InterfaceFakeBase &fake, const QString &name)
{
    QList<int> arguments;
    for (const FakeCall &call : fake.calls) {
        if (call.name == name)
            arguments.append(call.args.first().toInt());
    }
    return arguments;
}

void TestInputController::switchesAtOnceTakeTurnsBehindOneBackground_data()
{
    // A switch is a camera ("c") or a source ("s") with its number.
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QList<int>>("cameras");
    QTest::addColumn<QList<int>>("sources");
    // A camera switch also sets source 0, so "c1", "c0" gives cameras 1, 0 and sources 0, 0. In
    // the last row, "s2", "c3", "s1" gives sources 2, 0, 1, the 0 coming from camera 3.
    QTest::newRow("two cameras") << QStringList{"c1", "c0"} << QList<int>{1, 0} << QList<int>{0, 0};
    QTest::newRow("camera and source")
            << QStringList{"c1", "s1"} << QList<int>{1} << QList<int>{0, 1};
    QTest::newRow("three") << QStringList{"s2", "c3", "s1"} << QList<int>{3} << QList<int>{2, 0, 1};
}

void TestInputController::switchesAtOnceTakeTurnsBehindOneBackground()
{
    QFETCH(QStringList, switches);
    QFETCH(QList<int>, cameras);
    QFETCH(QList<int>, sources);
    VideoInputDevices withoutCapability = devices(&m_fakeMqtt);
    withoutCapability.capability = []() {
        return nullptr;
    };
    VideoInputController controller(m_pipeline.get(), withoutCapability);
    controller.start();
    QTRY_VERIFY(controller.pipelineStarted());
    QList<bool> locked;
    QObject receiver;
    connect(&controller, &VideoInputController::cameraSwitchLockedChanged, &receiver,
            [&locked](bool on) { locked.append(on); });
    for (const QString &change : switches) {
        const int value = change.mid(1).toInt();
        if (change.startsWith('c'))
            controller.changeActiveCamera(IVelkCamera::ActiveCamera(value));
        else
            controller.changeVideoSource(IVelkReel::VideoSource(value));
    }
    QTRY_VERIFY(controller.getCameraSwitchLocked());
    // Up to three switches may settle one after the other, hence a longer limit than the 5 s for a
    // single switch.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.getCameraSwitchLocked(), 10000);
    // Locked while they settle (once, unless the pool started one after the others had
    // settled), and unlocked at the end.
    QTRY_VERIFY(!locked.isEmpty() && !locked.last());
    QCOMPARE(locked.first(), true);
    // A lock and its unlock come as a pair, so an odd count would mean that one of them was lost
    // or sent twice.
    QCOMPARE(locked.size() % 2, 0);
    // The picture is back, and the overlay thread draws it again.
    QVERIFY(m_painter->isOsdEnabled());
    QVERIFY(!m_painter->isBackgroundEnabled());
    QTRY_VERIFY(!m_painter->needRepaint());
    // Each switch went to the devices, in the order asked for.
    QCOMPARE(argumentsOf(m_camera, "setActiveCamera"), cameras);
    QCOMPARE(argumentsOf(m_reel, "setVideoSource"), sources);
}

void TestInputController::destroyedDuringTheResyncWithoutWaiting()
{
    VideoInputDevices withoutCapability = devices(&m_fakeMqtt);
    withoutCapability.capability = []() {
        return nullptr;
    };
    // Held by a pointer so that the test can destroy the controller in the middle of the settling
    // time.
    auto controller = std::make_unique<VideoInputController>(m_pipeline.get(), withoutCapability);
    controller->start();
    QTRY_VERIFY(controller->pipelineStarted());
    controller->changeActiveCamera(IVelkCamera::ActiveCameraRearView);
    QTRY_VERIFY(controller->getCameraSwitchLocked());
    // The owner's thread does not wait out the camera's settling time.
    QElapsedTimer timer;
    timer.start();
    controller.reset();
    // 500 ms is far below the settling time of about two seconds, so a destructor that waits for
    // the switch to finish fails here.
    QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
    // The background goes with the controller, which leaves the overlay to its thread.
    QVERIFY(!m_painter->isBackgroundEnabled());
    QTRY_VERIFY(!m_painter->needRepaint());
    // Nor does the switch go on with a controller that is gone.
    QTest::qWait(2200);
    QCOMPARE(m_camera.callNames(), QStringList{"setActiveCamera"});
}

void TestInputController::switchesBeforeTheStartGoStraightToTheDevices()
{
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    QList<bool> locked;
    connect(&controller, &VideoInputController::cameraSwitchLockedChanged, this,
            [&locked](bool on) { locked.append(on); });
    // start() was not called, so no picture has to be covered: the source reaches the reel without
    // a lock. The call may come from another thread, hence the polling.
    controller.changeVideoSource(IVelkReel::VideoSourceExternal);
    QTRY_VERIFY(m_reel.callNames().contains("setVideoSource"));
    // Gives a lock signal that should not be sent the time to arrive before the list is found
    // empty.
    QTest::qWait(100);
    QVERIFY(locked.isEmpty());
    QCOMPARE(m_reel.calls.last().args.first().toInt(), int(IVelkReel::VideoSourceExternal));
}

void TestInputController::startWithCameraRestartsWithTheChosenLatency()
{
    m_capability.values["isCameraAvailable"] = true;
    m_reel.values["hasReelFiberConverter"] = true;
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    controller.start();
    // The background is up as soon as start() returns, before any check for a camera has had its
    // turn.
    QVERIFY(m_painter->isBackgroundEnabled());
    // The first check finds camera and signal and restarts the pipeline.
    QTRY_VERIFY(controller.pipelineStarted());
    QTRY_COMPARE(latencyOfBuffer(), 100);
    QVERIFY(!m_painter->isBackgroundEnabled());
}

void TestInputController::lowLatencyRequestAndAnswer()
{
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    QSignalSpy available(&controller, &VideoInputController::lowLatencyAvailableChanged);
    QSignalSpy requested(&controller, &VideoInputController::lowLatencyRequestedChanged);
    // Asking only sends the request. Both getters stay false, although the availability signal is
    // emitted once, until the answer arrives on its own topic.
    controller.setLowLatencyRequested(true);
    QCOMPARE(available.count(), 1);
    QVERIFY(!controller.getLowLatencyAvailable());
    QVERIFY(!controller.getLowLatencyRequested());
    const FakeCall sent = m_fakeMqtt.calls.last();
    QCOMPARE(sent.args.value(0).toString(), QStringLiteral("crawler/stream/requestLowLatency"));
    QCOMPARE(sent.args.value(1).toBool(), true);
    QCOMPARE(sent.args.value(2).toBool(), true);

    emit m_fakeMqtt.mqttMessageReceived("crawler/stream/lowLatency", QByteArray("true"));
    QVERIFY(controller.getLowLatencyRequested());
    QVERIFY(controller.getLowLatencyAvailable());
    QCOMPARE(requested.count(), 1);
    QCOMPARE(m_pipeline->jitterBufferLatency(), 25);
    // The same answer again restarts nothing.
    const int sentBefore = sentLatencies();
    emit m_fakeMqtt.mqttMessageReceived("crawler/stream/lowLatency", QByteArray("true"));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(sentLatencies(), sentBefore);
}

void TestInputController::startChecks_data()
{
    // The camera reading at each check, and at which check the pipeline is restarted.
    QTest::addColumn<QList<bool>>("cameraReadings");
    QTest::addColumn<int>("startingCheck");
    QTest::newRow("camera at once") << QList<bool>{true} << 1;
    // Even without a camera the second check starts the pipeline, so a missing camera delays the
    // start by one check and does not block it.
    QTest::newRow("no camera") << QList<bool>{false, false} << 2;
    QTest::newRow("camera at the second check") << QList<bool>{false, true} << 2;
}

void TestInputController::startChecks()
{
    QFETCH(QList<bool>, cameraReadings);
    QFETCH(int, startingCheck);
    // start() is not called on the controller. The test makes the checks itself through
    // cameraStartHandler(), so their number is exact.
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    // The live branch shows until the first receive time-out.
    m_pipeline->start();
    QVERIFY(m_pipeline->isSignalAvailable());
    int check = 0;
    bool started = false;
    // Stops at the first check that returns true. With readings false, true the first pass leaves
    // check at 1 and the second at 2, which is the expected starting check.
    while (!started && check < cameraReadings.size()) {
        m_capability.values["isCameraAvailable"] = cameraReadings.at(check++);
        started = controller.cameraStartHandler();
    }
    QVERIFY(started);
    QCOMPARE(check, startingCheck);
    QVERIFY(controller.pipelineStarted());
    // The restart chose the latency and sent it on.
    QTRY_COMPARE(sentLatencies(), 1);
}

void TestInputController::messagesToTheExtension()
{
    VideoInputController controller(m_pipeline.get(), devices(&m_fakeMqtt));
    // Searches the recorded calls anew each time it is called, so it also sees the messages sent
    // after its definition.
    auto rpiCalls = [this]() {
        QList<FakeCall> calls;
        for (const FakeCall &call : m_fakeMqtt.calls) {
            if (call.name == QLatin1String("sendRpiMessage"))
                calls.append(call);
        }
        return calls;
    };
    controller.setJitterBufferLatency(100);
    QCOMPARE(rpiCalls().size(), 1);
    QCOMPARE(rpiCalls().last().args.value(0).toString(), QStringLiteral("requestLatency"));
    QCOMPARE(rpiCalls().last().args.value(1).toInt(), 100);
    QCOMPARE(rpiCalls().last().args.value(2).toBool(), true);
    controller.requestVSX1ExtensionRestart();
    QCOMPARE(rpiCalls().size(), 2);
    QCOMPARE(rpiCalls().last().args.value(0).toString(), QStringLiteral("requestRestart"));
    QCOMPARE(rpiCalls().last().args.value(1).toString(), QString());
    QCOMPARE(rpiCalls().last().args.value(2).toBool(), false);
    // A restart request chooses the latency again; topics are matched exactly.
    const int before = sentLatencies();
    // The topic goes through the same choice as configureLatency(). With no boot mode, converter
    // or KPNT unit set, that gives 250 and replaces the 100 set by hand above.
    emit m_fakeMqtt.mqttMessageReceived("rt850/videoPipeline/requestRestart", QByteArray());
    QCOMPARE(sentLatencies(), before + 1);
    // Three near misses: a prefix in capitals, an extra topic level and a lower-case letter in the
    // last level. Each would send another latency if topics were matched loosely.
    emit m_fakeMqtt.mqttMessageReceived("RT850/videoPipeline/requestRestart", QByteArray());
    emit m_fakeMqtt.mqttMessageReceived("rt850/videoPipeline/requestRestart/x", QByteArray());
    emit m_fakeMqtt.mqttMessageReceived("rt850/jitterbuffer/requestlatency", QByteArray("50"));
    QCOMPARE(sentLatencies(), before + 1);
    // Still 250, so the request for 50 on the misspelt topic was not applied to the pipeline
    // either.
    QCOMPARE(m_pipeline->jitterBufferLatency(), 250);
}

// The Q_OBJECT class is declared in this source file and not in a header, so its generated moc
// code has to be included here, after the class.
QTEST_MAIN(TestInputController)
#include "tst_controller.moc"
