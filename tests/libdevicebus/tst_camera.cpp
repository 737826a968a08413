/*
 * Checks the camera models from both sides: calls on a camera must put exact frames on the bus,
 * and frames handed to it must change its values and emit its signals. Each test builds its own
 * ModelFixture, whose registry makes the model and whose recording gateway returns the sent frames
 * as text. Reading that text also empties the record, so each comparison covers just the frames
 * since the previous read. Software macros and polling are stepped by invoking their timer slots
 * by name instead of waiting. Frames go in either through the registry's routing or straight to
 * one device.
 */
#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/camerabrt35.h"
#include "libdevicebus/devices/cameraklt.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/cameraklt60.h"
#include "libdevicebus/devices/clegacycameramacrohandler.h"

#include "modelfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace velk::devicelib;

// Both function types need their own registration, since sendTable takes calls on a Camera and
// blockSetters calls on a CameraKLT.
Q_DECLARE_METATYPE(std::function<void(velk::devicelib::Camera *)>)
Q_DECLARE_METATYPE(std::function<void(velk::devicelib::CameraKLT *)>)

namespace {
// Builds the eight-byte payload of a calibration report: parameter number, three zero bytes, then
// the float. laserData(4, 0.0012f) gives 04 00 00 00 52 49 9d 3a.
QByteArray laserData(int parameter, float value)
{
    return QByteArray(1, char(parameter)) + QByteArray(3, '\0') + floatBytes(value);
}

// Runs the macro handler's ticks without waiting for its timer.
void tick(CLegacyCameraMacroHandler *handler, int count = 1)
{
    // The slot is looked up by name at run time. If "OnTimer" were renamed, this would still
    // compile and the ticks would do nothing but print a warning.
    for (int i = 0; i < count; ++i)
        QMetaObject::invokeMethod(handler, "OnTimer");
}
} // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot with the suffix
// _data first to fill the table of its namesake. No state passes from one test to the next, so
// each can be run alone.
class TestCamera : public QObject
{
    Q_OBJECT
private slots:
    void sendTable_data();
    void sendTable();
    void speedsCompareTheRequest();
    void positionsAndPictureAngle();
    void laserCalibration();
    void storedCalibrationBounds_data();
    void storedCalibrationBounds();
    void capabilities_data();
    void capabilities();
    void speedRanges_data();
    void speedRanges();
    void macrosOnTheHeadOrInSoftware();
    void softwareMacroSteps();
    void laserRingMacro();
    void quarterTurnMacros_data();
    void quarterTurnMacros();
    void rotationMacros_data();
    void rotationMacros();
    void blockSetters_data();
    void blockSetters();
    void blockReplies();
    void zoomFactorAndPolling();
    void valuePulls();
    void defaultParametersRefocusLater();
    void blockModels();
    void blockCapabilities();
    void timeOfFlightAndLightState();
    void pushCameraSensorPackages();
};

// Rows for a plain camera. Many arguments lie outside the permitted range on purpose, so the
// expected byte shows the limit and not the argument.
void TestCamera::sendTable_data()
{
    using F = std::function<void(Camera *)>;
    QTest::addColumn<F>("call");
    QTest::addColumn<QStringList>("expected");
    // Light is limited to 100, which is 0x64.
    QTest::newRow("light 250") << F([](Camera *c) { c->setLight(250); }) << QStringList{"100:64"};
    QTest::newRow("rings") << F([](Camera *c) { c->setRings(1, 2, 3, 4); })
                           << QStringList{"388:01 02 03 04"};
    // Laser levels are held between 0 and 4: 7 becomes 4 and -1 becomes 0.
    QTest::newRow("laser 7") << F([](Camera *c) { c->setLaser(7); }) << QStringList{"132:04"};
    QTest::newRow("laser -1") << F([](Camera *c) { c->setLaser(-1); }) << QStringList{"132:00"};
    // Speeds are signed bytes limited to 100 either way: -130 becomes -100, in two's complement
    // 0x9c.
    QTest::newRow("pan speed -130")
            << F([](Camera *c) { c->setPanSpeed(-130); }) << QStringList{"52:9c"};
    QTest::newRow("tilt speed 20")
            << F([](Camera *c) { c->setTiltSpeed(20); }) << QStringList{"68:14"};
    // Pan stops at 179, sent as the 16-bit value b3 00, low byte first.
    QTest::newRow("pan position 200")
            << F([](Camera *c) { c->setPanPosition(200); }) << QStringList{"516:b3 00"};
    // Tilt stops at -100, which is 0xff9c and goes out as 9c ff.
    QTest::newRow("tilt position -300")
            << F([](Camera *c) { c->setTiltPosition(-300); }) << QStringList{"532:9c ff"};
    QTest::newRow("zoom speed") << F([](Camera *c) { c->setZoomSpeed(-150); })
                                << QStringList{"84:9c"};
    QTest::newRow("focus speed") << F([](Camera *c) { c->setFocusSpeed(50); })
                                 << QStringList{"340:32"};
    // Only the sign of a pulse is sent: -20 gives ff, 0 gives 00 and 3 gives 01.
    QTest::newRow("focus pulse") << F([](Camera *c) {
        c->setFocusPulse(-20);
        c->setFocusPulse(0);
        c->setFocusPulse(3);
    }) << QStringList{"292:ff", "292:00", "292:01"};
    QTest::newRow("block function")
            << F([](Camera *c) { c->sendFCBCommand(59); }) << QStringList{"228:3b"};
    // Three calls give two frames, because a plain camera sends nothing for FocusMode_allover. The
    // camera-block models do send a frame for it, as blockSetters shows.
    QTest::newRow("focus modes") << F([](Camera *c) {
        c->setFocusModeDev(Camera::FocusMode_Auto);
        c->setFocusModeDev(Camera::FocusMode_Manual);
        c->setFocusModeDev(Camera::FocusMode_allover);
    }) << QStringList{"228:37", "228:36"};
    QTest::newRow("operation mode")
            << F([](Camera *c) { c->setOperationMode(Camera::OperationMode_PosCtrl); })
            << QStringList{"596:02"};
    // The operation mode frame 596 has to come before the position command; the comparison is of
    // an ordered list.
    QTest::newRow("cleaning position") << F([](Camera *c) { c->setCleaningPosition(); })
                                       << QStringList{"596:00", "996:0c 16 01 00"};
    QTest::newRow("repair position") << F([](Camera *c) { c->setRepairPosition(); })
                                     << QStringList{"596:00", "996:0c 16 02 00"};
    QTest::newRow("stop macro") << F([](Camera *c) { c->stopMacro(); })
                                << QStringList{"1828:02 00"};
    QTest::newRow("locator") << F([](Camera *c) {
        c->sendLocatorConfig(true, Device::LocatorFrequency_640);
    }) << QStringList{"612:01 06"};
    QTest::newRow("module command") << F([](Camera *c) {
        c->sendCameraModuleCommand(Camera::CameraModuleCommand_LaserMeasurementMode, 2);
    }) << QStringList{"452:05 02 00 00"};
    // Two save commands without a value go first and two read requests follow, so the answers can
    // show what was just stored. The first of each pair are the tilt centre frames that the device
    // send table also lists.
    QTest::newRow("home position")
            << F([](Camera *c) { c->setHomePosition(); })
            << QStringList{"1126:9b 1b ff 00 00 00 00 00", "1126:eb 1b ff 00 00 00 00 00",
                           "1126:14 08 ff ff", "1126:65 08 ff ff"};
    // These moves use identifiers 519 and 535, not 516 and 532, and 400 passes unlimited as
    // 0x0190. In frame 487 the pan comes first and the speed last: -200 is 38 ff and -40 is d8.
    // The plain speed calls share 52 and 68 with setPanSpeed and setTiltSpeed.
    QTest::newRow("text generator moves") << F([](Camera *c) {
        c->svcSendCameraPanPosWithSpeedTextGen(-200, -40);
        c->svcSendCameraPanPosTextGen(400);
        c->svcSendCameraTiltPosTextGen(90);
        c->svcSendCameraPanSpeedTextGen(-45);
        c->svcSendCameraTiltSpeed(10);
    }) << QStringList{"487:38 ff d8", "519:90 01", "535:5a 00", "52:d3", "68:0a"};
    // The camera's scale is the model's divided by 100000: slope 120 goes out as 0.0012 in
    // parameter 4 and intercept 30 as 0.0003 in parameter 5. Parameter 6 carries their sum,
    // 0.0015, as a check value. The last three frames name the same parameters again without a
    // value.
    QTest::newRow("calibration") << F(
            [](Camera *c) { c->setLaserCalibrationLinearity(120.0, 30.0); })
                                 << QStringList{"1588:02 04 00 00 52 49 9d 3a",
                                                "1588:02 05 00 00 52 49 9d 39",
                                                "1588:02 06 00 00 a6 9b c4 3a",
                                                "1588:02 17",
                                                "1588:01 04",
                                                "1588:01 05",
                                                "1588:01 06"};
}

