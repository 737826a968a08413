/*
 * Links the operator's camera controls to the attached camera head, crawler and extra light, and
 * mirrors their values back as signals. Devices arrive through the system's attach signals; the
 * matching handler takes the pointer, wires the feedback and sends a start state. After that,
 * setters pass values to whichever device is attached, while feedback handlers update the same
 * cached members, so both paths share one set of state. A status change of the camera module picks
 * the optics profile and starts a timer-driven cycle that requests the parameters one by one.
 * Peers such as the capability object and MQTT are looked up at each use and may be absent.
 */
#include "libdevicesystem/fronts/cvelkcamera.h"

#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/camerabrt35.h"
#include "libdevicebus/devices/cameraklt.h"
#include "libdevicebus/devices/cameraklt40.h"
#include "libdevicebus/devices/cameraklt44.h"
#include "libdevicebus/devices/cameraklt60.h"
#include "libdevicebus/devices/crawler.h"
#include "libdevicebus/devices/extralight.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/cvelkmessage.h"
#include "libdevicesystem/fronts/cameraprofilebuilder.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/fronts/frontpeers.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libsettings/capplicationsettings.h"
#include "libuimessenger/uimessage.h"

#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Velk::Library {

using Tavrin::Base::UiMessageTypes;
using velk::devicelib::Camera;
using velk::devicelib::CameraBRT35;
using velk::devicelib::CameraKLT;
using velk::devicelib::Crawler;
using velk::devicelib::Device;
using velk::devicelib::ExtraLight;

// Defined out of line, so the destructor's code lives in this library and whoever destroys a
// builder links against it.
ICameraProfileBuilder::~ICameraProfileBuilder() = default;

namespace {

// Shared by all CVelkCamera objects in the process and not owned here: nothing in this code
// deletes it. Whoever registers a builder must keep it alive while it is set; null means that
// there are no profiles.
ICameraProfileBuilder *g_profileBuilder = nullptr;
// Shown once per process until the operator accepts it.
bool g_hdMessageShown = false;

const QString RotationEnabledTopic = QStringLiteral("crawler/zoom/requestRotationEnabled");
const QString RotationTopic = QStringLiteral("crawler/zoom/requestRotation");

// Camera macro numbers of the head's firmware.
enum Macro : int {
    MacroRotateLeft = 1,
    MacroPanRight = 2,
    MacroPanLeft = 3,
    MacroLookUp = 4,
    MacroLeaveCleaning = 5,
    MacroDiameter = 9,
    MacroLookDown = 12,
    MacroRotateRight = 13,
    MacroRotateRightHere = 14,
    MacroRotateRightPicture = 15,
    MacroTorvik = 16
};

// Camera-module command and values of the orange-pipe picture setting.
constexpr int OrangePipeCommand = 10;
constexpr uchar OrangePipeOn = 8;
constexpr uchar OrangePipeOff = 7;

// Equal when their difference is negligible against the smaller of the two, so 0 equals only 0.
bool fuzzyEqual(double a, double b)
{
    // Worked example: 100.0 and 100.00000000005 differ by about 5e-11, which scales to 50 and is
    // below 100, so they count as equal. With 0 on one side the right-hand side is 0, and any real
    // difference makes the two unequal.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

IVelkCapability *capability()
{
    return FrontPeers::capability();
}

// Takes a pointer to the query method, so the null check on the capability object stands in one
// place. Without that object each capability reads as missing, and callers fall into their branch
// for a plain device.
bool hasCapability(bool (IVelkCapability::*query)())
{
    IVelkCapability *c = capability();
    return c && (c->*query)();
}

} // namespace

CVelkCamera::CVelkCamera(velk::devicelib::System *system, IVelkControlPanel *controlPanel)
    : m_system(system), m_controlPanel(controlPanel)
{
    // Both peers are optional. Without a system no attach signal is received and the device
    // pointers stay unset; without a control panel the joystick has no effect, but the setters
    // still work.
    if (m_system) {
        connect(m_system, &velk::devicelib::System::addedRealDeviceCamera, this,
                &CVelkCamera::onAddedRealDeviceCamera);
        connect(m_system, &velk::devicelib::System::addedRealDeviceCameraKLT, this,
                &CVelkCamera::onAddedRealDeviceCameraKLT);
        connect(m_system, &velk::devicelib::System::addedRealDeviceCrawler, this,
                &CVelkCamera::onAddedRealDeviceCrawler);
        connect(m_system, &velk::devicelib::System::addedRealDeviceExtraLight, this,
                &CVelkCamera::onAddedRealDeviceExtraLight);
    }
    if (m_controlPanel) {
        connect(m_controlPanel, &IVelkControlPanel::buttonJoystickLeftChanged, this,
                &CVelkCamera::onButtonJoystickLeftChanged);
        connect(m_controlPanel, &IVelkControlPanel::joystickLeftChanged, this,
                &CVelkCamera::onJoystickLeftChanged);
    }
    // The timer has no parent, so the destructor has to delete it. It is only configured here and
    // stays idle until queryParamKLT() starts it.
    m_updateConfigTimer = new QTimer;
    m_updateConfigTimer->setInterval(UpdateConfigIntervalMs);
    connect(m_updateConfigTimer, &QTimer::timeout, this, &CVelkCamera::onRequestUpdateConfig);
}

CVelkCamera::~CVelkCamera()
{
    delete m_updateConfigTimer;
}

void CVelkCamera::setCameraProfileBuilder(ICameraProfileBuilder *builder)
{
    g_profileBuilder = builder;
}

ICameraProfileBuilder *CVelkCamera::cameraProfileBuilder()
{
    return g_profileBuilder;
}

// Device attachment

void CVelkCamera::onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Camera>(m_system, nodeId, m_camera,
                            QStringLiteral("onAddedRealDeviceCamera Camera not present or "
                                           "already assigned")))
        return;
    // Stays null for a head of another type; the laser measurement methods use that as their
    // check.
    m_cameraBRT35 = qobject_cast<CameraBRT35 *>(m_camera);
    emit cameraIdAvailable(m_camera->getDeviceId());
    // Has to come before initLocatorFrequencyCamera(): this call resets the frequency to the
    // default first, and in the reverse order it would wipe out the camera's own choice.
    initLocatorFrequencyCrawler();
    connectVOVCamera();
    initLocatorFrequencyCamera();
    initCameraLightAndLaser();
    initHDFunctionalities();
    tellVerticalFOV();
}

// Fills m_cameraKLT, which is kept apart from m_camera: LED, exposure, white balance and
// time-of-flight commands go through this pointer, while pan, tilt, light and laser go through
// m_camera. Each of the two can be null while the other is set, so a method must check the one it
// uses.
void CVelkCamera::onAddedRealDeviceCameraKLT(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<CameraKLT>(m_system, nodeId, m_cameraKLT,
                               QStringLiteral("onAddedRealDeviceCameraKLT CameraKLT not present "
                                              "or already assigned")))
        return;
    connectVOVCameraKLT();
    m_cameraKLT->cameraSpeedInquiry();
    tellVerticalFOV();
}

void CVelkCamera::onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId)
{
    if (!attachOnce<Crawler>(m_system, nodeId, m_crawler,
                             QStringLiteral("onAddedRealDeviceCrawler Crawler not present or "
                                            "already assigned")))
        return;
    // A crawler with the SAT capability starts on the front SAT camera. The member is set directly
    // rather than through setActiveCamera(), so no command is sent and no change signal is
    // emitted.
    if (hasCapability(&IVelkCapability::isCrawlerSATAvailable))
        m_activeCamera = ActiveCameraFrontSAT;
    initLocatorFrequencyCrawler();
}

void CVelkCamera::onAddedRealDeviceExtraLight(velk::devicelib::CanId::NodeId nodeId)
{
    attachOnce<ExtraLight>(m_system, nodeId, m_extraLight,
                           QStringLiteral("onAddedRealDeviceExtraLight ExtraLight not present or "
                                          "already assigned"));
}

