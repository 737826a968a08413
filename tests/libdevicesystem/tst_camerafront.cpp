/*
 * Checks CVelkCamera, which turns calls and joystick signals into calls on a camera device and
 * passes the device's reports on as its own signals. Many cases first let the device itself make a
 * call, keep the frames through framesOf(), then ask the front for the same and compare, so the
 * bytes of a frame are not written down here. ModelFixture holds the system, makes the heads and
 * collects the frames; sent() hands out those since the last call, which also drops old ones. Each
 * case has its own fixture, but messages, settings and the profile builder belong to the process.
 */
#include "interfacefakes.h"
#include "mosquittobroker.h"
#include "velkmessages.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/cameraklt60.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/modelfixture.h"
#include "libdevicesystem/cvelkmqtt.h"
#include "libdevicesystem/fronts/cameraprofilebuilder.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/mqttclient.h"
#include "libsettings/capplicationsettings.h"
#include "testsupport/logcapture.h"

#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace Velk::Library;
using Tavrin::UiMessenger::UiMessenger;
using velk::devicelib::Camera;
using velk::devicelib::CameraKLT;
using velk::devicelib::CanId;

namespace {

// Class ids and nodes of the heads used here.
constexpr int PanTiltHead = 8;
constexpr int HeadKLT40 = 63;
constexpr int HeadKLT60 = 151;
constexpr int CameraNode = 25;

// Two bytes, low byte first, signed: -90 gives A6 FF, the form in which a pan report is delivered
// to the camera.
QByteArray shortBytes(short value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<qint16>(value, bytes.data());
    return bytes;
}

// Counts the profile loads and does nothing else. The paths decide the branch: a selected path
// that differs from the default one stands for the operator's own profile, an equal one for the
// default profile.
class RecordingProfileBuilder : public ICameraProfileBuilder
{
public:
    QString defaultPath = QStringLiteral("/profiles/default.xml");
    QString selectedPath;
    int loads = 0;

    QString getDefaultProfilePath() const override { return defaultPath; }
    QString getSelectedProfilePath() const override { return selectedPath; }
    void loadOpticConfig() override { ++loads; }
};

} // namespace

class TestCameraFront : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsReachTheDeviceClamped_data();
    void commandsReachTheDeviceClamped();
    void panReportsBecomeAFullCircle();
    void joystickMovesOnlyUnderCameraControl();
    void locatorWithoutCapabilitiesStaysDefault();
    void leavingCleaningRunsItsMacroFirst();
    void withoutCameraValuesStayCached();
    void manualLedsLightAnotherSource();
    void secondCameraIsLoggedAndIgnored();
    void zoomSendsWholeSteps();
    void focusPulseFollowsTheClass_data();
    void focusPulseFollowsTheClass();
    void exposureCompensationFlagFollowsTheMode();
    void pullSwitchLastOnWins();
    void defaultValueActsAsCommand();
    void queryCycleSendsOneRequestPerTick();
    void moduleStatusAppliesTheProfile();
    void cameraTypeDecidesVantrelAndFieldOfView();
    void timeOfFlightFailuresBecomeMessages();
    void missingHdIsToldOnceUntilAccepted();
    void automaticRotationPublishesTheAngle();
    void modeNumbersReachTheModuleUnchanged_data();
    void modeNumbersReachTheModuleUnchanged();
    void withoutCameraNothingIsMadeUp();
    void ringsGoTogetherAndPullsAreToldOnChange();

private:
    // The frames the device itself sends for a call, to compare the front's with.
    QStringList framesOf(const std::function<void()> &call)
    {
        // Drops earlier frames, so the result holds just what the call sends. The call acts on the
        // device for real: its state afterwards is the one the front then meets.
        m_f->sent();
        call();
        return m_f->sent();
    }

    // The front gets pointers to the system and the panel, so it is declared last and destroyed
    // first.
    std::unique_ptr<ModelFixture> m_f;
    std::unique_ptr<FakeIVelkControlPanel> m_panel;
    std::unique_ptr<CVelkCapability> m_capability;
    std::unique_ptr<CVelkCamera> m_front;
};

void TestCameraFront::init()
{
    UiMessenger::instance()->clearHistory();
    m_f.reset(new ModelFixture);
    m_panel.reset(new FakeIVelkControlPanel);
    m_capability.reset(new CVelkCapability(m_f->system.get()));
    FrontPeers::placeCapability(m_capability.get());
    m_front.reset(new CVelkCamera(m_f->system.get(), m_panel.get()));
}

void TestCameraFront::cleanup()
{
    // The missing-HD notice stands for the process until accepted.
    answerVelkMessage(IVelkMessage::ErrorComponentSDForHDHardware,
                      Tavrin::Base::UiMessageTypes::Accepted);
    // The builders are locals of the cases and are gone by now, so the pointer kept for the
    // process has to be let go of here.
    CVelkCamera::setCameraProfileBuilder(nullptr);
    // The front goes first because it uses the other objects, and the fixture with the system goes
    // last. The panel stays until init() replaces it, when no front refers to it.
    m_front.reset();
    m_capability.reset();
    FrontPeers::clear();
    m_f.reset();
}