// Applies one row to a new camera of class 75 on node 3. The whole list is compared, so an extra
// frame or a changed order fails as well as a wrong byte.
void TestCamera::sendTable()
{
    QFETCH(std::function<void(Camera *)>, call);
    QFETCH(QStringList, expected);
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    QVERIFY(camera);
    call(camera);
    QCOMPARE(f.sent(), expected);
}

// A repeated request is dropped, but the comparison uses the request before it is limited. The
// second 30 sends nothing, while 130 after 100 differs and therefore sends 0x64 a second time and
// signals again.
void TestCamera::speedsCompareTheRequest()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    QSignalSpy pan(camera, &Camera::panSpeedChanged);
    camera->setPanSpeed(30);
    camera->setPanSpeed(30);
    camera->setPanSpeed(100);
    camera->setPanSpeed(130);
    QCOMPARE(f.sent(), QStringList({"52:1e", "52:64", "52:64"}));
    QCOMPARE(pan.count(), 3);
    QSignalSpy light(camera, &Camera::lightChanged);
    camera->setLight(250);
    // The stored light is the limited value, not the 250 asked for.
    QCOMPARE(int(camera->light()), 100);
    QCOMPARE(light.count(), 1);
}

// Positions come from the head's reports, not from the commands, and a position signal is emitted
// only when the value differs from the last one.
void TestCamera::positionsAndPictureAngle()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    QSignalSpy pan(camera, &Camera::panPositionChanged);
    QSignalSpy tilt(camera, &Camera::tiltPositionChanged);
    camera->setPanPosition(200);
    QCOMPARE(f.sent(), QStringList({"516:b3 00"}));
    // Commanding a pan leaves the model at its starting 0 until the head reports where it is.
    QCOMPARE(camera->panPosition(), short(0));
    f.receive(1714, bytes({45, 0})); // the crawler node's frame reaches a camera on node 3
    f.receive(1714, bytes({45, 0}));
    QCOMPARE(camera->panPosition(), short(45));
    QCOMPARE(pan.count(), 1);
    // A6 FF read low byte first is 0xFFA6, which is -90 as a signed 16-bit number.
    f.receive(1715, bytes({0xA6, 0xFF}));
    QCOMPARE(camera->tiltPosition(), short(-90));
    // Frame 1724 reports pan and tilt together. The pan is still 45 and stays silent; the tilt
    // goes from -90 to 10 and gives the second tilt signal.
    f.deliver(camera, 1724, bytes({45, 0, 10, 0}));
    QCOMPARE(pan.count(), 1);
    QCOMPARE(tilt.count(), 2);
    f.receive(1722, bytes({0x10, 0}));
    QCOMPARE(camera->panPosition(), short(16));

    QSignalSpy angle(camera, &Camera::pictureAngleChanged);
    // The angle is the signed number in bytes 2 and 3, held between 0 and 360.
    f.deliver(camera, 979, bytes({0, 0, 0xEC, 0xFF})); // -20
    QCOMPARE(camera->pictureAngle(), 0);
    f.deliver(camera, 979, bytes({0, 0, 0x90, 0x01})); // 400
    f.deliver(camera, 979, bytes({0, 0, 0x90, 0x01}));
    QCOMPARE(camera->pictureAngle(), 360);
    // Unlike the positions, the picture angle signals on each of the three frames, even where the
    // value stays at 0 or 360.
    QCOMPARE(angle.count(), 3);
    camera->setPictureAngle(-5);
    QCOMPARE(camera->pictureAngle(), 0);
    // Setting the picture angle changes the model alone; no frame goes out.
    QVERIFY(f.sent().isEmpty());
}

// The calibration arrives as three separate reports and counts as valid only when parameter 6
// equals the sum of parameters 4 and 5 and the slope is positive. Here 0.0012 + 0.0003 = 0.0015,
// which the model hands out as slope 120 and intercept 30.
void TestCamera::laserCalibration()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    double slope = 0, y = 0;
    // Before any report or local setting there is nothing to hand out.
    QVERIFY(!camera->getLocalLaserCalibrationLinearity(slope, y));
    QSignalSpy valid(camera, &Camera::laserCalibrationParamValidChanged);
    QSignalSpy received(camera, &Camera::laserCalibrationParamReceived);
    f.receive(1587, laserData(4, 0.0012f));
    f.receive(1587, laserData(5, 0.0003f));
    f.receive(1587, laserData(6, 0.0015f));
    // Validity is signalled after each report, so it reads false until the third one completes the
    // set.
    QCOMPARE(valid.count(), 3);
    QCOMPARE(valid.at(1).first().toBool(), false);
    QCOMPARE(valid.last().first().toBool(), true);
    QCOMPARE(received.count(), 1);
    QVERIFY(qAbs(received.first().at(0).toDouble() - 120.0) < 1e-3);
    QVERIFY(qAbs(received.first().at(1).toDouble() - 30.0) < 1e-3);
    QVERIFY(camera->getLocalLaserCalibrationLinearity(slope, y));
    QVERIFY(qAbs(slope - 120.0) < 1e-3);

    // Frame 1596 is handled like 1587. The check value is now 160 in the model's scale against a
    // sum of 150, so the set turns invalid.
    f.deliver(camera, 1596, laserData(6, 0.0016f)); // off by 10 in the camera's scale
    QCOMPARE(valid.last().first().toBool(), false);
    QVERIFY(camera->getLocalLaserCalibrationLinearity(slope, y)); // keeps the last valid one
    // Parameter 5 is still 0.0003, so -0.0002 + 0.0003 does give the reported 0.0001. Only the
    // sign of the slope rejects this set, and no further laserCalibrationParamReceived follows.
    f.receive(1587, laserData(4, -0.0002f));
    f.receive(1587, laserData(6, 0.0001f)); // matches the sum, but the slope is not positive
    QCOMPARE(valid.last().first().toBool(), false);
    QCOMPARE(received.count(), 1);
}

