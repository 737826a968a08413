/*
 * Declares the state and the step list of a calibration run that is started through an invokable
 * method and followed through notifying properties. Two levels of state exist side by side: the
 * public enums for the screen and the finer private Step for the timer. Measurements are gathered
 * per tool position, while m_saved keeps what the run changes on the head so that the restore
 * steps can put it back. Video, overlay and picture processing are borrowed by reference, so those
 * objects must outlive this one.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/measurement/laserheadsettings.h"
#include "libdevicebackend/measurement/lasermeasurementdisplay.h"
#include "libdevicebackend/measurement/laserpicturecapture.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

namespace Tavrin::Multimedia {
// Forward declarations are enough here because the header holds only references and pointers to
// these classes; a source file that calls them needs their full headers.
class CAbstractVideoStreamerBackend;
}
namespace Tavrin::VideoOverlay {
class CAbstractVideoOverlayControlBackend;
}
namespace Velk::Library {
class IVelkCamera;
class IVelkCapability;
} // namespace Velk::Library

namespace Velk::Measurement {

class CPhotoProcessor;

// Finds the millimetres per picture pixel at the distance of the camera head's two parallel
// laser spots, for the crack screen; in the service mode measures a near and a far tool position
// and writes the head's laser linearity. A step machine on a 200 ms timer, GUI thread only.
class LIBDEVICEBACKEND_EXPORT CracksCalibration : public LaserMeasurementDisplay
{
    Q_OBJECT
    Q_PROPERTY(double cameraLaserCalibrationSlopeConstant READ slopeConstant WRITE setSlopeConstant
                       NOTIFY cameraLaserCalibrationSlopeConstantChanged)
    Q_PROPERTY(double cameraLaserCalibrationYintConstant READ interceptConstant WRITE
                       setInterceptConstant NOTIFY cameraLaserCalibrationYintConstantChanged)
    Q_PROPERTY(bool autoLaserCalibrationDone READ autoLaserCalibrationDone WRITE
                       setAutoLaserCalibrationDone NOTIFY autoLaserCalibrationDoneChange)
    Q_PROPERTY(ECalibrationLaser calibrationLaserState READ calibrationLaserState WRITE
                       setCalibrationLaserState NOTIFY calibrationLaserStateChanged)
    Q_PROPERTY(bool isVelkServiceDebug READ isVelkServiceDebug WRITE setIsVelkServiceDebug NOTIFY
                       isVelkServiceDebugChanged)
    Q_PROPERTY(ECracksCalibrationState cracksCalibrationState READ cracksCalibrationState WRITE
                       setCracksCalibrationState NOTIFY cracksCalibrationStateChanged)
    Q_PROPERTY(float mmxPixel READ mmxPixel WRITE setMmxPixel NOTIFY mmxPixelChanged)
    Q_PROPERTY(bool autoCalibrationState READ autoCalibrationState WRITE setAutoCalibrationState
                       NOTIFY autoCalibrationStateChanged)

public:
    // The coarse state shown to the screen. It is also the type of a writable property, so a value
    // can arrive from outside as well as from the step machine.
    enum ECracksCalibrationState {
        EStateNoCalibrated = 0,
        EStateWaitCalibration = 1,
        EStateWaitFocusConfermation = 2,
        EStateWaitLaserPositionConfermation = 3,
        EStateCalibrated = 4,
        EStateError = 5
    };
    // Q_ENUM has to follow the enum it registers; it makes the names known to the meta-object
    // system, and so to QML and to debug output.
    Q_ENUM(ECracksCalibrationState)
    enum ECalibrationLaser {
        // For each of the two tool positions the waiting value comes directly before the measuring
        // one: 2 then 3 for near, 4 then 5 for far.
        ECalibrationLaserOff = 0,
        ECalibrationLaserOn = 1,
        ECalibrationLaserNearWait = 2,
        ECalibrationLaserNear = 3,
        ECalibrationLaserFarWait = 4,
        ECalibrationLaserFar = 5,
        ECalibrationLaserSlopIntersectionCalculation = 6,
        ECalibrationLaserFinish = 7
    };
    Q_ENUM(ECalibrationLaser)

    static constexpr int TickMs = StepTimeout::TickMs;
    // Equals 15 ticks at the standard 200 ms period.
    static constexpr int SettleMs = 3000;
    // Taken from the capture class so that the two limits cannot drift apart.
    static constexpr int CaptureTimeoutMs = LaserPictureCapture::TimeoutMs;

    CracksCalibration(Tavrin::Multimedia::CAbstractVideoStreamerBackend &streamer,
                      Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &overlay,
                      CPhotoProcessor &processor, QObject *parent = nullptr);
    ~CracksCalibration() override;

    // The tick period; the focus wait still counts 200 ms per tick, so a shorter period speeds
    // it up. The picture's time-out is real time.
    void setTickInterval(int ms) { m_timer->setInterval(ms); }
    void setCaptureTimeout(int ms) { m_capture.setTimeout(ms); }
    // There is no separate running flag: an active timer is the running state, so stopping m_timer
    // for any reason also makes this return false.
    bool isRunning() const { return m_timer->isActive(); }
    // The position indexes m_positions directly, so it must be 0 or 1. The path is empty as long
    // as no file name has been stored for that position.
    QString picturePath(int position) const { return m_positions[position].file; }

    double slopeConstant() const { return m_slopeConstant; }
    void setSlopeConstant(double value);
    double interceptConstant() const { return m_interceptConstant; }
    void setInterceptConstant(double value);
    bool autoLaserCalibrationDone() const { return m_autoLaserCalibrationDone; }
    void setAutoLaserCalibrationDone(bool done);
    ECalibrationLaser calibrationLaserState() const { return m_calibrationLaserState; }
    void setCalibrationLaserState(ECalibrationLaser state);
    bool isVelkServiceDebug() const { return m_serviceDebug; }
    void setIsVelkServiceDebug(bool on);
    ECracksCalibrationState cracksCalibrationState() const { return m_state; }
    float mmxPixel() const { return m_mmxPixel; }
    bool autoCalibrationState() const { return m_autoCalibration; }
    void setAutoCalibrationState(bool on);

    Q_INVOKABLE void startCalibration();
    Q_INVOKABLE void stopCalibration();
    Q_INVOKABLE void focusReady();
    Q_INVOKABLE void laserPositionReady();
    Q_INVOKABLE void saveAutoLaserCalibrationParam();
    Q_INVOKABLE void resetAutoLaserCalibrationParam();
    Q_INVOKABLE void requestAutoLaserCalibrationParam();

public slots:
    void setCracksCalibrationState(ECracksCalibrationState state);
    void setMmxPixel(float value);

signals:
    void cameraLaserCalibrationSlopeConstantChanged();
    void cameraLaserCalibrationYintConstantChanged();
    void autoLaserCalibrationDoneChange();
    void calibrationLaserStateChanged();
    void isVelkServiceDebugChanged();
    void cracksCalibrationStateChanged();
    void mmxPixelChanged();
    void autoCalibrationStateChanged();

private slots:
    void onTimer();
    void onScreenshotSaved(QString nameFile);

private:
    // Numbered from 0 for Start to 30 for Finish. A name inserted in the middle renumbers all
    // later ones, so refer to steps by name and not by number.
    enum Step {
        Start,
        Positions,
        SaveOptics,
        SaveLights,
        DetectionSetup,
        Announce,
        LightUp,
        AutoFocus,
        Settle,
        Freeze,
        WaitFocus,
        LightsOff,
        Gain,
        Pause,
        Capture,
        WaitPicture,
        Detect,
        Retry,
        Spacing,
        Publish,
        Report,
        RestoreOptics,
        RestoreLights,
        RestoreFocus,
        RestoreLaser,
        Mark,
        AskConfirmation,
        WaitConfirmation,
        WaitNearTool,
        WaitFarTool,
        Finish
    };

    // What one tool position yields. Two are kept because slope and intercept describe a line, and
    // a line needs two measured points.
    struct Position
    {
        QPoint spot1;
        QPoint spot2;
        QString file;
        double spacingPerPixel = 0.0;
        double pixelDistance = 0.0;
    };

    // One step; true when the next one runs in the same tick.
    bool runStep();
    void resetUI();
    void prepareCamera();
    void restoreSavedOpticParam();
    void resetCalibration();
    void fetchDevices();
    // Takes the query as a pointer to member, for example
    // &IVelkCapability::isCameraFocusAutoManualAvailable, so one helper serves every argument-free
    // yes/no capability.
    bool capable(bool (Velk::Library::IVelkCapability::*query)()) const;
    bool knownCamera() const;
    void lightsOn();
    void lightsOff();
    void computeSlopeAndIntercept();
    // A millimetres-per-pixel value the item can measure with; anything else fails the run.
    bool publishScale(double spacingPerPixel);
    void failRun(const QString &text);

    Tavrin::Multimedia::CAbstractVideoStreamerBackend &m_streamer;
    Tavrin::VideoOverlay::CAbstractVideoOverlayControlBackend &m_overlay;
    CPhotoProcessor &m_processor;
    // Both are null from construction until they are assigned, so code that can run earlier must
    // check them.
    Velk::Library::IVelkCamera *m_camera = nullptr;
    Velk::Library::IVelkCapability *m_capability = nullptr;
    QTimer *m_timer = nullptr;

    // The values behind the properties, starting at 0.0. They are separate from m_slope and
    // m_intercept below, which start at -1.0; changing one pair does not change the other.
    double m_slopeConstant = 0.0;
    double m_interceptConstant = 0.0;
    bool m_autoLaserCalibrationDone = false;
    ECalibrationLaser m_calibrationLaserState = ECalibrationLaserOff;
    bool m_serviceDebug = false;
    ECracksCalibrationState m_state = EStateNoCalibrated;
    // Single precision, unlike the double spacings. A double passed to setMmxPixel is rounded, 0.1
    // becoming about 0.1000000015, so compare as float.
    float m_mmxPixel = 0.0f;
    bool m_autoCalibration = true;

    // These initialisers apply once, at construction, but the same object can be started again.
    // Whatever one run leaves here must be put back before the next one relies on it.
    int m_step = Start;
    int m_waitMs = 0;
    Position m_positions[2];
    int m_positionIndex = 0;
    int m_intensityStep = 1;
    int m_outcome = 1;
    int m_resultCode = 1;
    bool m_runFailed = false;
    // Kept apart from the saved mark in LaserHeadSettings, because switchOffAutoFlip does not set
    // that mark and restoreAll does not write the flip setting back.
    bool m_autoFlipSaved = false;

    int m_classId = 0;
    double m_slope = -1.0;
    double m_intercept = -1.0;
    double m_spacing = -1.0;
    int m_farReference = 0;
    int m_nearReference = 0;
    int m_threshold = 500;
    QRect m_region1;
    QRect m_region2;

    // Plain flags need no lock, since confirmations and timer ticks share one thread.
    bool m_focusConfirmed = false;
    bool m_positionConfirmed = false;

    // Has camera and capability pointers of its own beside m_camera and m_capability. While its
    // camera is null, its save, restore and light methods do nothing.
    LaserHeadSettings m_saved;
    LaserPictureCapture m_capture;
};

} // namespace Velk::Measurement
