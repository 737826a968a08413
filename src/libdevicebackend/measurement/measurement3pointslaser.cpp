/*
 * Measures the wall distance in three pan directions and fits a circle through the resulting
 * points. runStep() is a step machine in which steps 7 to 26 form a loop, run once for each
 * m_pointIndex from 0 to 2, with each round writing one entry of m_records. calculateDiameter()
 * needs all three wall points, and calculateElevatorMovement() needs the diameter as well, so it
 * is used only at the result step. Exposure, white balance and focus are automatic while the
 * camera moves and are locked before the lights go out for the picture.
 */
#include "libdevicebackend/measurement/measurement3pointslaser.h"

#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"

#include <cmath>

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;

Measurement3PointsLaser::Measurement3PointsLaser(
        Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
        Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
        CPhotoProcessor &processor, QObject *parent)
    : LaserMeasurementFrame(streamer, overlay, processor, parent)
{ }

void Measurement3PointsLaser::setDiameter3PointsLaserState(EDiameter3PointsLaserState state)
{
    m_state = state;
    emit diameter3PointsLaserStateChanged();
    dispatchState(state);
    // A run that is ended early does not reach step 30, so the optical parameters are recalled
    // here as well.
    if (state == EStateDiameter3PEnd && m_camera)
        m_camera->recallOpticalParameters();
}

void Measurement3PointsLaser::setStateValue(int state)
{
    setDiameter3PointsLaserState(EDiameter3PointsLaserState(state));
}

void Measurement3PointsLaser::setDiameterMM3PointsLaser(float diameter)
{
    m_result = diameter;
    emit diameterMM3PointsLaserChanged();
}

void Measurement3PointsLaser::setIsAuto3pointsCenterElevator(bool on)
{
    m_centerElevator = on;
    emit isAuto3pointsCenterElevatorChanged();
}

bool Measurement3PointsLaser::acceptsClassId(int classId) const
{
    return knownLaserCamera(classId);
}

bool Measurement3PointsLaser::horizontalLayout() const
{
    // Without a capability object the layout counts as not horizontal, which makes the third pan
    // angle -90 and not 180.
    return m_capability && m_capability->isCameraHorizontalAvailable();
}

void Measurement3PointsLaser::play()
{
    switch (m_step) {
    case 16:
        m_playPressed = true;
        break;
    case 22:
        m_manualPointsConfirmed = true;
        break;
    case 36:
        init();
        break;
    default:
        break;
    }
}

void Measurement3PointsLaser::clearSaved()
{
    // Shutter, iris and gain are not reset because step 13 or 16 writes them before step 17 reads
    // them.
    m_saved.light = 0;
    m_saved.focusSwitchable = false;
    m_saved.focusWasAuto = false;
    m_saved.laserIntensity = 0;
    m_saved.pan = 0;
    m_saved.tilt = 0;
}

int Measurement3PointsLaser::calculateElevatorMovement() const
{
    const bool horizontal = m_capability && m_capability->isCameraHorizontalAvailable();
    // The reference wall is the one at pan angle 90 in the horizontal layout and at angle 0
    // otherwise.
    const double distance = m_records[horizontal ? 1 : 0].distance;
    // Radius minus the head's distance to the wall, in millimetres and cut towards zero. Diameter
    // 300, distance 10 cm and offset 2 cm give 150 - 120 = 30. A positive value means the head is
    // nearer to that wall than the centre is.
    return int(double(m_diameter) * 0.5 - (distance + m_radiusOffset) * 10.0);
}

bool Measurement3PointsLaser::calculateDiameter()
{
    const QPointF p0 = m_records[0].wall;
    const QPointF p1 = m_records[1].wall;
    const QPointF p2 = m_records[2].wall;
    // Points on one straight line have no finite circle. On false m_diameter keeps the zero from
    // step 1, so no old value is published.
    if (std::abs(m_processor.getW(p0, p1, p2)) < 1e-10)
        return false;
    const CPhotoProcessor::Circle circle = m_processor.getCircle(p0, p1, p2);
    // Radius in centimetres to diameter in millimetres: a radius of 12.5 with an offset of 2.5
    // gives 15 * 2 * 10 = 300.
    m_diameter = float((circle.radius + m_radiusOffset) * 2.0 * 10.0);
    return true;
}

