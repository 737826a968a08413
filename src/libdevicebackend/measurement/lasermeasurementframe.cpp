/*
 * Runs the shared part of a guided laser measurement as a step machine: each timer tick pushes the
 * progress and calls the derived class's runStep(), whose steps use the helpers here to move
 * m_step on. init() fetches the devices, resets the run and starts the timer; end() stops it and
 * puts the camera head back. For a point, a picture is captured, analysed into the spots of
 * currentRecord() and turned into a distance. A failed analysis goes through escalate() to a
 * higher laser level, to manual crosses or to failure. m_pointIndex selects the record these steps
 * share.
 */
#include "libdevicebackend/measurement/lasermeasurementframe.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;

namespace {

// The live picture the crosses stand on.
constexpr int PictureWidth = 1920;
constexpr int PictureHeight = 1080;

// The upper bounds are exclusive: (1919, 1079) is on the picture, (1920, 540) is not.
bool onPicture(const QPoint &point)
{
    return point.x() >= 0 && point.y() >= 0 && point.x() < PictureWidth
           && point.y() < PictureHeight;
}

// Without a capability object the answer is false, so callers need no null check of their own.
bool frameCapable(Velk::Library::IVelkCapability *capability,
                  bool (Velk::Library::IVelkCapability::*query)())
{
    return capability && (capability->*query)();
}

} // namespace

LaserMeasurementFrame::LaserMeasurementFrame(
        Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
        Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
        CPhotoProcessor &processor, QObject *parent)
    : LaserMeasurementDisplay(parent),
      m_streamer(streamer),
      m_overlay(overlay),
      m_processor(processor),
      m_capture(streamer)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &LaserMeasurementFrame::onTimer);
    connect(&m_streamer, &Tavrin::Multimedia::CAbstractVideoStreamerBackend::imageCaptured, this,
            &LaserMeasurementFrame::onScreenshotSaved);
}

LaserMeasurementFrame::~LaserMeasurementFrame() = default;

void LaserMeasurementFrame::setTickInterval(int ms)
{
    m_timer.setInterval(ms);
}

QString LaserMeasurementFrame::pictureName(int index, bool jpeg)
{
    return CPhotoProcessor::pictureFolder()
           + QStringLiteral("/Laser_%1.%2").arg(index + 1).arg(jpeg ? "jpg" : "png");
}

// The same class ids as the cases of loadModelConstants(); an id added to one belongs in the other
// too.
bool LaserMeasurementFrame::knownLaserCamera(int classId)
{
    switch (classId) {
    case 63:
    case 75:
    case 108:
    case 123:
    case 131:
    case 136:
    case 151:
    case 154:
        return true;
    default:
        return false;
    }
}

QString LaserMeasurementFrame::text(int id)
{
    return CTranslationHelper::getTranslatedText(id);
}

void LaserMeasurementFrame::setIsVelkServiceDebug(bool on)
{
    m_debug = on;
    emit isVelkServiceDebugChanged();
}

void LaserMeasurementFrame::setAutoLaserRecognition(bool on)
{
    m_autoRecognition = on;
    emit autoLaserRecognitionChanged();
}

void LaserMeasurementFrame::onTimer()
{
    updateProgressBar();
    runStep();
}

// The capture may replace the record's fileName with the name reported, so m_pointIndex must stay
// on the point while its capture is pending; otherwise the name lands in another record.
void LaserMeasurementFrame::onScreenshotSaved(QString nameFile)
{
    m_capture.reported(nameFile, currentRecord().fileName);
}

// Each getter is optional, and a missing one leaves its pointer null. m_saved gets the same camera
// and capability, so saving and restoring act on the head that the steps move.
void LaserMeasurementFrame::fetchDevices()
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    m_camera = devices.camera ? devices.camera() : nullptr;
    m_capability = devices.capability ? devices.capability() : nullptr;
    m_crawler = devices.crawler ? devices.crawler() : nullptr;
    m_saved.camera = m_camera;
    m_saved.capability = m_capability;
}

// fetchDevices() has to come before prepareCamera(), which reads m_camera and m_capability. The
// timer starts last, so the first step finds the records, rectangles and model constants ready.
void LaserMeasurementFrame::init()
{
    fetchDevices();
    m_step = 0;
    m_overallResult = 0;
    resetUI();
    prepareCamera();
    // Written straight to the field, so the change does not pass through setStateValue(), which
    // prepareCamera() has already called with 3.
    m_state = 0;
    m_timer.start();
}

