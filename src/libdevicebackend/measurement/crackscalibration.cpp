/*
 * Finds how many millimetres one picture pixel covers by measuring the distance between two laser
 * points of known spacing. A timer drives a step machine: startCalibration prepares the head and
 * the constants, then each tick runs one or more steps that save the head's settings, light the
 * laser, take a picture, detect the points, publish the scale and restore the settings. The
 * operator's answers arrive through focusReady and laserPositionReady, which only set flags the
 * waiting steps poll. In service mode the run measures a near and a far position and derives the
 * slope and intercept from them.
 */
#include "libdevicebackend/measurement/crackscalibration.h"

#include "libdevicebackend/measurement/lasermeasurementframe.h"
#include "libdevicebackend/measurement/laserpicturecapture.h"
#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

#include <cmath>

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;
using Velk::Library::IVelkCapability;

namespace {

// Starting places of the two crosses, 400 pixels apart on one row and centred on x = 960. They
// also serve as the crosses' positions when the operator places them by hand.
const QPoint DefaultSpot1(760, 540);
const QPoint DefaultSpot2(1160, 540);

QString text(int id)
{
    return CTranslationHelper::getTranslatedText(id);
}

// Whole number, general format with 6 significant digits.
QString rounded(double x)
{
    return QString::number(std::round(x), 'g', 6);
}

QString general(double x)
{
    return QString::number(x, 'g', 6);
}

// Both limits are excluded. NaN fails the comparisons and infinity the upper limit, so a division
// by zero in the slope calculation is turned down here too.
bool validSlope(double slope)
{
    return slope > 0.0 && slope < 1000000.0;
}

} // namespace

CracksCalibration::CracksCalibration(
        Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
        Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
        CPhotoProcessor &processor, QObject *parent)
    : LaserMeasurementDisplay(parent),
      m_streamer(streamer),
      m_overlay(overlay),
      m_processor(processor),
      m_timer(new QTimer),
      m_capture(streamer)
{
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &CracksCalibration::onTimer);
    // Every picture the streamer reports arrives here, so onScreenshotSaved passes on the expected
    // file name along with the reported one.
    connect(&m_streamer, &Tavrin::Multimedia::CAbstractVideoStreamerBackend::imageCaptured, this,
            &CracksCalibration::onScreenshotSaved);
    emit cameraLaserCalibrationSlopeConstantChanged();
    emit cameraLaserCalibrationYintConstantChanged();
}

CracksCalibration::~CracksCalibration()
{
    delete m_timer;
}

void CracksCalibration::setSlopeConstant(double value)
{
    if (value == m_slopeConstant)
        return;
    m_slopeConstant = value;
    emit cameraLaserCalibrationSlopeConstantChanged();
}

void CracksCalibration::setInterceptConstant(double value)
{
    if (value == m_interceptConstant)
        return;
    m_interceptConstant = value;
    emit cameraLaserCalibrationYintConstantChanged();
}

void CracksCalibration::setAutoLaserCalibrationDone(bool done)
{
    if (done == m_autoLaserCalibrationDone)
        return;
    m_autoLaserCalibrationDone = done;
    emit autoLaserCalibrationDoneChange();
}

// In service mode this is what lets the run go on: WaitNearTool and WaitFarTool hold until the
// state has left ECalibrationLaserNearWait or ECalibrationLaserFarWait.
void CracksCalibration::setCalibrationLaserState(ECalibrationLaser state)
{
    if (state == m_calibrationLaserState)
        return;
    m_calibrationLaserState = state;
    emit calibrationLaserStateChanged();
}

void CracksCalibration::setIsVelkServiceDebug(bool on)
{
    if (on == m_serviceDebug)
        return;
    m_serviceDebug = on;
    emit isVelkServiceDebugChanged();
}

void CracksCalibration::setAutoCalibrationState(bool on)
{
    if (on == m_autoCalibration)
        return;
    m_autoCalibration = on;
    emit autoCalibrationStateChanged();
}