// Only a stored slope above 0 and below 1,000,000 is handed out; anything else leaves the
// caller's values untouched.
void TestCamera::storedCalibrationBounds_data()
{
    // Both limits are exclusive, so rows sit on each limit and just inside it.
    QTest::addColumn<double>("slope");
    QTest::addColumn<bool>("handedOut");
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative") << -5.0 << false;
    QTest::newRow("smallest positive") << 1e-9 << true;
    QTest::newRow("just below the limit") << 999999.5 << true;
    QTest::newRow("at the limit") << 1000000.0 << false;
    QTest::newRow("above the limit") << 2.5e6 << false;
    // Comparisons with a NaN are false. A test that accepts what is inside the range therefore
    // refuses it, while one that rejects what is outside would let it through.
    QTest::newRow("not a number") << qQNaN() << false;
}

// The calibration is set locally and read back without any report from the camera, so the bounds
// are checked on the stored value alone.
void TestCamera::storedCalibrationBounds()
{
    QFETCH(double, slope);
    QFETCH(bool, handedOut);
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    camera->setLaserCalibrationLinearity(slope, 42.0);
    // The starting values occur in no row, so a write to either output shows up even when the call
    // returns false.
    double gotSlope = -7.0, gotIntercept = -8.0;
    QCOMPARE(camera->getLocalLaserCalibrationLinearity(gotSlope, gotIntercept), handedOut);
    if (handedOut) {
        // QCOMPARE compares doubles with a relative tolerance, which still tells 1e-9 from other
        // values. It would be of no use against 0, but that row is not handed out.
        QCOMPARE(gotSlope, slope);
        QCOMPARE(gotIntercept, 42.0);
    } else {
        QCOMPARE(gotSlope, -7.0);
        QCOMPARE(gotIntercept, -8.0);
    }
}

// Class and function number together decide what a camera offers: class 103 gets 5 and 20 with
// function 2, but 3 and 4 with function 1. The lists need no order, because the test sorts them.
void TestCamera::capabilities_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<int>("function");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("103, function 2") << 103 << 2 << QList<int>{0, 2, 20, 5, 12};
    QTest::newRow("103, function 1") << 103 << 1 << QList<int>{0, 2, 3, 4, 12};
    QTest::newRow("93, function 3") << 93 << 3 << QList<int>{0, 2, 5, 12, 20};
    QTest::newRow("6") << 6 << 0
                       << QList<int>{0, 11, 12, 19, 20, 23, 18, 14, 26, 27, 29, 30, 60, 15};
    QTest::newRow("152") << 152 << 0 << QList<int>{0, 63, 11, 20, 23, 130};
    QTest::newRow("60") << 60 << 0 << QList<int>{0};
    // Compared with this row, the one without locator lacks 2, 3, 4 and 5 and has 63 in addition.
    QTest::newRow("push camera with locator")
            << 108 << 0
            << QList<int>{0, 62, 8, 28, 29, 9, 11, 12, 14, 19, 20, 23, 17, 15, 65, 2, 5, 3, 4};
    QTest::newRow("push camera without locator")
            << 136 << 1 << QList<int>{0, 63, 62, 8, 28, 29, 9, 11, 12, 14, 19, 20, 23, 17, 15, 65};
}

// Requires the registered set to match exactly, so a capability too many fails just like one that
// is missing.
void TestCamera::capabilities()
{
    QFETCH(int, classId);
    QFETCH(int, function);
    QFETCH(QList<int>, expected);
    ModelFixture f;
    // The spy has to exist before the camera is made, because the signal is emitted during
    // creation.
    QSignalSpy added(f.system.get(), &System::addedRealDeviceCamera);
    QVERIFY(f.make<Camera>(classId, 3, quint32(function)));
    // ModelFixture::capabilities returns ascending numbers without duplicates, so the expected
    // list is put in the same order.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(f.capabilities(), expected);
    QCOMPARE(added.count(), 1);
    if (classId == 6)
        QCOMPARE(f.system->getSpecificSettingRangeMin(Device::Capability_CameraZoomSpeed), -100);
}

void TestCamera::speedRanges_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("capability");
    QTest::newRow("camera 6, zoom speed") << 6 << int(Device::Capability_CameraZoomSpeed);
    QTest::newRow("BRT35, focus speed") << 108 << int(Device::Capability_CameraFocusSpeed);
}

// A speed capability comes with the range the user interface sets its slider to.
void TestCamera::speedRanges()
{
    QFETCH(int, model);
    QFETCH(int, capability);
    ModelFixture f;
    // Class 108 is asked for as its own type and on node 12; the plain camera sits on node 3.
    if (model == 108)
        QVERIFY(f.make<CameraBRT35>(model, 12));
    else
        QVERIFY(f.make<Camera>(model, 3));
    QVERIFY(f.system->hasCapability(Device::Capability(capability)));
    QCOMPARE(f.system->getSpecificSettingRangeMin(Device::Capability(capability)), -100);
    QCOMPARE(f.system->getSpecificSettingRangeMax(Device::Capability(capability)), 100);
}

// startMacro has two paths: a camera of class 75 passes the macro number to the head in frame
// 1828, while class 5 runs the steps in the software handler and sends no such frame.
void TestCamera::macrosOnTheHeadOrInSoftware()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(75, 3);
    camera->startMacro(MacroNumber_PanLeft);
    QCOMPARE(f.sent(), QStringList({"1828:01 03"}));
    QVERIFY(!camera->macroHandler()->IsRunning());

    ModelFixture g;
    Camera *driven = g.make<Camera>(5, 3); // registers the software rotation
    driven->startMacro(MacroNumber_PanLeft);
    // The software path halts pan and tilt before its first step, even though nothing has moved
    // yet.
    QCOMPARE(g.sent(), QStringList({"52:00", "68:00"})); // stop first, no frame 1828
    QVERIFY(driven->macroHandler()->IsRunning());
    // The stop frame goes out as ever, and the software macro stops with the head.
    driven->stopMacro();
    QCOMPARE(g.sent(), QStringList({"1828:02 00", "52:00", "68:00"}));
    QVERIFY(!driven->macroHandler()->IsRunning());
    // With no software macro running, a second stop still tells the head but leaves out the two
    // speed frames.
    driven->stopMacro();
    QCOMPARE(g.sent(), QStringList({"1828:02 00"}));
}