// The timer stops first, so that no further tick runs a step against the settings being restored.
void LaserMeasurementFrame::end()
{
    m_timer.stop();
    restoreSavedOpticParam(true);
    m_step = 0;
    enableOverlay();
}

void LaserMeasurementFrame::dispatchState(int state)
{
    switch (state) {
    case 0:
        init();
        break;
    case 2:
        play();
        break;
    case 5:
        end();
        break;
    default:
        break;
    }
}

void LaserMeasurementFrame::resetUI()
{
    setHeaderMeasurementText(QString());
    setBodyMeasurementText(QString());
    resetProgress();
    setResultValue(0.0f);
}

// Clears the measured values only: angle and fileName keep theirs, and prepareCamera() writes the
// file names anew afterwards.
void LaserMeasurementFrame::clearRecords()
{
    for (PointRecord &record : m_records) {
        record.spot1 = QPoint();
        record.spot2 = QPoint();
        record.wall = QPointF();
        record.distance = 0.0;
    }
}

void LaserMeasurementFrame::prepareCamera()
{
    setStateValue(3);
    m_slope = -1.0;
    m_spacing = -1.0;
    m_intercept = -1.0;
    m_threshold = 500;
    m_radiusOffset = 0.0;
    m_panTolerance = 0;
    m_tiltTolerance = 0;
    clearRecords();

    const MeasurementDevices &devices = MeasurementDevices::current();
    Velk::Library::IVelkSetting *setting = devices.setting ? devices.setting() : nullptr;
    const bool jpeg = setting && setting->getPictureFormat() == QLatin1String("image/jpeg");
    for (int i = 0; i < 3; ++i)
        m_records[i].fileName = pictureName(i, jpeg);

    // Each spot is searched for in its own rectangle. QRect built from two points includes both
    // corners, so the side by side halves are 960 x 300 pixels and the stacked ones 300 x 540.
    if (horizontalLayout()) {
        m_rect1 = QRect(QPoint(0, 400), QPoint(959, 699));
        m_rect2 = QRect(QPoint(960, 400), QPoint(1919, 699));
    } else {
        m_rect1 = QRect(QPoint(810, 0), QPoint(1109, 539));
        m_rect2 = QRect(QPoint(810, 540), QPoint(1109, 1079));
    }
    m_laserLevel = 1;
    m_lastResult = 1;
    m_pointIndex = 0;

    // With no head or no camera the constants stay at -1, unscaled, and the class id is 0.
    // modelPrepared() is still called, so the derived class gets its hook on both paths.
    const CameraHead head = devices.cameraHead ? devices.cameraHead() : CameraHead();
    if (!head.present || !m_camera) {
        m_classId = 0;
        modelPrepared();
        return;
    }
    m_classId = head.classId;
    if (acceptsClassId(m_classId))
        loadModelConstants();
    // A calibration replaces slope and intercept of the model but not the spacing. It has to
    // supply them in the table's units, because the scaling below applies to both sources. The
    // copies keep the members unchanged when the call returns false.
    double slope = m_slope;
    double intercept = m_intercept;
    if (devices.laserCalibration && devices.laserCalibration(slope, intercept)) {
        m_slope = slope;
        m_intercept = intercept;
    }
    // Table units to working units, once per preparation: for class id 75, slope 76624 becomes
    // 766.24 and intercept 794 becomes 0.794.
    m_slope /= 100.0;
    m_intercept /= 1000.0;
    modelPrepared();
}

