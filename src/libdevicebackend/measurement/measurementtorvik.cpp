/*
 * Runs a scan as a state machine driven by button presses, MQTT messages and a preparation timer.
 * Most of the work hangs on setTorvikState, which stores the new state and then performs its entry
 * actions: texts, retained MQTT state, starting or stopping the hardware. Between the operator's
 * start and ReadyToMeasure, onTimer walks the camera through numbered steps. While a ToF scan
 * measures, camera and reel signals turn into JSON records that go to the data file and to MQTT,
 * and the samples also enter the queue. Camera settings are saved before preparation and put back
 * on end, redo or cancel, with m_stored marking that a saved set exists.
 */
#include "libdevicebackend/measurement/measurementtorvik.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/measurement/tofrecords.h"
#include "libdevicebackend/measurement/translationhelper.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/multimedia/videostreamerbackend.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedjson.h"
#include "libmultimedia/cabstractvideostreamerbackend.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/uimessage.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace Velk::Measurement {

using Velk::Library::IVelkCamera;

namespace {

// A path inside the folder after both are resolved, so neither ".." nor a link leads out.
bool isInsideFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // canonicalFilePath returns an empty string for a path that does not exist, so a missing file
    // or folder counts as outside.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The added slash keeps sibling folders apart: with the folder /data/p1, the file
    // /data/p10/a.txt does not match, while /data/p1/a.txt does.
    return canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

MeasurementTorvik::MeasurementTorvik(
        Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *overlay,
        Tavrin::Multimedia::CAbstractVideoStreamerBackend *streamer, QObject *parent)
    : QObject(parent), m_overlay(overlay), m_streamer(streamer)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &MeasurementTorvik::onTimer);
    // Each device comes from an optional provider function, and without one the pointer stays
    // null. That is why later code tests a device before using it: a scan may run with no reel,
    // crawler, control panel or broker.
    const MeasurementDevices &devices = MeasurementDevices::current();
    m_camera = devices.camera ? devices.camera() : nullptr;
    m_crawler = devices.crawler ? devices.crawler() : nullptr;
    m_capability = devices.capability ? devices.capability() : nullptr;
    m_controlPanel = devices.controlPanel ? devices.controlPanel() : nullptr;
    m_mqtt = devices.mqtt ? devices.mqtt() : nullptr;
    m_reel = devices.reel ? devices.reel() : nullptr;
    if (m_mqtt) {
        connect(m_mqtt, &Velk::Library::IVelkMqtt::mqttMessageReceived, this,
                &MeasurementTorvik::onMqttMessageReceived);
    }
    // Needs m_mqtt to be set already, because entering None publishes a retained idle state that
    // replaces one left on the broker by an earlier run.
    setTorvikState(None);
    emit torvikCruiseSpeedChanged(m_cruiseSpeed);
}

// Closing writes the final brackets, so a scan cut short by destruction still ends its JSON
// document.
MeasurementTorvik::~MeasurementTorvik()
{
    closeToFDataFile();
}

QString MeasurementTorvik::text(int id)
{
    return CTranslationHelper::getTranslatedText(id);
}

void MeasurementTorvik::setFrontCameraSwitch(std::function<void()> switchCamera)
{
    m_switchFrontCamera = std::move(switchCamera);
}

void MeasurementTorvik::setHeaderMeasurementText(const QString &text)
{
    m_header = text;
    emit headerMeasurementTextChanged();
}

void MeasurementTorvik::setBodyMeasurementText(const QString &text)
{
    m_body = text;
    emit bodyMeasurementTextChanged();
}

// qFuzzyCompare works relative to the values, so going from -20 to -20.0001 counts as no change. A
// new speed is only stored here; the crawler receives it at the next startMeasurement, not during
// a running scan.
void MeasurementTorvik::setTorvikCruiseSpeed(float speed)
{
    if (qFuzzyCompare(speed, m_cruiseSpeed))
        return;
    m_cruiseSpeed = speed;
    emit torvikCruiseSpeedChanged(speed);
}

// Saving, preparing, measuring and restoring each branch on m_type, so the type has to stay the
// same from init until restoreSystemState. Otherwise the restore would follow a different branch
// from the save.
void MeasurementTorvik::setTorvikType(TorvikType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit torvikTypeChanged();
}

