#pragma once

#include "libdevicebus/devices/device.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QList>

namespace velk {
namespace devicelib {

class CLegacyCameraMacroHandler;

// Camera movement macros by number; the numbers are the camera firmware's.
enum MacroNumber : int {
    MacroNumber_None = 0,
    MacroNumber_RotateLeft = 1,
    MacroNumber_PanRight = 2,
    MacroNumber_PanLeft = 3,
    MacroNumber_LookUp = 4,
    MacroNumber_LaserRing = 9,
    MacroNumber_LookDown = 12,
    MacroNumber_RotateRight = 13
};

// A pan-and-tilt camera head: lights, laser, pan and tilt, operation modes, macros, zoom and
// focus speed, locator and the laser measurement calibration. Setters send at once; state
// comes back through its frames. GUI thread, like every device.
class LIBDEVICEBUS_EXPORT Camera : public Device
{
    Q_OBJECT
    Q_PROPERTY(
            short tiltPosition READ tiltPosition WRITE setTiltPosition NOTIFY tiltPositionChanged)
    Q_PROPERTY(short panPosition READ panPosition WRITE setPanPosition NOTIFY panPositionChanged)
    Q_PROPERTY(int tiltSpeed READ tiltSpeed WRITE setTiltSpeed NOTIFY tiltSpeedChanged)
    Q_PROPERTY(int panSpeed READ panSpeed WRITE setPanSpeed NOTIFY panSpeedChanged)
    Q_PROPERTY(uchar light READ light WRITE setLight NOTIFY lightChanged)
    Q_PROPERTY(int laser READ laser WRITE setLaser NOTIFY laserChanged)
    Q_PROPERTY(int pictureAngle READ pictureAngle WRITE setPictureAngle NOTIFY pictureAngleChanged)
    Q_PROPERTY(int zoomSpeed READ getZoomSpeed WRITE setZoomSpeed NOTIFY zoomSpeedChanged)
    Q_PROPERTY(int focusSpeed READ getFocusSpeed WRITE setFocusSpeed NOTIFY focusSpeedChanged)
    Q_PROPERTY(double zoomPos READ getZoomPosition NOTIFY zoomPosChanged)
public:
    enum ELaserCalibrationCmd { eLC_Get = 1, eLC_Set = 2 };
    Q_ENUM(ELaserCalibrationCmd)
    enum ELaserCalibrationParm {
        eLCP_b = 1,
        eLCP_x = 2,
        eLCP_beta = 3,
        eLCP_L11_x = 4,
        eLCP_L11_y = 5,
        eLCP_L11_z = 6,
        eLCP_L12_x = 7,
        eLCP_L12_y = 8,
        eLCP_L12_z = 9,
        eLCP_L21_x = 10,
        eLCP_L21_y = 11,
        eLCP_L21_z = 12,
        eLCP_L22_x = 13,
        eLCP_L22_y = 14,
        eLCP_L22_z = 15,
        eLCP_K_x = 16,
        eLCP_K_y = 17,
        eLCP_K_z = 18,
        eLCP_D_x = 19,
        eLCP_D_y = 20,
        eLCP_D_z = 21,
        eLCP_SaveCalibrationData = 22,
        eLCP_SaveSetupData = 23
    };
    Q_ENUM(ELaserCalibrationParm)
    enum FocusMode : int {
        FocusMode_Auto = 2,
        FocusMode_Manual = 3,
        FocusMode_allover = 4,
        FocusMode_gDN300 = 5,
        FocusMode_lDN300 = 6
    };
    Q_ENUM(FocusMode)
    enum OperationMode {
        OperationMode_Manual = 0,
        OperationMode_VelCtrl = 1,
        OperationMode_PosCtrl = 2,
        OperationMode_AutoCtrl = 3
    };
    Q_ENUM(OperationMode)
    enum MacroCommand {
        MacroCommand_Play = 1,
        MacroCommand_Stop = 2,
        MacroCommand_Record = 3,
        MacroCommand_Delete = 4
    };
    Q_ENUM(MacroCommand)
    enum MacroRotationDirection {
        MacroRotationDirection_Left = 1,
        MacroRotationDirection_Right = 2
    };
    Q_ENUM(MacroRotationDirection)
    enum ControlSubCmdBRT45NG {
        BRT45NGSubCmd_NoSubCommandNode = 0,
        BRT45NGSubCmd_SetCleaningPosition = 1,
        BRT45NGSubCmd_SetRepairPosition = 2,
        BRT45NGSubCmd_RequestCamOpMode = 3
    };
    Q_ENUM(ControlSubCmdBRT45NG)
    // Commands of the head's camera module; the values are the firmware's.
    enum CameraModuleCommand { CameraModuleCommand_LaserMeasurementMode = 5 };

    static constexpr uchar lightMin = 0;
    static constexpr uchar lightMax = 100;
    static constexpr int laserMin = 0;
    static constexpr int laserMax = 4;
    // The laser calibration travels in frames at 1/100000 of the camera's own scale.
    static constexpr double LaserCalibrationScale = 100000.0;

