/*
 * Turns the pixel distance between the laser spots of each frame into a camera-to-wall distance in
 * metres or feet. The extractor walks its input map, converts the valid entries, carries the
 * others over with their status but no distance, and hands the finished map to the save callback.
 * The conversion is a free function that needs no extractor, so single-frame callers can use it as
 * well. It reads the distance limit from the shared settings and raises a flag in the
 * ErrorsRegistry when the view angle is practically zero.
 */
#include "CameraToWallDistanceDataExtractor.h"

#include "libpipegeometry/core/EnumLabels.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik::ImageProcessing {

namespace {
constexpr float feetPerMetre = 3.28084f;

[[noreturn]] void unsupportedUnit()
{
    throw TorvikError("Unsupported distance unit.", 9);
}
} // namespace

CameraToWallDistanceEntry::CameraToWallDistanceEntry(std::optional<float> cameraToWallDistance,
                                                     PointValidityStatus status)
    : PointValidityMixin(status), cameraToWallDistance(cameraToWallDistance)
{ }

bool CameraToWallDistanceEntry::isApproximatelyEqual(const CameraToWallDistanceEntry &other,
                                                     float tolerance) const
{
    // Both distances must be present or both absent; two entries without a distance are equal when
    // their statuses match.
    if (cameraToWallDistance.has_value() != other.cameraToWallDistance.has_value()
        || status != other.status)
        return false;
    // The comparison is strict, so a tolerance of 0 makes even identical distances differ. With
    // the 1e-6 of operator==, values from 16 upwards must be the same float, because neighbouring
    // floats there lie further apart than that.
    return !cameraToWallDistance
           || std::abs(*cameraToWallDistance - *other.cameraToWallDistance) < tolerance;
}

CameraToWallDistanceDataExtractor::CameraToWallDistanceDataExtractor(
        const DistanceEntries &distancesInPixels, const VideoParameters &videoParameters,
        const CameraConfig &cameraConfig, DistanceUnit distanceUnit,
        std::optional<std::pair<float, float>> calibration, std::optional<float> scale,
        SaveResultFunction saveResult)
    : m_distancesInPixels(distancesInPixels),
      m_videoParameters(videoParameters),
      m_cameraConfig(cameraConfig),
      m_distanceUnit(distanceUnit),
      m_calibration(calibration),
      m_scale(scale),
      m_saveResultFunc(std::move(saveResult))
{
    SPDLOG_DEBUG("Camera config: {}", m_cameraConfig.toString());
}

// Without calibration and scale, the distances come from the unscaled pinhole model.
CameraToWallDistanceDataExtractor::CameraToWallDistanceDataExtractor(
        const DistanceEntries &distancesInPixels, const VideoParameters &videoParameters,
        const CameraConfig &cameraConfig, DistanceUnit distanceUnit, SaveResultFunction saveResult)
    : CameraToWallDistanceDataExtractor(distancesInPixels, videoParameters, cameraConfig,
                                        distanceUnit, std::nullopt, std::nullopt,
                                        std::move(saveResult))
{ }

CameraToWallDistanceDataExtractor::~CameraToWallDistanceDataExtractor() = default;

void CameraToWallDistanceDataExtractor::extractData()
{
    // The size must run along the same axis as the view angle chosen in the conversion: height
    // goes with viewAngleV, width with viewAngleH.
    const int imageSize = m_cameraConfig.lasersOrientation == LasersOrientation::Vertical
                                  ? m_videoParameters.height
                                  : m_videoParameters.width;
    for (const auto &[frame, entry] : m_distancesInPixels) {
        // Starts without a distance, so a frame that is not valid still gets an entry in the
        // output and keeps its status.
        CameraToWallDistanceEntry result(std::nullopt, entry.status);
        if (entry.isValid()) {
            // A valid entry must carry a pixel distance. The exception ends the whole run: the
            // callback is not called and dataExtracted is not set.
            if (!entry.distanceInPixels)
                throw TorvikError(
                        "Pixel-distance for frame #" + std::to_string(frame) + " not set!", 3);
            // The pinhole distance scales with the frame's size: without one every
            // spot would measure the same wall. The calibration line needs no size.
            if (imageSize <= 0 && !m_calibration)
                throw TorvikError(fmt::format("Impossible video frame size: {} x {} pixels.",
                                              m_videoParameters.width, m_videoParameters.height),
                                  2);
            result.cameraToWallDistance = computeCameraToWallDistanceInProjectUnits(
                    imageSize, m_cameraConfig, m_distanceUnit, m_calibration, m_scale,
                    *entry.distanceInPixels);
        }
        // emplace leaves a frame that is already in the map untouched, so a repeated call keeps
        // the first result.
        m_data.emplace(frame, result);
    }
    dataExtracted = true;
    m_saveResultFunc(m_data);
}

