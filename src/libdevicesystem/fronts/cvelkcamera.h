#pragma once

#include "libdevicebus/tables/canid.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/libdevicesystem_export.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>

class QTimer;

namespace velk::devicelib {
class Camera;
class CameraBRT35;
class CameraKLT;
class Crawler;
class ExtraLight;
class System;
} // namespace velk::devicelib

namespace Velk::Library {

class ICameraProfileBuilder;
class IVelkControlPanel;

// The camera head as the user interface, the backends and the remote server see it: cached
// values that answer also without a device, commands forwarded to whichever camera, camera
// block, crawler or extra light is attached, and the camera block's optical settings, picture
// rotation and time-of-flight results.
class LIBDEVICESYSTEM_EXPORT CVelkCamera : public IVelkCamera
{
    Q_OBJECT

public:
    static constexpr int UpdateConfigIntervalMs = 100;
    static constexpr int ModuleStatusDelayMs = 15000;
    static constexpr int FocusPulseStopMs = 200;

    CVelkCamera(velk::devicelib::System *system, IVelkControlPanel *controlPanel);
    ~CVelkCamera() override;

    // The video backend's profile builder; null until the shell places it. Not owned.
    static void setCameraProfileBuilder(ICameraProfileBuilder *builder);
    static ICameraProfileBuilder *cameraProfileBuilder();

    short getPanPosition() const override;
    short getPan360Position() const override { return m_pan360Position; }
    short getTiltPosition() const override;
    double getVerticalFOV() const override;
    uchar getLightIntensity() override;
    uchar getRing1Intensity() const override { return m_ring1Intensity; }
    uchar getRing2Intensity() const override { return m_ring2Intensity; }
    uchar getRing3Intensity() const override { return m_ring3Intensity; }
    uchar getRing4Intensity() const override { return m_ring4Intensity; }
    Q_INVOKABLE bool setRingsIntensity(uchar ring1, uchar ring2, uchar ring3, uchar ring4) override;
    bool getLocatorState() const override { return m_locatorState; }
    LocatorFrequency getLocatorFrequency() const override { return m_locatorFrequency; }
    ActiveCamera getActiveCamera() const override { return m_activeCamera; }
    void notifyActiveCamera() const override;
    uchar getExtraLightIntensity() const override { return m_extraLightIntensity; }
    bool getDisplay360RotationActivated() const override { return m_display360RotationActivated; }
    short getOsdCurrentPanRotation() const override;
    OperationModeState getOperationModeState() const override { return m_operationModeState; }
    bool getLaserState() const override { return m_laserState; }
    LaserIntensity getLaserIntensity() const override { return m_laserIntensity; }
    Q_INVOKABLE void executeMacro90Left() override;
    Q_INVOKABLE void executeMacro90Right() override;
    Q_INVOKABLE void executeMacroFlip90Left() override;
    Q_INVOKABLE void executeMacroFlip90Right() override;
    Q_INVOKABLE void executeMacro90Up() override;
    Q_INVOKABLE void executeMacro90Down() override;
    Q_INVOKABLE void executeMacroRotationLeft() override;
    Q_INVOKABLE void executeMacroRotationRight() override;
    Q_INVOKABLE void executeMacroRotationRightCurrentPosition() override;
    Q_INVOKABLE void executeMacroRotationRightPicture() override;
    Q_INVOKABLE void executeMacroDiameterMeasurement() override;
    Q_INVOKABLE void executeMacroTorvikMeasurement() override;
    Q_INVOKABLE void setFocusPulsePlus() override;
    Q_INVOKABLE void setFocusPulseMinus() override;
    Q_INVOKABLE void setPanSpeed(short speed) override;
    int getGGainValue() const override { return m_gGainValue; }
    double getZoomPosition() const override;
    int getZoomSpeed() const override;
    bool getLocalLaserCalibrationLinearity(double &slope, double &yIntersection) const override;
    void setLaserCalibrationLinearity(double slope, double yIntersection) override;
    int getFocusSpeed() const override;
    int getRGainValue() const override { return m_rGainValue; }
    int getBGainValue() const override { return m_bGainValue; }
    int getShutterValue() const override;
    int getIrisValue() const override;
    int getGainValue() const override;
    int getExposureCompValue() const override { return m_exposureCompValue; }
    FocusMode getFocusMode() const override { return m_focusMode; }
    FocusMode getFocusModeTune() const override { return m_focusModeTune; }
    WhiteBalanceMode getWhiteBalanceMode() override { return m_whiteBalanceMode; }
    AutoExposureMode getAutoExposureMode() const override { return m_autoExposureMode; }
    ExposureCompMode getExposureCompMode() const override { return m_exposureCompMode; }
    bool getLedsAutomaticMode() const override { return m_ledsAutomaticMode; }
    int getLedsIntensityNear() const override { return m_ledsIntensityNear; }
    int getLedsIntensityFar() const override { return m_ledsIntensityFar; }
    int getLedsIntensityLateral() const override { return m_ledsIntensityLateral; }
    int getLedsSwitchAngle() const override { return m_ledsSwitchAngle; }
    int getPictureAngle() const override;
    bool getHasVantrelHw() const override;
    void setHasVantrelHw(bool hasVantrelHw) override { m_hasVantrelHw = hasVantrelHw; }
    void sendInquireExpositionValues() override;
    void recallOpticalParameters() override;
    void saveCurrentOpticalParameters() override;
    void setManualOpticalParameters() override;
    bool getLaserMeasurementMode() override;
    void requestLaserCalibrationLinearity() override;
    bool getLaserCalibrationParamValid() override { return m_laserParamValid; }
    bool getSmartCameraMovement() const override { return m_smartCameraMovement; }
    bool getOrangePipeSettingsActive() const override { return m_orangePipeSettingsActive; }
    Q_INVOKABLE bool isBRC35Available() override { return m_cameraBRT35 != nullptr; }
    Q_INVOKABLE void requestTOFMeasurement(TOFMeasurementParameter parameter) override;
    Q_INVOKABLE void setTOFControlParameter(TOFMeasurementParameter parameter,
                                            ushort value) override;
    Q_INVOKABLE void setTOFControlParameter(TOFMeasurementParameter parameter);
    uchar getCameraSpeedJoystick() override { return m_cameraSpeedJoystick; }
    uchar getCameraSpeedRotation() override { return m_cameraSpeedRotation; }
    uchar getCameraSpeedPosition() override { return m_cameraSpeedPosition; }
    uchar getCameraSpeedTorvik() override { return m_cameraSpeedTorvik; }
    void stopMacro() override;
    TOFCenterElevatorResponse getTOFCenterElevatorStatus() override
    {
        return m_tofCenterElevatorStatus;
    }
    uint getCameraId() override;