void TestCameraFront::commandsReachTheDeviceClamped_data()
{
    // The command is a word and a number, split at the space. Values outside the range are
    // expected at its edge, so 150 becomes 100, -5 becomes 0 and an angle of 200 becomes 180; 40
    // passes as it is.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("expected");
    QTest::newRow("near above") << "near 150"
                                << "ledsIntensityNear" << 100;
    QTest::newRow("near below") << "near -5"
                                << "ledsIntensityNear" << 0;
    QTest::newRow("far inside") << "far 40"
                                << "ledsIntensityFar" << 40;
    QTest::newRow("switch angle") << "angle 200"
                                  << "ledsSwitchAngle" << 180;
    QTest::newRow("lateral on KLT60") << "lateral 120"
                                      << "ledsIntensityLateral" << 100;
}

void TestCameraFront::commandsReachTheDeviceClamped()
{
    QFETCH(QString, command);
    QFETCH(QString, property);
    QFETCH(int, expected);
    auto *klt = m_f->make<velk::devicelib::CameraKLT60>(HeadKLT60, CameraNode);
    QVERIFY(klt);
    QCOMPARE(m_front->getCameraKLTDevice(), klt);
    const QStringList words = command.split(' ');
    const int value = words.at(1).toInt();
    // Maps the word to the LED parameter and the front's setter. A new word in the data needs an
    // entry here: value() gives an empty function for an unknown key, and calling that throws.
    const QMap<QString, std::pair<CameraKLT::LedParam, std::function<void()>>> commands{
            {"near",
             {CameraKLT::LedParam_PWMNear,
              [&] {
                  m_front->setLedsIntensityNear(value);
              }}},
            {"far",
             {CameraKLT::LedParam_PWMFar,
              [&] {
                  m_front->setLedsIntensityFar(value);
              }}},
            {"angle",
             {CameraKLT::LedParam_SwitchAngle,
              [&] {
                  m_front->setLedsSwitchAngle(value);
              }}},
            {"lateral",
             {CameraKLT::LedParam_PWMLateral,
              [&] {
                  m_front->setLedsIntensityLateral(value);
              }}},
    };
    const auto entry = commands.value(words.at(0));
    const QStringList expectedFrames =
            framesOf([&] { klt->setLedControlValue(entry.first, uchar(expected)); });
    QVERIFY(!expectedFrames.isEmpty());

    // The notify signal is looked up by property name, so each row watches the signal of its own
    // property.
    QSignalSpy changed(m_front.get(), m_front->metaObject()
                                              ->property(m_front->metaObject()->indexOfProperty(
                                                      property.toLatin1()))
                                              .notifySignal());
    QCOMPARE(framesOf(entry.second), expectedFrames);
    QCOMPARE(m_front->property(property.toLatin1()).toInt(), expected);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toInt(), expected);
    // The angle is also kept in the application settings, as text and after limiting, here 180.
    if (words.at(0) == "angle")
        QCOMPARE(CApplicationSettings::instance()->getAutoSwitchLightAngle(),
                 QString::number(expected));
}

void TestCameraFront::panReportsBecomeAFullCircle()
{
    auto *camera = m_f->make<Camera>(PanTiltHead, CameraNode);
    QVERIFY(camera);
    QSignalSpy pan(m_front.get(), &IVelkCamera::panPositionChanged);
    struct Case
    {
        short device;
        short full;
        short half;
    };
    // The full circle runs against the device's direction: 90 gives 360 - 90 = 270 and -90 gives
    // 90. The half circle undoes this: 270 gives 360 - 270 = 90 and 90 gives -90, which is the
    // device's own value again.
    for (const Case &c : {Case{90, 270, 90}, Case{-90, 90, -90}, Case{0, 0, 0},
                          Case{-179, 179, -179}, Case{179, 181, 179}}) {
        ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(c.device));
        QCOMPARE(m_front->getPan360Position(), c.full);
        // The signal carries the device's value; the full-circle one is had from the getter.
        QCOMPARE(pan.last().at(0).value<short>(), c.device);
        m_front->setDisplay360RotationActivated(true);
        QCOMPARE(m_front->getOsdCurrentPanRotation(), c.full);
        m_front->setDisplay360RotationActivated(false);
        QCOMPARE(m_front->getOsdCurrentPanRotation(), c.half);
    }
    QCOMPARE(m_front->conversion360ToHalfPanRotation(180), short(-180));
    QCOMPARE(m_front->conversion360ToHalfPanRotation(359), short(1));
}

