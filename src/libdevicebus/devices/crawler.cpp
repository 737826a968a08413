/*
 * Drives a crawler over the CAN bus and mirrors its reports. Setters build a frame and send it,
 * some of them only when the value differs from the stored one; receiveCanMsg decodes the incoming
 * frames, updates the members and emits signals. Clutch, gear and secure mode are written from
 * both sides, by the setters and by the state frame. The capabilities come from a table by class
 * id, extended by a few rules on the function id.
 */
#include "libdevicebus/devices/crawler.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/camera.h"
#include "libdevicebus/devices/system.h"

#include <cmath>

namespace velk {
namespace devicelib {

namespace {

// Larger than a byte can hold, so requestClutchState writes it as an unsigned short.
const quint16 clutchStateDataItem = 257;

// The capabilities of each crawler class by their numbers, in registration order; the model
// rules that depend on the function id or the firmware follow in registerCapabilities.
QList<int> crawlerClassCapabilities(int classId)
{
    // The numbers are cast to Capability in registerCapabilities, so they must stay equal to the
    // values of that enumeration. An unknown class gets an empty list.
    switch (classId) {
    case 2:
    case 26:
    case 39:
        return {78, 96, 116, 88, 93, 91};
    case 3:
    case 27:
    case 40:
        return {78, 96, 116, 80, 88, 92, 93, 91, 120};
    case 4:
    case 28:
    case 41:
        return {78, 96, 116, 117, 88, 92, 93, 81, 91, 80, 120};
    case 11:
    case 59:
        return {79, 78};
    case 22:
    case 36:
    case 55:
        return {78, 96, 88, 129, 80, 93, 91};
    case 62:
        return {78, 81, 80, 88, 93, 95, 89, 84, 91};
    case 122:
        // Extends another class by recursion: 122 yields 100, 99 and then the whole list of 62. A
        // change to the list of 62 therefore changes 122 as well.
        return QList<int>{100, 99} + crawlerClassCapabilities(62);
    case 79:
        return {78, 88, 93, 95, 89, 84, 85, 86, 91};
    case 125:
        return QList<int>{100, 99} + crawlerClassCapabilities(79);
    case 88:
        return {78, 82, 83, 92, 116, 121, 81, 80, 88, 93, 95, 89, 84, 85, 86, 90, 91};
    case 126:
        return QList<int>{100, 99} + crawlerClassCapabilities(88);
    case 116:
    case 117:
        return {78, 139, 101, 80, 88, 91, 93, 95, 89, 84, 99};
    case 143:
    case 144:
        // Only 100 is put in front, since the list of 116 already ends with 99.
        return QList<int>{100} + crawlerClassCapabilities(116);
    case 80:
        return {84, 78, 79};
    case 146:
        return QList<int>{100} + crawlerClassCapabilities(80);
    case 107:
        return {78, 79};
    case 81:
        return {124, 126};
    case 84:
        return {124, 125};
    default:
        return {};
    }
}

} // namespace

Crawler::Crawler(const Device &prototype) : Device(prototype)
{
    // Qt needs these types registered before they can travel as arguments of queued connections.
    qRegisterMetaType<Device::LocatorFrequency>();
    qRegisterMetaType<DeviceStateRoll>();
    qRegisterMetaType<GearState>();
    qRegisterMetaType<SecureClutchMode>();
}

QList<Device *> Crawler::findAll(System *system)
{
    return devicesWith(system, Capability_Crawler);
}

Crawler *Crawler::find(System *system)
{
    return firstDeviceWith<Crawler>(system, Capability_Crawler);
}

int Crawler::yawCorrectedSpeed(int speed, int correction)
{
    // Integer division drops the fraction: 99 and -99 give 0, so the correction has no effect
    // below full speed. With a correction of -15, speed 100 becomes 85, -100 becomes -85 and 60
    // stays 60; 100 with a correction of 10 is held at 100.
    const int fullSpeedSign = speed / 100; // -1, 0 or 1 within the drive range
    return qBound(-100, speed + fullSpeedSign * correction, 100);
}

void Crawler::registerCapabilities()
{
    const int classId = getClassId();
    for (int capability : crawlerClassCapabilities(classId))
        registerCapability(Capability(capability));
    const int function = DeviceId::functionIdOf(getDeviceId());
    // Classes 122, 125 and 126 build on the lists of 62, 79 and 88, and these rules treat each
    // pair alike. The function id is tested by single bits, so other bits do not matter.
    if ((classId == 62 || classId == 122) && (function & 1))
        registerCapability(Capability_SmartLocator);
    if ((classId == 79 || classId == 125) && (function & 4))
        registerCapability(Capability_CrawlerRearViewCamera);
    if (classId == 88 || classId == 126)
        registerCapability(Capability_ElevatorHeightValid, static_cast<signed char>(8));
}

void Crawler::registerNodes()
{
    Device::registerNodes();
    // One device stands for two nodes here. Both are registered before the signal below announces
    // the crawler.
    if (getNodeId() == CanId::CNODEID_Tarrock)
        registerNode(CanId::CNODEID_Tarrock2);
    if (getSystem())
        emit getSystem()->addedRealDeviceCrawler(getNodeId());
}

CanMsgSPtr Crawler::getBRRStatusMessage()
{
    return CanMsgFactory::createCanMsg(CanId::CMSG_BRR_STATUS_TK2);
}

void Crawler::setMotorSpeeds(int left, int right)
{
    // An unchanged pair sends nothing. The comparison uses the values as requested, not as
    // limited: after 150 the stored speed is 150, and a following 100 sends a frame again although
    // the motor value is the same.
    if (left == m_motorSpeedLeft && right == m_motorSpeedRight)
        return;
    m_motorSpeedLeft = left;
    m_motorSpeedRight = right;
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_MOTORSPEED_CTRLINT);
    // The limit must come before the cast: 150 forced into a signed char would turn into -106 and
    // reverse the motor.
    msg->setData<signed char>(0, static_cast<signed char>(qBound(-100, left, 100)));
    msg->setData<signed char>(1, static_cast<signed char>(qBound(-100, right, 100)));
    sendCanMsg(msg);
}

void Crawler::setMotorSpeedLeft(int speed)
{
    // The frame always carries both sides, so the other side is repeated from its stored value.
    setMotorSpeeds(speed, m_motorSpeedRight);
}

void Crawler::setMotorSpeedRight(int speed)
{
    setMotorSpeeds(m_motorSpeedLeft, speed);
}

void Crawler::sendClutch(int gearByte)
{
    // Gear and secure mode share one frame, so a change of either one sends the other along. Gear
    // byte 0 is what setClutchStateDev sends to switch off.
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CRAWLERCLUTCH);
    msg->setData<unsigned char>(0, uchar(gearByte));
    msg->setData<unsigned char>(1, uchar(m_secureMode));
    sendCanMsg(msg);
}