// Without an MQTT client the message is dropped and the scan goes on.
void MeasurementTorvik::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    if (m_mqtt)
        m_mqtt->sendMqttMessage(topic, QVariant(payload), retain);
}

// The message is retained, so a client that subscribes late still gets the current state at once.
void MeasurementTorvik::publishState(int state)
{
    QJsonObject object;
    object.insert(QStringLiteral("state"), state);
    // The type is reported as 0 only when idle is published from None. A discarded Laser scan, for
    // example, gives state 8 with type 1, and the idle message after it gives state 0 with type 0.
    object.insert(QStringLiteral("type"), state == ExtIdle && m_state == None ? 0 : int(m_type));
    publish(Velk::Backend::TorvikStateTopic, QJsonDocument(object).toJson(QJsonDocument::Indented),
            true);
}

// There is no check for a repeated or unexpected state: each call emits the signal and runs the
// entry actions again. m_state changes first because the helpers called below read it, as
// publishState does for None and stopMeasurement does for Paused.
void MeasurementTorvik::setTorvikState(ETorvikState state)
{
    m_state = state;
    emit torvikStateChanged();
    switch (state) {
    case None:
        publishState(ExtIdle);
        break;
    case PrepareElevator:
        setHeaderMeasurementText(text(TranslationHelper::TorvikMeasurement));
        publishState(ExtPrepareElevator);
        setBodyMeasurementText(text(TranslationHelper::TorvikCenterElevatorInfo));
        break;
    // Publishes nothing, so after a redo the retained state stays ExtDiscarded until
    // CameraPreparing replaces it.
    case PrepareCamera:
        setBodyMeasurementText(text(TranslationHelper::TorvikStart));
        break;
    case CameraPreparing:
        publishState(ExtCameraPreparing);
        break;
    case ReadyToMeasure:
        publishState(ExtReadyToMeasure);
        setBodyMeasurementText(text(TranslationHelper::TorvikStartMeasurement));
        break;
    case WaitingForRecording:
        publishState(ExtWaitingForRecording);
        // From here on, losing the last recording device is noticed. The link outlives the change
        // to Measuring when a feedback message triggers it, and stopMeasurement removes it.
        connectDeviceList();
        setBodyMeasurementText(text(TranslationHelper::TorvikWaitingForRecording));
        break;
    case Measuring:
        startMeasurement();
        publishState(ExtMeasuring);
        if (m_controlPanel && m_controlPanel->isJoystickEnabled())
            m_controlPanel->setJoystickEnabled(false);
        setBodyMeasurementText(text(TranslationHelper::TorvikPauseOrStopMeasurement));
        break;
    case Paused:
        stopMeasurement();
        publishState(ExtPaused);
        setBodyMeasurementText(text(TranslationHelper::TorvikResumeOrStopMeasurement));
        break;
    // The stop has to come before the restore: it detaches the ToF signals, so no sample arrives
    // after restoreSystemState has closed the data file, and the crawler is halted before the
    // camera moves back.
    case End:
        stopMeasurement();
        publishState(ExtEnd);
        if (m_stored)
            restoreSystemState();
        enableOverlay();
        setBodyMeasurementText(text(TranslationHelper::TorvikEnd));
        break;
    case Error:
        setBodyMeasurementText(text(TranslationHelper::TorvikError));
        break;
    }
}