void TestCameraFront::joystickMovesOnlyUnderCameraControl()
{
    auto *camera = m_f->make<Camera>(PanTiltHead, CameraNode);
    QVERIFY(camera);
    // Pan changes its sign and tilt keeps it: -150 becomes a pan of 100 and 150 one of -100, while
    // -30 stays a tilt of -30. Values beyond 100 are cut to 100.
    emit m_panel->joystickLeftChanged(-150, 150);
    QCOMPARE(camera->panSpeed(), 100);
    QCOMPARE(camera->tiltSpeed(), 100);
    emit m_panel->joystickLeftChanged(150, -30);
    QCOMPARE(camera->panSpeed(), -100);
    QCOMPARE(camera->tiltSpeed(), -30);

    m_panel->values["getLeftJoystickActiveControl"] = int(IVelkControlPanel::InsertionControl);
    // Drops the frames of the moves above, so the empty list below covers the two blocked ones:
    // one while the stick controls the insertion, one while it controls the zoom. The speeds stay
    // as they were.
    m_f->sent();
    emit m_panel->joystickLeftChanged(20, 20);
    m_panel->values["getLeftJoystickActiveControl"] = int(IVelkControlPanel::CameraControl);
    m_panel->values["isZoomCtrlEnabled"] = true;
    emit m_panel->joystickLeftChanged(20, 20);
    QCOMPARE(camera->panSpeed(), -100);
    QVERIFY(m_f->sent().isEmpty());

    // The button recentres the head and ends the automatic rotation.
    m_panel->values["isZoomCtrlEnabled"] = false;
    // Turned on first, so that its end can be seen after the button. The expected frames are
    // recorded after this, pan before tilt, since the order is compared too.
    m_front->setAutoFlipRotationActivated(true);
    const QStringList home = framesOf([&] {
        camera->setPanPosition(0);
        camera->setTiltPosition(0);
    });
    emit m_panel->buttonJoystickLeftChanged(true);
    QCOMPARE(m_f->sent(), home);
    QVERIFY(!m_front->getAutoFlipRotationActivated());
}

void TestCameraFront::locatorWithoutCapabilitiesStaysDefault()
{
    QSignalSpy frequency(m_front.get(), &IVelkCamera::locatorFrequencyChanged);
    QVERIFY(m_f->make<Camera>(PanTiltHead, CameraNode));
    QCOMPARE(m_front->getLocatorFrequency(), IVelkCamera::LocatorFrequency_Default);
    QCOMPARE(frequency.size(), 0);

    // Without a crawler the camera gets the cached frequency.
    auto *camera = m_front->getCameraDevice();
    // The front has to send the frequency together with the state on, so setting a frequency also
    // turns the locator on.
    const QStringList expected = framesOf([&] {
        camera->sendLocatorConfig(true, velk::devicelib::Device::LocatorFrequency_512);
    });
    m_front->setLocatorFrequency(IVelkCamera::LocatorFrequency_512);
    QCOMPARE(m_f->sent(), expected);
    QVERIFY(m_front->getLocatorState());
}

void TestCameraFront::leavingCleaningRunsItsMacroFirst()
{
    auto *camera = m_f->make<Camera>(PanTiltHead, CameraNode);
    QVERIFY(camera);
    // Recorded from the device before the front is used. The macro frames are expected on the way
    // from cleaning to standard and not on the way from horizontal, where the velocity frames
    // stand alone.
    const QStringList cleaning = framesOf([&] { camera->setCleaningPosition(); });
    const QStringList macro5 =
            framesOf([&] { camera->startMacro(velk::devicelib::MacroNumber(5)); });
    const QStringList velocity =
            framesOf([&] { camera->setOperationMode(Camera::OperationMode_VelCtrl); });
    const QStringList horizontal =
            framesOf([&] { camera->setOperationMode(Camera::OperationMode_AutoCtrl); });

    QSignalSpy mode(m_front.get(), &IVelkCamera::operationModeStateChanged);
    m_front->setOperationModeState(IVelkCamera::OperationModeCleaning);
    QCOMPARE(m_f->sent(), cleaning);
    m_front->setOperationModeState(IVelkCamera::OperationModeStandard);
    QCOMPARE(m_f->sent(), macro5 + velocity);
    m_front->setOperationModeState(IVelkCamera::OperationModeHorizontal);
    QCOMPARE(m_f->sent(), horizontal);
    m_front->setOperationModeState(IVelkCamera::OperationModeStandard);
    QCOMPARE(m_f->sent(), velocity);
    QCOMPARE(mode.size(), 4);
}