// Signals even when the state is unchanged, unlike the setters above, so a repeated result still
// reaches the listeners.
void CracksCalibration::setCracksCalibrationState(ECracksCalibrationState state)
{
    m_state = state;
    emit cracksCalibrationStateChanged();
}

void CracksCalibration::setMmxPixel(float value)
{
    m_mmxPixel = value;
    emit mmxPixelChanged();
}

// The providers may be unset, which leaves the pointers null; code using them checks first.
// m_saved gets the same pointers so that it acts on the same head. For that reason a pending
// restore has to come before this call, as in startCalibration.
void CracksCalibration::fetchDevices()
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    m_camera = devices.camera ? devices.camera() : nullptr;
    m_capability = devices.capability ? devices.capability() : nullptr;
    m_saved.camera = m_camera;
    m_saved.capability = m_capability;
}

// Takes the query as a member pointer so that the null check sits in one place. Without a
// capability object every feature counts as unavailable.
bool CracksCalibration::capable(bool (IVelkCapability::*query)()) const
{
    return m_capability && (m_capability->*query)();
}

bool CracksCalibration::knownCamera() const
{
    return LaserMeasurementFrame::knownLaserCamera(m_classId);
}

void CracksCalibration::startCalibration()
{
    // Started again (Play after a run, the detection switched) while the head still has the last
    // run's changes: the new run would save those as the operator's settings and closing the
    // screen would leave the laser on and the extra light off. Put the head back first.
    if (m_saved.saved) {
        restoreSavedOpticParam();
        if (m_camera)
            m_camera->recallOpticalParameters();
    }
    fetchDevices();
    resetUI();
    prepareCamera();
    m_timer->start();
}

// Sets the step machine back to Start and clears the texts, the progress and the scale. It does
// not stop the timer, so resetCalibration does that first.
void CracksCalibration::resetUI()
{
    m_step = Start;
    setHeaderMeasurementText(QString());
    setBodyMeasurementText(QString());
    resetProgress();
    setCracksCalibrationState(EStateNoCalibrated);
    setMmxPixel(0.0f);
    if (!m_overlay.videoOverlayEnabled())
        m_overlay.setVideoOverlayEnabled(true);
}

