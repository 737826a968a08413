#include "JsonDataFile.h"

#include "JsonWriter.h"
#include "libpipegeometry/core/Settings.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik {

nlohmann::json jsonNumberOrNull(float value)
{
    if (!std::isfinite(value))
        return nullptr;
    return static_cast<double>(value);
}

bool writeJsonDataFile(const Path &outputDirectory, const char *label,
                       const nlohmann::json &document, const char *saving, const char *saved)
{
    SPDLOG_INFO(saving);
    Output::JsonWriter writer(outputDirectory, processingRunName, std::string(label), false);
    const bool written = writer.write(document);
    // A file that is not there whole is not announced as saved: the caller
    // hears of it instead.
    if (written)
        SPDLOG_INFO(saved);
    return written;
}

} // namespace Tavrin::Torvik
