#pragma once

#include "libdevicebus/firmware/firmwaretext.h"
#include "libdevicebus/firmware/firmwareupdate.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QString>

namespace velk {
namespace devicelib {

enum TSRLoadingMode { TSR_Plain = 0, TSR_Strict = 1, TSR_KeepSpecialData = 2 };

// Reads a Motorola S-record firmware file with this system's S0 header into a FirmwareUpdate
// and writes the loaded lines back with a new header. For one file. One thread at a time.
class LIBDEVICEBUS_EXPORT CSRecordFile
{
public:
    struct TSpecialDataLocations
    {
        quint32 deviceId = 0;
        quint32 entryPoint = 0;
        quint32 version = 0;
        quint32 revision = 0;
    };

    CSRecordFile();
    ~CSRecordFile();

    // 0 success (out set, owned by the caller), 1 unreadable, 2 invalid content, 3 other.
    int ProcessSRecordFile(const QString &path, FirmwareUpdate *&out, TSRLoadingMode mode);
    // The same for a malloc'ed text buffer, which the object takes over; 0, 2 or 3.
    int ProcessSRecordMemory(void *text, unsigned int size, FirmwareUpdate *&out,
                             TSRLoadingMode mode);
    // 0 written, 1 cannot write, 2 nothing loaded.
    int WriteSRecordFile(const QString &path, unsigned int deviceIdLocation,
                         unsigned int versionLocation, unsigned int revisionLocation,
                         unsigned int entryPointLocation, bool standalone);

private:
    int process(FirmwareUpdate *&out, TSRLoadingMode mode);
    void processLines(FirmwareUpdate *&out, TSRLoadingMode mode);

    FirmwareText m_text;
};

LIBDEVICEBUS_EXPORT unsigned short SRecordDataToData(const char *text, unsigned short charCount,
                                                     unsigned char *out);
LIBDEVICEBUS_EXPORT unsigned char CalculateChecksum(const unsigned char *data,
                                                    unsigned short count);
LIBDEVICEBUS_EXPORT bool ParseS0Record(const char *line,
                                       CSRecordFile::TSpecialDataLocations *locations,
                                       bool &standalone);
// The 62-character header and a zero byte, malloc'ed; the caller frees it.
LIBDEVICEBUS_EXPORT char *CreateS0Record(unsigned int deviceIdLocation,
                                         unsigned int versionLocation,
                                         unsigned int revisionLocation,
                                         unsigned int entryPointLocation, bool standalone);

} // namespace devicelib
} // namespace velk