void TestCameraFront::withoutCameraValuesStayCached()
{
    QSignalSpy intensity(m_front.get(), &IVelkCamera::laserIntensityChanged);
    QSignalSpy active(m_front.get(), &IVelkCamera::activeCameraChanged);
    QSignalSpy light(m_front.get(), &IVelkCamera::lightIntensityChanged);
    // The request is told by a signal, but with no camera to take it the getter keeps its value.
    m_front->setLaserIntensity(IVelkCamera::LaserIntensity3);
    QCOMPARE(intensity.size(), 1);
    QCOMPARE(m_front->getLaserIntensity(), IVelkCamera::LaserIntensity1);

    // Without a crawler the source stays; with the LEDs on manual the light follows them.
    m_front->setLedsAutomaticMode(false); // no camera block: ignored
    QVERIFY(m_front->getLedsAutomaticMode());
    m_front->setActiveCamera(IVelkCamera::ActiveCameraRearView);
    QCOMPARE(m_front->getActiveCamera(), IVelkCamera::ActiveCameraFrontView);
    QCOMPARE(active.size(), 0);
    QCOMPARE(light.size(), 0);
    QVERIFY(m_f->sent().isEmpty());
}

void TestCameraFront::manualLedsLightAnotherSource()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    m_front->setLedsAutomaticMode(false);
    // The brighter of the two settings counts: near 30 and far 60 give a light of 60.
    m_front->setLedsIntensityNear(30);
    m_front->setLedsIntensityFar(60);
    const QStringList light60 = framesOf([&] { klt->setLight(60); });
    QVERIFY(!light60.isEmpty());
    QSignalSpy active(m_front.get(), &IVelkCamera::activeCameraChanged);
    QSignalSpy light(m_front.get(), &IVelkCamera::lightIntensityChanged);

    // No crawler switches the source, but the light follows the brighter LED setting.
    m_front->setActiveCamera(IVelkCamera::ActiveCameraRearView);
    QCOMPARE(m_f->sent(), light60);
    QCOMPARE(m_front->getActiveCamera(), IVelkCamera::ActiveCameraFrontView);
    QVERIFY(active.isEmpty());
    QCOMPARE(light.size(), 1);
    QCOMPARE(light.first().at(0).toInt(), 60);

    // The count at the end covers this return as well, which tells no light although the LEDs are
    // still on manual. With the automatic mode on, asking for another source then sends nothing.
    m_front->setActiveCamera(IVelkCamera::ActiveCameraFrontView);
    m_front->setLedsAutomaticMode(true);
    m_f->sent();
    m_front->setActiveCamera(IVelkCamera::ActiveCameraRearView2);
    QVERIFY(m_f->sent().isEmpty());
    QCOMPARE(light.size(), 1);
}

void TestCameraFront::secondCameraIsLoggedAndIgnored()
{
    // Has to exist before the second camera arrives, because the refusal is read from the log.
    LogCapture log;
    auto *first = m_f->make<Camera>(PanTiltHead, CameraNode);
    QVERIFY(first);
    QVERIFY(m_f->make<Camera>(PanTiltHead, CameraNode + 1));
    QCOMPARE(m_front->getCameraDevice(), first);
    QVERIFY(log.content().contains(
            "onAddedRealDeviceCamera Camera not present or already assigned"));
}

void TestCameraFront::zoomSendsWholeSteps()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    const QStringList two = framesOf([&] { klt->setZoomPosition(2); });
    QSignalSpy zoom(m_front.get(), &IVelkCamera::zoomPositionChanged);
    // The device takes whole steps, so 2.9 is cut to 2 and not rounded to 3, while the signal
    // keeps 2.9. The same value again sends the frames again but tells no change.
    m_front->setZoomPosition(2.9);
    QCOMPARE(m_f->sent(), two);
    QCOMPARE(zoom.size(), 1);
    QCOMPARE(zoom.first().at(0).toDouble(), 2.9);
    m_front->setZoomPosition(2.9);
    QCOMPARE(m_f->sent(), two);
    QCOMPARE(zoom.size(), 1);
}

void TestCameraFront::focusPulseFollowsTheClass_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QList<int>>("pulses");
    // The list holds the pulses in the order the device gets them. For the signed heads -1 is the
    // minus direction; for the other heads minus is 0 and -1 is the stop that follows by itself,
    // so the same number has two meanings. The self-stopping heads get no second pulse.
    QTest::newRow("signed head, minus") << 7 << false << QList<int>{-1};
    QTest::newRow("signed head, plus") << 7 << true << QList<int>{1};
    QTest::newRow("self-stopping head, minus") << 5 << false << QList<int>{0};
    QTest::newRow("self-stopping head, plus") << 45 << true << QList<int>{1};
    QTest::newRow("other head, minus") << 8 << false << QList<int>{0, -1};
    QTest::newRow("other head, plus") << 25 << true << QList<int>{1, -1};
}