    explicit Camera(const Device &prototype);
    ~Camera() override;

    static QList<Device *> findAll(System *system);
    static Camera *find(System *system);

    short tiltPosition() const { return m_tiltPosition; }
    short panPosition() const { return m_panPosition; }
    int tiltSpeed() const { return m_tiltSpeed; }
    int panSpeed() const { return m_panSpeed; }
    uchar light() const { return m_light; }
    int laser() const { return m_laser; }
    int pictureAngle() const { return m_pictureAngle; }
    int getZoomSpeed() const { return m_zoomSpeed; }
    int getFocusSpeed() const { return m_focusSpeed; }
    virtual double getZoomPosition() const { return 1.0; }
    // True with the stored calibration when its slope is plausible (0 < slope < 1000000).
    bool getLocalLaserCalibrationLinearity(double &slope, double &yIntersection) const;
    void setLaserCalibrationLinearity(double slope, double yIntersection);
    void sendCameraModuleCommand(velk::devicelib::Camera::CameraModuleCommand cmd, uchar value);
    CLegacyCameraMacroHandler *macroHandler() const { return m_macroHandler; }

    void svcSendCameraPanPosWithSpeedTextGen(short position, signed char speed);
    void svcSendCameraPanPosTextGen(short position);
    void svcSendCameraTiltPosTextGen(short position);
    void svcSendCameraPanSpeed(signed char speed);
    void svcSendCameraTiltSpeed(signed char speed);
    void svcSendCameraPanSpeedTextGen(signed char speed);

public slots:
    void registerCapabilities() override;
    void registerNodes() override;
    void receiveCanMsg(velk::devicelib::CanMsgSPtr msg) override;
    virtual void setZoomSpeed(int zoomSpeed);
    virtual void setFocusSpeed(int focusSpeed);
    virtual void setFocusPulse(int pulse);
    virtual void setFocusModeDev(velk::devicelib::Camera::FocusMode mode);

    void requestLaserCalibrationLinearity();
    void setLaser(int laser);
    void setLight(uchar light);
    void setRings(uchar ring1, uchar ring2, uchar ring3, uchar ring4);
    void setHomePosition();
    void setCleaningPosition();
    void setRepairPosition();
    void setOperationMode(velk::devicelib::Camera::OperationMode mode);
    void startMacro(velk::devicelib::MacroNumber macroNr);
    void stopMacro();
    void sendFCBCommand(uchar cmd);
    void setTiltPosition(short tiltPosition);
    void setPanPosition(short panPosition);
    void setTiltSpeed(int tiltSpeed);
    void setPanSpeed(int panSpeed);
    void sendLocatorConfig(bool active, velk::devicelib::Device::LocatorFrequency freq);
    void setPictureAngle(int degrees);
    void sendLaserCalibrationCmd(velk::devicelib::Camera::ELaserCalibrationCmd cmd,
                                 velk::devicelib::Camera::ELaserCalibrationParm param,
                                 double value);
    void sendLaserCalibrationCmd(velk::devicelib::Camera::ELaserCalibrationCmd cmd,
                                 velk::devicelib::Camera::ELaserCalibrationParm param);
    void sendSlopeLaserCalibrationCmd();
    void sendYintrLaserCalibrationCmd();
    void sendChecksumLaserCalibrationCmd();
    void sendSaveLaserCalibrationCmd();
    void getSlopeLaserCalibrationCmd();
    void getYintLaserCalibrationCmd();
    void getChecksumLaserCalibrationCmd();

signals:
    void tiltPos(short degrees);
    void panPos(short degrees);
    void tiltPositionChanged(short tiltPosition);
    void panPositionChanged(short panPosition);
    void tiltSpeedChanged(int tiltSpeed);
    void panSpeedChanged(int panSpeed);
    void lightChanged(uchar light);
    void laserChanged(int laser);
    void zoomSpeedChanged(int speedPos);
    void zoomPosChanged(double zoomPos);
    void focusSpeedChanged(int speedFocus);
    void pictureAngleChanged(int degrees);
    void laserCalibrationParamValidChanged(bool valid);
    void laserCalibrationParamReceived(double slope, double yIntersection);

protected:
    // Speed capabilities carry the range -100..100.
    void registerCameraCapability(Capability capability);
    void sendSpeedByte(CanId::MsgId id, int value);
    void sendShort(CanId::MsgId id, short value);
    void updatePan(short pan);
    void updateTilt(short tilt);

private:
    void handleLaserData(const CanMsgSPtr &msg);
    void sendNodeControl(uchar subCommand);

    double m_calibrationSlope = 0.0;
    double m_calibrationYIntercept = 0.0;
    bool m_calibrationValid = false;
    int m_zoomSpeed = 0;
    int m_focusSpeed = 0;
    short m_tiltPosition = 0;
    short m_panPosition = 0;
    int m_tiltSpeed = 0;
    int m_panSpeed = 0;
    uchar m_light = 0;
    int m_laser = 0;
    int m_pictureAngle = 0;
    CLegacyCameraMacroHandler *m_macroHandler;
};

} // namespace devicelib
} // namespace velk