    velk::devicelib::Camera *getCameraDevice() const { return m_camera; }
    velk::devicelib::CameraKLT *getCameraKLTDevice() const { return m_cameraKLT; }
    short conversion360ToHalfPanRotation(short position) const;

public slots:
    ViscaPullType getPullViscaValues() const override { return m_pullViscaValues; }
    bool getAutoWhiteBalanceActivated() const override { return m_autoWhiteBalanceActivated; }
    bool getExposureModeActivated() const override { return m_exposureModeActivated; }
    bool getAutoFlipRotationActivated() const override { return m_autoFlipRotationActivated; }
    void setPullViscaValues(Velk::Library::IVelkCamera::ViscaPullType types) override;
    void setPanPosition(short panPosition) override;
    void setPan360Position(short panPosition) override;
    void setTiltPosition(short tiltPosition) override;
    void setLightIntensity(uchar lightIntensity) override;
    void setLocatorState(bool locatorState) override;
    void setLocatorFrequency(Velk::Library::IVelkCamera::LocatorFrequency frequency) override;
    void setActiveCamera(Velk::Library::IVelkCamera::ActiveCamera activeCamera) override;
    void setExtraLightIntensity(uchar extraLightIntensity) override;
    void setLaserState(bool laserState) override;
    void setOperationModeState(Velk::Library::IVelkCamera::OperationModeState state) override;
    void setDisplay360RotationActivated(bool activated) override;
    void setLaserIntensity(Velk::Library::IVelkCamera::LaserIntensity intensity) override;
    void setCleaningPosition() override;
    void setZoomPosition(double zoomPosition) override;
    void setZoomSpeed(int zoomSpeed) override;
    void setFocusSpeed(int focusSpeed) override;
    void setRGainValue(int value) override;
    void setBGainValue(int value) override;
    void setShutterValue(int value) override;
    void setIrisValue(int value) override;
    void setGainValue(int value) override;
    void setFocusMode(Velk::Library::IVelkCamera::FocusMode mode) override;
    void setFocusModeTune(Velk::Library::IVelkCamera::FocusMode mode) override;
    void setWhiteBalanceMode(Velk::Library::IVelkCamera::WhiteBalanceMode mode) override;
    void setAutoExposureMode(Velk::Library::IVelkCamera::AutoExposureMode mode) override;
    void setExposureCompMode(Velk::Library::IVelkCamera::ExposureCompMode mode) override;
    void setExposureCompValue(int value) override;
    void setLedsAutomaticMode(bool enabled) override;
    void setLedsIntensityNear(int percent) override;
    void setLedsIntensityFar(int percent) override;
    void setLedsIntensityLateral(int percent) override;
    void setLedsSwitchAngle(int degrees) override;
    void setPictureAngle(int degrees) override;
    void setGGainValue(int value) override;
    void setAutoWhiteBalanceActivated(bool activated) override;
    void setExposureModeActivated(bool activated) override;
    void setAutoFlipRotationActivated(bool activated) override;
    bool isCameraDefaultValue() override { return m_cameraDefaultValue; }
    void setCameraDefaultValue(bool value) override;
    bool isCameraHD() override { return m_cameraHD; }
    void setCameraHD(bool value) override;
    void setLaserMeasurementMode(bool enabled) override;
    void setLaserCalibrationParamValid(bool valid) override;
    void setSmartCameraMovement(bool enabled) override;
    void setOrangePipeSettingsActive(bool active) override;
    void setCameraSpeedJoystick(uchar speed) override;
    void setCameraSpeedRotation(uchar speed) override;
    void setCameraSpeedPosition(uchar speed) override;
    void setCameraSpeedTorvik(uchar speed) override;