// Fills in the unscaled constants for m_classId; prepareCamera() scales them afterwards. An id not
// in the table returns early and keeps the defaults set there, such as threshold 500 and
// tolerances of 0.
void LaserMeasurementFrame::loadModelConstants()
{
    const bool vantrel = m_camera && m_camera->getHasVantrelHw();
    const bool horizontal = frameCapable(
            m_capability, &Velk::Library::IVelkCapability::isCameraHorizontalAvailable);
    struct Model
    {
        double slope, spacing, intercept;
        int threshold;
        double offset;
        qint16 panTol, tiltTol;
    };
    Model m{};
    switch (m_classId) {
    case 63:
    case 131:
        m = {vantrel ? 108468.0 : 92833.0, 5.0, vantrel ? 876.0 : 1025.0, 500, 0.0, 0, 0};
        break;
    case 123:
        m = {198399.0, 5.0, 1616.0, 500, 0.0, 0, 0};
        break;
    case 75:
        m = {76624.0, 2.5, 794.0, 500, 0.5, 0, 0};
        break;
    case 108:
        m = {57997.0, 2.1, 822.0, 470, 0.45, 2, 1};
        break;
    case 136:
        m = {127169.0, 2.1, 1042.0, 470, 0.457, 2, 1};
        break;
    case 151:
        m = {horizontal ? 169248.0 : 166813.0, 3.35, 1338.0, 500, 0.0, 4, 0};
        break;
    case 154:
        m = {166813.0, 2.8, 1717.0, 500, 0.0, 0, 0};
        break;
    default:
        return;
    }
    m_slope = m.slope;
    m_spacing = m.spacing;
    m_intercept = m.intercept;
    m_threshold = m.threshold;
    m_radiusOffset = m.offset;
    m_panTolerance = m.panTol;
    m_tiltTolerance = m.tiltTol;
}

void LaserMeasurementFrame::disableOverlay()
{
    if (m_overlay.videoOverlayEnabled())
        m_overlay.setVideoOverlayEnabled(false);
}

void LaserMeasurementFrame::enableOverlay()
{
    if (!m_overlay.videoOverlayEnabled())
        m_overlay.setVideoOverlayEnabled(true);
}

void LaserMeasurementFrame::saveCameraSettings()
{
    m_saved.save(savesLeds(), true);
}

// With a tolerance of 1, positions 89 to 91 count as reached; with 0 only 90 does. Without a
// camera it is never reached, and waitForTilt() then ends by its time-out.
bool LaserMeasurementFrame::tiltReached() const
{
    return m_camera && qAbs(int(qint16(m_camera->getTiltPosition() - 90))) <= m_tiltTolerance;
}

// In debug mode the head is not panned by startPan(), so the angle counts as reached at once and
// the wait ends at its first tick.
bool LaserMeasurementFrame::panReached(qint16 angle) const
{
    if (m_debug)
        return true;
    return m_camera && qAbs(int(qint16(m_camera->getPanPosition() - angle))) <= m_panTolerance;
}

void LaserMeasurementFrame::startPan(qint16 angle)
{
    if (m_camera && !m_debug)
        m_camera->setPanPosition(angle);
    m_moveWait.start();
}

// over() counts a tick per call, so this may be called only once per tick. A time-out ends the
// wait just as reaching the angle does; the caller cannot tell the two apart.
bool LaserMeasurementFrame::panWaitOver(qint16 angle)
{
    const bool late = m_moveWait.over(m_moveTimeoutMs);
    return panReached(angle) || late;
}

void LaserMeasurementFrame::restoreSavedOpticParam(bool focusTiltPan)
{
    m_saved.restoreAll(savesLeds(), focusTiltPan);
}

void LaserMeasurementFrame::restoreLightsAfterRun()
{
    m_saved.restoreLights(savesLeds());
}

void LaserMeasurementFrame::restoreFocus()
{
    m_saved.restoreFocus();
}

void LaserMeasurementFrame::restoreLaser()
{
    m_saved.restoreLaser();
}

void LaserMeasurementFrame::lightsForMovement(bool allLights)
{
    m_saved.lightsForMovement(allLights);
}

void LaserMeasurementFrame::lightsOff(bool allLights, bool lateral)
{
    m_saved.lightsOff(allLights, lateral);
}

void LaserMeasurementFrame::tiltToNinety(int next)
{
    setProgress(15);
    if (m_camera)
        m_camera->setTiltPosition(90);
    m_moveWait.start();
    m_step = next;
}

// The run goes on to the same step whether the tilt was reached or the time ran out.
void LaserMeasurementFrame::waitForTilt(int next)
{
    const bool late = m_moveWait.over(m_moveTimeoutMs);
    if (tiltReached() || late)
        m_step = next;
}

void LaserMeasurementFrame::switchOffAutoFlip()
{
    m_saved.switchOffAutoFlip();
}

