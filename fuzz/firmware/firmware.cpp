// Firmware image files from a USB stick (Intel hex and Motorola S-records), loaded by their
// name's ending as the device update does.
#include "libdevicebus/firmware/firmwarefileloader.h"
#include "libdevicebus/firmware/firmwareupdate.h"

#include "../fuzzsupport.h"

CORVANE_FUZZ_INITIALIZE

using namespace velk::devicelib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool intel = size > 0 && data[0] == ':';
    const QString path = Fuzz::inputFile(
            data, size, intel ? QStringLiteral("update.hex") : QStringLiteral("update.mhx"));
    FirmwareUpdate *update = nullptr;
    const FirmwareFileLoader::ErrorCode error =
            FirmwareFileLoader::loadUpdateFile(path, size % 2 == 1, update);
    if ((update != nullptr) != (error == FirmwareFileLoader::Error_None))
        std::abort();
    if (update) {
        // What was accepted lies within its blocks.
        quint64 total = 0;
        for (quint32 i = 0; i < update->GetRecordCount(); ++i)
            total += update->GetRecord(i)->length;
        if (total != update->GetDataSize())
            std::abort();
        delete update;
    }
    return 0;
}