void TestCameraFront::focusPulseFollowsTheClass()
{
    QFETCH(int, classId);
    QFETCH(bool, plus);
    QFETCH(QList<int>, pulses);
    auto *camera = m_f->make<Camera>(classId, CameraNode);
    QVERIFY(camera);
    QStringList expected;
    for (int p : pulses)
        expected += framesOf([&] { camera->setFocusPulse(p); });
    // A frame is text that begins with the message number and a colon. The filter keeps the pulse
    // frames alone, as the switch to manual focus may send others.
    const QString pulseId = QString::number(int(CanId::CMSG_FOCUSPULS_CTRLINT)) + ":";
    // QSignalSpy stores the arguments as QVariant and needs the enum registered for that.
    qRegisterMetaType<IVelkCamera::FocusMode>();
    QSignalSpy mode(m_front.get(), &IVelkCamera::focusModeChanged);
    if (plus)
        m_front->setFocusPulsePlus();
    else
        m_front->setFocusPulseMinus();
    QCOMPARE(mode.size(), 1);
    QCOMPARE(m_front->getFocusMode(), IVelkCamera::FocusMode_Manual);
    QStringList seen;
    // Each poll adds the frames that came since the last one, because sent() hands a frame out
    // once; the comma then gives the count to compare.
    QTRY_VERIFY_WITH_TIMEOUT(
            (seen += m_f->sent().filter(QRegularExpression("^" + pulseId)), seen.size())
                    >= expected.size(),
            10000);
    QTest::qWait(400); // a stop that should not come would come by now
    seen += m_f->sent().filter(QRegularExpression("^" + pulseId));
    QCOMPARE(seen, expected);
}

void TestCameraFront::exposureCompensationFlagFollowsTheMode()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    QSignalSpy flag(m_front.get(), &IVelkCamera::exposureCompModeChanged);
    const QStringList off =
            framesOf([&] { klt->setExposureCompMode(CameraKLT::ExposureCompMode_Off); });
    m_front->setExposureCompMode(IVelkCamera::ExposureCompMode_Off);
    QCOMPARE(m_f->sent(), off);
    m_front->setExposureCompMode(IVelkCamera::ExposureCompMode_On);
    QCOMPARE(flag.size(), 2);
    QCOMPARE(flag.at(0).at(0).toBool(), false);
    QCOMPARE(flag.at(1).at(0).toBool(), true);

    // The camera's own report carries the same meaning.
    emit klt->exposureCompModeChanged(CameraKLT::ExposureCompMode_Off);
    QCOMPARE(flag.size(), 3);
    QCOMPARE(flag.last().at(0).toBool(), false);
    QCOMPARE(m_front->getExposureCompMode(), IVelkCamera::ExposureCompMode_Off);
}

void TestCameraFront::pullSwitchLastOnWins()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    using V = IVelkCamera::ViscaPullType;
    // White balance is on first and exposure second, so exposure wins. Turning it off falls back
    // to white balance, which is still on, and with both off nothing is pulled. The module is
    // given the same value as the front holds.
    m_front->setAutoWhiteBalanceActivated(true);
    QCOMPARE(m_front->getPullViscaValues(), V::VPT_WhiteBalance);
    m_front->setExposureModeActivated(true);
    QCOMPARE(m_front->getPullViscaValues(), V::VPT_ExposureSandardValues);
    QCOMPARE(klt->getPullViscaValues(), CameraKLT::ViscaPullType::VPT_ExposureSandardValues);
    m_front->setExposureModeActivated(false);
    QCOMPARE(m_front->getPullViscaValues(), V::VPT_WhiteBalance);
    m_front->setAutoWhiteBalanceActivated(false);
    QCOMPARE(m_front->getPullViscaValues(), V::VPT_NON);
    QCOMPARE(klt->getPullViscaValues(), CameraKLT::ViscaPullType::VPT_NON);
}

void TestCameraFront::defaultValueActsAsCommand()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    const QStringList recall = framesOf([&] { klt->setDefaultParameter(false); });
    QSignalSpy changed(m_front.get(), &IVelkCamera::cameraDefaultValueChanged);
    // Writing true recalls the stored defaults and the property falls back to false, so the one
    // signal carries false and not the value written.
    m_front->setCameraDefaultValue(true);
    QCOMPARE(m_f->sent(), recall);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toBool(), false);
    QVERIFY(!m_front->isCameraDefaultValue());
}