// A long press matters only in Measuring and Paused, where it ends the scan. States without a case
// ignore the button, so pressing again during CameraPreparing cannot start a second preparation.
void MeasurementTorvik::playButtonPressed(bool isLongPress)
{
    switch (m_state) {
    case PrepareElevator:
        if (m_camera && m_camera->getActiveCamera() != IVelkCamera::ActiveCameraFrontView)
            switchToFrontCamera();
        setTorvikState(PrepareCamera);
        break;
    case PrepareCamera:
        // The state is set before init because init may move on to Error; in the reverse order
        // CameraPreparing would overwrite that error.
        setTorvikState(CameraPreparing);
        init();
        break;
    case ReadyToMeasure:
        disableOverlay();
        if (!m_seiTransmitted)
            publish(Velk::Backend::SeiRequestTopic, QByteArrayLiteral("true"), false);
        // Counted once per start and reused on resume: a scan that began with a recorder waits for
        // recording again after a pause, and one that began without goes straight back to
        // Measuring.
        m_recordingDevices = countRecordingDevices(m_mqtt ? m_mqtt->getDeviceList()
                                                          : Velk::Library::MqttDeviceList());
        setTorvikState(m_recordingDevices > 0 ? WaitingForRecording : Measuring);
        break;
    case WaitingForRecording:
        // The operator starts without waiting for the recorder, so changes in the device list must
        // no longer pause this scan.
        disconnectDeviceList();
        setTorvikState(Measuring);
        break;
    case Measuring:
        setTorvikState(isLongPress ? End : Paused);
        break;
    case Paused:
        if (isLongPress)
            setTorvikState(End);
        else
            setTorvikState(m_recordingDevices > 0 ? WaitingForRecording : Measuring);
        break;
    default:
        break;
    }
}

void MeasurementTorvik::redoButtonPressed()
{
    // A preparation left running would set ReadyToMeasure behind the operator's back.
    m_timer.stop();
    stopMeasurement();
    publishState(ExtDiscarded);
    discardMeasurementFiles();
    if (m_stored)
        restoreSystemState();
    setTorvikState(PrepareCamera);
}

// The timer stops first, since a later preparation step would overwrite the restored camera
// settings. ExtDiscarded goes out before the files are removed, and the final change to None
// replaces it with the idle state. Redo follows the same order but returns to PrepareCamera and
// leaves the overlay as it is.
void MeasurementTorvik::cancelButtonPressed()
{
    m_timer.stop();
    stopMeasurement();
    publishState(ExtDiscarded);
    discardMeasurementFiles();
    if (m_stored)
        restoreSystemState();
    enableOverlay();
    setTorvikState(None);
}

// Unlike cancelButtonPressed, it leaves the video and its index file in place and publishes no
// ExtDiscarded.
void MeasurementTorvik::closeButtonPressed()
{
    m_timer.stop();
    setTorvikState(None);
}

// Accepts a head by its class id. Class 63 is accepted only if the camera also reports the extra
// hardware, and an absent head or an unlisted id is refused.
bool MeasurementTorvik::cameraValid() const
{
    if (!m_camera)
        return false;
    const MeasurementDevices &devices = MeasurementDevices::current();
    const CameraHead head = devices.cameraHead ? devices.cameraHead() : CameraHead();
    if (!head.present)
        return false;
    switch (head.classId) {
    case 123:
    case 131:
    case 151:
    case 154:
        return true;
    case 63:
        return m_camera->getHasVantrelHw();
    default:
        return false;
    }
}

// Checks the camera before touching it; storeSystemState and the lines after it use m_camera
// without a null test and rely on this.
void MeasurementTorvik::init()
{
    if (!cameraValid()) {
        setTorvikState(Error);
        return;
    }
    disableOverlay();
    // Must run before the timer starts: the laser steps in onTimer change these settings and also
    // read the saved light and LED values.
    storeSystemState();
    publish(Velk::Backend::TorvikCameraIdTopic, QByteArray::number(m_camera->getCameraId()), true);
    double slope = 0.0;
    double intercept = 0.0;
    const MeasurementDevices &devices = MeasurementDevices::current();
    if (devices.laserCalibration && devices.laserCalibration(slope, intercept)) {
        QJsonObject object;
        // The calibration is scaled before publishing: an intercept of 250000 goes out as 2.5 and
        // a slope of 150 as 1.5. If no calibration can be read, nothing is published and
        // preparation continues.
        object.insert(QStringLiteral("intercept"), intercept / 100000.0);
        object.insert(QStringLiteral("slope"), slope / 100.0);
        publish(Velk::Backend::TorvikLaserCalibrationTopic,
                QJsonDocument(object).toJson(QJsonDocument::Indented), true);
    }
    m_step = 0;
    m_waitMs = 0;
    m_timer.start();
}

