#include "libdevicebus/devices/camera.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/clegacycameramacrohandler.h"
#include "libdevicebus/devices/system.h"

#include <cmath>

namespace velk {
namespace devicelib {

namespace {

// The calibration the cameras report, shared by every camera object of the process; touched
// only in the registry's thread.
struct ReportedLaserCalibration
{
    double slope = 0.0;
    double yIntercept = 0.0;
    double checksum = 0.0;
};

ReportedLaserCalibration &reportedLaserCalibration()
{
    static ReportedLaserCalibration calibration;
    return calibration;
}

// Further capabilities of the camera classes whose list depends on nothing but the class, by
// their numbers, in registration order.
QList<int> cameraClassCapabilities(int classId)
{
    switch (classId) {
    case 5:
    case 31:
    case 44:
        return {8, 29, 11, 12, 19, 20, 23, 18, 14, 15};
    case 6:
    case 7:
    case 32:
    case 45:
        return {11, 12, 19, 20, 23, 18, 14, 26, 27, 29, 30, 60, 15};
    case 8:
        return {2, 3, 4, 8, 29, 28, 9, 12, 14, 19, 16, 17, 20, 23, 15};
    case 25:
    case 78:
        return {12};
    case 58:
        return {12, 19, 20, 23, 130, 11, 15};
    case 74:
        return {11, 20, 23, 130};
    case 75:
        return {2, 3, 4, 8, 28, 29, 9, 11, 12, 14, 20, 23, 19, 59, 15};
    case 118:
        return {2, 20, 3, 4, 5, 12};
    case 123:
        return {64, 63};
    case 136:
        return {63};
    case 138:
        return {63, 2, 20, 3, 4, 5, 12};
    case 141:
        return {63, 12};
    case 152:
        return {63, 11, 20, 23, 130};
    default:
        return {};
    }
}

} // namespace

Camera::Camera(const Device &prototype)
    : Device(prototype), m_macroHandler(new CLegacyCameraMacroHandler(this))
{ }

Camera::~Camera()
{
    delete m_macroHandler;
}

QList<Device *> Camera::findAll(System *system)
{
    return devicesWith(system, Capability_Camera);
}

Camera *Camera::find(System *system)
{
    return firstDeviceWith<Camera>(system, Capability_Camera);
}

void Camera::registerCapabilities()
{
    registerCapability(Capability_Camera);
    const int classId = getClassId();
    const int function = DeviceId::functionIdOf(getDeviceId());
    if (classId == 93 || classId == 103) {
        registerCapability(Capability_CameraAdjustableLocator);
        if (classId == 103 && (function == 0 || function == 2))
            registerCapability(Capability_CameraPressureSensor);
        if (function == 0 || function == 1) {
            registerCapability(Capability_CameraLocatorFreq512Hz);
            registerCapability(Capability_CameraLocatorFreq640Hz);
        }
        if (function == 2 || function == 3)
            registerCapability(Capability_CameraLocatorFreq32768Hz);
        registerCapability(Capability_CameraLight);
        if (classId == 93)
            registerCapability(Capability_CameraPressureSensor);
        return;
    }
    for (int capability : cameraClassCapabilities(classId))
        registerCameraCapability(Capability(capability));
}

void Camera::registerCameraCapability(Capability capability)
{
    if (capability == Capability_CameraZoomSpeed || capability == Capability_CameraFocusSpeed)
        registerCapability(capability, -100, 100);
    else
        registerCapability(capability);
}

void Camera::registerNodes()
{
    Device::registerNodes();
    if (getNodeId() == CanId::CNODEID_CAMERA) {
        registerNode(CanId::CNODEID_Tarrock);
        registerNode(CanId::CNODEID_GROB82);
        registerNode(CanId::CNODEID_CAMERA_EXT_CAN);
    }
    if (getSystem())
        emit getSystem()->addedRealDeviceCamera(getNodeId());
}

void Camera::sendSpeedByte(CanId::MsgId id, int value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<signed char>(0, static_cast<signed char>(value));
    sendCanMsg(msg);
}

void Camera::sendShort(CanId::MsgId id, short value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<short>(0, value);
    sendCanMsg(msg);
}

void Camera::setLight(uchar light)
{
    const uchar limited = qMin(light, lightMax);
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CAMERALIGHT);
    msg->setData<unsigned char>(0, limited);
    sendCanMsg(msg);
    m_light = limited;
    emit lightChanged(limited);
}

void Camera::setRings(uchar ring1, uchar ring2, uchar ring3, uchar ring4)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CAMERALIGHT2);
    msg->setData<unsigned char>(0, ring1);
    msg->setData<unsigned char>(1, ring2);
    msg->setData<unsigned char>(2, ring3);
    msg->setData<unsigned char>(3, ring4);
    sendCanMsg(msg);
}

