/*
 * Holds the identity, version, serial numbers and status of one bus node and translates between
 * CAN frames and Qt calls. Requests are built as frames, mostly carrying the node's own id, and
 * leave through sendCanMsg, which needs a system. Replies come back later through receiveCanMsg,
 * which filters by node id, sorts by group and type, and updates members or emits signals.
 * Registration likewise goes through the system and does nothing without one. Descriptors, names
 * and setup commands are looked up in ConfigFiles by device or class id.
 */
#include "libdevicebus/devices/device.h"

#include "libdevicebus/bus/busclock.h"
#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/setup/configfiles.h"
#include "libdevicebus/setup/devicedescriptor.h"
#include "libdevicebus/setup/devicesetupcmds.h"

namespace velk {
namespace devicelib {

namespace {
// A part number is 40 bits wide; with all of them set it counts as absent.
const quint64 fortyBits = 0xFFFFFFFFFFULL;
// Added to a parameter id to make a set request out of it; get requests send the bare id.
const int setRangeOffset = SetupId::EV_SETRANGE;
} // namespace

// The system becomes the QObject parent and so deletes the device with itself.
Device::Device(System *system) : QObject(system), m_system(system) { }

// Copies identity only: serial numbers, status and life timer start fresh. The copy gets the same
// parent, which then owns it, and its system is that parent, or null if the parent is not a
// System.
Device::Device(const Device &other)
    : QObject(other.parent()),
      m_nodeId(other.m_nodeId),
      m_deviceId(other.m_deviceId),
      m_version(other.m_version),
      m_system(qobject_cast<System *>(other.parent()))
{ }

// Parent and system stay as they are, so assigning never moves a device to another registry.
Device &Device::operator=(const Device &other)
{
    if (this != &other) {
        m_nodeId = other.m_nodeId;
        m_deviceId = other.m_deviceId;
        m_version = other.m_version;
    }
    return *this;
}

Device::~Device() = default;

// Major sits in the lowest byte, so 1.2.3 gives 0x00030201. Comparing two packed values therefore
// does not order versions.
quint32 Device::getVersion() const
{
    return quint32(m_version.majorVersion) | quint32(m_version.minorVersion) << 8
           | quint32(m_version.bugfixVersion) << 16;
}

// The signed arguments are stored as raw bytes: a major of -1 becomes 255 and -34 becomes 222, the
// two values getAppType looks for.
void Device::setVersion(signed char major, signed char minor, signed char bugfix)
{
    m_version.majorVersion = quint8(major);
    m_version.minorVersion = quint8(minor);
    m_version.bugfixVersion = quint8(bugfix);
}

Device::AppType Device::getAppType() const
{
    // These two major versions are markers and win over the bootloader flag.
    if (m_version.majorVersion == 255)
        return AppType_Bootloader;
    if (m_version.majorVersion == 222)
        return AppType_BootloaderUpdate;
    return m_bootloaderInstalled ? AppType_BootloaderBased : AppType_Standalone;
}

void Device::setStatus(Status status)
{
    // Setting the same status again stays silent, so repeated status replies do not flood
    // listeners.
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void Device::setBootloaderInstalled(bool installed)
{
    if (m_bootloaderInstalled == installed)
        return;
    m_bootloaderInstalled = installed;
    emit bootloaderInstalledChanged(installed);
}

void Device::resetLifeStatusTimer()
{
    m_lifeStatusTimeMs = BusClock::nowMs();
    m_lifeStatusTimeValid = true;
}

// Returns 0 until the first life status arrives, so 0 can mean either never heard or heard just
// now.
qint64 Device::getLifeStatusTimerElapsed() const
{
    return m_lifeStatusTimeValid ? BusClock::nowMs() - m_lifeStatusTimeMs : 0;
}

// All bits set counts as no serial number and is mapped to 0, which getSerialNrStr shows as "n/a".
quint32 Device::getSerialNr() const
{
    const quint32 nr = m_serialNumber.serialNumber;
    return nr == 0xFFFFFFFFu ? 0 : nr;
}

QString Device::getSerialNrStr() const
{
    const quint32 nr = getSerialNr();
    return nr == 0 ? QStringLiteral("n/a") : QString::number(nr);
}

QString Device::partSerialNrId(quint64 number, const QByteArray &text) const
{
    if (number == 0 || number == fortyBits)
        return QStringLiteral("n/a");
    // Four 0xFF bytes mean there is no text, so the number stands alone: with text "AB" and number
    // 17 the result is "AB17", without it "17".
    if (text == QByteArray(4, '\xff'))
        return QString::number(number);
    return QString::fromUtf8(text) + QString::number(number);
}

QString Device::getPart1SerialNrId() const
{
    return partSerialNrId(m_serialNumber.part1Number, m_serialNumber.part1Text);
}

QString Device::getPart2SerialNrId() const
{
    return partSerialNrId(m_serialNumber.part2Number, m_serialNumber.part2Text);
}

// Tries the exact id first, then ever looser masks, and the first hit wins. For 0x12355678 the
// keys are 0x12355678, 0x12010678, 0x00010678, 0x12000678 and 0x00000678, so a specific descriptor
// takes precedence over a general one. Null when none matches.
DeviceDescriptor *Device::getDescriptor()
{
    const quint32 keys[] = {m_deviceId, m_deviceId & 0xFF010FFFu, m_deviceId & 0x00010FFFu,
                            m_deviceId & 0xFF000FFFu, m_deviceId & 0x00000FFFu};
    for (quint32 key : keys) {
        if (DeviceDescriptor *d = ConfigFiles::getDescriptor(key))
            return d;
    }
    return nullptr;
}

QString Device::getName()
{
    const DeviceDescriptor *d = getDescriptor();
    return d ? QString::fromUtf8(d->getDeviceName()) : QStringLiteral("<Unknown>");
}

QString Device::getDescription()
{
    const DeviceDescriptor *d = getDescriptor();
    return d ? QString::fromUtf8(d->getDescription())
             : QStringLiteral("<Description not available>");
}

DeviceSetupCmds *Device::getSetupCmds()
{
    return ConfigFiles::getSetupCommands(getClassId());
}

int Device::getSetupCmdCount()
{
    const DeviceSetupCmds *cmds = getSetupCmds();
    return cmds ? cmds->GetSetupCmdCount() : 0;
}

QList<Device *> Device::devicesWith(System *system, Capability capability)
{
    return system ? system->whoHasCapability(capability) : QList<Device *>();
}

void Device::registerCapability(Capability capability)
{
    if (m_system)
        m_system->registerCapability(this, capability);
}

void Device::registerCapability(Capability capability, int min, int max)
{
    if (m_system)
        m_system->registerCapability(this, capability, min, max);
}

// Registers only from the given major version on, so the version has to be set before
// registration.
void Device::registerCapability(Capability capability, signed char minimumMajorVersion)
{
    if (getMajorVersion() >= int(minimumMajorVersion))
        registerCapability(capability);
}

void Device::registerNode(CanId::NodeId sender)
{
    if (m_system)
        m_system->registerNode(sender, m_nodeId);
}

// Emits even if the status was already Status_Initializing, which setStatus would not do.
void Device::initialise()
{
    m_status = Status_Initializing;
    emit statusChanged(m_status);
}

void Device::registerCapabilities() { }

void Device::registerNodes()
{
    registerNode(m_nodeId);
}

void Device::sendCanMsg(CanMsgSPtr msg)
{
    if (!m_system) {
        qCWarning(lcDeviceBus) << "device of node" << int(m_nodeId)
                               << "has no registry; frame not sent";
        return;
    }
    m_system->sendCanMsg(msg);
}

void Device::brrStatusReceived(uchar portId, uchar linkState, uchar sqi, uchar errorId,
                               ushort errorCounterValue)
{
    emit brrStatusChanged(portId, linkState, sqi, errorId, errorCounterValue);
}

// Puts this node's id into the message id, unlike the control messages below, which carry the node
// in a data byte.
CanMsgSPtr Device::createOwnMsg(CanId::MsgGroup group, CanId::MsgType type) const
{
    return CanMsgFactory::createCanMsg(group, type, m_nodeId);
}

// Dereferences msg, so callers check for null first. A short frame is logged and reported as
// false, and the caller then skips it before reading past its data.
bool Device::hasLength(const CanMsgSPtr &msg, int length) const
{
    if (msg->getLength() >= length)
        return true;
    qCDebug(lcDeviceBus) << "dropped short frame" << int(msg->getId()) << "of length"
                         << msg->getLength() << "from node" << int(m_nodeId);
    return false;
}

void Device::sendStatusCmd(StatusCmd cmd)
{
    CanMsgSPtr msg = createOwnMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_SENDSTATUS);
    msg->setData<unsigned short>(0, ushort(cmd));
    sendCanMsg(msg);
}

void Device::sendAppInfoRequest()
{
    sendStatusCmd(CSC_REQUEST_INSTALLEDAPP_INFO);
}

void Device::sendStatusRequest()
{
    sendStatusCmd(CSC_REQUEST_DEVICE_STATUS);
}

// The id fills bytes 0 and 1 and the type bytes 2 and 3, since setData counts its index in units
// of the type.
void Device::sendGetRequestParam(SetupId::Id id, SetupId::DataType dataType)
{
    CanMsgSPtr msg = createOwnMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_SETCNCMD);
    msg->setData<unsigned short>(0, ushort(id));
    msg->setData<short>(1, short(dataType));
    sendCanMsg(msg);
}

void Device::sendGetRequestParam(SetupId::Id id)
{
    sendGetRequestParam(id, SetupId::SetupDataNone);
}

// Bytes 0 and 1 hold the shifted id, byte 2 the type, byte 3 zero and bytes 4 to 7 the value. The
// value travels as a float whatever dataType says: an int 7 is sent as 7.0. An invalid or
// unconvertible value becomes 0.
void Device::sendSetRequestParam(SetupId::Id id, const QVariant &value, SetupId::DataType dataType)
{
    CanMsgSPtr msg = createOwnMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_SETCNCMD);
    msg->setData<unsigned short>(0, ushort(int(id) + setRangeOffset));
    msg->setData<signed char>(2, static_cast<signed char>(dataType));
    msg->setData<unsigned char>(3, 0);
    msg->setData<float>(1, value.isValid() ? value.toFloat() : 0.0f);
    sendCanMsg(msg);
}