// Pressure, temperature, zoom and laser calibration pass through handlers of this class, because a
// value is cached or a repeat is dropped. Picture angle and tilt are forwarded signal to signal,
// as their getters read the camera itself.
void CVelkCamera::connectVOVCamera()
{
    connect(m_camera, &Device::pressureUpdate, this,
            [this](int pressureMbar) { onCameraPressureChanged(pressureMbar); });
    connect(m_camera, &Device::temperature, this, &CVelkCamera::onCameraTemperatureChanged);
    connect(m_camera, &Camera::zoomPosChanged, this, &CVelkCamera::onZoomPositionChanged);
    connect(m_camera, &Camera::pictureAngleChanged, this, &IVelkCamera::pictureAngleChanged);
    connect(m_camera, &Camera::tiltPositionChanged, this, &IVelkCamera::tiltPositionChanged);
    connect(m_camera, &Camera::laserCalibrationParamValidChanged, this,
            &CVelkCamera::setLaserCalibrationParamValid);
    connect(m_camera, &Camera::laserCalibrationParamReceived, this,
            &CVelkCamera::setLaserCalibrationParamReceived);
    // The converted position must be stored before the signal goes out: flipPanChanged() listens
    // to panPositionChanged but reads m_pan360Position, and in the other order it would turn the
    // picture for the previous pan position.
    connect(m_camera, &Camera::panPositionChanged, this, [this](short position) {
        setPan360Position(position);
        emit panPositionChanged(position);
    });
}

// The lambdas turn the device library's enums into plain integers, which the handlers then check
// or cast to this class's own enums. The remaining signals already carry plain values and connect
// directly.
void CVelkCamera::connectVOVCameraKLT()
{
    CameraKLT *klt = m_cameraKLT;
    connect(klt, &CameraKLT::focusModeDevChanged, this,
            [this](Camera::FocusMode mode) { onFocusModeChanged(int(mode)); });
    connect(klt, &CameraKLT::whiteBalanceModeChanged, this,
            [this](CameraKLT::WhiteBalanceMode mode) { onWhiteBalanceModeChanged(int(mode)); });
    connect(klt, &CameraKLT::autoExposureModeChanged, this,
            [this](CameraKLT::AutoExposureMode mode) { onAutoExposureModeChanged(int(mode)); });
    connect(klt, &CameraKLT::exposureCompModeChanged, this,
            [this](CameraKLT::ExposureCompMode mode) { onExposureCompModeChanged(int(mode)); });
    connect(klt, &CameraKLT::gainValueChanged, this, &CVelkCamera::onGainValueChanged);
    connect(klt, &CameraKLT::exposureCompValueChanged, this,
            &CVelkCamera::onExposureCompValueChanged);
    connect(klt, &CameraKLT::pullViscaValuesChanged, this, [this](CameraKLT::ViscaPullType types) {
        onPullViscaValuesChangedChanged(quint16(types));
    });
    connect(klt, &CameraKLT::rGainValueChanged, this, &CVelkCamera::onRGainValueChanged);
    connect(klt, &CameraKLT::bGainValueChanged, this, &CVelkCamera::onBGainValueChanged);
    connect(klt, &CameraKLT::shutterValueChanged, this, &CVelkCamera::onShutterValueChanged);
    connect(klt, &CameraKLT::irisValueChanged, this, &CVelkCamera::onIrisValueChanged);
    connect(klt, &CameraKLT::ledConfigChanged, this,
            [this](CameraKLT::LedParam parameter, uchar value) {
                onLedConfigChanged(int(parameter), value);
            });
    connect(klt, &CameraKLT::cameraModuleStatusChanged, this,
            &CVelkCamera::onCameraModuleStatusChanged);
    connect(klt, &CameraKLT::lightStateChanged, this, &CVelkCamera::onLightStateChanged);
    connect(klt, &CameraKLT::circularTOFMeasurementChanged, this,
            &CVelkCamera::onCircularTOFMeasurementChanged);
    connect(klt, &CameraKLT::noncircularTOFMeasurementChanged, this,
            &CVelkCamera::onNoncircularTOFMeasurementChanged);
    connect(klt, &CameraKLT::tofDataReceived, this, &IVelkCamera::tofDataReceived);
    connect(klt, &CameraKLT::tofAutoCenterElevatorCompleted, this,
            &CVelkCamera::onTofAutoCenterElevatorCompleted);
    // The module reports its status only on changes; this makes sure the optics get
    // configured once after start-up.
    QTimer::singleShot(ModuleStatusDelayMs, Qt::CoarseTimer, this,
                       [this] { onCameraModuleStatusChanged(1); });
}

// Device feedback

void CVelkCamera::onCameraPressureChanged(int pressureMbar)
{
    if (pressureMbar == m_cameraPressure)
        return;
    m_cameraPressure = pressureMbar;
    emit cameraPressureChanged(pressureMbar);
}

void CVelkCamera::onCameraTemperatureChanged(int temperatureCelsius)
{
    if (temperatureCelsius == m_cameraTemperature)
        return;
    m_cameraTemperature = temperatureCelsius;
    emit cameraTemperatureChanged(temperatureCelsius);
}

void CVelkCamera::setLaserCalibrationParamReceived(double slope, double yIntersection)
{
    emit laserCalibrationParamReceived(slope, yIntersection);
}

void CVelkCamera::setLaserCalibrationParamValid(bool valid)
{
    m_laserParamValid = valid;
    emit laserCalibrationParamValidChanged(valid);
}

void CVelkCamera::setSmartCameraMovement(bool enabled)
{
    m_smartCameraMovement = enabled;
    emit onSmartCameraMovementChanged();
}

// Positions

short CVelkCamera::getPanPosition() const
{
    return m_camera ? m_camera->panPosition() : short(0);
}

short CVelkCamera::getTiltPosition() const
{
    return m_camera ? m_camera->tiltPosition() : short(0);
}

int CVelkCamera::getPictureAngle() const
{
    return m_camera ? m_camera->pictureAngle() : 0;
}

uint CVelkCamera::getCameraId()
{
    return m_camera ? uint(m_camera->getDeviceId()) : 0u;
}

void CVelkCamera::setPanSpeed(short speed)
{
    if (m_camera)
        m_camera->setPanSpeed(speed);
}

void CVelkCamera::setPanPosition(short panPosition)
{
    if (m_camera)
        m_camera->setPanPosition(panPosition);
}

void CVelkCamera::setTiltPosition(short tiltPosition)
{
    if (m_camera)
        m_camera->setTiltPosition(tiltPosition);
}

// Turns the signed pan of the head into a 0 to 360 scale that runs the other way. A pan of 90
// becomes 360 - 90 = 270, a pan of -90 becomes 90, and 0 stays 0. A pan above 360 gives a negative
// result, which flipPanChanged() ignores.
void CVelkCamera::setPan360Position(short panPosition)
{
    short result = 0;
    if (panPosition > 0)
        result = short(360 - panPosition);
    else if (panPosition < 0)
        result = short(-panPosition);
    m_pan360Position = result;
    emit pan360PositionChanged(result);
}

// Reverses setPan360Position() for the signed display: 270 gives 360 - 270 = 90 and 90 gives -90,
// the pans they came from. The half turn is ambiguous: a pan of 180 and one of -180 are both
// stored as 180 and both come back as -180.
short CVelkCamera::conversion360ToHalfPanRotation(short position) const
{
    return position <= 180 ? short(-position) : short(360 - position);
}

short CVelkCamera::getOsdCurrentPanRotation() const
{
    return m_display360RotationActivated ? m_pan360Position
                                         : conversion360ToHalfPanRotation(m_pan360Position);
}

void CVelkCamera::setDisplay360RotationActivated(bool activated)
{
    m_display360RotationActivated = activated;
    emit display360RotationActivatedChanged();
}

