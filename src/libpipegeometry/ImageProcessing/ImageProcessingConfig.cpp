/*
 * Loads the image processing settings of one camera from a JSON file and refuses values outside
 * their ranges. The reader takes the first entry whose `Name` equals the camera's, warns about
 * unknown keys, falls back to defaults for absent values and ends with the same validation that
 * callers can run on a config of their own. A value out of range is logged and thrown with code 2,
 * a camera without an entry gives code 18.
 */
#include "ImageProcessingConfig.h"

#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <set>
#include <string_view>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

[[noreturn]] void rejectProcessingValue(const std::string &message)
{
    SPDLOG_ERROR(message);
    throw TorvikError(message, 2);
}

void requireRange(const char *key, int value, int lowest, int highest)
{
    if (value < lowest || value > highest) {
        rejectProcessingValue(fmt::format(
                "Invalid image processing configuration: `{}` must lie between {} and {} (is: {}).",
                key, lowest, highest, value));
    }
}

// A key the reader does not know is most likely a typo of one it does.
void warnAboutUnknownImageProcessingKeys(const nlohmann::json &entry, const std::string &cameraName)
{
    static const std::set<std::string_view> knownKeys{
            "Name",          "Contrast",   "MinThreshold", "Threshold",   "MaxThreshold",
            "ThresholdStep", "FilterSize", "MinSpotSize",  "MaxSpotSize", "UseManualThresholding"};
    for (const auto &item : entry.items()) {
        if (knownKeys.count(item.key()) == 0)
            SPDLOG_WARN("Unknown key `{}` in the image processing config of camera {} - it is "
                        "ignored.",
                        item.key(), cameraName);
    }
}

} // namespace

void validateImageProcessingConfig(const ImageProcessingConfig &config)
{
    constexpr int largest = std::numeric_limits<int>::max();
    requireRange("MinThreshold", config.minThreshold, 0, 255);
    // The lower bound is the minimum checked just above, so the order matters. With 60 and 50 the
    // message says that `MaxThreshold` must lie between 60 and 255. Equal thresholds pass.
    requireRange("MaxThreshold", config.maxThreshold, config.minThreshold, 255);
    // A step of 0 would keep the blob detector's threshold loop from ending.
    requireRange("ThresholdStep", config.thresholdStep, 1, largest);
    requireRange("FilterSize", config.filterSize, 1, largest);
    if (config.filterSize % 2 == 0) {
        rejectProcessingValue(fmt::format(
                "Invalid image processing configuration: `FilterSize` must be odd (is: {}).",
                config.filterSize));
    }
    requireRange("MinSpotSize", config.minSpotSize, 0, largest);
    requireRange("MaxSpotSize", config.maxSpotSize, config.minSpotSize, largest);
}

ImageProcessingConfig readImageProcessingConfig(const Path &path, const std::string &cameraName)
{
    SPDLOG_DEBUG("Reading image processing config file: {}", path);
    nlohmann::json json;
    try {
        json = readJson(path, "image processing config", Presets::FileIO::FileType::Json);
    } catch (...) {
        // Records the path for later reporting, then rethrows the same exception, so the caller
        // still sees the cause.
        ErrorsRegistry::getInstance().unusableFiles.push_back(path.absoluteFor3rdPartyLib());
        throw;
    }

    // Compared as JSON values, so an entry whose `Name` is a number or null simply does not match.
    const nlohmann::json wantedName(cameraName);
    auto matches = [&wantedName](const nlohmann::json &entry) {
        if (!entry.is_object())
            (void)entry["Name"]; // the JSON library's type error 305
        const auto name = entry.find("Name");
        return name != entry.end() && *name == wantedName;
    };
    const nlohmann::json *entry = nullptr;
    // A root object counts as a collection of entries, not as one entry. A bare {"Name": "A"}
    // would hand the string "A" to the matcher, which throws.
    if (json.is_array() || json.is_object()) {
        // An object's members come in ascending key order.
        for (const nlohmann::json &candidate : json) {
            if (matches(candidate)) {
                // The first match wins. Later duplicates and malformed entries are not looked at.
                entry = &candidate;
                break;
            }
        }
    } else if (matches(json)) {
        entry = &json;
    }
    if (!entry)
        throw TorvikError("Could not find image processing config for camera: " + cameraName, 18);

    warnAboutUnknownImageProcessingKeys(*entry, cameraName);

    ImageProcessingConfig config;
    config.contrast = extractValueFromJsonInternal<int>(*entry, "Contrast", 2);
    config.minThreshold = extractValueFromJsonInternal<int>(*entry, "MinThreshold", 60);
    // `Threshold` takes precedence over `MinThreshold` when an entry holds both.
    if (entry->contains("Threshold"))
        config.minThreshold = extractValueFromJsonInternal<int>(*entry, "Threshold", 60);
    config.maxThreshold = extractValueFromJsonInternal<int>(*entry, "MaxThreshold", 255);
    // Both thresholds must be final here, as the default step is half their distance: (255 - 60) /
    // 2 = 97. Thresholds 254 and 255 give 0, which the validation rejects unless the entry sets
    // its own step.
    config.thresholdStep = extractValueFromJsonInternal<int>(
            *entry, "ThresholdStep", (config.maxThreshold - config.minThreshold) / 2);
    config.filterSize = extractValueFromJsonInternal<int>(*entry, "FilterSize", 5);
    config.minSpotSize = extractValueFromJsonInternal<int>(*entry, "MinSpotSize", 10);
    config.maxSpotSize = extractValueFromJsonInternal<int>(*entry, "MaxSpotSize", 10000);
    config.useManualThresholding = extractValueFromJson(*entry, "UseManualThresholding", false);
    validateImageProcessingConfig(config);
    SPDLOG_DEBUG("Image processing config file read.");
    return config;
}

} // namespace Tavrin::Torvik::ImageProcessing