// Steps the handler tick by tick. Some steps last a fixed number of ticks, others wait for a
// report from the head, so a test must deliver that report before the next step can come.
void TestCamera::softwareMacroSteps()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(5, 3);
    CLegacyCameraMacroHandler *handler = camera->macroHandler();

    handler->ExecuteCameraMacro(MacroNumber_PanLeft);
    // Drops the two stop frames that each start sends, so that the next comparison sees just the
    // first step.
    f.sent();
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"519:5a 00"})); // pan 90 on the first tick
    tick(handler, 5);
    QVERIFY(f.sent().isEmpty());
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"535:5a 00"})); // tilt 90 six ticks later
    tick(handler, 2);
    QVERIFY(handler->IsRunning());
    tick(handler);
    QVERIFY(!handler->IsRunning()); // ends three ticks after that

    // The rotation waits until the head reports pan 0 and tilt 90.
    handler->ExecuteCameraMacro(MacroNumber_RotateLeft);
    f.sent();
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"519:00 00", "535:5a 00"}));
    // No tilt report has arrived, so the macro stays where it is however many ticks pass.
    tick(handler, 3);
    QVERIFY(f.sent().isEmpty());
    // The tilt report alone is enough, because the model's pan is 0 from the start.
    f.deliver(camera, 1715, bytes({90, 0}));
    tick(handler);
    // Pan speed 0x23 = 35 starts the turn. Once the pan report lies in the turn window, frame 487
    // returns the head to pan 0 at speed 0x1e = 30.
    QCOMPARE(f.sent(), QStringList({"52:23"}));
    tick(handler, 10);
    f.deliver(camera, 1714, bytes({0xF6, 0xFF})); // -10: inside the turn window
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"487:00 00 1e"}));

    // A number without steps still replaces the running rotation: the start halts the head, and
    // the first tick ends the macro without a frame.
    handler->ExecuteCameraMacro(MacroNumber(14));
    QCOMPARE(f.sent(), QStringList({"52:00", "68:00"}));
    tick(handler);
    QVERIFY(!handler->IsRunning());
    QVERIFY(f.sent().isEmpty());
}

// The second column is the pan frame of the first tick, a signed 16-bit angle with its low byte
// first.
void TestCamera::quarterTurnMacros_data()
{
    QTest::addColumn<int>("macro");
    QTest::addColumn<QString>("pan");
    QTest::newRow("2, right") << 2 << "519:a6 ff"; // -90
    QTest::newRow("3, left") << 3 << "519:5a 00"; // 90
    QTest::newRow("4, up") << 4 << "519:00 00";
    QTest::newRow("12, down") << 12 << "519:4d ff"; // -179
}

// Each quarter turn pans to its own angle, then looks at the pipe wall.
void TestCamera::quarterTurnMacros()
{
    QFETCH(int, macro);
    QFETCH(QString, pan);
    ModelFixture f;
    Camera *camera = f.make<Camera>(5, 3);
    CLegacyCameraMacroHandler *handler = camera->macroHandler();
    handler->ExecuteCameraMacro(MacroNumber(macro));
    f.sent();
    tick(handler);
    QCOMPARE(f.sent(), QStringList{pan});
    // The exact list also shows that nothing but the tilt to 90 goes out during these six ticks.
    tick(handler, 6);
    QCOMPARE(f.sent(), QStringList{"535:5a 00"});

    // A new start stops the head and begins again at the first step.
    handler->ExecuteCameraMacro(MacroNumber(macro));
    QCOMPARE(f.sent(), QStringList({"52:00", "68:00"}));
    tick(handler);
    QCOMPARE(f.sent(), QStringList{pan});
}

// The two directions mirror each other: turn speed 35 or -35 (0xdd), return speed 30 or -30
// (0xe2). The left turn has its window at negative pan angles and the right turn at positive ones,
// so a small angle of the wrong sign must not end the turn.
void TestCamera::rotationMacros_data()
{
    QTest::addColumn<int>("macro");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("inside");
    QTest::addColumn<QString>("back");
    QTest::newRow("1, left") << 1 << "52:23" << 5 << -19 << "487:00 00 1e";
    QTest::newRow("13, right") << 13 << "52:dd" << -5 << 20 << "487:00 00 e2";
}

// The full turn goes back to pan 0 only once the head is in its turn window.
void TestCamera::rotationMacros()
{
    QFETCH(int, macro);
    QFETCH(QString, turn);
    QFETCH(int, outside);
    QFETCH(int, inside);
    QFETCH(QString, back);
    ModelFixture f;
    Camera *camera = f.make<Camera>(5, 3);
    CLegacyCameraMacroHandler *handler = camera->macroHandler();
    handler->ExecuteCameraMacro(MacroNumber(macro));
    tick(handler);
    f.deliver(camera, 1715, bytes({90, 0}));
    // Drops the stop frames and the first step's move to pan 0 and tilt 90, which the tilt report
    // above has just answered.
    f.sent();
    tick(handler);
    QCOMPARE(f.sent(), QStringList{turn});
    tick(handler, 10);
    // Splits a signed angle into two bytes, low byte first: -19 is 0xFFED and becomes ED FF.
    const auto pan = [](int value) {
        return bytes({value & 0xFF, (value >> 8) & 0xFF});
    };
    f.deliver(camera, 1714, pan(outside));
    tick(handler, 3);
    // Covers the ten ticks at pan 0 as well as the three outside the window: none of them sends
    // anything.
    QVERIFY(f.sent().isEmpty());
    f.deliver(camera, 1714, pan(inside));
    tick(handler);
    QCOMPARE(f.sent(), QStringList{back});
    tick(handler, 10);
    // The last step waits for the head to report pan 0 again and then sends both axes to 0.
    f.deliver(camera, 1714, pan(0));
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"519:00 00", "535:00 00"}));
}