// Light, focus, exposure and laser settings are saved for Laser alone, because only the laser
// steps change them. Pan and tilt are saved for both kinds, since both move the head.
void MeasurementTorvik::storeSystemState()
{
    if (m_type == Laser) {
        m_ledsAuto = m_camera->getLedsAutomaticMode();
        m_ledsFar = m_camera->getLedsIntensityFar();
        m_ledsNear = m_camera->getLedsIntensityNear();
        m_light = m_camera->getLightIntensity();
        m_extraLight = m_camera->getExtraLightIntensity();
        m_ledsLateral = m_camera->getLedsIntensityLateral();
        m_camera->saveCurrentOpticalParameters();
        m_focusSelectable = m_capability && m_capability->isCameraFocusAutoManualAvailable();
        if (m_focusSelectable)
            m_focusWasAuto = m_camera->getFocusMode() == IVelkCamera::FocusMode_Auto;
        m_autoExposure = int(m_camera->getAutoExposureMode());
        m_laserState = m_camera->getLaserState();
        m_laserIntensity = int(m_camera->getLaserIntensity());
    }
    m_pan = m_camera->getPanPosition();
    m_tilt = m_camera->getTiltPosition();
    m_stored = true;
}

// Callers test m_stored first; without a saved set this would write the members' initial zeros to
// the camera. For a ToF scan it also empties the sample queue and completes the data file, so this
// step finishes the scan's output as well.
void MeasurementTorvik::restoreSystemState()
{
    if (m_camera && m_type == Laser) {
        m_camera->setAutoExposureMode(IVelkCamera::AutoExposureMode(m_autoExposure));
        if (m_focusSelectable)
            m_camera->setFocusMode(m_focusWasAuto ? IVelkCamera::FocusMode_Auto
                                                  : IVelkCamera::FocusMode_Manual);
        m_camera->setLaserIntensity(IVelkCamera::LaserIntensity(m_laserIntensity));
        m_camera->setLaserState(m_laserState);
        m_camera->setLedsAutomaticMode(m_ledsAuto);
        m_camera->setLedsIntensityFar(m_ledsFar);
        m_camera->setLedsIntensityNear(m_ledsNear);
        m_camera->setLedsIntensityLateral(m_ledsLateral);
        m_camera->setLightIntensity(m_light);
        m_camera->setExtraLightIntensity(m_extraLight);
    } else if (m_type != Laser) {
        cleanToFTorvikData();
        closeToFDataFile();
    }
    if (m_camera) {
        m_camera->setTiltPosition(m_tilt);
        m_camera->setPanPosition(m_pan);
    }
    // Cleared so that a cancel after End does not move the head or change its settings a second
    // time.
    m_stored = false;
}