// The stick moves the head only while it is assigned to the camera and is not used for zoom. The
// pan sign is reversed between stick and head, the tilt sign is not. Both are limited to
// -100..100, so a stick value of 130 becomes a pan speed of -100.
void CVelkCamera::onJoystickLeftChanged(int cameraPanSpeed, int cameraTiltSpeed)
{
    if (!m_controlPanel || !m_camera)
        return;
    if (m_controlPanel->getLeftJoystickActiveControl() != IVelkControlPanel::CameraControl
        || m_controlPanel->isZoomCtrlEnabled())
        return;
    m_camera->setPanSpeed(std::clamp(-cameraPanSpeed, -100, 100));
    m_camera->setTiltSpeed(std::clamp(cameraTiltSpeed, -100, 100));
}

// Acts on the press and ignores the release. It centres pan and tilt, then ends the automatic
// flip, which also turns the picture back to 0 if the flip was active.
void CVelkCamera::onButtonJoystickLeftChanged(bool pressed)
{
    if (!m_controlPanel || !pressed
        || m_controlPanel->getLeftJoystickActiveControl() != IVelkControlPanel::CameraControl)
        return;
    setPanPosition(0);
    setTiltPosition(0);
    setAutoFlipRotationActivated(false);
}

// Light, rings, extra light

uchar CVelkCamera::getLightIntensity()
{
    if (m_camera)
        m_lightIntensity = m_camera->light();
    return m_lightIntensity;
}

// One device gets the value: the camera if there is one, otherwise the crawler. On a crawler with
// the SAT capability the light hangs on the fixed extra light output, the same one
// setExtraLightIntensity() writes to, so the later of the two calls wins there.
void CVelkCamera::setLightIntensity(uchar lightIntensity)
{
    m_lightIntensity = lightIntensity;
    if (m_camera) {
        m_camera->setLight(lightIntensity);
    } else if (m_crawler) {
        if (hasCapability(&IVelkCapability::isCrawlerSATAvailable))
            m_crawler->setFixExtraLight(lightIntensity);
        else
            m_crawler->setLight(lightIntensity);
    }
    emit lightIntensityChanged(lightIntensity);
}

bool CVelkCamera::setRingsIntensity(uchar ring1, uchar ring2, uchar ring3, uchar ring4)
{
    m_ring1Intensity = ring1;
    m_ring2Intensity = ring2;
    m_ring3Intensity = ring3;
    m_ring4Intensity = ring4;
    if (m_camera)
        m_camera->setRings(ring1, ring2, ring3, ring4);
    emit ringsIntensityChanged();
    return true;
}

// Unlike the main light, this goes to both the separate extra light and the crawler when both are
// attached.
void CVelkCamera::setExtraLightIntensity(uchar extraLightIntensity)
{
    m_extraLightIntensity = extraLightIntensity;
    if (m_extraLight)
        m_extraLight->setLight(extraLightIntensity);
    if (m_crawler)
        m_crawler->setFixExtraLight(extraLightIntensity);
    emit extraLightIntensityChanged();
}

// One device report carries all five values. Each is compared with its cached copy on its own, so
// a change of the near LEDs does not trigger signals for the other four.
void CVelkCamera::onLightStateChanged(uchar light, uchar near, uchar far, uchar lateral,
                                      uchar switchAngle)
{
    if (light != m_lightIntensity) {
        m_lightIntensity = light;
        emit lightIntensityChanged(light);
    }
    if (near != m_ledsIntensityNear) {
        m_ledsIntensityNear = near;
        emit ledsIntensityNearChanged(near);
    }
    if (far != m_ledsIntensityFar) {
        m_ledsIntensityFar = far;
        emit ledsIntensityFarChanged(far);
    }
    if (lateral != m_ledsIntensityLateral) {
        m_ledsIntensityLateral = lateral;
        emit ledsIntensityLateralChanged(lateral);
    }
    if (switchAngle != m_ledsSwitchAngle) {
        m_ledsSwitchAngle = switchAngle;
        emit ledsSwitchAngleChanged(switchAngle);
    }
}

// LEDs

void CVelkCamera::setLedsAutomaticMode(bool enabled)
{
    if (!m_cameraKLT)
        return;
    m_ledsAutomaticMode = enabled;
    m_cameraKLT->setLedControlValue(CameraKLT::LedParam_AutomaticMode, enabled ? 1 : 0);
    emit ledsAutomaticModeChanged(enabled);
}

// The limited value is what gets cached, sent and announced: a request for 130 reaches the LED
// board and the listeners as 100. The limit also makes the cast to uchar lossless.
void CVelkCamera::setLedsIntensityNear(int percent)
{
    if (!m_cameraKLT)
        return;
    m_ledsIntensityNear = std::clamp(percent, 0, 100);
    m_cameraKLT->setLedControlValue(CameraKLT::LedParam_PWMNear, uchar(m_ledsIntensityNear));
    emit ledsIntensityNearChanged(m_ledsIntensityNear);
}

void CVelkCamera::setLedsIntensityFar(int percent)
{
    if (!m_cameraKLT)
        return;
    m_ledsIntensityFar = std::clamp(percent, 0, 100);
    m_cameraKLT->setLedControlValue(CameraKLT::LedParam_PWMFar, uchar(m_ledsIntensityFar));
    emit ledsIntensityFarChanged(m_ledsIntensityFar);
}

// Lateral LEDs are driven on a CameraKLT60 alone. The cast yields null both for another head type
// and for no head at all, so one check covers both cases.
void CVelkCamera::setLedsIntensityLateral(int percent)
{
    if (!qobject_cast<velk::devicelib::CameraKLT60 *>(m_cameraKLT))
        return;
    m_ledsIntensityLateral = std::clamp(percent, 0, 100);
    m_cameraKLT->setLedControlValue(CameraKLT::LedParam_PWMLateral, uchar(m_ledsIntensityLateral));
    emit ledsIntensityLateralChanged(m_ledsIntensityLateral);
}

// The limited angle is also written to the application settings as decimal text, from where
// initCameraLightAndLaser() reads it back when a camera attaches. The upper limit of 180 still
// fits into the uchar that is sent.
void CVelkCamera::setLedsSwitchAngle(int degrees)
{
    if (!m_cameraKLT)
        return;
    m_ledsSwitchAngle = std::clamp(degrees, 0, 180);
    m_cameraKLT->setLedControlValue(CameraKLT::LedParam_SwitchAngle, uchar(m_ledsSwitchAngle));
    if (CApplicationSettings *settings = CApplicationSettings::instance())
        settings->setAutoSwitchLightAngle(QString::number(m_ledsSwitchAngle));
    emit ledsSwitchAngleChanged(m_ledsSwitchAngle);
}

// Laser

void CVelkCamera::setLaserState(bool laserState)
{
    m_laserState = laserState;
    if (m_camera)
        m_camera->setLaser(laserState ? int(m_laserIntensity) : Camera::laserMin);
    emit laserStateChanged();
}

// Sends the level straight to the head without looking at m_laserState. A caller who wants the
// laser to stay off has to call setLaserState(false) afterwards. Without a camera the level is not
// stored, yet the signal is still emitted.
void CVelkCamera::setLaserIntensity(LaserIntensity intensity)
{
    if (m_camera) {
        m_laserIntensity = intensity;
        m_camera->setLaser(int(intensity));
    }
    emit laserIntensityChanged();
}

void CVelkCamera::requestLaserCalibrationLinearity()
{
    if (m_camera)
        m_camera->requestLaserCalibrationLinearity();
}

bool CVelkCamera::getLocalLaserCalibrationLinearity(double &slope, double &yIntersection) const
{
    return m_camera && m_camera->getLocalLaserCalibrationLinearity(slope, yIntersection);
}

void CVelkCamera::setLaserCalibrationLinearity(double slope, double yIntersection)
{
    if (m_camera)
        m_camera->setLaserCalibrationLinearity(slope, yIntersection);
}

// Locator

