#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/setup/setupcmd.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace velk {
namespace devicelib {

class DeviceSetupCmds;

// Reads a set-up command file (".scmd") into a new DeviceSetupCmds and writes the loaded file
// back, plain or scrambled. One thread at a time; failures are result codes, never exceptions.
class LIBDEVICEBUS_EXPORT ScmdFile : public QObject
{
    Q_OBJECT
public:
    enum LoadingMode {
        LoadingMode_Invalid = -1,
        LoadingMode_Standard = 0,
        LoadingMode_SuperUser = 1,
        LoadingMode_Modify = 2
    };
    Q_ENUM(LoadingMode)
    enum FileType { FileType_Undefined = 0, FileType_10 = 1, FileType_20 = 2 };
    Q_ENUM(FileType)
    enum ErrorCode {
        SCMD_SUCCESS_LOAD = 0,
        SCMD_SUCCESS_SAVE = 1,
        SCMD_ERROR_FILE_ACCESS = 2,
        SCMD_ERROR_INVALID_HEADER = 3,
        SCMD_ERROR_INTERNAL = 4,
        SCMD_ERROR_RESTRICTED = 5,
        SCMD_ERROR_NOT_LOADED = 6,
        SCMD_ERROR_ALREADY_DEFINED = 7,
        SCMD_ERROR_INVALID_CHECKSUM = 8,
        SCMD_ERROR_INVALID_SCMD = 9,
        SCMD_ERROR_INVALID_DEVICE = 10,
        SCMD_ERROR_INVALID_NAME = 11
    };
    Q_ENUM(ErrorCode)

    ScmdFile();
    ~ScmdFile() override;

    ErrorCode Load(const QString &path, DeviceSetupCmds *&setupCmds, LoadingMode mode);
    ErrorCode Save(bool encrypt);
    void Dispose();

    QString getDeviceName() const { return m_deviceName; }
    FileType getFileType() const { return m_fileType; }

    static QString getScmdResultString(ErrorCode code);
    // The scrambling key from the setting "ScmdScrambleKey" (hex), written with the
    // built-in default when missing.
    static QByteArray scrambleKey();

private:
    void LoadDataFromFile(const QString &path);
    void ParseHeader(bool &encrypted, unsigned long &checksum);
    void ForwardToScmdBlock();
    void ProcessScmds();
    QString GetNextLine();
    QString GetNextValidLine();
    SetupCmd *parseSetupCmdLineV10(const QString &line);
    SetupCmd *parseSetupCmdLineV20(const QString &line);
    QString CreateHeader(bool encrypt) const;

public:
    static SetupCmd::Version parseVersionString(const QString &text);

private:
    LoadingMode m_loadingMode = LoadingMode_Invalid;
    QByteArray m_data;
    quint64 m_dataSize = 0;
    DeviceSetupCmds *m_setupCmds = nullptr;
    quint64 m_readPosition = 0;
    quint64 m_blockStart = 0;
    quint64 m_blockLength = 0;
    QString m_filePath;
    QString m_deviceName;
    bool m_inBlock = false;
    FileType m_fileType = FileType_Undefined;
    bool m_loaded = false;
};

// Scrambles or unscrambles in place: byte i is xor-ed with key byte (i mod keyLength).
LIBDEVICEBUS_EXPORT void EncryptDecryptData(unsigned char *buffer, unsigned long length,
                                            const unsigned char *key, unsigned long keyLength);
// Adler-32 of RFC 1950; 1 for no data.
LIBDEVICEBUS_EXPORT unsigned long CalculateAdler32Checksum(const unsigned char *data,
                                                           unsigned long length);

} // namespace devicelib
} // namespace velk