// Performs one step per tick. Laser goes through 0, 1, 2, 3, 4, 5, 6, 7, 9; the other kind takes
// 0, 3, 4, 9 and leaves light, focus and exposure alone.
void MeasurementTorvik::onTimer()
{
    if (!m_camera) {
        m_timer.stop();
        return;
    }
    const bool laser = m_type == Laser;
    const bool ledsAvailable = m_capability && m_capability->isCameraLedsAvailable();
    switch (m_step) {
    case 0:
        if (laser)
            m_camera->setLaserIntensity(IVelkCamera::LaserIntensity3);
        m_step = laser ? 1 : 3;
        break;
    case 1:
        // A lamp that was off is set to 30 so the automatic focus and exposure of the next step
        // have a lit picture; a saved value of 45 stays 45. The LEDs are left alone when they
        // regulate themselves.
        m_camera->setLightIntensity(m_light == 0 ? 30 : m_light);
        if (ledsAvailable && !m_ledsAuto)
            m_camera->setLedsIntensityNear(m_ledsNear == 0 ? 30 : m_ledsNear);
        m_step = 2;
        break;
    case 2:
        m_camera->setFocusMode(IVelkCamera::FocusMode_Auto);
        m_camera->setAutoExposureMode(IVelkCamera::AE_FullAuto);
        m_step = 3;
        break;
    case 3:
        m_camera->setPanPosition(0);
        m_camera->setTiltPosition(laser ? 90 : 0);
        m_waitMs = 0;
        m_step = 4;
        break;
    case 4: {
        // Steps 4 and 6 both wait by adding ticks. A head that never reports its target is given
        // up on at the 76th tick, when 76 times 200 ms makes 15200 and exceeds 15000; preparation
        // then continues as if the position had been reached.
        m_waitMs += TickMs;
        const bool reached =
                m_camera->getPanPosition() == 0 && m_camera->getTiltPosition() == (laser ? 90 : 0);
        if (reached || m_waitMs > MoveTimeoutMs) {
            m_waitMs = 0;
            m_step = laser ? 5 : 9;
        }
        break;
    }
    case 5:
        // Switching to manual holds the focus and exposure found while the pipe was lit. This has
        // to happen before step 7 turns the lights off, or the automatics would adjust to the
        // dark.
        m_camera->setFocusMode(IVelkCamera::FocusMode_Manual);
        m_camera->setAutoExposureMode(IVelkCamera::AE_Manual);
        m_step = 6;
        break;
    case 6:
        // The wait was reset on leaving step 4, so the sums are 200, 400 and 600, and the third
        // tick passes the 500 ms limit.
        m_waitMs += TickMs;
        if (m_waitMs > FocusSettleMs)
            m_step = 7;
        break;
    case 7:
        m_camera->setLightIntensity(0);
        m_camera->setExtraLightIntensity(0);
        if (ledsAvailable && !m_ledsAuto) {
            m_camera->setLedsIntensityFar(0);
            m_camera->setLedsIntensityNear(0);
        }
        m_camera->setLedsIntensityLateral(0);
        m_step = 9;
        break;
    case 9:
        // Stopped before the state changes, so no further tick repeats this step and creates
        // another data file.
        m_timer.stop();
        if (!laser) {
            // A new scan: its samples carry no counter reading of the scan before.
            m_sample = TorvikTofdata();
            m_writeFailureReported = false;
            if (!createDataStorageFile(generateToFDataFilePath())) {
                // Measuring without a data file would lose the scan: stop here.
                setTorvikState(Error);
                showDeviceMessage(false);
                break;
            }
        }
        setTorvikState(ReadyToMeasure);
        break;
    default:
        m_step = 9;
        break;
    }
}

// Runs on the first start and on every resume. The ToF links are guarded by
// m_measurementConnected, because connecting the same signal twice would make Qt call the slot
// twice and record each reading double.
void MeasurementTorvik::startMeasurement()
{
    if (m_type == ToF) {
        if (m_reel && !m_measurementConnected)
            connect(m_reel, &Velk::Library::IVelkReel::distanceCounterSectionChangedWithTime, this,
                    &MeasurementTorvik::onSectionDistanceCounterChanged);
        if (m_camera && !m_measurementConnected)
            connect(m_camera, &IVelkCamera::tofDataReceived, this,
                    &MeasurementTorvik::onToFDataReceived);
        m_measurementConnected = true;
        if (m_camera)
            m_camera->setTOFControlParameter(IVelkCamera::FastMeasurement, 1);
    } else if (m_camera && m_camera->getActiveCamera() != IVelkCamera::ActiveCameraFrontView) {
        switchToFrontCamera();
    }
    if (m_camera) {
        m_camera->setTOFControlParameter(IVelkCamera::FastMeterCounter, 1);
        m_camera->executeMacroTorvikMeasurement();
    }
    if (m_crawler) {
        m_crawler->setCruiseControlOn();
        // The fraction is cut off before the narrowing cast: -20.0 becomes -20 and 12.7 becomes
        // 12. A signed char holds -128 to 127.
        m_crawler->setCrawlerSpeed(static_cast<signed char>(int(m_cruiseSpeed)));
    }
}

// Called on pause, end, redo and cancel, so it may run when nothing is connected; disconnect then
// just returns false.
void MeasurementTorvik::stopMeasurement()
{
    if (m_type == ToF) {
        if (m_camera)
            m_camera->setTOFControlParameter(IVelkCamera::FastMeasurement, 0);
        if (m_reel)
            disconnect(m_reel, &Velk::Library::IVelkReel::distanceCounterSectionChangedWithTime,
                       this, &MeasurementTorvik::onSectionDistanceCounterChanged);
        if (m_camera)
            disconnect(m_camera, &IVelkCamera::tofDataReceived, this,
                       &MeasurementTorvik::onToFDataReceived);
        m_measurementConnected = false;
    } else if (!m_seiTransmitted && m_state != Paused) {
        // On a pause setTorvikState has already stored Paused, so the request stays up for the
        // resume; on End it is withdrawn.
        publish(Velk::Backend::SeiRequestTopic, QByteArrayLiteral("false"), false);
    }
    disconnectDeviceList();
    if (m_camera) {
        m_camera->setTOFControlParameter(IVelkCamera::FastMeterCounter, 0);
        m_camera->stopMacro();
    }
    if (m_crawler) {
        m_crawler->setCruiseControlOff();
        m_crawler->setCrawlerSpeed(0);
    }
}