void Camera::setLaser(int laser)
{
    const int clamped = qBound(laserMin, laser, laserMax);
    sendSpeedByte(CanId::CMSG_LASERPOINTER, clamped);
    m_laser = clamped;
    emit laserChanged(clamped);
}

void Camera::setPanSpeed(int panSpeed)
{
    if (panSpeed == m_panSpeed)
        return;
    const int clamped = qBound(-100, panSpeed, 100);
    sendSpeedByte(CanId::CMSG_PANSPEED_CTRLINT, clamped);
    m_panSpeed = clamped;
    emit panSpeedChanged(clamped);
}

void Camera::setTiltSpeed(int tiltSpeed)
{
    if (tiltSpeed == m_tiltSpeed)
        return;
    const int clamped = qBound(-100, tiltSpeed, 100);
    sendSpeedByte(CanId::CMSG_TILTSPEED_CTRLINT, clamped);
    m_tiltSpeed = clamped;
    emit tiltSpeedChanged(clamped);
}

void Camera::setPanPosition(short panPosition)
{
    sendShort(CanId::CMSG_SETPANPOS_CTRLINT, qBound<short>(-180, panPosition, 179));
}

void Camera::setTiltPosition(short tiltPosition)
{
    sendShort(CanId::CMSG_SETTILTPOS_CTRLINT, qBound<short>(-100, tiltPosition, 100));
}

void Camera::setZoomSpeed(int zoomSpeed)
{
    m_zoomSpeed = qBound(-100, zoomSpeed, 100);
    sendSpeedByte(CanId::CMSG_ZOOMSPEED_CTRLINT, m_zoomSpeed);
}

void Camera::setFocusSpeed(int focusSpeed)
{
    m_focusSpeed = qBound(-100, focusSpeed, 100);
    sendSpeedByte(CanId::CMSG_FOCUSSPEED_CTRLINT, m_focusSpeed);
}

void Camera::setFocusPulse(int pulse)
{
    sendSpeedByte(CanId::CMSG_FOCUSPULS_CTRLINT, pulse > 0 ? 1 : (pulse < 0 ? -1 : 0));
}

void Camera::sendFCBCommand(uchar cmd)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SONYFUNCTION);
    msg->setData<unsigned char>(0, cmd);
    sendCanMsg(msg);
}

void Camera::setFocusModeDev(FocusMode mode)
{
    const uchar focusManual = 54;
    const uchar focusAuto = 55;
    if (mode == FocusMode_Auto)
        sendFCBCommand(focusAuto);
    else if (mode == FocusMode_Manual)
        sendFCBCommand(focusManual);
}

void Camera::setOperationMode(OperationMode mode)
{
    sendSpeedByte(CanId::CMSG_MODE_CMD_CTRLINT, mode);
}

void Camera::sendNodeControl(uchar subCommand)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, CanId::CNODEID_BRT45);
    msg->setData<unsigned char>(1, StdCmd_NodeControl);
    msg->setData<unsigned char>(2, subCommand);
    msg->setData<unsigned char>(3, 0);
    sendCanMsg(msg);
}

void Camera::setCleaningPosition()
{
    setOperationMode(OperationMode_Manual);
    sendNodeControl(BRT45NGSubCmd_SetCleaningPosition);
}

void Camera::setRepairPosition()
{
    setOperationMode(OperationMode_Manual);
    sendNodeControl(BRT45NGSubCmd_SetRepairPosition);
}

