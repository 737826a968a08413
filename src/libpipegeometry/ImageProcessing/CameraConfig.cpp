/*
 * Loads one camera's entry from a JSON array of devices and turns its degrees, millimetres and
 * milliseconds into the radians, metres and seconds that the rest of the code expects.
 * readCameraConfig finds the entry by name, fills a CameraConfig and passes it to
 * validateCameraGeometry, which ends with the border check, so a config is returned only once both
 * have accepted it. A rejected value is logged and thrown through one helper, while an unreadable
 * or wrongly shaped file is also noted in the shared ErrorsRegistry before the exception leaves.
 */
#include "CameraConfig.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/JsonReading.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/core.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <sstream>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

constexpr float pi = 3.1415927f;

float degreesToRadians(float degrees)
{
    return degrees * pi / 180.f;
}

// The stream stays in its default notation, so the precision counts significant digits, not
// decimals: with 4 digits, 0.05 prints as 0.05 and 12345.6 as 1.235e+04.
std::string significant(double value, int digits)
{
    std::ostringstream out;
    out.precision(digits);
    out << value;
    return out.str();
}

// Does not return, so the checks below need no return after calling it and the first bad value
// ends the validation.
[[noreturn]] void rejectValue(const std::string &message)
{
    SPDLOG_ERROR(message);
    throw TorvikError(message, 2);
}

} // namespace

// A config built this way does not pass validateCameraGeometry yet, because its view angles and
// laser distance are still 0.
CameraConfig::CameraConfig() : lensDistortion(LensDistortionFactory::createIdentity()) { }

std::string CameraConfig::toString() const
{
    std::ostringstream out;
    out << "lasers: " << lasersOrientationLabels.at(lasersOrientation);
    // Stored values go back to the units of the config file for the log: 0.7853982 rad prints as
    // 45.
    out << "; vFoV [deg]: " << significant(viewAngleV * 180.f / pi, 5);
    out << "; hFoV [deg]: " << significant(viewAngleH * 180.f / pi, 5);
    out << "; laser distance [mm]: " << significant(laserDistance * 1000.f, 4);
    out << "; center distance [mm]: " << significant(centerDistance * 1000.f, 8);
    out << "; ROI (ltrb) [px]: " << roiLeftBorder << '-' << roiTopBorder << '-' << roiRightBorder
        << '-' << roiBottomBorder;
    out << "; Lens distortion: ";
    if (lensDistortion)
        out << "coefficients=" << lensDistortion->coefficients
            << ", matrix=" << lensDistortion->cameraMatrix;
    else
        out << "NONE";
    return out.str();
}

void validateRegionOfInterest(const CameraConfig &config)
{
    // Checked in this order, so with several negative borders the message names the earliest.
    // Zero, the default of all four, passes.
    const std::pair<const char *, int> borders[] = {{"ROILeftBorder", config.roiLeftBorder},
                                                    {"ROITopBorder", config.roiTopBorder},
                                                    {"ROIRightBorder", config.roiRightBorder},
                                                    {"ROIBottomBorder", config.roiBottomBorder}};
    for (const auto &[key, value] : borders) {
        if (value < 0)
            rejectValue(
                    fmt::format("Invalid camera configuration: `{}` must not be negative (is: {}).",
                                key, value));
    }
}

void validateCameraGeometry(const CameraConfig &config)
{
    // Only the view angle along the lasers' axis takes part in the distance computation, so only
    // that one is checked. The other may stay 0.
    const bool vertical = config.lasersOrientation == LasersOrientation::Vertical;
    const char *angleKey = vertical ? "ViewAngleV" : "ViewAngleH";
    const float angle = vertical ? config.viewAngleV : config.viewAngleH;
    // Written as a negated range so that NaN fails too: comparisons with NaN are false, and the
    // form `angle <= 0 || angle >= pi` would let it through. The ends are excluded because the
    // pinhole formula divides by tan(angle / 2), which is 0 at 0 degrees and grows without bound
    // towards 180.
    if (!(angle > 0.f && angle < pi)) {
        rejectValue(fmt::format(
                "Invalid camera configuration: `{}` must lie between 0 and 180 degrees, both "
                "excluded (is: {} deg).",
                angleKey, angle * 180.f / pi));
    }
    // The comparison catches zero, negative values and NaN; isfinite is needed for infinity, which
    // is greater than 0.
    if (!(config.laserDistance > 0.f) || !std::isfinite(config.laserDistance)) {
        rejectValue(fmt::format("Invalid camera configuration: `LaserDistance` must be greater "
                                "than 0 mm (is: {} mm).",
                                config.laserDistance * 1000.f));
    }
    // This is an offset added to the computed distance, so zero and negative values are allowed.
    if (!std::isfinite(config.centerDistance)) {
        rejectValue(fmt::format(
                "Invalid camera configuration: `CenterDistance` must be a finite number (is: {}).",
                config.centerDistance));
    }
    // Unlike the laser distance, a scan time of exactly 0 is accepted.
    if (!(config.scanTime >= 0.f) || !std::isfinite(config.scanTime)) {
        rejectValue(fmt::format(
                "Invalid camera configuration: `ScanTime` must not be negative (is: {} ms).",
                config.scanTime * 1000.f));
    }
    if (!(config.scalingCoefficient > 0.f) || !std::isfinite(config.scalingCoefficient)) {
        rejectValue(fmt::format("Invalid camera configuration: `ScalingCoefficient` must be "
                                "greater than 0 (is: {}).",
                                config.scalingCoefficient));
    }
    validateRegionOfInterest(config);
}