void Crawler::setClutchStateDev(bool on)
{
    // Switching on needs a gear other than 0, because 0 would mean off. If none is stored, gear 2
    // is taken when the system has Capability_CrawlerGear2, otherwise gear 1.
    if (on && m_gear == GearState0) {
        const bool secondGear = getSystem() && getSystem()->hasCapability(Capability_CrawlerGear2);
        m_gear = secondGear ? GearState2 : GearState1;
    }
    m_clutch = on;
    // Switching off leaves m_gear as it is, so the next switch-on returns to it: gear 2, off sends
    // 0, on sends 2 again.
    sendClutch(on ? m_gear : 0);
}

void Crawler::setClutchSecureModeDev(SecureClutchMode mode)
{
    m_secureMode = mode;
    sendClutch(m_gear);
}

void Crawler::setGearDev(GearState gear)
{
    m_gear = gear;
    sendClutch(m_gear);
}

void Crawler::setPitchCalibration()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    // The frame names the target node in byte 0, followed by the command and its subcommand.
    msg->setData<unsigned char>(0, uchar(getNodeId()));
    msg->setData<unsigned char>(1, StdCmd_NodeControl);
    msg->setData<unsigned char>(2, SubCmd_SetPitchOffset);
    msg->setData<unsigned char>(3, 0);
    sendCanMsg(msg);
}