void CVelkCamera::initLocatorFrequencyCrawler()
{
    // Each attach starts again from the default, so a frequency chosen earlier does not carry
    // over. This reset alone emits no signal; one goes out when a capability below selects another
    // value.
    m_locatorFrequency = LocatorFrequency_Default;
    if (hasCapability(&IVelkCapability::isCrawlerLocatorFreq512HzAvailable)) {
        m_locatorFrequency = LocatorFrequency_640;
        emit locatorFrequencyChanged();
    } else if (hasCapability(&IVelkCapability::isSmartLocatorAvailable)) {
        m_locatorFrequency = LocatorFrequency_512;
        emit locatorFrequencyChanged();
    }
}

// The camera may override the frequency only on a system that has the reel capability checked
// here; otherwise the choice made by initLocatorFrequencyCrawler() stands.
void CVelkCamera::initLocatorFrequencyCamera()
{
    if (!hasCapability(&IVelkCapability::isReelWithAkkuControlAvailable))
        return;
    if (hasCapability(&IVelkCapability::isCameraLocatorFreq512HzAvailable)) {
        m_locatorFrequency = LocatorFrequency_512;
        emit locatorFrequencyChanged();
    } else if (hasCapability(&IVelkCapability::isCameraLocatorFreq32768HzAvailable)) {
        m_locatorFrequency = LocatorFrequency_32768;
        emit locatorFrequencyChanged();
    }
}

// Switching off sends frequency 0 but keeps m_locatorFrequency, so that switching on again uses
// the last chosen one. The crawler takes precedence over the camera here, as it does in
// activateLocator().
void CVelkCamera::setLocatorState(bool locatorState)
{
    m_locatorState = locatorState;
    emit locatorStateChanged();
    if (locatorState) {
        activateLocator();
    } else if (m_crawler) {
        m_crawler->sendLocatorConfig(false, Device::LocatorFrequency(0));
    } else if (m_camera) {
        m_camera->sendLocatorConfig(false, Device::LocatorFrequency(0));
    }
}

// Choosing a frequency also switches the locator on. Both members must be set before
// activateLocator(), which takes its state and its frequency from them.
void CVelkCamera::setLocatorFrequency(LocatorFrequency frequency)
{
    m_locatorState = true;
    emit locatorStateChanged();
    m_locatorFrequency = frequency;
    emit locatorFrequencyChanged();
    activateLocator();
}

// Sends the stored state and frequency to the crawler, or to the camera if there is no crawler. A
// crawler with the smart locator expects its own codes: LocatorFrequency_512 goes out as 10 there,
// while on other devices the enum value itself is sent. A frequency without such a code sends
// nothing.
void CVelkCamera::activateLocator()
{
    if (m_crawler) {
        int code = int(m_locatorFrequency);
        if (hasCapability(&IVelkCapability::isSmartLocatorAvailable)) {
            switch (m_locatorFrequency) {
            case Off:
                code = 0;
                break;
            case LocatorFrequency_512:
                code = 10;
                break;
            case LocatorFrequency_640:
                code = 11;
                break;
            case LocatorFrequency_32768:
                code = 12;
                break;
            case LocatorFrequency_Default:
                code = 255;
                break;
            default:
                return;
            }
        }
        m_crawler->sendLocatorConfig(m_locatorState, Device::LocatorFrequency(code));
    } else if (m_camera) {
        m_camera->sendLocatorConfig(m_locatorState, Device::LocatorFrequency(m_locatorFrequency));
    }
}

// Active camera and operation mode

void CVelkCamera::notifyActiveCamera() const
{
    emit activeCamera();
}

// The choice is kept and sent only when a crawler is attached. The light step below does not
// depend on the crawler and also runs without one.
void CVelkCamera::setActiveCamera(ActiveCamera camera)
{
    if (m_crawler) {
        m_activeCamera = camera;
        m_crawler->setActiveCamera(int(camera));
        emit activeCameraChanged();
    }
    // With manual LEDs, leaving the front view sets the main light to the brighter of the two LED
    // groups: near 30 and far 70 give 70. In automatic mode the light is left as it is.
    if (camera != ActiveCameraFrontView && !getLedsAutomaticMode())
        setLightIntensity(uchar(std::max(m_ledsIntensityNear, m_ledsIntensityFar)));
}

// The mode is applied before it is stored, because setOperationMode() compares against the
// previous state to tell whether the head is leaving the cleaning position. Storing first would
// skip the macro that ends cleaning.
void CVelkCamera::setOperationModeState(OperationModeState state)
{
    setOperationMode(state);
    m_operationModeState = state;
    emit operationModeStateChanged();
}

// Sends the command without recording the state; setOperationModeState() does the recording.
// Calling this directly leaves the remembered mode unchanged.
void CVelkCamera::setOperationMode(OperationModeState state)
{
    if (!m_camera)
        return;
    switch (state) {
    case OperationModeStandard:
        if (m_operationModeState == OperationModeCleaning)
            executeMacro(MacroLeaveCleaning);
        m_camera->setOperationMode(Camera::OperationMode_VelCtrl);
        break;
    case OperationModeCleaning:
        setCleaningPosition();
        break;
    case OperationModeHorizontal:
        m_camera->setOperationMode(Camera::OperationMode_AutoCtrl);
        break;
    case OperationModePosition:
        m_camera->setOperationMode(Camera::OperationMode_PosCtrl);
        break;
    }
}

void CVelkCamera::setCleaningPosition()
{
    if (m_camera)
        m_camera->setCleaningPosition();
}

// Macros

void CVelkCamera::executeMacro(int macroNumber)
{
    if (m_camera)
        m_camera->startMacro(velk::devicelib::MacroNumber(macroNumber));
}

void CVelkCamera::stopMacro()
{
    if (m_camera)
        m_camera->stopMacro();
}

// The plain pan macros end the automatic flip first, which sets the picture back to 0 if it was
// following the pan. The flip variants below run the same macro numbers with the flip switched on.
void CVelkCamera::executeMacro90Left()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroPanLeft);
}

void CVelkCamera::executeMacro90Right()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroPanRight);
}

// The flip is enabled before the macro starts, so the pan positions reported during the movement
// already turn the picture along.
void CVelkCamera::executeMacroFlip90Left()
{
    setAutoFlipRotationActivated(true);
    executeMacro(MacroPanLeft);
}

void CVelkCamera::executeMacroFlip90Right()
{
    setAutoFlipRotationActivated(true);
    executeMacro(MacroPanRight);
}

void CVelkCamera::executeMacro90Up()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroLookUp);
}

void CVelkCamera::executeMacro90Down()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroLookDown);
}

void CVelkCamera::executeMacroRotationLeft()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroRotateLeft);
}

void CVelkCamera::executeMacroRotationRight()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroRotateRight);
}

void CVelkCamera::executeMacroRotationRightCurrentPosition()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroRotateRightHere);
}

// Picture rotation is enabled over MQTT before the macro starts, because the rotation request does
// not travel over the camera connection.
void CVelkCamera::executeMacroRotationRightPicture()
{
    if (IVelkMqtt *mqtt = FrontPeers::mqtt())
        mqtt->sendMqttMessage(RotationEnabledTopic, QStringLiteral("1"), true);
    setAutoFlipRotationActivated(false);
    executeMacro(MacroRotateRightPicture);
}

void CVelkCamera::executeMacroDiameterMeasurement()
{
    setAutoFlipRotationActivated(false);
    executeMacro(MacroDiameter);
}

void CVelkCamera::executeMacroTorvikMeasurement()
{
    executeMacro(MacroTorvik);
}

// Start state

void CVelkCamera::setLaserIntensity1()
{
    setLaserIntensity(LaserIntensity1);
}

void CVelkCamera::setLaserStateFalse()
{
    setLaserState(false);
}

void CVelkCamera::setActiveLedsAutomaticMode()
{
    setLedsAutomaticMode(true);
}