void Camera::startMacro(MacroNumber macroNr)
{
    if (getSystem() && getSystem()->hasCapability(Capability_CameraSWRotation)) {
        m_macroHandler->ExecuteCameraMacro(macroNr);
        return;
    }
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_MACRO_CMD_CTRLINT);
    msg->setData<unsigned char>(0, MacroCommand_Play);
    msg->setData<unsigned char>(1, uchar(macroNr));
    sendCanMsg(msg);
}

void Camera::stopMacro()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_MACRO_CMD_CTRLINT);
    msg->setData<unsigned char>(0, MacroCommand_Stop);
    msg->setData<unsigned char>(1, 0);
    sendCanMsg(msg);
    // A macro run in software would otherwise go on driving the head after the operator's stop.
    if (m_macroHandler->IsRunning())
        m_macroHandler->StopCameraMacro();
}

void Camera::sendLocatorConfig(bool active, LocatorFrequency freq)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETLOCATORCONFIG_CTRLINT);
    msg->setData<unsigned char>(0, active ? 1 : 0);
    msg->setData<unsigned char>(1, uchar(freq));
    sendCanMsg(msg);
}

void Camera::sendCameraModuleCommand(CameraModuleCommand cmd, uchar value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CAMERA_MODULECONTROL);
    msg->setData<unsigned char>(0, uchar(cmd));
    msg->setData<unsigned char>(1, value);
    msg->setData<unsigned short>(1, 0);
    sendCanMsg(msg);
}

void Camera::setPictureAngle(int degrees)
{
    m_pictureAngle = qBound(0, degrees, 360);
    emit pictureAngleChanged(m_pictureAngle);
}

void Camera::setHomePosition()
{
    sendSetRequestParam(SetupId::EV_SAVEAS5045TILTCENTER, 0, SetupId::SetupDataNone);
    sendSetRequestParam(SetupId::EV_SAVEAS5045PANCENTER, 0, SetupId::SetupDataNone);
    sendGetRequestParam(SetupId::EV_AS5045TILTCENTER, SetupId::SetupDataNone);
    sendGetRequestParam(SetupId::EV_AS5045PANCENTER, SetupId::SetupDataNone);
}

void Camera::sendLaserCalibrationCmd(ELaserCalibrationCmd cmd, ELaserCalibrationParm param,
                                     double value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_LASERCALIBRATION);
    msg->setData<unsigned char>(0, uchar(cmd));
    msg->setData<unsigned char>(1, uchar(param));
    msg->setData<unsigned short>(1, 0);
    msg->setData<float>(1, float(value));
    sendCanMsg(msg);
}

void Camera::sendLaserCalibrationCmd(ELaserCalibrationCmd cmd, ELaserCalibrationParm param)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_LASERCALIBRATION);
    msg->setData<unsigned char>(0, uchar(cmd));
    msg->setData<unsigned char>(1, uchar(param));
    sendCanMsg(msg);
}

void Camera::sendSlopeLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Set, eLCP_L11_x, m_calibrationSlope / LaserCalibrationScale);
}

void Camera::sendYintrLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Set, eLCP_L11_y, m_calibrationYIntercept / LaserCalibrationScale);
}

void Camera::sendChecksumLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Set, eLCP_L11_z,
                            (m_calibrationSlope + m_calibrationYIntercept) / LaserCalibrationScale);
}

void Camera::sendSaveLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Set, eLCP_SaveSetupData);
}

void Camera::getSlopeLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Get, eLCP_L11_x);
}

void Camera::getYintLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Get, eLCP_L11_y);
}

void Camera::getChecksumLaserCalibrationCmd()
{
    sendLaserCalibrationCmd(eLC_Get, eLCP_L11_z);
}

void Camera::requestLaserCalibrationLinearity()
{
    getSlopeLaserCalibrationCmd();
    getYintLaserCalibrationCmd();
    getChecksumLaserCalibrationCmd();
}

void Camera::setLaserCalibrationLinearity(double slope, double yIntersection)
{
    m_calibrationSlope = slope;
    m_calibrationYIntercept = yIntersection;
    sendSlopeLaserCalibrationCmd();
    sendYintrLaserCalibrationCmd();
    sendChecksumLaserCalibrationCmd();
    sendSaveLaserCalibrationCmd();
    requestLaserCalibrationLinearity();
}

