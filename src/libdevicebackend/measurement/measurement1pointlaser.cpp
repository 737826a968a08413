/*
 * Measures from one pan direction with a step machine: each runStep() call handles m_step and
 * picks the next one, and a wait simply stays in its step. play() carries the operator's answer
 * and counts only in the steps that wait for it, or at the result, where it starts a new run.
 * modelPrepared() has to fill the skid heights for the camera's class id before a skid is
 * confirmed, because selectedSkid() turns the chosen type into the height that the final sum adds.
 * Steps without a case here are left to restoreStep().
 */
#include "libdevicebackend/measurement/measurement1pointlaser.h"

#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/measurement/translationhelper.h"

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;

Measurement1PointLaser::Measurement1PointLaser(
        Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
        Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
        CPhotoProcessor &processor, QObject *parent)
    : LaserMeasurementFrame(streamer, overlay, processor, parent)
{
    // m_heightNone is still zero at this point, so the chosen height stays zero until
    // selectedSkid() takes it from the model's table.
    resetSkid();
}

void Measurement1PointLaser::setDiameter1PointLaserState(EDiameter1PointLaserState state)
{
    // Stored and announced before dispatchState() acts on it, so a state set from inside that call
    // is announced after this one.
    m_state = state;
    emit diameter1PointLaserStateChanged();
    dispatchState(state);
}

void Measurement1PointLaser::setStateValue(int state)
{
    setDiameter1PointLaserState(EDiameter1PointLaserState(state));
}

void Measurement1PointLaser::setDiameterMM1PointLaser(float diameter)
{
    m_result = diameter;
    emit diameterMM1PointLaserChanged();
}

void Measurement1PointLaser::setSkidType(ESkidType type)
{
    m_skidType = type;
    emit skidTypeChanged();
}

bool Measurement1PointLaser::acceptsClassId(int classId) const
{
    // These are the ids for which modelPrepared() has heights. An id added only here would be
    // measured with a skid height of zero.
    return classId == 75 || classId == 108 || classId == 136;
}

void Measurement1PointLaser::modelPrepared()
{
    m_skidSelected = false;
    m_records[0].angle = 0;
    switch (m_classId) {
    case 108:
    case 136:
        // Heights are in millimetres and depend on the camera model as well as on the skid.
        // m_skidType is left alone, so the last choice still stands.
        m_heightNone = 27.0f;
        m_height75 = 37.5f;
        m_height110 = 55.0f;
        m_height130 = 65.5f;
        break;
    case 75:
        m_heightNone = 31.5f;
        m_height75 = 49.0f;
        m_height110 = 61.5f;
        m_height130 = 0.0f;
        break;
    default:
        m_heightNone = m_height75 = m_height110 = m_height130 = 0.0f;
        break;
    }
}

float Measurement1PointLaser::heightOf(int type) const
{
    // The two BRT45 skids share the heights of the 75 mm and 110 mm ones. ESkidNone and unknown
    // values take the height without a skid.
    switch (type) {
    case ESkid75mm:
    case ESkidSmallBRT45:
        return m_height75;
    case ESkid110mm:
    case ESkidBigBRT45:
        return m_height110;
    case ESkid130mm:
        return m_height130;
    default:
        return m_heightNone;
    }
}

void Measurement1PointLaser::selectedSkid()
{
    m_skidSelected = true;
    // Millimetres to centimetres, the unit of the measured distance: class 108 on the 75 mm skid
    // gives 37.5 / 10 = 3.75.
    m_chosenHeightCm = heightOf(m_skidType) / 10.0f;
    updateCurrentSkid();
}

void Measurement1PointLaser::updateCurrentSkid()
{
    // Titles are found by offset, so the texts after MeasureNoSkid must keep the order of
    // ESkidType: type 2 shows MeasureNoSkid + 2. The range test keeps other values from picking an
    // unrelated text.
    if (m_skidType >= ESkidNone && m_skidType <= ESkidBigBRT45)
        updateTitle(text(TranslationHelper::MeasureNoSkid + int(m_skidType)));
}

void Measurement1PointLaser::resetSkid()
{
    setSkidType(ESkidNone);
    m_chosenHeightCm = m_heightNone / 10.0f;
}

void Measurement1PointLaser::play()
{
    // A press in a step not listed is dropped and not remembered, so it cannot answer a later wait
    // in advance.
    switch (m_step) {
    case 1:
        selectedSkid();
        break;
    case 17:
        m_playPressed = true;
        break;
    case 23:
        m_manualPointsConfirmed = true;
        break;
    case 36:
        init();
        break;
    default:
        break;
    }
}

