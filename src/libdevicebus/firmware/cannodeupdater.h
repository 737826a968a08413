#pragma once

#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace velk {
namespace devicelib {

class Device;
class FirmwareUpdate;

enum CanNodeUpdaterStatus {
    Status_Idle = 0,
    Status_WaitingForBLStatusACK = 1,
    Status_WaitingForAppResetACK = 2,
    Status_WaitingForAppReset = 3,
    Status_WaitingForBLStart = 4,
    Status_WaitingForBLDeviceId = 5,
    Status_WaitingForBLCancelDownloadACK = 6,
    Status_DownloadInit = 7,
    Status_Downloading = 8,
    Status_DownloadCompletedWaiting = 9,
    Status_DownloadCompleted = 10,
    Status_WaitingForSoftwareStart = 11,
    Status_WaitingForSoftwareStartDeviceId = 12
};

// Flashes one firmware image into one bus node through the node's bootloader. Sends only
// through its sendMessage signal and must be given every received frame. One update per
// object; lives in the registry's (GUI) thread and owns neither the device nor the image.
class LIBDEVICEBUS_EXPORT CanNodeUpdater : public QObject
{
    Q_OBJECT
public:
    // 1 to 10 are the bootloader's own error numbers.
    enum ErrorCode {
        Error_None = 0,
        Error_UnknownCommand = 1,
        ErrorCode_InvalidChecksum = 2,
        ErrorCode_InvalidDeviceId = 3,
        ErrorCode_InvalidCommand = 4,
        ErrorCode_InvalidAddress = 5,
        ErrorCode_ProtectedBootloader = 6,
        ErrorCode_ProtectedDeviceId = 7,
        ErrorCode_NoEntrypoint = 8,
        ErrorCode_FlashromSector = 9,
        ErrorCode_FlashromWrite = 10,
        Error_Unknown = 11,
        Error_DownloadRunning = 12,
        Error_WrongDevice = 13,
        Error_InvalidDeviceState = 14,
        Error_UpdateNotAllowed = 15,
        Error_ProtocolInvalidFormat = 16,
        Error_Timeout = 17
    };
    Q_ENUM(ErrorCode)

    static constexpr int MaxRetries = 10;
    static constexpr int RetryMs = 25;
    // How long the node's bootloader may take to answer a command while erasing and writing.
    static constexpr int BootloaderAnswerTimeoutMs = 2000;
    static constexpr int SettleBeforeStartMs = 500;

    CanNodeUpdater(Device *device, FirmwareUpdate *image, QObject *parent = nullptr);
    ~CanNodeUpdater() override;

    // Error_None when the update began; a refusal sends the bus back to normal mode.
    ErrorCode StartDownload(bool allowProtectedUpdate, bool resetIntoUpdateMode);
    // Out of line: QPointer needs the whole Device, which this header only declares.
    Device *getDevice() const;
    bool HasBootloaderBeenErased() const { return m_erased; }
    CanNodeUpdaterStatus getStatus() const { return m_status; }
    bool isRunning() const { return m_running; }

    // The bootloader's checksum over count bytes.
    static quint8 bootloaderChecksum(const quint8 *bytes, int count);
    // Whether a node of this class id is explosion-protected.
    static bool isProtectedClass(int classId);

signals:
    void sendMessage(velk::devicelib::CanMsgSPtr msg);
    void error(velk::devicelib::CanNodeUpdater::ErrorCode error);
    void progress(uint count, uint total);
    void initialized();
    void ended();
    void started();
    void readNodeId();
    void resetStartupBit(velk::devicelib::CanId::NodeId nodeId);
    void setPrintCanMsgs(bool enable);

public slots:
    void receiveMessage(velk::devicelib::CanMsgSPtr msg);
    void cancel();
    void enterSilentMode();
    void enterNormalMode();

private slots:
    void timeout();
    void printProgress(uint count, uint total);

private:
    void setStatus(CanNodeUpdaterStatus status);
    void sendCommand(const QByteArray &commandAndArguments);
    void sendControl(CanId::MsgId id, quint8 command, quint8 subCommand);
    void sendToolControl(quint8 command);
    void sendDeviceIdRequest();
    void sendStartMsg();
    void nextStep();
    void handleNodeId(const CanMsgSPtr &msg);
    void handleBootloaderAnswer(const CanMsgSPtr &msg);
    void succeed();
    void fail(int deviceStatus, int code);
    ErrorCode refuse(ErrorCode code);
    int nodeId() const;
    int classId() const;

    QPointer<Device> m_device;
    FirmwareUpdate *m_image;
    CanMsgSPtr m_lastMessage;
    QTimer m_timer;
    bool m_erased = false;
    bool m_running = false;
    bool m_newerNode = false;
    bool m_silent = false;
    quint8 m_retries = 0;
    CanNodeUpdaterStatus m_status = Status_Idle;
    quint32 m_bytesSent = 0;
    int m_dataCommands = 0;
};

} // namespace devicelib
} // namespace velk

Q_DECLARE_METATYPE(velk::devicelib::CanNodeUpdater::ErrorCode)