// Follows the longest macro from start to end: position the head, light off, laser on, full turn,
// laser off, light back. The order of the expected frames is the order of the steps, and the two
// waits on the head need a report to go on.
void TestCamera::laserRingMacro()
{
    ModelFixture f;
    Camera *camera = f.make<Camera>(5, 3);
    CLegacyCameraMacroHandler *handler = camera->macroHandler();
    // The handler has to remember this 30 and restore it at the end; its own frame is dropped with
    // the stop frames below.
    camera->setLight(30);
    handler->ExecuteCameraMacro(MacroNumber_LaserRing);
    f.sent();
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"519:00 00", "535:5a 00"}));
    f.deliver(camera, 1715, bytes({90, 0})); // pan 0 and tilt 90 reached
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"100:00"}));
    tick(handler, 8);
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"132:04"})); // laser on, as far as the camera goes
    tick(handler);
    // The ring turns at -45 (0xd3), so its window is on the positive side, as for the right
    // rotation. The way back at pan 5 uses speed -40 (0xd8).
    QCOMPARE(f.sent(), QStringList({"52:d3"}));
    tick(handler, 10);
    tick(handler, 3);
    QVERIFY(f.sent().isEmpty()); // waits for the turn window
    f.deliver(camera, 1714, bytes({5, 0}));
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"487:00 00 d8"}));
    tick(handler, 10);
    f.deliver(camera, 1714, bytes({0, 0}));
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"132:00"}));
    tick(handler, 8);
    tick(handler);
    // The light first comes back at 50 (0x32), and the remembered 30 follows only after the head
    // has been sent to 0.
    QCOMPARE(f.sent(), QStringList({"100:32"}));
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"519:00 00", "535:00 00"}));
    tick(handler, 1);
    tick(handler);
    QCOMPARE(f.sent(), QStringList({"100:1e"})); // the light as it was
    // Restoring the light is not yet the end; the handler needs one more tick to stop.
    QVERIFY(handler->IsRunning());
    tick(handler);
    QVERIFY(!handler->IsRunning());
}

// Rows for the camera-block model. Most frames use identifier 228, whose first byte selects the
// function and whose further bytes, if present, carry the value. A QCOMPARE inside a lambda that
// fails returns from the lambda only, but the row is still marked as failed.
void TestCamera::blockSetters_data()
{
    using F = std::function<void(CameraKLT *)>;
    QTest::addColumn<F>("call");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("red gain 300") << F([](CameraKLT *c) {
        c->setRGainValue(300);
        QCOMPARE(c->getRGainValue(), 255);
    }) << QStringList{"228:75 ff"};
    QTest::newRow("shutter -4") << F([](CameraKLT *c) {
        c->setShutterValue(-4);
        QCOMPARE(c->getShutterValue(), 0);
    }) << QStringList{"228:a0 00"};
    // Compensation runs from -7 to 7 and is sent 7 higher, so that it is not negative: -9 is held
    // at -7 and sent as 00, and 3 is sent as 0a.
    QTest::newRow("exposure compensation") << F([](CameraKLT *c) {
        c->setExposureCompValue(-9);
        QCOMPARE(c->getExposureCompValue(), -7);
        c->setExposureCompValue(3);
    }) << QStringList{"228:80 00", "228:80 0a"};
    QTest::newRow("zoom position") << F([](CameraKLT *c) {
        c->setZoomPosition(20000);
        c->setZoomPosition(300);
    }) << QStringList{"228:21 00", "228:21 2c"};
    // Focus is held between 4096 (0x1000) and 49152 (0xc000) and sent low byte first. The replies
    // in blockReplies carry the high byte first.
    QTest::newRow("focus position") << F([](CameraKLT *c) {
        c->setFocusPosition(100);
        c->setFocusPosition(60000);
    }) << QStringList{"228:01 00 10", "228:01 00 c0"};
    // An undefined mode falls back to full automatic exposure, function 28.
    QTest::newRow("auto exposure 7") << F([](CameraKLT *c) {
        c->setAutoExposureMode(CameraKLT::AutoExposureMode(7));
        QCOMPARE(c->getAutoExposureMode(), CameraKLT::AE_FullAuto);
        c->setAutoExposureMode(CameraKLT::AE_IrisPriority);
    }) << QStringList{"228:28", "228:2b"};
    QTest::newRow("white balance") << F([](CameraKLT *c) {
        c->setWhiteBalanceMode(CameraKLT::WhiteBalanceMode_OutDoor);
        c->setWhiteBalanceMode(CameraKLT::WhiteBalanceMode_Manual);
    }) << QStringList{"228:70", "228:71"};
    QTest::newRow("slow shutter") << F([](CameraKLT *c) {
        c->setSlowShutterMode(CameraKLT::SlowShutterMode_Manual);
    }) << QStringList{"228:32"};
    QTest::newRow("up and down") << F([](CameraKLT *c) {
        c->setRGainUp();
        c->setBGainDown();
        c->setShutterUp();
        c->setIrisDown();
        c->setExposureCompUp();
    }) << QStringList{"228:73", "228:78", "228:34", "228:3a", "228:7d"};
    QTest::newRow("modes") << F([](CameraKLT *c) {
        c->setExposureCompMode(CameraKLT::ExposureCompMode_On);
        c->setDigitalZoomMode(CameraKLT::D_ZoomOff);
        c->recallOpticalParameters();
        c->saveCurrentOpticalParameters();
    }) << QStringList{"228:7a", "228:27", "228:90", "228:8e"};
    // The two DN300 modes each need two frames: iris priority (2b), then an iris value.
    // FocusMode_allover returns to full automatic exposure (28), and the undefined mode 9 sends
    // nothing.
    QTest::newRow("focus modes") << F([](CameraKLT *c) {
        c->setFocusModeDev(Camera::FocusMode_gDN300);
        c->setFocusModeDev(Camera::FocusMode_lDN300);
        c->setFocusModeDev(Camera::FocusMode_allover);
        c->setFocusModeDev(Camera::FocusMode(9));
    }) << QStringList{"228:2b", "228:a1 07", "228:2b", "228:a1 05", "228:28"};
    // A leading 01 asks for a parameter and 02 sets it. The get command leaves out the 9 it was
    // given, since a question carries no value.
    QTest::newRow("LED board") << F([](CameraKLT *c) {
        c->sendLedControlRequest(CameraKLT::LedParam_PWMFar);
        c->setLedControlValue(CameraKLT::LedParam_PWMNear, 80);
        c->sendLedCtrlCmd(CameraKLT::LedCmd_Get, CameraKLT::LedParam_SwitchAngle, 9);
        c->sendSpeedCtrlCmd(CameraKLT::LED_CAM_RotationSpeed, true, 4);
    }) << QStringList{"1604:01 03", "1604:02 02 50", "1604:01 06", "1604:02 0f 04"};
    QTest::newRow("speed inquiry")
            << F([](CameraKLT *c) { c->cameraSpeedInquiry(); })
            << QStringList{"1604:01 0d", "1604:01 0e", "1604:01 0f", "1604:01 10", "1604:01 11"};
    // The cycle time 500 is 0x01f4, sent as f4 01. The measurement request adds no frame on this
    // model; blockModels shows a CameraKLT60 sending one.
    QTest::newRow("time-of-flight parameter") << F([](CameraKLT *c) {
        c->setTOFControlParameter(CameraKLT::TOF_CycleTime, 500);
        c->requestTOFMeasurement(CameraKLT::TOF_CircularMeasurement);
    }) << QStringList{"932:01 01 f4 01"};
    // A reply starts with the code of its inquiry: 0x48 is 72, the first byte of the focus replies
    // in blockReplies.
    QTest::newRow("inquiry") << F([](CameraKLT *c) {
        c->sendFCBIX10Inquiry(CameraKLT::FCBIX10Inquiry_FOCUSPOSINQ);
    }) << QStringList{"484:48"};
}

