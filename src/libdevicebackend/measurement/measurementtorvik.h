#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/measurement/velkcircularqueue.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>

namespace Tavrin::Multimedia {
class CAbstractVideoStreamerBackend;
}
namespace Tavrin::VideoOverlay {
class CAbstractVideoOverlayControlBackend;
}
namespace Velk::Library {
class IVelkCamera;
class IVelkCapability;
class IVelkControlPanel;
class IVelkCrawler;
class IVelkReel;
} // namespace Velk::Library

namespace Velk::Measurement {

// One helical scan of the pipe: prepares and positions the camera head, drives the crawler at
// the cruise speed while the head turns, tells an outside recording application its state over
// MQTT and, for the time-of-flight kind, writes the samples to the project's ToF data file,
// publishes them and keeps the newest 20 for the remote controller. GUI thread, apart from the
// sample queue, which the remote controller drains from its own thread.
class LIBDEVICEBACKEND_EXPORT MeasurementTorvik : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ETorvikState torvikState READ torvikState WRITE setTorvikState NOTIFY
                       torvikStateChanged)
    Q_PROPERTY(QString headerMeasurementText READ headerMeasurementText WRITE
                       setHeaderMeasurementText NOTIFY headerMeasurementTextChanged)
    Q_PROPERTY(QString bodyMeasurementText READ bodyMeasurementText WRITE setBodyMeasurementText
                       NOTIFY bodyMeasurementTextChanged)
    Q_PROPERTY(QString videofilePath READ videofilePath WRITE setVideofilePath NOTIFY
                       videofilePathChanged)
    Q_PROPERTY(float torvikCruiseSpeed READ torvikCruiseSpeed WRITE setTorvikCruiseSpeed NOTIFY
                       torvikCruiseSpeedChanged)
    Q_PROPERTY(TorvikType torvikType READ torvikType WRITE setTorvikType NOTIFY torvikTypeChanged)

public:
    enum ETorvikState {
        None = -1,
        PrepareElevator = 0,
        PrepareCamera = 1,
        CameraPreparing = 2,
        ReadyToMeasure = 3,
        WaitingForRecording = 4,
        Measuring = 5,
        Paused = 6,
        End = 7,
        Error = 8
    };
    Q_ENUM(ETorvikState)

    enum TorvikType { TypeNone = 0, Laser = 1, ToF = 2 };
    Q_ENUM(TorvikType)

    // The state as the outside application sees it.
    enum TorvikStateExt {
        ExtIdle = 0,
        ExtPrepareElevator = 1,
        ExtCameraPreparing = 2,
        ExtReadyToMeasure = 3,
        ExtWaitingForRecording = 4,
        ExtMeasuring = 5,
        ExtPaused = 6,
        ExtEnd = 7,
        ExtDiscarded = 8
    };

    struct TorvikTofdata
    {
        float meterCounter = 0.0f;
        quint16 distance = 0;
        quint16 angle = 0;
        quint8 tofId = 0;
        quint64 timestamp = 0;
    };

    static constexpr int MaxQueuedSamples = 20;
    // Sensor 4 looks along the pipe, not at its wall: its samples are not part of the scan.
    static constexpr quint8 IgnoredSensorId = 4;
    static constexpr int TickMs = 200;
    static constexpr int MoveTimeoutMs = 15000;
    static constexpr int FocusSettleMs = 500;

    explicit MeasurementTorvik(
            Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *overlay = nullptr,
            Tavrin::Multimedia::CAbstractVideoStreamerBackend *streamer = nullptr,
            QObject *parent = nullptr);
    ~MeasurementTorvik() override;

    ETorvikState torvikState() const { return m_state; }
    QString headerMeasurementText() const { return m_header; }
    QString bodyMeasurementText() const { return m_body; }
    QString videofilePath() const { return m_videofilePath; }
    float torvikCruiseSpeed() const { return m_cruiseSpeed; }
    TorvikType torvikType() const { return m_type; }

    Q_INVOKABLE void playButtonPressed(bool isLongPress);
    Q_INVOKABLE void redoButtonPressed();
    Q_INVOKABLE void cancelButtonPressed();
    Q_INVOKABLE void closeButtonPressed();

    // The sample queue itself, for the remote controller; drain it with takeToFTorvikData.
    VELKCircularQueue<TorvikTofdata> *getTofTorvikData() { return &m_tofQueue; }
    void cleanToFTorvikData();
    // Every queued sample, handed over and cleared in one step under the queue's mutex.
    QQueue<TorvikTofdata> takeToFTorvikData();
    void storeToFTorvikdata(const TorvikTofdata &sample);

    QString getIndexFilepath() const;
    QString generateToFDataFilePath() const;
    bool createDataStorageFile(const QString &path);
    void writeToFTorvikDataToFile(const QByteArray &text);
    void closeToFDataFile();
    bool isDataFileOpen() const { return m_fileOpen; }
    QString dataFilePath() const { return m_file.fileName(); }

    // The preparation's tick; waits still count 200 ms per tick.
    void setTickInterval(int ms) { m_timer.setInterval(ms); }
    bool isPreparing() const { return m_timer.isActive(); }
    // Switches the live video to the front camera; by default through the streamer backend.
    void setFrontCameraSwitch(std::function<void()> switchCamera);