void TestCameraFront::queryCycleSendsOneRequestPerTick()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    QStringList expected;
    // Nine LED requests come first and eleven inquiries after them, one frame each, which makes
    // the 20 checked below. The order counts, as the two lists are compared whole.
    for (auto p :
         {CameraKLT::LedParam_AutomaticMode, CameraKLT::LedParam_CameraType,
          CameraKLT::LedParam_PWMFar, CameraKLT::LedParam_PWMNear, CameraKLT::LedParam_SectorFar,
          CameraKLT::LedParam_SectorNear, CameraKLT::LedParam_SwitchAngle,
          CameraKLT::LedParam_BoardRevision, CameraKLT::LedParam_BoardVersion})
        expected += framesOf([&] { klt->sendLedControlRequest(p); });
    for (auto i :
         {CameraKLT::FCBIX10Inquiry_WBModeInq, CameraKLT::FCBIX10Inquiry_RGainInq,
          CameraKLT::FCBIX10Inquiry_BGainInq, CameraKLT::FCBIX10Inquiry_AEMODEINQ,
          CameraKLT::FCBIX10Inquiry_ShutterPosInq, CameraKLT::FCBIX10Inquiry_IrisPosInq,
          CameraKLT::FCBIX10Inquiry_GainPosInq, CameraKLT::FCBIX10Inquiry_SLOWSHUTTERMODEINQ,
          CameraKLT::FCBIX10Inquiry_BrightPosInq, CameraKLT::FCBIX10Inquiry_ExpCompModeInq,
          CameraKLT::FCBIX10Inquiry_ExpCompPosInq})
        expected += framesOf([&] { klt->sendFCBIX10Inquiry(i); });
    QCOMPARE(expected.size(), 20);

    // A profile of the operator's: the builder applies it, nothing goes on the bus for it.
    RecordingProfileBuilder builder;
    builder.selectedPath = QStringLiteral("/profiles/day.xml");
    CVelkCamera::setCameraProfileBuilder(&builder);
    QElapsedTimer clock;
    clock.start();
    // A camera type the unit does not know stands for a module that came back.
    emit klt->ledConfigChanged(CameraKLT::LedParam_CameraType, 3);
    QStringList seen;
    // Twenty requests have nineteen gaps, so the 1700 ms checked below leaves about 89 ms for
    // each.
    QTRY_VERIFY_WITH_TIMEOUT((seen += m_f->sent(), seen.size()) >= 20, 20000);
    // Nineteen periods at the least; timers may fire a little early.
    QVERIFY2(clock.elapsed() >= 1700, qPrintable(QString::number(clock.elapsed())));
    // Gives a second round time to show up: the cycle runs once and then stops.
    QTest::qWait(400);
    seen += m_f->sent();
    QCOMPARE(seen, expected);
    QCOMPARE(builder.loads, 1);
}

void TestCameraFront::moduleStatusAppliesTheProfile()
{
    RecordingProfileBuilder builder;
    builder.selectedPath = QStringLiteral("/profiles/night.xml");
    CVelkCamera::setCameraProfileBuilder(&builder);
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    emit klt->cameraModuleStatusChanged(1);
    QCOMPARE(builder.loads, 1);
    emit klt->cameraModuleStatusChanged(1); // unchanged
    QCOMPARE(builder.loads, 1);
    // Both directions count as a change: with the first report, 0 and then 1 bring the loads to 3,
    // while the repeated 1 added none.
    emit klt->cameraModuleStatusChanged(0);
    emit klt->cameraModuleStatusChanged(1);
    QCOMPARE(builder.loads, 3);

    // The default profile on a camera with stored defaults recalls them instead.
    builder.selectedPath = builder.defaultPath;
    const QStringList recall = framesOf([&] { klt->setDefaultParameter(false); });
    QVERIFY(m_capability->isCameraSetDefaultValueAvailable());
    // A change is needed to start the profile, and the status was last 1. Only the beginning of
    // the frames is compared, so more may follow the recall.
    emit klt->cameraModuleStatusChanged(0);
    QCOMPARE(m_f->sent().mid(0, recall.size()), recall);
    QCOMPARE(builder.loads, 3);
}

void TestCameraFront::cameraTypeDecidesVantrelAndFieldOfView()
{
    // A measurement screen binds the field of view: every change of it is told, and only those.
    QSignalSpy fov(m_front.get(), &IVelkCamera::verticalFOVChanged);
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    // The arrival of the head is already one change of the field of view. Type 2 makes it 31.5 and
    // type 3 brings back 34.5, while the board version in between changes nothing, so the signal
    // count goes 1, 1, 2, 3.
    QCOMPARE(m_front->getVerticalFOV(), 34.5);
    QCOMPARE(fov.size(), 1);
    emit klt->ledConfigChanged(CameraKLT::LedParam_BoardVersion, 3);
    QCOMPARE(fov.size(), 1);
    emit klt->ledConfigChanged(CameraKLT::LedParam_CameraType, 2);
    QVERIFY(m_front->getHasVantrelHw());
    QCOMPARE(m_front->getVerticalFOV(), 31.5);
    QCOMPARE(fov.size(), 2);
    QVERIFY(m_capability->isCameraLedsAvailable());
    emit klt->ledConfigChanged(CameraKLT::LedParam_CameraType, 3);
    QVERIFY(!m_front->getHasVantrelHw());
    QCOMPARE(m_front->getVerticalFOV(), 34.5);
    QCOMPARE(fov.size(), 3);
}