void TestCamera::blockSetters()
{
    QFETCH(std::function<void(CameraKLT *)>, call);
    QFETCH(QStringList, expected);
    ModelFixture f;
    auto *camera = f.make<CameraKLT>(154, 3);
    QVERIFY(camera);
    call(camera);
    QCOMPARE(f.sent(), expected);
}

// Feeds replies of the camera block into the model. Byte 0 of frame 2019 selects the value, and
// the setters and the replies share the same stored values and signals.
void TestCamera::blockReplies()
{
    ModelFixture f;
    auto *camera = f.make<CameraKLT>(154, 3);
    QSignalSpy shutter(camera, &CameraKLT::shutterValueChanged);
    camera->setShutterValue(21);
    QCOMPARE(f.sent(), QStringList({"228:a0 15"}));
    f.deliver(camera, 2019, bytes({74, 30}));
    QCOMPARE(camera->getShutterValue(), 21);
    // The reply of 30 is compared before it is limited, so it signals once more although the
    // stored shutter stays at its maximum of 21. The reply of 21 is equal and stays silent.
    QCOMPARE(shutter.count(), 2);
    f.deliver(camera, 2019, bytes({74, 21}));
    QCOMPARE(shutter.count(), 2);

    QSignalSpy focus(camera, &CameraKLT::focusPositionChanged);
    f.deliver(camera, 2019, bytes({72, 0x20, 0x00}));
    // High byte first this is 32, below the range, so the model keeps 4096.
    f.deliver(camera, 2019, bytes({72, 0x00, 0x20}));
    QCOMPARE(camera->getFocusPosition(), ushort(4096));
    f.deliver(camera, 2019, bytes({72, 0xFF, 0xFF}));
    QCOMPARE(camera->getFocusPosition(), ushort(49152));
    QCOMPARE(focus.count(), 3);
    // The signal carries the position as received, while getFocusPosition returns the limited one.
    QCOMPARE(focus.at(0).first().value<ushort>(), ushort(8192));
    QCOMPARE(focus.at(1).first().value<ushort>(), ushort(32));
    QCOMPARE(focus.at(2).first().value<ushort>(), ushort(65535));

    QSignalSpy focusMode(camera, &CameraKLT::focusModeDevChanged);
    f.deliver(camera, 2019, bytes({119, 0, 0, 5}));
    QCOMPARE(focusMode.count(), 1);
    QCOMPARE(camera->getFocusMode(), uchar(Camera::FocusMode_Auto)); // signalled, unchanged
    f.deliver(camera, 2019, bytes({119, 0, 0, 0}));
    QCOMPARE(camera->getFocusMode(), uchar(Camera::FocusMode_Manual));

    QSignalSpy error(camera, &CameraKLT::camModuleErrorFlagChanged);
    // Reply 121 raises the error flag, and the white balance reply after it leaves it raised. The
    // parameter reply 120 clears it again.
    f.deliver(camera, 2019, bytes({121}));
    f.deliver(camera, 2019, bytes({53, 2}));
    QCOMPARE(error.count(), 1);
    QVERIFY(camera->getCamModuleErrorFlag());
    QCOMPARE(camera->getWhiteBalanceMode(), CameraKLT::WhiteBalanceMode_OutDoor);
    QSignalSpy red(camera, &CameraKLT::rGainValueChanged);
    // One reply fills several values at once: red gain 40, blue gain 41, white balance 5 for
    // manual and shutter 30.
    f.deliver(camera, 2019, bytes({120, 40, 41, 5, 30, 3, 4, 5}));
    QCOMPARE(error.count(), 2);
    QCOMPARE(error.last().first().toBool(), false);
    QCOMPARE(camera->getRGainValue(), 40);
    QCOMPARE(camera->getBGainValue(), 41);
    QCOMPARE(camera->getWhiteBalanceMode(), CameraKLT::WhiteBalanceMode_Manual);
    QCOMPARE(camera->getShutterValue(), 30); // the parameter reply is not limited
    QCOMPARE(red.count(), 1);

    QSignalSpy compensation(camera, &CameraKLT::exposureCompValueChanged);
    f.deliver(camera, 2019, bytes({78, 20}));
    // Here the signal carries the limited value, 7, unlike the focus signal.
    QCOMPARE(compensation.first().first().toInt(), 7);
    QSignalSpy module(camera, &CameraKLT::cameraModuleStatusChanged);
    QSignalSpy led(camera, &CameraKLT::ledConfigChanged);
    f.deliver(camera, 1603, bytes({9, 2}));
    f.deliver(camera, 1891, bytes({0}));
    QCOMPARE(led.count(), 1);
    QCOMPARE(module.count(), 1);
    f.deliver(camera, 2019, bytes({99, 1, 2})); // an unknown reply
    // Nothing since the shutter was set has made the camera send: replies are taken in without an
    // answer.
    QVERIFY(f.sent().isEmpty());
}

// Covers the conversion from zoom position to factor, about 1 at position 0 and about 10 at 16384,
// and the polling that follows a zoom movement.
void TestCamera::zoomFactorAndPolling()
{
    QVERIFY(qAbs(CameraKLT::zoomFactor(0, false) - 1.000726) < 5e-7);
    QVERIFY(qAbs(CameraKLT::zoomFactor(16384, false) - 9.987607) < 5e-6);
    // The curve must go on rising beyond 16384 instead of being cut off there.
    QVERIFY(CameraKLT::zoomFactor(30000, true) > CameraKLT::zoomFactor(16384, true));

    ModelFixture f;
    auto *camera = f.make<CameraKLT>(154, 3);
    QSignalSpy zoom(camera, &Camera::zoomPosChanged);
    camera->setZoomSpeed(5);
    QVERIFY(camera->isZoomPolling());
    f.sent();
    // Without an answer the polling gives up: six timeouts send an inquiry, and the seventh ends
    // it. Invoking the slot directly keeps the test independent of the timer's interval.
    for (int i = 0; i < 7; ++i)
        QMetaObject::invokeMethod(camera, "onZoomPosTimeout");
    QCOMPARE(f.sent().count(QStringLiteral("484:47")), 6);
    QVERIFY(!camera->isZoomPolling());

    f.deliver(camera, 1891, bytes({1})); // a module status starts the polling again
    QVERIFY(camera->isZoomPolling());
    // The second module kind has its own conversion: r = 0 gives 1.017506.
    f.deliver(camera, 2019, bytes({71, 0, 0}));
    QCOMPARE(zoom.count(), 1);
    QVERIFY(qAbs(zoom.first().first().toDouble() - 1.017506) < 5e-7);
    f.deliver(camera, 2019, bytes({71, 0, 0}));
    QCOMPARE(zoom.count(), 1);
    QVERIFY(!camera->isZoomPolling()); // two equal answers: the zoom rests
}