std::ostream &operator<<(std::ostream &stream, const CameraToWallDistanceEntry &entry)
{
    stream << "CameraToWallDistanceEntry(dist=";
    if (entry.cameraToWallDistance)
        stream << *entry.cameraToWallDistance;
    else
        stream << "N/A";
    return stream << " ; status=" << pointValidityStatusLabels.at(entry.status) << ")";
}

float computeCameraToWallDistanceInProjectUnits(
        int imageSize, const CameraConfig &cameraConfig, DistanceUnit unit,
        const std::optional<std::pair<float, float>> &calibration,
        const std::optional<float> &scale, float distanceInPixels)
{
    // Worked out up front but acted on separately in each branch, because the pinhole branch has
    // to report a bad view angle first.
    const bool supportedUnit = unit == DistanceUnit::m || unit == DistanceUnit::ft;
    const float unitFactor = unit == DistanceUnit::ft ? feetPerMetre : 1.0f;
    float distance = 0.f;
    if (calibration) {
        if (!supportedUnit)
            unsupportedUnit();
        const auto [slope, intercept] = *calibration;
        // Slope and intercept are expected in terms of metres; the factor converts both parts.
        // With slope 1000, lasers 0.05 m apart, 100 pixels and intercept 0.1 m the result is 0.5 +
        // 0.1 = 0.6 m, or about 1.97 ft. View angle, image size and centre distance play no part
        // here.
        distance = slope * (cameraConfig.laserDistance * unitFactor) / distanceInPixels
                   + intercept * unitFactor;
    } else {
        float angle = cameraConfig.lasersOrientation == LasersOrientation::Vertical
                              ? cameraConfig.viewAngleV
                              : cameraConfig.viewAngleH;
        // Near 0 the tangent below would vanish and the division blow up. The fall-back applies
        // only if throwIfThrowOnError returns; 33 degrees are the 0.5759587 rad assigned here.
        if (std::abs(angle) < 1e-6f) {
            ErrorsRegistry::getInstance().zeroViewAngle = true;
            const std::string message = "View angle cannot be 0.0!";
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 2);
            SPDLOG_WARN("{} Using a fall-back value for camera's view angle: {} deg.", "[FB]", 33);
            angle = 0.5759587f;
        }
        // The view angle is checked first, whatever the unit.
        if (!supportedUnit)
            unsupportedUnit();
        const float laserDistance = cameraConfig.laserDistance * unitFactor;
        const float centerDistance = cameraConfig.centerDistance * unitFactor;
        // The lasers' known spacing gives the scale of the picture, and half the visible width
        // over tan(angle / 2) gives the depth. With 0.05 m spacing, 100 of 1000 pixels and 90
        // degrees, the half width is 0.25 m and so is the depth; centerDistance then shifts the
        // origin.
        distance = static_cast<float>(
                static_cast<double>(laserDistance)
                        * (static_cast<double>(imageSize) / (2.0 * distanceInPixels))
                        / std::tan(static_cast<double>(angle) / 2.0)
                + centerDistance);
    }
    // Applied last, so it also scales the intercept or the centre distance.
    if (scale)
        distance *= *scale;
    // The limit is in metres, so feet are converted back for the check. Exceeding it only logs a
    // warning; the distance is returned unchanged.
    const float inMetres = unit == DistanceUnit::ft ? distance / feetPerMetre : distance;
    if (inMetres > settings.MaxDistanceFromCameraToWallInMeters) {
        SPDLOG_WARN("Distance from camera to pipe exceeds limits: {:.3f} [m] (max. allowed value: "
                    "{:.3f} [m])",
                    inMetres, settings.MaxDistanceFromCameraToWallInMeters);
    }
    if (std::abs(inMetres) < 1e-6f)
        SPDLOG_WARN("Distance from camera to pipe is 0.0 [m]. Check calibration parameters.");
    return distance;
}

} // namespace Tavrin::Torvik::ImageProcessing
