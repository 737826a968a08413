#include "libdevicebus/firmware/cannodeupdater.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/devicebuslog.h"
#include "libdevicebus/devices/device.h"
#include "libdevicebus/firmware/firmwareupdate.h"

namespace velk {
namespace devicelib {

namespace {

const quint8 blCmdStatus = 9;
const quint8 blCmdCancelDownload = 3;
const quint8 blCmdStartApplication = 4;
const quint8 blCmdReadStatus = 2;
const quint8 blCmdStartDownload = 0x65;
const quint8 blCmdEntryPoint = 0x66;
const quint8 blCmdWritePointer = 0x68;
const quint8 blCmdData = 7;
const quint16 deviceIdDataItem = 10;
const int classIdSendingEnable = 56;
const int firstNewerClassId = 62;

QByteArray commandWithAddress(quint8 command, quint32 address)
{
    QByteArray bytes(1, char(command));
    for (int i = 0; i < 4; ++i)
        bytes += char((address >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

CanNodeUpdater::CanNodeUpdater(Device *device, FirmwareUpdate *image, QObject *parent)
    : QObject(parent), m_device(device), m_image(image)
{
    qRegisterMetaType<CanMsgSPtr>();
    qRegisterMetaType<CanNodeUpdater::ErrorCode>();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CanNodeUpdater::timeout);
    connect(this, &CanNodeUpdater::progress, this, &CanNodeUpdater::printProgress);
}

CanNodeUpdater::~CanNodeUpdater()
{
    if (m_silent)
        enterNormalMode();
}

Device *CanNodeUpdater::getDevice() const
{
    return m_device;
}

quint8 CanNodeUpdater::bootloaderChecksum(const quint8 *bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + (quint8(count - i) ^ bytes[i]));
    return sum;
}

bool CanNodeUpdater::isProtectedClass(int classId)
{
    return classId == 37 || (classId >= 39 && classId <= 52) || classId == 55 || classId == 56
           || classId == 59;
}

int CanNodeUpdater::nodeId() const
{
    return m_device ? int(m_device->getNodeId()) : -1;
}

int CanNodeUpdater::classId() const
{
    return m_device ? int(m_device->getClassId()) : 0;
}

void CanNodeUpdater::setStatus(CanNodeUpdaterStatus status)
{
    m_status = status;
    m_retries = 0;
}

void CanNodeUpdater::sendControl(CanId::MsgId id, quint8 command, quint8 subCommand)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(id);
    msg->setData<unsigned char>(0, 0);
    msg->setData<unsigned char>(1, command);
    msg->setData<unsigned char>(2, subCommand);
    emit sendMessage(msg);
}

void CanNodeUpdater::enterSilentMode()
{
    m_silent = true;
    sendControl(CanId::CMSG_CONTROL_CTRLINT, Device::StdCmd_ControlDevice,
                Device::StdSubCmdSet_eDeviceStateIdle);
}

void CanNodeUpdater::enterNormalMode()
{
    m_silent = false;
    sendControl(CanId::CMSG_CONTROL_CTRLINT, Device::StdCmd_ControlDevice,
                Device::StdSubCmdSet_eDeviceStateOperational);
}

void CanNodeUpdater::sendToolControl(quint8 command)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_CONTROL_TOOL);
    msg->setData<unsigned char>(0, uchar(nodeId()));
    msg->setData<unsigned char>(1, command);
    msg->setData<unsigned short>(1, 0);
    emit sendMessage(msg);
}

void CanNodeUpdater::sendDeviceIdRequest()
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSG_REQUEST_DATA_TOOL);
    msg->setData<unsigned char>(0, uchar(nodeId()));
    msg->setData<unsigned char>(1, 1);
    msg->setData<unsigned short>(1, deviceIdDataItem);
    msg->setData<unsigned int>(1, 0);
    emit sendMessage(msg);
}

