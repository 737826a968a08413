/*
 * Turns time-of-flight and light frames into Qt signals and builds the frame that requests a
 * measurement. Control enters through receiveCanMsg, which hands three frame ids to private
 * decoders and passes other ids on to CameraKLT. The decoders keep no state, so a result exists
 * only in the arguments of its signal. The capabilities registered here are what find and findAll
 * select by.
 */
#include "libdevicebus/devices/cameraklt60.h"

#include "libdevicebus/bus/canmsgfactory.h"

namespace velk {
namespace devicelib {

CameraKLT60::CameraKLT60(const Device &prototype) : CameraKLT(prototype) { }

QList<Device *> CameraKLT60::findAll(System *system)
{
    return devicesWith(system, Capability_CameraKLT60);
}

CameraKLT60 *CameraKLT60::find(System *system)
{
    return firstDeviceWith<CameraKLT60>(system, Capability_CameraKLT60);
}

void CameraKLT60::registerCapabilities()
{
    CameraKLT::registerCapabilities();
    for (Capability capability :
         {Capability_CameraKLT60, Capability_CameraHD, Capability_Camera1AxialTofSensor,
          Capability_Camera4RadialTofSensors, Capability_CameraLightFullAutomatic,
          Capability_CameraLightNearBeam, Capability_CameraLightFarBeam,
          Capability_CameraLightLateral, Capability_CameraTorvik})
        registerCapability(capability);
    // The function id is tested as a mask, not for equality, so other function bits may be set
    // beside the horizontal one.
    if (DeviceId::functionIdOf(getDeviceId()) & DeviceId::FNID_KLT60HD_H)
        registerCapability(Capability_CameraHorizontal);
    // Marks the second kind of camera-block module for the zoom factor of every camera.
    registerCapability(Capability_CameraTamronModule);
}

void CameraKLT60::requestTOFMeasurement(TOFMeasurementParameter parameter)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_TOF_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, 0);
    // The kind of measurement goes into byte 1, and updateTOFMeasurement reads the kind from byte
    // 1 of the response.
    msg->setData<unsigned char>(1, uchar(parameter));
    sendCanMsg(msg);
}

void CameraKLT60::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_TOF_RESPONSE_CAMERA:
        updateTOFMeasurement(msg);
        return;
    case CanId::CMSG_LIGHTSTATE_CAMERA:
        updateLightState(msg);
        return;
    case CanId::CMSG_TOF_DATA_CAMERA:
        updateTOFData(msg);
        return;
    default:
        CameraKLT::receiveCanMsg(msg);
    }
}

void CameraKLT60::updateTOFMeasurement(const CanMsgSPtr &msg)
{
    const uchar status = msg->getData<unsigned char>(0);
    // A noncircular result has two 16-bit values, a circular one has one, and auto centring has
    // the status alone. Other kinds emit nothing.
    switch (msg->getData<unsigned char>(1)) {
    case TOF_CircularMeasurement:
        emit circularTOFMeasurementChanged(status, msg->getData<unsigned short>(1));
        break;
    case TOF_NoncircularMeasurement:
        emit noncircularTOFMeasurementChanged(status, msg->getData<unsigned short>(1),
                                              msg->getData<unsigned short>(2));
        break;
    case TOF_AutoCenter:
        emit tofAutoCenterElevatorCompleted(status);
        break;
    default:
        break;
    }
}

void CameraKLT60::updateTOFData(const CanMsgSPtr &msg)
{
    // One word packs two fields: bits 0 to 8 (0..511) and bits 9 to 12 (0..15); the top three bits
    // are dropped. For example 0x065A gives 90 and 3.
    const ushort word = msg->getData<unsigned short>(0);
    emit tofDataReceived(ushort(word & 0x1FF), msg->getData<unsigned short>(1),
                         uchar((word >> 9) & 0xF), qulonglong(msg->getHwTimeInNanoSec()));
}

void CameraKLT60::updateLightState(const CanMsgSPtr &msg)
{
    // Bytes 1 to 5 are forwarded as they come; byte 0 is not passed on.
    emit lightStateChanged(msg->getData<unsigned char>(1), msg->getData<unsigned char>(2),
                           msg->getData<unsigned char>(3), msg->getData<unsigned char>(4),
                           msg->getData<unsigned char>(5));
}

} // namespace devicelib
} // namespace velk