// Chooses the constants by the head's class id. Everything is set to -1 beforehand, so an unknown
// head leaves no usable values from an earlier run, and the Start step then ends the run as
// failed. Must run after fetchDevices, since it needs m_camera and m_capability.
void CracksCalibration::prepareCamera()
{
    setCracksCalibrationState(EStateWaitCalibration);
    m_slope = -1.0;
    m_intercept = -1.0;
    m_spacing = -1.0;
    m_threshold = 500;
    // Each region is searched for one laser point. The corners are inclusive: 810 to 1109 is 300
    // columns, and the two regions meet between rows 539 and 540 without overlapping.
    m_region1 = QRect(QPoint(810, 0), QPoint(1109, 539));
    m_region2 = QRect(QPoint(810, 540), QPoint(1109, 1079));
    m_intensityStep = 1;
    const MeasurementDevices &devices = MeasurementDevices::current();
    const CameraHead head = devices.cameraHead ? devices.cameraHead() : CameraHead();
    if (!head.present || !m_camera) {
        // The last head's id would let the run measure with the constants of none: -1 spacing
        // and slope, ending in a points error instead of "Invalid camera".
        m_classId = 0;
        return;
    }
    m_classId = head.classId;
    if (!knownCamera())
        return;
    const bool horizontal = capable(&IVelkCapability::isCameraHorizontalAvailable);
    const bool vantrel = m_camera->getHasVantrelHw();
    struct Constants
    {
        double slope, intercept, spacing;
        int far, near, threshold;
    };
    Constants c{};
    switch (m_classId) {
    case 63:
        c = {vantrel ? 108468.0 : 92833.0, vantrel ? 876.0 : 1025.0, 5.0, 3000, 1250, 500};
        break;
    case 75:
        c = {76624.0, 794.0, 2.5, 2600, 600, 500};
        break;
    case 108:
        c = {57997.0, 822.0, 2.1, 2600, 400, 470};
        break;
    case 123:
        c = {198399.0, 1616.0, 5.0, 3000, 1250, 500};
        break;
    case 131:
        c = {108468.0, 876.0, 5.0, 3000, 1250, 500};
        break;
    case 136:
        c = {127169.0, 1042.0, 2.1, 2600, 400, 470};
        break;
    case 151:
        c = {horizontal ? 169248.0 : 166813.0, 1338.0, 3.35, 2962, 712, 500};
        // A horizontal head has its points side by side, so the regions become the left and right
        // halves of rows 400 to 699.
        if (horizontal) {
            m_region1 = QRect(QPoint(0, 400), QPoint(959, 699));
            m_region2 = QRect(QPoint(960, 400), QPoint(1919, 699));
        }
        break;
    default: // 154
        c = {166813.0, 1717.0, 2.8, 2503, 723, 500};
        break;
    }
    m_slope = c.slope;
    m_intercept = c.intercept;
    m_spacing = c.spacing;
    m_farReference = c.far;
    m_nearReference = c.near;
    m_threshold = c.threshold;
    double slope = 0.0;
    double intercept = 0.0;
    // A calibration stored for the head takes precedence over the table, but only with a usable
    // slope; a slope of 0 falls back to the table. Spacing, references and threshold always come
    // from the table.
    if (devices.laserCalibration && devices.laserCalibration(slope, intercept)
        && validSlope(slope)) {
        m_slope = slope;
        m_intercept = intercept;
    }
    m_autoLaserCalibrationDone = true;
    m_slopeConstant = m_slope;
    m_interceptConstant = m_intercept;
    emit autoLaserCalibrationDoneChange();
    emit cameraLaserCalibrationSlopeConstantChanged();
    emit cameraLaserCalibrationYintConstantChanged();
    // The published constants are copied before this scaling and keep the table's units. For class
    // 131, 108468 becomes 1084.68 and 876 becomes 0.876. SaveLights multiplies by 100 and 1000
    // again for its text.
    m_slope /= 100.0;
    m_intercept /= 1000.0;
}

void CracksCalibration::onTimer()
{
    updateProgressBar();
    // A step that returns true is followed by the next one in the same tick; false ends the tick.
    // Start, Positions, SaveOptics and SaveLights therefore share the first tick of a normal run.
    while (runStep()) { }
}

void CracksCalibration::onScreenshotSaved(QString nameFile)
{
    m_capture.reported(nameFile, m_positions[m_positionIndex].file);
}

// Raises lights that are at 0 to 30 and leaves other values alone, so 45 stays 45. The near and
// far LEDs are skipped while they are in automatic mode.
void CracksCalibration::lightsOn()
{
    if (!m_camera)
        return;
    auto orThirty = [](int value) {
        return value == 0 ? 30 : value;
    };
    m_camera->setLightIntensity(uchar(orThirty(m_camera->getLightIntensity())));
    if (capable(&IVelkCapability::isCameraLightLateralAvailable))
        m_camera->setLedsIntensityLateral(orThirty(m_camera->getLedsIntensityLateral()));
    if (capable(&IVelkCapability::isCameraLedsAvailable) && !m_saved.ledsAuto) {
        m_camera->setLedsIntensityFar(orThirty(m_camera->getLedsIntensityFar()));
        m_camera->setLedsIntensityNear(orThirty(m_camera->getLedsIntensityNear()));
    }
}

void CracksCalibration::lightsOff()
{
    m_saved.lightsOff(true, true);
}

