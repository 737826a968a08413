#include "libdevicebackend/multimedia/videoinputcontroller.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/multimedia/videoinputpipeline.h"
#include "libdevicebackend/videooverlay/videooverlaypainter.h"
#include "libdevicesystem/cvelklibrary.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/wait.h"

#include <QDeadlineTimer>
#include <QQmlEngine>
#include <QtConcurrent>

#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

using Tavrin::Logging::CLogger;
using Velk::Library::IVelkCamera;
using Velk::Library::IVelkReel;

namespace Velk::Multimedia {

namespace {

const QString RequestLatencyTopic = QStringLiteral("rt850/jitterbuffer/requestLatency");
const QString LatencyTopic = QStringLiteral("rt850/jitterbuffer/latency");
const QString RequestRestartTopic = QStringLiteral("rt850/videoPipeline/requestRestart");
const QString LowLatencyTopic = QStringLiteral("crawler/stream/lowLatency");
const QString RequestLowLatencyTopic = QStringLiteral("crawler/stream/requestLowLatency");
constexpr int LowLatency = 25;
constexpr int FibreLatency = 100;
constexpr int DefaultLatency = 250;

} // namespace

VideoInputDevice::~VideoInputDevice()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

int VideoInputDevice::readRegister(int reg) const
{
    if (m_descriptor < 0)
        return -1;
    i2c_smbus_data data{};
    i2c_smbus_ioctl_data request{I2C_SMBUS_READ, quint8(reg), I2C_SMBUS_BYTE_DATA, &data};
    if (ioctl(m_descriptor, I2C_SMBUS, &request) < 0)
        return -1;
    return data.byte;
}

int VideoInputDevice::setRegisterLockCount()
{
    if (m_descriptor < 0)
        return -1;
    i2c_smbus_data data{};
    data.byte = 0xc7;
    i2c_smbus_ioctl_data request{I2C_SMBUS_WRITE, 0x51, I2C_SMBUS_BYTE_DATA, &data};
    return ioctl(m_descriptor, I2C_SMBUS, &request);
}

VideoInputDevices VideoInputDevices::facade()
{
    using Library::CVelkLibrary;
    return {&CVelkLibrary::getCapability, &CVelkLibrary::getReel, &CVelkLibrary::getCamera,
            &CVelkLibrary::getMqtt};
}

VideoInputController::VideoInputController(VideoInputPipeline *pipeline, QObject *parent)
    : VideoInputController(pipeline, VideoInputDevices::facade(), parent)
{ }

VideoInputController::VideoInputController(VideoInputPipeline *pipeline,
                                           const VideoInputDevices &devices, QObject *parent)
    : QObject(parent), m_pipeline(pipeline), m_devices(devices)
{
    if (!m_device.initialize()) {
        qCritical("%s Failed to initialize worker.", Q_FUNC_INFO);
        return;
    }
    m_mqtt = m_devices.mqtt ? m_devices.mqtt() : nullptr;
    if (!m_mqtt) {
        qCritical("%s Failed to initialize mqtt client.", Q_FUNC_INFO);
        return;
    }
    connect(m_mqtt, &Library::IVelkMqtt::mqttMessageReceived, this,
            &VideoInputController::onMqttMessage, Qt::DirectConnection);
}

VideoInputController::~VideoInputController()
{
    // Waits for a background call in progress; later ones find the controller gone. A switch
    // still settling lifts the background and frees the overlay lock before the controller goes.
    QMutexLocker locker(&m_guard->lock);
    m_guard->alive = false;
    m_guard->changed.wakeAll();
    while (m_guard->switching)
        m_guard->changed.wait(&m_guard->lock);
}

void VideoInputController::registerQmlType()
{
    qmlRegisterUncreatableType<VideoInputController>("velk.pipeline", 1, 0, "VideoInputController",
                                                     QString());
}

void VideoInputController::runInPool(std::function<void()> job)
{
    std::shared_ptr<Guard> guard = m_guard;
    QtConcurrent::run([guard, job]() {
        QMutexLocker locker(&guard->lock);
        if (guard->alive)
            job();
    });
}

void VideoInputController::runSwitchInPool(std::function<void()> job)
{
    std::shared_ptr<Guard> guard = m_guard;
    const quint64 turn = guard->nextTurn++;
    QtConcurrent::run([guard, job, turn]() {
        QMutexLocker locker(&guard->lock);
        while (guard->alive && guard->turn != turn)
            guard->changed.wait(&guard->lock);
        if (!guard->alive)
            return;
        job();
        // A switch that covers the picture passed its turn on before waiting out the resync.
        if (guard->turn == turn) {
            ++guard->turn;
            guard->changed.wakeAll();
        }
    });
}

void VideoInputController::cameraStart()
{
    enableBackground(true);
    m_pipeline->start();
    std::shared_ptr<Guard> guard = m_guard;
    Tavrin::Shared::Wait::startWait(
            QStringLiteral("Camera start check"), m_cameraStartCheckInterval, 0, 0, this,
            [this, guard]() {
                QMutexLocker locker(&guard->lock);
                return !guard->alive || cameraStartHandler();
            },
            nullptr);
}

bool VideoInputController::cameraStartHandler()
{
    Library::IVelkCapability *capability = m_devices.capability ? m_devices.capability() : nullptr;
    if (!capability) {
        enableBackground(false);
        m_pipelineStarted = true;
        return true;
    }
    const bool previousCamera = m_cameraAvailable;
    const bool previousSignal = m_signalAvailable;
    m_cameraAvailable = capability->isCameraAvailable();
    m_signalAvailable = m_pipeline->isSignalAvailable();
    if (m_cameraAvailabilityChanged) {
        if (m_cameraAvailable && m_signalAvailable)
            return startVideoPipeline();
    } else if (m_signalAvailable && m_signalAvailabilityChanged) {
        return startVideoPipeline();
    }
    m_cameraAvailabilityChanged = m_cameraAvailable != previousCamera;
    m_signalAvailabilityChanged = m_signalAvailable != previousSignal;
    return false;
}

bool VideoInputController::startVideoPipeline()
{
    // The restart and the device reads belong on the owner's thread.
    QMetaObject::invokeMethod(
            this,
            [this]() {
                configureLatency();
                m_pipeline->stop();
                enableBackground(false);
                m_pipeline->start();
            },
            Qt::QueuedConnection);
    m_pipelineStarted = true;
    return true;
}

void VideoInputController::cameraStop()
{
    runInPool([this]() { cameraStopHandler(); });
}

void VideoInputController::cameraStopHandler()
{
    m_pipeline->stop();
}

void VideoInputController::changeActiveCamera(IVelkCamera::ActiveCamera activeCamera)
{
    runSwitchInPool([this, activeCamera]() { changeActiveCameraHandler(activeCamera); });
}

void VideoInputController::changeVideoSource(IVelkReel::VideoSource videoSource)
{
    runSwitchInPool([this, videoSource]() { changeVideoSourceHandler(videoSource); });
}

void VideoInputController::changeActiveCameraHandler(IVelkCamera::ActiveCamera activeCamera)
{
    IVelkCamera *camera = m_devices.camera ? m_devices.camera() : nullptr;
    IVelkReel *reel = m_devices.reel ? m_devices.reel() : nullptr;
    if (!camera || !reel)
        return;
    switchBehindBackground([camera, reel, activeCamera]() {
        camera->setActiveCamera(activeCamera);
        reel->setVideoSource(IVelkReel::VideoSourceInternal);
    });
}

void VideoInputController::changeVideoSourceHandler(IVelkReel::VideoSource videoSource)
{
    IVelkReel *reel = m_devices.reel ? m_devices.reel() : nullptr;
    if (!reel)
        return;
    switchBehindBackground([reel, videoSource]() { reel->setVideoSource(videoSource); });
}

void VideoInputController::switchBehindBackground(const std::function<void()> &deviceCalls)
{
    // Runs in a pool job that holds the guard's lock and the switches' turn.
    if (!m_pipelineStarted) {
        deviceCalls();
        return;
    }
    std::shared_ptr<Guard> guard = m_guard;
    // A switch asked for while another settles joins it behind the same background: only one
    // thread holds the overlay lock, and the picture comes back once the last one settled.
    if (guard->switching) {
        guard->queuedSwitches.push_back(deviceCalls);
        guard->changed.wakeAll();
        return;
    }
    guard->switching = true;
    ++guard->turn;
    guard->changed.wakeAll();
    m_cameraSwitchLocked = true;
    emit cameraSwitchLockedChanged(true);
    drawBackground(true);
    std::function<void()> next = deviceCalls;
    while (next) {
        next();
        next = nullptr;
        // The pipeline's resync time, waited out with the guard's lock free: the owner's thread
        // may destroy the controller meanwhile without waiting for the camera to settle.
        QDeadlineTimer settled(VideoInputPipeline::ResyncMilliseconds);
        while (guard->alive && guard->queuedSwitches.empty() && !settled.hasExpired())
            guard->changed.wait(&guard->lock, settled);
        if (guard->alive && !guard->queuedSwitches.empty()) {
            next = std::move(guard->queuedSwitches.front());
            guard->queuedSwitches.pop_front();
        }
    }
    guard->queuedSwitches.clear();
    drawBackground(false);
    m_cameraSwitchLocked = false;
    guard->switching = false;
    guard->changed.wakeAll();
    if (guard->alive)
        emit cameraSwitchLockedChanged(false);
}

void VideoInputController::restartPipeline()
{
    m_pipeline->stop();
    configureLatency();
    m_pipeline->start();
}

void VideoInputController::configureLatency()
{
    if (m_lowLatencyRequested) {
        setJitterBufferLatency(LowLatency);
        return;
    }
    Library::IVelkCapability *capability = m_devices.capability ? m_devices.capability() : nullptr;
    if (capability && capability->isKpntConnected()) {
        setJitterBufferLatency(LowLatency);
        return;
    }
    IVelkReel *reel = m_devices.reel ? m_devices.reel() : nullptr;
    if (!reel)
        return;
    // One connection per reel, however often the latency is chosen.
    if (m_bootModeReel != reel) {
        if (m_bootModeReel)
            disconnect(m_bootModeReel, nullptr, this, nullptr);
        m_bootModeReel = reel;
        connect(
                reel, &IVelkReel::bootModeTRQChanged, this,
                [this](uchar bootMode) { applyBootMode(bootMode); }, Qt::DirectConnection);
    }
    if (reel->getBootModeTRQ() == 1)
        setJitterBufferLatency(LowLatency);
    else
        setJitterBufferLatency(reel->hasReelFiberConverter() ? FibreLatency : DefaultLatency);
}

void VideoInputController::applyBootMode(uchar bootMode)
{
    setJitterBufferLatency(bootMode == 1 ? LowLatency : DefaultLatency);
}

void VideoInputController::setJitterBufferLatency(int milliseconds)
{
    m_pipeline->setJitterBufferLatency(milliseconds);
    if (!m_mqtt)
        return;
    m_mqtt->sendMqttMessage(LatencyTopic, milliseconds, true);
    m_mqtt->sendRpiMessage(QStringLiteral("requestLatency"), milliseconds, true);
}

void VideoInputController::setLowLatencyRequested(bool requested)
{
    m_lowLatencyAvailable = false;
    emit lowLatencyAvailableChanged(false);
    if (m_mqtt)
        m_mqtt->sendMqttMessage(RequestLowLatencyTopic, requested, true);
}

void VideoInputController::requestVSX1ExtensionRestart()
{
    if (m_mqtt)
        m_mqtt->sendRpiMessage(QStringLiteral("requestRestart"), QString(), false);
}

void VideoInputController::onMqttMessage(const QString &topic, const QVariant &payload)
{
    if (topic == RequestLatencyTopic) {
        // Any peer on the broker may ask; only a plain number of milliseconds in range counts.
        bool ok = false;
        const int milliseconds = payload.toString().trimmed().toInt(&ok);
        if (!ok || milliseconds < 0 || milliseconds > MaximumRequestedLatency) {
            CLogger::logMessage(CLogger::Warning, Backend::LogSourceBackend,
                                QStringLiteral("Latency request dropped: ")
                                        + payload.toString().left(64));
            return;
        }
        setJitterBufferLatency(milliseconds);
    } else if (topic == RequestRestartTopic) {
        restartPipeline();
    } else if (topic == LowLatencyTopic) {
        const bool requested = payload.toBool();
        if (requested != m_lowLatencyRequested) {
            m_lowLatencyRequested = requested;
            emit lowLatencyRequestedChanged(requested);
            restartPipeline();
        }
        if (!m_lowLatencyAvailable) {
            m_lowLatencyAvailable = true;
            emit lowLatencyAvailableChanged(true);
        }
    }
}

void VideoInputController::drawBackground(bool on)
{
    VideoOverlay::VideoOverlayPainter &painter = m_pipeline->painter();
    if (on) {
        painter.setOsdEnabled(false);
        painter.setBackgroundEnabled(true);
        painter.forceRefresh();
        painter.forceRepaint();
        m_pipeline->lockOsd();
        m_pipeline->drawOsd();
    } else {
        painter.setBackgroundEnabled(false);
        painter.setOsdEnabled(true);
        painter.forceRefresh();
        painter.forceRepaint();
        m_pipeline->unlockOsd();
    }
}

void VideoInputController::enableBackground(bool on)
{
    VideoOverlay::VideoOverlayPainter &painter = m_pipeline->painter();
    painter.setBackgroundEnabled(on);
    painter.forceRefresh();
    painter.forceRepaint();
}

} // namespace Velk::Multimedia
