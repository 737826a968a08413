#include "libdevicebus/devices/camerabrt35.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"

namespace velk {
namespace devicelib {

void CameraBRT35::Received3DSensorData::setStoredDataWX(float wValue, float xValue)
{
    w = wValue;
    x = xValue;
    m_wxReceived = true;
}

void CameraBRT35::Received3DSensorData::setStoredDataYZ(float yValue, float zValue)
{
    y = yValue;
    z = zValue;
    m_yzReceived = true;
}

void CameraBRT35::Received3DSensorData::setDistance(float value)
{
    distance = value;
    m_distanceReceived = true;
}

void CameraBRT35::Received3DSensorData::update(ushort type, float a, float b, float d)
{
    if (type == 0)
        setStoredDataWX(a, b);
    else if (type == 1)
        setStoredDataYZ(a, b);
    else if (type == 2)
        setDistance(d);
}

void CameraBRT35::Received3DSensorData::clearDataReceivedFlags()
{
    m_wxReceived = false;
    m_yzReceived = false;
    m_distanceReceived = false;
}

CameraBRT35::CameraBRT35(const Device &prototype) : Camera(prototype) { }

QList<Device *> CameraBRT35::findAll(System *system)
{
    return devicesWith(system, Capability_Camera3dSensor);
}

CameraBRT35 *CameraBRT35::find(System *system)
{
    return firstDeviceWith<CameraBRT35>(system, Capability_Camera3dSensor);
}

void CameraBRT35::registerCapabilities()
{
    Camera::registerCapabilities();
    for (Capability capability :
         {Capability_Camera3dSensor, Capability_CameraFocus, Capability_CameraFocusSpeed,
          Capability_CameraFocusPulse, Capability_CameraInfiniteFocus, Capability_CameraLaser,
          Capability_CameraLight, Capability_CameraAutoMacroSupport,
          Capability_CameraPanTiltSupport, Capability_CameraPressureSensor,
          Capability_CameraTemperatureSensor, Capability_CameraOperationModeHorizontal,
          Capability_CameraOperationModeAvailable, Capability_CameraLaserMeasurementModeAvailable})
        registerCameraCapability(capability); // the focus speed with its range
    if (DeviceId::functionIdOf(getDeviceId()) & DeviceId::FNID_BRC35)
        return; // the variant without locator
    for (Capability capability :
         {Capability_CameraAdjustableLocator, Capability_CameraLocatorFreq32768Hz,
          Capability_CameraLocatorFreq512Hz, Capability_CameraLocatorFreq640Hz})
        registerCapability(capability);
}

void CameraBRT35::registerNodes()
{
    registerNode(CanId::CNODEID_CAMERA);
    Camera::registerNodes();
}

void CameraBRT35::send3dControl(uchar command)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_3DCONTROL);
    msg->setData<unsigned char>(0, 1);
    msg->setData<unsigned char>(1, command);
    sendCanMsg(msg);
}

void CameraBRT35::startMeasurement3dMainPipe()
{
    send3dControl(1);
}

void CameraBRT35::startMeasurement3dLateral()
{
    send3dControl(2);
}

void CameraBRT35::stopMeasurement3d()
{
    send3dControl(0);
}

void CameraBRT35::setLaserMeasurementMode(bool enabled)
{
    const uchar mode = enabled ? LaserMeasurementOn : LaserMeasurementOff;
    sendCameraModuleCommand(CameraModuleCommand_LaserMeasurementMode, mode);
    m_laserMeasurementMode = mode;
    emit laserMeasurementModeChanged(enabled);
}

void CameraBRT35::receiveCanMsg(CanMsgSPtr msg)
{
    if (msg && msg->getId() == CanId::CMSG_POSITION_BRT35)
        handleSensorPart(msg);
    else
        Camera::receiveCanMsg(msg);
}

void CameraBRT35::handleSensorPart(const CanMsgSPtr &msg)
{
    // A cut-off part would read its missing bytes as zeros and put a made-up orientation or
    // distance into the measurement.
    if (!hasLength(msg, 8))
        return;
    const int number = msg->getData<unsigned short>(0);
    const ushort type = msg->getData<unsigned short>(1);
    const float unit = 16384.0f;
    const float a = float(msg->getData<short>(2)) / unit;
    const float b = float(msg->getData<short>(3)) / unit;
    const float d = msg->getData<float>(1);
    if (number != m_package.packageNumber) {
        m_package.clearDataReceivedFlags();
        m_package.packageNumber = number;
    }
    m_package.update(type, a, b, d);
    if (!m_package.checkAllDataReceived())
        return;
    m_package.clearDataReceivedFlags();
    emit sensorPackageDecoded(QQuaternion(m_package.w, m_package.x, m_package.y, m_package.z),
                              m_package.distance);
}

} // namespace devicelib
} // namespace velk