    void onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceCameraKLT(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceCrawler(velk::devicelib::CanId::NodeId nodeId);
    void onAddedRealDeviceExtraLight(velk::devicelib::CanId::NodeId nodeId);
    void onButtonJoystickLeftChanged(bool pressed);
    void onJoystickLeftChanged(int cameraPanSpeed, int cameraTiltSpeed);
    void onZoomPositionChanged(double zoomPosition);
    void onCameraPressureChanged(int pressureMbar);
    void onCameraTemperatureChanged(int temperatureCelsius);
    void setLaserCalibrationParamReceived(double slope, double yIntersection);
    void initCameraLightAndLaser();

private slots:
    void onLedConfigChanged(int parameter, uchar value);
    void onFocusModeChanged(int mode);
    void onWhiteBalanceModeChanged(int mode);
    void onAutoExposureModeChanged(int mode);
    void onExposureCompModeChanged(int mode);
    void onGainValueChanged(int value);
    void onExposureCompValueChanged(int value);
    void onPullViscaValuesChangedChanged(quint16 types);
    void onRGainValueChanged(int value);
    void onBGainValueChanged(int value);
    void onShutterValueChanged(int value);
    void onIrisValueChanged(int value);
    void onCameraModuleStatusChanged(int status);
    void onRequestUpdateConfig();
    void onLightStateChanged(uchar light, uchar near, uchar far, uchar lateral, uchar switchAngle);
    void onCircularTOFMeasurementChanged(uchar status, ushort diameter);
    void onNoncircularTOFMeasurementChanged(uchar status, ushort height, ushort width);
    void onTofAutoCenterElevatorCompleted(uchar status);
    void flipPanChanged();
    void setFocusPulseStop();

private:
    void connectVOVCamera();
    void tellVerticalFOV();
    void connectVOVCameraKLT();
    void initLocatorFrequencyCrawler();
    void initLocatorFrequencyCamera();
    void initHDFunctionalities();
    void activateLocator();
    void executeMacro(int macroNumber);
    void setOperationMode(OperationModeState state);
    void setCameraOpticalConfig();
    void queryParamKLT();
    void setAutoFocusMode();
    // The start state's steps, each through the virtual operation.
    void setLaserIntensity1();
    void setLaserStateFalse();
    void setActiveLedsAutomaticMode();
    void setOffExtraLightIntensity();
    void setOffLightIntensity();
    void sendFocusPulse(int pulse, bool plus);
    void sendCameraSpeed(int parameter, uchar &cached, uchar speed);
    void showTofMessage(int code);

    velk::devicelib::System *m_system;
    QPointer<IVelkControlPanel> m_controlPanel;
    velk::devicelib::Crawler *m_crawler = nullptr;
    velk::devicelib::Camera *m_camera = nullptr;
    velk::devicelib::CameraKLT *m_cameraKLT = nullptr;
    double m_toldVerticalFOV = 0.0;
    velk::devicelib::CameraBRT35 *m_cameraBRT35 = nullptr;
    velk::devicelib::ExtraLight *m_extraLight = nullptr;

    bool m_smartCameraMovement = false;
    bool m_laserParamValid = false;
    bool m_locatorState = false;
    LocatorFrequency m_locatorFrequency = Off;
    ActiveCamera m_activeCamera = ActiveCameraFrontView;
    OperationModeState m_operationModeState = OperationModeStandard;
    int m_cameraModuleStatus = 0;
    bool m_display360RotationActivated = true;
    bool m_laserState = false;
    LaserIntensity m_laserIntensity = LaserIntensity1;
    FocusMode m_focusMode = FocusMode_Manual;
    FocusMode m_focusModeTune = FocusMode_allover;
    WhiteBalanceMode m_whiteBalanceMode = WhiteBalanceMode_Auto;
    AutoExposureMode m_autoExposureMode = AE_FullAuto;
    ExposureCompMode m_exposureCompMode = ExposureCompMode_On;
    ViscaPullType m_pullViscaValues = ViscaPullType::VPT_NON;
    bool m_autoWhiteBalanceActivated = false;
    bool m_exposureModeActivated = false;
    bool m_autoFlipRotationActivated = false;
    QTimer *m_updateConfigTimer = nullptr;
    int m_updateConfigStep = 1;
    int m_gGainValue = 0;
    double m_zoomPosition = 1.0;
    int m_zoomSpeed = 0;
    int m_focusSpeed = 0;
    int m_rGainValue = 63;
    int m_bGainValue = 30;
    int m_shutterValue = 0;
    int m_irisValue = 0;
    int m_gainValue = 0;
    int m_exposureCompValue = 0;
    int m_ledsIntensityNear = 0;
    int m_ledsIntensityFar = 0;
    int m_ledsIntensityLateral = 0;
    int m_ledsSwitchAngle = 0;
    int m_cameraPressure = 0;
    int m_cameraTemperature = 0;
    uchar m_extraLightIntensity = 0;
    uchar m_lightIntensity = 0;
    uchar m_ring1Intensity = 0;
    uchar m_ring2Intensity = 0;
    uchar m_ring3Intensity = 0;
    uchar m_ring4Intensity = 0;
    bool m_ledsAutomaticMode = true;
    bool m_hasVantrelHw = false;
    int m_ledBoardVersion = 0;
    short m_pan360Position = 0;
    bool m_cameraDefaultValue = false;
    bool m_cameraHD = false;
    bool m_orangePipeSettingsActive = false;
    uchar m_cameraSpeedJoystick = 0;
    uchar m_cameraSpeedRotation = 0;
    uchar m_cameraSpeedPosition = 0;
    uchar m_cameraSpeedTorvik = 0;
    TOFCenterElevatorResponse m_tofCenterElevatorStatus = Successfull;
    QMutex m_pullViscaMutex;
    QMetaObject::Connection m_flipConnection;
};

} // namespace Velk::Library