void TestCameraFront::timeOfFlightFailuresBecomeMessages()
{
    auto *klt = m_f->make<velk::devicelib::CameraKLT60>(HeadKLT60, CameraNode);
    QVERIFY(klt);
    // Drops messages from the arrival of the camera, so the list below holds the failures alone
    // and in their order.
    UiMessenger::instance()->clearHistory();
    QSignalSpy circular(m_front.get(), &IVelkCamera::circularTOFMeasurementChanged);
    QSignalSpy centre(m_front.get(), &IVelkCamera::tofCenterElevatorStatusChanged);
    // The first argument is the status: with 0 the measurement of 300 is passed on, with 1 a
    // message takes its place. The 7 adds no message, so three codes are expected from the four
    // reports after the first.
    emit klt->circularTOFMeasurementChanged(0, 300);
    QCOMPARE(circular.size(), 1);
    QCOMPARE(circular.first().at(0).value<ushort>(), ushort(300));
    emit klt->circularTOFMeasurementChanged(1, 0);
    emit klt->noncircularTOFMeasurementChanged(1, 0, 0);
    emit klt->noncircularTOFMeasurementChanged(7, 0, 0); // unknown: ignored
    emit klt->tofAutoCenterElevatorCompleted(1);
    QCOMPARE(shownVelkCodes(), QList<int>({IVelkMessage::ErrorTOFCircularMeasurement,
                                           IVelkMessage::ErrorTOFNonCircularMeasurement,
                                           IVelkMessage::ErrorTOFAutoCenterElevator}));
    QCOMPARE(m_front->getTOFCenterElevatorStatus(), IVelkCamera::Error);
    QCOMPARE(centre.size(), 1);
}

void TestCameraFront::missingHdIsToldOnceUntilAccepted()
{
    QVERIFY(m_f->make<Camera>(PanTiltHead, CameraNode));
    QCOMPARE(shownVelkCodes(), QList<int>{IVelkMessage::ErrorComponentSDForHDHardware});
    // A later camera (another unit start) is not told again while the message stands.
    CVelkCamera second(m_f->system.get(), m_panel.get());
    // The notice is held for the process and not for a front. The second front therefore keeps
    // quiet when this camera comes, and also when the third front tells again after the answer, so
    // the total is 2. Answered messages stay in the count.
    QVERIFY(m_f->make<Camera>(PanTiltHead, CameraNode + 2));
    QCOMPARE(shownVelkCodes().size(), 1);
    answerVelkMessage(IVelkMessage::ErrorComponentSDForHDHardware,
                      Tavrin::Base::UiMessageTypes::Accepted);
    CVelkCamera third(m_f->system.get(), m_panel.get());
    QVERIFY(m_f->make<Camera>(PanTiltHead, CameraNode + 3));
    QCOMPARE(shownVelkCodes().size(), 2);
    answerVelkMessage(IVelkMessage::ErrorComponentSDForHDHardware,
                      Tavrin::Base::UiMessageTypes::Accepted);
}

void TestCameraFront::automaticRotationPublishesTheAngle()
{
    MosquittoBroker broker;
    QVERIFY(broker.start());
    // The client takes its port from the settings, so this has to come before startMqttClient().
    CApplicationSettings::instance()->setCustomSetting("MQTT_BROKER_PORT",
                                                       QString::number(broker.port()));
    CVelkMqtt mqtt;
    mqtt.startMqttClient();
    QTRY_VERIFY_WITH_TIMEOUT(mqtt.client()->isConnectedToHost(), 10000);
    FrontPeers::placeMqtt(&mqtt);
    auto *camera = m_f->make<Camera>(PanTiltHead, CameraNode);
    QVERIFY(camera);

    // Watching starts before the rotation is turned on, or the first angle could be missed.
    MosquittoWatcher watcher;
    QVERIFY(watcher.start(broker.port(), "crawler/zoom/#"));
    const QString rotation = "crawler/zoom/requestRotation";
    int expectedCount = 0;
    // Waits for the next message on the topic and takes it by its position, so each angle is
    // checked in turn and none can be skipped. After 10 seconds without one it gives a text that
    // matches no angle.
    auto nextAngle = [&]() -> QString {
        ++expectedCount;
        if (!QTest::qWaitFor([&] { return watcher.linesOn(rotation).size() >= expectedCount; },
                             10000))
            return QStringLiteral("(none)");
        return watcher.linesOn(rotation).at(expectedCount - 1).payload;
    };
    // Device pans whose full-circle values are 45, 46 and 316.
    ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(-45));
    m_front->setAutoFlipRotationActivated(true);
    QCOMPARE(nextAngle(), QString("0"));
    // The angle is rounded to a quarter turn. 45 still belongs to 0, 46 goes to 90, and 316 is
    // nearest to 360, which is told as 0.
    ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(-46));
    QCOMPARE(nextAngle(), QString("90"));
    ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(44));
    QCOMPARE(nextAngle(), QString("0"));
    ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(180));
    QCOMPARE(nextAngle(), QString("180"));
    m_front->setAutoFlipRotationActivated(false);
    QCOMPARE(nextAngle(), QString("0"));
    // Off: pans no longer move the picture.
    ModelFixture::deliver(camera, CanId::CMSG_PANPOS, shortBytes(-100));
    QTest::qWait(500);
    QCOMPARE(watcher.linesOn(rotation).size(), expectedCount);
    QVERIFY(watcher.linesOn("crawler/zoom/requestRotationEnabled").size() >= expectedCount);
    QCOMPARE(watcher.linesOn("crawler/zoom/requestRotationEnabled").first().payload, QString("1"));
    mqtt.stopMqttClient();
}