// Two groups of values are pulled together by combining their bits. The inquiries go out at once
// and again on each timeout until VPT_NON ends it.
void TestCamera::valuePulls()
{
    ModelFixture f;
    auto *camera = f.make<CameraKLT>(154, 3);
    QSignalSpy pulls(camera, &CameraKLT::pullViscaValuesChanged);
    const auto groups = CameraKLT::ViscaPullType(
            quint16(CameraKLT::ViscaPullType::VPT_WhiteBalance)
            | quint16(CameraKLT::ViscaPullType::VPT_ExposureExtendedValues));
    camera->setPullViscaValues(groups);
    // 4e and 3e occur twice, so the list is sent as it stands, without removing duplicates.
    const QStringList inquiries{"484:35", "484:43", "484:44", "484:4e", "484:3e",
                                "484:5a", "484:4d", "484:3e", "484:4e"};
    QCOMPARE(f.sent(), inquiries);
    QVERIFY(camera->isPullingValues());
    QMetaObject::invokeMethod(camera, "onViscaInquiryTimeout");
    QCOMPARE(f.sent(), inquiries);
    camera->setPullViscaValues(CameraKLT::ViscaPullType::VPT_NON);
    QVERIFY(!camera->isPullingValues());
    // One signal for starting and one for stopping; the repeat on the timeout is silent.
    QCOMPARE(pulls.count(), 2);
    QVERIFY(f.sent().isEmpty());
}

// Passing true sends 89 now and refocuses after a delay; passing false sends 85 instead.
void TestCamera::defaultParametersRefocusLater()
{
    ModelFixture f;
    auto *camera = f.make<CameraKLT>(154, 3);
    camera->setDefaultParameter(true);
    QCOMPARE(f.sent(), QStringList({"228:89"}));
    QStringList later;
    // The macro evaluates its condition repeatedly while it runs the event loop, and sent()
    // empties the record each time. Collecting into one list keeps what a passing check has taken
    // out, which would otherwise be lost to the comparison below.
    QTRY_VERIFY_WITH_TIMEOUT(!(later += f.sent()).isEmpty(), 5000);
    QCOMPARE(later, QStringList({"228:d3", "228:37"}));
    camera->setDefaultParameter(false);
    QCOMPARE(f.sent(), QStringList({"228:85"}));
}

// Compares the camera-block models with each other: what each registers, which calls it supports
// and how it is found again in the registry.
void TestCamera::blockModels()
{
    ModelFixture f;
    QSignalSpy klt(f.system.get(), &System::addedRealDeviceCameraKLT);
    auto *klt40 = f.make<CameraKLT40>(63, 3);
    QVERIFY(klt40);
    QCOMPARE(klt.count(), 1);
    QVERIFY(f.system->hasCapability(Device::Capability_CameraKLT40));
    QVERIFY(f.system->hasCapability(Device::Capability_CameraSonyModule));
    QCOMPARE(CameraKLT40::find(f.system.get()), klt40);
    klt40->setManualOpticalParameters(false);
    klt40->setManualOpticalParameters(true);
    QCOMPARE(f.sent(), QStringList({"228:b4", "228:d2"}));

    ModelFixture g;
    auto *klt60 = g.make<CameraKLT60>(151, 3, DeviceId::FNID_KLT60HD_H);
    for (int capability : {66, 63, 68, 67, 69, 70, 71, 72, 73, 74, 77})
        QVERIFY2(g.system->hasCapability(Device::Capability(capability)),
                 qPrintable(QString::number(capability)));
    // The same call that sends a frame on the CameraKLT40 does nothing on this model.
    klt60->setManualOpticalParameters(true);
    QVERIFY(g.sent().isEmpty());
    klt60->requestTOFMeasurement(CameraKLT::TOF_NoncircularMeasurement);
    QCOMPARE(g.sent(), QStringList({"932:00 03"}));
    QVERIFY(!CameraKLT40::find(g.system.get()));

    ModelFixture h;
    auto *plain60 = h.make<CameraKLT60>(151, 3);
    QVERIFY(plain60);
    // Without a function number the same class lacks the horizontal capability, so that one
    // depends on the function and not on the class.
    QVERIFY(!h.system->hasCapability(Device::Capability_CameraHorizontal));
    // find looks only at the newest device of the capability, whatever comes after it.
    QCOMPARE(CameraKLT60::find(h.system.get()), plain60);
    // A plain device under the camera's capability becomes the newest entry. find then returns
    // null, although an actual CameraKLT60 is still registered before it.
    Device other(h.system.get());
    h.system->registerCapability(&other, Device::Capability_CameraKLT60);
    QCOMPARE(CameraKLT60::findAll(h.system.get()).size(), 2);
    QCOMPARE(CameraKLT60::find(h.system.get()), nullptr);
    QVERIFY(CameraKLT60::findAll(nullptr).isEmpty());
    // The device lives on the stack and is destroyed before the fixture, so its entry has to leave
    // the registry first.
    h.system->unregisterCapability(&other, Device::Capability_CameraKLT60);
}

// Every camera-block head offers the module's settings; the speed sliders get their range.
void TestCamera::blockCapabilities()
{
    ModelFixture f;
    QVERIFY(f.make<CameraKLT40>(123, 3));
    const QList<int> module{11, 12, 14, 19, 17, 20, 23, 26, 27, 28, 29, 30, 32, 33, 35,
                            37, 39, 41, 42, 43, 45, 46, 48, 49, 50, 51, 52, 15, 64};
    const QList<int> registered = f.capabilities();
    // Checks for presence only, so a model may register more than this common set.
    for (int capability : module)
        QVERIFY2(registered.contains(capability), qPrintable(QString::number(capability)));
    for (Device::Capability speed :
         {Device::Capability_CameraZoomSpeed, Device::Capability_CameraFocusSpeed}) {
        QCOMPARE(f.system->getSpecificSettingRangeMin(speed), -100);
        QCOMPARE(f.system->getSpecificSettingRangeMax(speed), 100);
    }
}