void CanNodeUpdater::sendCommand(const QByteArray &commandAndArguments)
{
    CanMsgSPtr msg = CanMsgFactory::createCanMsg(CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_BL_SETCMD,
                                                 CanId::NodeId(nodeId()));
    const int count = qMin(commandAndArguments.size(), CanMsg::DataSize - 1);
    const auto *bytes = reinterpret_cast<const quint8 *>(commandAndArguments.constData());
    for (int i = 0; i < count; ++i)
        msg->setData<unsigned char>(i, bytes[i]);
    msg->setData<unsigned char>(count, bootloaderChecksum(bytes, count));
    m_lastMessage = msg;
    // Armed before sending: a node may answer before the send returns.
    switch (m_status) {
    case Status_WaitingForBLCancelDownloadACK:
    case Status_DownloadInit:
        m_timer.start(RetryMs);
        break;
    case Status_WaitingForBLStatusACK:
    case Status_Downloading:
    case Status_DownloadCompletedWaiting:
    case Status_DownloadCompleted:
        m_timer.start(BootloaderAnswerTimeoutMs);
        break;
    default:
        break;
    }
    emit sendMessage(msg);
}

CanNodeUpdater::ErrorCode CanNodeUpdater::refuse(ErrorCode code)
{
    // Nothing ends an update that never began, so silent mode would keep every node of the
    // bus idle until the next start of the unit.
    enterNormalMode();
    return code;
}

CanNodeUpdater::ErrorCode CanNodeUpdater::StartDownload(bool allowProtectedUpdate,
                                                        bool resetIntoUpdateMode)
{
    if (m_running || m_status != Status_Idle)
        return Error_DownloadRunning;
    if (!m_device || !m_image)
        return Error_Unknown;
    enterSilentMode();
    m_newerNode = classId() >= firstNewerClassId;
    if ((m_image->GetDeviceId() & 0xFFFF) != (m_device->getDeviceId() & 0xFFFF))
        return refuse(Error_WrongDevice);
    if (m_device->getStatus() != Device::Status_Operational)
        return refuse(Error_InvalidDeviceState);
    const bool protectedNode = isProtectedClass(classId());
    if (protectedNode && !allowProtectedUpdate)
        return refuse(Error_UpdateNotAllowed);
    // A node that runs no bootloader is refused before the update is marked running: marked,
    // it would stay "updating" with no answer ever to end it.
    const Device::AppType appType = m_device->getAppType();
    if (appType != Device::AppType_Bootloader && appType != Device::AppType_BootloaderBased
        && appType != Device::AppType_BootloaderUpdate)
        return refuse(Error_Unknown);

    m_running = true;
    m_bytesSent = 0;
    m_dataCommands = 0;
    m_retries = 0;
    m_device->setStatus(Device::Status_Updating);
    emit initialized();
    if (protectedNode)
        sendToolControl(Device::Ex1CmdEnableSoftwareUpdate);
    if (appType == Device::AppType_Bootloader) {
        setStatus(Status_WaitingForBLStatusACK);
        sendCommand(QByteArray::fromRawData("\x02\x00", 2));
    } else {
        setStatus(Status_WaitingForAppResetACK);
        m_timer.start(resetIntoUpdateMode ? 5 : 25);
        CanMsgSPtr msg = CanMsgFactory::createCanMsg(
                CanId::CMSGGRP_2, CanId::CMSGTYPE_GRP2_APP_RESET, CanId::NodeId(nodeId()));
        msg->setData<unsigned char>(0, 0);
        msg->setData<unsigned char>(1, resetIntoUpdateMode ? 1 : 0);
        emit sendMessage(msg);
    }
    return Error_None;
}

void CanNodeUpdater::cancel()
{
    m_timer.stop();
    m_running = false;
    enterNormalMode();
    if (m_device)
        m_device->setStatus(Device::Status_Operational);
}

void CanNodeUpdater::succeed()
{
    m_timer.stop();
    m_running = false;
    setStatus(Status_Idle);
    if (m_device)
        m_device->setStatus(Device::Status_Operational);
    enterNormalMode();
    emit ended();
}

void CanNodeUpdater::fail(int deviceStatus, int code)
{
    m_timer.stop();
    m_running = false;
    if (m_device)
        m_device->setStatus(Device::Status(deviceStatus));
    enterNormalMode();
    qCWarning(lcDeviceBus) << "firmware update of node" << nodeId() << "failed with" << code
                           << "in state" << int(m_status);
    emit error(ErrorCode(code));
}

