// The update server's package list (JSON), through the steps the update-info download takes
// with its whole reply: the bounded JSON reader with the download's own bound, then the check of
// each package record.
#include "libdevicebackend/update/updateinfodownloader.h"
#include "libmisc/boundedjson.h"

#include "../fuzzsupport.h"

#include <QJsonArray>
#include <QJsonDocument>

CORVANE_FUZZ_INITIALIZE

using Velk::Backend::UpdateInfoDownloader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Tavrin::Misc::JsonLimits limits;
    limits.maximumBytes = UpdateInfoDownloader::MaxResponseSize;
    const QJsonDocument document =
            Tavrin::Misc::BoundedJson::parse(Fuzz::bytes(data, size), nullptr, limits);
    if (!document.isArray())
        return 0;
    const QJsonArray packages = document.array();
    for (const QJsonValue &element : packages)
        if (element.isObject())
            UpdateInfoDownloader::isValidPackageInfo(element.toObject());
    return 0;
}