CameraConfig readCameraConfig(const Path &path, const std::string &cameraName)
{
    SPDLOG_DEBUG("Reading devices config file: {}", path);
    nlohmann::json json;
    // Whatever the reader throws, the path is recorded first and the same exception then travels
    // on unchanged.
    try {
        json = readJson(path, "devices config", Presets::FileIO::FileType::Json);
    } catch (...) {
        ErrorsRegistry::getInstance().unusableFiles.push_back(path.absoluteFor3rdPartyLib());
        throw;
    }
    if (!json.is_array()) {
        ErrorsRegistry::getInstance().unusableFiles.push_back(path.absoluteFor3rdPartyLib());
        throw TorvikError(fmt::format("Devices config file is corrupted (path: {}).", path), 13);
    }

    const nlohmann::json *entry = nullptr;
    // Comparing JSON with JSON means a `Name` that is a number or null simply does not match,
    // where converting it to a string would throw.
    const nlohmann::json wantedName(cameraName);
    // The first entry with the name wins; later duplicates are not looked at, nor is the shape of
    // elements behind the match.
    for (const nlohmann::json &element : json) {
        // Without this access a non-object element would be skipped silently, since find() on it
        // just returns end().
        if (!element.is_object())
            (void)element["Name"]; // the JSON library's type error 305
        const auto name = element.find("Name");
        if (name != element.end() && *name == wantedName) {
            entry = &element;
            break;
        }
    }
    // The file itself was usable here, so it is not added to the unusable files.
    if (!entry)
        throw TorvikError("Could not find device config for camera: " + cameraName, 18);
    SPDLOG_TRACE("Camera config JSON for `{}`: {}", cameraName, entry->dump());

    CameraConfig config;
    config.lasersOrientation = extractValueFromJson(*entry, "VerticalLasers", false)
                                       ? LasersOrientation::Vertical
                                       : LasersOrientation::Horizontal;
    // With the default of 0, a missing angle along the lasers' axis is refused by the validation
    // below.
    config.viewAngleV =
            degreesToRadians(extractValueFromJsonInternal<float>(*entry, "ViewAngleV", 0.f));
    config.viewAngleH =
            degreesToRadians(extractValueFromJsonInternal<float>(*entry, "ViewAngleH", 0.f));
    // Millimetres become metres: 50 in the file is stored as 0.05.
    config.laserDistance =
            extractValueFromJsonInternal<float>(*entry, "LaserDistance", 0.f) / 1000.f;
    config.centerDistance =
            extractValueFromJsonInternal<float>(*entry, "CenterDistance", 0.f) / 1000.f;
    config.startAngle =
            degreesToRadians(extractValueFromJsonInternal<float>(*entry, "StartAngle", 0.f));
    config.scanDirCcw = extractValueFromJson(*entry, "ScanDirCCW", false);
    config.scanTime = extractValueFromJsonInternal<float>(*entry, "ScanTime", 0.f) / 1000.f;
    config.roiLeftBorder = extractValueFromJsonInternal<int>(*entry, "ROILeftBorder", 0);
    config.roiTopBorder = extractValueFromJsonInternal<int>(*entry, "ROITopBorder", 0);
    config.roiRightBorder = extractValueFromJsonInternal<int>(*entry, "ROIRightBorder", 0);
    config.roiBottomBorder = extractValueFromJsonInternal<int>(*entry, "ROIBottomBorder", 0);
    config.lensDistortion = LensDistortionFactory::fromString(
            extractValueFromJsonInternal<std::string>(*entry, "LensDistortion", ""));
    // The default is 1, not 0, because the validation refuses a coefficient of 0.
    config.scalingCoefficient =
            extractValueFromJsonInternal<float>(*entry, "ScalingCoefficient", 1.0f);
    // Must come after all conversions, as the limits are in radians and metres: 90 degrees is
    // tested as about 1.5708 against pi.
    validateCameraGeometry(config);
    SPDLOG_DEBUG("Devices config file read.");
    return config;
}

} // namespace Tavrin::Torvik::ImageProcessing