void CanNodeUpdater::sendStartMsg()
{
    if (m_newerNode && m_device && m_device->getMajorVersion() == 255
        && m_device->getMinorVersion() <= 3) {
        // This bootloader cannot take the image: cancel on the node and report it. Stopped
        // first, so that the node's answer to the cancel runs no further step.
        m_running = false;
        sendCommand(QByteArray(1, char(blCmdCancelDownload)) + char(0));
        fail(Device::Status_Operational, Error_InvalidDeviceState);
        return;
    }
    if (m_image->IsStandaloneApplication())
        m_erased = true;
    QByteArray command = commandWithAddress(blCmdStartDownload, m_image->GetDeviceId());
    command += char(m_image->IsStandaloneApplication() ? 1 : 0);
    sendCommand(command);
}

void CanNodeUpdater::receiveMessage(CanMsgSPtr msg)
{
    if (!m_running || !msg || !m_device || msg->getNodeId() != nodeId())
        return;
    const int group = msg->getGroupId();
    const int type = msg->getType();
    if (group == CanId::CMSGGRP_1 && type == CanId::CMSGTYPE_GRP1_SENDNODEID) {
        handleNodeId(msg);
    } else if (group == CanId::CMSGGRP_3 && type == CanId::CMSGTYPE_GRP3_RESPONSE_DATA) {
        if (msg->getData<unsigned char>(2) != deviceIdDataItem || msg->getLength() < 8)
            return;
        if (m_status != Status_WaitingForBLDeviceId
            && m_status != Status_WaitingForSoftwareStartDeviceId)
            return;
        m_device->setDeviceId(msg->getData<unsigned int>(1));
        if (m_status == Status_WaitingForSoftwareStartDeviceId) {
            succeed();
            return;
        }
        setStatus(Status_DownloadInit);
        emit started();
        sendStartMsg();
    } else if (group == CanId::CMSGGRP_2 && type == CanId::CMSGTYPE_GRP2_APP_RESETACK) {
        if (m_status != Status_WaitingForAppResetACK)
            return;
        setStatus(Status_WaitingForAppReset);
        m_timer.start(20);
    } else if (group == CanId::CMSGGRP_2 && type == CanId::CMSGTYPE_GRP2_BL_GETCMD) {
        handleBootloaderAnswer(msg);
    }
}

void CanNodeUpdater::handleNodeId(const CanMsgSPtr &msg)
{
    if (m_status != Status_WaitingForBLStart && m_status != Status_WaitingForSoftwareStart)
        return;
    if (msg->getLength() < 4 || msg->getData<unsigned char>(0) != uchar(nodeId()))
        return;
    m_device->setVersion(msg->getData<signed char>(1), msg->getData<signed char>(2),
                         msg->getData<signed char>(3));
    const bool withDeviceId = msg->getLength() == 8;
    if (withDeviceId)
        m_device->setDeviceId(msg->getData<unsigned int>(1));
    const bool afterDownload = m_status == Status_WaitingForSoftwareStart;
    if (afterDownload)
        m_device->setBootloaderInstalled(!m_image->IsStandaloneApplication());
    if (!withDeviceId) {
        setStatus(afterDownload ? Status_WaitingForSoftwareStartDeviceId
                                : Status_WaitingForBLDeviceId);
        m_timer.start(RetryMs);
        sendDeviceIdRequest();
        return;
    }
    sendDeviceIdRequest();
    if (afterDownload) {
        succeed();
        return;
    }
    setStatus(Status_DownloadInit);
    emit started();
    sendStartMsg();
}

void CanNodeUpdater::handleBootloaderAnswer(const CanMsgSPtr &msg)
{
    const int length = msg->getLength();
    if (length <= 2) {
        emit error(Error_ProtocolInvalidFormat);
        return;
    }
    quint8 bytes[CanMsg::DataSize];
    for (int i = 0; i < length; ++i)
        bytes[i] = msg->getData<unsigned char>(i);
    if (bytes[length - 1] != bootloaderChecksum(bytes, length - 1)
        || (bytes[0] >> 5) + 3 != length) {
        sendCommand(QByteArray(2, '\0'));
        return;
    }
    const quint8 command = bytes[0] & 0x1F;
    if (command == 0) {
        if (m_lastMessage) {
            emit sendMessage(m_lastMessage);
        } else {
            sendCommand(QByteArray(1, char(blCmdStatus)) + char(4));
        }
        return;
    }
    if (command != blCmdStatus) {
        sendCommand(QByteArray(1, char(blCmdStatus)) + char(1));
        return;
    }
    const quint8 status = bytes[1];
    switch (m_status) {
    case Status_WaitingForBLStatusACK:
        m_erased = (status & 2) != 0;
        m_retries = 0;
        if (status & 1) {
            setStatus(Status_WaitingForBLCancelDownloadACK);
            sendCommand(QByteArray(1, char(blCmdCancelDownload)) + char(0));
        } else {
            setStatus(Status_DownloadInit);
            emit started();
            sendStartMsg();
        }
        return;
    case Status_WaitingForBLCancelDownloadACK:
        setStatus(Status_DownloadInit);
        emit started();
        sendStartMsg();
        return;
    default:
        if (status != 0)
            fail(Device::Status_Operational, status);
        else
            nextStep();
    }
}

