#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/measurement/laserheadsettings.h"
#include "libdevicebackend/measurement/lasermeasurementdisplay.h"
#include "libdevicebackend/measurement/laserpicturecapture.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTimer>

namespace Tavrin::Multimedia {
class CAbstractVideoStreamerBackend;
}
namespace Tavrin::VideoOverlay {
class CAbstractVideoOverlayControlBackend;
}
namespace Velk::Library {
class IVelkCapability;
class IVelkCrawler;
} // namespace Velk::Library

namespace Velk::Measurement {

class CPhotoProcessor;

// What the guided laser measurements share: properties and texts, the 200 ms step timer, the
// camera model constants, saving and restoring the camera head, capturing and analysing a
// picture, the laser level escalation and the error report. Each measurement supplies its step
// table. GUI thread only.
class LIBDEVICEBACKEND_EXPORT LaserMeasurementFrame : public LaserMeasurementDisplay
{
    Q_OBJECT
    Q_PROPERTY(bool isVelkServiceDebug READ getIsVelkServiceDebug WRITE setIsVelkServiceDebug NOTIFY
                       isVelkServiceDebugChanged)
    Q_PROPERTY(bool autoLaserRecognition READ getAutoLaserRecognition WRITE setAutoLaserRecognition
                       NOTIFY autoLaserRecognitionChanged)

public:
    static constexpr int TickMs = StepTimeout::TickMs;
    static constexpr int MoveTimeoutMs = 15000;
    static constexpr int CaptureTimeoutMs = LaserPictureCapture::TimeoutMs;
    static constexpr int FocusWaitMs = 3000;

    struct PointRecord
    {
        QPoint spot1;
        QPoint spot2;
        QPointF wall;
        qint16 angle = 0;
        QString fileName;
        double distance = 0.0;
    };

    LaserMeasurementFrame(Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
                          Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
                          CPhotoProcessor &processor, QObject *parent = nullptr);
    ~LaserMeasurementFrame() override;

    // The tick period; the focus waits still count 200 ms per tick, so a shorter period speeds
    // them up. The time-outs of the waits for the camera head and the picture are real time.
    void setTickInterval(int ms);
    void setCaptureTimeout(int ms) { m_capture.setTimeout(ms); }
    void setMoveTimeout(int ms) { m_moveTimeoutMs = ms; }
    bool isRunning() const { return m_timer.isActive(); }
    int step() const { return m_step; }

    // The picture names of this process's laser pictures ("Laser_1.jpg" to "Laser_3.png").
    static QString pictureName(int index, bool jpeg);
    // The camera heads whose laser model constants are known.
    static bool knownLaserCamera(int classId);

    bool laserPointsConfirmed() const { return m_manualPointsConfirmed; }
    double slope() const { return m_slope; }
    double spacing() const { return m_spacing; }
    double intercept() const { return m_intercept; }
    int threshold() const { return m_threshold; }
    double radiusOffset() const { return m_radiusOffset; }
    QRect rect1() const { return m_rect1; }
    QRect rect2() const { return m_rect2; }
    int classId() const { return m_classId; }

public slots:
    void setIsVelkServiceDebug(bool on);
    bool getIsVelkServiceDebug() const { return m_debug; }
    void setAutoLaserRecognition(bool on);
    bool getAutoLaserRecognition() const { return m_autoRecognition; }

signals:
    void isVelkServiceDebugChanged();
    void autoLaserRecognitionChanged();
    void updateBodyText();

protected slots:
    void onTimer();
    void onScreenshotSaved(QString nameFile);

protected:
    enum class Escalation { Retry, Manual, Fail };

    // The measurement's own parts.
    virtual void runStep() = 0;
    virtual bool acceptsClassId(int classId) const = 0;
    virtual bool horizontalLayout() const = 0;
    virtual int pointCount() const = 0;
    virtual bool savesLeds() const = 0;
    virtual void setStateValue(int state) = 0;
    virtual void setResultValue(float result) = 0;
    // Called at the end of the camera preparation, with the class id known.
    virtual void modelPrepared() { }

    void init();
    void end();
    // The state setter's commands: 0 starts a run, 2 is play, 5 ends; the rest only store.
    void dispatchState(int state);
    virtual void play() = 0;
    void resetUI();
    void prepareCamera();
    void loadModelConstants();

    // Preparation and restore pieces.
    void fetchDevices();
    void disableOverlay();
    void enableOverlay();
    void saveCameraSettings();
    bool tiltReached() const;
    bool panReached(qint16 angle) const;
    void startPan(qint16 angle);
    bool panWaitOver(qint16 angle);
    void restoreSavedOpticParam(bool focusTiltPan);
    void restoreLightsAfterRun();
    void restoreFocus();
    void restoreLaser();
    void lightsForMovement(bool allLights);
    void lightsOff(bool allLights, bool lateral);

    // Steps both diameter measurements take alike; each sets the next step.
    void tiltToNinety(int next);
    void waitForTilt(int next);
    void switchOffAutoFlip();
    void analysisStep(int autoNext, int manualNext, int failNext);
    void manualPointsStep(int next);
    void escalationStep(int retryNext, int manualNext, int failNext);
    // The wall distance of the current point from its spots; goes to failNext when there is none.
    void distanceStep(int next, int failNext);
    // Steps 31 to 34 of the restore; false for any other step.
    bool restoreStep();
    // Step 36 up to the elevator: progress 100, the result and the success line.
    void publishResult(float result);
    void stopAtResult();

    // Picture capture and analysis of the current point.
    void startCapture();
    bool captureWaitOver();
    int analysePicture();
    void enterManualPositioning();
    Escalation escalate();
    void errorReport();
    QString positionText(qint16 angle) const;
    QString startLine() const;
    void clearRecords();
    PointRecord &currentRecord() { return m_records[m_pointIndex]; }

    static QString text(int id);

    Tavrin::Multimedia::CAbstractVideoStreamerBackend &m_streamer;
    Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &m_overlay;
    CPhotoProcessor &m_processor;

    bool m_debug = false;
    bool m_autoRecognition = false;
    bool m_manualPointsConfirmed = false;

    double m_slope = -1.0;
    double m_spacing = -1.0;
    double m_intercept = -1.0;
    int m_threshold = 500;
    double m_radiusOffset = 0.0;
    QRect m_rect1;
    QRect m_rect2;

    int m_state = 1;
    float m_result = 0.0f;
    QTimer m_timer;
    int m_step = 0;
    PointRecord m_records[3];
    int m_laserLevel = 1;
    int m_lastResult = 1;
    int m_overallResult = 0;
    int m_failureIndex = 0;
    int m_failureLevel = 1;
    int m_pointIndex = 0;

    int m_classId = 0;
    bool m_playPressed = false;
    QString m_startLine;
    qint16 m_panTolerance = 0;
    qint16 m_tiltTolerance = 0;
    int m_waitMs = 0;
    StepTimeout m_moveWait;
    int m_moveTimeoutMs = MoveTimeoutMs;

    LaserHeadSettings m_saved;
    LaserPictureCapture m_capture;

    Velk::Library::IVelkCamera *m_camera = nullptr;
    Velk::Library::IVelkCapability *m_capability = nullptr;
    Velk::Library::IVelkCrawler *m_crawler = nullptr;
};

} // namespace Velk::Measurement
