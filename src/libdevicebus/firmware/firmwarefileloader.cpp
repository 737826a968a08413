#include "libdevicebus/firmware/firmwarefileloader.h"

#include "libdevicebus/firmware/cintelhexfile.h"
#include "libdevicebus/firmware/csrecordfile.h"

namespace velk {
namespace devicelib {

namespace {

FirmwareFileLoader::ErrorCode loaderErrorOf(int readerResult)
{
    switch (readerResult) {
    case 0:
        return FirmwareFileLoader::Error_None;
    case 1:
        return FirmwareFileLoader::Error_FileAccess;
    case 2:
        return FirmwareFileLoader::Error_InvalidFormat;
    default:
        return FirmwareFileLoader::Error_Internal;
    }
}

} // namespace

FirmwareFileLoader::FileType FirmwareFileLoader::getUpdateFileType(const QString &path)
{
    const QString name = path.toLower();
    if (name.endsWith(QLatin1String(".mhx")))
        return FileType_SRecord;
    if (name.endsWith(QLatin1String(".hex")))
        return FileType_IntelHex;
    return FileType_Unknown;
}

FirmwareFileLoader::ErrorCode FirmwareFileLoader::loadSRecordFile(const QString &path,
                                                                  bool keepSpecialData,
                                                                  FirmwareUpdate *&out)
{
    CSRecordFile file;
    return loaderErrorOf(
            file.ProcessSRecordFile(path, out, keepSpecialData ? TSR_KeepSpecialData : TSR_Strict));
}

FirmwareFileLoader::ErrorCode FirmwareFileLoader::loadIntelHexFile(const QString &path,
                                                                   bool keepSpecialData,
                                                                   FirmwareUpdate *&out)
{
    out = nullptr;
    if (keepSpecialData)
        return Error_ModeNotAvailable;
    CIntelHexFile file;
    return loaderErrorOf(file.ProcessIntelHexFile(path, out, EIHX_SpecialDataRequired));
}

FirmwareFileLoader::ErrorCode FirmwareFileLoader::loadUpdateFile(const QString &path,
                                                                 bool keepSpecialData,
                                                                 FirmwareUpdate *&out)
{
    out = nullptr;
    switch (getUpdateFileType(path)) {
    case FileType_SRecord:
        return loadSRecordFile(path, keepSpecialData, out);
    case FileType_IntelHex:
        return loadIntelHexFile(path, keepSpecialData, out);
    default:
        return Error_UnknownFormat;
    }
}

} // namespace devicelib
} // namespace velk