void CVelkCamera::setOffExtraLightIntensity()
{
    setExtraLightIntensity(0);
}

void CVelkCamera::setOffLightIntensity()
{
    setLightIntensity(0);
}

// Puts a newly attached head into a known state. The LED steps return early until a CameraKLT is
// attached, whereas the light, laser and focus steps go through m_camera. Most steps also emit
// their change signals, so the user interface follows.
void CVelkCamera::initCameraLightAndLaser()
{
    setLaserIntensity1();
    // Has to follow the intensity: setting level 1 sends that level to the head at once, and this
    // call then replaces it with the minimum. The level stays stored for the first time the laser
    // is switched on.
    setLaserStateFalse();
    setActiveLedsAutomaticMode();
    setOffExtraLightIntensity();
    setOffLightIntensity();
    setFocusMode(FocusMode_Auto);
    setLedsIntensityNear(0);
    setLedsIntensityFar(0);
    int angle = 0;
    if (CApplicationSettings *settings = CApplicationSettings::instance()) {
        bool ok = false;
        // Stored text that is not a whole decimal number counts as 0 degrees. setLedsSwitchAngle()
        // limits the angle afterwards, so a stored 200 ends up as 180.
        angle = settings->getAutoSwitchLightAngle().toInt(&ok, 10);
        if (!ok)
            angle = 0;
    }
    setLedsSwitchAngle(angle);
    // Uses the same device command as setFocusMode(FocusMode_Auto) above, so the head receives
    // automatic focus first and the overall range second. Each call keeps its own cached member
    // and signal.
    setFocusModeTune(FocusMode_allover);
    requestLaserCalibrationLinearity();
}

// Camera-block values

void CVelkCamera::onGainValueChanged(int value)
{
    if (value != m_gainValue) {
        m_gainValue = value;
        emit gainValueChanged(value);
    }
}

void CVelkCamera::onExposureCompValueChanged(int value)
{
    if (value != m_exposureCompValue) {
        m_exposureCompValue = value;
        emit exposureCompValueChanged(value);
    }
}

void CVelkCamera::onRGainValueChanged(int value)
{
    if (value != m_rGainValue) {
        m_rGainValue = value;
        emit rGainValueChanged(value);
    }
}

void CVelkCamera::onBGainValueChanged(int value)
{
    if (value != m_bGainValue) {
        m_bGainValue = value;
        emit bGainValueChanged(value);
    }
}

void CVelkCamera::onShutterValueChanged(int value)
{
    if (value != m_shutterValue) {
        m_shutterValue = value;
        emit shutterValueChanged(value);
    }
}

void CVelkCamera::onIrisValueChanged(int value)
{
    if (value != m_irisValue) {
        m_irisValue = value;
        emit irisValueChanged(value);
    }
}

void CVelkCamera::onWhiteBalanceModeChanged(int mode)
{
    if (mode != int(m_whiteBalanceMode)) {
        m_whiteBalanceMode = WhiteBalanceMode(mode);
        emit whiteBalanceModeChanged(m_whiteBalanceMode);
    }
}

void CVelkCamera::onAutoExposureModeChanged(int mode)
{
    if (mode != int(m_autoExposureMode)) {
        m_autoExposureMode = AutoExposureMode(mode);
        emit autoExposureModeChanged(m_autoExposureMode);
    }
}

void CVelkCamera::onPullViscaValuesChangedChanged(quint16 types)
{
    if (types != quint16(m_pullViscaValues)) {
        m_pullViscaValues = ViscaPullType(types);
        emit pullViscaValuesChanged(m_pullViscaValues);
    }
}

// A mode outside the range from FocusMode_Auto to FocusMode_lDN300 is replaced by 0 before it is
// compared and stored, so the cast below does not produce an enum value beyond that range.
void CVelkCamera::onFocusModeChanged(int mode)
{
    const int normalised = (mode >= FocusMode_Auto && mode <= FocusMode_lDN300) ? mode : 0;
    if (normalised != int(m_focusMode)) {
        m_focusMode = FocusMode(normalised);
        emit focusModeChanged(m_focusMode);
    }
}

// Anything other than ExposureCompMode_On counts as off, including values the enum does not know.
// The signal carries a bool, not the mode number.
void CVelkCamera::onExposureCompModeChanged(int mode)
{
    const ExposureCompMode normalised =
            mode == ExposureCompMode_On ? ExposureCompMode_On : ExposureCompMode_Off;
    if (normalised != m_exposureCompMode) {
        m_exposureCompMode = normalised;
        emit exposureCompModeChanged(normalised == ExposureCompMode_On);
    }
}

// The value is cached and announced even without a CameraKLT, unlike in the LED setters. Nothing
// here resends it when a head attaches later.
void CVelkCamera::setRGainValue(int value)
{
    m_rGainValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setRGainValue(value);
    emit rGainValueChanged(value);
}

void CVelkCamera::setBGainValue(int value)
{
    m_bGainValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setBGainValue(value);
    emit bGainValueChanged(value);
}

void CVelkCamera::setShutterValue(int value)
{
    m_shutterValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setShutterValue(value);
    emit shutterValueChanged(value);
}

void CVelkCamera::setIrisValue(int value)
{
    m_irisValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setIrisValue(value);
    emit irisValueChanged(value);
}

void CVelkCamera::setGainValue(int value)
{
    m_gainValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setGainValue(value);
    emit gainValueChanged(value);
}

void CVelkCamera::setExposureCompValue(int value)
{
    m_exposureCompValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setExposureCompValue(value);
    emit exposureCompValueChanged(value);
}

void CVelkCamera::setGGainValue(int value)
{
    m_gGainValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setGainValue(value);
    emit gGainValueChanged(value);
}

void CVelkCamera::setAutoExposureMode(AutoExposureMode mode)
{
    m_autoExposureMode = mode;
    if (m_cameraKLT)
        m_cameraKLT->setAutoExposureMode(CameraKLT::AutoExposureMode(int(mode)));
    emit autoExposureModeChanged(mode);
}

void CVelkCamera::setWhiteBalanceMode(WhiteBalanceMode mode)
{
    m_whiteBalanceMode = mode;
    emit whiteBalanceModeChanged(mode);
    if (m_cameraKLT)
        m_cameraKLT->setWhiteBalanceMode(CameraKLT::WhiteBalanceMode(int(mode)));
}

void CVelkCamera::setExposureCompMode(ExposureCompMode mode)
{
    m_exposureCompMode = mode;
    if (m_cameraKLT)
        m_cameraKLT->setExposureCompMode(CameraKLT::ExposureCompMode(int(mode)));
    // The flag says whether compensation is on; both modes are non-zero.
    emit exposureCompModeChanged(mode == ExposureCompMode_On);
}

// With a head attached the value comes from the device object and not from m_shutterValue, which
// serves as the fallback. The iris and gain getters work in the same way.
int CVelkCamera::getShutterValue() const
{
    return m_cameraKLT ? m_cameraKLT->getShutterValue() : m_shutterValue;
}

int CVelkCamera::getIrisValue() const
{
    return m_cameraKLT ? m_cameraKLT->getIrisValue() : m_irisValue;
}

int CVelkCamera::getGainValue() const
{
    return m_cameraKLT ? m_cameraKLT->getGainValue() : m_gainValue;
}

void CVelkCamera::sendInquireExpositionValues()
{
    if (!m_cameraKLT)
        return;
    m_cameraKLT->sendFCBIX10Inquiry(CameraKLT::FCBIX10Inquiry_ShutterPosInq);
    m_cameraKLT->sendFCBIX10Inquiry(CameraKLT::FCBIX10Inquiry_IrisPosInq);
    m_cameraKLT->sendFCBIX10Inquiry(CameraKLT::FCBIX10Inquiry_GainPosInq);
}

// Zoom and focus