void Device::sendSetRequestParam(SetupId::Id id, const QVariant &value)
{
    sendSetRequestParam(id, value, SetupId::SetupDataNone);
}

void Device::sendSetRequestParam(SetupId::Id id)
{
    sendSetRequestParam(id, QVariant(), SetupId::SetupDataNone);
}

// Bytes beyond CanMsg::DataSize are not sent, so longer data has to be split by the caller.
void Device::sendBootLoaderMsg(const QByteArray &bytes)
{
    CanMsgSPtr msg = createOwnMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_BL_SETCMD);
    for (int i = 0; i < bytes.size() && i < CanMsg::DataSize; ++i)
        msg->setData<unsigned char>(i, uchar(bytes.at(i)));
    sendCanMsg(msg);
}

void Device::sendAppResetMsg(bool blUpdate)
{
    CanMsgSPtr msg = createOwnMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_APP_RESET);
    msg->setData<unsigned char>(0, 0);
    msg->setData<unsigned char>(1, blUpdate ? 1 : 0);
    sendCanMsg(msg);
}

void Device::sendResetStartupBit()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, uchar(m_nodeId));
    msg->setData<unsigned char>(1, StdCmd_LifeStatus);
    msg->setData<unsigned char>(2, StdSubCmdReset_StartupBit);
    sendCanMsg(msg);
}