// Zero, negative, infinite and NaN values are refused and leave the last published scale in place.
// A spacing of 0.02 per pixel is published as 0.2.
bool CracksCalibration::publishScale(double spacingPerPixel)
{
    const double scale = 10.0 * spacingPerPixel;
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;
    setMmxPixel(float(scale));
    return true;
}

// The flag is what makes Finish report EStateError; a message alone would let the run end as
// calibrated. Callers still have to move to Finish themselves.
void CracksCalibration::failRun(const QString &message)
{
    m_runFailed = true;
    updateOperation(message);
}

// Runs the current step and picks the next. Most steps return false so that the head gets at least
// a tick between commands; waiting steps return false without changing m_step and are asked again
// on the next tick.
bool CracksCalibration::runStep()
{
    // Bound before the switch, so a step that changes m_positionIndex still works on the old
    // position until the next call.
    Position &position = m_positions[m_positionIndex];
    switch (m_step) {
    case Start:
        setProgress(0);
        m_intensityStep = 1;
        m_runFailed = false;
        m_autoFlipSaved = false;
        // Service mode depends on automatic detection, and SaveLights looks for
        // ECalibrationLaserOn before asking for the near tool.
        if (m_serviceDebug) {
            m_autoCalibration = true;
            m_calibrationLaserState = ECalibrationLaserOn;
        }
        if (!knownCamera()) {
            // Nothing to measure with: the run ends failed, not calibrated at 0 mm per pixel.
            failRun(text(TranslationHelper::MeasureInvalidCamera));
            m_step = Finish;
            return false;
        }
        m_step = Positions;
        return true;
    case Positions: {
        m_saved.light = 0;
        m_saved.laserIntensity = 0;
        m_focusConfirmed = false;
        m_saved.focusWasAuto = false;
        m_saved.focusSwitchable = false;
        const MeasurementDevices &devices = MeasurementDevices::current();
        Velk::Library::IVelkSetting *setting = devices.setting ? devices.setting() : nullptr;
        const bool jpeg = setting && setting->getPictureFormat() == QLatin1String("image/jpeg");
        for (int i = 0; i < 2; ++i) {
            m_positions[i].spot1 = DefaultSpot1;
            m_positions[i].spot2 = DefaultSpot2;
            m_positions[i].spacingPerPixel = 0.0;
            m_positions[i].pixelDistance = 0.0;
            // The laser measurements' private picture folder, never a shared fixed name.
            m_positions[i].file = LaserMeasurementFrame::pictureName(i, jpeg);
        }
        m_positionIndex = 0;
        setLaserPoint1(m_positions[0].spot1);
        setLaserPoint2(m_positions[0].spot2);
        // 1 stands for no failure so far; Mark turns any other value into the error state.
        m_resultCode = 1;
        m_step = SaveOptics;
        return true;
    }
    case SaveOptics:
        setProgress(10);
        // Has to happen before any change to the head, because RestoreOptics recalls exactly what
        // is saved here.
        if (m_camera)
            m_camera->saveCurrentOpticalParameters();
        // The overlay stays off during the run. Finish and resetUI switch it back on, so a run
        // that is broken off gets it back too.
        if (m_overlay.videoOverlayEnabled())
            m_overlay.setVideoOverlayEnabled(false);
        m_waitMs = 0;
        m_step = SaveLights;
        return true;
    case SaveLights:
        m_saved.save(true, false);
        if (m_serviceDebug && m_calibrationLaserState == ECalibrationLaserOn) {
            setCalibrationLaserState(ECalibrationLaserNearWait);
            updateTitle(text(TranslationHelper::CrackCalibrationLaserNearPosition));
            updateOperation(text(TranslationHelper::CrackCalibrationLaserPosition)
                            + QStringLiteral("Tool for near position.")
                            + QStringLiteral(" (slope: ") + rounded(m_slope * 100.0)
                            + QStringLiteral(" yint: ") + rounded(m_intercept * 1000.0)
                            + QStringLiteral(")"));
        } else {
            updateOperation(text(TranslationHelper::MeasureCrackStarted));
        }
        // Three ways on: service mode waits for the near tool, automatic mode starts detecting,
        // and manual mode goes straight to the crosses without taking a picture.
        if (m_serviceDebug)
            m_step = WaitNearTool;
        else
            m_step = m_autoCalibration ? DetectionSetup : AskConfirmation;
        return false;
    case DetectionSetup:
        m_intensityStep = 1;
        m_outcome = 1;
        m_saved.switchOffAutoFlip();
        m_autoFlipSaved = true;
        m_step = Announce;
        return true;
    case Announce: {
        static const char *const Levels[] = {"50 %", "75 %", "100 %"};
        setProgress(m_positionIndex == 0 ? 30 : 60);
        setLaserPoint1(position.spot1);
        setLaserPoint2(position.spot2);
        // The intensity steps 1, 2 and 3 pick "50 %", "75 %" and "100 %"; qBound keeps the index
        // inside the table.
        updateOperation(text(TranslationHelper::MeasureCrackLaser) + QLatin1Char(' ')
                        + QLatin1String(Levels[qBound(1, m_intensityStep, 3) - 1]));
        m_step = LightUp;
        return false;
    }
    case LightUp:
        if (m_camera) {
            m_camera->setLaserIntensity(IVelkCamera::LaserIntensity(m_intensityStep));
            m_camera->setAutoExposureMode(IVelkCamera::AE_FullAuto);
            m_camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Auto);
        }
        lightsOn();
        // Without switchable focus the operator has to focus. The flag is cleared before the wait,
        // so an earlier focusReady does not count.
        if (m_saved.focusSwitchable) {
            m_step = AutoFocus;
        } else {
            setCracksCalibrationState(EStateWaitFocusConfermation);
            updateOperation(text(TranslationHelper::MeasureCrackPleaseFocusLaserPoints));
            lightsOff();
            m_focusConfirmed = false;
            m_step = WaitFocus;
        }
        return false;
    case AutoFocus:
        if (m_camera)
            m_camera->setFocusMode(IVelkCamera::FocusMode_Auto);
        m_waitMs = 0;
        m_step = Settle;
        return false;
    case Settle:
        // Counts ticks as time and moves on once the sum exceeds SettleMs, giving automatic focus
        // and exposure time to settle.
        m_waitMs += TickMs;
        if (m_waitMs > SettleMs)
            m_step = Freeze;
        return false;
    case Freeze:
        if (m_camera) {
            // Exposure values are read while the automatics still rule, before the switch to
            // manual. The Gain step later writes the gain back after the lights have changed.
            m_saved.shutter = m_camera->getShutterValue();
            m_saved.iris = m_camera->getIrisValue();
            m_saved.gain = m_camera->getGainValue();
            m_camera->setFocusMode(IVelkCamera::FocusMode_Manual);
            m_camera->setAutoExposureMode(IVelkCamera::AE_Manual);
            m_camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Manual);
        }
        m_waitMs = 0;
        m_step = LightsOff;
        return false;
    case WaitFocus:
        if (!m_focusConfirmed)
            return false;
        if (m_camera) {
            m_saved.shutter = m_camera->getShutterValue();
            m_saved.iris = m_camera->getIrisValue();
            m_saved.gain = m_camera->getGainValue();
        }
        setCracksCalibrationState(EStateWaitCalibration);
        if (m_camera) {
            m_camera->setAutoExposureMode(IVelkCamera::AE_Manual);
            m_camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Manual);
        }
        m_step = LightsOff;
        return false;
    case LightsOff:
        lightsOff();
        m_step = Gain;
        return false;
    case Gain:
        if (m_camera)
            m_camera->setGainValue(m_saved.gain);
        m_step = Pause;
        return false;
    case Pause:
        m_step = Capture;
        return false;
    case Capture:
        m_capture.start(position.file);
        m_step = WaitPicture;
        return false;
    case WaitPicture:
        // Polled on every tick; the capture object decides when the wait ends, and detection then
        // runs on the position's file.
        if (!m_capture.waitOver())
            return false;
        m_step = Detect;
        return false;
    case Detect: {
        const int result = m_processor.getLaserPoints(position.file, m_threshold, m_region1,
                                                      m_region2, position.spot1, position.spot2);
        // Shifts the processor's failure codes down by one, so -2 becomes -3. In Report's terms,
        // -2 is an unreadable picture, -3 and -4 are a missing first or second point, and -5 means
        // both are missing. Anything unexpected becomes 0, a system error.
        switch (result) {
        case 1:
            m_resultCode = 1;
            break;
        case -1:
            m_outcome = -2;
            break;
        case -2:
            m_outcome = -3;
            break;
        case -3:
            m_outcome = -4;
            break;
        case -4:
            m_outcome = -5;
            break;
        default:
            m_outcome = 0;
            break;
        }
        m_step = result == 1 ? Spacing : Retry;
        return false;
    }
    case Retry:
        if (m_resultCode == 1)
            m_resultCode = m_outcome;
        // More laser light can only help with missing points, so an unreadable picture is not
        // retried. With point 1 missing at step 1, the run returns to Announce at step 2 and shows
        // "75 %"; after step 3 it goes to Report.
        if ((m_outcome == -3 || m_outcome == -4 || m_outcome == -5) && m_intensityStep < 3) {
            ++m_intensityStep;
            m_step = Announce;
        } else {
            m_step = Report;
        }
        return false;
    case Spacing:
        position.spacingPerPixel = m_processor.getMMxPixel(position.spot1, position.spot2,
                                                           m_spacing, position.pixelDistance);
        setLaserPoint1(position.spot1);
        setLaserPoint2(position.spot2);
        m_step = Publish;
        return false;
    case Publish:
        // Back to the lowest intensity, so that the far position of a service run starts at "50 %"
        // again.
        m_intensityStep = 1;
        m_outcome = 1;
        if (!publishScale(position.spacingPerPixel)) {
            m_resultCode = -6;
            updateOperation(text(TranslationHelper::MeasureCrackInvalidMeasurementPoints));
        }
        // A good service measurement skips the restore steps and goes straight to confirmation;
        // other results pass through them first.
        m_step = m_serviceDebug && m_resultCode == 1 ? AskConfirmation : RestoreOptics;
        return false;
    case Report:
        m_resultCode = m_outcome;
        switch (m_outcome) {
        case -2:
            updateOperation(text(TranslationHelper::MeasureCrackUnableToLoadImageFile));
            break;
        case -3:
            updateOperation(text(TranslationHelper::MeasureCrackUnableToDetectLaserPoint)
                            + QStringLiteral(" 1"));
            break;
        case -4:
            updateOperation(text(TranslationHelper::MeasureCrackUnableToDetectLaserPoint)
                            + QStringLiteral(" 2"));
            break;
        case -5:
            updateOperation(text(TranslationHelper::MeasureCrackUnableToDetectLaserPoint)
                            + QStringLiteral(" 1+2"));
            break;
        default:
            updateOperation(text(TranslationHelper::MeasureSystemError));
            break;
        }
        m_step = RestoreOptics;
        return false;
    case RestoreOptics:
        if (m_camera) {
            // The service mode never switched it off: there is no saved flip to put back.
            if (m_autoFlipSaved)
                m_camera->setAutoFlipRotationActivated(m_saved.autoFlip);
            m_camera->recallOpticalParameters();
        }
        m_step = RestoreLights;
        return false;
    case RestoreLights:
        m_saved.restoreLights(true);
        m_step = RestoreFocus;
        return false;
    case RestoreFocus:
        m_saved.restoreFocus();
        m_step = RestoreLaser;
        return false;
    case RestoreLaser:
        m_saved.restoreLaser();
        m_step = Mark;
        return false;
    case Mark:
        // A failed detection does not end the run. The error state lasts until AskConfirmation on
        // the next tick, where the operator can still place the crosses by hand, and m_runFailed
        // stays false, so a usable manual scale can end the run as calibrated.
        if (m_resultCode != 1)
            setCracksCalibrationState(EStateError);
        m_step = AskConfirmation;
        return false;
    case AskConfirmation:
        // Cleared before the wait starts, so a confirmation given earlier cannot skip this one.
        m_positionConfirmed = false;
        if (m_camera) {
            m_saved.laserIntensity = int(m_camera->getLaserIntensity());
            m_saved.laserState = m_camera->getLaserState();
            // A laser at intensity 0 or switched off is brought up, because the operator needs to
            // see the points to confirm the crosses.
            if (m_saved.laserIntensity == 0)
                m_camera->setLaserIntensity(IVelkCamera::LaserIntensity1);
            if (!m_saved.laserState)
                m_camera->setLaserState(true);
        }
        if (!m_autoCalibration) {
            setLaserPoint1(DefaultSpot1);
            setLaserPoint2(DefaultSpot2);
        }
        setCracksCalibrationState(EStateWaitLaserPositionConfermation);
        updateOperation(text(TranslationHelper::MeasureCrackLaserPositionConfirmation));
        if (m_calibrationLaserState == ECalibrationLaserOff)
            setProgress(90);
        m_step = WaitConfirmation;
        return false;
    case WaitConfirmation:
        if (!m_positionConfirmed)
            return false;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // values. The value is the one laserPositionReady computed from the confirmed crosses.
        if (!(position.spacingPerPixel > 0.0)) {
            // Crosses on one point (or off the picture) give no scale to measure with.
            failRun(text(TranslationHelper::MeasureCrackInvalidMeasurementPoints));
            m_step = Finish;
        } else if (m_serviceDebug && m_calibrationLaserState == ECalibrationLaserNear) {
            // The near measurement stays in entry 0 while the far one fills entry 1;
            // computeSlopeAndIntercept relies on this order.
            m_positionIndex = 1;
            m_intensityStep = 1;
            setCalibrationLaserState(ECalibrationLaserFarWait);
            updateTitle(text(TranslationHelper::CrackCalibrationLaserFarPosition));
            updateOperation(text(TranslationHelper::CrackCalibrationLaserPosition)
                            + QStringLiteral("Tool for far position."));
            m_step = WaitFarTool;
        } else if (m_serviceDebug && m_calibrationLaserState == ECalibrationLaserFar) {
            m_positionIndex = 0;
            m_intensityStep = 1;
            setCalibrationLaserState(ECalibrationLaserSlopIntersectionCalculation);
            computeSlopeAndIntercept();
            updateTitle(text(TranslationHelper::CrackCalibrationLaserMode));
            updateOperation(QStringLiteral("Slope: ") + general(m_slopeConstant)
                            + QStringLiteral(" mm ") + QStringLiteral(" yInt: ")
                            + general(m_interceptConstant) + QStringLiteral(" mm "));
            m_step = Finish;
        } else {
            updateOperation(text(TranslationHelper::MeasureCrackFinishedCalibration));
            m_step = Finish;
        }
        return false;
    case WaitNearTool:
        if (m_serviceDebug && m_calibrationLaserState == ECalibrationLaserNearWait)
            return false;
        updateOperation(text(TranslationHelper::MeasureCrackStarted));
        m_step = Announce;
        return false;
    case WaitFarTool:
        if (m_serviceDebug && m_calibrationLaserState == ECalibrationLaserFarWait)
            return false;
        updateOperation(text(TranslationHelper::MeasureCrackStarted));
        m_step = Announce;
        return false;
    case Finish:
    default:
        pushProgressNow(100);
        if (!m_overlay.videoOverlayEnabled())
            m_overlay.setVideoOverlayEnabled(true);
        // Stopping the timer is what ends the run, as m_step stays at Finish. A new run needs
        // startCalibration, which resets the step.
        m_timer->stop();
        setCracksCalibrationState(m_runFailed ? EStateError : EStateCalibrated);
        return false;
    }
}

