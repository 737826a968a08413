#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkreel.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace Velk::Library {
class IVelkCapability;
class IVelkMqtt;
} // namespace Velk::Library

namespace Velk::Multimedia {

class VideoInputPipeline;

// The capture chip of the analog input; the network camera needs none of its registers.
class LIBDEVICEBACKEND_EXPORT VideoInputDevice
{
public:
    VideoInputDevice() = default;
    virtual ~VideoInputDevice();
    VideoInputDevice(const VideoInputDevice &) = delete;
    VideoInputDevice &operator=(const VideoInputDevice &) = delete;

    bool initialize() { return true; }
    bool isSignalAvailable() const { return true; }
    QString devicePath() const { return m_devicePath; }
    int getRegisterStatus1() const { return readRegister(0x10); }
    int getRegisterStatus3() const { return readRegister(0x13); }
    int getRegisterLockCount() const { return readRegister(0x51); }
    int setRegisterLockCount();

private:
    int readRegister(int reg) const;

    const QString m_devicePath = QStringLiteral("/dev/i2c-3");
    int m_descriptor = -1;
};

// Where the controller finds the devices; by default the device system's facade.
struct LIBDEVICEBACKEND_EXPORT VideoInputDevices
{
    std::function<Library::IVelkCapability *()> capability;
    std::function<Library::IVelkReel *()> reel;
    std::function<Library::IVelkCamera *()> camera;
    std::function<Library::IVelkMqtt *()> mqtt;

    static VideoInputDevices facade();
};

// Drives the live pipeline from the device side: starts the picture once camera and stream are
// there, switches cameras and sources behind the background picture, chooses the jitter-buffer
// latency and answers latency and restart requests over MQTT.
class LIBDEVICEBACKEND_EXPORT VideoInputController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool cameraSwitchLocked READ getCameraSwitchLocked NOTIFY cameraSwitchLockedChanged)
    Q_PROPERTY(
            bool lowLatencyAvailable READ getLowLatencyAvailable NOTIFY lowLatencyAvailableChanged)
    Q_PROPERTY(bool lowLatencyRequested READ getLowLatencyRequested WRITE setLowLatencyRequested
                       NOTIFY lowLatencyRequestedChanged)

public:
    // The largest latency a peer may ask for, in milliseconds.
    static constexpr int MaximumRequestedLatency = 2000;

    explicit VideoInputController(VideoInputPipeline *pipeline, QObject *parent = nullptr);
    VideoInputController(VideoInputPipeline *pipeline, const VideoInputDevices &devices,
                         QObject *parent = nullptr);
    ~VideoInputController() override;

    static void registerQmlType();

    void start() { cameraStart(); }
    void stop() { cameraStop(); }
    void cameraStart();
    bool cameraStartHandler();
    bool startVideoPipeline();
    void cameraStop();
    void cameraStopHandler();
    void changeActiveCameraHandler(Velk::Library::IVelkCamera::ActiveCamera activeCamera);
    void changeVideoSourceHandler(Velk::Library::IVelkReel::VideoSource videoSource);
    void configureLatency();
    void setJitterBufferLatency(int milliseconds);
    void drawBackground(bool on);
    void enableBackground(bool on);

    bool getCameraSwitchLocked() const { return m_cameraSwitchLocked; }
    bool getLowLatencyAvailable() const { return m_lowLatencyAvailable; }
    bool getLowLatencyRequested() const { return m_lowLatencyRequested; }
    void setLowLatencyRequested(bool requested);
    bool pipelineStarted() const { return m_pipelineStarted; }

    Q_INVOKABLE void changeActiveCamera(Velk::Library::IVelkCamera::ActiveCamera activeCamera);
    Q_INVOKABLE void changeVideoSource(Velk::Library::IVelkReel::VideoSource videoSource);
    Q_INVOKABLE void restartPipeline();
    Q_INVOKABLE void requestVSX1ExtensionRestart();

signals:
    void lowLatencyAvailableChanged(bool available);
    void lowLatencyRequestedChanged(bool requested);
    void cameraAvailable(bool available);
    void cameraSwitchLockedChanged(bool locked);

private:
    // Shared with the background threads, so that they stop calling a destroyed controller.
    struct Guard
    {
        QMutex lock;
        QWaitCondition changed; // a switch queued, the controller going, or the switching ended
        bool alive = true;
        // Switches take their turns in the order they were asked for.
        std::atomic<quint64> nextTurn{0};
        quint64 turn = 0;
        // One switch at a time covers the picture; those asked for meanwhile wait here.
        bool switching = false;
        std::deque<std::function<void()>> queuedSwitches;
    };

    void onMqttMessage(const QString &topic, const QVariant &payload);
    void applyBootMode(uchar bootMode);
    void switchBehindBackground(const std::function<void()> &deviceCalls);
    // Runs job on Qt's global pool while the controller lives.
    void runInPool(std::function<void()> job);
    // The same for a switch, after the switches asked for before it.
    void runSwitchInPool(std::function<void()> job);

    const int m_cameraStartCheckInterval = 200;
    VideoInputDevice m_device;
    VideoInputPipeline *m_pipeline;
    VideoInputDevices m_devices;
    Library::IVelkMqtt *m_mqtt = nullptr;
    std::shared_ptr<Guard> m_guard = std::make_shared<Guard>();
    QPointer<QObject> m_bootModeReel;

    std::atomic_bool m_cameraAvailable{false};
    std::atomic_bool m_cameraAvailabilityChanged{true};
    std::atomic_bool m_signalAvailable{false};
    std::atomic_bool m_signalAvailabilityChanged{false};
    std::atomic_bool m_cameraSwitchLocked{false};
    std::atomic_bool m_pipelineStarted{false};
    std::atomic_bool m_lowLatencyAvailable{false};
    std::atomic_bool m_lowLatencyRequested{false};
};

} // namespace Velk::Multimedia