void Device::sendRequestSerialNumber()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_SENDSNR_CTRLINT);
    msg->setData<unsigned char>(0, 3);
    msg->setData<unsigned char>(1, 0);
    msg->setData<unsigned char>(2, uchar(m_nodeId));
    msg->setData<unsigned char>(3, 0);
    sendCanMsg(msg);
}

void Device::sendAtexQuery(int subCommand)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_CTRLINT);
    msg->setData<unsigned char>(0, uchar(m_nodeId));
    msg->setData<unsigned char>(1, StdCmd_DeviceAtexCtrl);
    // Index 1 of a 16-bit type is bytes 2 and 3, right behind the node and command bytes.
    msg->setData<unsigned short>(1, ushort(subCommand));
    sendCanMsg(msg);
}

void Device::sendAtexFlashIdQuery()
{
    sendAtexQuery(StdSubCmdSet_GetAtexFlashID);
}

void Device::sendAtexReadyQuery()
{
    sendAtexQuery(StdSubCmdSet_GetAtexReady);
}

void Device::sendAtexCertifiedQuery()
{
    sendAtexQuery(StdSubCmdSet_GetAtexCertified);
}

void Device::setAtexFlashId(bool set)
{
    sendAtexQuery(set ? StdSubCmdSet_SetAtexFlashID : StdSubCmdSet_ResetAtexFlashID);
}

// A null message means there is no such frame to send, and sendBRRStatus then does nothing.
CanMsgSPtr Device::getBRRStatusMessage()
{
    return CanMsgSPtr();
}