public slots:
    void setTorvikState(ETorvikState state);
    void setHeaderMeasurementText(const QString &text);
    void setBodyMeasurementText(const QString &text);
    void setVideofilePath(const QString &path) { m_videofilePath = path; }
    void setTorvikCruiseSpeed(float speed);
    void setTorvikType(TorvikType type);

signals:
    void torvikStateChanged();
    void headerMeasurementTextChanged();
    void bodyMeasurementTextChanged();
    void videofilePathChanged();
    void torvikCruiseSpeedChanged(float cruiseSpeed);
    void torvikTypeChanged();
    void torvikPanSpeedChanged(short panSpeed);
    void pipeObjectPathChanged(QString objPath);
    void videoProcessingCompleted(bool status);

private slots:
    void onTimer();
    void onDeviceListChanged(Velk::Library::MqttDeviceList deviceList);
    void onMqttMessageReceived(QString topic, QVariant payload);

public slots:
    // The reel's and the camera's readings while a time-of-flight scan measures.
    void onSectionDistanceCounterChanged(float meters, qulonglong timestamp);
    void onToFDataReceived(ushort angle, ushort distance, uchar tofId, qulonglong timestamp);

private:
    void publishState(int state);
    void publish(const QString &topic, const QByteArray &payload, bool retain);
    void init();
    bool cameraValid() const;
    void storeSystemState();
    void restoreSystemState();
    void startMeasurement();
    void stopMeasurement();
    void discardMeasurementFiles();
    void disableOverlay();
    void enableOverlay();
    void switchToFrontCamera();
    int countRecordingDevices(const Velk::Library::MqttDeviceList &list) const;
    void connectDeviceList();
    void disconnectDeviceList();
    void showDeviceMessage(bool errorOnAccept);
    void sendToFData();
    void sendDistanceData(float meters, quint64 timestamp);
    void writeRecord(const QByteArray &record);
    static QString text(int id);

    Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend *m_overlay;
    Tavrin::Multimedia::CAbstractVideoStreamerBackend *m_streamer;
    Velk::Library::IVelkCamera *m_camera = nullptr;
    Velk::Library::IVelkCrawler *m_crawler = nullptr;
    Velk::Library::IVelkCapability *m_capability = nullptr;
    Velk::Library::IVelkControlPanel *m_controlPanel = nullptr;
    Velk::Library::IVelkMqtt *m_mqtt = nullptr;
    Velk::Library::IVelkReel *m_reel = nullptr;
    std::function<void()> m_switchFrontCamera;

    ETorvikState m_state = None;
    TorvikType m_type = TypeNone;
    float m_cruiseSpeed = -20.0f;
    QString m_header;
    QString m_body;
    QString m_videofilePath;

    QTimer m_timer;
    int m_step = 0;
    int m_waitMs = 0;

    bool m_stored = false;
    qint16 m_pan = 0;
    qint16 m_tilt = 0;
    uchar m_light = 0;
    uchar m_extraLight = 0;
    bool m_ledsAuto = false;
    int m_ledsFar = 0;
    int m_ledsNear = 0;
    int m_ledsLateral = 0;
    bool m_focusSelectable = false;
    bool m_focusWasAuto = false;
    int m_autoExposure = 0;
    int m_laserIntensity = 0;
    bool m_laserState = false;

    QFile m_file;
    bool m_fileOpen = false;
    bool m_firstRecord = true;
    bool m_writeFailureReported = false;
    VELKCircularQueue<TorvikTofdata> m_tofQueue{MaxQueuedSamples};
    TorvikTofdata m_sample;

    bool m_seiTransmitted = false;
    int m_recordingDevices = 0;
    bool m_deviceListConnected = false;
    bool m_measurementConnected = false;
};

} // namespace Velk::Measurement