// Puts a straight line through the near and far measurements. With references 1250 and 3000 and
// spacings of 0.02 and 0.05 per pixel, the slope is 1750 / 0.03, about 58333, and the intercept
// (3000 - 0.05 * 58333) * 10, about 833. Equal spacings, or a far spacing below the near one, give
// no valid slope; the constants are then cleared and nothing is sent to the head.
void CracksCalibration::computeSlopeAndIntercept()
{
    const double s0 = m_positions[0].spacingPerPixel;
    const double s1 = m_positions[1].spacingPerPixel;
    const double slope = double(m_farReference - m_nearReference) / (s1 - s0);
    const double intercept = (m_farReference - s1 * slope) * 10.0;
    if (validSlope(slope)) {
        m_slopeConstant = slope;
        m_interceptConstant = intercept;
        m_autoLaserCalibrationDone = true;
        saveAutoLaserCalibrationParam();
    } else {
        m_slopeConstant = 0.0;
        m_interceptConstant = 0.0;
        m_autoLaserCalibrationDone = false;
    }
    emit cameraLaserCalibrationSlopeConstantChanged();
    emit cameraLaserCalibrationYintConstantChanged();
    emit autoLaserCalibrationDoneChange();
}

void CracksCalibration::focusReady()
{
    m_focusConfirmed = true;
}