void Device::sendBRRStatus(int portId, int linkState, int sqi, int errorId, int errorCounterValue)
{
    CanMsgSPtr msg = getBRRStatusMessage();
    if (!msg)
        return;
    msg->setData<unsigned char>(0, uchar(portId));
    msg->setData<unsigned char>(1, uchar(linkState));
    msg->setData<unsigned char>(2, uchar(sqi));
    msg->setData<unsigned char>(3, uchar(errorId));
    // The 16-bit counter at index 2 fills bytes 4 and 5, following the four single bytes.
    msg->setData<unsigned short>(2, ushort(errorCounterValue));
    sendCanMsg(msg);
}

// Frames from other nodes are dropped here, so an override that wants them has to handle them
// before calling this. Unknown groups and types are ignored silently.
void Device::receiveCanMsg(CanMsgSPtr msg)
{
    if (!msg || msg->getNodeId() != m_nodeId)
        return;
    const int group = msg->getGroupId();
    const int type = msg->getType();
    if (group == CanId::CMSGGRP_1) {
        if (type == CanId::CMSGTYPE_GRP1_LIVESTATUS) {
            resetLifeStatusTimer();
            emit lifeStatus(m_nodeId);
        } else if (type == CanId::CMSGTYPE_GRP1_SERIALNR) {
            handleSerialNumber(msg);
        } else if (type == CanId::CMSGTYPE_GRP1_STATUS && hasLength(msg, 2)
                   && msg->getData<unsigned char>(0) == StdCmd_DeviceAtexCtrl) {
            switch (msg->getData<unsigned char>(1)) {
            case StdSubCmdSet_GetAtexFlashID:
                if (hasLength(msg, 8))
                    emit atexFlashId(m_nodeId, msg->getData<unsigned int>(1));
                break;
            case StdSubCmdSet_GetAtexReady:
                if (hasLength(msg, 3))
                    emit atexReady(m_nodeId, msg->getData<unsigned char>(2) == 1);
                break;
            case StdSubCmdSet_GetAtexCertified:
                if (hasLength(msg, 3)) {
                    m_atexCertified = msg->getData<unsigned char>(2) == 1;
                    emit atexCertified(m_nodeId, m_atexCertified);
                }
                break;
            default:
                break;
            }
        }
    } else if (group == CanId::CMSGGRP_2) {
        // Any status reply of at least two bytes makes the device operational; only the
        // installed-app reply also updates the bootloader flag, and that needs a third byte.
        if (type == CanId::CMSGTYPE_GRP2_READSTATUS && hasLength(msg, 2)) {
            if (msg->getData<unsigned short>(0) == CSC_REQUEST_INSTALLEDAPP_INFO
                && hasLength(msg, 3))
                m_bootloaderInstalled = msg->getData<unsigned char>(2) == 1;
            setStatus(Status_Operational);
        } else if (type == CanId::CMSGTYPE_GRP2_GETCNCMD) {
            handleSetupParamReply(msg);
        }
    } else if (group == CanId::CMSGGRP_3) {
        switch (type) {
        case CanId::CMSGTYPE_GRP3_TEMPERATURE_DATA:
            if (hasLength(msg, 1))
                emit temperature(msg->getData<signed char>(0));
            break;
        case CanId::CMSGTYPE_GRP3_PRESSURE_DATA:
            handlePressure(msg);
            break;
        case CanId::CMSGTYPE_GRP3_RESPONSE_DATA:
            // The request code is in bytes 2 and 3. The longer length is tested only after the
            // code matches, so other responses are not logged as short.
            if (hasLength(msg, 4) && msg->getData<unsigned short>(1) == CSC_REQUEST_ATEX_COMPLIANCE
                && hasLength(msg, 6)) {
                emit atexCompliant(m_nodeId, msg->getData<unsigned char>(4) == 1,
                                   msg->getData<unsigned char>(5) == 1);
            }
            break;
        case CanId::CMSGTYPE_GRP3_PRESSURE2_DATA:
            if (hasLength(msg, 5)) {
                // One byte packs both states, three bits each: 0x21 gives state 1 for the first
                // sensor and 2 for the second.
                const uchar states = msg->getData<unsigned char>(4);
                emit pressureUpdate2(msg->getData<short>(0), msg->getData<short>(1),
                                     PressureState(states & 0x7),
                                     PressureState((states >> 4) & 0x7), m_nodeId);
            }
            break;
        case CanId::CMSGTYPE_GRP3_DEVICECODE:
            if (hasLength(msg, 6)) {
                emit deviceCodetriggered(uchar(m_nodeId), msg->getData<unsigned char>(0),
                                         msg->getData<unsigned short>(1),
                                         msg->getData<unsigned short>(2));
            }
            break;
        default:
            break;
        }
    }
}