// Replaces only the last suffix: scan.01.mp4 gives scan.01.txt in the same folder. The result is
// empty when the video is unset or does not exist.
QString MeasurementTorvik::getIndexFilepath() const
{
    const QFileInfo video(m_videofilePath);
    if (m_videofilePath.isEmpty() || !video.exists())
        return QString();
    return video.absolutePath() + QLatin1Char('/') + video.completeBaseName()
           + QStringLiteral(".txt");
}

void MeasurementTorvik::discardMeasurementFiles()
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    const QString project = devices.projectFolder ? devices.projectFolder() : QString();
    // The path comes from QML: only the project's own files may go.
    const QString index = getIndexFilepath();
    if (!index.isEmpty() && QFile::exists(index) && isInsideFolder(index, project))
        QFile::remove(index);
    // The video goes after the index, because getIndexFilepath can name the index only while the
    // video exists.
    if (!m_videofilePath.isEmpty() && QFile::exists(m_videofilePath)
        && isInsideFolder(m_videofilePath, project))
        QFile::remove(m_videofilePath);
    // With the path cleared, another discard finds nothing to delete.
    m_videofilePath.clear();
}

void MeasurementTorvik::disableOverlay()
{
    if (m_overlay && m_overlay->videoOverlayEnabled())
        m_overlay->setVideoOverlayEnabled(false);
}

void MeasurementTorvik::enableOverlay()
{
    if (m_overlay && !m_overlay->videoOverlayEnabled())
        m_overlay->setVideoOverlayEnabled(true);
}

// An injected switch function takes precedence. Otherwise qobject_cast yields null for a missing
// streamer or one of another class, and the call does nothing.
void MeasurementTorvik::switchToFrontCamera()
{
    if (m_switchFrontCamera) {
        m_switchFrontCamera();
        return;
    }
    auto *streamer = qobject_cast<Velk::Multimedia::VideoStreamerBackend *>(m_streamer);
    if (streamer && streamer->getVideoInputController())
        streamer->getVideoInputController()->changeActiveCamera(IVelkCamera::ActiveCameraFrontView);
}

// Both values must match exactly. A list with one sink whose connected value is true and another
// whose value is false counts as 1.
int MeasurementTorvik::countRecordingDevices(const Velk::Library::MqttDeviceList &list) const
{
    int count = 0;
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        if (it->value(QStringLiteral("torvik_sink")) == QLatin1String("1")
            && it->value(QStringLiteral("connected")) == QLatin1String("true"))
            ++count;
    }
    return count;
}

// The flag keeps a second entry into WaitingForRecording from adding a second connection, which
// would run the handler twice per change.
void MeasurementTorvik::connectDeviceList()
{
    if (!m_mqtt || m_deviceListConnected)
        return;
    connect(m_mqtt, &Velk::Library::IVelkMqtt::deviceListChanged, this,
            &MeasurementTorvik::onDeviceListChanged);
    m_deviceListConnected = true;
}

void MeasurementTorvik::disconnectDeviceList()
{
    if (!m_mqtt || !m_deviceListConnected)
        return;
    disconnect(m_mqtt, &Velk::Library::IVelkMqtt::deviceListChanged, this,
               &MeasurementTorvik::onDeviceListChanged);
    m_deviceListConnected = false;
}

void MeasurementTorvik::showDeviceMessage(bool errorOnAccept)
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    Tavrin::UiMessenger::UiMessage *message =
            devices.showTorvikDeviceMessage ? devices.showTorvikDeviceMessage() : nullptr;
    if (!message || !errorOnAccept)
        return;
    connect(message, &Tavrin::UiMessenger::UiMessage::finished, this,
            [this](Tavrin::Base::UiMessageTypes::MsgResult result) {
                if (result == Tavrin::Base::UiMessageTypes::Accepted)
                    setTorvikState(Error);
            });
}