void CVelkCamera::setZoomPosition(double zoomPosition)
{
    if (!fuzzyEqual(zoomPosition, m_zoomPosition)) {
        m_zoomPosition = zoomPosition;
        emit zoomPositionChanged(zoomPosition);
    }
    if (m_cameraKLT)
        m_cameraKLT->setZoomPosition(int(std::trunc(zoomPosition)));
}

// Feedback path for the zoom: it updates the cache and sends no command, so a report from the head
// cannot start a new movement.
void CVelkCamera::onZoomPositionChanged(double zoomPosition)
{
    if (fuzzyEqual(zoomPosition, m_zoomPosition))
        return;
    m_zoomPosition = zoomPosition;
    emit zoomPositionChanged(zoomPosition);
}

double CVelkCamera::getZoomPosition() const
{
    return m_camera ? m_camera->getZoomPosition() : m_zoomPosition;
}

void CVelkCamera::setZoomSpeed(int zoomSpeed)
{
    if (zoomSpeed != m_zoomSpeed) {
        m_zoomSpeed = zoomSpeed;
        emit zoomSpeedChanged(zoomSpeed);
    }
    if (m_camera)
        m_camera->setZoomSpeed(zoomSpeed);
}

int CVelkCamera::getZoomSpeed() const
{
    return m_camera ? m_camera->getZoomSpeed() : m_zoomSpeed;
}

void CVelkCamera::setFocusMode(FocusMode mode)
{
    m_focusMode = mode;
    if (m_camera)
        m_camera->setFocusModeDev(Camera::FocusMode(int(mode)));
    emit focusModeChanged(mode);
}

void CVelkCamera::setFocusModeTune(FocusMode mode)
{
    m_focusModeTune = mode;
    if (m_camera)
        m_camera->setFocusModeDev(Camera::FocusMode(int(mode)));
    emit focusModeTuneChanged(mode);
}

void CVelkCamera::setAutoFocusMode()
{
    setFocusMode(FocusMode_Auto);
}

// A focus speed makes sense only in manual focus, so the mode is switched before the speed is
// sent.
void CVelkCamera::setFocusSpeed(int focusSpeed)
{
    setFocusMode(FocusMode_Manual);
    if (focusSpeed != m_focusSpeed) {
        m_focusSpeed = focusSpeed;
        emit focusSpeedChanged(focusSpeed);
    }
    if (m_camera)
        m_camera->setFocusSpeed(focusSpeed);
}

int CVelkCamera::getFocusSpeed() const
{
    return m_cameraKLT ? m_cameraKLT->getFocusSpeed() : m_focusSpeed;
}

void CVelkCamera::setFocusPulsePlus()
{
    setFocusMode(FocusMode_Manual);
    sendFocusPulse(1, true);
}

void CVelkCamera::setFocusPulseMinus()
{
    setFocusMode(FocusMode_Manual);
    sendFocusPulse(0, false);
}

// The pulse commands differ by head, selected by its class id. One group takes the pulse and needs
// no further command; heads not listed would keep moving, so a timer sends them a stop. The plus
// argument matters to class 7 alone; the others read the direction from pulse, 1 for plus and 0
// for minus.
void CVelkCamera::sendFocusPulse(int pulse, bool plus)
{
    if (!m_camera)
        return;
    switch (int(m_camera->getClassId())) {
    case 7:
        // This head takes a signed pulse and stops by itself.
        m_camera->setFocusPulse(plus ? 1 : -1);
        return;
    case 5:
    case 6:
    case 31:
    case 32:
    case 44:
    case 45:
        m_camera->setFocusPulse(pulse);
        return;
    default:
        m_camera->setFocusPulse(pulse);
        QTimer::singleShot(FocusPulseStopMs, Qt::PreciseTimer, this,
                           &CVelkCamera::setFocusPulseStop);
        return;
    }
}

// Here -1 means stop, whereas class 7 takes -1 as a pulse in the minus direction. The timer that
// leads here is therefore started only in the default branch.
void CVelkCamera::setFocusPulseStop()
{
    if (m_camera)
        m_camera->setFocusPulse(-1);
}

// Value pulls

void CVelkCamera::setPullViscaValues(ViscaPullType types)
{
    if (m_cameraKLT)
        m_cameraKLT->setPullViscaValues(CameraKLT::ViscaPullType(quint16(types)));
    if (types != m_pullViscaValues) {
        m_pullViscaValues = types;
        emit pullViscaValuesChanged(types);
    }
}

// White balance and exposure share one pull selection, and the one activated last gets it.
// Example: with exposure active, switching white balance on selects its values; switching it off
// again falls back to the exposure values, and to none if exposure is off as well.
void CVelkCamera::setAutoWhiteBalanceActivated(bool activated)
{
    if (activated == m_autoWhiteBalanceActivated)
        return;
    m_autoWhiteBalanceActivated = activated;
    emit autoWhiteBalanceActivatedChanged(activated);
    QMutexLocker lock(&m_pullViscaMutex);
    if (activated)
        setPullViscaValues(ViscaPullType::VPT_WhiteBalance);
    else if (m_exposureModeActivated)
        setPullViscaValues(ViscaPullType::VPT_ExposureSandardValues);
    else
        setPullViscaValues(ViscaPullType::VPT_NON);
}

// Counterpart of setAutoWhiteBalanceActivated() with the roles swapped: switching exposure off
// hands the selection back to white balance if that is still active.
void CVelkCamera::setExposureModeActivated(bool activated)
{
    if (activated == m_exposureModeActivated)
        return;
    m_exposureModeActivated = activated;
    emit exposureModeActivatedChanged(activated);
    QMutexLocker lock(&m_pullViscaMutex);
    if (activated)
        setPullViscaValues(ViscaPullType::VPT_ExposureSandardValues);
    else if (m_autoWhiteBalanceActivated)
        setPullViscaValues(ViscaPullType::VPT_WhiteBalance);
    else
        setPullViscaValues(ViscaPullType::VPT_NON);
}

// Parameter query cycle

void CVelkCamera::queryParamKLT()
{
    m_updateConfigTimer->start();
}

// Sends one request per timer tick, so the head is not flooded with all of them at once. Each row
// names its successor, and the order is 1, 9, 3, 2, 5, 4, 6, 7, 8, then 10 to 20.
void CVelkCamera::onRequestUpdateConfig()
{
    struct Step
    {
        int step;
        // Because 0 marks an inquiry row, an LED parameter with the value 0 could not be requested
        // through this table.
        int ledParameter; // 0: an inquiry
        int inquiry;
        int next;
    };
    static const Step steps[] = {
            {1, CameraKLT::LedParam_AutomaticMode, 0, 9},
            {9, CameraKLT::LedParam_CameraType, 0, 3},
            {3, CameraKLT::LedParam_PWMFar, 0, 2},
            {2, CameraKLT::LedParam_PWMNear, 0, 5},
            {5, CameraKLT::LedParam_SectorFar, 0, 4},
            {4, CameraKLT::LedParam_SectorNear, 0, 6},
            {6, CameraKLT::LedParam_SwitchAngle, 0, 7},
            {7, CameraKLT::LedParam_BoardRevision, 0, 8},
            {8, CameraKLT::LedParam_BoardVersion, 0, 10},
            {10, 0, CameraKLT::FCBIX10Inquiry_WBModeInq, 11},
            {11, 0, CameraKLT::FCBIX10Inquiry_RGainInq, 12},
            {12, 0, CameraKLT::FCBIX10Inquiry_BGainInq, 13},
            {13, 0, CameraKLT::FCBIX10Inquiry_AEMODEINQ, 14},
            {14, 0, CameraKLT::FCBIX10Inquiry_ShutterPosInq, 15},
            {15, 0, CameraKLT::FCBIX10Inquiry_IrisPosInq, 16},
            {16, 0, CameraKLT::FCBIX10Inquiry_GainPosInq, 17},
            {17, 0, CameraKLT::FCBIX10Inquiry_SLOWSHUTTERMODEINQ, 18},
            {18, 0, CameraKLT::FCBIX10Inquiry_BrightPosInq, 19},
            {19, 0, CameraKLT::FCBIX10Inquiry_ExpCompModeInq, 20},
            {20, 0, CameraKLT::FCBIX10Inquiry_ExpCompPosInq, 21},
    };
    for (const Step &s : steps) {
        if (s.step != m_updateConfigStep)
            continue;
        if (m_cameraKLT) {
            if (s.ledParameter)
                m_cameraKLT->sendLedControlRequest(CameraKLT::LedParam(s.ledParameter));
            else
                m_cameraKLT->sendFCBIX10Inquiry(CameraKLT::FCBIX10Inquiry(s.inquiry));
        }
        // The step advances even without a CameraKLT, so the cycle still reaches its end and the
        // timer stops.
        m_updateConfigStep = s.next;
        return;
    }
    // Reached when no row matches. Row 20 leads to 21, which has no row, so after twenty requests
    // the next tick stops the timer and sets the cycle back to step 1.
    m_updateConfigStep = 1;
    m_updateConfigTimer->stop();
}