// Each frame carries one piece: selector 0 is the device's serial number, 1 and 2 are the parts.
// Item 1 is a number and item 3 a text, so a complete part id takes two frames, which may come in
// either order.
void Device::handleSerialNumber(const CanMsgSPtr &msg)
{
    if (!hasLength(msg, 2))
        return;
    const int selector = msg->getData<unsigned char>(0);
    const int item = msg->getData<unsigned char>(1);
    // The length of 8 is tested last, so frames with an unknown selector or item are skipped
    // without a log entry.
    if (selector < 0 || selector > 2 || (item != 1 && item != 3) || (selector == 0 && item != 1)
        || !hasLength(msg, 8))
        return;
    if (selector == 0) {
        m_serialNumber.serialNumber = msg->getData<unsigned int>(1);
        return;
    }
    quint64 &number = selector == 1 ? m_serialNumber.part1Number : m_serialNumber.part2Number;
    QByteArray &text = selector == 1 ? m_serialNumber.part1Text : m_serialNumber.part2Text;
    if (item == 1) {
        // Bytes 4 to 7 are the low 32 bits and byte 3 the top 8: a low part of 2 with byte 3 at 1
        // gives 0x100000002. Widening before the shift keeps those upper bits.
        number = quint64(msg->getData<unsigned int>(1))
                 | quint64(msg->getData<unsigned char>(3)) << 32;
    } else {
        // The text arrives reversed, so byte 7 becomes the first character and byte 4 the last.
        text = QByteArray(4, '\0');
        for (int i = 0; i < 4; ++i)
            text[i] = char(msg->getData<unsigned char>(7 - i));
    }
}

// The type in byte 2 decides where the value lies and how many bytes are needed; the value starts
// at byte 4. An unknown type is still reported, as SetupDataNone with an invalid value.
void Device::handleSetupParamReply(const CanMsgSPtr &msg)
{
    if (!hasLength(msg, 3))
        return;
    const auto id = SetupId::Id(msg->getData<short>(0));
    auto dataType = SetupId::DataType(msg->getData<signed char>(2));
    QVariant value;
    switch (dataType) {
    case SetupId::SetupDataChar:
        if (hasLength(msg, 5))
            value = int(msg->getData<signed char>(4));
        break;
    case SetupId::SetupDataInt16:
        if (hasLength(msg, 6))
            value = int(msg->getData<short>(2));
        break;
    case SetupId::SetupDataFloat:
        if (hasLength(msg, 8))
            value = msg->getData<float>(1);
        break;
    case SetupId::SetupDataInt32:
        if (hasLength(msg, 8))
            value = msg->getData<int>(1);
        break;
    default:
        dataType = SetupId::SetupDataNone;
        break;
    }
    // A known type without a value means the frame was too short, so nothing is emitted.
    if (dataType != SetupId::SetupDataNone && !value.isValid())
        return; // too short for its value
    emit setupParamChanged(m_nodeId, id, dataType, value);
}

void Device::handlePressure(const CanMsgSPtr &msg)
{
    if (!hasLength(msg, 8))
        return;
    const int press1 = msg->getData<short>(0);
    const auto state1 = PressureState(msg->getData<unsigned char>(2));
    const uchar certification = msg->getData<unsigned char>(3);
    const int press2 = msg->getData<short>(2);
    const auto state2 = PressureState(msg->getData<unsigned char>(6));
    const uchar atex = msg->getData<unsigned char>(7);
    // The second pressure and its state are passed on only when both flags are 1. Otherwise
    // listeners get 0 and PressureState_OK in their place.
    if (atex == 1 && certification == 1) {
        emit pressureUpdate(press1, press2, state1, state2, PressureAtexInterpretation_Cerfified,
                            m_nodeId);
        return;
    }
    // With atex 1 and certification 0 the result is Ready; any other remaining pair, such as 1 and
    // 2 or 0 and 1, is Nonatex.
    emit pressureUpdate(press1, 0, state1, PressureState_OK,
                        atex == 1 && certification == 0 ? PressureAtexInterpretation_Ready
                                                        : PressureAtexInterpretation_Nonatex,
                        m_nodeId);
}

} // namespace devicelib
} // namespace velk