bool Camera::getLocalLaserCalibrationLinearity(double &slope, double &yIntersection) const
{
    if (!(m_calibrationSlope > 0.0 && m_calibrationSlope < 1000000.0))
        return false;
    slope = m_calibrationSlope;
    yIntersection = m_calibrationYIntercept;
    return true;
}

void Camera::handleLaserData(const CanMsgSPtr &msg)
{
    ReportedLaserCalibration &reported = reportedLaserCalibration();
    const double value = double(msg->getData<float>(1)) * LaserCalibrationScale;
    switch (msg->getData<unsigned char>(0)) {
    case eLCP_L11_x:
        reported.slope = value;
        break;
    case eLCP_L11_y:
        reported.yIntercept = value;
        break;
    case eLCP_L11_z:
        reported.checksum = value;
        break;
    default:
        break;
    }
    const double sum = std::fabs(reported.slope + reported.yIntercept);
    const double checksum = std::fabs(reported.checksum);
    const bool valid = sum + 2.0 >= checksum && sum - 2.0 <= checksum && reported.slope > 0.0;
    m_calibrationValid = valid;
    if (!valid) {
        emit laserCalibrationParamValidChanged(false);
        return;
    }
    m_calibrationSlope = reported.slope;
    m_calibrationYIntercept = reported.yIntercept;
    emit laserCalibrationParamValidChanged(true);
    emit laserCalibrationParamReceived(reported.slope, reported.yIntercept);
}

void Camera::updatePan(short pan)
{
    if (pan == m_panPosition)
        return;
    m_panPosition = pan;
    emit panPositionChanged(pan);
}

void Camera::updateTilt(short tilt)
{
    if (tilt == m_tiltPosition)
        return;
    m_tiltPosition = tilt;
    emit tiltPositionChanged(tilt);
}

void Camera::svcSendCameraPanPosWithSpeedTextGen(short position, signed char speed)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETPANPOS_SPEED_TEXTG);
    msg->setData<short>(0, position);
    msg->setData<signed char>(2, speed);
    sendCanMsg(msg);
}

void Camera::svcSendCameraPanPosTextGen(short position)
{
    sendShort(CanId::CMSG_SETPANPOS_TEXTG, position);
}

void Camera::svcSendCameraTiltPosTextGen(short position)
{
    sendShort(CanId::CMSG_SETTILTPOS_TEXTG, position);
}

void Camera::svcSendCameraPanSpeed(signed char speed)
{
    sendSpeedByte(CanId::CMSG_PANSPEED_CTRLINT, speed);
}

void Camera::svcSendCameraTiltSpeed(signed char speed)
{
    sendSpeedByte(CanId::CMSG_TILTSPEED_CTRLINT, speed);
}

void Camera::svcSendCameraPanSpeedTextGen(signed char speed)
{
    svcSendCameraPanSpeed(speed);
}

void Camera::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (int(msg->getId())) {
    case CanId::CMSG_UPRIGHTPICCTRL_CAMERA:
        setPictureAngle(msg->getData<short>(1));
        return;
    case CanId::CMSG_LASERDATA_CAMERA:
    case CanId::CMSG_LASERDATA_CAMERA2:
        handleLaserData(msg);
        return;
    case CanId::CMSG_PANPOS:
    case CanId::CMSG_GROB82PANPOS:
        updatePan(msg->getData<short>(0));
        return;
    case CanId::CMSG_TILTPOS:
        updateTilt(msg->getData<short>(0));
        return;
    case CanId::CMSG_PANTILTPOS_BRT45:
        updatePan(msg->getData<short>(0));
        updateTilt(msg->getData<short>(1));
        return;
    case 26:
    case 28:
    case 412:
    case 524:
    case 540:
    case 556:
    case 572:
    case 588:
    case 604:
    case 620:
    case 636:
    case 652:
    case 780:
    case 1126:
    case 1414:
    case 1795:
        return; // frames of the neighbour nodes the camera listens to
    default:
        Device::receiveCanMsg(msg);
    }
}

} // namespace devicelib
} // namespace velk