// Camera module, LED board and camera type

void CVelkCamera::onCameraModuleStatusChanged(int status)
{
    if (status == m_cameraModuleStatus)
        return;
    m_cameraModuleStatus = status;
    setCameraOpticalConfig();
}

// The head's own defaults are used when the default profile is selected and the head supports
// setting them. In the other cases the builder, if there is one, loads the optics. The query cycle
// starts last, so it asks for the values after they have been set.
void CVelkCamera::setCameraOpticalConfig()
{
    ICameraProfileBuilder *builder = g_profileBuilder;
    // Without the backend's builder there are no profiles: the camera's defaults apply.
    const bool defaultProfile =
            !builder || builder->getDefaultProfilePath() == builder->getSelectedProfilePath();
    if (defaultProfile && hasCapability(&IVelkCapability::isCameraSetDefaultValueAvailable)) {
        if (m_cameraKLT)
            m_cameraKLT->setDefaultParameter(m_cameraHD);
    } else if (builder) {
        builder->loadOpticConfig();
    }
    queryParamKLT();
}

// Takes in the LED board's answers, among them those to the query cycle, and stores them without
// sending them back. The parameter decides between a plain cached value, a hardware detail and a
// newly discovered capability.
void CVelkCamera::onLedConfigChanged(int parameter, uchar value)
{
    switch (parameter) {
    case CameraKLT::LedParam_AutomaticMode:
        m_ledsAutomaticMode = value == 1;
        emit ledsAutomaticModeChanged(m_ledsAutomaticMode);
        break;
    case CameraKLT::LedParam_PWMNear:
        m_ledsIntensityNear = value;
        emit ledsIntensityNearChanged(value);
        break;
    case CameraKLT::LedParam_PWMFar:
        m_ledsIntensityFar = value;
        emit ledsIntensityFarChanged(value);
        break;
    case CameraKLT::LedParam_SwitchAngle:
        m_ledsSwitchAngle = value;
        emit ledsSwitchAngleChanged(value);
        break;
    case CameraKLT::LedParam_BoardVersion:
        m_ledBoardVersion = value;
        break;
    // What the type value means depends on the head. On a CameraKLT40 both 1 and 2 mark the
    // special hardware, and 2 also registers the LED capability. On a CameraKLT44 the capability
    // is registered whatever the value.
    case CameraKLT::LedParam_CameraType:
        if (qobject_cast<velk::devicelib::CameraKLT40 *>(m_cameraKLT)) {
            if (value == 1) {
                setHasVantrelHw(true);
            } else if (value == 2) {
                setHasVantrelHw(true);
                if (m_system)
                    m_system->registerCapability(m_cameraKLT, Device::Capability_CameraLeds);
                // Capabilities are queried on demand, so after registering a new one the listeners
                // have to be told to look again.
                if (IVelkCapability *c = capability())
                    emit c->cameraChanged();
            } else {
                onCameraModuleStatusChanged(1);
                setHasVantrelHw(false);
            }
        } else if (qobject_cast<velk::devicelib::CameraKLT44 *>(m_cameraKLT)) {
            if (m_system)
                m_system->registerCapability(m_cameraKLT, Device::Capability_CameraLeds);
            if (IVelkCapability *c = capability())
                emit c->cameraChanged();
        }
        break;
    // Variable speed is registered only for interface version 1; any other version leaves the
    // capabilities as they are.
    case CameraKLT::LED_CAM_InterfaceVersion:
        if (value == 1) {
            if (m_system)
                m_system->registerCapability(m_cameraKLT, Device::Capability_CameraVariableSpeed);
            if (IVelkCapability *c = capability())
                emit c->cameraChanged();
        }
        break;
    case CameraKLT::LED_CAM_JoystickSpeed:
        m_cameraSpeedJoystick = value;
        emit cameraSpeedJoystickChanged(value);
        break;
    case CameraKLT::LED_CAM_RotationSpeed:
        m_cameraSpeedRotation = value;
        emit cameraSpeedRotationChanged(value);
        break;
    case CameraKLT::LED_CAM_PositionSpeed:
        m_cameraSpeedPosition = value;
        emit cameraSpeedPositionChanged(value);
        break;
    case CameraKLT::LED_CAM_TorvikSpeed:
        m_cameraSpeedTorvik = value;
        emit cameraSpeedTorvikChanged(value);
        break;
    default:
        break;
    }
    // Runs after any parameter because the angle depends on two answers. On a CameraKLT40 the
    // camera type arrives first and the angle stays at 34.5; once a board version of 3 or more
    // follows, it becomes 31.5 and the signal goes out.
    tellVerticalFOV();
}

// The field of view follows the attached head and its LED board: a measurement screen that is
// open while they come must get the new angle, or its distances are off by the difference.
void CVelkCamera::tellVerticalFOV()
{
    const double fov = getVerticalFOV();
    if (fov == m_toldVerticalFOV)
        return;
    m_toldVerticalFOV = fov;
    emit verticalFOVChanged();
}

// Needs both the hardware flag from the camera type and an LED board version above 2, so a board
// of version 2 still counts as being without it.
bool CVelkCamera::getHasVantrelHw() const
{
    return m_hasVantrelHw && m_ledBoardVersion > 2;
}

// The type of m_cameraKLT is decided first, and the class id of m_camera serves for heads not
// recognised there. A result of 0.0 means that the angle is unknown, so callers must not calculate
// distances with it.
double CVelkCamera::getVerticalFOV() const
{
    if (qobject_cast<velk::devicelib::CameraKLT40 *>(m_cameraKLT))
        return getHasVantrelHw() ? 31.5 : 34.5;
    if (qobject_cast<velk::devicelib::CameraKLT60 *>(m_cameraKLT)
        || qobject_cast<velk::devicelib::CameraKLT44 *>(m_cameraKLT))
        return 35.5;
    if (m_camera) {
        switch (int(m_camera->getClassId())) {
        case 75:
            return 38.4;
        case 108:
            return 57.5;
        default:
            break;
        }
    }
    return 0.0;
}

// Default and manual optics, HD

void CVelkCamera::setCameraDefaultValue(bool value)
{
    if (value == m_cameraDefaultValue)
        return;
    m_cameraDefaultValue = value;
    if (m_cameraKLT)
        m_cameraKLT->setDefaultParameter(m_cameraHD);
    // A command, not a state: the property reads false again at once.
    m_cameraDefaultValue = false;
    emit cameraDefaultValueChanged(false);
}

void CVelkCamera::setManualOpticalParameters()
{
    if (m_cameraKLT)
        m_cameraKLT->setManualOpticalParameters(m_cameraHD);
}

void CVelkCamera::recallOpticalParameters()
{
    if (m_cameraKLT)
        m_cameraKLT->recallOpticalParameters();
}

void CVelkCamera::saveCurrentOpticalParameters()
{
    if (m_cameraKLT)
        m_cameraKLT->saveCurrentOpticalParameters();
}