void Measurement1PointLaser::runStep()
{
    IVelkCamera *camera = m_camera;
    PointRecord &point = m_records[0];
    m_pointIndex = 0;
    switch (m_step) {
    case 0:
        // A refused camera goes straight to the result: it must not publish the last run's.
        m_diameter = 0.0f;
        setProgress(0);
        updateCurrentSkid();
        updateOperation(text(TranslationHelper::MeasureSelectSkid));
        setStateValue(EStateDiameter1P_StartWaitOperation);
        // A confirmation from an earlier run must not count; step 1 waits until play() sets this
        // again.
        m_skidSelected = false;
        m_step = 1;
        break;
    case 1:
        if (!m_skidSelected)
            break;
        setStateValue(EStateDiameter1P_StopWaitOperation);
        // Refused before any camera setting was saved or changed, so the run can jump to the
        // result without passing the restoring steps.
        if (!acceptsClassId(m_classId)) {
            updateOperation(text(TranslationHelper::MeasureInvalidCamera));
            m_step = 36;
        } else {
            m_step = 2;
        }
        break;
    case 2:
        m_saved.light = 0;
        m_saved.extraLight = 0;
        m_saved.focusSwitchable = false;
        m_saved.focusWasAuto = false;
        m_saved.laserIntensity = 0;
        m_saved.pan = 0;
        m_saved.tilt = 0;
        m_diameter = 0.0f;
        clearRecords();
        updateOperation(text(TranslationHelper::MeasureStarted));
        m_overallResult = 1;
        m_failureIndex = 0;
        m_failureLevel = m_laserLevel;
        m_step = 3;
        break;
    case 3:
        setProgress(10);
        disableOverlay();
        m_waitMs = 0;
        m_step = 4;
        break;
    case 4:
        saveCameraSettings();
        // Debug runs leave out the two tilt steps.
        m_step = m_debug ? 7 : 5;
        break;
    case 5:
        tiltToNinety(6);
        break;
    case 6:
        waitForTilt(7);
        break;
    case 7:
        m_laserLevel = 1;
        m_lastResult = 1;
        switchOffAutoFlip();
        m_step = 8;
        // Runs step 8 within the same call instead of waiting for the next tick.
        runStep();
        break;
    // Repeats with a changed laser level enter here (see step 24). Entering at step 7 would put
    // the level back to 1.
    case 8:
        setProgress(50);
        m_startLine = startLine();
        updateOperation(m_startLine);
        m_step = 9;
        break;
    case 9:
        lightsForMovement(false);
        m_step = m_saved.focusSwitchable ? 10 : 12;
        break;
    case 10:
        if (camera && m_saved.focusSwitchable)
            camera->setFocusMode(IVelkCamera::FocusMode_Auto);
        m_waitMs = 0;
        m_step = 12;
        break;
    case 12:
        setLaserPoint1(QPoint(0, 0));
        setLaserPoint2(QPoint(0, 0));
        if (camera)
            camera->setLaserIntensity(IVelkCamera::LaserIntensity(m_laserLevel));
        startPan(0);
        m_step = 13;
        break;
    case 13:
        if (!panWaitOver(0))
            break;
        // With switchable focus the camera focuses by itself during the wait in step 15, and step
        // 14 then locks it. Otherwise the operator focuses on the spots and confirms with play()
        // in step 17. Both ways meet in step 16.
        if (m_saved.focusSwitchable) {
            m_waitMs = 0;
            m_step = 15;
        } else {
            setStateValue(EStateDiameter1P_StartWaitOperation);
            updateOperation(text(TranslationHelper::MeasurePleaseFocusLaser));
            if (camera)
                camera->setLightIntensity(0);
            m_playPressed = false;
            m_step = 17;
        }
        break;
    case 14:
        if (camera)
            camera->setFocusMode(IVelkCamera::FocusMode_Manual);
        m_waitMs = 0;
        m_step = 16;
        break;
    // Runs before step 14 despite the numbering: focus is set to manual only once the automatic
    // one has had its time.
    case 15:
        m_waitMs += TickMs;
        if (m_waitMs > FocusWaitMs)
            m_step = 14;
        break;
    case 16:
        lightsOff(false, false);
        m_step = 18;
        break;
    case 17:
        if (!m_playPressed)
            break;
        setStateValue(EStateDiameter1P_StopWaitOperation);
        m_step = 16;
        break;
    // Steps 18 and 19 only let ticks pass, so the capture starts on the third tick after step 16
    // changed the lights and not on the next one.
    case 18:
        m_step = 19;
        break;
    case 19:
        m_step = 20;
        break;
    case 20:
        startCapture();
        m_step = 21;
        break;
    case 21:
        if (captureWaitOver())
            m_step = 22;
        break;
    case 22:
        // The arguments are step numbers of this switch: 25 for the distance, 23 for manual
        // points, 24 for escalation. Renumbering a case means changing these calls as well.
        analysisStep(25, 23, 24);
        break;
    case 23:
        manualPointsStep(25);
        break;
    case 24:
        escalationStep(8, 23, 29);
        break;
    case 25:
        distanceStep(26, 29);
        break;
    case 26:
        m_laserLevel = 1;
        m_lastResult = 1;
        m_step = 27;
        break;
    case 27:
        setProgress(80);
        m_step = 28;
        runStep();
        break;
    case 28:
        // The sum is in centimetres and the result in millimetres: skid 3.75, distance 20 and
        // offset 1.25 give 25 * 10 = 250.
        m_diameter = float((double(m_chosenHeightCm) + point.distance + m_radiusOffset) * 10.0);
        m_step = 30;
        break;
    // m_diameter is still the zero from step 2 here, so a failed run publishes 0.
    case 29:
        errorReport();
        m_step = 30;
        break;
    case 30:
        setProgress(90);
        if (camera)
            camera->setAutoFlipRotationActivated(m_saved.autoFlip);
        // Counterpart of disableOverlay() in step 3; the failure path comes through here too, so
        // the overlay returns either way.
        enableOverlay();
        m_step = 31;
        break;
    case 36:
        publishResult(m_diameter);
        stopAtResult();
        break;
    default:
        restoreStep();
        break;
    }
}

} // namespace Velk::Measurement