void CanNodeUpdater::nextStep()
{
    switch (m_status) {
    case Status_Idle:
        sendCommand(QByteArray(1, char(blCmdStatus)) + char(4));
        break;
    case Status_DownloadInit:
        setStatus(Status_Downloading);
        sendCommand(commandWithAddress(blCmdWritePointer, m_image->GetNextAddress()));
        break;
    case Status_Downloading: {
        if (m_bytesSent >= m_image->GetDataSize()) {
            setStatus(Status_DownloadCompletedWaiting);
            emit setPrintCanMsgs(true);
            sendCommand(commandWithAddress(blCmdEntryPoint, m_image->GetEntryPoint()));
            break;
        }
        quint8 data[6];
        const quint32 count = m_image->GetNextData(6, data);
        if (count == 0) {
            sendCommand(commandWithAddress(blCmdWritePointer, m_image->GetNextAddress()));
            break;
        }
        m_bytesSent += count;
        emit progress(m_bytesSent, m_image->GetDataSize());
        // Counted per update: the end of each download switches the printing on again.
        if (++m_dataCommands == 11)
            emit setPrintCanMsgs(false);
        QByteArray command(1, char(((count - 1) << 5) | blCmdData));
        command.append(reinterpret_cast<const char *>(data), int(count));
        sendCommand(command);
        break;
    }
    case Status_DownloadCompletedWaiting:
        m_timer.stop();
        // The node needs a pause after the entry point before it may start the application;
        // waited on the event loop, so that the bus and the screens keep running meanwhile.
        QTimer::singleShot(SettleBeforeStartMs, this, [this] {
            if (!m_running || m_status != Status_DownloadCompletedWaiting)
                return;
            setStatus(Status_DownloadCompleted);
            sendCommand(QByteArray(1, char(blCmdStartApplication)) + char(0));
        });
        break;
    case Status_DownloadCompleted:
        setStatus(Status_WaitingForSoftwareStart);
        if (classId() == classIdSendingEnable)
            sendToolControl(Device::Ex1CmdEnableCanSendMsg);
        m_timer.start(20);
        emit readNodeId();
        break;
    default:
        break;
    }
}

void CanNodeUpdater::timeout()
{
    if (!m_running)
        return;
    switch (m_status) {
    case Status_WaitingForAppReset:
        setStatus(Status_WaitingForBLStart);
        m_timer.start(RetryMs);
        emit readNodeId();
        return;
    case Status_WaitingForBLDeviceId:
        if (m_retries >= MaxRetries) {
            setStatus(Status_DownloadInit);
            emit started();
            sendStartMsg();
        } else {
            ++m_retries;
            m_timer.start(RetryMs);
        }
        return;
    case Status_WaitingForBLCancelDownloadACK:
    case Status_DownloadInit:
        if (m_retries < MaxRetries) {
            ++m_retries;
            m_timer.start(RetryMs);
            return;
        }
        break;
    case Status_WaitingForSoftwareStart:
        if (m_retries < MaxRetries) {
            ++m_retries;
            m_timer.start(RetryMs);
            if (classId() == classIdSendingEnable)
                sendToolControl(Device::Ex1CmdEnableCanSendMsg);
            emit readNodeId();
            emit resetStartupBit(CanId::NodeId(nodeId()));
            return;
        }
        break;
    case Status_WaitingForSoftwareStartDeviceId:
        if (m_retries >= MaxRetries) {
            succeed();
        } else {
            ++m_retries;
            m_timer.start(RetryMs);
        }
        return;
    default:
        break;
    }
    fail(Device::Status_TimedOut, Error_Timeout);
}

void CanNodeUpdater::printProgress(uint count, uint total)
{
    Q_UNUSED(count)
    Q_UNUSED(total)
}

} // namespace devicelib
} // namespace velk