// Takes the crosses as they stand now, replacing any detected points. The flag is set last, once
// the spacing that WaitConfirmation checks is in place.
void CracksCalibration::laserPositionReady()
{
    Position &position = m_positions[m_positionIndex];
    position.spot1 = laserPoint1();
    position.spot2 = laserPoint2();
    position.spacingPerPixel = m_processor.getMMxPixel(position.spot1, position.spot2, m_spacing,
                                                       position.pixelDistance);
    // Only a usable scale is published; the step machine reports the others.
    publishScale(position.spacingPerPixel);
    m_positionConfirmed = true;
}

void CracksCalibration::saveAutoLaserCalibrationParam()
{
    // Fetched again because this can be called outside a run, when the stored pointers may belong
    // to an earlier head.
    fetchDevices();
    if (m_camera)
        m_camera->setLaserCalibrationLinearity(m_slopeConstant, m_interceptConstant);
}

// Clears the constants here and on the head. A slope of 0 is refused by validSlope, so a head that
// reports it makes prepareCamera use its table values.
void CracksCalibration::resetAutoLaserCalibrationParam()
{
    m_autoLaserCalibrationDone = true;
    m_slopeConstant = 0.0;
    m_interceptConstant = 0.0;
    emit autoLaserCalibrationDoneChange();
    emit cameraLaserCalibrationSlopeConstantChanged();
    emit cameraLaserCalibrationYintConstantChanged();
    fetchDevices();
    if (m_camera)
        m_camera->setLaserCalibrationLinearity(0.0, 0.0);
}

// Only sends the request; no answer is read or stored here.
void CracksCalibration::requestAutoLaserCalibrationParam()
{
    fetchDevices();
    if (m_camera)
        m_camera->requestLaserCalibrationLinearity();
}

void CracksCalibration::restoreSavedOpticParam()
{
    m_saved.restoreAll(true, false);
}

// Restores first and resets afterwards, while m_saved still holds what the run changed.
void CracksCalibration::stopCalibration()
{
    restoreSavedOpticParam();
    resetCalibration();
}

void CracksCalibration::resetCalibration()
{
    // Stopped before the reset, since a tick after resetUI would begin a new run from Start.
    m_timer->stop();
    if (m_camera)
        m_camera->recallOpticalParameters();
    resetUI();
}

} // namespace Velk::Measurement