// Decodes time-of-flight and light frames. In frame 1763 byte 0 tells the kind of result: 1
// circular with one distance, 0 noncircular with two, 2 the end of the automatic centring.
void TestCamera::timeOfFlightAndLightState()
{
    ModelFixture f;
    auto *camera = f.make<CameraKLT60>(151, 3);
    QSignalSpy circular(camera, &CameraKLT::circularTOFMeasurementChanged);
    QSignalSpy noncircular(camera, &CameraKLT::noncircularTOFMeasurementChanged);
    QSignalSpy centred(camera, &CameraKLT::tofAutoCenterElevatorCompleted);
    // The distance is low byte first: 0x2710 is 10000.
    f.deliver(camera, 1763, bytes({1, 2, 0x10, 0x27}));
    QCOMPARE(circular.count(), 1);
    QCOMPARE(circular.first().at(0).value<uchar>(), uchar(1));
    QCOMPARE(circular.first().at(1).value<ushort>(), ushort(10000));
    f.deliver(camera, 1763, bytes({0, 3, 0x20, 0x03, 0x58, 0x02}));
    QCOMPARE(noncircular.first().at(1).value<ushort>(), ushort(800));
    QCOMPARE(noncircular.first().at(2).value<ushort>(), ushort(600));
    f.deliver(camera, 1763, bytes({2, 5}));
    // A noncircular result needs six bytes for its two values; this one has four and gives no
    // signal.
    f.deliver(camera, 1763, bytes({0, 4, 1, 1}));
    QCOMPARE(centred.count(), 1);
    QCOMPARE(circular.count() + noncircular.count(), 2);

    QSignalSpy sample(camera, &CameraKLT::tofDataReceived);
    // The first two bytes are 0x052D = 1325, which holds two numbers: 301 in the low nine bits and
    // 2 above them, since 2 * 512 + 301 = 1325.
    CanMsgSPtr msg = frame(1747, bytes({0x2D, 0x05, 0xE8, 0x03}));
    msg->setHwTime(timeval{3, 7});
    camera->receiveCanMsg(msg);
    QCOMPARE(sample.first().at(0).value<ushort>(), ushort(301));
    QCOMPARE(sample.first().at(1).value<ushort>(), ushort(1000));
    QCOMPARE(sample.first().at(2).value<uchar>(), uchar(2));
    // The hardware time is passed on in nanoseconds: 3 s and 7 µs give 3000007000. The frame is
    // built by hand here because the deliver helper sets no time.
    QCOMPARE(sample.first().at(3).value<qulonglong>(), 3000007000ull);

    QSignalSpy light(camera, &CameraKLT::lightStateChanged);
    f.deliver(camera, 1971, bytes({99, 10, 20, 30, 40, 50}));
    QCOMPARE(light.count(), 1);
    // The last argument comes from the sixth byte, so the five light values start after the first
    // byte.
    QCOMPARE(light.first().at(4).value<uchar>(), uchar(50));
}

// A sensor package comes in three parts that share a number: w and x, y and z, and a distance. It
// is signalled once all three are there, in whatever order they came.
void TestCamera::pushCameraSensorPackages()
{
    ModelFixture f;
    auto *camera = f.make<CameraBRT35>(108, 12);
    QVERIFY(camera);
    QVERIFY(f.system->hasCapability(Device::Capability_CameraAdjustableLocator));
    QSignalSpy packages(camera, &CameraBRT35::sensorPackageDecoded);
    auto part = [&](int number, int type, const QByteArray &payload) {
        f.deliver(camera, 1692, bytes({number, 0, type, 0}) + payload);
    };
    // The rotation parts are signed 16-bit numbers scaled by 16384: 0x4000 is 1.0, 0xC000 is -1.0
    // and 0x2000 is 0.5.
    const QByteArray wx = bytes({0x00, 0x40, 0x00, 0xC0}); // w 1.0, x -1.0
    const QByteArray yz = bytes({0x00, 0x20, 0x00, 0x00}); // y 0.5, z 0
    part(7, 2, floatBytes(12.5f));
    part(7, 0, wx);
    QVERIFY(packages.isEmpty());
    part(7, 1, yz);
    QCOMPARE(packages.count(), 1);
    QCOMPARE(packages.first().at(0).value<QQuaternion>(), QQuaternion(1.0f, -1.0f, 0.5f, 0.0f));
    QCOMPARE(packages.first().at(1).toFloat(), 12.5f);
    part(8, 0, wx);
    part(8, 1, yz);
    part(9, 2, floatBytes(1.0f)); // a new number drops the incomplete package
    QCOMPARE(packages.count(), 1);
    // The distance sent just before belongs to the first of these packages, so each round
    // completes at its yz part, and its own distance opens the next package under the same number.
    // That makes three more signals and leaves one distance over.
    for (int i = 0; i < 3; ++i) {
        part(9, 0, wx);
        part(9, 1, yz);
        part(9, 2, floatBytes(2.0f));
    }
    QCOMPARE(packages.count(), 4);

    camera->startMeasurement3dMainPipe();
    camera->startMeasurement3dLateral();
    camera->stopMeasurement3d();
    QSignalSpy laser(camera, &CameraBRT35::laserMeasurementModeChanged);
    camera->setLaserMeasurementMode(true);
    QVERIFY(camera->getLaserMeasurementMode());
    QCOMPARE(laser.count(), 1);
    // The list starts at the creation of the camera, so it also shows that decoding packages sends
    // nothing. The laser mode uses module command 05, as in the "module command" row.
    QCOMPARE(f.sent(), QStringList({"804:01 01", "804:01 02", "804:01 00", "452:05 01 00 00"}));

    // Cut-off parts count for nothing: neither their values nor their package number.
    part(11, 0, wx);
    part(11, 1, yz);
    // If this part counted, x would be lost, and if the next one counted, number 12 would drop
    // package 11. The full distance below still completes it with the earlier values.
    f.deliver(camera, 1692, bytes({11, 0, 0, 0, 0x00, 0x10})); // w and x cut off
    f.deliver(camera, 1692, bytes({12, 0, 2, 0, 0x00, 0x00})); // distance cut off
    QCOMPARE(packages.count(), 4);
    part(11, 2, floatBytes(4.0f));
    QCOMPARE(packages.count(), 5);
    QCOMPARE(packages.last().at(0).value<QQuaternion>(), QQuaternion(1.0f, -1.0f, 0.5f, 0.0f));
    QCOMPARE(packages.last().at(1).toFloat(), 4.0f);

    // Frames of the camera node reach the push camera on its own node as well.
    f.receive(1715, bytes({45, 0}));
    QCOMPARE(int(camera->tiltPosition()), 45);
    // Number 10 after 11 is accepted, so the parts need a common number but not a rising one.
    f.receive(1692, bytes({10, 0, 0, 0}) + wx);
    f.receive(1692, bytes({10, 0, 1, 0}) + yz);
    f.receive(1692, bytes({10, 0, 2, 0}) + floatBytes(3.0f));
    QCOMPARE(packages.count(), 6);

    ModelFixture g;
    QVERIFY(g.make<CameraBRT35>(136, 12, DeviceId::FNID_BRC35));
    QVERIFY(g.system->hasCapability(Device::Capability_Camera3dSensor));
    QVERIFY(!g.system->hasCapability(Device::Capability_CameraAdjustableLocator));
}

// Runs the tests with a QCoreApplication, so no display is needed while timers and the event loop
// still work.
QTEST_GUILESS_MAIN(TestCamera)
#include "tst_camera.moc"