// While waiting, losing the last recorder only shows the message. While measuring it also pauses,
// which stops the crawler before the operator reads the message.
void MeasurementTorvik::onDeviceListChanged(Velk::Library::MqttDeviceList deviceList)
{
    if (countRecordingDevices(deviceList) > 0 || m_state == None)
        return;
    if (m_state == Measuring) {
        publishState(ExtPaused);
        setTorvikState(Paused);
    }
    showDeviceMessage(false);
}

void MeasurementTorvik::onMqttMessageReceived(QString topic, QVariant payload)
{
    if (topic == Velk::Backend::TorvikFeedbackTopic) {
        if (m_state != WaitingForRecording)
            return;
        // Any broker client may publish here: only a connected recording device may start the
        // crawler.
        if (!m_mqtt || countRecordingDevices(m_mqtt->getDeviceList()) == 0)
            return;
        const QJsonDocument document = Tavrin::Misc::BoundedJson::parse(payload.toByteArray());
        if (!document.isObject())
            return;
        // For example, {"state":"recording"} starts the measurement; other values leave the scan
        // waiting.
        if (document.object().value(QStringLiteral("state")).toString()
            == QLatin1String("recording")) {
            setTorvikState(Measuring);
        }
        return;
    }
    // Read only while idle, so the flag stays fixed through a scan and the request sent at its
    // start and the withdrawal at its end are decided by the same value.
    if (topic == Velk::Backend::SeiTransmissionTopic && m_state == None) {
        // Trimming and lower-casing let " TRUE " count as true; a payload other than true or 1
        // clears the flag.
        const QByteArray value = payload.toByteArray().trimmed().toLower();
        m_seiTransmitted = value == "true" || value == "1";
    }
}

// Keeps the reading in m_sample so that the ToF samples that follow carry the latest distance into
// the queue. The reading itself is written and published but not queued.
void MeasurementTorvik::onSectionDistanceCounterChanged(float meters, qulonglong timestamp)
{
    m_sample.meterCounter = meters;
    sendDistanceData(meters, timestamp);
}

void MeasurementTorvik::onToFDataReceived(ushort angle, ushort distance, uchar tofId,
                                          qulonglong timestamp)
{
    if (tofId == IgnoredSensorId)
        return;
    // The fields are set before sendToFData, which takes its values from m_sample. meterCounter is
    // left as the last reel reading, or 0 before the first one of the scan.
    m_sample.distance = distance;
    m_sample.angle = angle;
    m_sample.tofId = tofId;
    m_sample.timestamp = timestamp;
    sendToFData();
    storeToFTorvikdata(m_sample);
}

void MeasurementTorvik::sendToFData()
{
    Json::ToFData record;
    record.tofId = m_sample.tofId;
    record.angle = m_sample.angle;
    record.distance = m_sample.distance;
    // Sent as text because many JSON readers hold numbers as doubles, which are exact only up to
    // 9007199254740992, less than a 64-bit timestamp can reach.
    record.timestamp = QString::number(m_sample.timestamp);
    const QByteArray bytes = record.write();
    writeRecord(bytes);
    publish(Velk::Backend::TorvikDataTopic, bytes, false);
}

void MeasurementTorvik::sendDistanceData(float meters, quint64 timestamp)
{
    Json::DistanceCounter record;
    record.meterCounter = meters;
    record.timestamp = QString::number(timestamp);
    const QByteArray bytes = record.write();
    writeRecord(bytes);
    publish(Velk::Backend::TorvikDataTopic, bytes, false);
}

void MeasurementTorvik::writeRecord(const QByteArray &record)
{
    writeToFTorvikDataToFile(record);
}

// The queue holds 20 samples, so the 21st pushes out the first when nobody drains it; the data
// file still receives each one.
void MeasurementTorvik::storeToFTorvikdata(const TorvikTofdata &sample)
{
    m_tofQueue.enqueueDroppingOldest(sample);
}

