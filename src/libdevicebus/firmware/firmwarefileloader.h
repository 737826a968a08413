#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QObject>
#include <QString>

namespace velk {
namespace devicelib {

class FirmwareUpdate;

// Loads a firmware image file by its name's ending. Static only; any thread.
class LIBDEVICEBUS_EXPORT FirmwareFileLoader : public QObject
{
    Q_OBJECT
public:
    enum FileType { FileType_Unknown = 0, FileType_SRecord = 1, FileType_IntelHex = 2 };
    Q_ENUM(FileType)

    enum ErrorCode {
        Error_None = 0,
        Error_FileAccess = 1,
        Error_Internal = 2,
        Error_InvalidFormat = 3,
        Error_UnknownFormat = 4,
        Error_ModeNotAvailable = 5
    };
    Q_ENUM(ErrorCode)

    static FileType getUpdateFileType(const QString &path);
    // keepSpecialData leaves the special words in the data (S-record files only).
    static ErrorCode loadSRecordFile(const QString &path, bool keepSpecialData,
                                     FirmwareUpdate *&out);
    static ErrorCode loadIntelHexFile(const QString &path, bool keepSpecialData,
                                      FirmwareUpdate *&out);
    static ErrorCode loadUpdateFile(const QString &path, bool keepSpecialData,
                                    FirmwareUpdate *&out);
};

} // namespace devicelib
} // namespace velk