// On failure m_lastResult keeps the reason, which escalate() reads. On success the spots are
// either taken as found or offered to the operator as crosses to correct.
void LaserMeasurementFrame::analysisStep(int autoNext, int manualNext, int failNext)
{
    if (analysePicture() != 1) {
        m_step = failNext;
    } else if (m_autoRecognition) {
        m_overallResult = 1;
        m_step = autoNext;
    } else {
        enterManualPositioning();
        m_step = manualNext;
    }
}

// Called again each tick until the crosses are confirmed. Their positions then overwrite the spots
// found by the analysis, so distanceStep() works with what the operator saw.
void LaserMeasurementFrame::manualPointsStep(int next)
{
    if (!m_manualPointsConfirmed)
        return;
    PointRecord &point = currentRecord();
    point.spot1 = laserPoint1();
    point.spot2 = laserPoint2();
    setStateValue(3);
    m_step = next;
}

void LaserMeasurementFrame::distanceStep(int next, int failNext)
{
    PointRecord &point = currentRecord();
    point.distance =
            m_processor.getDistance(point.spot1, point.spot2, m_slope, m_spacing, m_intercept);
    if (point.distance > 0.0) {
        m_step = next;
        return;
    }
    // Both crosses on one spot, or one off the picture, give no distance: a diameter made from
    // it would be reported as measured.
    m_lastResult = -6;
    // Only the first failure is kept: once m_overallResult is no longer 1, later ones leave its
    // code, point and laser level alone.
    if (m_overallResult == 1) {
        m_overallResult = m_lastResult;
        m_failureIndex = m_pointIndex;
        m_failureLevel = m_laserLevel;
    }
    m_step = failNext;
}

void LaserMeasurementFrame::escalationStep(int retryNext, int manualNext, int failNext)
{
    switch (escalate()) {
    case Escalation::Retry:
        m_step = retryNext;
        break;
    case Escalation::Manual:
        m_step = manualNext;
        break;
    case Escalation::Fail:
        m_step = failNext;
        break;
    }
}

// One device action per tick, in the order 31, 32, 33, 35, 34, 36: tilt goes back before pan
// although its number is higher. Step 36 is left to the caller.
bool LaserMeasurementFrame::restoreStep()
{
    switch (m_step) {
    case 31:
        restoreLightsAfterRun();
        m_step = 32;
        return true;
    case 32:
        restoreFocus();
        m_step = 33;
        return true;
    case 33:
        restoreLaser();
        m_step = 35;
        return true;
    case 35:
        if (m_camera && m_saved.saved)
            m_camera->setTiltPosition(m_saved.tilt);
        m_step = 34;
        return true;
    case 34:
        if (m_camera && m_saved.saved)
            m_camera->setPanPosition(m_saved.pan);
        // Marks the settings as put back, so a later restoreAll() from end() does not move the
        // head again. It must follow the tilt and pan steps, which need the flag.
        m_saved.saved = false;
        m_step = 36;
        return true;
    default:
        return false;
    }
}

// The result is set before updateBodyText() is emitted, so a receiver can already read it. The
// signal is sent only for a successful run, which keeps an error text in place.
void LaserMeasurementFrame::publishResult(float result)
{
    pushProgressNow(100);
    setResultValue(result);
    if (m_overallResult == 1)
        emit updateBodyText();
}

void LaserMeasurementFrame::stopAtResult()
{
    m_timer.stop();
    setStateValue(4);
}

void LaserMeasurementFrame::startCapture()
{
    m_capture.start(currentRecord().fileName);
}

bool LaserMeasurementFrame::captureWaitOver()
{
    return m_capture.waitOver();
}

// Returns 1 when both spots were found. The processor's codes are shifted down by one: -1 (picture
// not loaded) becomes -2, -2 (spot 1) becomes -3, -3 (spot 2) becomes -4 and -4 (both) becomes -5.
// Other codes become 0, a system error. The crosses are moved even on failure.
int LaserMeasurementFrame::analysePicture()
{
    PointRecord &record = currentRecord();
    const int result = m_processor.getLaserPoints(record.fileName, m_threshold, m_rect1, m_rect2,
                                                  record.spot1, record.spot2);
    setLaserPoint1(record.spot1);
    setLaserPoint2(record.spot2);
    switch (result) {
    case 1:
        m_lastResult = 1;
        break;
    case -1:
        m_lastResult = -2;
        break;
    case -2:
        m_lastResult = -3;
        break;
    case -3:
        m_lastResult = -4;
        break;
    case -4:
        m_lastResult = -5;
        break;
    default:
        m_lastResult = 0;
        break;
    }
    return m_lastResult;
}

