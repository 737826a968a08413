#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "CameraConfig.h"
#include "LaserSpotsPositionValidator.h"
#include "libpipegeometry/FileIO/MeasurementDataExtractor.h"
#include "libpipegeometry/FileIO/VideoParametersIO.h"
#include "libpipegeometry/core/Enums.h"
#include "libpipegeometry/core/PointValidityMixin.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

namespace Tavrin::Torvik::ImageProcessing {

// The distance from the camera to the pipe wall of one frame, in project units.
class LIBPIPEGEOMETRY_EXPORT CameraToWallDistanceEntry : public PointValidityMixin
{
public:
    CameraToWallDistanceEntry(std::optional<float> cameraToWallDistance,
                              PointValidityStatus status);

    bool isApproximatelyEqual(const CameraToWallDistanceEntry &other, float tolerance) const;
    bool operator==(const CameraToWallDistanceEntry &other) const
    {
        return isApproximatelyEqual(other, 1e-6f);
    }
    bool operator!=(const CameraToWallDistanceEntry &other) const { return !(*this == other); }

    std::optional<float> cameraToWallDistance;
};

LIBPIPEGEOMETRY_EXPORT std::ostream &operator<<(std::ostream &stream,
                                                const CameraToWallDistanceEntry &entry);

using CameraToWallDistances = std::map<std::uint32_t, CameraToWallDistanceEntry>;

// Converts the pixel distances of a map of frames into camera-to-wall
// distances. The input map is referenced, not copied: it must outlive the
// extractor and stay unchanged while it is used.
class LIBPIPEGEOMETRY_EXPORT CameraToWallDistanceDataExtractor
    : public Input::MeasurementDataExtractor<CameraToWallDistances>
{
public:
    using SaveResultFunction = std::function<void(const CameraToWallDistances &)>;

    CameraToWallDistanceDataExtractor(const DistanceEntries &distancesInPixels,
                                      const VideoParameters &videoParameters,
                                      const CameraConfig &cameraConfig, DistanceUnit distanceUnit,
                                      std::optional<std::pair<float, float>> calibration,
                                      std::optional<float> scale, SaveResultFunction saveResult);
    CameraToWallDistanceDataExtractor(const DistanceEntries &distancesInPixels,
                                      const VideoParameters &videoParameters,
                                      const CameraConfig &cameraConfig, DistanceUnit distanceUnit,
                                      SaveResultFunction saveResult);
    ~CameraToWallDistanceDataExtractor() override;

    void extractData() override;

private:
    const DistanceEntries &m_distancesInPixels;
    VideoParameters m_videoParameters;
    CameraConfig m_cameraConfig;
    DistanceUnit m_distanceUnit;
    std::optional<std::pair<float, float>> m_calibration;
    std::optional<float> m_scale;
    SaveResultFunction m_saveResultFunc;
};

// Pixel distance of the two spots to the camera-to-wall distance: by the
// linear calibration when given, else by the pinhole model.
LIBPIPEGEOMETRY_EXPORT float computeCameraToWallDistanceInProjectUnits(
        int imageSize, const CameraConfig &cameraConfig, DistanceUnit unit,
        const std::optional<std::pair<float, float>> &calibration,
        const std::optional<float> &scale, float distanceInPixels);

} // namespace Tavrin::Torvik::ImageProcessing