// Stores and announces the flag but sends nothing to the head. It takes effect when the default or
// manual optics are set, as both commands pass it along.
void CVelkCamera::setCameraHD(bool value)
{
    if (value == m_cameraHD)
        return;
    m_cameraHD = value;
    emit cameraHDChanged(value);
}

// Without the HD capability a message is raised instead, and the process-wide flag keeps it from
// appearing again with the next attached camera. If no message object is returned, the flag stays
// clear and a later attach tries again.
void CVelkCamera::initHDFunctionalities()
{
    if (hasCapability(&IVelkCapability::isCameraHDAvailable)) {
        setCameraHD(true);
        return;
    }
    if (g_hdMessageShown)
        return;
    Tavrin::UiMessenger::UiMessage *message = CVelkMessage::logUiVelkMessage(
            IVelkMessage::ErrorComponentSDForHDHardware, 0, IVelkMessage::DeviceType::ControlPanel);
    if (!message)
        return;
    g_hdMessageShown = true;
    // Accepting the message clears the flag, so a later attach may show it once more; with any
    // other result it stays suppressed.
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [](UiMessageTypes::MsgResult result) {
                if (result == UiMessageTypes::Accepted)
                    g_hdMessageShown = false;
            });
}

// Picture rotation

void CVelkCamera::setPictureAngle(int degrees)
{
    IVelkMqtt *mqtt = FrontPeers::mqtt();
    if (!mqtt)
        return;
    mqtt->sendMqttMessage(RotationEnabledTopic, QStringLiteral("1"), true);
    mqtt->sendMqttMessage(RotationTopic, QString::number(degrees), true);
}

// The early return matters: a second activation would connect flipPanChanged() twice and send each
// angle twice. The connection is kept so that switching off removes exactly this one, after which
// the picture is set back to 0.
void CVelkCamera::setAutoFlipRotationActivated(bool activated)
{
    if (activated == m_autoFlipRotationActivated)
        return;
    m_autoFlipRotationActivated = activated;
    emit autoFlipRotationActivatedChanged(activated);
    if (activated) {
        m_flipConnection =
                connect(this, &IVelkCamera::panPositionChanged, this, &CVelkCamera::flipPanChanged);
        // Applies the current pan at once; otherwise the picture would stay unturned until the
        // head next moves.
        flipPanChanged();
    } else {
        disconnect(m_flipConnection);
        setPictureAngle(0);
    }
}

// Rounds the pan to the nearest quarter turn: 46 to 135 gives 90, 136 to 225 gives 180, 226 to 315
// gives 270, and the rest gives 0. A head panned to -90 is stored as 90, so the picture turns by
// 90 degrees.
void CVelkCamera::flipPanChanged()
{
    const int p = m_pan360Position;
    if (p < 0)
        return;
    int angle = 0;
    if (p >= 46 && p <= 135)
        angle = 90;
    else if (p >= 136 && p <= 225)
        angle = 180;
    else if (p >= 226 && p <= 315)
        angle = 270;
    setPictureAngle(angle);
}

// Time of flight

void CVelkCamera::requestTOFMeasurement(TOFMeasurementParameter parameter)
{
    if (m_cameraKLT)
        m_cameraKLT->requestTOFMeasurement(CameraKLT::TOFMeasurementParameter(int(parameter)));
}

void CVelkCamera::setTOFControlParameter(TOFMeasurementParameter parameter, ushort value)
{
    if (m_cameraKLT)
        m_cameraKLT->setTOFControlParameter(CameraKLT::TOFMeasurementParameter(int(parameter)),
                                            value);
}

void CVelkCamera::setTOFControlParameter(TOFMeasurementParameter parameter)
{
    setTOFControlParameter(parameter, 0);
}

void CVelkCamera::showTofMessage(int code)
{
    CVelkMessage::logUiVelkMessage(IVelkMessage::EMessageCode(code), 0,
                                   IVelkMessage::DeviceType::ControlPanel);
}

// Status 0 delivers the diameter and status 1 shows an error message; any other status is ignored.
// Listeners therefore get no signal for a failed measurement.
void CVelkCamera::onCircularTOFMeasurementChanged(uchar status, ushort diameter)
{
    if (status == 0)
        emit circularTOFMeasurementChanged(diameter);
    else if (status == 1)
        showTofMessage(IVelkMessage::ErrorTOFCircularMeasurement);
}

void CVelkCamera::onNoncircularTOFMeasurementChanged(uchar status, ushort height, ushort width)
{
    if (status == 0)
        emit noncircularTOFMeasurementChanged(height, width);
    else if (status == 1)
        showTofMessage(IVelkMessage::ErrorTOFNonCircularMeasurement);
}

// The error message appears when the status changes to Error, so a second failure in a row does
// not repeat it. The signal is emitted each time, which lets a waiting caller notice that a run
// has ended even if its result is the same as before.
void CVelkCamera::onTofAutoCenterElevatorCompleted(uchar status)
{
    if (int(status) != int(m_tofCenterElevatorStatus)) {
        m_tofCenterElevatorStatus = TOFCenterElevatorResponse(status);
        if (m_tofCenterElevatorStatus == Error)
            showTofMessage(IVelkMessage::ErrorTOFAutoCenterElevator);
    }
    emit tofCenterElevatorStatusChanged();
}

// Speeds and other settings

void CVelkCamera::sendCameraSpeed(int parameter, uchar &cached, uchar speed)
{
    if (!m_cameraKLT || speed == cached)
        return;
    cached = speed;
    m_cameraKLT->sendSpeedCtrlCmd(CameraKLT::LedParam(parameter), true, speed);
}

void CVelkCamera::setCameraSpeedJoystick(uchar speed)
{
    const uchar before = m_cameraSpeedJoystick;
    sendCameraSpeed(CameraKLT::LED_CAM_JoystickSpeed, m_cameraSpeedJoystick, speed);
    if (m_cameraSpeedJoystick != before)
        emit cameraSpeedJoystickChanged(speed);
}

void CVelkCamera::setCameraSpeedRotation(uchar speed)
{
    const uchar before = m_cameraSpeedRotation;
    sendCameraSpeed(CameraKLT::LED_CAM_RotationSpeed, m_cameraSpeedRotation, speed);
    if (m_cameraSpeedRotation != before)
        emit cameraSpeedRotationChanged(speed);
}

void CVelkCamera::setCameraSpeedPosition(uchar speed)
{
    const uchar before = m_cameraSpeedPosition;
    sendCameraSpeed(CameraKLT::LED_CAM_PositionSpeed, m_cameraSpeedPosition, speed);
    if (m_cameraSpeedPosition != before)
        emit cameraSpeedPositionChanged(speed);
}

void CVelkCamera::setCameraSpeedTorvik(uchar speed)
{
    const uchar before = m_cameraSpeedTorvik;
    sendCameraSpeed(CameraKLT::LED_CAM_TorvikSpeed, m_cameraSpeedTorvik, speed);
    if (m_cameraSpeedTorvik != before)
        emit cameraSpeedTorvikChanged(speed);
}

void CVelkCamera::setLaserMeasurementMode(bool enabled)
{
    if (m_cameraBRT35)
        m_cameraBRT35->setLaserMeasurementMode(enabled);
}

bool CVelkCamera::getLaserMeasurementMode()
{
    return m_cameraBRT35 && m_cameraBRT35->getLaserMeasurementMode();
}

// The state follows the command: without a camera neither the flag nor the signal changes, so the
// property does not claim a setting that no head has received.
void CVelkCamera::setOrangePipeSettingsActive(bool active)
{
    if (!m_camera)
        return;
    m_orangePipeSettingsActive = active;
    m_camera->sendCameraModuleCommand(Camera::CameraModuleCommand(OrangePipeCommand),
                                      active ? OrangePipeOn : OrangePipeOff);
    emit orangePipeSettingsActiveChanged(active);
}

} // namespace Velk::Library