// A mode written by name, as QML writes it, reaches the camera module as the same number.
void TestCameraFront::modeNumbersReachTheModuleUnchanged_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::newRow("shutter priority") << "autoExposureMode" << int(IVelkCamera::AE_ShutterPriority);
    QTest::newRow("bright") << "autoExposureMode" << int(IVelkCamera::AE_Bright);
    QTest::newRow("iris priority") << "autoExposureMode" << int(IVelkCamera::AE_IrisPriority);
    QTest::newRow("manual exposure") << "autoExposureMode" << int(IVelkCamera::AE_Manual);
    QTest::newRow("manual white balance")
            << "whiteBalanceMode" << int(IVelkCamera::WhiteBalanceMode_Manual);
}

void TestCameraFront::modeNumbersReachTheModuleUnchanged()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    const QByteArray name = property.toLatin1();
    // The property has the same name on the front and on the module, so one row serves both. A
    // misspelt name is caught by the check below instead of comparing nothing.
    const QMetaProperty moduleProperty =
            klt->metaObject()->property(klt->metaObject()->indexOfProperty(name));
    QVERIFY(moduleProperty.isValid());
    const QStringList expected =
            framesOf([&] { QVERIFY(moduleProperty.write(klt, QVariant::fromValue(value))); });
    QVERIFY(!expected.isEmpty());
    // A different mode first, so that the front's write is a change on the module too.
    QVERIFY(moduleProperty.write(klt, QVariant::fromValue(0)));
    // Drops the frames of that 0. It has to differ from the value of each row, or the front's
    // write would change nothing and might send no frame.
    m_f->sent();

    QVERIFY(m_front->setProperty(name.constData(), value));
    QCOMPARE(m_f->sent(), expected);
    QCOMPARE(klt->property(name.constData()).toInt(), value);
    QCOMPARE(m_front->property(name.constData()).toInt(), value);
}

// Without a camera the front answers that nothing is known and leaves the caller's values.
void TestCameraFront::withoutCameraNothingIsMadeUp()
{
    QCOMPARE(m_front->getCameraId(), 0u);
    // Values other than 0, so that untouched can be told from reset to zero.
    double slope = 1.5;
    double intersection = -2.5;
    QVERIFY(!m_front->getLocalLaserCalibrationLinearity(slope, intersection));
    QCOMPARE(slope, 1.5);
    QCOMPARE(intersection, -2.5);

    auto *klt = m_f->make<velk::devicelib::CameraKLT40>(HeadKLT40, CameraNode);
    QVERIFY(klt);
    QCOMPARE(m_front->getCameraId(), uint(klt->getDeviceId()));
    QVERIFY(m_front->getCameraId() != 0u);
}

void TestCameraFront::ringsGoTogetherAndPullsAreToldOnChange()
{
    QSignalSpy rings(m_front.get(), &IVelkCamera::ringsIntensityChanged);
    // Four rings in one call give one signal, so a listener does not see a half-changed set.
    QVERIFY(m_front->setRingsIntensity(10, 20, 30, 40));
    QCOMPARE(rings.size(), 1);
    QCOMPARE(int(m_front->getRing1Intensity()), 10);
    QCOMPARE(int(m_front->getRing2Intensity()), 20);
    QCOMPARE(int(m_front->getRing3Intensity()), 30);
    QCOMPARE(m_front->property("ring4Intensity").toInt(), 40);

    using V = IVelkCamera::ViscaPullType;
    qRegisterMetaType<V>();
    QSignalSpy pulls(m_front.get(), &IVelkCamera::pullViscaValuesChanged);
    // VPT_NON is the starting value, so setting it is no change. Of the two equal calls after it
    // the first alone is told.
    m_front->setPullViscaValues(V::VPT_NON);
    QCOMPARE(pulls.size(), 0);
    m_front->setPullViscaValues(V::VPT_ExposureExtendedValues);
    m_front->setPullViscaValues(V::VPT_ExposureExtendedValues);
    QCOMPARE(pulls.size(), 1);
    QCOMPARE(pulls.first().at(0).value<V>(), V::VPT_ExposureExtendedValues);
    QCOMPARE(m_front->getPullViscaValues(), V::VPT_ExposureExtendedValues);
    m_front->setPullViscaValues(V::VPT_NON);
    QCOMPARE(pulls.size(), 2);
}

// The timers and the MQTT client need an event loop but no window, which a QCoreApplication gives.
QTEST_GUILESS_MAIN(TestCameraFront)
#include "tst_camerafront.moc"