void Crawler::requestClutchState()
{
    const int classId = getClassId();
    if (classId == 88 || classId == 126) {
        // These crawlers take the request on node 2 whatever their own node.
        CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
        msg->setData<unsigned char>(0, CanId::CNODEID_Tarrock);
        msg->setData<unsigned char>(1, StdCmd_NodeControl);
        msg->setData<unsigned char>(2, SubCmd_ClutchCrawler_RequestClutchState);
        sendCanMsg(msg);
        return;
    }
    // Other classes are asked through a general data request that names their own node and the
    // data item.
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_REQUEST_DATA_CTRLINT);
    msg->setData<unsigned char>(0, uchar(getNodeId()));
    msg->setData<unsigned char>(1, 0);
    msg->setData<unsigned short>(1, clutchStateDataItem);
    sendCanMsg(msg);
}

void Crawler::setActiveCamera(uchar camera)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_RFCAMERA);
    msg->setData<unsigned char>(0, camera);
    sendCanMsg(msg);
}

void Crawler::sendLightLevel(CanId::MsgId id, uchar level)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    // Levels outside the camera's light range are limited to its ends before sending.
    msg->setData<unsigned char>(0, qBound(Camera::lightMin, level, Camera::lightMax));
    sendCanMsg(msg);
}

void Crawler::setLight(uchar level)
{
    // Nothing is cached here, unlike in setFixExtraLight, so a repeated level is sent again.
    sendLightLevel(CanId::CMSG_CAMERALIGHT, level);
}

void Crawler::setFixExtraLight(uchar level)
{
    if (level == m_fixExtraLight)
        return;
    m_fixExtraLight = level;
    // One level drives both extra light frames.
    sendLightLevel(CanId::CMSG_EXTRALIGHT, level);
    sendLightLevel(CanId::CMSG_EXTRALIGHT2, level);
}

void Crawler::setLocatorFrequency(LocatorFrequency frequency)
{
    if (frequency == m_locatorFrequency)
        return;
    // Stores and announces the frequency without sending a frame; sendLocatorConfig does the
    // sending and leaves the stored value alone.
    m_locatorFrequency = frequency;
    emit locatorFrequencyChanged(frequency);
}

Device::LocatorFrequency Crawler::readStorageLocatorFrequency() const
{
    return m_locatorFrequency;
}

void Crawler::sendLocatorConfig(bool active, LocatorFrequency freq)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SETLOCATORCONFIG_CTRLINT);
    msg->setData<unsigned char>(0, active ? 1 : 0);
    msg->setData<unsigned char>(1, uchar(freq));
    sendCanMsg(msg);
}

void Crawler::sendShortValue(CanId::MsgId id, short value)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<short>(0, value);
    sendCanMsg(msg);
}

void Crawler::setInsertionRollSpeed(short speed)
{
    sendShortValue(CanId::CMSG_INSERTIONROLLSPEED_CTRLINT, speed);
}

void Crawler::setInsertionPitchSpeed(short speed)
{
    sendShortValue(CanId::CMSG_INSERTIONPITCHSPEED_CTRLINT, speed);
}

void Crawler::setInsertionToHome()
{
    sendShortValue(CanId::CMSG_SETINSERTIONPOS_CTRLINT, 0);
}

void Crawler::updateInt(int value, int &stored, void (Crawler::*changed)(int))
{
    // Stored values start at 0, so a first report of 0 emits nothing.
    if (value == stored)
        return;
    stored = value;
    emit(this->*changed)(value);
}