void LaserMeasurementFrame::enterManualPositioning()
{
    m_manualPointsConfirmed = false;
    // A spot not found leaves its cross off the picture, where the operator cannot see it to
    // drag it: it starts beside the middle instead.
    if (!onPicture(laserPoint1()))
        setLaserPoint1(QPoint(PictureWidth / 2 - 150, PictureHeight / 2));
    if (!onPicture(laserPoint2()))
        setLaserPoint2(QPoint(PictureWidth / 2 + 150, PictureHeight / 2));
    setBodyMeasurementText(text(TranslationHelper::MeasureManualLaserPosition));
    setStateValue(1);
    // Clears an earlier detection failure, since the operator now supplies the points; a later
    // failure in distanceStep() can then be recorded as the first.
    m_overallResult = 1;
}

// Only missing spots are worth another laser level. From level 1, a picture without spots gives
// Retry at level 2, Retry at level 3, then Manual. An unreadable picture (-2) or a system error
// (0) fails at once.
LaserMeasurementFrame::Escalation LaserMeasurementFrame::escalate()
{
    if (m_overallResult == 1) {
        m_overallResult = m_lastResult;
        m_failureIndex = m_pointIndex;
        m_failureLevel = m_laserLevel;
    }
    if (m_lastResult == -5 || m_lastResult == -4 || m_lastResult == -3) {
        if (m_laserLevel < 3) {
            ++m_laserLevel;
            return Escalation::Retry;
        }
        enterManualPositioning();
        return Escalation::Manual;
    }
    return Escalation::Fail;
}

QString LaserMeasurementFrame::positionText(qint16 angle) const
{
    return text(TranslationHelper::MeasurePosition) + QLatin1Char(' ') + QString::number(angle)
           + QStringLiteral(" \u00b0");
}

// Level 2, for example, reads "75 %"; the bound keeps the array index within 0 to 2.
QString LaserMeasurementFrame::startLine() const
{
    static const char *const Levels[] = {"50 %", "75 %", "100 %"};
    const int level = qBound(1, m_laserLevel, 3);
    return text(TranslationHelper::MeasureStarted) + QStringLiteral(": ")
           + positionText(m_records[m_pointIndex].angle) + QStringLiteral(", ")
           + text(TranslationHelper::MeasureLaser) + QLatin1Char(' ')
           + QLatin1String(Levels[level - 1]);
}

// Reports the first recorded failure with the angle of its point, m_failureIndex, which need not
// be the current one. If none was recorded, the last result is used.
void LaserMeasurementFrame::errorReport()
{
    setHeaderMeasurementText(text(TranslationHelper::MeasureError));
    if (m_overallResult == 1)
        m_overallResult = m_lastResult;
    const QString position = positionText(m_records[qBound(0, m_failureIndex, 2)].angle);
    const QString missing = text(TranslationHelper::MeasureUnableToDetectLaserPoint);
    switch (m_overallResult) {
    case -6:
        setBodyMeasurementText(text(TranslationHelper::MeasureInvalidMeasurementPoints));
        break;
    case -5:
        setBodyMeasurementText(missing + QStringLiteral(" 1+2, ") + position);
        setHeaderMeasurementText(headerMeasurementText() + QLatin1Char(' ') + position);
        break;
    case -4:
        setBodyMeasurementText(missing + QStringLiteral(" 2, ") + position);
        break;
    case -3:
        setBodyMeasurementText(missing + QStringLiteral(" 1, ") + position);
        break;
    case -2:
        setBodyMeasurementText(text(TranslationHelper::MeasureUnableToLoadImageFile)
                               + QStringLiteral(", ") + position);
        break;
    case -1:
        setBodyMeasurementText(QString());
        break;
    default:
        setBodyMeasurementText(text(TranslationHelper::MeasureSystemError));
        break;
    }
}

} // namespace Velk::Measurement