void Measurement3PointsLaser::runStep()
{
    IVelkCamera *camera = m_camera;
    // Taken once, before the switch. A step that changes m_pointIndex must not use it afterwards,
    // and the nested runStep() calls fetch their own.
    PointRecord &point = currentRecord();
    switch (m_step) {
    case 0:
        // A refused camera goes straight to the result: it must not publish the last run's.
        m_diameter = 0.0f;
        m_records[0].angle = 0;
        m_records[1].angle = 90;
        // The directions are 0, 90 and 180 in the horizontal layout, otherwise 0, 90 and -90.
        // Three different angles are needed for three separate wall points.
        m_records[2].angle = horizontalLayout() ? 180 : -90;
        setProgress(0);
        updateTitle(text(TranslationHelper::MeasureDiameter3PtLaser));
        if (!acceptsClassId(m_classId)) {
            updateOperation(text(TranslationHelper::MeasureInvalidCamera));
            m_step = 36;
        } else {
            m_step = 1;
        }
        break;
    case 1:
        clearSaved();
        clearRecords();
        m_diameter = 0.0f;
        updateOperation(text(TranslationHelper::MeasureStarted));
        m_overallResult = 1;
        m_failureIndex = 0;
        m_failureLevel = m_laserLevel;
        m_step = 2;
        break;
    case 2:
        setProgress(10);
        // Saved before any step changes exposure or white balance; step 30 recalls this set.
        if (camera)
            camera->saveCurrentOpticalParameters();
        disableOverlay();
        m_waitMs = 0;
        m_step = 3;
        break;
    case 3:
        saveCameraSettings();
        m_step = m_debug ? 6 : 4;
        break;
    case 4:
        tiltToNinety(5);
        break;
    case 5:
        waitForTilt(6);
        break;
    // Entered once per run to start the point loop. Step 7 is the loop's head and runs in the same
    // call.
    case 6:
        m_pointIndex = 0;
        m_laserLevel = 1;
        m_lastResult = 1;
        switchOffAutoFlip();
        m_step = 7;
        runStep();
        break;
    case 7:
        // Step 7 shows 20, 40 and 60 for the three points and step 12 shows 30, 50 and 70, so the
        // bar keeps rising up to the 80 of step 27.
        setProgress(20 + 20 * m_pointIndex);
        m_startLine = startLine();
        updateOperation(m_startLine);
        m_step = 8;
        break;
    case 8:
        lightsForMovement(true);
        m_step = m_saved.focusSwitchable ? 9 : 11;
        break;
    case 9:
        if (camera && m_saved.focusSwitchable)
            camera->setFocusMode(IVelkCamera::FocusMode_Auto);
        m_waitMs = 0;
        m_step = 11;
        break;
    case 11:
        setLaserPoint1(QPoint(0, 0));
        setLaserPoint2(QPoint(0, 0));
        if (camera) {
            camera->setLaserIntensity(IVelkCamera::LaserIntensity(m_laserLevel));
            // The previous point left exposure and white balance on manual. They go back to
            // automatic so the camera can adapt to the new direction.
            camera->setAutoExposureMode(IVelkCamera::AE_FullAuto);
            camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Auto);
        }
        startPan(point.angle);
        m_step = 12;
        break;
    case 12:
        if (!panWaitOver(point.angle))
            break;
        setProgress(30 + 20 * m_pointIndex);
        if (m_saved.focusSwitchable) {
            if (camera)
                camera->sendInquireExpositionValues();
            m_waitMs = 0;
            m_step = 14;
        } else {
            setStateValue(1);
            updateOperation(text(TranslationHelper::MeasurePleaseFocusLaser));
            lightsOff(true, false);
            m_playPressed = false;
            m_step = 16;
        }
        break;
    case 13:
        if (camera) {
            // Read before the switch to manual, while they are still the values automatic exposure
            // settled on with the lights as they were for the movement.
            m_saved.shutter = camera->getShutterValue();
            m_saved.iris = camera->getIrisValue();
            m_saved.gain = camera->getGainValue();
            camera->setAutoExposureMode(IVelkCamera::AE_Manual);
            camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Manual);
            camera->setFocusMode(IVelkCamera::FocusMode_Manual);
        }
        m_waitMs = 0;
        m_step = 15;
        break;
    case 14:
        m_waitMs += TickMs;
        if (m_waitMs > FocusWaitMs)
            m_step = 13;
        break;
    case 15:
        lightsOff(true, true);
        m_step = 17;
        break;
    // Reached only without switchable focus, so exposure and white balance are locked here but the
    // focus mode is left alone.
    case 16:
        if (!m_playPressed)
            break;
        setStateValue(3);
        if (camera) {
            m_saved.shutter = camera->getShutterValue();
            m_saved.iris = camera->getIrisValue();
            m_saved.gain = camera->getGainValue();
            camera->setAutoExposureMode(IVelkCamera::AE_Manual);
            camera->setWhiteBalanceMode(IVelkCamera::WhiteBalanceMode_Manual);
        }
        m_step = 15;
        break;
    // Writes back the exposure read before the lights went out, so that the dark scene does not
    // decide how the laser spots are exposed.
    case 17:
        if (camera) {
            camera->setShutterValue(m_saved.shutter);
            camera->setIrisValue(m_saved.iris);
            camera->setGainValue(m_saved.gain);
        }
        m_step = 18;
        break;
    // An idle tick between setting the exposure and starting the capture.
    case 18:
        m_step = 19;
        break;
    case 19:
        startCapture();
        m_step = 20;
        break;
    case 20:
        if (captureWaitOver())
            m_step = 21;
        break;
    case 21:
        analysisStep(24, 22, 23);
        break;
    case 22:
        manualPointsStep(24);
        break;
    case 23:
        // A repeat goes to step 7, which keeps both the point index and the laser level; step 6
        // would reset both.
        escalationStep(7, 22, 29);
        break;
    case 24:
        distanceStep(25, 29);
        break;
    case 25:
        point.wall = m_processor.getCartesian(point.distance, point.angle);
        m_step = 26;
        break;
    case 26:
        // Each direction starts again at laser level 1, whatever level the previous one needed.
        m_laserLevel = 1;
        m_lastResult = 1;
        if (m_pointIndex < 2) {
            ++m_pointIndex;
            m_step = 7;
        } else {
            m_step = 27;
        }
        break;
    case 27:
        setProgress(80);
        m_step = 28;
        runStep();
        break;
    case 28:
        if (calculateDiameter()) {
            m_step = 30;
        } else {
            // Sets the result code before step 29 calls errorReport(). Failures from the earlier
            // steps arrive there without passing this line.
            m_lastResult = -6;
            m_step = 29;
        }
        break;
    case 29:
        errorReport();
        m_step = 30;
        break;
    case 30:
        setProgress(90);
        if (camera) {
            camera->setAutoFlipRotationActivated(m_saved.autoFlip);
            camera->recallOpticalParameters();
        }
        enableOverlay();
        m_step = 31;
        break;
    case 36:
        publishResult(m_diameter);
        // A failed run has no centre height to go to: the elevator stays where it is.
        if (m_centerElevator && m_overallResult == 1 && m_crawler) {
            // Has to run while m_diameter and m_records still hold this run's values, before
            // play() can call init() for the next one.
            const int movement = calculateElevatorMovement();
            // The movement is subtracted: a head 30 mm too close to the reference wall lowers the
            // position by 30.
            m_crawler->setElevatorPosition(m_crawler->getElevatorPositionHeight() - movement);
        }
        stopAtResult();
        break;
    default:
        restoreStep();
        break;
    }
}

} // namespace Velk::Measurement