void Crawler::updateInclination(float value, float &stored, void (Crawler::*changed)(float))
{
    // Written as a negated comparison so that NaN is dropped too, since any comparison with NaN is
    // false. The difference is taken to the last accepted value, so slow drift still gets through:
    // from 1.000, a report of 1.006 is ignored and 1.012 is accepted.
    if (!(std::fabs(value - stored) > InclinationResolution))
        return;
    stored = value;
    emit(this->*changed)(value);
}

void Crawler::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg)
        return;
    switch (msg->getId()) {
    case CanId::CMSG_TarrockUIN: {
        const float voltage = msg->getData<float>(0);
        if (voltage != m_voltage) {
            m_voltage = voltage;
            emit voltageChanged(voltage);
        }
        return;
    }
    case CanId::CMSG_CRAWLERIP12P5:
        // The 5 V current is the second value of the frame and the 12 V current the first.
        updateInt(msg->getData<short>(1), m_current5V, &Crawler::current5VChanged);
        updateInt(msg->getData<short>(0), m_current12V, &Crawler::current12VChanged);
        return;
    case CanId::CMSG_IMOTOR:
        updateInt(msg->getData<short>(0), m_currentLeft, &Crawler::motorCurrentLeftChanged);
        updateInt(msg->getData<short>(1), m_currentRight, &Crawler::motorCurrentRightChanged);
        return;
    case CanId::CMSG_MOTORREVOLUTION:
        updateInt(msg->getData<short>(0), m_revolutionLeft, &Crawler::motorRevolutionLeftChanged);
        updateInt(msg->getData<short>(1), m_revolutionRight, &Crawler::motorRevolutionRightChanged);
        return;
    case CanId::CMSG_INCLINATIONYDEG:
        updateInclination(msg->getData<float>(0), m_inclinationY, &Crawler::inclinationYChanged);
        return;
    case CanId::CMSG_INCLINATIONXDEG: {
        // The roll state shares the frame with the angle and is handled first, so its signal comes
        // before inclinationXChanged. It has no threshold: any change counts.
        const DeviceStateRoll roll = DeviceStateRoll(msg->getData<signed char>(4));
        if (roll != m_roll) {
            m_roll = roll;
            emit deviceStateRollChanged(roll);
        }
        updateInclination(msg->getData<float>(0), m_inclinationX, &Crawler::inclinationXChanged);
        return;
    }
    case CanId::CMSG_CLUTCHSTATE:
        m_clutch = msg->getData<unsigned char>(0) == 1;
        m_gear = GearState(msg->getData<unsigned char>(1));
        // The frame counts the secure mode from 1: 1 is Off, 2 is On and 3 is Init. All three
        // members are set before the first signal, so a directly connected slot sees a matching
        // set. The signals go out for each frame, changed or not.
        m_secureMode = SecureClutchMode(int(msg->getData<unsigned char>(2)) - 1);
        emit clutchStateDevChanged(m_clutch);
        emit gearDevChanged(m_gear);
        emit clutchSecureModeDevChanged(m_secureMode);
        return;
    case CanId::CMSG_INSERTIONROLLPOS:
        // Insertion positions are passed on without being stored, so each frame emits.
        emit insertionRollChanged(msg->getData<short>(0));
        return;
    case CanId::CMSG_INSERTIONPITCHPOS:
        emit insertionPitchChanged(msg->getData<short>(0));
        return;
    case CanId::CMSG_BRR_STATUS_TK2:
        brrStatusReceived(msg->getData<unsigned char>(0), msg->getData<unsigned char>(1),
                          msg->getData<unsigned char>(2), msg->getData<unsigned char>(3),
                          msg->getData<unsigned short>(2));
        return;
    case CanId::CMSG_CRAWLERLIFT:
    case CanId::CMSG_IEXTRALIGHT:
    case CanId::CMSG_PANPOS:
    case CanId::CMSG_ILIFTMOTORCURRENTREV:
    case CanId::CMSG_LIFTPOSITION_Tarrock:
        // These ids are dropped here and do not reach Device::receiveCanMsg.
        return;
    default:
        Device::receiveCanMsg(msg);
    }
}

} // namespace devicelib
} // namespace velk