void MeasurementTorvik::cleanToFTorvikData()
{
    m_tofQueue.clearLocked();
}

QQueue<MeasurementTorvik::TorvikTofdata> MeasurementTorvik::takeToFTorvikData()
{
    return m_tofQueue.takeAll();
}

// Without a project folder the result is empty, which createDataStorageFile refuses, so the
// preparation ends in Error.
QString MeasurementTorvik::generateToFDataFilePath() const
{
    const MeasurementDevices &devices = MeasurementDevices::current();
    QString project = devices.projectFolder ? devices.projectFolder() : QString();
    if (project.isEmpty())
        return QString();
    if (!project.endsWith(QLatin1Char('/')))
        project += QLatin1Char('/');
    const QString folder = project + Tavrin::Database::CFileSystemNames::laserPathPart()
                           + Tavrin::Database::CFileSystemNames::torvikPathPart();
    return Tavrin::Shared::CFileSystemHelper::createUniqueFileNameWithPrefix(
            folder, QStringLiteral("TOF"), QStringLiteral(".json"), true);
}

// Writes the opening of one JSON object and leaves its TofData array open;
// writeToFTorvikDataToFile adds the elements and closeToFDataFile the end. A file still open from
// before is completed first.
bool MeasurementTorvik::createDataStorageFile(const QString &path)
{
    closeToFDataFile();
    m_file.setFileName(path);
    if (path.isEmpty() || !m_file.open(QIODevice::Append | QIODevice::Text)) {
        Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Error,
                                             Velk::Backend::LogSourceTorvik,
                                             QStringLiteral("Failed to create Torvik TOF data "
                                                            "storage file:")
                                                     + path);
        return false;
    }
    m_fileOpen = true;
    m_firstRecord = true;
    QJsonObject header;
    header.insert(QStringLiteral("Application"), QCoreApplication::applicationName());
    header.insert(QStringLiteral("ApplicationVersion"), QCoreApplication::applicationVersion());
    header.insert(QStringLiteral("Camera"),
                  QString::number(m_camera ? m_camera->getCameraId() : 0u));
    header.insert(QStringLiteral("CreationDate"),
                  QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    const QByteArray lines = QByteArrayLiteral("{\n \"MeasurementInfo\": ")
                             + QJsonDocument(header).toJson(QJsonDocument::Compact)
                             + QByteArrayLiteral(",\n\"TofData\": [\n");
    if (m_file.write(lines) != lines.size()) {
        Tavrin::Logging::CLogger::logMessage(Tavrin::Logging::CLogger::Error,
                                             Velk::Backend::LogSourceTorvik,
                                             QStringLiteral("Failed to create Torvik TOF data "
                                                            "storage file:")
                                                     + path);
        // Closed directly, since closeToFDataFile would append the closing brackets to an
        // incomplete header.
        m_file.close();
        m_fileOpen = false;
        return false;
    }
    return true;
}

void MeasurementTorvik::writeToFTorvikDataToFile(const QByteArray &text)
{
    if (!m_fileOpen)
        return;
    QByteArray line;
    // The comma leads each record except the first, so the array has no trailing comma whenever it
    // is closed: A, then ,B, then ,C.
    if (!m_firstRecord)
        line.append(',');
    line.append(text);
    line.append('\n');
    m_firstRecord = false;
    // Flushed per record: a full card shows at once, not when the scan ends.
    const bool written = m_file.write(line) == line.size() && m_file.flush();
    // Reported once per scan, as a full card would otherwise raise a message for every sample.
    // Later records are still attempted; step 9 of onTimer resets the flag.
    if (!written && !m_writeFailureReported) {
        m_writeFailureReported = true;
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Error, Velk::Backend::LogSourceTorvik,
                QStringLiteral("Failed to write Torvik TOF data to file:") + m_file.fileName());
        showDeviceMessage(false);
    }
}

void MeasurementTorvik::closeToFDataFile()
{
    // Makes repeated calls harmless: restoring, opening a new file and the destructor may each
    // call this, and the brackets are written once per file.
    if (!m_fileOpen)
        return;
    m_file.write("]\n}\n");
    m_file.flush();
    m_file.close();
    m_fileOpen = false;
}

} // namespace Velk::Measurement
